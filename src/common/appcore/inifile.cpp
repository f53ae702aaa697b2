/*
 * Parses a settings file into one flat table of lower-case keys, which the look-ups then read.
 * Lines that are neither a section nor contain "=" are skipped.
 */
#include "common/appcore/inifile.h"

#include "common/appcore/paths.h"
#include "common/appcore/starterror.h"

#include <QDir>
#include <QFile>

namespace app {

IniFile IniFile::read(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw StartError(QStringLiteral("Podesavanja %1 ne mogu da se procitaju").arg(QDir::toNativeSeparators(path)));
    IniFile ini;
    QString section;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (QString line : lines) {
        line.remove(u'\r');
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#'))
            continue;
        if (t.startsWith(u'[') && t.endsWith(u']')) {
            section = t.mid(1, t.size() - 2).trimmed().toLower();
            continue;
        }
        // The first "=" divides the line, so "a=b=c" gives key "a" and value "b=c".
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        // Cut from `line`, not from the trimmed `t`, so blanks at the end of a value are kept.
        QString value = line.mid(eq + 1);
        while (value.startsWith(u' ') || value.startsWith(u'\t'))
            value.remove(0, 1);
        // A key that occurs twice keeps its last value.
        ini.values_.insert(section.isEmpty() ? key : section + u'/' + key, value);
    }
    return ini;
}

// Look-ups compare exactly, so `key` has to be given in lower case. The fallback is for a missing
// key; one present with nothing after "=" gives an empty string.
QString IniFile::value(const QString &key, const QString &fallback) const
{
    return values_.value(key, fallback);
}

QString IniFile::value(const QString &key, int fallback) const
{
    return values_.value(key, QString::number(fallback));
}

QString IniFile::folder(const QString &key, const QString &fallback) const
{
    return settingPath(value(key, fallback));
}

}  // namespace app
