/*
 * Starts the program's data layer in a temporary installation and checks what the session then
 * holds, or why the start was refused. startData takes a start folder, reads its settings and
 * fills a Session with the shared databases, the scratch database and the company values, which
 * the tests query directly. StartupTest runs on each driver in kDrivers, while the tests that
 * rename, remove or protect database files use SQLite. Order matters where a test starts twice:
 * the working folder stays locked as long as the earlier session lives.
 */
#include "installation.h"
#include "lagerko/proc/fenix.h"
#include "lagerko/proc/startup.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <gtest/gtest.h>

using lagerko::Session;
using testsupport::Installation;

namespace {

// The installation is a fixture member and the sessions are locals of the test bodies, so the
// sessions close their databases before the folders under them go away.
class StartupTest : public testing::TestWithParam<data::Driver> {
protected:
    Installation inst{GetParam()};

    // Leaves exactly one row in parame. The blank at the end of naziv is deliberate: the window
    // title test expects it to survive. A session already started does not see the new values
    // until it is started or rebuilt again.
    void seedCompany(Session &s, const QString &ptt, const QString &naziv1)
    {
        s.korvan->exec(QStringLiteral("DELETE FROM parame"));
        s.korvan->exec(QStringLiteral("INSERT INTO parame (naziv, naziv1, ptt, mesto, kurs, porez, mpassword) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("Agro Doo "), naziv1, ptt, QStringLiteral("Beograd"), QStringLiteral("117.1234"),
                        QStringLiteral("20.00"), QStringLiteral("$argon2id$hash")});
    }
    // Account number and name are derived from the code, so a test can tell from either which row
    // was picked: "0002" gives "160-1-0002" and "Banka 0002".
    void addBank(Session &s, const char *code, int glavni)
    {
        s.korvan->exec(QStringLiteral("INSERT INTO banke (banka, tr, opis, glavni) VALUES (?, ?, ?, ?)"),
                       {QString::fromLatin1(code), QStringLiteral("160-1-") + QString::fromLatin1(code),
                        QStringLiteral("Banka ") + QString::fromLatin1(code), glavni});
    }
};

}  // namespace

TEST_P(StartupTest, ScratchTablesAreEmptyButTheLadder)
{
    Session s;
    lagerko::startData(s, inst.startFolder());
    // Walking the schema instead of a list of names means that a scratch table added later is
    // checked too.
    for (const data::Table &t : s.scratch->schema().tables()) {
        const int n = s.scratch->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + data::quoted(t.name)).toInt();
        if (t.name == u"procenti")
            EXPECT_EQ(n, 21);
        else
            EXPECT_EQ(n, 0) << qPrintable(t.name);
    }
    // The steps are text, right-aligned to three characters, hence the leading blanks in the
    // expected values. A ladder from 0 to 200 in tens has 200 / 10 + 1 = 21 steps.
    QStringList steps;
    QSqlQuery q = s.scratch->exec(QStringLiteral("SELECT procenat FROM procenti ORDER BY id"));
    while (q.next())
        steps << q.value(0).toString();
    EXPECT_EQ(steps.first(), QStringLiteral("  0"));
    EXPECT_EQ(steps[1], QStringLiteral(" 10"));
    EXPECT_EQ(steps.last(), QStringLiteral("200"));

    // A second opening (after the index rebuild) keeps scratch rows, empties
    // paragon and does not double the ladder.
    s.scratch->exec(QStringLiteral("INSERT INTO pregled (brdok) VALUES ('000001')"));
    // Without this row the zero count after the reopening would prove nothing, as paragon was
    // empty before.
    s.scratch->exec(QStringLiteral("INSERT INTO paragon (naziv) VALUES ('x')"));
    lagerko::closeData(s);
    lagerko::otvaranje(s);
    EXPECT_EQ(s.scratch->scalar(QStringLiteral("SELECT COUNT(*) FROM procenti")).toInt(), 21);
    EXPECT_EQ(s.scratch->scalar(QStringLiteral("SELECT COUNT(*) FROM pregled")).toInt(), 1);
    EXPECT_EQ(s.scratch->scalar(QStringLiteral("SELECT COUNT(*) FROM paragon")).toInt(), 0);
}

