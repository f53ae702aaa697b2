#pragma once

#include "lagerko/proc/receipts/costingline.h"
#include "lagerko/proc/receipts/documenttables.h"
#include "lagerko/proc/session.h"

#include <optional>

namespace lagerko {

// The two corrections on the receipt side of stock, entered like costings:
// a receipt reversal (VRD: zagvrd, vrdstav) and allowed breakage (LOM:
// zaglom, lomstav). Numbers are program-wide (the counter of the first
// counter row); a header is found by its number alone and its lines are
// those of its number in its warehouse. Nothing moves stock until the save.
enum class CorrectionKind { Vrd, Lom };

// The tables and texts of a kind.
struct CorrectionTables {
    QString headers, lines;
    QString name;  // "VRD", "LOM"
};
const CorrectionTables &correctionTables(CorrectionKind kind);

// The header page of a correction: what the save writes into its header.
struct CorrectionHeader {
    CorrectionKind kind = CorrectionKind::Vrd;
    QString brdok;
    QString magacin;  // may change while the document is open: the save moves the whole document
    QDate datum, valuta, datrac;
    QString kupdob, nazdob;  // the supplier
    QString brdoki;          // "Po dokumentu:"
    Decimal euro;            // the rate at the opening, carried unchanged
    Decimal zavisni;         // "Ukupno zavisni troskovi:"
    Decimal danska;          // "Iznos fakture:"
    Decimal banka, dobavljac;  // shown nowhere, kept as stored
};

// The header's members by the fields that store them.
const data::FieldMap<CorrectionHeader> &correctionHeaderFields();

// A correction's lines are costing lines (rabat 0, ceneur = ncena, no
// retail price).
struct Correction {
    CorrectionHeader header;
    QList<CostingLine> lines;
};

// The margin of a line's VP price over its purchase price, which the
// "Nabavna cena:" box holds after any rabat: (pcena / ncena - 1) x 100 at two
// decimals; 100 for a purchase price of 0 or less, and held at +-9999.99,
// which is what the field keeps.
Decimal correctionMargin(Decimal ncena, Decimal pcena);

// What the line boxes hold when "VP cena:" is left.
struct CorrectionLineEntry {
    QString sifrob, naziv, jm, tarifa;
    Decimal stopa;
    Decimal kolicina, dobcen, ncena, pcena;
    Decimal zavtros;  // "Ukupno zavisni troskovi:" of the header as the line is written
};
// The line written: every value at its field's scale, the margin worked out,
// rabat 0, ceneur the purchase price, porez the VAT in one unit's purchase
// price, the document's rate. None without an article.
std::optional<CostingLine> correctionLine(const CorrectionHeader &h, const CorrectionLineEntry &e);

// The prices a new line of `sifrob` starts with: VRD the stock row of the
// document's warehouse (nabcen, procen; 0 without one), LOM the article's
// newest purchase price (newestPurchasePrice).
std::pair<Decimal, Decimal> newLinePrices(Session &s, CorrectionKind kind, const QString &magacin, const QString &sifrob);

// The input VAT of the lines for a supplier who pays VAT (classVat on the
// purchase value, both classes); 0 for any other supplier.
Decimal inputVat(const QList<CostingLine> &lines, bool payerOfVat);

// "Nova": the next program-wide number and its bare header (only the
// number) appended in one unit; both stay when the entry is left unsaved.
// The header page starts with today's dates, warehouse `magacin`, the rate
// m.kurs and the partner chosen last. None when nothing was written.
std::optional<CorrectionHeader> openNewCorrection(Session &s, CorrectionKind kind, const QString &magacin);

// "Izmena": the stored header and the lines of its number in its warehouse,
// in stored order with the article's name and unit. None without a header.
std::optional<Correction> loadCorrection(Session &s, CorrectionKind kind, const QString &brdok);

// "Upisi vrd" / "Upisi lom", one unit of work: the header with the totals of
// the lines (nvred, pvred, marza, rabat 0, porez the input VAT); the lines
// stored under the number in the warehouse stored before and in the
// header's warehouse taken back out of stock and removed; the lines
// inserted under the header's warehouse, date and supplier; each posted on
// the receipt side, ukol += kolicina, uvrednost += kolicina x ncena (a
// missing stock row is made), the rows' prices following their stored
// receipts. A warehouse not in magacin is refused ("Zao mi je ali takav
// magacin ne postoji"); a header deleted meanwhile is told and nothing is
// written (NotFound).
WriteResult saveCorrection(Session &s, const Correction &c);

// "Brisanje", one unit of work: the header goes and its lines of its
// warehouse with it, each taking back what its save posted (kolicina,
// kolicina x ncena); a stock row that is missing is told ("Nesto nije u redu
// sa bazom zaliha") and its line still goes. Refused while the document is
// open in an entry (the user is told who has it). False when nothing was
// deleted.
bool deleteCorrection(Session &s, CorrectionKind kind, const QString &brdok);

}  // namespace lagerko
