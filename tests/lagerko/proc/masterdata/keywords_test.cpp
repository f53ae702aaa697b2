/*
 * Exercises the keywords kept per article in the table kljucne: adding, changing and deleting
 * single words, and copying a whole set from one article to another. The tests change words
 * through the session functions and read them back with kljucneReci.
 */
#include "../korvanfixture.h"
#include "lagerko/proc/masterdata/keywords.h"

#include <QSqlQuery>

namespace {

class KeywordsTest : public KorvanFixture {
protected:
    // Writes straight to the table, past the duplicate check of dodajKljucnu, so a test can give
    // an article the same word twice.
    void word(const char *sifrob, const char *rec)
    {
        db().exec(QStringLiteral("INSERT INTO kljucne (sifrob, rec) VALUES (?, ?)"), {QString::fromLatin1(sifrob), QString::fromLatin1(rec)});
    }
    QStringList words(const char *sifrob)
    {
        QStringList out;
        for (const lagerko::KljucnaRec &k : lagerko::kljucneReci(db(), QString::fromLatin1(sifrob)))
            out << k.rec;
        return out;
    }
};

}  // namespace

TEST_P(KeywordsTest, PanelRefusesAWordTheArticleHas)
{
    EXPECT_TRUE(lagerko::dodajKljucnu(s, QStringLiteral("A1"), QStringLiteral("FILTER")));
    EXPECT_FALSE(lagerko::dodajKljucnu(s, QStringLiteral("A1"), QStringLiteral("FILTER")));
    EXPECT_FALSE(lagerko::dodajKljucnu(s, QStringLiteral("A1"), QStringLiteral("  ")));
    EXPECT_TRUE(lagerko::dodajKljucnu(s, QStringLiteral("A1"), QStringLiteral("ULJE")));
    // Uniqueness holds per article: FILTER on A1 does not block it on B2.
    EXPECT_TRUE(lagerko::dodajKljucnu(s, QStringLiteral("B2"), QStringLiteral("FILTER")));
    // Two additions were refused, yet there is one message: the blank word is turned down
    // silently.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], (std::pair{QStringLiteral("Obratite paznju!!!"), QStringLiteral("Vec postoji ta kljucna rec!!!")}));

    const QList<lagerko::KljucnaRec> a1 = lagerko::kljucneReci(db(), QStringLiteral("A1"));
    // The word is already on the article's other row, so the change is refused just as an addition
    // would be.
    EXPECT_FALSE(lagerko::izmeniKljucnu(s, a1[1].id, QStringLiteral("FILTER")));
    EXPECT_TRUE(lagerko::izmeniKljucnu(s, a1[1].id, QStringLiteral("MAZIVO")));
    EXPECT_TRUE(lagerko::obrisiKljucnu(s, a1[0].id));
    EXPECT_EQ(words("A1"), QStringList{QStringLiteral("MAZIVO")});
    EXPECT_FALSE(lagerko::izmeniKljucnu(s, a1[0].id, QStringLiteral("X")));  // gone
}

TEST_P(KeywordsTest, CopyReplacesTheTargetsWords)
{
    word("T", "STARA");
    word("S", "FILTER");
    word("S", "ULJE");
    // The repeated word is copied once: three source rows become two in the target, while the
    // source keeps its three.
    word("S", "FILTER");
    word("S1", "TUDJA");  // a longer code that begins with the source's

    EXPECT_TRUE(lagerko::kopikljuc(s, QStringLiteral("T"), QStringLiteral("S")));
    EXPECT_EQ(words("T"), (QStringList{QStringLiteral("FILTER"), QStringLiteral("ULJE")}));
    EXPECT_EQ(words("S").size(), 3);

    // Nothing to copy: the target keeps its words.
    for (const char *source : {"", "NEMA", "T", "s"})
        EXPECT_FALSE(lagerko::kopikljuc(s, QStringLiteral("T"), QString::fromLatin1(source))) << source;
    // The refused sources are an empty code, one without words, the target itself, and a code
    // differing from S only in case.
    EXPECT_EQ(words("T"), (QStringList{QStringLiteral("FILTER"), QStringLiteral("ULJE")}));
}

INSTANTIATE_TEST_SUITE_P(Engines, KeywordsTest, testing::ValuesIn(testsupport::kDrivers), engineName);
