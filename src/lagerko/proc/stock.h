#pragma once

#include "common/trade/stock.h"
#include "lagerko/proc/unitofwork.h"

#include <QHash>

#include <optional>
#include <utility>

namespace lagerko {

// Stock of an article in a warehouse (table zalihe).

using trade::StockRow;
using trade::stockRow;
using trade::stockRows;

// Reads the stock row of `sifra` in the warehouse m.magacin without a lock:
// m.ncena, m.pcena, m.mpcenadin, m.mpcenaeur and m.kolicina (received minus
// issued); m.mpcenadin is the row's retail price mpcena where mpcenadin is 0.
// A missing row gives zeros. Returns m.kolicina.
Decimal robica(Session &s, const QString &sifra);

// Issues `kolicina` of a line of `tabela` (fakstav, ifakstav, ...): ikol
// grows by the quantity, ivrednost by the line's stock value (lineValuations:
// a goods-invoice line at its purchase price `ncena`, an internal note at its
// selling price `pcena`), both as increments inside the unit, so issues of
// several workstations add up. A missing stock row is made. False when the
// user gave up waiting for the row.
bool zizlaz(UnitOfWork &uow, QStringView tabela, const QString &magacin, const QString &sifra, Decimal kolicina,
            Decimal ncena, Decimal pcena);
// Takes back exactly what zizlaz posted with the same arguments.
bool zizlazb(UnitOfWork &uow, QStringView tabela, const QString &magacin, const QString &sifra, Decimal kolicina,
             Decimal ncena, Decimal pcena);
// The issue side of a stock row moved by these amounts (negative ones take
// back), as zizlaz posts them.
bool postIssue(UnitOfWork &uow, const QString &magacin, const QString &sifra, Decimal kolicina, Decimal vrednost);

// The same, each in a unit of its own that is written at once. False when the
// user gave up or the write was refused.
bool zizlaz(Session &s, QStringView tabela, const QString &magacin, const QString &sifra, Decimal kolicina,
            Decimal ncena, Decimal pcena);
bool zizlazb(Session &s, QStringView tabela, const QString &magacin, const QString &sifra, Decimal kolicina,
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

}  // namespace lagerko
