#pragma once

#include "lagerko/proc/receipts/costingline.h"
#include "lagerko/proc/receipts/documenttables.h"
#include "lagerko/proc/session.h"

namespace lagerko {

// A costing as its entry form holds it: the header page and the lines.
struct Costing {
    CostingHeader header;
    QList<CostingLine> lines;
};

// The message for a costing that was locked while its entry was open.
QString costingLockedText();

// A new costing of the warehouse: its number drawn from the warehouse's
// counter kalkulacij (shared by every kind) and its header appended with
// number, warehouse and uvoz ("N" domestic, "D" import, blank for the older
// entry), both in one unit of work, so the number stays used even when the
// entry is left unsaved. The header page starts with today's dates, the
// newest exchange rates and no supplier. None when the
// warehouse is not registered (told), the user gave up waiting or the write
// was refused.
std::optional<CostingHeader> openNewCosting(Session &s, CostingKind kind, const QString &magacin);

// A stored costing opened for change, its lines in stored order with the
// article's name and unit (blank for an article no longer there). The
// domestic and import entries sum "Iznos fakture:" from the classes again;
// "Ukupno zavisni troskovi:" shows what was stored. None without a header.
std::optional<Costing> loadCosting(Session &s, CostingKind kind, const QString &magacin, const QString &brdok);

// "Upisi kalkulaciju", in one unit of work: the header, the stock of the
// stored lines taken back, the lines replaced, the stock of the new lines
// posted. A line enters stock at kolicina x ncena (ncena is after the rabat
// and with the dependent cost): ukol and uvrednost grow, and the prices
// follow the stored receipts (receiptPrices: the costing stored last, or a
// later transfer in); a missing stock row is made with the line's rates and
// the customs rate.
// A costing locked meanwhile is not written (Locked).
WriteResult saveCosting(Session &s, const Costing &c);

// The list's delete, in one unit of work: the header keeps its number, date
// and amounts, its due date, supplier and value are blanked; the lines are
// removed and their stock taken back at what their save posted, the prices
// back to what the remaining receipts set (receiptPrices). A stock row
// that is missing is told ("Nesto nije u redu sa bazom zaliha") and left
// alone. A locked costing is not touched (Locked).
WriteResult deleteCosting(Session &s, const QString &magacin, const QString &brdok);

// A costing entered at once, as the entry would: a new number, the header
// and the lines as given (the warehouse and kind from the header), saved,
// all in one unit of work. Returns the number; none when nothing was written.
std::optional<QString> enterCosting(Session &s, const Costing &c);

}  // namespace lagerko
