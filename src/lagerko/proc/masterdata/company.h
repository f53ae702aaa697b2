#pragma once

#include "common/appcore/company.h"
#include "lagerko/proc/unitofwork.h"

namespace lagerko {

using app::PodaciFirme;
using app::parameRow;
using app::podaciFirme;

// "Prihvati" of "Podaci o firmi": writes the seventeen fields into the first
// parame row and nothing else of it (the master password and the fiscal
// counter stay). False when nothing was written.
bool upisiFirmu(Session &s, const PodaciFirme &firma);

// "Prihvati" of "Parametri": the retail tax and margin percentages into porez
// and marza, and into m.malopor and m.malomar once they are written.
bool upisiParametre(Session &s, core::Decimal porez, core::Decimal marza);

}  // namespace lagerko
