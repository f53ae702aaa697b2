/*
 * Starts the workshop program on temporary installations and checks what a start reads, resets and
 * refuses. A Session carries the open databases, the lock on its working folder and the public
 * values in m, which startData fills from the service container. Tests that start twice on one
 * folder must close the first session and give up its lock in between, since a folder in use is
 * refused. The WorkshopSettings tests need no choice of engine and use SQLite alone.
 */
#include "../workshop.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using testsupport::WorkshopInstallation;
using zuzaro::Session;
using zuzarotest::Workshop;

namespace {

class WorkshopStartup : public testing::TestWithParam<data::Driver> {};

// The name is stored with a blank on each side to show that it is trimmed, and the postal code has
// four digits so that its padding to five is visible in the town line.
void seedCompany(data::Database &servis, const QString &naziv1)
{
    servis.exec(QStringLiteral("INSERT INTO parame (naziv, naziv1, adresa, ptt, mesto, tel1, kurs, porez, marza, pib) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QStringLiteral(" AUTO CENTAR "), naziv1, QStringLiteral("GLAVNA 1"), QStringLiteral("1100"),
                 QStringLiteral("BEOGRAD"), QStringLiteral("011/555-1234"), QStringLiteral("117.2500"),
                 QStringLiteral("20.00"), QStringLiteral("15.00"), QStringLiteral("100200300")});
}

}  // namespace

// Starts once on empty tables, fills them, then starts again on the same installation, because the
// values are read at the start.
TEST_P(WorkshopStartup, TitleAndCompanyValuesFromTheServiceContainer)
{
    {
        Workshop w(GetParam());
        EXPECT_EQ(w.title, QStringLiteral("ZUZARO :"));  // no company row yet
        seedCompany(*w.s.servis, QString());
        // Two decoys: a second row in the same table and a company row in the trade container.
        // Only the first row of the service container may reach the title and the values.
        w.s.servis->exec(QStringLiteral("INSERT INTO parame (naziv, naziv1) VALUES ('DRUGI RED', 'NE')"));
        w.s.korvan->exec(QStringLiteral("INSERT INTO parame (naziv, naziv1) VALUES ('TRGOVINA', 'DOO')"));
        zuzaro::closeData(w.s);
        // The next start uses the same working folder and would be turned away as a second copy
        // while this lock is held.
        w.s.workFolderLock.reset();

        Session s;
        const QString title = zuzaro::startData(s, w.inst.startFolder());
        // an empty second line leaves one blank after the first
        EXPECT_EQ(title, QStringLiteral("ZUZARO :AUTO CENTAR "));
        EXPECT_EQ(s.m.firma, QStringLiteral("AUTO CENTAR "));
        EXPECT_EQ(s.m.adresa, QStringLiteral("GLAVNA 1"));
        EXPECT_EQ(s.m.mesto, QStringLiteral("1100  BEOGRAD"));  // ptt as stored, five wide
        EXPECT_EQ(s.m.telefon1, QStringLiteral("011/555-1234"));
        EXPECT_EQ(s.m.pib, QStringLiteral("100200300"));
        EXPECT_EQ(s.m.kurs.toString(4), QStringLiteral("117.2500"));
        EXPECT_EQ(s.m.malopor.toString(2), QStringLiteral("20.00"));
        EXPECT_EQ(s.m.malomar.toString(2), QStringLiteral("15.00"));
        zuzaro::closeData(s);
    }
}

