#pragma once

#include "common/data/database.h"
#include "lagerko/proc/printdata.h"
#include "lagerko/proc/publics.h"

#include <QVariantMap>

namespace lagerko {

// The prints of the invoice lists read the stored document only; they set
// no public variable and empty no entry's buffer.

// The customer's values of the prints: sifkupdob, nazkupdob, naz1kupdob,
// adrkupdob, meskupdob, pttkupdob, telkupdob, matkupdob, jmbgkupdob,
// zirkupdob, pibkupdob; blank when the code is blank or not in kupdob.
void customerPrintValues(const data::Database &db, const QString &kupdob, QVariantMap &v);

// The four prints of the goods invoice list, all from the same data.
enum class GoodsPrint { Racun, Otpremnica, OtpRacun, OtpremnicaBezCena };
QString goodsPrintLayout(GoodsPrint print);  // fakture, otpremnica, racotpr, otpremnica1

// A goods invoice. Rows: rb from 1, the line's fields, the article's naziv,
// nazrob, jm and katbroj, datprom, and iznos (the net line amount). Values:
// the header (brdok, magacin, datum, valuta, rokpla, datprom, mprometa,
// mobrpor, r1), the customer (sifkupdob, nazkupdob, ... blank when unknown),
// the invoice's bank (sifban, trfir, nazban), koef 1, spvre (net total),
// spor (its VAT), suku (the total, with VAT when charged), msuma1 (net and
// VAT rounded per line), the VAT classes osn8/pdv8 (8 and 10 %) and
// osn18/pdv18 (18 and 20 %) of the rounded line amounts, pdv (VAT charged),
// iznos (what the customer owes: msuma1, or the net total without VAT),
// slovima (iznos in words), olir1 ("R-1" or two blanks), otprema ("Lično"
// or "Vozilom prodavca"), prefiks ("260-", "111-" or none).
PrintData goodsInvoicePrint(const data::Database &db, const QString &magacin, const QString &brdok);

// The cash invoice (layout faktureg): as the goods invoice, its lines
// without datprom and nazrob, and fiskal, the fiscal receipt number its
// header holds. Made after the dialog brfiskala has stored the number.
PrintData cashInvoicePrint(const data::Database &db, const QString &magacin, const QString &brdok);

// The cash receipt of a goods invoice (layout gfakture): the header, customer
// and lines as the goods invoice has them (lines without datprom and nazrob);
// koef the invoice's rate euro; spvre and spor the net and the VAT rounded
// line by line; suku and iznos what the customer owes (with VAT when the
// invoice charges it, else the net total), slovima it times koef in words.
PrintData cashReceiptPrint(const data::Database &db, const QString &magacin, const QString &brdok);

// A service invoice, for the layouts faktureo, faktureoP and avanso. Rows:
// rb from 1, the line's fields with its text stavka, rabat 0, iznos
// (kolicina x pcena). Values as for goods invoices, from the invoice's own
// stored bank; suku and iznos are the sum of kolicina x pcena x (1 +
// stopa/100) (the net total without VAT); prefiks is the kind's heading
// "ZUZARONE USLUGE" or "OSTALE USLUGE".
PrintData serviceInvoicePrint(const data::Database &db, const QString &magacin, const QString &brdok);

// The cash invoice of a service invoice (layout faktureog): as the service
// invoice without datprom, prefiks "Usluge zuzaroa" / "Ostale usluge" by the
// kind, and fiskal, the fiscal receipt number its header holds.
PrintData serviceCashInvoicePrint(const data::Database &db, const QString &magacin, const QString &brdok);

// The cash receipt of a service invoice (layout gfakture): its own lines
// (naziv the line's text), koef the invoice's rate euro, the sums as for
// the cash receipt of a goods invoice.
PrintData serviceCashReceiptPrint(const data::Database &db, const QString &magacin, const QString &brdok);

// An internal delivery note (layout interna): the lines of its warehouse.
// Values as for goods invoices, without a bank; otprema "Vozilom prodavca"
// for mode 2, else "Lično".
PrintData internalNotePrint(const data::Database &db, const QString &brdok);

// The cash receipt of an internal delivery note (layout gfakture): as its
// print without valuta and otprema, koef the note's rate euro, the sums as
// for the cash receipt of a goods invoice.
PrintData internalNoteCashReceiptPrint(const data::Database &db, const QString &brdok);

}  // namespace lagerko
