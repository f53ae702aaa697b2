/*
 * Sets up a PeriodReport with its name, title and the speckalk procedure.
 */
#include "lagerko/forms/receipts/speckalk.h"

using namespace Qt::StringLiterals;

namespace lagerko {

Speckalk::Speckalk(Session &s, QWidget *parent)
    : PeriodReport(s, u"speckalk"_s, u"Specifikacija kalkulacija"_s, speckalk, parent)
{
}

}  // namespace lagerko
