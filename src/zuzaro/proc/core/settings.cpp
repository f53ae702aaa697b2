#include "zuzaro/proc/core/settings.h"

#include "common/appcore/inifile.h"
#include "common/appcore/paths.h"

#include <QDir>
#include <QFileInfo>

namespace zuzaro {

Settings Settings::read(const QString &startFolder)
{
    const QString path = app::findFile(startFolder, QStringLiteral("firma.ini"));
    if (path.isEmpty())
        throw StartError(QStringLiteral("Nema podesavanja firma.ini u folderu %1").arg(QDir::toNativeSeparators(startFolder)));
    const app::IniFile ini = app::IniFile::read(path);
    Settings s;
    s.startFolder = app::resolvePath(QDir::currentPath(), startFolder);
    s.opcioni = ini.value(QStringLiteral("opcioni"));
    s.glavni = ini.folder(QStringLiteral("glavni"));
    s.fiskal = ini.value(QStringLiteral("fiskal")).trimmed();
    s.robno = ini.folder(QStringLiteral("robno"));
    if (s.glavni.isEmpty())
        throw StartError(QStringLiteral("U podesavanjima nije naveden radni folder (glavni)"));
    s.glavni = app::resolvePath(s.startFolder, s.glavni);
    if (!QFileInfo(s.glavni).isDir())
        throw StartError(QStringLiteral("Radni folder %1 nije dostupan").arg(QDir::toNativeSeparators(s.glavni)));
    for (const QString &f : s.opcioni.split(u';', Qt::SkipEmptyParts))
        if (!f.trimmed().isEmpty())
            s.searchPath << app::resolvePath(s.glavni, f);

    const QString driver = ini.value(QStringLiteral("baza/driver"), QStringLiteral("sqlite")).trimmed().toLower();
    if (driver == u"postgres" || driver == u"postgresql")
        s.driver = data::Driver::Postgres;
    else if (driver != u"sqlite")
        throw StartError(QStringLiteral("Nepoznata vrsta baze: %1").arg(driver));
    s.host = ini.value(QStringLiteral("baza/host"), QStringLiteral("localhost")).trimmed();
    s.port = ini.value(QStringLiteral("baza/port"), 5432).trimmed().toInt();
    s.user = ini.value(QStringLiteral("baza/user")).trimmed();
    s.korvanDb = ini.value(QStringLiteral("baza/korvan"), QStringLiteral("korvan")).trimmed();
    s.zuzaroDb = ini.value(QStringLiteral("baza/zuzaro"), QStringLiteral("zuzaro")).trimmed();
    bool ok = true;
    const double wait = ini.value(QStringLiteral("baza/cekanje"), QStringLiteral("0")).trimmed().toDouble(&ok);
    if (!ok || wait < 0 || wait > 600)
        throw StartError(QStringLiteral("Podesavanje cekanje mora biti broj sekundi od 0 do 600"));
    s.lockWaitMs = int(wait * 1000);
    return s;
}

QString Settings::locate(const QString &fileName) const
{
    for (const QString &f : QStringList{glavni} + searchPath)
        if (const QString p = app::findFile(f, fileName); !p.isEmpty())
            return p;
    return {};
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
    p.password = qEnvironmentVariable("ZUZARO_DB_PASSWORD");  // empty: libpq reads .pgpass
    p.lockWaitMs = s.lockWaitMs;
    return p;
}

}  // namespace

data::ConnectionParams Settings::korvanConnection() const
{
    if (driver == data::Driver::Postgres)
        return serverParams(*this, korvanDb);
    const QString dir = app::resolvePath(glavni, robno);
    data::ConnectionParams p;
    p.file = robno.isEmpty() ? QString() : app::findFile(dir, QStringLiteral("korvan.sqlite"));
    if (p.file.isEmpty())
        throw StartError(QStringLiteral("Baza korvan.sqlite nije nadjena u folderu robnog (robno) %1")
                             .arg(QDir::toNativeSeparators(dir)));
    p.lockWaitMs = lockWaitMs;
    return p;
}

data::ConnectionParams Settings::zuzaroConnection() const
{
    if (driver == data::Driver::Postgres)
        return serverParams(*this, zuzaroDb);
    data::ConnectionParams p;
    p.file = locate(QStringLiteral("zuzaro.sqlite"));
    if (p.file.isEmpty())
        throw StartError(QStringLiteral("Baza zuzaro.sqlite nije nadjena ni u radnom folderu ni na putanji (opcioni)"));
    p.lockWaitMs = lockWaitMs;
    return p;
}

}  // namespace zuzaro
