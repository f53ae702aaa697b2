#pragma once

#include "common/exchange/fiscalreceipt.h"
#include "lagerko/proc/sales/handover.h"
#include "lagerko/proc/sales/pause.h"
#include "lagerko/proc/sales/receipt.h"
#include "lagerko/proc/session.h"

#include <QList>

namespace lagerko {

using exchange::FiscalRow;

// The receipt's lines and payments as the device formats take them.
QList<exchange::FiscalLine> fiscalLines(const Receipt &r);
exchange::FiscalPayments fiscalPayments(const Receipt &r);

// The rows a receipt gives in the trade program's format
// (exchange::FiscalReceiptFormat::trade()): the item rows of every line (a
// price above 999999.00 split into rows of 999999.00 and the rest, each with
// the line's quantity), the end row KRAJBONA, then the payments above 0:
// PAY_1 cheques, PAY_2 card, PAY_3 cash. Cash is what the items leave after
// cheques and card, or the cash handed over when that is more, so the device
// gives the change.
QList<FiscalRow> fiscalReceiptRows(const Receipt &r);

// "ABC_" + characters 3 to 6 of the document number, trimmed, + ".dbf".
QString fiscalReceiptFileName(const QString &brdok);

// The driver's output folder from_fp beside its input folder `toFp`, emptied
// of the plain files directly in it (they are never read). Nothing happens
// unless `toFp` is a folder named to_fp with a real folder from_fp beside it.
void emptyDriverOutput(const QString &toFp);

struct FiscalPauses {
    std::chrono::milliseconds beforeReceipt{1000};  // after from_fp is emptied
};

// "Stampanje fiskalnog isecka": the receipt table into the driver's folder
// to_fp (setting razmena/fiskal), written whole or not at all, never over a
// receipt of the same name the driver has not taken yet. Only then the goods
// or service invoice is marked fiscalised (oznaka "D", stfis 1). Whatever
// stops it is told to the user.
HandOver fiskal(Session &s, const Receipt &r, Pause &pause, const FiscalPauses &pauses = {});

}  // namespace lagerko
