/*
 * Turns path settings into absolute paths and finds files whatever the case of their names.
 * resolvePath reads the value through settingPath, then prefers the real path on disk and falls
 * back to the cleaned text.
 */
#include "common/appcore/paths.h"

#include <QDir>
#include <QFileInfo>

namespace app {
namespace {

// cleanPath keeps the ".." that climb above an absolute path's root.
QString withoutClimbAboveRoot(const QString &path)
{
    if (path.startsWith(QStringLiteral("//")))  // a network path: its root is the share
        return path;
    // The root is "/" or a drive with its slash; "C:baze" has none and is left alone.
    // "C:/../../baze" loses both climbs and becomes "C:/baze".
    qsizetype root = path.size() >= 2 && path[1] == u':' ? 2 : 0;  // a drive
    if (!QStringView(path).mid(root).startsWith(u'/'))
        return path;
    ++root;
    QString rest = path.mid(root);
    while (rest == u".." || rest.startsWith(QStringLiteral("../")))
        rest.remove(0, rest.size() == 2 ? 2 : 3);
    return path.left(root) + rest;
}

}  // namespace

QString settingPath(const QString &value)
{
    return value.trimmed().replace(u'\\', u'/');
}

QString resolvePath(const QString &base, const QString &value)
{
    const QString path = QDir::cleanPath(QDir(base).absoluteFilePath(settingPath(value)));
    const QString real = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist.
    return real.isEmpty() ? withoutClimbAboveRoot(path) : real;
}

QString findFile(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    if (name.isEmpty() || !dir.exists())
        return {};
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    // Hidden and system entries are listed too, as the filter would otherwise leave them out of
    // the search.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

}  // namespace app
