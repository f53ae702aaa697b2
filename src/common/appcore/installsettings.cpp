/*
 * Turns firma.ini into checked start settings and finds files through them. readFile() comes
 * first, then readFrom(), which fills the members that locate(), folder() and serverConnection()
 * rely on. A missing file, a missing working folder or an unusable value ends in a StartError with
 * a text for the user.
 */
#include "common/appcore/installsettings.h"

#include "common/appcore/paths.h"

#include <QDir>
#include <QFileInfo>

namespace app {

IniFile InstallSettings::readFile(const QString &startFolder)
{
    const QString path = findFile(startFolder, QStringLiteral("firma.ini"));
    if (path.isEmpty())
        throw StartError(QStringLiteral("Nema podesavanja firma.ini u folderu %1").arg(QDir::toNativeSeparators(startFolder)));
    return IniFile::read(path);
}

void InstallSettings::readFrom(const IniFile &ini, const QString &start)
{
    // The order matters: startFolder is made absolute first because glavni resolves against it,
    // and the optional folders in turn resolve against glavni.
    startFolder = resolvePath(QDir::currentPath(), start);
    opcioni = ini.value(QStringLiteral("opcioni"));  // as read; split into folders below
    glavni = ini.folder(QStringLiteral("glavni"));
    if (glavni.isEmpty())
        throw StartError(QStringLiteral("U podesavanjima nije naveden radni folder (glavni)"));
    glavni = resolvePath(startFolder, glavni);
    // Checked at start, so a disconnected drive is reported here and not at the first file opened.
    if (!QFileInfo(glavni).isDir())
        throw StartError(QStringLiteral("Radni folder %1 nije dostupan").arg(QDir::toNativeSeparators(glavni)));
    // Like every other relative name, the search path resolves against the working folder.
    searchPath.clear();
    // Empty and blank parts are dropped: "a;; ;b" gives two folders, a and b under glavni.
    for (const QString &f : opcioni.split(u';', Qt::SkipEmptyParts))
        if (!f.trimmed().isEmpty())
            searchPath << resolvePath(glavni, f);

    // Without the setting the driver is sqlite; any other unknown name is refused, so a typing
    // error can't silently select a different database.
    const QString name = ini.value(QStringLiteral("baza/driver"), QStringLiteral("sqlite")).trimmed().toLower();
    if (name == u"postgres" || name == u"postgresql")
        driver = data::Driver::Postgres;
    else if (name != u"sqlite")
        throw StartError(QStringLiteral("Nepoznata vrsta baze: %1").arg(name));
    host = ini.value(QStringLiteral("baza/host"), QStringLiteral("localhost")).trimmed();
    port = ini.value(QStringLiteral("baza/port"), 5432).trimmed().toInt();
    user = ini.value(QStringLiteral("baza/user")).trimmed();
    bool ok = true;
    const double wait = ini.value(QStringLiteral("baza/cekanje"), QStringLiteral("0")).trimmed().toDouble(&ok);
    if (!ok || wait < 0 || wait > 600)
        throw StartError(QStringLiteral("Podesavanje cekanje mora biti broj sekundi od 0 do 600"));
    // Seconds become whole milliseconds: 0.25 gives 250, and the upper limit of 600 gives 600000.
    lockWaitMs = int(wait * 1000);
}

QStringList InstallSettings::locateFolders() const
{
    // The working folder stands first, so its copy of a file wins over one of the same name in an
    // optional folder.
    return QStringList{glavni} + searchPath;
}

QString InstallSettings::locate(const QString &fileName) const
{
    for (const QString &f : locateFolders())
        if (const QString p = findFile(f, fileName); !p.isEmpty())
            return p;
    return {};
}

QString InstallSettings::folder(const QString &setting) const
{
    return resolvePath(glavni, setting);
}

// Gives a Postgres connection whatever `driver` says. `passwordVariable` names the environment
// variable that holds the password, so the password does not come from firma.ini.
data::ConnectionParams InstallSettings::serverConnection(const QString &name, const char *passwordVariable) const
{
    data::ConnectionParams p;
    p.driver = data::Driver::Postgres;
    p.host = host;
    p.port = port;
    p.user = user;
    p.name = name;
    p.password = qEnvironmentVariable(passwordVariable);  // empty: libpq reads .pgpass
    p.lockWaitMs = lockWaitMs;
    return p;
}

}  // namespace app
