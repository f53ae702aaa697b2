/*
 * Checks how article names are made fit for the fiscal printer and how names that agree in their
 * first 32 characters are reported. Two tests call the cleaning and the comparison on plain
 * values. The last one runs both on the roba table through proveraNaziva, then reads the clashes
 * back through istinaz with the same session, once per database driver.
 */
#include "../documentfixture.h"
#include "lagerko/proc/masterdata/goodsnames.h"

using lagerko::NazivArtikla;

// Commas, semicolons and apostrophes become hyphens, double quotes are dropped, runs of blanks
// shrink to one and the ends are trimmed.
TEST(GoodsNames, CleaningForTheFiscalPrinter)
{
    struct {
        const char *name, *clean;
    } cases[] = {
        {"  AB,  CD; \"EF\"", "AB- CD- EF"},
        {"FILTER ULJA", "FILTER ULJA"},
        {"D'ARTAGNAN;X,Y", "D-ARTAGNAN-X-Y"},
        {"\" LEZAJ \"", "LEZAJ"},  // a removed quote leaves no blank at either end
        {"A   \"  B", "A B"},
        {"\"\"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lagerko::ocistiNaziv(QString::fromLatin1(c.name)), QString::fromLatin1(c.clean)) << c.name;
}

TEST(GoodsNames, ClashesInTheFirst32Characters)
{
    const QString base = QStringLiteral("KOMPLET ZAPTIVKI MOTORA ZA TRAKT");  // 32 characters
    ASSERT_EQ(base.size(), 32);
    // With 31 characters the 32nd place is filled by padding in one name and by a real blank in
    // the other, and the two must still count as equal.
    const QString short31 = base.left(31);
    struct {
        const char *title;
        QStringList names;
        // A code appears once for each neighbour it clashes with: names 1, 2 and 3 share 32
        // characters, so the pairs 1-2 and 2-3 give 1, 2, 2, 3.
        QStringList clashing;  // codes in the order of the list
    } cases[] = {
        {"three neighbours, the middle one twice",
         {base + QStringLiteral(" IMT"), base + QStringLiteral(" IMR"), base, QStringLiteral("ZZZ")},
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("3")}},
        {"short names clash only when equal", {QStringLiteral("ULJE"), QStringLiteral("ULJE 1L"), QStringLiteral("ULJE 1L")},
         {QStringLiteral("2"), QStringLiteral("3")}},
        {"a blank at the 32nd place", {short31, short31 + QStringLiteral(" X")}, {QStringLiteral("1"), QStringLiteral("2")}},
        {"apart after the 31st", {short31 + u'A', short31 + u'B'}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        QList<NazivArtikla> rows;
        for (qsizetype i = 0; i < c.names.size(); ++i)
            rows.append({QString::number(i + 1), c.names[i]});
        QStringList codes;
        for (const NazivArtikla &n : lagerko::sukobiNaziva(rows)) {
            codes << n.sifra;
            // Names come back in the form compared, so even a short one such as ULJE 1L is 32
            // long.
            EXPECT_EQ(n.naziv.size(), 32);
        }
        EXPECT_EQ(codes, c.clashing);
    }
}

namespace {

class GoodsNamesTest : public DocumentFixture {};

}  // namespace

TEST_P(GoodsNamesTest, CheckCleansTheNamesAndListsTheClashes)
{
    // Differs from the name of A until it is cleaned, so the clash is found only if cleaning
    // precedes comparison.
    insert("roba", {{"sifrob", txt("B")}, {"naziv", txt("  ULJE,  5L")}});
    insert("roba", {{"sifrob", txt("A")}, {"naziv", txt("ULJE- 5L")}});
    insert("roba", {{"sifrob", txt("C")}, {"naziv", txt("FILTER")}});

    const auto clashes = lagerko::proveraNaziva(s);
    ASSERT_TRUE(clashes);
    EXPECT_EQ(text(QStringLiteral("SELECT naziv FROM roba WHERE sifrob = 'B'")), QStringLiteral("ULJE- 5L"));
    const lagerko::TableRows rows = lagerko::istinaz(s);
    EXPECT_EQ(rows.fields, (QStringList{QStringLiteral("sifra"), QStringLiteral("naziv")}));
    ASSERT_EQ(rows.rows.size(), 2);
    EXPECT_EQ(rows.rows[0], (QVariantList{QStringLiteral("B"), QStringLiteral("ULJE- 5L")}));  // name order, then stored order
    EXPECT_EQ(rows.rows[1][0].toString(), QStringLiteral("A"));
}

INSTANTIATE_TEST_SUITE_P(Engines, GoodsNamesTest, testing::ValuesIn(testsupport::kDrivers), engineName);
