/*
 * Decides whether a name can serve as a plain file name and joins accepted names to a folder. The
 * character test, the length limit and the device-name check all have to pass. exchangePath runs
 * them before it builds a path and throws on refusal, so its callers never get a path for a
 * refused name.
 */
#include "common/exchange/filenames.h"

#include "common/core/apperror.h"

#include <QDir>

namespace exchange {

bool isSafeFileName(QStringView name)
{
    if (name.isEmpty() || name.size() > 64 || name.front() == u'.')
        return false;
    for (const QChar c : name)
        if (!isSafeFileNameCharacter(c))
            return false;
    // Names that Windows takes for devices, with any extension.
    const QString base = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.')).toString().toUpper();
    // The base ends at the first dot: "con.tar.gz" gives "CON" and is refused, "console.txt" gives
    // "CONSOLE" and passes.
    static const QStringList reserved{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                      QStringLiteral("NUL")};
    if (reserved.contains(base))
        return false;
    if (base.size() == 4 && (base.startsWith(u"COM") || base.startsWith(u"LPT")) && base[3].isDigit())
        return false;
    return true;
}

bool isSafeFileNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'-'
           || u == u'.';
}

QString exchangePath(const QString &folder, const QString &name)
{
    if (!isSafeFileName(name))
        throw core::AppError(QStringLiteral("Neispravno ime datoteke: %1").arg(name));
    return QDir(folder).filePath(name);
}

}  // namespace exchange
