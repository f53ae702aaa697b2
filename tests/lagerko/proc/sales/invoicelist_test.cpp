/*
 * Checks the rows behind the goods invoice list on every driver in kDrivers, and the rule that
 * colours them. The first test stores headers in zagfak, asks goodsInvoiceListRows for one
 * warehouse and puts the returned maps unchanged into pregled, so the map keys have to be column
 * names of that table. The colour test needs no database and builds its rows by hand.
 */
#include "lagerko/proc/sales/invoicelist.h"
#include "invoicefixture.h"

using namespace lagerko;

namespace {

class InvoiceListTest : public InvoiceFixture {};

}  // namespace

TEST_P(InvoiceListTest, ListsEveryHeaderOfTheWarehouseInStoredOrderReadyForTheListTable)
{
    // The fullest header goes in first although its number is the highest, so the result tells
    // stored order from number order.
    insert("zagfak", {{"magacin", txt("01")}, {"brdok", txt("000003")}, {"datum", QDate(2024, 3, 1)}, {"valuta", QDate(2024, 3, 16)},
                      {"kupdob", txt("K1")}, {"nazkom", txt("ZADRUGA")}, {"pvred", txt("216.004")}, {"fiskal", txt("00123")},
                      {"stfis", 1}, {"zakljucan", 1}, {"knjizen", 1}, {"nvred", txt("99")}});
    insert("zagfak", {{"magacin", txt("02")}, {"brdok", txt("000002")}, {"kupdob", txt("K2")}});  // another warehouse
    insert("zagfak", {{"magacin", txt("01")}, {"brdok", txt("000001")}});                         // never saved

    const QList<QVariantMap> rows = goodsInvoiceListRows(db(), QStringLiteral("01   "));
    ASSERT_EQ(rows.size(), 2);
    const QVariantMap &saved = rows[0];
    // QVariantMap sorts its keys, so this list is alphabetical and not in column order. It also
    // shows that nvred, though filled above, stays out of the row.
    EXPECT_EQ(saved.keys(), (QStringList{QStringLiteral("brdok"), QStringLiteral("datum"), QStringLiteral("fiskal"), QStringLiteral("knjizen"),
                                         QStringLiteral("kupdob"), QStringLiteral("magacin"), QStringLiteral("nazkom"), QStringLiteral("pvred"),
                                         QStringLiteral("stfis"), QStringLiteral("valuta"), QStringLiteral("zakljucan")}));
    EXPECT_EQ(saved.value(QStringLiteral("brdok")).toString(), QStringLiteral("000003"));
    EXPECT_EQ(saved.value(QStringLiteral("datum")).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(saved.value(QStringLiteral("nazkom")).toString(), QStringLiteral("ZADRUGA"));
    // 216.004 went in and 216.00 has to come back, so the amount is at two decimals by the time it
    // reaches the list.
    EXPECT_EQ(core::Decimal::fromVariant(saved.value(QStringLiteral("pvred"))), dec("216"));
    EXPECT_EQ(saved.value(QStringLiteral("zakljucan")).toInt(), 1);
    EXPECT_EQ(rows[1].value(QStringLiteral("brdok")).toString(), QStringLiteral("000001"));
    EXPECT_TRUE(rows[1].value(QStringLiteral("datum")).isNull());

    // The rows go into the list table as they are.
    for (const QVariantMap &row : rows) {
        QStringList names, marks;
        QVariantList values;
        // Names, marks and values are taken in one pass, so the nth placeholder belongs to the nth
        // column whatever keys the row has.
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            names << it.key();
            marks << QStringLiteral("?");
            values << it.value();
        }
        s.scratch->exec(QStringLiteral("INSERT INTO pregled (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')), values);
    }
    EXPECT_EQ(core::Decimal::fromVariant(s.scratch->scalar(QStringLiteral("SELECT pvred FROM pregled WHERE brdok = '000003'"))),
              dec("216"));
    EXPECT_EQ(s.scratch->scalar(QStringLiteral("SELECT COUNT(*) FROM pregled WHERE datum IS NULL AND valuta IS NULL")).toInt(), 1);

    EXPECT_TRUE(goodsInvoiceListRows(db(), QStringLiteral("  ")).isEmpty());
}

TEST(InvoiceListRow, OnlyAnInvoiceWithAFiscalNumberAndAReceiptIsHighlighted)
{
    // Both conditions have to hold: 00123 with stfis 0 stays white, and so does stfis 1 with a
    // number made of blanks.
    const struct {
        const char *fiskal;
        int stfis;
        bool fiscalised;
    } cases[] = {{"00123", 1, true}, {"", 1, false}, {"00123", 0, false}, {"  ", 1, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fiskal);
        const QVariantMap row{{QStringLiteral("fiskal"), txt(c.fiskal)}, {QStringLiteral("stfis"), c.stfis}};
        EXPECT_EQ(fiscalisedRow(row), c.fiscalised);
        EXPECT_EQ(rgb(listRowColour(row)), c.fiscalised ? (Rgb{208, 232, 232}) : (Rgb{255, 255, 255}));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, InvoiceListTest, testing::ValuesIn(testsupport::kDrivers), engineName);
