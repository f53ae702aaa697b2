#pragma once

#include "lagerko/proc/printdata.h"
#include "lagerko/proc/session.h"

#include <QList>
#include <QVariantMap>

namespace lagerko {

// The costing and transfer prints fill PrintData's values with the public
// variables, the print's own totals, the header under "zag" and the partner
// under "kom".

// The print of a costing of any kind (layout kalkul): its lines numbered 1,
// 2, ... in stored order with the article's name and unit; the header's
// class sums (mroba, mrobap5, mrobap8, mrobap18, mzavisni, zavisni); the
// purchase value nabvre, the sale value provre and the margin ruc as the
// save stored them in the header (nvred, pvred, marza); the VAT
// of the lower class (8 and 10 %) and the higher class (18 and 20 %), on
// the purchase (pdvp8, pdvp18; only for a supplier who pays VAT) and on the
// sale (pdvo8, pdvo18), each summed from line amounts rounded to the cent.
// Every amount is rounded half away from zero. Empty rows and values when
// the costing is not there.
PrintData kalkulPrint(Session &s, const QString &magacin, const QString &brdok);

// The print of a transfer (layout medjusklad): as the costing print, with
// the names of the source and destination warehouses (nazmag, nazmagz) and
// the partner's VAT flag for the purchase VAT.
PrintData medjuskladPrint(Session &s, const QString &magacin, const QString &brdok);

}  // namespace lagerko
