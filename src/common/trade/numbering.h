#pragma once

#include "common/data/unitofwork.h"

#include <optional>

namespace trade {

using data::UnitOfWork;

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

// Draws the next number of `counter` that no header of `tabela` holds yet
// and appends the header with it, inside the unit: a number some other
// writer (the workshop's work orders) has taken already is skipped, never
// handed out again. With `perWarehouse` a number is taken when a header of
// that warehouse has it, and the header gets the warehouse; otherwise a
// header of any warehouse takes it, and the header gets the number alone.
// Empty when the user gave up waiting for a lock.
std::optional<QString> appendNewHeader(UnitOfWork &uow, Counter counter, const QString &tabela, const QString &magacin,
                                       bool perWarehouse);

// The highest number of six digits a header of `tabela` holds (of the
// warehouse, with `perWarehouse`); longer or other numbers do not count.
// None when there is none.
std::optional<QString> highestNumber(const data::Database &db, const QString &tabela, const QString &magacin,
                                     bool perWarehouse = true);

}  // namespace trade
