/*
 * Hands the base picture window the file that slikaIliLogo picks for the article, and names the
 * window.
 */
#include "lagerko/forms/shared/slikapk.h"

#include "lagerko/proc/masterdata/pictures.h"

namespace lagerko {

Slikapk::Slikapk(const Settings &settings, const QString &sifrob, QWidget *parent)
    : Slika1(slikaIliLogo(settings, sifrob), parent)
{
    setObjectName(QStringLiteral("slikapk"));
}

}  // namespace lagerko
