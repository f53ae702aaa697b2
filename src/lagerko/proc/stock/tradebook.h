#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QDate>
#include <QList>

namespace lagerko {

using core::Decimal;

// The KEPU trade book of a warehouse: one row per document that changed the
// value of its goods at selling prices, in a period (both days in). Receipts,
// levellings and transfers in debit it; transfers out and internal notes
// debit it negatively; invoices, VRK and KALO credit it. A document's lines
// are those of its number in its header's warehouse; its amount is summed
// over them and rounded once, to 2 decimals.
struct BookRow {
    int rb = 0;
    QDate datum;
    QString opis;  // at most 60 characters
    Decimal zaduzenje, razduzenje;
    QDate datupl;  // typed in the grid only
    Decimal uplata;
};

// Which levellings the book takes: the automatic ones (the trade book) or
// the manual ones (the balance of the stock list on a date).
enum class BookLevellings { Automatic, Manual };

// The rows in date order (one date in kind order, then the headers' date
// order), numbered from 1.
QList<BookRow> bookRows(const data::Database &db, const QString &magacin, const QDate &od, const QDate &do_,
                        BookLevellings levellings = BookLevellings::Automatic);

struct BookTotals {
    Decimal zaduzenje, razduzenje, uplata;
    Decimal saldo() const { return zaduzenje - razduzenje; }
};
BookTotals bookTotals(const QList<BookRow> &rows);

// The rows by the fields of kepu.
QList<QVariantMap> kepuRows(const QList<BookRow> &rows);

// The stock list on a date: the stock rows of the warehouse that held goods
// at the end of `do_` (the lines dated on or before it, counted as the stock
// recompute counts them, written nowhere), at the rows' current prices, and
// the book balance of the period with the manual levellings.
struct StockListRow {
    int rb = 0;
    QString magacin, sifrob, naziv, jm;
    Decimal kolicina, pcen, ncen, dpcen;
};
struct StockOnDate {
    Decimal vrelag;  // the book's balance
    QList<BookRow> book;
    QList<StockListRow> rows;  // in code order, quantities above 0 only
};
StockOnDate stockOnDate(const data::Database &db, const QString &magacin, const QDate &od, const QDate &do_);

// The warehouse's stock quantities at the end of `day` by article (articles
// without lines are absent).
QHash<QString, Decimal> quantitiesOn(const data::Database &db, const QString &magacin, const QDate &day);

// The rows by the fields of llista.
QList<QVariantMap> llistaRows(const QList<StockListRow> &rows);

}  // namespace lagerko
