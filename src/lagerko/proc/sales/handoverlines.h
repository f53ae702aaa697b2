#pragma once

#include "common/data/database.h"
#include "lagerko/proc/sales/receipt.h"

#include <optional>

namespace lagerko {

// The lines a document list hands to the receipt screens (fiskal, gotovina)
// through the buffer pfakstav: every list prices its lines here, so the rows
// the screens show and their total agree.

// How a document line is priced on the receipt.
enum class ReceiptPrice {
    Fiscal,  // the price with VAT rounded to 2 decimals, the discount not applied
    Till,    // the price with VAT after the discount, times the header's factor euro
    Retail,  // ncena x the line's euro x (1 + malomar/100) x (1 + malopor/100), whole
};

// One document line as the hand-overs read it.
struct HandOverLine {
    QString fiscalNumber;  // the number the device knows (sifrob on the receipt)
    QString sifrob;        // the article's own code (sifrar on the receipt)
    QString naziv;
    QString tarifa;
    Decimal kolicina, ncena, pcena, rabat, stopa, euro;
    // A price with VAT the line states itself (service lines); otherwise
    // pcena x (1 + stopa/100).
    std::optional<Decimal> cenasapor;
};

// A document as the hand-overs read it: its header's date, partner and
// factor, and its lines in their order.
struct HandOverDocument {
    QString magacin, brdok, kupdob;
    QDate datum;
    Decimal euro{1};
    QList<HandOverLine> lines;
};

// The company's retail margin and tax (m.malomar, m.malopor) of Retail.
struct RetailRates {
    Decimal malomar, malopor;
};

// The line's unit price on the receipt.
Decimal receiptPrice(ReceiptPrice kind, const HandOverLine &line, Decimal headerEuro, const RetailRates &retail = {});
// The receipt's lines: rb 1, 2, ..., the document's date, pvrednost =
// kolicina x the unit price.
QList<ReceiptLine> receiptLines(const HandOverDocument &doc, ReceiptPrice kind, const RetailRates &retail = {});

// pfakstav emptied and filled with the lines under the document's number
// and warehouse.
void fillReceiptBuffer(const data::Database &scratch, const HandOverDocument &doc, const QList<ReceiptLine> &lines);

// The documents of the three lists; empty when the header is not there.
// The goods invoice and the internal note hand over the article's fiscal
// number sifra2; the service invoice the line's own code (blank for a line
// without an article) and its text.
std::optional<HandOverDocument> goodsInvoiceHandOver(const data::Database &db, const QString &magacin,
                                                      const QString &brdok);
std::optional<HandOverDocument> serviceInvoiceHandOver(const data::Database &db, const QString &magacin,
                                                        const QString &brdok);
// Note numbers are program-wide: every line of the number.
std::optional<HandOverDocument> internalNoteHandOver(const data::Database &db, const QString &brdok);

}  // namespace lagerko
