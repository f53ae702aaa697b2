/*
 * Follows printed sales documents from stored headers and lines to the text a reader sees. A
 * function such as goodsInvoicePrint turns the stored data into a PrintData of rows and named
 * values; value() picks out figures, and rendered() loads a layout, fills it and strips the HTML
 * through shownText. The session's s.m holds the main bank account throughout, so a print that
 * failed to bring its own bank would show the wrong one. An UPDATE needs a new PrintData, which is
 * why several tests call the print function twice.
 */
#include "common/print/layout.h"
#include "lagerko/proc/sales/brfiskala.h"
#include "lagerko/proc/sales/invoiceprints.h"
#include "lagerko/proc/sales/specifications.h"
#include "invoicefixture.h"

#include <QRegularExpression>

using namespace lagerko;

namespace {

// The text a rendered layout shows: its HTML without comments, head and tags.
QString shownText(const QString &html)
{
    // The order of the steps matters. Tags are removed while the angle brackets of the text are
    // still escaped, so the customer's SLOGA is not lost as if it were a tag. The ampersand is
    // decoded last, so that an escaped ampersand followed by lt; does not turn into a bracket.
    QString t = html;
    // The dot has to match line breaks too, since a comment or the head can span lines, and the
    // lazy match stops at the first closing mark.
    t.remove(QRegularExpression(QStringLiteral("<!--.*?-->|<head>.*?</head>"), QRegularExpression::DotMatchesEverythingOption));
    // A tag becomes a blank, not nothing, so that the text of neighbouring cells stays apart;
    // simplified() then brings runs of blanks and line breaks down to one blank.
    t.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    t.replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return t.simplified();
}

class InvoicePrintsTest : public InvoiceFixture {
protected:
    InvoicePrintsTest()
    {
        print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR));
        s.m.firma = QStringLiteral("TRGOVINA PETROVIC");
        s.m.sifban = QStringLiteral("0001");  // the main account, not the invoice's
        s.m.trfir = QStringLiteral("160-1111-11");
        s.m.nazban = QStringLiteral("BANKA GLAVNA");
        insert("kupdob", {{"kupdob", txt("K1")}, {"naziv", txt("ZADRUGA <SLOGA>")}, {"adresa", txt("GLAVNA 5")},
                          {"mesto", txt("RUMA")}, {"pib", txt("101234567")}});
        insert("banke", {{"banka", txt("0001")}, {"tr", txt("160-1111-11")}, {"opis", txt("BANKA GLAVNA")}, {"glavni", 1}});
        insert("banke", {{"banka", txt("0002")}, {"tr", txt("340-2222-22")}, {"opis", txt("BANKA DRUGA")}});
        for (const char *a : {"A", "B", "C", "D", "E"})
            article(a, (std::string("ARTIKAL ") + a).c_str());
    }
    // p.over(s.m) hands the layout the session's values together with the document's; where both
    // have a bank, the tests expect the document's to win.
    QString rendered(const QString &layout, const PrintData &p)
    {
        return shownText(print::Layout::load(layout).render(p.rows, p.over(s.m)));
    }
    static core::Decimal value(const PrintData &p, const char *name)
    {
        return p.values.value(QString::fromLatin1(name)).value<core::Decimal>();
    }
    // One line at each VAT class edge: 20 % with a discount, 10 %, 8 %, 18 % and 0 %.
    void linesOf(const char *table, const char *brdok)
    {
        // Net and VAT by line: A 2 x 100 less 10 % = 180 and 36, B 50 and 5, C 10 and 0.80, D 100
        // and 18, E 5 and 0. That makes 345 net and 59.80 VAT, the figures the goods and cash
        // invoices are checked against.
        const struct {
            const char *sifrob, *kolicina, *pcena, *rabat, *stopa;
        } lines[] = {{"A", "2", "100", "10", "20"}, {"B", "1", "50", "0", "10"}, {"C", "1", "10", "0", "8"},
                     {"D", "1", "100", "0", "18"}, {"E", "1", "5", "0", "0"}};
        for (const auto &l : lines)
            insert(table, {{"magacin", txt("01")}, {"brdok", txt(brdok)}, {"sifrob", txt(l.sifrob)}, {"kolicina", txt(l.kolicina)},
                           {"pcena", txt(l.pcena)}, {"rabat", txt(l.rabat)}, {"stopa", txt(l.stopa)}});
    }
};

}  // namespace

