/*
 * Builds the demo installation in a temporary folder and uses it as a workstation would.
 * writeDemoInstallation lays out the folder, startData opens it in a session and seedDemoData
 * fills it. A second session then starts on the result, and the title, rate, paths, fiscal
 * commands, login and sample rows are checked through it.
 */
#include "../workshop.h"
#include "common/appcore/passwords.h"
#include "zuzaro/proc/core/demodata.h"
#include "zuzaro/proc/core/fiscal.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The workshop's demo on a trade container: made once, it starts and holds
// what its forms and the login take for granted.
TEST(WorkshopDemo, IsMadeOnceBesideTheTradeContainer)
{
    // Seeding hashes passwords, which is slow on purpose at the normal cost.
    app::setHashCost(app::HashCost::Minimal);
    QTemporaryDir dir;
    const QString trade = QDir(dir.path()).filePath(QStringLiteral("baze"));
    QDir(dir.path()).mkpath(QStringLiteral("baze"));
    // An empty file is a valid empty SQLite database, so the trade container exists without
    // holding anything yet.
    testsupport::writeFile(QDir(trade).filePath(QStringLiteral("korvan.sqlite")), {});
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("zuzaro"));
    ASSERT_TRUE(zuzaro::writeDemoInstallation(folder, trade));
    // The second call finds the installation in place and returns false.
    EXPECT_FALSE(zuzaro::writeDemoInstallation(folder, trade));
    {
        // The seeding session is closed before the next one starts, so everything checked below
        // was read back from the files and not kept in memory.
        zuzaro::Session s;
        zuzaro::startData(s, folder);
        zuzaro::seedDemoData(s, QStringLiteral("ADMIN"), QStringLiteral("tajna"));
        zuzaro::closeData(s);
    }
    zuzaro::Session s;
    const QString title = zuzaro::startData(s, folder);
    EXPECT_EQ(title, QStringLiteral("ZUZARO :AGROMEHANIKA DOO SERVIS VOZILA"));
    EXPECT_EQ(s.m.kurs.toString(4), QStringLiteral("117.2000"));
    EXPECT_EQ(s.settings.korvanConnection().file, QDir(trade).filePath(QStringLiteral("korvan.sqlite")));
    EXPECT_EQ(s.settings.fiskalFolder(), QDir(folder).filePath(QStringLiteral("efiskal")));
    // the fiscal reports and the till's commands of the menu have their folders and files
    EXPECT_TRUE(zuzaro::fispre35(s).done);
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("dp35/presek.txt"))));
    EXPECT_TRUE(zuzaro::tillCommand(s, QStringLiteral("cmd7.txt")).done);

    const QString hash = s.servis->scalar(QStringLiteral("SELECT lozinka FROM radnici WHERE korisnik = 'ADMIN' AND prio = 11")).toString();
    // The password was seeded in small letters and is verified in capitals.
    EXPECT_TRUE(app::verifyPassword(hash, QStringLiteral("TAJNA")));
    EXPECT_EQ(s.servis->scalar(QStringLiteral("SELECT COUNT(*) FROM radnici")).toInt(), 3);
    EXPECT_GT(s.servis->scalar(QStringLiteral("SELECT COUNT(*) FROM usluge")).toInt(), 0);
    // every vehicle's owner is a partner, one of them problematic
    EXPECT_EQ(s.servis->scalar(QStringLiteral("SELECT COUNT(*) FROM vozila")).toInt(), 3);
    QStringList owners;
    QSqlQuery q = s.servis->exec(QStringLiteral("SELECT vlasnik FROM vozila ORDER BY sifra"));
    while (q.next())
        owners << q.value(0).toString();
    // Owners are in the service container and partners in the trade one, so no single query joins
    // them; each owner must match exactly one partner.
    for (const QString &o : owners)
        EXPECT_EQ(s.korvan->scalar(QStringLiteral("SELECT COUNT(*) FROM kupdob WHERE kupdob = ?"), {o}).toInt(), 1) << qPrintable(o);
    EXPECT_EQ(s.korvan->scalar(QStringLiteral("SELECT COUNT(*) FROM kupdob WHERE sporan = 'D'")).toInt(), 1);
    zuzaro::closeData(s);
}
