/*
 * Runs a one-entry popup and passes the row to zakotk only if that entry was picked.
 */
#include "lagerko/forms/core/menizakotk.h"

#include "lagerko/proc/zakotk.h"

#include <QMenu>

namespace lagerko {

bool menizakotk(Session &s, std::optional<qint64> listRow, const QPoint &globalPos, QWidget *parent)
{
    QMenu menu(parent);
    menu.setObjectName(QStringLiteral("menizakotk"));
    QAction *toggle = menu.addAction(QStringLiteral("Otkljucaj/Zakljucaj"));
    // exec() returns null for a dismissed menu, which also differs from toggle.
    if (menu.exec(globalPos) != toggle)
        return false;
    zakotk(s, s.m.tabela, listRow);
    return true;
}

}  // namespace lagerko
