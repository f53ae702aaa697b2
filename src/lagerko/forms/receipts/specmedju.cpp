/*
 * Sets up a PeriodReport with its name, title and the specmedju procedure for transfers.
 */
#include "lagerko/forms/receipts/specmedju.h"

using namespace Qt::StringLiterals;

namespace lagerko {

Specmedju::Specmedju(Session &s, QWidget *parent)
    : PeriodReport(s, u"specmedju"_s, u"Specifikacija medjuskladisnica"_s, specmedju, parent)
{
}

}  // namespace lagerko
