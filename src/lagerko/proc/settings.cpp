#include "lagerko/proc/settings.h"

#include "common/appcore/inifile.h"
#include "common/appcore/paths.h"

#include <QDir>
#include <QFileInfo>

namespace lagerko {

Settings Settings::read(const QString &startFolder)
{
    const QString path = app::findFile(startFolder, QStringLiteral("firma.ini"));
    if (path.isEmpty())
        throw StartError(QStringLiteral("Nema podesavanja firma.ini u folderu %1").arg(QDir::toNativeSeparators(startFolder)));
    const app::IniFile ini = app::IniFile::read(path);
    Settings s;
    s.startFolder = app::resolvePath(QDir::currentPath(), startFolder);
    s.opcioni = ini.value(QStringLiteral("opcioni"));  // as read; split into folders below
    s.glavni = ini.folder(QStringLiteral("glavni"));
    s.finans = ini.value(QStringLiteral("finans"));  // as read (mputfin)
    s.slike = ini.folder(QStringLiteral("slike"));
    s.slikeo = ini.folder(QStringLiteral("slikeo"));
    if (s.glavni.isEmpty())
        throw StartError(QStringLiteral("U podesavanjima nije naveden radni folder (glavni)"));
    s.glavni = app::resolvePath(s.startFolder, s.glavni);
    if (!QFileInfo(s.glavni).isDir())
        throw StartError(QStringLiteral("Radni folder %1 nije dostupan").arg(QDir::toNativeSeparators(s.glavni)));
    // Like every other relative name, the search path resolves against the working folder.
    for (const QString &f : s.opcioni.split(u';', Qt::SkipEmptyParts))
        if (!f.trimmed().isEmpty())
            s.searchPath << app::resolvePath(s.glavni, f);

    const QString driver = ini.value(QStringLiteral("baza/driver"), QStringLiteral("sqlite")).trimmed().toLower();
    if (driver == u"postgres" || driver == u"postgresql") {
        s.driver = data::Driver::Postgres;
    } else if (driver != u"sqlite") {
        throw StartError(QStringLiteral("Nepoznata vrsta baze: %1").arg(driver));
    }
    s.host = ini.value(QStringLiteral("baza/host"), QStringLiteral("localhost")).trimmed();
    s.port = ini.value(QStringLiteral("baza/port"), 5432).trimmed().toInt();
    s.user = ini.value(QStringLiteral("baza/user")).trimmed();
    s.korvanDb = ini.value(QStringLiteral("baza/korvan"), QStringLiteral("korvan")).trimmed();
    s.finDb = ini.value(QStringLiteral("baza/fin"), QStringLiteral("fin")).trimmed();
    bool ok = true;
    const double wait = ini.value(QStringLiteral("baza/cekanje"), QStringLiteral("0")).trimmed().toDouble(&ok);
    if (!ok || wait < 0 || wait > 600)
        throw StartError(QStringLiteral("Podesavanje cekanje mora biti broj sekundi od 0 do 600"));
    s.lockWaitMs = int(wait * 1000);
    s.absentMinutes = ini.value(QStringLiteral("baza/odsutnost"), QStringLiteral("60")).trimmed().toInt(&ok);
    if (!ok || s.absentMinutes < 1)
        throw StartError(QStringLiteral("Podesavanje odsutnost mora biti broj minuta veci od 0"));
    s.fiskalFolder = ini.folder(QStringLiteral("razmena/fiskal"), QStringLiteral("dorsanik/exch/lnk/to_fp"));
    s.fiskalLokalFolder = ini.folder(QStringLiteral("razmena/fiskallokal"), s.fiskalFolder);
    s.kasaFolder = ini.folder(QStringLiteral("razmena/kasa"), QStringLiteral("kolmar"));
    s.komandeFolder = ini.folder(QStringLiteral("razmena/komande"), QStringLiteral("korvan"));
    s.izvozFolder = ini.folder(QStringLiteral("razmena/izvoz"), QStringLiteral("vorn"));
    return s;
}

QStringList Settings::locateFolders() const
{
    return QStringList{glavni} + searchPath;
}

QString Settings::locate(const QString &fileName) const
{
    for (const QString &f : locateFolders())
        if (const QString p = app::findFile(f, fileName); !p.isEmpty())
            return p;
    return {};
}

QString Settings::folder(const QString &setting) const
{
    return app::resolvePath(glavni, setting);
}

namespace {

data::ConnectionParams serverParams(const Settings &s, const QString &db)
{
    data::ConnectionParams p;
    p.driver = data::Driver::Postgres;
    p.host = s.host;
    p.port = s.port;
    p.user = s.user;
    p.name = db;
    p.password = qEnvironmentVariable("LAGERKO_DB_PASSWORD");  // empty: libpq reads .pgpass
    p.lockWaitMs = s.lockWaitMs;
    return p;
}

}  // namespace

data::ConnectionParams Settings::korvanConnection() const
{
    if (driver == data::Driver::Postgres)
        return serverParams(*this, korvanDb);
    const QString file = locate(QStringLiteral("korvan.sqlite"));
    if (file.isEmpty())
        throw StartError(QStringLiteral("Baza korvan.sqlite nije nadjena ni u radnom folderu ni na putanji (opcioni)"));
    data::ConnectionParams p;
    p.file = file;
    p.lockWaitMs = lockWaitMs;
    return p;
}

data::ConnectionParams Settings::finConnection() const
{
    if (driver == data::Driver::Postgres)
        return serverParams(*this, finDb);
    const QString dir = folder(finans);
    if (finans.trimmed().isEmpty() || !QFileInfo(dir).isDir())
        throw StartError(QStringLiteral("Folder finansijskog programa %1 nije dostupan").arg(QDir::toNativeSeparators(dir)));
    // The finance program's database must be there (an empty file will do):
    // a wrong folder would otherwise get a new database nobody reads.
    data::ConnectionParams p;
    p.file = app::findFile(dir, QStringLiteral("FIN.sqlite"));
    if (p.file.isEmpty())
        throw StartError(QStringLiteral("Baza finansijskog programa %1 ne postoji")
                             .arg(QDir::toNativeSeparators(QDir(dir).filePath(QStringLiteral("FIN.sqlite")))));
    return p;
}

}  // namespace lagerko
