#pragma once

#include "lagerko/proc/unitofwork.h"

#include <utility>

namespace lagerko {

// Stock of an article in a warehouse (table zalihe).

// Reads the stock row of `sifra` in the warehouse m.magacin without a lock:
// m.ncena, m.pcena, m.mpcenadin, m.mpcenaeur and m.kolicina (received minus
// issued). A missing row gives zeros. Returns m.kolicina.
Decimal robica(Session &s, const QString &sifra);

// Issues `kolicina` at the selling price `pcena`: ikol grows by the quantity,
// ivrednost by quantity x price (rounded to the field), both as increments
// inside the unit, so issues of several workstations add up. A missing stock
// row is made. `ncena` is not used (callers pass 0). False when the user gave
// up waiting for the row.
bool zizlaz(UnitOfWork &uow, const QString &magacin, const QString &sifra, Decimal kolicina,
            Decimal ncena, Decimal pcena);
// Takes back exactly what zizlaz posted with the same arguments.
bool zizlazb(UnitOfWork &uow, const QString &magacin, const QString &sifra, Decimal kolicina,
             Decimal ncena, Decimal pcena);

// A stock row: warehouse and article.
struct StockKey {
    QString magacin, sifra;
    friend bool operator<(const StockKey &a, const StockKey &b)
    {
        return std::pair(a.magacin, a.sifra) < std::pair(b.magacin, b.sifra);
    }
    friend bool operator==(const StockKey &a, const StockKey &b) = default;
};

// Locks the stock rows of `keys` that exist, in (warehouse, article) order,
// until the unit ends. Every unit that moves several stock rows takes them
// this way first, so two of them never wait for each other crosswise.
// False when the user gave up waiting.
bool lockStock(UnitOfWork &uow, QList<StockKey> keys);

// The same, each in a unit of its own that is written at once (the line-by-line
// issue of the entry forms). False when the user gave up or the write was refused.
bool zizlaz(Session &s, const QString &magacin, const QString &sifra, Decimal kolicina, Decimal ncena,
            Decimal pcena);
bool zizlazb(Session &s, const QString &magacin, const QString &sifra, Decimal kolicina, Decimal ncena,
             Decimal pcena);

}  // namespace lagerko
