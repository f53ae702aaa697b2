#pragma once

#include "lagerko/forms/shared/programreport.h"
#include "lagerko/proc/reports/partnercards.h"

class QLineEdit;

namespace ui {
class DateBox;
}

namespace lagerko {

// `karsvi`, the card of all customers: every partner with its invoices,
// payments, balance and due amount over the period, largest due first;
// "Kartica kupca" opens the document card of the current row; the print
// keeps the partners' order.
class Karsvi : public ProgramReport {
    Q_OBJECT
public:
    Karsvi(Session &s, QWidget *parent = nullptr);

    // "Kartica kupca": the document card of the current row; nothing without one.
    QWidget *karticaKupca();

protected:
    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
    QVariantMap values() const override;
    QList<QVariantMap> printRows(const QString &layout) const override;

private:
    QLineEdit *magacin_;
    ui::DateBox *od_, *do_;
    AllCustomers all_;
};

}  // namespace lagerko
