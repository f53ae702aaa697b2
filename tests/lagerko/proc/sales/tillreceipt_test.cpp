/*
 * Checks the till's three XML files and the hand-over that carries them to the till. The first
 * tests build receipts in memory and compare the bytes of the files; the later ones run gotovina()
 * on a temporary workstation. A run writes the files, pauses, copies two command files in turn to
 * mainin.dat with a pause after each, and then marks the header and records the sale lines.
 * RecordingPause replaces the waiting, so a test can look at the till folder, the header and the
 * sales at each pause.
 */
#include "lagerko/proc/sales/tillreceipt.h"
#include "salesfixture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using lagerko::FiscalDocument;
using lagerko::HandOver;
using lagerko::Receipt;
using lagerko::ReceiptLine;

namespace {

// The line's value is the exact product, without rounding: 1.25 x 1234.5 stays 1543.125, which the
// recorded sale shows as 1543.1250.
ReceiptLine line(int rb, const char *sifrob, const char *sifrar, const char *naziv, const char *kolicina,
                 const char *pcena)
{
    const Decimal k = dec(kolicina), p = dec(pcena);
    return {rb, QDate(2024, 3, 1), u8(sifrob), u8(sifrar), u8(naziv), {}, k, p, k * p};
}

// Three lines (quantities 1.25, 2 and 0.5; names with the characters XML
// must escape and one outside ASCII), paid in cash, by cheque and by card.
Receipt goldenSale(FiscalDocument kind = FiscalDocument::GoodsInvoice)
{
    // The same receipt serves both the file comparison and the hand-over, so changing a line or
    // payment here also means changing the golden files and the recorded texts below.
    Receipt r(kind, QStringLiteral("01"), QStringLiteral("000123"),
              {line(1, "000123", "R-100", "FILTER ULJA", "1.25", "1234.5"),
               line(2, "7&7", "R-200", "\"A&B\"<5L>'", "2", "15"),
               line(3, "8", "R-300", "ČEP D'ARTAGNAN", "0.5", "56.67")});
    r.leaveCash(dec("1234.56"));
    r.leaveCheques(dec("300.40"));
    r.leaveCard(dec("65.50"));
    return r;
}

// A receipt that belongs to no document, for tests that look just at the files.
Receipt oneLine(const char *kolicina, const char *pcena)
{
    return Receipt(FiscalDocument::None, {}, QStringLiteral("000123"), {line(1, "1", "R", "ULJE", kolicina, pcena)});
}

}  // namespace

TEST(TillFiles, AreWrittenExactlyInTheTillsForm)
{
    // The comparison is byte for byte, so encoding, spacing and line ends count as much as the
    // values.
    const lagerko::TillFiles f = lagerko::tillFiles(goldenSale());
    EXPECT_EQ(f.placanja, golden("placanja.xml"));
    EXPECT_EQ(f.artikli, golden("artikli.xml"));
    EXPECT_EQ(f.artracun, golden("artracun.xml"));
}

TEST(TillFiles, KeepTheWidthsOfPriceAndQuantity)
{
    // Exactly one half of a case is used: refused set to null means the files must contain plu and
    // kol, otherwise it is the full message expected.
    struct Case { const char *kolicina, *pcena, *plu, *kol, *refused; };
    // The width is judged after rounding. 999.94 becomes 999.9 and fits five characters, while
    // 999.95 becomes 1000.0 and doesn't; 999999.995 becomes 1000000.00, ten characters where nine
    // are allowed.
    const Case cases[] = {
        {"1", "999999.99", "Price=\"999999.99\"", "kol=\"1.0\"", nullptr},
        {"999.94", "-12.3", "Price=\"-12.30\"", "kol=\"999.9\"", nullptr},
        {"1", "999999.995", nullptr, nullptr, "Cena 1000000.00 artikla 1 ne staje u kasu (najvise 9 znakova)"},
        {"999.95", "1", nullptr, nullptr, "Kolicina 1000.0 artikla 1 ne staje u kasu (najvise 5 znakova)"},
    };
    for (const Case &c : cases) {
        if (c.refused) {
            try {
                lagerko::tillFiles(oneLine(c.kolicina, c.pcena));
                // Reached only when tillFiles() throws nothing; without it a receipt that wrongly
                // passed would go unnoticed.
                ADD_FAILURE() << "not refused: " << c.refused;
            } catch (const core::AppError &e) {
                EXPECT_EQ(e.message(), QString::fromLatin1(c.refused));
            }
            continue;
        }
        const lagerko::TillFiles f = lagerko::tillFiles(oneLine(c.kolicina, c.pcena));
        EXPECT_TRUE(f.artikli.contains(c.plu)) << f.artikli.toStdString();
        EXPECT_TRUE(f.artracun.contains(c.kol)) << f.artracun.toStdString();
    }
}

