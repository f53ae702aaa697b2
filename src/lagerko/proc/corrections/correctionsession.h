#pragma once

#include "lagerko/proc/corrections/receiptcorrection.h"
#include "lagerko/proc/documents/bufferedsession.h"

#include <memory>

namespace lagerko {

// The session of a VRD or LOM entry; an empty `brdok` opens a new document
// of the warehouse. The document is claimed by its number alone.
using CorrectionSession = BufferedSession<Correction>;
std::unique_ptr<CorrectionSession> correctionSession(Session &s, CorrectionKind kind, const QString &magacin,
                                                     const QString &brdok, data::LineBuffer<CostingLine>::ToRow toRow);

// The header and a line by field name, as the entry's boxes hold them; a
// line's "Nabavna vrednost:" (nabvre) is its purchase price x quantity.
QVariantMap correctionHeaderValues(const CorrectionHeader &h);
void takeCorrectionHeader(CorrectionHeader &h, QVariantMap values);
QVariantMap correctionLineValues(const CostingLine &l);
// The line typed, by field name.
CorrectionLineEntry correctionLineEntry(const QVariantMap &values);

}  // namespace lagerko
