/*
 * Checks how picture files are found from an article code: a small picture whose name ends in
 * x.jpg, a full-size one in a directory of its own, and a logo used when there is no small
 * picture. It also checks the run over roba that lists the goods without a picture and updates
 * their slika mark. Temporary directories stand for the configured ones.
 */
#include "../korvanfixture.h"
#include "lagerko/proc/masterdata/pictures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A code with a path separator, a colon, a wildcard or only dots gives an empty name, so it cannot
// lead out of the picture directories. Inner blanks and dots stay, trailing blanks go.
TEST(Pictures, FileNameOnlyFromAnArticleCode)
{
    struct {
        const char *code, *name;
    } cases[] = {
        {"A-100/2", ""},   {"..\\korvan", ""}, {"..", ""},      {"C:X", ""},      {"A*B", ""},
        {"", ""},          {"   ", ""},       {"KL 12.5   ", "KL 12.5x.jpg"}, {"ABC123", "ABC123x.jpg"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lagerko::slikaFileName(QString::fromLatin1(c.code), QStringLiteral("x.jpg")), QString::fromLatin1(c.name)) << c.code;
}

namespace {

class PicturesTest : public KorvanFixture {
protected:
    // Three separate directories, so that a result shows which setting led to it.
    QTemporaryDir work, path, full;
    PicturesTest()
    {
        s.settings.glavni = work.path();
        s.settings.searchPath = {path.path()};
        s.settings.slike = full.path() + u'/';
    }
    // An empty file will do, as the tests only compare paths and never read a picture.
    static void touch(const QTemporaryDir &dir, const char *name)
    {
        QFile f(QDir(dir.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

}  // namespace

TEST_P(PicturesTest, SmallPictureOrTheLogo)
{
    touch(path, "A1x.jpg");
    touch(full, "A1.jpg");
    EXPECT_EQ(lagerko::slikaIliLogo(s.settings, QStringLiteral("A1")), QDir(path.path()).filePath(QStringLiteral("A1x.jpg")));
    EXPECT_EQ(lagerko::velikaSlika(s.settings, QStringLiteral("A1")), QDir(full.path()).filePath(QStringLiteral("A1.jpg")));
    EXPECT_EQ(lagerko::slikaIliLogo(s.settings, QStringLiteral("B2")), QString());  // no logo either
    touch(work, "dravokest.jpg");
    EXPECT_EQ(lagerko::slikaIliLogo(s.settings, QStringLiteral("B2")), QDir(work.path()).filePath(QStringLiteral("dravokest.jpg")));
    // A code that yields no file name ends at the logo, just like a missing picture.
    EXPECT_EQ(lagerko::slikaIliLogo(s.settings, QStringLiteral("../A1")), QDir(work.path()).filePath(QStringLiteral("dravokest.jpg")));
}

TEST_P(PicturesTest, ListOfGoodsWithoutAPicture)
{
    // Inserted out of order and all marked D, so that both the sorting and the change of the mark
    // can be seen.
    for (const char *code : {"C3", "A1", "B2"})
        db().exec(QStringLiteral("INSERT INTO roba (sifrob, naziv, slika) VALUES (?, ?, 'D')"),
                  {QString::fromLatin1(code), QStringLiteral("N") + QString::fromLatin1(code)});
    touch(work, "B2x.jpg");
    touch(path, "c3X.JPG");  // found whatever the case of its name, along the search path
    QStringList tested;
    const auto rows = lagerko::nemaslike(s, QStringLiteral("sifrob"), [&](const QString &code) { tested << code; });
    ASSERT_TRUE(rows);
    // The callback receives each code tested, including those whose picture is found.
    EXPECT_EQ(tested, (QStringList{QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")}));
    EXPECT_EQ(rows->fields, QStringList{QStringLiteral("sifrob")});
    EXPECT_EQ(rows->rows, QList<QVariantList>{{QStringLiteral("A1")}});
    EXPECT_EQ(lagerko::malaSlika(s.settings, QStringLiteral("C3")), QDir(path.path()).filePath(QStringLiteral("c3X.JPG")));
    EXPECT_EQ(text(QStringLiteral("SELECT slika FROM roba WHERE sifrob = 'B2'")), QStringLiteral("D"));
    // The mark follows the files: A1 has none and goes from D to N, while B2 keeps its D.
    EXPECT_EQ(text(QStringLiteral("SELECT slika FROM roba WHERE sifrob = 'A1'")), QStringLiteral("N"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PicturesTest, testing::ValuesIn(testsupport::kDrivers), engineName);
