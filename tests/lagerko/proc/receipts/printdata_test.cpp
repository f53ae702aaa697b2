/*
 * Saves costings and transfers through the program's own calls, then checks the values and rows
 * their prints get and the text the layouts make of them. The sums are worked out by hand from the
 * lines, rounded to two places and grouped by VAT rate. One test follows the stored totals of a
 * costing through print, list and specification, also after it is deleted.
 */
#include "common/print/layout.h"
#include "lagerko/proc/pregled.h"
#include "lagerko/proc/receipts/printdata.h"
#include "lagerko/proc/receipts/specifications.h"
#include "receiptsfixture.h"


using namespace lagerko;
using namespace Qt::StringLiterals;

namespace {

class PrintDataTest : public ReceiptsFixture {
protected:
    // The layout folder is set before a test body runs, since the rendering there needs the layout
    // files.
    PrintDataTest() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }
};

}  // namespace

TEST_P(PrintDataTest, ACostingPrintsItsLinesAndSums)
{
    Costing c = newCosting(CostingKind::Domestic, "01",
                           {costingLine("A", "1", "1234.567", "1500.006", "0", "1650", "10"), costingLine("B", "2", "10", "15"),
                            costingLine("C", "1", "5", "6", "0", "0", "0")});
    using enum ClassBox;
    // Leaving the box, rather than setting the amount, also fills in the VAT of the class. The
    // print's mrobap18 of 110.00 is 20 % of zo18's 500 and of zto18's 50 together.
    for (auto [box, amount] : {std::pair{zo8, "1000"}, {zo18, "500"}, {zo5, "200"}, {zto18, "50"}})
        c.header.leaveClassBox(box, dec(amount));
    c.header.brdoki = QStringLiteral("F-17/24");
    ASSERT_EQ(saveCosting(s, c), WriteResult::Written);
    // The angle brackets must come out in the rendered text as typed and not be taken for markup.
    s.m.firma = QStringLiteral("TRGOVINA <PETROVIC>");

    PrintData p = kalkulPrint(s, QStringLiteral("01"), QStringLiteral("000042"));
    ASSERT_EQ(p.rows.size(), 3);
    EXPECT_EQ(p.rows[0].value(QStringLiteral("naziv")).toString(), QStringLiteral("Roba A"));
    EXPECT_EQ(p.rows[2].value(QStringLiteral("rb")).toInt(), 3);
    // Sale value: 1500.006 + 2 x 15 + 6 = 1536.006, printed as 1536.01, and ruc is that less
    // 1259.57. The VAT is taken on the values of the lines: 10 % of 1234.567 is 123.46, and 20 %
    // of line B's 20 is 4.00. Line C has rate 0 and adds to neither group.
    struct Expect { const char *name, *value; } expected[] = {
        {"nabvre", "1259.57"},  // 1259.567 rounded, not cut down
        {"provre", "1536.01"},  {"ruc", "276.44"},    {"pdvp8", "123.46"},  {"pdvp18", "4.00"},
        {"pdvo8", "150.00"},    {"pdvo18", "6.00"},   {"mroba", "1700.00"}, {"mrobap5", "10.00"},
        {"mrobap8", "100.00"},  {"mrobap18", "110.00"}, {"mzavisni", "50.00"}, {"zavisni", "50.00"},
        {"kuppdv", "D"},        {"koef", "1"},        {"nizastopa", "10"},  {"visastopa", "20"},
    };
    for (const Expect &e : expected)
        EXPECT_EQ(printValue(p, e.name), QString::fromLatin1(e.value)) << e.name;

    // printValue gives plain numbers such as 1259.57; the thousands separators appear only in the
    // rendered text.
    const QString text = renderedPrint("kalkul", p);
    for (const char *shown : {"TRGOVINA <PETROVIC>", "Kalkulacija broj 000042, magacin 01", "DOBAVLJAC DOO", "F-17/24",
                              "05.03.2024", "Roba A", "Roba C", "1,234.57", "1,259.57", "1,536.01", "276.44", "123.46",
                              "PDV 10 %", "1,650.00", "1,700.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();

    // A supplier who pays no VAT: no purchase VAT; the sale VAT all the same.
    db().exec(QStringLiteral("UPDATE zagkalk SET kupdob = '000008'"));
    p = kalkulPrint(s, QStringLiteral("01"), QStringLiteral("000042"));
    EXPECT_EQ(printValue(p, "pdvp8"), QStringLiteral("0.00"));
    EXPECT_EQ(printValue(p, "pdvp18"), QStringLiteral("0.00"));
    EXPECT_EQ(printValue(p, "pdvo8"), QStringLiteral("150.00"));

    // A number that was never saved gives a print without rows.
    EXPECT_TRUE(kalkulPrint(s, QStringLiteral("01"), QStringLiteral("000099")).rows.isEmpty());
}

// The totals a costing's save stored are what its print, its list and the
// specification say, also for one stored under another rule (here a cent
// off its lines); a deleted costing shows none.
TEST_P(PrintDataTest, ACostingIsPrintedListedAndSpecifiedAtItsStoredTotals)
{
    // The quantity and prices are chosen to end on half a cent: 3 x 10.335 = 31.005 and 3 x 12.505
    // = 37.515, stored as 31.01 and 37.52.
    Costing c = newCosting(CostingKind::Domestic, "01", {costingLine("A", "3", "10.335", "12.505")});
    ASSERT_EQ(saveCosting(s, c), WriteResult::Written);
    const auto stored = [&] {
        QSqlQuery q = db().exec(QStringLiteral("SELECT nvred, pvred, marza FROM zagkalk WHERE brdok = ?"), {c.header.brdok});
        EXPECT_TRUE(q.next());
        return QStringList{Decimal::fromVariant(q.value(0)).toString(2), Decimal::fromVariant(q.value(1)).toString(2),
                           Decimal::fromVariant(q.value(2)).toString(2)};
    };
    EXPECT_EQ(stored(), (QStringList{u"31.01"_s, u"37.52"_s, u"6.51"_s}));  // the margin as the two values show

    // Only the header is changed. Anything that added up the lines again would still say 31.01 and
    // 37.52, and so give itself away.
    db().exec(QStringLiteral("UPDATE zagkalk SET nvred = 31.00, pvred = 37.50, marza = 6.50"));
    const PrintData p = kalkulPrint(s, QStringLiteral("01"), c.header.brdok);
    EXPECT_EQ(QStringList({printValue(p, "nabvre"), printValue(p, "provre"), printValue(p, "ruc")}),
              (QStringList{u"31.00"_s, u"37.50"_s, u"6.50"_s}));
    EXPECT_TRUE(renderedPrint("kalkul", p).contains(u"37.50"_s));
    // The list is filled first, and pregledRows then reads what was filled.
    fillPregled(s, {.table = u"zagkalk"_s, .fields = usualListFields()}, u"01"_s);
    ASSERT_EQ(pregledRows(s, u"brdok"_s).size(), 1);
    EXPECT_EQ(pregledRows(s, u"brdok"_s)[0].value(u"pvred"_s).toString(), u"37.50"_s);
    const CostingSpecification spec = speckalk(db(), u"01"_s, QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(spec.rows.size(), 1);
    EXPECT_EQ(spec.rows[0].ncena, dec("31.00"));
    EXPECT_EQ(spec.rows[0].pvrednost, dec("37.50"));
    EXPECT_EQ(spec.rows[0].zavtros, dec("6.50"));
    EXPECT_EQ(spec.rows[0].porez, dec("6.20"));  // 20 % of 31.005, as the print's input VAT
    EXPECT_EQ(printValue(p, "pdvp18"), u"6.20"_s);

    // Deleted, the header keeps its purchase value and margin, but no line stands behind them.
    ASSERT_EQ(deleteCosting(s, QStringLiteral("01"), c.header.brdok), WriteResult::Written);
    // Deleting sets only the sale value to zero; the print and the specification must still show a
    // purchase value of 0.00, although the header holds 31.00.
    EXPECT_EQ(stored(), (QStringList{u"31.00"_s, u"0.00"_s, u"6.50"_s}));
    EXPECT_EQ(printValue(kalkulPrint(s, QStringLiteral("01"), c.header.brdok), "nabvre"), u"0.00"_s);
    const SpecificationRow deleted = speckalk(db(), u"01"_s, QDate(2024, 3, 1), QDate(2024, 3, 31)).rows.value(0);
    EXPECT_EQ(QStringList({deleted.ncena.toString(2), deleted.pvrednost.toString(2)}), (QStringList{u"0.00"_s, u"0.00"_s}));
}

TEST_P(PrintDataTest, AnImportCostingGroupsItsVatAt8And18)
{
    // Each group gets one line: 8 % of 100 and 18 % of 100 for the purchase, 8 % of 120 and 18 %
    // of 110 for the sale. The printed label says 8 % here, where the domestic costing says 10 %.
    Costing c = newCosting(CostingKind::Import, "01",
                           {costingLine("A", "10", "10", "12", "0", "0", "8"), costingLine("B", "1", "100", "110", "0", "0", "18")});
    ASSERT_EQ(saveCosting(s, c), WriteResult::Written);
    const PrintData p = kalkulPrint(s, QStringLiteral("01"), QStringLiteral("000042"));
    EXPECT_EQ(printValue(p, "pdvp8"), QStringLiteral("8.00"));
    EXPECT_EQ(printValue(p, "pdvp18"), QStringLiteral("18.00"));
    EXPECT_EQ(printValue(p, "pdvo8"), QStringLiteral("9.60"));
    EXPECT_EQ(printValue(p, "pdvo18"), QStringLiteral("19.80"));
    const QString text = renderedPrint("kalkul", p);
    EXPECT_TRUE(text.contains(u"Uvozna kalkulacija broj 000042")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Ulazni PDV 8 %")) << text.toStdString();
}

TEST_P(PrintDataTest, ATransferPrintsBothWarehousesAndGroupsItsVat)
{
    Transfer t = newTransfer("01", "02", {transferLine("A", "2", "50", "60"), transferLine("B", "1", "100", "120"),
                                          transferLine("C", "3", "10", "10.005")});
    // Lines A and B get the rates 10 and 18, and C keeps the 20 it was made with, so the upper
    // group has to collect two different rates.
    t.lines[0].stopa = 10;
    t.lines[1].stopa = 18;
    t.header.kupdob = QStringLiteral("000007");
    ASSERT_EQ(saveTransfer(s, t), WriteResult::Written);
    const PrintData p = medjuskladPrint(s, QStringLiteral("01"), QStringLiteral("000042"));
    ASSERT_EQ(p.rows.size(), 3);
    // Purchase VAT of the upper group: 18 % of 100 plus 20 % of 30 is 24.00. Sale VAT: 18 % of 120
    // plus 20 % of 30.015 is 27.603, printed as 27.60. The sale value 120 + 120 + 30.015 rounds to
    // 270.02, and less 230.00 it leaves 40.02.
    struct Expect { const char *name, *value; } expected[] = {
        {"nabvre", "230.00"}, {"provre", "270.02"}, {"ruc", "40.02"},   {"pdvp8", "10.00"}, {"pdvp18", "24.00"},
        {"pdvo8", "12.00"},   {"pdvo18", "27.60"},  {"nazmag", "Magacin 01"}, {"nazmagz", "Magacin 02"},
    };
    for (const Expect &e : expected)
        EXPECT_EQ(printValue(p, e.name), QString::fromLatin1(e.value)) << e.name;
    const QString text = renderedPrint("medjusklad", p);
    for (const char *shown : {"Medjuskladisnica broj 000042", "01 Magacin 01", "02 Magacin 02", "Roba B", "270.02", "40.02",
                              "Ulazni PDV 18 i 20 % 24.00", "DOBAVLJAC DOO"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, PrintDataTest, testing::ValuesIn(testsupport::kDrivers), engineName);
