#pragma once

#include "common/exchange/tillfiles.h"
#include "lagerko/proc/sales/handover.h"
#include "lagerko/proc/sales/pause.h"
#include "lagerko/proc/sales/receipt.h"
#include "lagerko/proc/session.h"

#include <QByteArray>

namespace lagerko {

using exchange::TillFiles;

// The till receipt files of a receipt (exchange::tillFiles), Vat 3 on every
// line. Throws core::AppError, with a message for the user, for a price or a
// quantity that does not fit its attribute.
TillFiles tillFiles(const Receipt &r);

struct TillPauses {
    std::chrono::milliseconds beforeCommands{6000};  // after the three files
    std::chrono::milliseconds afterCommand{3000};    // after each command file
};

// "Stampanje fiskalnog isecka" of the till receipt screen: the three files
// into the till folder (setting kasa), then cmd1.txt and cmd2.txt of the
// command folder (setting komande) over mainin.dat, each after its pause,
// then artikli.xml and artracun.xml are removed again. Only when all of that
// went through, the header of the document the receipt was made for is marked
// (oznaka "D"), and on its first run its lines go to the cash-sale lines
// parstav in the same unit. A document without a header of its own marks
// nothing and records no lines. A step that fails stops the run and is told.
HandOver gotovina(Session &s, const Receipt &r, Pause &pause, const TillPauses &pauses = {});

}  // namespace lagerko
