#pragma once

#include "lagerko/proc/unitofwork.h"

#include <optional>

namespace lagerko {

// The document counters of brojac, named after their fields.
enum class Counter {
    faktura,     // goods invoices, per warehouse
    fakturao,    // service invoices, per warehouse
    kalkulacij,  // domestic and import costings, per warehouse
    medjusklad,  // transfers, per source warehouse
    interna,     // internal delivery notes, program-wide
    nivelacija,  // retail levellings, program-wide
    vrd,         // program-wide
    vrk,         // program-wide
    revers,      // loans, program-wide
    lom,         // program-wide
    kalo,        // program-wide
};

QString counterField(Counter c);
bool perWarehouse(Counter c);

// Draws the next number of a counter inside the unit: the counter row stays
// locked from the read to the end of the unit, so no number is given twice,
// and the number is the last one plus one as six digits ("000124"). A
// per-warehouse counter lives on the row of `magacin` (one per warehouse), a
// program-wide one on the row stored first (the first warehouse made); a
// missing row is made. Empty when the user gave up waiting for the row.
std::optional<QString> nextNumber(UnitOfWork &uow, Counter counter, const QString &magacin = {});

}  // namespace lagerko
