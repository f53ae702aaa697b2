#pragma once

#include "lagerko/forms/shared/programreport.h"

namespace lagerko {

// The grid of the stock list on a date and of the count lists (llista).
QList<ui::RegisterColumn> stockListColumns();

// "Stampa popisnih lista": the goods a warehouse held at the end of "Do:"
// at their prices, beside the book balance of the period (m.vrelag); print
// llistad.
class Llistad : public ProgramReport {
    Q_OBJECT
public:
    explicit Llistad(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
};

}  // namespace lagerko
