#pragma once

#include "lagerko/proc/session.h"

#include <optional>

namespace lagerko {

// Posts a document into the general ledger `gknjiga` of the finance database:
// kind "KAD" (domestic costing), "KAU" (import costing), "FAR" (goods
// invoice), "FAU" (service invoice); kind "MS" (transfer) only marks the
// transfer posted. `listRow` is the id of the document's `pregled` row, if any.
//
// A journal is written only when it balances and every amount of the
// document has an account in the posting rules: a costing with dependent
// costs, VAT at 5 % or import VAT is not posted, and the user is told which
// amount has no account. A document that is not there (an empty list) is
// told as such.
//
// A document already posted (in the list or in its header) is posted again
// only after the user agrees. The journal lines marked "BG" of the document
// are replaced in one unit of work on the finance database; lines not marked
// "BG" stay. Only then are the header and the list row marked posted, so a
// document is never shown posted without its journal. Returns true when the
// document was posted.
bool knjizi(Session &s, const QString &brdok, const QString &magacin, const QString &vrsta,
            std::optional<qint64> listRow = std::nullopt);

// Removes the journal lines that posting the document wrote (those marked
// "BG" under its journal and document keys), in one unit of work on the
// finance database; lines made by hand stay. The document's flags are the
// caller's. False when the write was refused.
bool razknjizi(Session &s, const QString &brdok, const QString &magacin, const QString &vrsta);

}  // namespace lagerko
