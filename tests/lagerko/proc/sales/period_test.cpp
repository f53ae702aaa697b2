/*
 * Writes the fiscal printer's command for a period to CMD_100.dbf in the local folder and checks
 * when it is refused. The folders in the settings are relative to glavni, here a temporary
 * directory, and of the two just the local one is made.
 */
#include "common/exchange/dbf.h"
#include "lagerko/proc/sales/period.h"
#include "recordingprompts.h"
#include "salesfixture.h"
#include "testdb.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class Period : public testing::Test {
protected:
    QTemporaryDir work;
    testsupport::TestDatabase scratchDb{data::Driver::Sqlite};
    RecordingPrompts ui;
    // Declared last, so it is destroyed first, while the scratch database and the prompts it
    // refers to still exist.
    lagerko::Session s;

    Period()
    {
        s.settings.glavni = work.path();
        s.settings.fiskalFolder = QStringLiteral("server/to_fp");
        s.settings.fiskalLokalFolder = QStringLiteral("lokal/to_fp");
        QDir(work.path()).mkpath(QStringLiteral("lokal/to_fp"));
        s.scratch = scratchDb.connect(QStringLiteral("scratch"));
        s.prompts = &ui;
    }
    QString table() const { return QDir(work.path()).filePath(QStringLiteral("lokal/to_fp/CMD_100.dbf")); }
};

}  // namespace

TEST_F(Period, WritesTheCommandWithThePeriodIntoTheLocalFolder)
{
    EXPECT_TRUE(lagerko::period(s, QDate(2024, 3, 1), QDate(2024, 3, 31)));
    expectGoldenDbf(table(), "CMD_100.dbf");
    EXPECT_TRUE(ui.messages.empty());

    // Both dates are written as day, month and two-digit year, so the century is lost: 31 December
    // 1999 becomes 311299.
    EXPECT_EQ(lagerko::periodText(QDate(1999, 12, 31), QDate(2000, 1, 1)), QStringLiteral("311299-010100"));
    EXPECT_TRUE(lagerko::period(s, QDate(2024, 5, 5), QDate(2024, 5, 5)));  // replaces the first
    // A single day is a valid period, with the same date on both sides of the dash.
    EXPECT_EQ(exchange::readDbf(table()).rows, (QList<QVariantList>{{QStringLiteral("100"), QStringLiteral("050524-050524")}}));
}

TEST_F(Period, RefusesAPeriodThatEndsBeforeItBeginsOrAFolderThatIsNotThere)
{
    EXPECT_FALSE(lagerko::period(s, QDate(2024, 3, 2), QDate(2024, 3, 1)));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].second, QStringLiteral("Pocetni datum perioda ne moze biti posle krajnjeg"));
    EXPECT_FALSE(QFileInfo::exists(table()));

    // The dates are valid this time, so the refusal has to come from the folder.
    s.settings.fiskalLokalFolder = QStringLiteral("nema/to_fp");
    EXPECT_FALSE(lagerko::period(s, QDate(2024, 3, 1), QDate(2024, 3, 1)));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(ui.messages[1].second.startsWith(QStringLiteral("Komanda nije predata fiskalnom stampacu.")));
}
