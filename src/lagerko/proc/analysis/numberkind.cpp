/*
 * Sorts document numbers by the shape of their ending and checks that ending against a year. The
 * classifier, the year tests and the LIKE pattern all rest on the same two widths, 2 and 4 digits,
 * so a change to one width has to reach all of them.
 */
#include "numberkind.h"

namespace lagerko {

namespace {

// The digits after the last "/" when the number ends in "/" and `width` digits.
bool endsInSlashDigits(const QString &number, int width)
{
    // The length is tested first, so the index cannot go negative: "/07" with width 2 has size 3,
    // passes, and is read at index 0.
    if (number.size() < width + 1 || number.at(number.size() - width - 1) != u'/')
        return false;
    for (qsizetype i = number.size() - width; i < number.size(); ++i)
        if (!number.at(i).isDigit())
            return false;
    return true;
}

}  // namespace

NumberKind numberKind(const QString &broj)
{
    const QString number = broj.trimmed();
    if (endsInSlashDigits(number, 2))
        return NumberKind::CashSale;
    if (endsInSlashDigits(number, 4))
        return NumberKind::Invoice;
    return NumberKind::None;
}

bool numberOfYear(const QString &broj, int year)
{
    const QString number = broj.trimmed();
    const QString four = QString::number(year).rightJustified(4, u'0');
    if (endsInSlashDigits(number, 4))
        return number.endsWith(four);
    if (endsInSlashDigits(number, 2))
        return number.endsWith(four.right(2));
    return false;
}

bool numberOfYear(const QString &broj, int year, NumberKind kind)
{
    return kind != NumberKind::None && numberKind(broj) == kind && numberOfYear(broj, year);
}

QString numberOfYearPattern(int year, NumberKind kind)
{
    const QString four = QString::number(year).rightJustified(4, u'0');
    return QStringLiteral("%/") + (kind == NumberKind::CashSale ? four.right(2) : four);
}

}  // namespace lagerko