TEST(TillFiles, ListOnlyThePaymentsAboveZero)
{
    Receipt r(FiscalDocument::None, {}, QStringLiteral("000123"), {line(1, "1", "R", "ULJE", "1", "800")});
    r.leaveCash(dec("1000"));  // change in cash: no cheque of -200
    // Cheques and card are left with the amounts the receipt itself proposes. With 1000 in cash
    // for 800, neither may end up as a payment in the file.
    r.leaveCheques(r.cheques());
    r.leaveCard(r.card());
    EXPECT_EQ(lagerko::tillFiles(r).placanja,
              QByteArray("<?xml version=\"1.0\" standalone=\"no\"?>\r\n<!DOCTYPE Placanja SYSTEM \"Placanja.dtd\">\r\n"
                         "<Placanja>\r\n       <Vrsta kol=\"1000\">1</Vrsta>\r\n</Placanja>\r\n"));
}

class TillReceipt : public SalesFixture {
protected:
    TillReceipt()
    {
        // The commands have different texts, so the content of mainin.dat tells which one was
        // handed over last.
        write("korvan/cmd1.txt", "prva komanda\r\n");
        write("korvan/cmd2.txt", "druga komanda\r\n");
    }
    // The cash-sale lines, one text each.
    QStringList sales()
    {
        // Ordered by id, so the texts come in the order in which the lines were recorded.
        QSqlQuery q = db().exec(QStringLiteral(
            "SELECT brdok, datum, naziv, sifrob, sifrar, kolicina, pcena, pvrednost, brpar FROM parstav ORDER BY id"));
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                       .arg(q.value(0).toString(), q.value(1).toDate().toString(Qt::ISODate), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toString(),
                            Decimal::fromVariant(q.value(5)).toString(3), Decimal::fromVariant(q.value(6)).toString(2),
                            Decimal::fromVariant(q.value(7)).toString(4), q.value(8).toString());
        return out;
    }
};

TEST_P(TillReceipt, HandsTheFilesAndCommandsOverInTurnThenMarksAndRecordsTheSale)
{
    header("zagfak", "000123");
    header("zagfak", "000124");  // the invoice the list happens to stand on
    std::vector<QByteArray> mainin;
    std::vector<QStringList> till;
    // Runs inside every pause, so it also proves that the header is unmarked and no sale is
    // recorded until the last pause is over.
    pause.during = [&] {
        mainin.push_back(read("kolmar/mainin.dat"));
        till.push_back(files("kolmar"));
        EXPECT_EQ(mark("zagfak", "000123"), QStringLiteral("0"));
        EXPECT_TRUE(sales().isEmpty());
    };

    const HandOver h = lagerko::gotovina(s, goldenSale(), pause, {60ms, 30ms});
    EXPECT_TRUE(h.done());
    EXPECT_TRUE(h.marked);
    EXPECT_TRUE(ui.messages.empty());
    // One long pause after the XML files, then a short one after each of the two commands.
    EXPECT_EQ(pause.waited, (std::vector<std::chrono::milliseconds>{60ms, 30ms, 30ms}));
    const QStringList xml{QStringLiteral("artikli.xml"), QStringLiteral("artracun.xml"), QStringLiteral("placanja.xml")};
    EXPECT_EQ(till[0], xml);
    // At the first pause no command has been given yet: the files must be complete in the folder
    // before the till is told to read them.
    EXPECT_EQ(mainin, (std::vector<QByteArray>{"<missing>", "prva komanda\r\n", "druga komanda\r\n"}));

    // No till runs in the test, so it is the run itself that removes artikli.xml and artracun.xml;
    // placanja.xml and the last command stay.
    EXPECT_EQ(files("kolmar"), (QStringList{QStringLiteral("mainin.dat"), QStringLiteral("placanja.xml")}));
    EXPECT_EQ(read("kolmar/placanja.xml"), golden("placanja.xml"));
    // The text joins oznaka and stfis: D is the mark just set, and the 0 is stfis, which the
    // hand-over leaves alone.
    EXPECT_EQ(mark("zagfak", "000123"), QStringLiteral("D0"));
    EXPECT_EQ(mark("zagfak", "000124"), QStringLiteral("0"));
    const QStringList recorded{
        u8("000123 2024-03-01 FILTER ULJA 000123 R-100 1.250 1234.50 1543.1250 0"),
        u8("000123 2024-03-01 \"A&B\"<5L>' 7&7 R-200 2.000 15.00 30.0000 0"),
        u8("000123 2024-03-01 ČEP D'ARTAGNAN 8 R-300 0.500 56.67 28.3350 0"),
    };
    EXPECT_EQ(sales(), recorded);

    // a later run sends it all again and records nothing more
    till.clear();
    // Replaces the earlier check, which expects an unmarked header and no sales and would fail on
    // a second run. mainin.dat is present from the first pause this time because the first run
    // left it behind.
    pause.during = [&] { till.push_back(files("kolmar")); };
    EXPECT_TRUE(lagerko::gotovina(s, goldenSale(), pause, {60ms, 30ms}).done());
    ASSERT_FALSE(till.empty());
    EXPECT_EQ(till[0], (QStringList{QStringLiteral("artikli.xml"), QStringLiteral("artracun.xml"),
                                    QStringLiteral("mainin.dat"), QStringLiteral("placanja.xml")}));
    EXPECT_EQ(sales(), recorded);
}

