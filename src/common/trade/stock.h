#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"
#include "common/data/unitofwork.h"

#include <QHash>

#include <optional>
#include <utility>

namespace trade {

using core::Decimal;
using data::UnitOfWork;

// A stock row of an article in a warehouse (zalihe) as documents read it.
struct StockRow {
    QString magacin, sifra;
    core::Decimal ukol, uvrednost, ikol, ivrednost, nabcen, procen, mpcena, mpcenadin, mpcenaeur;
    core::Decimal onHand() const { return ukol - ikol; }  // received minus issued
};

// The stock row of `sifra` in `magacin`, read without a lock; none when
// there is none.
std::optional<StockRow> stockRow(const data::Database &db, const QString &magacin, const QString &sifra);
// The stock rows of the articles `sifre` in `magacin` in one read, by article.
QHash<QString, StockRow> stockRows(const data::Database &db, const QString &magacin, const QStringList &sifre);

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

// Inside a unit: takes back every noted move matching `where` (a condition
// on neupisano), its stock rows in key order, and drops the notes. False
// when the user gave up waiting for a stock row.
bool giveBackNoted(UnitOfWork &uow, const QString &where, const QVariantList &binds);

}  // namespace trade
