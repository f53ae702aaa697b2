#pragma once

#include "lagerko/proc/corrections/receiptcorrection.h"
#include "lagerko/proc/printdata.h"
#include "lagerko/proc/receipts/specifications.h"

namespace lagerko {

// The print of a VRD or LOM (layouts vrd, lom and LOM's rashod): its lines of
// its warehouse numbered 1, 2, ... in stored order with the article's name
// and unit; the purchase value nabvre, the sale value provre and the margin
// ruc as the save stored them in the header; the VAT of the lower class (8
// and 10 %) and the higher (18 and 20 %), on the purchase (pdvp8, pdvp18,
// only for a supplier who pays VAT) and on the sale (pdvo8, pdvo18), summed
// from line amounts rounded to the cent; the header under "zag" and the
// supplier under "kom". Empty rows and values when the document is not there.
PrintData correctionPrint(Session &s, CorrectionKind kind, const QString &brdok);

// "Specifikacija VRD" (specvrd) and "Specifikacija loma" (speclom): one row
// per document of the warehouse in the period, as speckalk counts them.
CostingSpecification specvrd(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma);
CostingSpecification speclom(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma);

}  // namespace lagerko