TEST_P(InvoicePrintsTest, GoodsInvoiceGroupsVatInTwoClassesAndWordsWhatIsOwed)
{
    insert("zagfak", {{"magacin", txt("01")}, {"brdok", txt("000041")}, {"kupdob", txt("K1")}, {"banka", txt("0002")},
                      {"obrpor", txt("D")}, {"otprema", 1}, {"r1", txt("d")}, {"datum", QDate(2024, 3, 1)},
                      {"rokpla", 15}, {"valuta", QDate(2024, 3, 16)}});
    linesOf("fakstav", "000041");

    const PrintData p = goodsInvoicePrint(db(), QStringLiteral("01"), QStringLiteral("000041"));
    ASSERT_EQ(p.rows.size(), 5);
    // Line E counts in the net total but in neither class: the two bases come to 60 + 280 = 340,
    // five less than 345.
    EXPECT_EQ(value(p, "spvre"), dec("345"));
    EXPECT_EQ(value(p, "osn8"), dec("60"));     // 10 % and 8 %
    EXPECT_EQ(value(p, "pdv8"), dec("5.80"));
    EXPECT_EQ(value(p, "osn18"), dec("280"));   // 20 % and 18 %
    EXPECT_EQ(value(p, "pdv18"), dec("54"));
    EXPECT_EQ(value(p, "msuma1"), dec("404.80"));
    EXPECT_EQ(value(p, "iznos"), dec("404.80"));
    const QString text = rendered(goodsPrintLayout(GoodsPrint::Racun), p);
    for (const char *shown : {"TRGOVINA PETROVIC", "R-1", "RAČUN broj 260-000041", "ZADRUGA <SLOGA>", "GLAVNA 5",
                              "Datum: 01.03.2024", "Valuta: 16.03.2024 (15 dana)", "Način otpreme: Vozilom prodavca",
                              "Tekući račun: 340-2222-22 BANKA DRUGA", "ARTIKAL A", "180.00",
                              "Osnovica PDV 10 % i 8 %: 60.00 PDV 10 % i 8 %: 5.80",
                              "Osnovica PDV 20 % i 18 %: 280.00 PDV 20 % i 18 %: 54.00", "UKUPNO ZA UPLATU: 404.80",
                              "Slovima: četiristotinečetiri i 80/100"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u"BANKA GLAVNA"));

    // Without VAT the customer owes the net total.
    db().exec(QStringLiteral("UPDATE zagfak SET obrpor = 'N', otprema = 3, r1 = ''"));
    const PrintData net = goodsInvoicePrint(db(), QStringLiteral("01"), QStringLiteral("000041"));
    // The stored lines keep their rates. With N in obrpor the 59.80 VAT drops out of what is owed,
    // so iznos and suku both fall to the net total and the words follow.
    EXPECT_EQ(value(net, "iznos"), dec("345"));
    EXPECT_EQ(value(net, "suku"), dec("345"));
    const QString netText = rendered(QStringLiteral("racotpr"), net);
    for (const char *shown : {"OTPREMNICA - RAČUN broj 000041", "Bez obračuna PDV.", "UKUPNO ZA UPLATU: 345.00",
                              "Slovima: tristotinečetrdesetpet i 00/100"})
        EXPECT_TRUE(netText.contains(QString::fromUtf8(shown))) << shown << "\n" << netText.toStdString();
    EXPECT_FALSE(netText.contains(u"R-1"));
    EXPECT_FALSE(netText.contains(u"260-"));
}

