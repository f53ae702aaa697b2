#pragma once

#include "common/data/codes.h"
#include "lagerko/proc/unitofwork.h"

namespace lagerko {

using data::CodeFamily;
using data::codeTaken;
using data::drawCode;
using data::holdInserts;
using data::lastCode;
using data::proposeCode;
using data::proposedCode;

// The family of the register over `table`: grupa, proizvod, textpla,
// napomena, vrstezav, textpor, grupe, tarife, banke, kupdob, vozila. Throws
// for a table without proposed codes.
const CodeFamily &codeFamily(QStringView table);
// The same, or nullptr for a table without proposed codes.
const CodeFamily *findCodeFamily(QStringView table);

}  // namespace lagerko