// Text values start as blanks of a fixed width rather than empty, four for radnik and six for
// nalog, and code that compares or cuts them can count on that width.
TEST_P(WorkshopStartup, PublicsStartAsAFreshStartGivesThem)
{
    Workshop w(GetParam());
    const zuzaro::Publics &m = w.s.m;
    EXPECT_EQ(m.magacin, QStringLiteral("01"));
    EXPECT_EQ(m.prio, 0);
    EXPECT_EQ(m.radnik, QStringLiteral("    "));
    EXPECT_EQ(m.sifkupdob.size(), 7);
    EXPECT_EQ(m.nalog, QStringLiteral("      "));
    EXPECT_EQ(m.datum, QDate::currentDate());
    EXPECT_EQ(m.vreme.size(), 8);
    EXPECT_EQ(m.dalipdv, QStringLiteral("D"));
    EXPECT_EQ(m.jmu, QStringLiteral("H"));
    EXPECT_EQ(m.graftip, 1);
    EXPECT_EQ(m.audio.size(), 50);
    // The table holds pointers to int members, so the loop can check each flag without naming it.
    // The fixed count makes a flag added or dropped show up here.
    EXPECT_EQ(std::size(zuzaro::Publics::damageFlags), 21u);
    for (int zuzaro::Publics::*flag : zuzaro::Publics::damageFlags)
        EXPECT_EQ(m.*flag, 0);
    EXPECT_EQ(m.fisput, QDir(w.inst.fiscalFolder()).path() + u'/');  // trimmed, as typed
    // a layout reads them by name
    EXPECT_EQ(m.value(u"magacin").toString(), QStringLiteral("01"));
    // do is a reserved word in C++, so no member can bear that name, yet a layout has to find the
    // value under it.
    EXPECT_TRUE(m.values().contains(QStringLiteral("do")));
    EXPECT_TRUE(m.values().contains(QStringLiteral("zdvrata")));
}

TEST_P(WorkshopStartup, LastInvoiceAndProFormaNumbersZeroWhenTheCountersAreEmpty)
{
    {
        Workshop w(GetParam());
        EXPECT_EQ(w.s.m.brojfak, 0);
        EXPECT_EQ(w.s.m.brojpre, 0);
        // The two columns hold different numbers to show that brojfak comes from faktura, 41, and
        // not from racun, 7.
        w.s.servis->exec(QStringLiteral("INSERT INTO fakbroj (faktura, racun) VALUES (41, 7)"));
        w.s.servis->exec(QStringLiteral("INSERT INTO predbroj (racun) VALUES (12)"));
        zuzaro::closeData(w.s);
        // Works on the session just closed, whose numbers were zero until now, so 41 and 12 can
        // only come from reading the counters again.
        zuzaro::otvaranje(w.s);  // opened again, as the index rebuild does
        EXPECT_EQ(w.s.m.brojfak, 41);
        EXPECT_EQ(w.s.m.brojpre, 12);
    }
}

TEST_P(WorkshopStartup, EveryStartEmptiesTheScratchTables)
{
    // Outlives both sessions, so the second start meets the scratch tables the first one left
    // filled.
    WorkshopInstallation inst(GetParam());
    {
        Session s;
        zuzaro::startData(s, inst.startFolder());
        EXPECT_EQ(s.scratch->schema().tables().size(), 23u);
        s.scratch->exec(QStringLiteral("INSERT INTO pnalmat (broj, sifra) VALUES ('000001', 'A')"));
        s.scratch->exec(QStringLiteral("INSERT INTO bon (sifrob) VALUES ('A')"));
        zuzaro::closeData(s);
    }
    Session s;
    zuzaro::startData(s, inst.startFolder());
    // Walks the schema instead of a list of names, so a table added later is covered too.
    for (const data::Table &t : s.scratch->schema().tables())
        EXPECT_EQ(s.scratch->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + data::quoted(t.name)).toInt(), 0)
            << qPrintable(t.name);
    zuzaro::closeData(s);
}