TEST_P(StartupTest, CompanyValuesTitleAndMainAccount)
{
    {
        // The block ends this session before the next start. While it lived it would hold the
        // working folder, and startData would refuse the second one.
        Session s;
        lagerko::startData(s, inst.startFolder());
        EXPECT_EQ(s.m.sifban, QStringLiteral("    "));  // no main account: blanks
        EXPECT_EQ(s.m.trfir.size(), 20);
        // Written after the start, so only the second session can read the company and the banks
        // into its values.
        seedCompany(s, QStringLiteral("1100"), QString());
        // The lowest code is not a main account and two higher ones are. Picking 0002 therefore
        // shows both that glavni is honoured and that the order decides between 0002 and 0003.
        addBank(s, "0001", 0);
        addBank(s, "0002", 1);
        addBank(s, "0003", 1);
    }
    Session s;
    const QString title = lagerko::startData(s, inst.startFolder());
    EXPECT_EQ(title, QStringLiteral("Robno poslovanje :Agro Doo "));  // empty naziv1 leaves one blank
    EXPECT_EQ(s.m.mesto, QStringLiteral("1100  Beograd"));            // four-character ptt: two blanks
    EXPECT_EQ(s.m.kurs.toString(4), QStringLiteral("117.1234"));
    EXPECT_EQ(s.m.malopor.toString(2), QStringLiteral("20.00"));
    EXPECT_EQ(s.m.mpassword, QStringLiteral("$argon2id$hash"));
    EXPECT_EQ(s.m.sifban, QStringLiteral("0002"));  // the first main account in tag order
    EXPECT_EQ(s.m.nazban, QStringLiteral("Banka 0002"));
}

TEST_P(StartupTest, SecondCopyOnTheSameWorkingFolderIsRefused)
{
    Session first;
    lagerko::startData(first, inst.startFolder());
    // A marker row: if the refused start had emptied or replaced the scratch tables on its way,
    // the check after the catch would miss it.
    first.scratch->exec(QStringLiteral("INSERT INTO pregled (brdok) VALUES ('000007')"));

    Session second;
    // Only StartError is caught. A start that succeeds ends the test at FAIL, and an exception of
    // another type fails it as well.
    try {
        lagerko::startData(second, inst.startFolder());
        FAIL() << "second copy started";
    } catch (const lagerko::StartError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Program je vec pokrenut"))) << qPrintable(e.message());
    }
    // the first copy goes on with its scratch rows
    EXPECT_EQ(first.scratch->scalar(QStringLiteral("SELECT brdok FROM pregled")).toString(), QStringLiteral("000007"));

    // another workstation with its own working folder starts beside it
    Session other;
    // Same installation, different working folder, so neither the lock nor the scratch rows are
    // shared: the count is 0 although the first session has a row in pregled.
    lagerko::startData(other, inst.addWorkstation(QStringLiteral("druga")));
    EXPECT_EQ(other.scratch->scalar(QStringLiteral("SELECT COUNT(*) FROM pregled")).toInt(), 0);
}

// Also covers the TEST_P further down, because googletest expands the suites when the run begins
// and not at this point. The lambda puts the driver's name into the test name.
INSTANTIATE_TEST_SUITE_P(Engines, StartupTest, testing::ValuesIn(testsupport::kDrivers),
                         [](const auto &info) { return std::string(testsupport::driverName(info.param)); });

// Three refusals in turn: no settings at all, settings that lead to a missing database file, and
// settings whose working folder does not exist.
TEST(Startup, FailsBeforeTheLoginWithAReason)
{
    QTemporaryDir empty;
    Session s;
    EXPECT_THROW(lagerko::startData(s, empty.path()), lagerko::StartError);  // no firma.ini

    Installation inst(data::Driver::Sqlite);
    // The settings still point here, so the file is missed only when the database is looked up,
    // and the message has to name it.
    QFile::remove(QDir(inst.startFolder()).filePath(QStringLiteral("baze/korvan.sqlite")));
    Session t;
    try {
        lagerko::startData(t, inst.startFolder());
        FAIL();
    } catch (const lagerko::StartError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("korvan.sqlite")));
    }

    inst.writeSettings();
    QFile f(QDir(inst.startFolder()).filePath(QStringLiteral("firma.ini")));
    // Truncating leaves glavni as the single setting in the file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("glavni=nema/takvog\n");
    // Closing flushes the text to disk; startData reads the file by its own handle and could
    // otherwise find it empty.
    f.close();
    Session u;
    EXPECT_THROW(lagerko::startData(u, inst.startFolder()), lagerko::StartError);
}

