#pragma once

#include "lagerko/proc/corrections/issuecorrection.h"
#include "lagerko/proc/printdata.h"
#include "lagerko/proc/receipts/specifications.h"

namespace lagerko {

// The print of a VRK, KALO or loan (layouts vrk, kalo, revers), read from the
// stored document only. Rows: its lines of its warehouse, rb from 1, with the
// line's fields as stored (stopa included) and the article's name and unit
// (blank for an article not in roba). With v = kolicina x pcena x (1 -
// rabat/100) and koef the header's rate euro (1 for a loan): spvre = sum of
// v, spor = sum of v x stopa/100, suku = spvre + spor where the document
// charges VAT, else spvre (not converted, not rounded); osn8/pdv8 (8 and 10
// %) and osn18/pdv18 (18 and 20 %) the sums of v x koef and its VAT, rounded
// line by line; msuma1 = iznos the amount owed at koef, rounded line by
// line, with VAT only where it is charged, and slovima it in words. The
// header (brdok, magacin, datum, valuta, rokpla, mobrpor, r1, olir1,
// otprema "Lično" or "Vozilom prodavca", and for KALO vrsta, the kind's
// name) and the customer (sifkupdob, nazkupdob, ...). An empty document
// when it is not there.
PrintData issueCorrectionPrint(const data::Database &db, IssueKind kind, const QString &brdok);

// The period specifications of one warehouse, one row per document in date
// order (both ends included), in the fields of pfakstav:
// `specvrk` and `specrev`: ncena the base (kolicina x pcena x (1 -
// rabat/100)), porez its VAT at each line's rate, whatever obrpor, each
// rounded per document, pvrednost the two added; the totals the rows' sums
// (nabavna, pdv, prodajna).
CostingSpecification specvrk(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma);
CostingSpecification specrev(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma);
// `speckalo`, each product rounded to the cent before it is added: ncena
// the purchase value (kolicina x ncena), pvrednost the value at the stock's
// selling price (kolicina x npcena), npcena their difference, porez the VAT
// on the purchase value and cenasapor the purchase value with VAT. The
// totals: nabavna, pdv and prodajna as the rows' ncena, porez and pvrednost.
CostingSpecification speckalo(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma);

}  // namespace lagerko
