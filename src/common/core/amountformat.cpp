/*
 * Formats the absolute value, puts commas in from the right and adds the sign last.
 */
#include "common/core/amountformat.h"

namespace core {

QString withThousands(const Decimal &value, int scale)
{
    QString digits = value.abs().toString(scale);
    const qsizetype point = digits.indexOf(u'.');
    const qsizetype intDigits = point < 0 ? digits.size() : point;
    for (qsizetype at = intDigits - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    // The rounded value gives the sign, so -0.004 at scale 2 shows "0.00" without a minus.
    return value.rounded(scale).sign() < 0 ? u'-' + digits : digits;
}

}  // namespace core