TEST_P(InvoicePrintsTest, DeliveryNoteWithoutPricesAndAnInvoiceWithoutLines)
{
    // linesOf stores no catalogue number with the lines, so KAT-77 has to reach the print from the
    // article.
    db().exec(QStringLiteral("UPDATE roba SET katbroj = 'KAT-77' WHERE sifrob = 'A'"));
    insert("zagfak", {{"magacin", txt("01")}, {"brdok", txt("000041")}, {"kupdob", txt("K1")}, {"otprema", 2}});
    linesOf("fakstav", "000041");
    const QString text = rendered(goodsPrintLayout(GoodsPrint::OtpremnicaBezCena),
                                  goodsInvoicePrint(db(), QStringLiteral("01"), QStringLiteral("000041")));
    EXPECT_TRUE(text.contains(u"OTPREMNICA broj 111-000041")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"KAT-77 ARTIKAL A"));
    EXPECT_FALSE(text.contains(u"180.00"));

    insert("zagfak", {{"magacin", txt("01")}, {"brdok", txt("000042")}});
    // A header without lines, customer or bank can still be printed: no rows come back, and the
    // amount in words is a bare nula without the part for hundredths.
    const PrintData empty = goodsInvoicePrint(db(), QStringLiteral("01"), QStringLiteral("000042"));
    EXPECT_TRUE(empty.rows.isEmpty());
    EXPECT_EQ(empty.values.value(QStringLiteral("slovima")).toString(), QStringLiteral("nula"));
    EXPECT_TRUE(rendered(QStringLiteral("otpremnica"), empty).contains(u"Nema stavki."));
}

