#pragma once

#include "lagerko/forms/shared/programreport.h"
#include "lagerko/proc/reports/goodsonoutput.h"

class QCheckBox;
class QLineEdit;

namespace ui {
class ChoiceBox;
class DateBox;
}  // namespace ui

namespace lagerko {

// "Roba na izlazu": the goods issued in a period priced for resale, the
// warehouse of the purchase prices, "  Necu 0", F4 marking a row "*", F8
// taking it off, "Saldo:" and "Stampanje prometa" on the layout robizl.
class GoodsOnOutputWindow : public ProgramReport {
    Q_OBJECT
public:
    // `priceScale`: the decimals the prices and the value are shown with.
    GoodsOnOutputWindow(Session &s, ui::ReportDescription d, int priceScale, QWidget *parent);

protected:
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
    QVariantMap values() const override;
    void printing() override;

    QLineEdit *magacin_;
    ui::DateBox *od_, *do_;
    QCheckBox *necu0_;
};

// `robizl`: only what is not an invoice, in dinars, each step rounded, every
// cell typed over as it stands (nothing worked out again), and "Stampanje
// praragona", which hands the marked rows, as they are shown, to the paragon
// program as one paragon.
class Robizl : public GoodsOnOutputWindow {
    Q_OBJECT
public:
    explicit Robizl(Session &s, QWidget *parent = nullptr);
    // "Stampanje praragona".
    void printParagon();

protected:
    QList<QVariantMap> makeRows() override;
};

// `robizl2`: the kind of documents chosen, the purchase price as it stands,
// nothing rounded, some partners left out; the quantity and the price with
// margin and tax typed over work the value out again; a second total of the
// purchase value.
class Robizl2 : public GoodsOnOutputWindow {
    Q_OBJECT
public:
    explicit Robizl2(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
    bool typed(QVariantMap &row, const QString &field) override;

private:
    ui::ChoiceBox *kind_;
};

}  // namespace lagerko
