/*
 * Checks two lookups on real temporary folders: resolvePath turns a path from the settings,
 * written with either slash, into an absolute one counted from the work folder, and findFile looks
 * a file up by name without regard to case. A file that is not found is an empty text, not an
 * error.
 */
#include "common/appcore/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Paths, SettingsResolveToTheRealFolder)
{
    QTemporaryDir tmp;
    // The temporary folder may be reached through a symbolic link; the expected paths are built on
    // its real name so that they can equal the resolved ones.
    const QString root = QFileInfo(tmp.path()).canonicalFilePath();
    QDir(root).mkpath(QStringLiteral("radna/a"));
    QDir(root).mkpath(QStringLiteral("baze"));
    const QString work = root + QStringLiteral("/radna");
    // up to the root with more ".." than the folder is deep, then down again
    const QString climb = QStringLiteral("..\\").repeated(work.count(u'/') + 3);
    // For the root /tmp/x this is tmp\x. Its work folder /tmp/x/radna has 3 slashes, so climb goes
    // up 6 steps, and climb + fromRoot leads back to /tmp/x.
    const QString fromRoot = root.mid(root.indexOf(u'/') + 1).replace(u'/', u'\\');
    const struct {
        QString value, resolved;
    } cases[] = {
        {QStringLiteral("..\\baze"), root + QStringLiteral("/baze")},
        {QStringLiteral("  ../baze/  "), root + QStringLiteral("/baze")},
        {QStringLiteral("a\\.\\..\\a"), work + QStringLiteral("/a")},
        {climb + fromRoot + QStringLiteral("\\baze"), root + QStringLiteral("/baze")},
        {root + QStringLiteral("/baze"), root + QStringLiteral("/baze")},
        {QStringLiteral("nema\\x\\"), work + QStringLiteral("/nema/x")},  // not there (yet): cleaned only
        {climb + QStringLiteral("nema"), QDir::rootPath() + QStringLiteral("nema")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(app::resolvePath(work, c.value), c.resolved) << qPrintable(c.value);
}

TEST(Paths, FilesAreFoundWhateverTheCaseOfTheirNames)
{
    QTemporaryDir dir;
    // On a file system that tells case apart, a.txt and A.TXT are two files, so asking for A.TXT
    // has two candidates.
    for (const char *name : {"KORVAN.SQLITE", "Fin.Sqlite", "cmd3.txt", "a.txt", "A.TXT"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const struct {
        const char *asked, *found;
    } cases[] = {
        {"korvan.sqlite", "KORVAN.SQLITE"},
        {"FIN.sqlite", "Fin.Sqlite"},
        {"CMD3.TXT", "cmd3.txt"},
        {"A.TXT", "A.TXT"},  // the exact name first
        {"nema.txt", nullptr},
        {"*.txt", nullptr},  // a name, never a pattern
    };
    for (const auto &c : cases)
        EXPECT_EQ(app::findFile(dir.path(), QString::fromLatin1(c.asked)),
                  c.found ? dir.filePath(QString::fromLatin1(c.found)) : QString())
            << c.asked;
    // A folder that does not exist gives the same empty answer as a missing file.
    EXPECT_EQ(app::findFile(dir.filePath(QStringLiteral("nema")), QStringLiteral("a.txt")), QString());
}
