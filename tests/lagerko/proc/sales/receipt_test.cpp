/*
 * Takes a Receipt through payment and editing before it goes to a fiscal device. The payment boxes
 * are left in the order cash, cheques, card, and leaving one works out the next; a change to the
 * lines works out the total and sets cash back to it. problem() gives an empty string for an
 * acceptable receipt, or else the text that stops it. The last test loads the lines from the
 * buffer table pfakstav instead of building them by hand.
 */
#include "lagerko/proc/sales/receipt.h"
#include "salesfixture.h"
#include "testdb.h"

#include <gtest/gtest.h>

using lagerko::FiscalDocument;
using lagerko::Receipt;
using lagerko::ReceiptLine;

namespace {

ReceiptLine line(int rb, const char *sifrob, const char *kolicina, const char *pcena)
{
    // The value is worked out as quantity times price, so of800 adds up 2 x 300 and 1 x 200.
    const Decimal k = dec(kolicina), p = dec(pcena);
    return {rb, QDate(2024, 3, 1), QString::fromUtf8(sifrob), {}, QStringLiteral("ARTIKAL"), {}, k, p, k * p};
}

Receipt of800()
{
    return Receipt(FiscalDocument::GoodsInvoice, QStringLiteral("01"), QStringLiteral("000123"),
                   {line(1, "1", "2", "300"), line(2, "2", "1", "200")});
}

std::string boxes(const Receipt &r)
{
    // Amounts are shown at two decimals, so a total held at six decimals still compares as short
    // text.
    return QStringLiteral("total %1 cash %2 cheques %3 card %4 change %5")
        .arg(r.total().toString(2), r.cash().toString(2), r.cheques().toString(2), r.card().toString(2),
             r.change().toString(2))
        .toStdString();
}

}  // namespace

TEST(Receipt, EachPaymentBoxLeftWorksOutTheNextAndNoneGoesBelowZero)
{
    struct Case {
        const char *cash, *cheques, *card;  // typed before leaving each box; nullptr: the box is passed as it is
        const char *expected;
    };
    // With 500 of the 800 in cash, 300 is left for cheques, and 200 in cheques leaves 100 for the
    // card. Overpaying stops at 0: 500 and 400 give card 0 and change 100. Change alone may be
    // negative, as with 300 + 0 + 100, where 400 is still owed.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "total 800.00 cash 800.00 cheques 0.00 card 0.00 change 0.00"},
        {"1000", nullptr, nullptr, "total 800.00 cash 1000.00 cheques 0.00 card 0.00 change 200.00"},
        {"0", nullptr, nullptr, "total 800.00 cash 0.00 cheques 800.00 card 0.00 change 0.00"},
        {"500", "200", nullptr, "total 800.00 cash 500.00 cheques 200.00 card 100.00 change 0.00"},
        {"500", "400", nullptr, "total 800.00 cash 500.00 cheques 400.00 card 0.00 change 100.00"},
        {"300", "0", "100", "total 800.00 cash 300.00 cheques 0.00 card 100.00 change -400.00"},
    };
    for (const Case &c : cases) {
        Receipt r = of800();
        // A box passed as it is takes the amount the step before worked out for it, so each getter
        // has to be read after the previous box was left.
        r.leaveCash(c.cash ? dec(c.cash) : r.cash());
        r.leaveCheques(c.cheques ? dec(c.cheques) : r.cheques());
        r.leaveCard(c.card ? dec(c.card) : r.card());
        EXPECT_EQ(boxes(r), c.expected);
    }
}

TEST(Receipt, EditsAndDeletionsWorkTheTotalOutAgain)
{
    Receipt r = of800();
    r.leaveCash(dec("500"));
    r.leaveCheques(dec("300"));
    r.setQuantity(0, dec("1.5"));
    r.setPrice(1, dec("100.1234567"));
    EXPECT_EQ(r.lines()[0].pvrednost, dec("450"));
    EXPECT_EQ(r.lines()[1].pvrednost, dec("100.123457"));  // the price at its six decimals
    // 450 + 100.123457 = 550.123457. Cash goes from the typed 500 back to the new total, while the
    // cheques keep their 300.
    EXPECT_EQ(boxes(r), "total 550.12 cash 550.12 cheques 300.00 card 0.00 change 0.00");
    EXPECT_EQ(r.total(), dec("550.123457"));

    r.removeLine(0);
    ASSERT_EQ(r.lines().size(), 1);
    EXPECT_EQ(r.lines()[0].rb, 1);
    EXPECT_EQ(r.lines()[0].sifrob, QStringLiteral("2"));
    EXPECT_EQ(r.total(), dec("100.123457"));
    // Lines are addressed from 0 while rb counts from 1; with one line left, index 1 is out of
    // range.
    EXPECT_THROW(r.setPrice(1, 1), core::AppError);

    r.removeLine(0);
    EXPECT_EQ(boxes(r), "total 0.00 cash 0.00 cheques 300.00 card 0.00 change 0.00");
    // The 300 in cheques now exceeds a total of 0, but the lack of lines is what gets reported.
    EXPECT_EQ(r.problem(), QStringLiteral("Racun nema nijednu stavku"));
}

