/*
 * Checks adding, changing, deleting and listing the dependent costs of a costing, and the lookup
 * of their kinds. A row is reached by warehouse, costing number and its own id together, and each
 * step is judged by listing what the table holds afterwards. The tests run once for each database
 * driver in kDrivers.
 */
#include "lagerko/proc/receipts/dependentcosts.h"
#include "receiptsfixture.h"

using namespace lagerko;

namespace {

class DependentCostsTest : public ReceiptsFixture {
protected:
    // Gives one line of text per row. simplified() closes the gaps that empty texts leave, so a
    // row with no supplier and no description reads "0 0.00 0.00".
    QStringList shown(const char *magacin, const char *brdok)
    {
        QStringList out;
        for (const DependentCost &c : dependentCosts(db(), QString::fromLatin1(magacin), QString::fromLatin1(brdok)))
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(c.kupdob, c.nazdob)
                       .arg(c.staje)
                       .arg(c.opissta, c.osnovica.toString(2), c.pdv.toString(2))
                       .simplified();
        return out;
    }
    // Builds a row with id 0 and the proposed VAT; a test that changes a stored row has to put in
    // the id it got from the add.
    static DependentCost cost(const char *kupdob, const char *nazdob, int staje, const char *opis, const char *osnovica)
    {
        const Decimal base = dec(osnovica);
        return {0, QString::fromLatin1(kupdob), QString::fromLatin1(nazdob), staje, QString::fromLatin1(opis), base,
                dependentCostVat(base)};
    }
};

}  // namespace

// Add, change and delete the rows of one costing; another costing's rows
// are neither shown nor touched.
TEST_P(DependentCostsTest, TheRowsOfOneCosting)
{
    const QString m = QStringLiteral("01"), brdok = QStringLiteral("000042");
    // Each of these neighbours shares just one half of the key with the costing under test, the
    // warehouse or the number, so a query that left out either half would show here.
    insert("zavtros", {{"magacin", txt("01")}, {"brdok", txt("000043")}, {"kupdob", txt("000008")}, {"osnovica", 5}});
    insert("zavtros", {{"magacin", txt("02")}, {"brdok", txt("000042")}, {"osnovica", 6}});

    const std::optional<qint64> first = addDependentCost(s, m, brdok, cost("000007", "DOBAVLJAC DOO", 1, "Prevoz", "1000"));
    ASSERT_TRUE(first);
    ASSERT_TRUE(addDependentCost(s, m, brdok, cost("", "", 0, "", "0")));  // nothing is required
    EXPECT_EQ(shown("01", "000042"), (QStringList{QStringLiteral("000007 DOBAVLJAC DOO 1 Prevoz 1000.00 180.00"),
                                                  QStringLiteral("0 0.00 0.00")}));

    DependentCost changed = cost("000008", "ZANATLIJA", 2, "Utovar", "200");
    changed.pdv = dec("35.50");  // typed over the proposal
    changed.id = *first;
    ASSERT_TRUE(changeDependentCost(s, m, brdok, changed));
    EXPECT_EQ(shown("01", "000042").first(), QStringLiteral("000008 ZANATLIJA 2 Utovar 200.00 35.50"));  // changed in place
    EXPECT_EQ(shown("01", "000042").size(), 2);

    // The id exists, but under number 000043. Change and delete must refuse it when called for
    // 000042, and the row keeps its 5.00.
    const qint64 foreign = db().scalar(QStringLiteral("SELECT id FROM zavtros WHERE brdok = '000043'")).toLongLong();
    changed.id = foreign;
    EXPECT_FALSE(changeDependentCost(s, m, brdok, changed));
    EXPECT_FALSE(deleteDependentCost(s, m, brdok, foreign));
    EXPECT_EQ(shown("01", "000043"), QStringList{QStringLiteral("000008 0 5.00 0.00")});

    ASSERT_TRUE(deleteDependentCost(s, m, brdok, *first));
    EXPECT_EQ(shown("01", "000042"), QStringList{QStringLiteral("0 0.00 0.00")});
    EXPECT_EQ(shown("02", "000042"), QStringList{QStringLiteral("0 6.00 0.00")});
}

TEST_P(DependentCostsTest, KindsAreLookedUp)
{
    insert("vrstezav", {{"sifra", 3}, {"opis", txt("Spedicija")}});
    EXPECT_EQ(dependentCostKind(db(), 3), QStringLiteral("Spedicija"));
    EXPECT_FALSE(dependentCostKind(db(), 4));
    // 18 % of the base: 1000 gives 180.
    EXPECT_EQ(dependentCostVat(dec("1000")), Decimal(180));
}

INSTANTIATE_TEST_SUITE_P(Engines, DependentCostsTest, testing::ValuesIn(testsupport::kDrivers), engineName);
