#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"
#include "common/trade/documentamounts.h"
#include "common/trade/stock.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace trade {

using core::Decimal;

// The arithmetic of the lines of goods invoices (fakstav) and internal
// delivery notes (ifakstav), and of the totals of their entry pages.

// Scales of the line columns.
namespace linescale {
constexpr int kolicina = 3;
constexpr int price = 6;    // ncena, npcena, pcena, cenasapor, pvrednost
constexpr int percent = 2;  // rabat, marza, stopa
constexpr int amount = 2;   // porez, the totals
}  // namespace linescale

// The two VAT classes of prints and postings: the lower (8 and 10 %) and
// the higher (18 and 20 %). Other rates belong to neither.
bool lowerVatRate(Decimal stopa);
bool higherVatRate(Decimal stopa);

// pcena x (1 - rabat/100)
Decimal discounted(Decimal pcena, Decimal rabat);
// Margin percent of a price over the purchase price; a purchase price of 0
// or less gives 100, as the costing entry shows it.
Decimal marginPercent(Decimal price, Decimal ncena);
// Whether a user of access level `prio` sees purchase prices and margins on
// the lines pages: the margin boxes and the grid's purchase price ("Ncena")
// and margin ("Marza %") columns, from level 10 on.
bool showsPurchasePrices(int prio);
// "Cena sa P/P:" as the boxes work it out: the discounted price, with the
// VAT on top when the document charges VAT.
Decimal finalPrice(Decimal pcena, Decimal rabat, Decimal stopa, bool vat);

// One line of the buffer pfakstav as the entry forms keep it.
struct InvoiceLine {
    int rb = 0;
    QString brdok, magacin, sifrob, naziv, jm, tarifa, obrpor, razduz, kod;
    QString kupdob;
    QDate datum;
    Decimal kolicina, ncena, npcena, pcena, rabat, marza, stopa, porez, cenasapor, pvrednost, euro, zavtros;
};

// What the line boxes hold when the line is written.
struct LineInput {
    QString sifrob, naziv, jm, tarifa;
    Decimal kolicina;
    Decimal ncena;   // the stock row's purchase price
    Decimal npcena;  // "Cena na lageru:"
    Decimal pcena;   // "Cena bez P/P:"
    Decimal rabat;
    Decimal stopa;
    std::optional<Decimal> cenasapor;  // a final price typed over the one worked out
};

// The line "Upisi stavku" writes, its values at their columns' scales:
// marza on the discounted price; porez = kolicina x discounted price x
// stopa/100 when the document charges VAT, else 0; pvrednost = kolicina x
// cenasapor; a purchase price of 0 stays 0. Empty when nothing is written:
// no article, or a quantity or final price of 0. The document's fields
// (brdok, magacin, datum, ...) are the caller's.
std::optional<InvoiceLine> goodsLine(const LineInput &in, bool vat);

// The five totals of the lines page, at two decimals, and the document's
// amounts, as its save stores them and its print shows them.
struct LineTotals {
    Decimal nabavna;   // "Nabavna vrednost": sum of kolicina x ncena
    Decimal rabat;     // "Vrednost rabata": sum of kolicina x pcena x rabat/100
    Decimal prodajna;  // "Prodajna vrednost:": the document's value (amounts.iznos)
    Decimal porez;     // "Vrednost poreza": its VAT (amounts.porez)
    Decimal marza;     // "Vrednost marze": prodajna - porez - nabavna
    DocumentAmounts amounts;

    // The header columns the sums are stored in (nvred, marza, rabat, pvred
    // and the amounts), added to the header's other `values`.
    QVariantMap headerColumns(QVariantMap values) const;
};
// `vat`: the document charges VAT.
LineTotals lineTotals(const QList<InvoiceLine> &lines, bool vat);
// The net amount of a line (unrounded): kolicina x the discounted price, or,
// where a final price was typed over the one worked out and `typedHolds`,
// the net that final price holds (as the save counts it; the prints of
// headers stored before their amounts were kept count as they always did).
Decimal lineNet(const InvoiceLine &l, bool vat, bool typedHolds = true);
// The amounts of goods-type lines: each line's net and its VAT, rounded line
// by line.
DocumentAmounts goodsAmounts(const QList<InvoiceLine> &lines, bool vat, bool typedHolds = true);

// Renumbers the lines 1, 2, ... in their order.
void renumber(QList<InvoiceLine> &lines);

// "Kolicina na lageru:" of a line: the stock on hand, plus the quantity the
// line already issued when it is rewritten with the same article.
Decimal availableForLine(Decimal onHand, Decimal earlier);
// The shortage check of internal note lines: a quantity above what is
// available is refused with shortageText().
bool enoughStock(Decimal kolicina, Decimal available);
QString shortageText();

// The lines of `table` (fakstav, ifakstav) matching `where`, in the order of
// `tag`, numbered from 1, with the article's name and unit from roba.
QList<InvoiceLine> readInvoiceLines(const data::Database &db, const QString &table, const QString &where,
                                    const QVariantList &binds, const QString &tag);
// Inserts the lines into `table` under the document's date, customer, sales
// person and stock flag, in their order.
void insertInvoiceLines(const data::Database &db, const QString &table, const QList<InvoiceLine> &lines,
                        const QDate &datum, const QString &kupdob, const QString &radnik, const QString &razduz);

// The stock rows the lines move.
QList<StockKey> stockKeys(const QList<InvoiceLine> &lines);

}  // namespace trade
