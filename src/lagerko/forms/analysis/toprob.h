#pragma once

#include "lagerko/forms/shared/programreport.h"
#include "lagerko/proc/analysis/toparticles.h"

class QCheckBox;
class QLineEdit;

namespace ui {
class CodeBox;
class DateBox;
class NumberBox;
class RowsModel;
}  // namespace ui

namespace lagerko {

// `toprob`, "Top lista robe po kupcu": what the customer bought ("Roba koju
// je kupac kupio", with each article's share of what everybody bought)
// beside what everybody bought ("Top lista robe", the articles the customer
// did not buy on pink), both of the group and manufacturer in the boxes. A
// right click or F4 marks a row of the overall list for the offer ("Stampa
// DIN", "Stampa EUR") at "Rabat:"; a double click on a code finds the
// article in the other list.
class Toprob : public ProgramReport {
    Q_OBJECT
public:
    explicit Toprob(Session &s, QWidget *parent = nullptr);

    QTableView *customerGrid() const { return kupacGrid_; }

protected:
    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
    void made() override;
    QList<QVariantMap> printRows(const QString &layout) const override;
    QVariantMap printValues(const QString &layout) const override;

private:
    void printOffer(OfferCurrency currency);
    void findInOther(bool fromCustomer, const QModelIndex &at);

    QLineEdit *magacin_;
    ui::CodeBox *kupdob_, *grupa_, *proizvod_;
    ui::DateBox *od_, *do_;
    QCheckBox *neprodavana_;
    ui::NumberBox *rabat_;
    ::data::Table kupacFields_;
    ui::RowsModel *kupac_;
    QTableView *kupacGrid_;
    CustomerTop top_;
    OfferCurrency currency_ = OfferCurrency::Din;
};

}  // namespace lagerko
