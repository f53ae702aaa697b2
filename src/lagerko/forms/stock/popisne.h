#pragma once

#include "lagerko/forms/shared/programreport.h"

namespace lagerko {

// "Stampa popisnih lista": every stock row of a warehouse for a stock count,
// in the grid of the stock list on a date, printed empty (popis1), with the
// counted and book quantities (popis2) or complete (popis3). What is typed
// in the grid changes only the rows printed.
class Popisne : public ProgramReport {
    Q_OBJECT
public:
    explicit Popisne(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> makeRows() override;
    QString printedLayout(const QString &layout) const override;
    QVariantMap values() const override;
};

}  // namespace lagerko