TEST_P(WorkshopStartup, SecondCopyOnTheSameWorkingFolderIsRefused)
{
    Workshop first(GetParam());
    // A start empties the scratch tables, so this row tells whether the refused copy got that far.
    // It must still be there afterwards, which means the lock is checked before anything is
    // cleared.
    first.s.scratch->exec(QStringLiteral("INSERT INTO pnalprim (broj, opis) VALUES ('000007', 'KVAR')"));

    Session second;
    try {
        zuzaro::startData(second, first.inst.startFolder());
        FAIL() << "second copy started";
    } catch (const zuzaro::StartError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Program je vec pokrenut"))) << qPrintable(e.message());
    }
    EXPECT_EQ(first.s.scratch->scalar(QStringLiteral("SELECT opis FROM pnalprim")).toString(), QStringLiteral("KVAR"));

    // another workstation with a working folder of its own starts beside it
    Session other;
    zuzaro::startData(other, first.inst.addWorkstation(QStringLiteral("druga")));
    // The first workstation still has its row, so a count of zero shows that the scratch tables
    // belong to the working folder and aren't shared.
    EXPECT_EQ(other.scratch->scalar(QStringLiteral("SELECT COUNT(*) FROM pnalprim")).toInt(), 0);
    zuzaro::closeData(other);
}

INSTANTIATE_TEST_SUITE_P(Engines, WorkshopStartup, testing::ValuesIn(testsupport::kDrivers),
                         [](const auto &info) { return std::string(testsupport::driverName(info.param)); });

// The working folder, the trade folder and the e-fiscal folder, written with
// and without a final separator (backslash or slash), name the same folder.
TEST(WorkshopSettings, AFolderWithOrWithoutAFinalSeparatorIsTheSameFolder)
{
    WorkshopInstallation inst(data::Driver::Sqlite);
    const QString robno = inst.tradeFolder(), fiskal = inst.fiscalFolder();
    for (const QString &end : {QString(), QStringLiteral("/"), QStringLiteral("\\")}) {
        QString trade = robno;
        // Only in the backslash round is the whole trade path turned round, not just its end; the
        // expected folder stays the same.
        if (end == u"\\")
            trade.replace(u'/', u'\\');  // as a workstation writes it
        // Blanks around the equals sign and after the values are deliberate, since reading has to
        // trim them. All four arguments go into one arg call, which replaces them in a single
        // pass, so a percent sign inside a path isn't taken for a placeholder.
        inst.writeSettings(QStringLiteral("glavni = radna%1 \nopcioni=%2\nrobno=%3%1\nfiskal=  %4%1  \n")
                               .arg(end, inst.serviceFolder(), trade, fiskal));
        const zuzaro::Settings s = zuzaro::Settings::read(inst.startFolder());
        // Both sides are canonical paths, so a temporary folder reached through a symbolic link
        // still compares equal.
        EXPECT_EQ(s.glavni, QDir(inst.workFolder()).canonicalPath());
        EXPECT_EQ(s.robno, QDir(robno).canonicalPath());
        EXPECT_EQ(s.fiskalFolder(), QDir(fiskal).canonicalPath());
        EXPECT_EQ(s.fiskal, fiskal + end);  // m.fisput keeps what was typed, trimmed
        EXPECT_EQ(s.korvanConnection().file, QDir(robno).canonicalPath() + QStringLiteral("/korvan.sqlite"));
        EXPECT_FALSE(s.zuzaroConnection().file.isEmpty());
    }
}

TEST(WorkshopSettings, AStartThatCannotGoOnSaysWhy)
{
    QTemporaryDir empty;
    Session s;
    EXPECT_THROW(zuzaro::startData(s, empty.path()), zuzaro::StartError);  // no firma.ini

    WorkshopInstallation inst(data::Driver::Sqlite);
    // The settings stay valid and only the trade database is gone, so the start gets past
    // firma.ini and must fail on the missing file, naming it in the message.
    QFile::remove(QDir(inst.tradeFolder()).filePath(QStringLiteral("korvan.sqlite")));
    Session t;
    try {
        zuzaro::startData(t, inst.startFolder());
        FAIL();
    } catch (const zuzaro::StartError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("korvan.sqlite"))) << qPrintable(e.message());
    }
}