TEST_P(TillReceipt, EachKindMarksOnlyItsOwnHeader)
{
    header("zagfak", "000123");
    header("zagofak", "000123");
    // The files are handed over as usual, but a receipt without a document marks no header and
    // records no sale, even though both tables have its number.
    EXPECT_TRUE(lagerko::gotovina(s, goldenSale(FiscalDocument::None), pause).done());
    EXPECT_EQ(mark("zagfak", "000123"), QStringLiteral("0"));
    EXPECT_EQ(mark("zagofak", "000123"), QStringLiteral("0"));
    EXPECT_TRUE(sales().isEmpty());

    const HandOver h = lagerko::gotovina(s, goldenSale(FiscalDocument::ServiceInvoice), pause);
    EXPECT_TRUE(h.marked);
    EXPECT_EQ(mark("zagfak", "000123"), QStringLiteral("0"));
    EXPECT_EQ(mark("zagofak", "000123"), QStringLiteral("D0"));
    EXPECT_EQ(sales().size(), 3);
    // No lengths were passed, so these are the defaults, 6000 ms and 3000 ms. The list holds two
    // runs, because the pause object is shared.
    EXPECT_EQ(pause.waited, (std::vector<std::chrono::milliseconds>{6000ms, 3000ms, 3000ms, 6000ms, 3000ms, 3000ms}));
}

TEST_P(TillReceipt, AStepThatFailsStopsTheRunAndMarksNothing)
{
    header("zagfak", "000123");
    struct Case { const char *kasa, *missing, *told; bool pauses; };
    // pauses says when the failure strikes. A missing folder or a missing second command is found
    // before the first pause; the first command vanishes during that pause, so exactly one wait is
    // recorded.
    const Case cases[] = {
        {"nema", nullptr, "Folder kase ", false},
        {"kolmar", "korvan/cmd2.txt", "Ne postoji komandni fajl ", false},
        {"kolmar", "korvan/cmd1.txt", "Ne postoji komandni fajl ", true},  // gone after the files were handed
    };
    for (const Case &c : cases) {
        // The cases share one workstation, so messages and waits are cleared for each, and the
        // command files are written again at the end of the round.
        ui.messages.clear();
        pause.waited.clear();
        s.settings.kasaFolder = QString::fromLatin1(c.kasa);
        if (c.missing && !c.pauses)
            QFile::remove(path(c.missing));
        pause.during = [&] {
            if (c.missing && c.pauses)
                QFile::remove(path(c.missing));
        };
        const HandOver h = lagerko::gotovina(s, goldenSale(), pause);
        EXPECT_EQ(h.outcome, HandOver::Outcome::Failed) << c.told;
        ASSERT_EQ(ui.messages.size(), 1u) << c.told;
        EXPECT_TRUE(ui.messages[0].second.startsWith(QString::fromLatin1(c.told))) << ui.messages[0].second.toStdString();
        // The user is told once, and the caller gets the same text in the result.
        EXPECT_EQ(h.message, ui.messages[0].second);
        EXPECT_EQ(pause.waited.size(), c.pauses ? 1u : 0u);
        EXPECT_FALSE(QFileInfo::exists(path("kolmar/mainin.dat")));
        // A failed run leaves no trace in the database, so the sale can be handed over again
        // later.
        EXPECT_EQ(mark("zagfak", "000123"), QStringLiteral("0"));
        EXPECT_TRUE(sales().isEmpty());
        write("korvan/cmd1.txt", "prva komanda\r\n");
        write("korvan/cmd2.txt", "druga komanda\r\n");
    }
    // A till folder that doesn't exist is reported and not created.
    EXPECT_FALSE(QFileInfo::exists(path("nema")));
}

INSTANTIATE_TEST_SUITE_P(Engines, TillReceipt, testing::ValuesIn(testsupport::kDrivers), engineName);
