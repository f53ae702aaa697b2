#pragma once

#include "lagerko/proc/receipts/documenttables.h"
#include "lagerko/proc/receipts/transfer.h"
#include "lagerko/proc/session.h"

namespace lagerko {

// A transfer as its entry form (uimskalk) holds it.
struct Transfer {
    TransferHeader header;
    QList<TransferLine> lines;
};

// The message for a transfer that was locked while its entry was open.
QString transferLockedText();

// A new transfer out of the source warehouse: its number drawn from the
// warehouse's counter medjusklad and its header appended with number and
// source, in one unit of work. It starts with today's dates, the company's
// euro rate, no destination and no partner. None when the warehouse is not
// registered (told), the user gave up waiting or the write was refused.
std::optional<TransferHeader> openNewTransfer(Session &s, const QString &magacin);

// A stored transfer for change: the header and its lines of the source
// warehouse in stored order, with the article's name and unit.
std::optional<Transfer> loadTransfer(Session &s, const QString &magacin, const QString &brdok);

// "Upisi Medjus.", in one unit of work: the header rewritten, the previous
// posting undone, the lines replaced, and each line posted as an issue at
// the source (ikol, ivrednost) and a receipt at the destination (ukol,
// uvrednost) at kolicina x ncena; the destination's prices follow its
// stored receipts (receiptPrices), the source's stay; a missing row is made.
// Every line keeps the transfer's
// destination. Refused without a registered destination (NoDestination,
// told), and for a locked transfer (Locked).
WriteResult saveTransfer(Session &s, const Transfer &t);

// The list's delete, in one unit of work: the header keeps its number,
// warehouses, date and marks, its due date, partner and value are blanked;
// both sides of every line's posting are taken back and the lines removed,
// the destination's prices back to what its remaining receipts set.
// A missing stock row is told ("Nesto nije u redu sa bazom zaliha") and that
// side left alone. A locked transfer is not touched (Locked).
WriteResult deleteTransfer(Session &s, const QString &magacin, const QString &brdok);

}  // namespace lagerko
