/*
 * Offers the posting of the session's current document in a one-item menu and reports whether it
 * was chosen.
 */
#include "lagerko/forms/core/meniknjizi.h"

#include "lagerko/proc/knjizi.h"

#include <QMenu>

namespace lagerko {

bool meniknjizi(Session &s, std::optional<qint64> listRow, const QPoint &globalPos, QWidget *parent)
{
    QMenu menu(parent);
    menu.setObjectName(QStringLiteral("meniknjizi"));
    QAction *post = menu.addAction(QStringLiteral("Knjizi u GK"));
    // exec returns null when the menu is dismissed, which also differs from post.
    if (menu.exec(globalPos) != post)
        return false;
    knjizi(s, s.m.brdok, s.m.magacin, s.m.vrstadok, listRow);
    return true;
}

}  // namespace lagerko
