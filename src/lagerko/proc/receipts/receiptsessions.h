#pragma once

#include "lagerko/proc/documents/bufferedsession.h"
#include "lagerko/proc/receipts/costingsave.h"
#include "lagerko/proc/receipts/transfersave.h"

#include <memory>

namespace lagerko {

// The session of a costing entry of `kind`; an empty `brdok` opens a new
// costing of the warehouse. `notFound` is what a stored costing that is not
// there is told ("%1" its number).
using CostingSession = BufferedSession<Costing>;
std::unique_ptr<CostingSession> costingSession(Session &s, CostingKind kind, const QString &magacin, const QString &brdok,
                                               data::Outcome notFound, data::LineBuffer<CostingLine>::ToRow toRow);

// The session of a transfer entry (uimskalk).
using TransferSession = BufferedSession<Transfer>;
std::unique_ptr<TransferSession> transferSession(Session &s, const QString &magacin, const QString &brdok,
                                                 data::LineBuffer<TransferLine>::ToRow toRow);

}  // namespace lagerko