TEST(Receipt, PaymentsNeverGoBeyondTheTotalNorBelowZero)
{
    struct Case { const char *cash, *cheques, *card, *problem; };
    const Case cases[] = {
        {"1000", "0", "0", ""},  // change in cash
        {"0", "500", "300", ""},
        {"0", "500", "300.01", "Cekovi i kartica zajedno ne mogu biti veci od iznosa racuna"},
        {"0", "900", "0", "Cekovi i kartica zajedno ne mogu biti veci od iznosa racuna"},
        {"-1", "0", "0", "Iznos placanja ne moze biti negativan"},
        {"800", "0", "-0.01", "Iznos placanja ne moze biti negativan"},
    };
    for (const Case &c : cases) {
        Receipt r = of800();
        // The three boxes are all typed, so the amounts worked out on the way are overwritten and
        // the case is tested as listed.
        r.leaveCash(dec(c.cash));
        r.leaveCheques(dec(c.cheques));
        r.leaveCard(dec(c.card));
        EXPECT_EQ(r.problem(), QString::fromLatin1(c.problem)) << c.cash << " " << c.cheques << " " << c.card;
    }
}

// The devices' files are in Windows-1250: Serbian Latin letters go, a name
// the page cannot hold is refused naming the article before any file is written.
TEST(Receipt, ANameTheDevicesCannotWriteIsRefused)
{
    Receipt r = of800();
    r.setName(0, QStringLiteral("ČEP ŠRAF ĐON žica ć"));
    EXPECT_EQ(r.problem(), QString());
    // Windows-1250 has no Cyrillic letters, so this name cannot be written in it.
    r.setName(1, QStringLiteral("Филтер уља"));
    EXPECT_EQ(r.problem(), QStringLiteral("Naziv artikla 2 (Филтер уља) ima slova koja uredjaj ne moze da ispise; ispravite ga"));
}

TEST(Receipt, TakesItsOwnCopyOfTheLineBuffer)
{
    testsupport::TestDatabase scratchDb{data::Driver::Sqlite};
    auto scratch = scratchDb.connect(QStringLiteral("scratch"));
    const auto add = [&](int rb, const char *sifrob, const char *kolicina) {
        scratch->exec(QStringLiteral("INSERT INTO pfakstav (rb, brdok, datum, sifrob, sifrar, naziv, tarifa, kolicina, "
                                     "pcena, pvrednost) VALUES (?, '000123', ?, ?, 'R1', 'ULJE', '18', ?, 10.5, 1)"),
                      {rb, QDate(2024, 3, 1), QString::fromLatin1(sifrob), QString::fromLatin1(kolicina)});
    };
    // The lines are added out of order; bufferLines has to return them by rb.
    add(2, "B", "2");
    add(1, "A", "1.25");
    const Receipt r(FiscalDocument::None, QStringLiteral("01"), QStringLiteral("000123"),
                    Receipt::bufferLines(*scratch));
    scratch->exec(QStringLiteral("DELETE FROM pfakstav"));
    add(1, "C", "9");

    ASSERT_EQ(r.lines().size(), 2);
    EXPECT_EQ(r.lines()[0].sifrob, QStringLiteral("A"));
    EXPECT_EQ(r.lines()[0].kolicina, dec("1.25"));
    EXPECT_EQ(r.lines()[0].pcena, dec("10.5"));
    EXPECT_EQ(r.lines()[0].datum, QDate(2024, 3, 1));
    EXPECT_EQ(r.lines()[0].tarifa, QStringLiteral("18"));
    EXPECT_EQ(r.lines()[1].sifrob, QStringLiteral("B"));
    // Both lines store a pvrednost of 1; quantity times price would give 13.125 + 21 = 34.125.
    EXPECT_EQ(r.total(), dec("2"));  // the stored values
}