TEST_P(StartupTest, IndexRebuildReopensTheDataKeepingScratchRows)
{
    Session s;
    lagerko::startData(s, inst.startFolder());
    s.scratch->exec(QStringLiteral("INSERT INTO karkom (kupdob) VALUES ('00001')"));
    // Stored behind the session's back: its values were read at the start, so "Novi Sad" can reach
    // s.m only if fenix reads the company again.
    seedCompany(s, QStringLiteral("21000"), QStringLiteral("Novi Sad"));
    // an index lost on the server is built again
    auto indexExists = [&] {
        // Each engine lists its indexes in its own catalogue. The name is unique there, so a count
        // of 1 means that the index exists.
        return s.korvan->scalar(s.korvan->driver() == data::Driver::Sqlite
                                    ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'fakstav__sifrob'")
                                    : QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname = 'fakstav__sifrob'"))
                   .toInt()
               == 1;
    };
    s.korvan->exec(QStringLiteral("DROP INDEX \"fakstav__sifrob\""));
    // Shows that the lookup notices the loss; otherwise a true answer after fenix could come from
    // an index that was never dropped.
    ASSERT_FALSE(indexExists());
    data::Database *sameConnection = s.korvan.get();
    QStringList shown;
    // The callback receives the table titles as the rebuild goes along. It may be left out, as the
    // second call below does.
    lagerko::fenix(s, [&](const QString &name) { shown << name; });
    EXPECT_TRUE(indexExists());
    EXPECT_EQ(s.korvan.get(), sameConnection);  // open forms keep their connection
    EXPECT_TRUE(shown.contains(QStringLiteral("Stavke faktura")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Lager lista")));
    EXPECT_EQ(s.m.firma1, QStringLiteral("Novi Sad"));  // company values read again
    EXPECT_EQ(s.scratch->scalar(QStringLiteral("SELECT COUNT(*) FROM karkom")).toInt(), 1);
    EXPECT_EQ(s.scratch->scalar(QStringLiteral("SELECT COUNT(*) FROM procenti")).toInt(), 21);
    lagerko::fenix(s);  // twice in a row is fine
    // The company row is neither lost nor doubled by two rebuilds.
    EXPECT_EQ(s.korvan->scalar(QStringLiteral("SELECT COUNT(*) FROM parame")).toInt(), 1);
}

TEST(Settings, ReadsWindowsPathsAndSeveralSearchFolders)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("radna"));
    QFile f(QDir(dir.path()).filePath(QStringLiteral("firma.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The sample mixes a comment line, blanks around the equals sign, blanks at a line's end,
    // closing backslashes, a section heading and a network path. Each reappears in one of the
    // expectations below.
    f.write("; settings of this workstation\n"
            "glavni = radna\n"
            "opcioni=..\\baze;..\\arhiva\n"
            "finans=..\\fin  \n"
            "slike=..\\slike\\\n"
            "slikeo=..\\slike\\o\\\n"
            "[razmena]\n"
            "kasa=\\\\server\\kolmar\n");
    f.close();
    const lagerko::Settings s = lagerko::Settings::read(dir.path());
    const QString work = QDir(dir.path()).filePath(QStringLiteral("radna"));
    // glavni is taken relative to the folder of firma.ini, while the opcioni folders are relative
    // to glavni: "..\baze" seen from radna becomes baze beside it.
    EXPECT_EQ(s.glavni, work);
    EXPECT_EQ(s.searchPath, (QStringList{QDir::cleanPath(work + QStringLiteral("/../baze")),
                                         QDir::cleanPath(work + QStringLiteral("/../arhiva"))}));
    EXPECT_EQ(s.finans, QStringLiteral("..\\fin  "));  // kept as read
    // Slashes are turned round and the closing one is kept, but the path stays relative, unlike
    // glavni and the search folders.
    EXPECT_EQ(s.slike, QStringLiteral("../slike/"));
    EXPECT_EQ(s.slikeo, QStringLiteral("../slike/o/"));
    EXPECT_EQ(s.kasaFolder, QStringLiteral("//server/kolmar"));
    EXPECT_EQ(s.fiskalFolder, QStringLiteral("dorsanik/exch/lnk/to_fp"));  // the default
    EXPECT_EQ(s.izvozFolder, QStringLiteral("vorn"));
}

TEST(Startup, AnEmptyLockFileLeftInTheWorkingFolderDoesNotBlock)
{
    Installation inst(data::Driver::Sqlite);
    // An empty file names no owner, so the start has to take the lock over instead of reporting a
    // running copy.
    QFile lock(QDir(inst.workFolder()).filePath(QStringLiteral("lagerko.lock")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    Session s;
    lagerko::startData(s, inst.startFolder());
    EXPECT_TRUE(s.workFolderLock->isLocked());
}

TEST(Startup, AReadOnlyDatabaseFileStopsTheStartByItsName)
{
    for (const char *file : {"baze/korvan.sqlite", "fin/FIN.sqlite"}) {
        SCOPED_TRACE(file);
        // A fresh installation for each round, so that the file protected in the first round
        // cannot be what stops the second.
        Installation inst(data::Driver::Sqlite);
        const QString path = QDir(inst.startFolder()).filePath(QString::fromLatin1(file));
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
        Session s;
        try {
            lagerko::startData(s, inst.startFolder());
            FAIL() << "started on a read-only database";
        } catch (const lagerko::StartError &e) {
            // The message shows the path with the platform's separators, so the expected text is
            // converted the same way.
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path))) << qPrintable(e.message());
        }
    }
}

// An installation as a Windows workstation has it: backslashes, names in
// another case, and a search path that climbs to the root and down again.
TEST(Startup, StartsFromWindowsSettingsAndNamesInAnyCase)
{
    Installation inst(data::Driver::Sqlite);
    // With symbolic links resolved, climbing by ".." and coming down again by name ends in the
    // same path text that the expectations use.
    const QString start = QFileInfo(inst.startFolder()).canonicalFilePath();
    QDir dir(start);
    ASSERT_TRUE(dir.rename(QStringLiteral("baze/korvan.sqlite"), QStringLiteral("baze/KORVAN.SQLITE")));
    ASSERT_TRUE(dir.rename(QStringLiteral("fin/FIN.sqlite"), QStringLiteral("fin/fin.sqlite")));
    ASSERT_TRUE(dir.remove(QStringLiteral("firma.ini")));
    // More steps up than the path has levels. For a start folder /tmp/x there are 2 slashes, so 6
    // steps; the surplus ones are expected to stop at the root.
    const QString climb = QStringLiteral("..\\").repeated(start.count(u'/') + 4);
    // The way down from the root, without the first slash: /tmp/x becomes tmp\x\baze.
    const QString baze = QString(start).mid(start.indexOf(u'/') + 1).replace(u'/', u'\\') + QStringLiteral("\\baze");
    QFile ini(dir.filePath(QStringLiteral("FIRMA.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("glavni=.\\radna\\\nopcioni=..\\nema;%1%2\nfinans=..\\fin\n").arg(climb, baze).toUtf8());
    ini.close();

    Session s;
    lagerko::startData(s, start);
    EXPECT_EQ(s.settings.glavni, dir.filePath(QStringLiteral("radna")));
    // A search folder that does not exist stays in the list and does not end the search; the
    // database is found in the second one.
    EXPECT_EQ(s.settings.searchPath, (QStringList{dir.filePath(QStringLiteral("nema")), dir.filePath(QStringLiteral("baze"))}));
    // The connection holds the name as it is on disk, in its own case, and not the name that was
    // asked for.
    EXPECT_EQ(s.korvan->params().file, dir.filePath(QStringLiteral("baze/KORVAN.SQLITE")));
    EXPECT_EQ(s.fin->params().file, dir.filePath(QStringLiteral("fin/fin.sqlite")));
}

TEST(Startup, MissingFinanceDatabaseStopsTheStart)
{
    Installation inst(data::Driver::Sqlite);
    // The goods database stays in place, so the refusal can only come from the finance one: both
    // are needed at the start.
    QFile::remove(QDir(inst.startFolder()).filePath(QStringLiteral("fin/FIN.sqlite")));
    Session s;
    try {
        lagerko::startData(s, inst.startFolder());
        FAIL();
    } catch (const lagerko::StartError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("FIN.sqlite"))) << qPrintable(e.message());
    }
}
