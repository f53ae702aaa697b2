#include "lagerko/proc/sales/handoverlines.h"
#include "invoicefixture.h"

using namespace lagerko;

namespace {

class HandOverTest : public InvoiceFixture {};

core::Decimal num(const char *text)
{
    return core::Decimal::fromString(QString::fromLatin1(text));
}

// 2 x 100 with rabat 10 at 20 %, article A1 of fiscal number 000123.
HandOverDocument example(const char *euro)
{
    HandOverLine l;
    l.fiscalNumber = QStringLiteral("000123");
    l.sifrob = QStringLiteral("A1");
    l.naziv = QStringLiteral("FILTER ULJA");
    l.tarifa = QStringLiteral("20");
    l.kolicina = core::Decimal(2);
    l.ncena = core::Decimal(80);
    l.pcena = core::Decimal(100);
    l.rabat = core::Decimal(10);
    l.stopa = core::Decimal(20);
    l.euro = core::Decimal(1);
    HandOverDocument d;
    d.brdok = QStringLiteral("000007");
    d.datum = QDate(2024, 5, 6);
    d.euro = core::Decimal::fromString(QString::fromLatin1(euro));
    d.lines = {l};
    return d;
}

}  // namespace

// The three prices of the receipt screens on one line: the fiscal printer's
// with VAT before the discount, the till's after it times the header's
// factor, and the internal note's retail price from the purchase price.
TEST(HandOverLines, EachReceiptPricesTheLineItsWay)
{
    const struct {
        ReceiptPrice kind;
        const char *euro;
        const char *pcena;
        const char *pvrednost;
    } cases[] = {
        {ReceiptPrice::Fiscal, "1", "120.000000", "240.000000"},
        {ReceiptPrice::Fiscal, "117.5", "120.000000", "240.000000"},
        {ReceiptPrice::Till, "1", "108.000000", "216.000000"},
        {ReceiptPrice::Till, "117.5", "12690.000000", "25380.000000"},
        {ReceiptPrice::Retail, "117.5", "120.000000", "240.000000"},  // 80 x 1.25 x 1.2
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.euro) + " " + std::to_string(int(c.kind)));
        const QList<ReceiptLine> lines = receiptLines(example(c.euro), c.kind, {num("25"), num("20")});
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0].rb, 1);
        EXPECT_EQ(lines[0].sifrob, QStringLiteral("000123"));
        EXPECT_EQ(lines[0].sifrar, QStringLiteral("A1"));
        EXPECT_EQ(lines[0].datum, QDate(2024, 5, 6));
        EXPECT_EQ(lines[0].pcena.toString(6), QString::fromLatin1(c.pcena));
        EXPECT_EQ(lines[0].pvrednost.toString(6), QString::fromLatin1(c.pvrednost));
    }
}

// Rounding: the fiscal price to cents, the retail one to whole dinars, the
// till's not at all; a price with VAT the line states (a service line) is
// taken as it stands.
TEST(HandOverLines, RoundsOnlyWhereTheReceiptDoes)
{
    HandOverDocument d = example("1");
    HandOverLine &l = d.lines[0];
    l.pcena = num("33.335");
    l.rabat = core::Decimal();
    l.ncena = num("83.33");
    EXPECT_EQ(receiptPrice(ReceiptPrice::Fiscal, l, d.euro).toString(6), QStringLiteral("40.000000"));   // 40.002
    EXPECT_EQ(receiptPrice(ReceiptPrice::Till, l, d.euro).toString(6), QStringLiteral("40.002000"));
    EXPECT_EQ(receiptPrice(ReceiptPrice::Retail, l, d.euro, {num("25"), num("20")}).toString(0), QStringLiteral("125"));
    l.cenasapor = num("49.996");
    EXPECT_EQ(receiptPrice(ReceiptPrice::Fiscal, l, d.euro).toString(6), QStringLiteral("50.000000"));
}

// The goods invoice's lines as stored, with the article's fiscal number and
// name, the header's date and factor, into the buffer the screens read.
TEST_P(HandOverTest, GoodsInvoiceLinesReachTheBufferConverted)
{
    insert("roba", {{"sifrob", txt("A1")}, {"naziv", txt("FILTER ULJA  ")}, {"sifra2", txt("000123")}});
    insert("zagfak", {{"magacin", txt("01")}, {"brdok", txt("000007")}, {"kupdob", txt("000001")},
                      {"datum", QDate(2024, 5, 6)}, {"euro", txt("117.5")}});
    insert("fakstav", {{"magacin", txt("01")}, {"brdok", txt("000007")}, {"sifrob", txt("A1")}, {"kolicina", 2},
                       {"pcena", 100}, {"rabat", 10}, {"stopa", 20}, {"tarifa", txt("20")}, {"cenasapor", 108},
                       {"pvrednost", 216}});
    insert("fakstav", {{"magacin", txt("02")}, {"brdok", txt("000007")}, {"sifrob", txt("A1")}, {"kolicina", 9}});

    EXPECT_FALSE(goodsInvoiceHandOver(db(), QStringLiteral("01"), QStringLiteral("000008")));
    const std::optional<HandOverDocument> doc = goodsInvoiceHandOver(db(), QStringLiteral("01   "), QStringLiteral("000007"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->kupdob, QStringLiteral("000001"));
    fillReceiptBuffer(*s.scratch, *doc, receiptLines(*doc, ReceiptPrice::Fiscal));
    const QList<ReceiptLine> fiscal = Receipt::bufferLines(*s.scratch);
    ASSERT_EQ(fiscal.size(), 1);
    EXPECT_EQ(fiscal[0].sifrob, QStringLiteral("000123"));
    EXPECT_EQ(fiscal[0].naziv, QStringLiteral("FILTER ULJA"));
    EXPECT_EQ(fiscal[0].datum, QDate(2024, 5, 6));
    EXPECT_EQ(fiscal[0].pcena, dec("120"));
    EXPECT_EQ(fiscal[0].pvrednost, dec("240"));

    fillReceiptBuffer(*s.scratch, *doc, receiptLines(*doc, ReceiptPrice::Till));
    const QList<ReceiptLine> till = Receipt::bufferLines(*s.scratch);
    ASSERT_EQ(till.size(), 1);
    EXPECT_EQ(till[0].sifrar, QStringLiteral("A1"));
    EXPECT_EQ(till[0].pvrednost, dec("25380"));
}

INSTANTIATE_TEST_SUITE_P(Engines, HandOverTest, testing::ValuesIn(testsupport::kDrivers), engineName);
