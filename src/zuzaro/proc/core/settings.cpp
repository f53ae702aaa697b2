/*
 * Reads the workshop's ini file into a Settings and turns the result into connection parameters
 * for the two containers. read() fills the inherited settings first, then the workshop's own with
 * their defaults, and refuses an absence limit that is not usable. The driver chosen there decides
 * later how a container is reached: a named database on the server, or an SQLite file that must be
 * found on disk. What is missing for one container is reported when its connection is asked for,
 * not while reading.
 */
#include "zuzaro/proc/core/settings.h"

#include "common/appcore/paths.h"

#include <QDir>

namespace zuzaro {

Settings Settings::read(const QString &startFolder)
{
    const app::IniFile ini = readFile(startFolder);
    Settings s;
    // The inherited part (glavni, opcioni, driver and so on) is filled before folder() is called
    // on the same object below.
    s.readFrom(ini, startFolder);
    // Stays as typed because m.fisput shows it so; fiskalFolder() resolves it on each call.
    s.fiskal = ini.value(QStringLiteral("fiskal")).trimmed();
    const QString robno = ini.folder(QStringLiteral("robno"));
    // A missing robno is no error yet: only korvanConnection() without Postgres needs it and
    // throws then.
    if (!robno.isEmpty())
        s.robno = s.folder(robno);
    s.fiskalpFolder = ini.folder(QStringLiteral("razmena/fiskalp"));
    s.kasaFolder = ini.folder(QStringLiteral("razmena/kasa"), QStringLiteral("C:/kolmar"));
    s.komandeFolder = ini.folder(QStringLiteral("razmena/komande"), QStringLiteral("D:/zuzaro"));
    s.drajverFolder = ini.folder(QStringLiteral("razmena/drajver"), QStringLiteral("C:/dorsanik/exch/lnk/to_fp"));
    s.tillPauseMs = ini.value(QStringLiteral("razmena/pauza1"), QStringLiteral("6000")).trimmed().toInt();
    s.commandPauseMs = ini.value(QStringLiteral("razmena/pauza2"), QStringLiteral("3000")).trimmed().toInt();
    s.korvanDb = ini.value(QStringLiteral("baza/korvan"), QStringLiteral("korvan")).trimmed();
    s.zuzaroDb = ini.value(QStringLiteral("baza/zuzaro"), QStringLiteral("zuzaro")).trimmed();
    bool ok = false;
    s.absentMinutes = ini.value(QStringLiteral("baza/odsutnost"), QStringLiteral("60")).trimmed().toInt(&ok);
    // toInt() takes only a whole number: "60" passes, while "60 min" and "abc" clear ok. 1 is the
    // least accepted, so 0 and negative values stop the start.
    if (!ok || s.absentMinutes < 1)
        throw StartError(QStringLiteral("Podesavanje odsutnost mora biti broj minuta veci od 0"));
    return s;
}

QString Settings::fiskalFolder() const
{
    // Empty is passed on as empty, so a caller can tell "not set" from a resolved folder.
    return fiskal.isEmpty() ? QString() : folder(fiskal);
}

data::ConnectionParams Settings::korvanConnection() const
{
    // With Postgres the trade folder is not looked at, so a server installation may leave robno
    // out.
    if (driver == data::Driver::Postgres)
        return serverConnection(korvanDb, "ZUZARO_DB_PASSWORD");
    if (robno.isEmpty())
        throw StartError(QStringLiteral("U podesavanjima nije naveden folder robnog programa (robno)"));
    data::ConnectionParams p;
    // The file is looked for in the trade folder alone; the search path opcioni plays no part,
    // unlike for zuzaro.sqlite.
    p.file = app::findFile(robno, QStringLiteral("korvan.sqlite"));
    if (p.file.isEmpty())
        throw StartError(QStringLiteral("Baza korvan.sqlite nije nadjena u folderu robnog programa %1")
                             .arg(QDir::toNativeSeparators(robno)));
    p.lockWaitMs = lockWaitMs;
    return p;
}

data::ConnectionParams Settings::zuzaroConnection() const
{
    // Both containers take their password from the same variable; only the database name differs.
    if (driver == data::Driver::Postgres)
        return serverConnection(zuzaroDb, "ZUZARO_DB_PASSWORD");
    data::ConnectionParams p;
    // Searches the working folder and the folders of opcioni, and gives an empty name when none
    // has the file.
    p.file = locate(QStringLiteral("zuzaro.sqlite"));
    if (p.file.isEmpty())
        throw StartError(QStringLiteral("Baza zuzaro.sqlite nije nadjena ni u radnom folderu ni na putanji (opcioni)"));
    p.lockWaitMs = lockWaitMs;
    return p;
}

}  // namespace zuzaro
