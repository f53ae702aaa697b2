#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QDate>
#include <QHash>
#include <QList>

#include <optional>

namespace lagerko {

using core::Decimal;

// The goods card with levelling: one article's movements in one warehouse,
// a row for every document line that moved it, a closing row at the stock
// row's wholesale price and a levelling row wherever the unit price changes
// from one row to the next (compared at 5 decimals), valuing the stock held
// then at the difference. Built in memory: cardLines() and
// warehouseCardLines() read the lines, buildCard() makes the card; nothing is
// written.

// The line tables a card reads, in the order rows of one date stand.
enum class CardKind { Costing, Transfer, Vrd, Lom, Invoice, InternalNote, Loan, Vrk, Kalo };
// The kind's label as a card shows it ("Kalkulacij", ..., at most 10 characters).
QString cardLabel(CardKind kind);

// One stored document line of the article.
struct CardLine {
    CardKind kind = CardKind::Costing;
    qint64 id = 0;  // stored order within its table
    QString sifrob;
    QString magacin;   // a transfer's sending warehouse
    QString magacinz;  // a transfer's receiving warehouse
    QString brdok;
    QString nazdob;  // the partner's name (blank without one)
    QDate datum;
    Decimal kolicina, pcena, ncena, rabat;
};

enum class CardKinds { Receipts, Issues, All };

struct CardOptions {
    CardKinds kinds = CardKinds::All;
    // A transfer into the warehouse is on the card too (else only those out).
    bool transfersIn = true;
    // A transfer out is an issue of its quantity (else a receipt of minus it).
    bool transfersOutIssued = false;
    // Every date (the period is not read; no closing or opening row then).
    bool allDates = false;
    // Issue prices before the rabat (else pcena x (1 - rabat / 100)).
    bool beforeRabat = false;
    // Costings of any quantity (else only those above 0).
    bool anyCostingQuantity = false;
    enum class Closing { None, Always, WithStockRow };
    // The closing row "STANJE" at the stock row's procen on the last day:
    // always (at 0 without a stock row), only with a stock row, or none.
    Closing closing = Closing::Always;
    // The card starts from the warehouse's stock on the day before the
    // period (every line before it, counted as the stock counts it) at the
    // price of the last card row before it; no opening row without one.
    bool openingStock = false;
};

// The card of the screen: both transfer sides, the closing row always.
CardOptions screenCard(CardKinds kinds);
// The card of an automatic levelling: all kinds, both transfer sides, from
// the warehouse's opening stock, closed only where a stock row stands.
CardOptions levellingCard();
// The card of the regeneration: every date, all kinds, transfers out as
// issues, prices before the rabat, costings of any quantity, no closing row.
CardOptions regenerationCard();

struct CardRequest {
    QString magacin;  // W
    QDate od, do_;    // the period, both days in
    CardOptions options;
    std::optional<Decimal> procen;  // the stock row's wholesale price; none without a row
};

// One row of the card, by the fields of robkar.
struct GoodsCardRow {
    int rb = 0;
    QDate datum;
    QString nazdob;
    QString dokument;  // the kind's label, at most 10 characters
    QString brdok;     // at most 9 characters
    QString pravdok;   // a levelling row: the number of the row whose price changed
    Decimal ukolicina, ikolicina;
    Decimal pcena;  // unit price; on a levelling row the difference
    Decimal ncena;  // purchase price (costings)
    Decimal duguje, potrazuje, stanje, saldo;
    int staje = 0;  // 2 on levelling rows
    Decimal nivscen, nivncen;  // a levelling row's old and new price
    bool levelling() const { return staje == 2; }
};

struct GoodsCard {
    QList<GoodsCardRow> rows;  // in card order
    Decimal ulaz, izlaz, stanje, duguje, potrazuje, saldo;  // the six totals
};

namespace cardtext {
inline constexpr char16_t closing[] = u"STANJE";
inline constexpr char16_t closingLevelling[] = u"Z-STANJE";
inline constexpr char16_t levelling[] = u"Nivelacija";
}  // namespace cardtext

// The card of `lines` (the article's lines in any order; those outside the
// warehouse, the period or the kinds are passed over).
GoodsCard buildCard(const QList<CardLine> &lines, const CardRequest &request);

// The lines of article `sifrob` that may stand on a card of `magacin` up to
// `to` (every date when invalid), from `from` on (from the first when
// invalid), with their partners' names. Loans an internal note took over by
// `to` (today when invalid) are left out: they hold no stock then.
QList<CardLine> cardLines(const data::Database &db, const QString &magacin, const QString &sifrob, const QDate &from,
                          const QDate &to);
// The same for every article of the warehouse at once, by article: one read
// of each line table through its (warehouse, date) index; without partners'
// names (the levelling runs store none).
QHash<QString, QList<CardLine>> warehouseCardLines(const data::Database &db, const QString &magacin, const QDate &from,
                                                   const QDate &to);
// The wholesale prices of the warehouse's stock rows, by article.
QHash<QString, Decimal> warehousePrices(const data::Database &db, const QString &magacin);

// The card of one article as the screen builds it.
GoodsCard goodsCard(const data::Database &db, const QString &magacin, const QString &sifrob, const QDate &od, const QDate &do_,
               const CardOptions &options);

// robkar's rows of a card (for its grid and print).
QList<QVariantMap> cardRows(const GoodsCard &card);

}  // namespace lagerko
