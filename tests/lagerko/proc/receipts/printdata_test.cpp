#include "common/print/layout.h"
#include "lagerko/proc/receipts/printdata.h"
#include "receiptsfixture.h"

#include <QRegularExpression>

using namespace lagerko;

namespace {

class PrintDataTest : public ReceiptsFixture {
protected:
    PrintDataTest() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    static QString value(const PrintData &p, const char *name)
    {
        const QVariant v = p.values.value(QString::fromLatin1(name));
        return v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toString(2) : v.toString();
    }
    // The text of the rendered print, as a reader sees it.
    static QString rendered(const char *layout, const PrintData &p)
    {
        QString html = print::Layout::load(QString::fromLatin1(layout)).render(p.rows, p.values);
        html.remove(QRegularExpression(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption));
        html.remove(QRegularExpression(QStringLiteral("<(style|title)>.*?</\\1>"), QRegularExpression::DotMatchesEverythingOption));
        html.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
        html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        html.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        return html.simplified();
    }
};

}  // namespace

TEST_P(PrintDataTest, ACostingPrintsItsLinesAndSums)
{
    Costing c = newCosting(CostingKind::Domestic, "01",
                           {costingLine("A", "1", "1234.567", "1500.006", "0", "1650", "10"), costingLine("B", "2", "10", "15"),
                            costingLine("C", "1", "5", "6", "0", "0", "0")});
    using enum ClassBox;
    for (auto [box, amount] : {std::pair{zo8, "1000"}, {zo18, "500"}, {zo5, "200"}, {zto18, "50"}})
        c.header.leaveClassBox(box, dec(amount));
    c.header.brdoki = QStringLiteral("F-17/24");
    ASSERT_EQ(saveCosting(s, c), WriteResult::Written);
    s.m.firma = QStringLiteral("TRGOVINA <PETROVIC>");

    PrintData p = kalkulPrint(s, QStringLiteral("01"), QStringLiteral("000042"));
    ASSERT_EQ(p.rows.size(), 3);
    EXPECT_EQ(p.rows[0].value(QStringLiteral("naziv")).toString(), QStringLiteral("Roba A"));
    EXPECT_EQ(p.rows[2].value(QStringLiteral("rb")).toInt(), 3);
    struct Expect { const char *name, *value; } expected[] = {
        {"nabvre", "1259.57"},  // 1259.567 rounded, not cut down
        {"provre", "1536.01"},  {"ruc", "276.44"},    {"pdvp8", "123.46"},  {"pdvp18", "4.00"},
        {"pdvo8", "150.00"},    {"pdvo18", "6.00"},   {"mroba", "1700.00"}, {"mrobap5", "10.00"},
        {"mrobap8", "100.00"},  {"mrobap18", "110.00"}, {"mzavisni", "50.00"}, {"zavisni", "50.00"},
        {"kuppdv", "D"},        {"koef", "1"},        {"nizastopa", "10"},  {"visastopa", "20"},
    };
    for (const Expect &e : expected)
        EXPECT_EQ(value(p, e.name), QString::fromLatin1(e.value)) << e.name;

    const QString text = rendered("kalkul", p);
    for (const char *shown : {"TRGOVINA <PETROVIC>", "Kalkulacija broj 000042, magacin 01", "DOBAVLJAC DOO", "F-17/24",
                              "05.03.2024", "Roba A", "Roba C", "1,234.57", "1,259.57", "1,536.01", "276.44", "123.46",
                              "PDV 10 %", "1,650.00", "1,700.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();

    // A supplier who pays no VAT: no purchase VAT; the sale VAT all the same.
    db().exec(QStringLiteral("UPDATE zagkalk SET kupdob = '000008'"));
    p = kalkulPrint(s, QStringLiteral("01"), QStringLiteral("000042"));
    EXPECT_EQ(value(p, "pdvp8"), QStringLiteral("0.00"));
    EXPECT_EQ(value(p, "pdvp18"), QStringLiteral("0.00"));
    EXPECT_EQ(value(p, "pdvo8"), QStringLiteral("150.00"));

    EXPECT_TRUE(kalkulPrint(s, QStringLiteral("01"), QStringLiteral("000099")).rows.isEmpty());
}

TEST_P(PrintDataTest, AnImportCostingGroupsItsVatAt8And18)
{
    Costing c = newCosting(CostingKind::Import, "01",
                           {costingLine("A", "10", "10", "12", "0", "0", "8"), costingLine("B", "1", "100", "110", "0", "0", "18")});
    ASSERT_EQ(saveCosting(s, c), WriteResult::Written);
    const PrintData p = kalkulPrint(s, QStringLiteral("01"), QStringLiteral("000042"));
    EXPECT_EQ(value(p, "pdvp8"), QStringLiteral("8.00"));
    EXPECT_EQ(value(p, "pdvp18"), QStringLiteral("18.00"));
    EXPECT_EQ(value(p, "pdvo8"), QStringLiteral("9.60"));
    EXPECT_EQ(value(p, "pdvo18"), QStringLiteral("19.80"));
    const QString text = rendered("kalkul", p);
    EXPECT_TRUE(text.contains(u"Uvozna kalkulacija broj 000042")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Ulazni PDV 8 %")) << text.toStdString();
}

TEST_P(PrintDataTest, ATransferPrintsBothWarehousesAndGroupsItsVat)
{
    Transfer t = newTransfer("01", "02", {transferLine("A", "2", "50", "60"), transferLine("B", "1", "100", "120"),
                                          transferLine("C", "3", "10", "10.005")});
    t.lines[0].stopa = 10;
    t.lines[1].stopa = 18;
    t.header.kupdob = QStringLiteral("000007");
    ASSERT_EQ(saveTransfer(s, t), WriteResult::Written);
    const PrintData p = medjuskladPrint(s, QStringLiteral("01"), QStringLiteral("000042"));
    ASSERT_EQ(p.rows.size(), 3);
    struct Expect { const char *name, *value; } expected[] = {
        {"nabvre", "230.00"}, {"provre", "270.02"}, {"ruc", "40.02"},   {"pdvp8", "10.00"}, {"pdvp18", "24.00"},
        {"pdvo8", "12.00"},   {"pdvo18", "27.60"},  {"nazmag", "Magacin 01"}, {"nazmagz", "Magacin 02"},
    };
    for (const Expect &e : expected)
        EXPECT_EQ(value(p, e.name), QString::fromLatin1(e.value)) << e.name;
    const QString text = rendered("medjusklad", p);
    for (const char *shown : {"Medjuskladisnica broj 000042", "01 Magacin 01", "02 Magacin 02", "Roba B", "270.02", "40.02",
                              "Ulazni PDV 18 i 20 % 24.00", "DOBAVLJAC DOO"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, PrintDataTest, testing::ValuesIn(testsupport::kDrivers), engineName);
