#pragma once

#include "common/data/database.h"
#include "lagerko/proc/sales/colours.h"

#include <QVariantMap>

namespace lagerko {

// The rows of the goods invoice list `fakt` over `pregled`: one per header
// of zagfak of the warehouse, in stored order (headers of unsaved and of
// deleted invoices too), each with the pregled fields brdok, magacin, datum,
// valuta, kupdob, nazkom, pvred, fiskal, stfis, zakljucan and knjizen, ready
// to be bound (dates as data::dateValue, pvred as text at two decimals). A
// blank warehouse lists nothing.
QList<QVariantMap> goodsInvoiceListRows(const data::Database &db, const QString &magacin);

// A list row of an invoice with a fiscal receipt: a fiscal number and stfis 1.
bool fiscalisedRow(const QVariantMap &row);
// The background of a list row: Fiscalised or Plain.
ColourRole listRowColour(const QVariantMap &row);

}  // namespace lagerko
