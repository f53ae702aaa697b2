#pragma once

#include "lagerko/proc/session.h"

#include <QList>

#include <optional>

namespace lagerko {

using core::Decimal;

// One itemised dependent cost of a costing (table zavtros).
struct DependentCost {
    qint64 id = 0;   // the stored row; 0 for one not yet stored
    QString kupdob;  // the partner who charged it, may be blank
    QString nazdob;
    int staje = 0;   // kind of cost (vrstezav), 0 for none
    QString opissta;
    Decimal osnovica, pdv;
};

// The VAT proposed when "Osnovica:" is left: 18 % of the base.
Decimal dependentCostVat(Decimal osnovica);

// The description of a kind of dependent cost; none for a code that is not there.
std::optional<QString> dependentCostKind(const data::Database &db, int sifra);

// The dependent costs of one costing, in stored order; rows of other
// costings never show.
QList<DependentCost> dependentCosts(const data::Database &db, const QString &magacin, const QString &brdok);

// Each write below is one unit of work and touches only rows of the costing
// `magacin` + `brdok`.

// "Upisi" after "Unos": a new row; its id, none when nothing was written.
std::optional<qint64> addDependentCost(Session &s, const QString &magacin, const QString &brdok, const DependentCost &c);
// "Upisi" after "Ispravka": the row `c.id` takes the values. False when it
// is not a row of this costing (any more) or nothing was written.
bool changeDependentCost(Session &s, const QString &magacin, const QString &brdok, const DependentCost &c);
// "Brisanje" answered "Da": the row removed. False as for a change.
bool deleteDependentCost(Session &s, const QString &magacin, const QString &brdok, qint64 id);

}  // namespace lagerko
