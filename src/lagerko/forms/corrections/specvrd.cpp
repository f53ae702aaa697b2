/*
 * Defines two period reports that differ only in the name, title and procedure they hand to
 * PeriodReport, which does the work.
 */
#include "lagerko/forms/corrections/specvrd.h"

#include "lagerko/proc/corrections/correctionprints.h"

using namespace Qt::StringLiterals;

namespace lagerko {

Specvrd::Specvrd(Session &s, QWidget *parent) : PeriodReport(s, u"specvrd"_s, u"Specifikacija VRD"_s, specvrd, parent) {}

Speclom::Speclom(Session &s, QWidget *parent) : PeriodReport(s, u"speclom"_s, u"Specifikacija loma"_s, speclom, parent) {}

}  // namespace lagerko
