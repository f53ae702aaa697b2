/*
 * Converts dates to and from the dd.MM.yyyy text of the screens, with an invalid QDate standing
 * for empty text.
 */
#include "common/core/dates.h"

#include <QStringList>

namespace core {

QString toScreen(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QDate fromScreen(const QString &text)
{
    const QStringList parts = text.trimmed().split(u'.');
    // A final point makes a fourth part, so "05.03.2024." is refused.
    if (parts.size() != 3)
        return {};
    bool okD = false, okM = false, okY = false;
    const int d = parts[0].toInt(&okD), m = parts[1].toInt(&okM);
    int y = parts[2].toInt(&okY);
    if (!okD || !okM || !okY)
        return {};
    // "5.3.24" is read as 2024.
    if (parts[2].size() == 2)
        y += 2000;
    // Numbers that form no date, such as 31.2.2024, give an invalid QDate.
    return QDate(y, m, d);
}

}  // namespace core
