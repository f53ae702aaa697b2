/*
 * Runs the fiscal command writers against a temporary working folder and reads the dBase files
 * they leave with an independent reader, dbfread. The fixture points the session's settings at
 * that folder and gives it a scratch database, whose table komanda the command procedures fill.
 * The tests then compare fields, records and the list of files.
 */
#include "dbfread.h"
#include "lagerko/proc/fiscal.h"
#include "testdb.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const auto json = jsonArray;

class FiscalCommands : public testing::Test {
protected:
    QTemporaryDir work;
    testsupport::TestDatabase scratchDb{data::Driver::Sqlite};
    lagerko::Session s;
    QString folder;

    FiscalCommands()
    {
        s.settings.glavni = work.path();
        s.settings.fiskalFolder = QStringLiteral("dorsanik/exch/lnk/to_fp");
        s.settings.fiskalLokalFolder = s.settings.fiskalFolder;
        folder = work.filePath(s.settings.fiskalFolder);
        QDir().mkpath(folder);
        s.scratch = scratchDb.connect(QStringLiteral("scratch"));
    }
    // Hidden files are listed too, so a temporary file left beside a command table fails the
    // comparison.
    QStringList files() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QString file(const char *name) const { return QDir(folder).filePath(QString::fromLatin1(name)); }
};

const char *kFields = R"([["KOMANDA", "C", 3, 0], ["TEKST", "C", 40, 0]])";

}  // namespace

TEST_F(FiscalCommands, EachProcedureWritesItsCommandTable)
{
    struct Case { void (*run)(lagerko::Session &); const char *file; const char *records; };
    // The file name pads the code to three digits, the record does not: code 80 gives CMD_080.dbf
    // holding "80".
    const Case cases[] = {
        {lagerko::preseksta, "CMD_080.dbf", R"([["80", ""]])"},
        {lagerko::dnevnifis, "CMD_090.dbf", R"([["90", ""]])"},
        {lagerko::bristavki, "CMD_140.dbf", R"([["140", ""]])"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        c.run(s);
        const QJsonObject t = readWithDbfread(file(c.file));
        EXPECT_EQ(t.value(u"encoding").toString(), QStringLiteral("cp1250"));
        EXPECT_EQ(t.value(u"fields").toArray(), json(kFields));
        EXPECT_EQ(t.value(u"records").toArray(), json(c.records));
        // The runs share one scratch database, so a count of 1 each time shows that the row of the
        // run before is gone.
        EXPECT_EQ(s.scratch->scalar(QStringLiteral("SELECT COUNT(*) FROM komanda")).toInt(), 1);
    }
    EXPECT_EQ(files(), (QStringList{QStringLiteral("CMD_080.dbf"), QStringLiteral("CMD_090.dbf"),
                                    QStringLiteral("CMD_140.dbf")}));
}

TEST_F(FiscalCommands, APeriodCommandCarriesItsTextAndANewCommandReplacesTheOld)
{
    lagerko::writeFiscalCommand(s, 100, QStringLiteral("010124-310124"));
    EXPECT_EQ(readWithDbfread(file("CMD_100.dbf")).value(u"records").toArray(), json(R"([["100", "010124-310124"]])"));

    // A row with text goes in first: if the file were appended to, `ostatak` or a second record
    // would show up after the two runs.
    lagerko::writeFiscalCommand(s, 90, QStringLiteral("ostatak"));
    lagerko::dnevnifis(s);
    lagerko::dnevnifis(s);
    const QJsonObject t = readWithDbfread(file("CMD_090.dbf"));
    EXPECT_EQ(t.value(u"fields").toArray(), json(kFields));
    EXPECT_EQ(t.value(u"records").toArray(), json(R"([["90", ""]])"));
    EXPECT_EQ(files(), (QStringList{QStringLiteral("CMD_090.dbf"), QStringLiteral("CMD_100.dbf")}));
}

TEST_F(FiscalCommands, AnUnreachableFolderOrABadCodeIsAnError)
{
    // Four-digit and negative codes are refused before a file is written.
    EXPECT_THROW(lagerko::writeFiscalCommand(s, 1000), core::AppError);
    EXPECT_THROW(lagerko::writeFiscalCommand(s, -1), core::AppError);
    EXPECT_TRUE(files().isEmpty());

    s.settings.fiskalFolder = QStringLiteral("nema/takvog/foldera");
    EXPECT_THROW(lagerko::preseksta(s), core::AppError);
    EXPECT_FALSE(QDir(work.filePath(QStringLiteral("nema"))).exists());
}

TEST_F(FiscalCommands, TheCustomerDisplayGetsTwoRowsWithTheTotalRightAligned)
{
    lagerko::writeCustomerDisplay(s, folder, core::Decimal::fromString(u"1234.5"));
    const QJsonObject t = readWithDbfread(file("cmd_010.dbf"));
    EXPECT_EQ(t.value(u"fields").toArray(), json(kFields));
    // The total is right-aligned in 12 characters: 1234.50 takes 7, so 5 blanks precede it.
    // 1234567890.12 needs 13 and is refused below, while a file with two rows still stands.
    EXPECT_EQ(t.value(u"records").toArray(), json(R"([["10", "Iznos vaseg racuna je:"], ["20", "     1234.50"]])"));

    EXPECT_THROW(lagerko::writeCustomerDisplay(s, folder, core::Decimal::fromString(u"1234567890.12")), core::AppError);
    EXPECT_EQ(readWithDbfread(file("cmd_010.dbf")).value(u"records").toArray().size(), 2);
}
