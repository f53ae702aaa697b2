/*
 * Ties a window's geometry to an ini file in the glavni folder; without that folder nothing is
 * kept.
 */
#include "lagerko/forms/shared/windowgeometry.h"

#include "common/ui/formgeometry.h"

#include <QDir>

namespace lagerko {

void rememberWindow(Session &s, QWidget *window)
{
    if (!s.settings.glavni.isEmpty())
        ui::rememberGeometry(window, QDir(s.settings.glavni).filePath(QStringLiteral("prozori.ini")));
}

}  // namespace lagerko
