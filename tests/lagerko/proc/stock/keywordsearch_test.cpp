#include "../documentfixture.h"
#include "lagerko/proc/stock/keywordsearch.h"

using namespace lagerko;
using namespace Qt::StringLiterals;

namespace {

class KeywordSearchTest : public DocumentFixture {
protected:
    KeywordSearchTest()
    {
        // A carries FILTER and ULJE, B FILTER alone, C ULJE and FILTER and VAZDUH
        for (const auto &[sifrob, rec] : {std::pair{"A", "FILTER"}, {"A", "ULJE"}, {"B", "FILTER"}, {"C", "VAZDUH"},
                                          {"C", "ULJE"}, {"C", "FILTER"}, {"D", "FILTERI"}})
            insert("kljucne", {{"sifrob", txt(sifrob)}, {"rec", txt(rec)}});
    }
    QString found(const QStringList &words) { return nadjikljuc(db(), words).join(u' '); }
};

TEST_P(KeywordSearchTest, EveryNonBlankWordWhole)
{
    const struct {
        QStringList words;
        const char *codes;
    } cases[] = {
        {{u"FILTER"_s, u"ULJE"_s}, "A C"},
        {{u"FILTER"_s, u""_s, u"ULJE"_s}, "A C"},  // a blank box in the middle is passed over
        {{u"FILTER"_s, u"  "_s, u""_s, u"ULJE"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"VAZDUH"_s}, "C"},
        {{u"filter"_s}, "A B C"},  // typed in upper case
        {{u"FILT"_s}, ""},         // the beginning of a stored word is not the word
        {{u""_s, u"FILTER"_s}, ""},  // a blank first box finds nothing
        {{u"ULJE"_s, u"KOCNICA"_s}, ""},
        {{}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(found(c.words), QString::fromLatin1(c.codes)) << c.words.join(u'|').toStdString();
}

TEST_P(KeywordSearchTest, WordsKeptPaddedUntilTheNextSearch)
{
    zapamtiKljucne(s.m, {u"filter"_s, u""_s, u"ulje"_s});
    EXPECT_EQ(s.m.kljuc1, u"FILTER"_s.leftJustified(20, u' '));
    EXPECT_EQ(s.m.kljuc2, QString(20, u' '));
    EXPECT_EQ(s.m.kljuc10, QString(20, u' '));
    EXPECT_EQ(zapamceneKljucne(s.m).mid(0, 4), (QStringList{u"FILTER"_s, u""_s, u"ULJE"_s, u""_s}));
    EXPECT_EQ(zapamceneKljucne(s.m).size(), 10);
}

INSTANTIATE_TEST_SUITE_P(Engines, KeywordSearchTest, testing::ValuesIn(testsupport::kDrivers), engineName);

}  // namespace
