/*
 * Gives Publics its clock-reading initial value and, through one macro over the ZUZARO_PUBLICS
 * list, its lookups by name.
 */
#include "zuzaro/proc/core/publics.h"

#include "common/core/publicvalues.h"

namespace zuzaro {

// Reads the clock on each call. It yields the start time only because the initialisers of vreme
// and vrezav call it while a Publics is being built; a later call gives the time of that call.
QString Publics::startTime()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

// Handing over the same list that declares the members keeps names and members in step, with no
// second table to maintain.
ROBNO_DEFINE_PUBLICS_BY_NAME(Publics, ZUZARO_PUBLICS, "")

}  // namespace zuzaro
