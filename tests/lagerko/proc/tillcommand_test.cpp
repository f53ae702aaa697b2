/*
 * Copies command files into the till's mainin.dat through copyTillCommand() and checks the bytes
 * that arrive and the messages shown. The fixture builds both folders in a temporary directory and
 * points the session settings at them. Prompts are recorded, so a test can tell a silent success
 * from a reported failure.
 */
#include "lagerko/proc/tillcommand.h"
#include "recordingprompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TillCommandTest : public testing::Test {
protected:
    // Members are destroyed in reverse order: the session goes before the prompts it points to,
    // and the directory with its files goes last.
    QTemporaryDir dir;
    RecordingPrompts ui;
    lagerko::Session s;

    TillCommandTest()
    {
        s.settings.glavni = dir.path();
        s.settings.komandeFolder = QStringLiteral("korvan");
        s.settings.kasaFolder = QStringLiteral("kolmar");
        s.prompts = &ui;
        QDir(dir.path()).mkpath(QStringLiteral("korvan"));
        QDir(dir.path()).mkpath(QStringLiteral("kolmar"));
    }
    QString path(const QString &relative) const { return QDir(dir.path()).filePath(relative); }
    // A failed ASSERT_TRUE leaves only this helper, not the calling test. The file is closed, and
    // so flushed, when f goes out of scope.
    void write(const QString &relative, const QByteArray &bytes) const
    {
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The marker keeps a file that cannot be opened apart from an empty one.
    QByteArray read(const QString &relative) const
    {
        QFile f(path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

}  // namespace

TEST_F(TillCommandTest, ReplacesMaininDatWithTheCommandEveryTime)
{
    write(QStringLiteral("korvan/cmd3.txt"), "3\r\n");
    write(QStringLiteral("korvan/cmd7.txt"), "7\r\n");
    // Longer than the new commands, so an overwrite without truncation would leave a visible tail.
    write(QStringLiteral("kolmar/mainin.dat"), "an older and longer command\r\n");

    EXPECT_TRUE(lagerko::copyTillCommand(s, QStringLiteral("cmd3.txt")));
    EXPECT_EQ(read(QStringLiteral("kolmar/mainin.dat")), QByteArray("3\r\n"));
    EXPECT_TRUE(lagerko::copyTillCommand(s, QStringLiteral("cmd7.txt")));
    EXPECT_EQ(read(QStringLiteral("kolmar/mainin.dat")), QByteArray("7\r\n"));
    // the till may have consumed the file; the same command goes again
    QFile::remove(path(QStringLiteral("kolmar/mainin.dat")));
    EXPECT_TRUE(lagerko::copyTillCommand(s, QStringLiteral("cmd7.txt")));
    EXPECT_EQ(read(QStringLiteral("kolmar/mainin.dat")), QByteArray("7\r\n"));

    EXPECT_TRUE(ui.messages.empty());
    // No temporary or backup file may remain beside mainin.dat.
    EXPECT_EQ(QDir(path(QStringLiteral("kolmar"))).entryList(QDir::Files), QStringList{QStringLiteral("mainin.dat")});
}

TEST_F(TillCommandTest, AMissingFileOrTillFolderIsToldAndLeavesMaininDatAlone)
{
    write(QStringLiteral("kolmar/mainin.dat"), "old");
    EXPECT_FALSE(lagerko::copyTillCommand(s, QStringLiteral("cmd3.txt")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].first, QStringLiteral("Upozorenje"));
    // Only the start and the end are compared, because the path between them depends on the
    // temporary directory.
    EXPECT_TRUE(ui.messages[0].second.startsWith(QStringLiteral("Ne postoji komandni fajl ")));
    EXPECT_TRUE(ui.messages[0].second.endsWith(QStringLiteral("cmd3.txt")));
    EXPECT_EQ(read(QStringLiteral("kolmar/mainin.dat")), QByteArray("old"));

    // With the command file now present, only the till folder can be the cause of the second
    // failure.
    write(QStringLiteral("korvan/cmd3.txt"), "3");
    s.settings.kasaFolder = QStringLiteral("nema");
    EXPECT_FALSE(lagerko::copyTillCommand(s, QStringLiteral("cmd3.txt")));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(ui.messages[1].second.startsWith(QStringLiteral("Folder kase ")));
    // The missing till folder is reported and must not be created.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("nema"))));
}

TEST_F(TillCommandTest, NamesWrittenInAnotherCaseAreTheSameFiles)
{
    // On a case-sensitive file system these names match only if the lookup ignores case.
    write(QStringLiteral("korvan/CMD3.TXT"), "3\r\n");
    write(QStringLiteral("kolmar/MAININ.DAT"), "old");
    // Backslashes, a leading dot and a trailing separator must still lead to the same folder.
    s.settings.komandeFolder = QStringLiteral(".\\korvan\\");

    EXPECT_TRUE(lagerko::copyTillCommand(s, QStringLiteral("cmd3.txt")));
    EXPECT_TRUE(ui.messages.empty());
    // The existing file is reused under its own spelling; a second mainin.dat beside it would
    // lengthen this list.
    EXPECT_EQ(QDir(path(QStringLiteral("kolmar"))).entryList(QDir::Files), QStringList{QStringLiteral("MAININ.DAT")});
    EXPECT_EQ(read(QStringLiteral("kolmar/MAININ.DAT")), QByteArray("3\r\n"));
}
