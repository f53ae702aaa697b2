/*
 * Turns the installation's INI file into a Settings object and derives the two database
 * connections from it. read must come first, because both connection methods choose by the driver
 * it loaded: with PostgreSQL they use the database names, otherwise they look for an SQLite file
 * and throw StartError when it is not found.
 */
#include "lagerko/proc/settings.h"

#include "common/appcore/paths.h"

#include <QDir>
#include <QFileInfo>

namespace lagerko {

Settings Settings::read(const QString &startFolder)
{
    const app::IniFile ini = readFile(startFolder);
    Settings s;
    // Fills the inherited settings, among them the driver and working folder that the connection
    // methods and the start-up depend on.
    s.readFrom(ini, startFolder);
    s.finans = ini.value(QStringLiteral("finans"));  // as read (mputfin)
    s.slike = ini.folder(QStringLiteral("slike"));
    s.slikeo = ini.folder(QStringLiteral("slikeo"));
    s.korvanDb = ini.value(QStringLiteral("baza/korvan"), QStringLiteral("korvan")).trimmed();
    s.finDb = ini.value(QStringLiteral("baza/fin"), QStringLiteral("fin")).trimmed();
    // A missing entry gives 60. Text that is no whole number, and values such as 0 or -5, stop the
    // start, because a limit below one minute would make running workstations count as gone.
    bool ok = true;
    s.absentMinutes = ini.value(QStringLiteral("baza/odsutnost"), QStringLiteral("60")).trimmed().toInt(&ok);
    if (!ok || s.absentMinutes < 1)
        throw StartError(QStringLiteral("Podesavanje odsutnost mora biti broj minuta veci od 0"));
    s.fiskalFolder = ini.folder(QStringLiteral("razmena/fiskal"), QStringLiteral("dorsanik/exch/lnk/to_fp"));
    // Falls back on the fiskal folder read just above, so the two lines must keep their order.
    s.fiskalLokalFolder = ini.folder(QStringLiteral("razmena/fiskallokal"), s.fiskalFolder);
    s.kasaFolder = ini.folder(QStringLiteral("razmena/kasa"), QStringLiteral("kolmar"));
    s.komandeFolder = ini.folder(QStringLiteral("razmena/komande"), QStringLiteral("korvan"));
    s.izvozFolder = ini.folder(QStringLiteral("razmena/izvoz"), QStringLiteral("vorn"));
    s.faktureFolder = ini.folder(QStringLiteral("razmena/fakture"), QStringLiteral("fakture"));
    s.paragonProgram = ini.folder(QStringLiteral("razmena/paragon"), QStringLiteral("paragon.exe"));
    s.pivaraFolder = ini.folder(QStringLiteral("razmena/pivara"), QStringLiteral("c:/pivara"));
    s.phpProgram = ini.folder(QStringLiteral("razmena/php"), QStringLiteral("c:/progra~1/php/php.exe"));
    s.skripteFolder = ini.folder(QStringLiteral("razmena/skripte"), QStringLiteral("c:/progra~1/php/radi"));
    // Has no default: an empty value means the sister firms cannot be reached.
    s.sestreDeljeno = ini.value(QStringLiteral("sestre/deljeno")).trimmed();
    s.sestraCro = ini.value(QStringLiteral("sestre/cro"), QStringLiteral("korvancro")).trimmed();
    s.sestraBih = ini.value(QStringLiteral("sestre/bih"), QStringLiteral("korvanbih")).trimmed();
    s.sestreGodina = ini.value(QStringLiteral("sestre/godina"), QStringLiteral("2007")).trimmed();
    return s;
}

data::ConnectionParams Settings::korvanConnection() const
{
    // On the server the database is known by name, and no file is looked for.
    if (driver == data::Driver::Postgres)
        return serverConnection(korvanDb, "LAGERKO_DB_PASSWORD");
    const QString file = locate(QStringLiteral("korvan.sqlite"));
    if (file.isEmpty())
        throw StartError(QStringLiteral("Baza korvan.sqlite nije nadjena ni u radnom folderu ni na putanji (opcioni)"));
    data::ConnectionParams p;
    p.file = file;
    // Passes the configured wait for a lock on to the shared file.
    p.lockWaitMs = lockWaitMs;
    return p;
}

data::ConnectionParams Settings::finConnection() const
{
    if (driver == data::Driver::Postgres)
        return serverConnection(finDb, "LAGERKO_DB_PASSWORD");
    const QString dir = folder(finans);
    // The setting is tested for emptiness apart from the folder, so a blank finans is refused
    // whatever path folder() makes of it.
    if (finans.trimmed().isEmpty() || !QFileInfo(dir).isDir())
        throw StartError(QStringLiteral("Folder finansijskog programa %1 nije dostupan").arg(QDir::toNativeSeparators(dir)));
    // The finance program's database must be there (an empty file will do):
    // a wrong folder would otherwise get a new database nobody reads.
    data::ConnectionParams p;
    // An empty result means the folder exists but holds no FIN.sqlite; the message then names the
    // full path expected.
    p.file = app::findFile(dir, QStringLiteral("FIN.sqlite"));
    if (p.file.isEmpty())
        throw StartError(QStringLiteral("Baza finansijskog programa %1 ne postoji")
                             .arg(QDir::toNativeSeparators(QDir(dir).filePath(QStringLiteral("FIN.sqlite")))));
    return p;
}

}  // namespace lagerko
