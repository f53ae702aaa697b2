#pragma once

#include "lagerko/proc/sales/receipt.h"
#include "lagerko/proc/session.h"

#include <functional>

namespace lagerko {

// The invoice header that carries a document's fiscal marks (oznaka, stfis,
// fiskal): zagfak, zagofak, or "" for a document without one.
QString fiscalHeaderTable(FiscalDocument kind);

enum class FiscalMark {
    Marked,      // the header carries the mark now
    Missing,     // the document has no such header; nothing was written
    NotWritten,  // the user gave up on the lock or the write was refused; nothing was written
};

// Marks the header of `magacin` + `brdok` as handed to a device: oznaka "D",
// and stfis 1 when `withStfis`. Under the header's lock and in the same unit,
// `alsoWrite` gets the oznaka the header had before and may write more rows.
// A refused write is told to the user.
FiscalMark markFiscalised(Session &s, FiscalDocument kind, const QString &magacin, const QString &brdok,
                          bool withStfis, const std::function<void(const QString &before)> &alsoWrite = {});

}  // namespace lagerko