TEST_P(InvoicePrintsTest, CashInvoiceShowsTheFiscalNumberTheDialogStored)
{
    // The header starts with 00012 and the dialog replaces it by 00077, so the print shows which
    // of the two it read. datprom is a day later than datum to tell the two dates apart.
    insert("zagfak", {{"magacin", txt("01")}, {"brdok", txt("000041")}, {"kupdob", txt("K1")}, {"banka", txt("0002")},
                      {"obrpor", txt("D")}, {"otprema", 1}, {"fiskal", txt("00012")}, {"datum", QDate(2024, 3, 1)},
                      {"datprom", QDate(2024, 3, 2)}});
    linesOf("fakstav", "000041");
    s.m.datprom = QDate(2020, 1, 1);  // left by some other document

    // Puts the document's number, type and present fiscal number into s.m. It has to run first
    // because the call of brfiskala below takes the warehouse and the number from there.
    prepareBrfiskala(s, FiscalDocument::GoodsInvoice, QStringLiteral("01"), QStringLiteral("000041"));
    EXPECT_EQ(s.m.fiskal.trimmed(), QStringLiteral("00012"));
    EXPECT_EQ(fiscalDocument(s.m.tipfak), FiscalDocument::GoodsInvoice);
    EXPECT_EQ(s.m.brdok, QStringLiteral("000041"));
    ASSERT_TRUE(brfiskala(s, FiscalDocument::GoodsInvoice, s.m.magacin, s.m.brdok, QStringLiteral("00077")));

    const PrintData p = cashInvoicePrint(db(), QStringLiteral("01"), QStringLiteral("000041"));
    ASSERT_EQ(p.rows.size(), 5);
    // The first row carries no datprom of its own, so the 02.03.2024 expected below has to come
    // from the values, where the stale date of 2020 must not win.
    EXPECT_FALSE(p.rows[0].contains(QStringLiteral("datprom")));
    EXPECT_FALSE(p.rows[0].contains(QStringLiteral("nazrob")));
    const QString text = rendered(QStringLiteral("faktureg"), p);
    for (const char *shown : {"GOTOVINSKI RAČUN broj 260-000041", "Fiskalni isečak broj: 00077", "Datum prometa: 02.03.2024",
                              "Tekući račun: 340-2222-22 BANKA DRUGA", "Osnovica PDV 10 % i 8 %: 60.00 PDV 10 % i 8 %: 5.80",
                              "Osnovica PDV 20 % i 18 %: 280.00 PDV 20 % i 18 %: 54.00", "UKUPNO ZA UPLATU: 404.80"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();

    // Without a header the dialog starts empty.
    prepareBrfiskala(s, FiscalDocument::GoodsInvoice, QStringLiteral("01"), QStringLiteral("000099"));
    // The number of the previous document must not linger in s.m when header 000099 is not found.
    EXPECT_EQ(s.m.fiskal.trimmed(), QString());
}

TEST_P(InvoicePrintsTest, CashReceiptRoundsPerLineAndWordsTheTotalAtTheInvoicesRate)
{
    // euro holds the invoice's rate and comes back as koef. The words are for the total times that
    // rate, 216 x 2 = 432, while the printed figure stays 216.00.
    insert("zagfak", {{"magacin", txt("01")}, {"brdok", txt("000041")}, {"kupdob", txt("K1")}, {"obrpor", txt("D")},
                      {"euro", 2}, {"rokpla", 8}});
    insert("fakstav", {{"magacin", txt("01")}, {"brdok", txt("000041")}, {"sifrob", txt("A")}, {"kolicina", 2}, {"pcena", 100},
                       {"rabat", 10}, {"stopa", 20}});
    const PrintData p = cashReceiptPrint(db(), QStringLiteral("01"), QStringLiteral("000041"));
    EXPECT_EQ(value(p, "koef"), dec("2"));
    EXPECT_EQ(value(p, "spvre"), dec("180"));
    EXPECT_EQ(value(p, "spor"), dec("36"));
    EXPECT_EQ(value(p, "suku"), dec("216"));
    const QString text = rendered(QStringLiteral("gfakture"), p);
    for (const char *shown : {"GOTOVINSKI RAČUN broj 000041", "ZADRUGA <SLOGA>", "Rok plaćanja: 8 dana", "ARTIKAL A",
                              "PDV: 36.00", "UKUPNO ZA UPLATU: 216.00", "Slovima: četiristotinetridesetdva i 00/100"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();

    // Without VAT the customer owes the net total.
    db().exec(QStringLiteral("UPDATE zagfak SET obrpor = 'N'"));
    const PrintData net = cashReceiptPrint(db(), QStringLiteral("01"), QStringLiteral("000041"));
    EXPECT_EQ(value(net, "suku"), dec("180"));
    // 180 x 2 = 360. The words carry a leading blank, which does not show in the rendered checks
    // because shownText trims and collapses blanks.
    EXPECT_EQ(net.values.value(QStringLiteral("slovima")).toString(), QString::fromUtf8(" tristotinešezdeset i 00/100"));

    // Net and VAT are rounded line by line, the total is not.
    insert("zagfak", {{"magacin", txt("01")}, {"brdok", txt("000042")}, {"obrpor", txt("D")}, {"euro", 1}});
    // Three equal lines of 0.333 at 20 %. Net rounds to 0.33 a line, 0.99 together; VAT of 0.0666
    // rounds to 0.07, 0.21 together; the total adds 0.3996 three times to 1.1988, so it differs
    // from 0.99 + 0.21 = 1.20.
    for (int i = 0; i < 3; ++i)
        insert("fakstav", {{"magacin", txt("01")}, {"brdok", txt("000042")}, {"sifrob", txt("B")}, {"kolicina", 1},
                           {"pcena", txt("0.333")}, {"stopa", 20}});
    const PrintData small = cashReceiptPrint(db(), QStringLiteral("01"), QStringLiteral("000042"));
    EXPECT_EQ(value(small, "spvre"), dec("0.99"));
    EXPECT_EQ(value(small, "spor"), dec("0.21"));
    EXPECT_EQ(value(small, "suku"), dec("1.1988"));
}

TEST_P(InvoicePrintsTest, ServiceInvoicePrintsItsStoredBankAndVatClasses)
{
    // This header sets no obrpor, yet VAT is expected. otprema 1 brings the heading ZUZARONE
    // USLUGE, and 2, set further down, brings OSTALE USLUGE.
    insert("zagofak", {{"magacin", txt("01")}, {"brdok", txt("000007")}, {"kupdob", txt("K1")}, {"banka", txt("0002")},
                       {"otprema", 1}, {"datum", QDate(2024, 4, 2)}});
    // By line, net and VAT are 100 and 20, 10 and 0.80, 5 and 0.50. The 8 % and 10 % lines share a
    // class with 15 and 1.30, and the total is 115 + 21.30 = 136.30.
    const struct {
        const char *stavka, *kolicina, *pcena, *stopa;
    } lines[] = {{"Servis\nkocnica", "2", "50", "20"}, {"Pranje", "1", "10", "8"}, {"Dijagnostika", "1", "5", "10"}};
    for (const auto &l : lines)
        insert("fakostav", {{"magacin", txt("01")}, {"brdok", txt("000007")}, {"stavka", QString::fromUtf8(l.stavka)},
                            {"kolicina", txt(l.kolicina)}, {"pcena", txt(l.pcena)}, {"stopa", txt(l.stopa)}, {"jm", txt("KOM")}});

    const PrintData p = serviceInvoicePrint(db(), QStringLiteral("01"), QStringLiteral("000007"));
    EXPECT_EQ(value(p, "osn18"), dec("100"));
    EXPECT_EQ(value(p, "pdv18"), dec("20"));
    EXPECT_EQ(value(p, "osn8"), dec("15"));  // 8 % and 10 %
    EXPECT_EQ(value(p, "pdv8"), dec("1.30"));
    EXPECT_EQ(value(p, "spvre"), dec("115"));
    EXPECT_EQ(value(p, "suku"), dec("136.30"));  // a blank VAT switch of an older invoice charges VAT
    // One PrintData serves three layouts, so the titles PREDRAČUN and AVANSNI RAČUN checked below
    // come from the layout and not from the data.
    for (const char *layout : {"faktureo", "faktureoP", "avanso"}) {
        const QString text = rendered(QString::fromLatin1(layout), p);
        // The first line's text has a line break, which shownText turns into a blank; the expected
        // string goes through simplified() to match.
        for (const char *shown : {"broj 000007", "ZUZARONE USLUGE", "Servis\nkocnica", "Tekući račun: 340-2222-22 BANKA DRUGA",
                                  "Osnovica PDV 10 % i 8 %: 15.00 PDV 10 % i 8 %: 1.30",
                                  "Osnovica PDV 20 % i 18 %: 100.00 PDV 20 % i 18 %: 20.00", "Slovima: stotridesetšest i 30/100"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(shown).simplified())) << layout << ": " << shown << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(u"BANKA GLAVNA")) << layout;
    }
    EXPECT_TRUE(rendered(QStringLiteral("faktureoP"), p).contains(QString::fromUtf8("PREDRAČUN")));
    EXPECT_TRUE(rendered(QStringLiteral("avanso"), p).contains(QString::fromUtf8("AVANSNI RAČUN")));

    db().exec(QStringLiteral("UPDATE zagofak SET otprema = 2, obrpor = 'N'"));
    const PrintData other = serviceInvoicePrint(db(), QStringLiteral("01"), QStringLiteral("000007"));
    EXPECT_EQ(other.values.value(QStringLiteral("prefiks")).toString(), QStringLiteral("OSTALE USLUGE"));
    EXPECT_EQ(other.values.value(QStringLiteral("slovima")).toString(), QString::fromUtf8(" stopetnaest i 00/100"));
}

TEST_P(InvoicePrintsTest, InternalNotePrintsTheLinesOfItsWarehouse)
{
    // The note is asked for by number alone, so its header supplies the warehouse 01 that picks
    // the lines. Code 2 in otprema gives the wording that the goods invoice has for code 1.
    insert("zagifak", {{"brdok", txt("000003")}, {"magacin", txt("01")}, {"kupdob", txt("K1")}, {"obrpor", txt("D")},
                       {"otprema", 2}});
    insert("ifakstav", {{"brdok", txt("000003")}, {"magacin", txt("01")}, {"sifrob", txt("D")}, {"kolicina", 1},
                        {"pcena", 100}, {"stopa", 18}});
    insert("ifakstav", {{"brdok", txt("000003")}, {"magacin", txt("01")}, {"sifrob", txt("C")}, {"kolicina", 1},
                        {"pcena", 10}, {"stopa", 8}});
    // Were this line taken in, it would add 9 x 100 = 900 to the base of the 20 % class.
    insert("ifakstav", {{"brdok", txt("000003")}, {"magacin", txt("02")}, {"sifrob", txt("A")}, {"kolicina", 9},
                        {"pcena", 100}, {"stopa", 20}});  // not the note's
    const PrintData p = internalNotePrint(db(), QStringLiteral("000003"));
    ASSERT_EQ(p.rows.size(), 2);
    EXPECT_EQ(value(p, "osn18"), dec("100"));
    EXPECT_EQ(value(p, "pdv18"), dec("18"));
    EXPECT_EQ(value(p, "osn8"), dec("10"));
    EXPECT_EQ(value(p, "pdv8"), dec("0.80"));
    const QString text = rendered(QStringLiteral("interna"), p);
    for (const char *shown : {"INTERNA OTPREMNICA broj 000003", "ZADRUGA <SLOGA>", "Način otpreme: Vozilom prodavca",
                              "Osnovica PDV 10 % i 8 %: 10.00 PDV 10 % i 8 %: 0.80",
                              "Osnovica PDV 20 % i 18 %: 100.00 PDV 20 % i 18 %: 18.00", "Slovima: stodvadesetosam i 80/100"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
}

TEST_P(InvoicePrintsTest, SpecificationLayoutsShowTheirRowsAndTotals)
{
    insert("zagfak", {{"magacin", txt("01")}, {"brdok", txt("000002")}, {"datum", QDate(2024, 3, 2)}, {"kupdob", txt("K1")}});
    // 2 x 100 less 10 % is 180, with 36 VAT and 216 in total; as this is the period's one invoice,
    // its figures return in the totals row.
    insert("fakstav", {{"magacin", txt("01")}, {"brdok", txt("000002")}, {"kolicina", 2}, {"pcena", 100}, {"rabat", 10},
                       {"stopa", 20}});
    const Specification spec = specfak(db(), QStringLiteral("01"), QDate(2024, 3, 1), QDate(2024, 3, 31));
    // The session's values go in first: insert() overwrites keys already present, so the
    // specification's own values win.
    QVariantMap values = s.m.values();
    values.insert(spec.printValues());
    const QString text = shownText(print::Layout::load(QStringLiteral("specfak")).render(spec.rows, values));
    for (const char *shown : {"Specifikacija faktura", "Magacin: 01 od 01.03.2024 do 31.03.2024",
                              "02.03.2024 000002 K1 ZADRUGA <SLOGA> 180.00 36.00 216.00", "Ukupno: 180.00 36.00 216.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    // The other two layouts get no rows, which has to bring up their text for an empty period.
    for (const char *layout : {"specfako", "specifak"})
        EXPECT_TRUE(shownText(print::Layout::load(QString::fromLatin1(layout)).render({}, values)).contains(u"Nema dokumenata u periodu."));
}

INSTANTIATE_TEST_SUITE_P(Engines, InvoicePrintsTest, testing::ValuesIn(testsupport::kDrivers), engineName);
