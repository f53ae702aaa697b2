/*
 * Checks how a receipt becomes a DBF table for the fiscal printer's driver and how the invoice is
 * marked afterwards. The first tests need no database: they look at the rows, the file name and
 * the clearing of the driver's answer folder. The FiscalReceipt tests run the whole hand-over:
 * check the receipt and folder, clear old answers, pause, put the file into to_fp, then mark the
 * header. That order matters, because a receipt that did not go must leave its invoice unmarked,
 * while a failed mark cannot call the receipt back.
 */
#include "dbfread.h"
#include "lagerko/proc/sales/fiscalreceipt.h"
#include "salesfixture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using lagerko::FiscalDocument;
using lagerko::FiscalRow;
using lagerko::HandOver;
using lagerko::Receipt;
using lagerko::ReceiptLine;

namespace {

ReceiptLine line(const char *sifrob, const char *naziv, const char *tarifa, const char *kolicina, const char *pcena)
{
    const Decimal k = dec(kolicina), p = dec(pcena);
    // The value is the plain product, not rounded: 3 x 12.345 stays 37.035.
    return {0, QDate(2024, 3, 1), u8(sifrob), {}, u8(naziv), u8(tarifa), k, p, k * p};
}

// Two items, one priced above what the device takes in one row, paid by
// cheque, card and cash.
Receipt goldenReceipt(FiscalDocument kind = FiscalDocument::GoodsInvoice, const char *brdok = "000123")
{
    // The total is 2 x 1500000 + 1.25 x 640 = 3000800, which the three payments below add up to
    // exactly.
    Receipt r(kind, QStringLiteral("01"), QString::fromLatin1(brdok),
              {line("000123", "FILTER ULJA", "18", "2", "1500000.00"),
               line("4711", "ULJE & ANTIFRIZ ČIŠĆENJE MOTORA 5L PAKOVANJE", "20", "1.25", "640.00")});
    r.leaveCash(dec("1800800"));
    r.leaveCheques(dec("1000000"));
    r.leaveCard(dec("200000"));
    return r;
}

Receipt simple(const char *brdok, FiscalDocument kind = FiscalDocument::GoodsInvoice)
{
    return Receipt(kind, QStringLiteral("01"), QString::fromLatin1(brdok), {line("1", "ULJE", "20", "1", "800")});
}

// One row reads as article|tax group|name|price|quantity, with two decimals for the price and
// three for the quantity.
std::string text(const QList<FiscalRow> &rows)
{
    QStringList out;
    for (const FiscalRow &r : rows)
        out << QStringLiteral("%1|%2|%3|%4|%5").arg(r.artId, r.taxId, r.pluNaziv, r.cena.toString(2), r.kolicina.toString(3));
    return out.join(u"; ").toStdString();
}

}  // namespace

TEST(FiscalReceiptRows, ItemRowsSplitLargePricesAndCarryTheTaxGroup)
{
    struct Case { const char *tarifa, *kolicina, *pcena, *rows; };
    // A price above 999999.00 is spread over several rows that each repeat the full quantity, so 2
    // x 999999 + 2 x 500001 is still 3000000. An exact multiple such as 1999998 gives no extra row
    // of zero. Rounding to two decimals comes before the split, so 999999.004 stays one row.
    // Tariff 18, with or without a blank after it, gives group 3 and the other tariffs here give
    // 4.
    const Case cases[] = {
        {"18", "2", "1500000", "A|3|N|999999.00|2.000; A|3|N|500001.00|2.000"},
        {"18 ", "1", "2000000", "A|3|N|999999.00|1.000; A|3|N|999999.00|1.000; A|3|N|2.00|1.000"},
        {"03", "1", "1999998", "A|4|N|999999.00|1.000; A|4|N|999999.00|1.000"},
        {"20", "0.5", "999999.00", "A|4|N|999999.00|0.500"},
        {"", "1", "999999.004", "A|4|N|999999.00|1.000"},  // the price as the device gets it
        {"20", "3", "12.345", "A|4|N|12.35|3.000"},  // 37.05 to pay where the screen shows 37.04
    };
    for (const Case &c : cases) {
        Receipt r(FiscalDocument::None, {}, QStringLiteral("000123"), {line("A", "N", c.tarifa, c.kolicina, c.pcena)});
        r.leaveCash(0);  // paid by cheque: no cash row
        QList<FiscalRow> rows = lagerko::fiscalReceiptRows(r);
        // The end row divides the items from the payments, so the rows before it are the items
        // alone.
        const qsizetype end = rows.indexOf(
            FiscalRow{QStringLiteral("KRAJBONA"), QStringLiteral("1"), QStringLiteral("KRAJBONA"), 1, 0});
        // Fails both when the end row is missing (-1) and when no item precedes it (0).
        ASSERT_GT(end, 0) << c.pcena;
        EXPECT_EQ(text(rows.first(end)), c.rows) << c.pcena;
    }
}

TEST(FiscalReceiptRows, PaymentRowsComeAfterTheEndRowInTheirOrder)
{
    struct Case { const char *cash, *cheques, *card, *payments; };
    // The receipt comes to 800. Untouched, it is all cash; with cash set to 0 it moves to cheques;
    // with 500 cash and 200 cheques the remaining 100 goes to the card. Cash may exceed the total,
    // as the 1000 does, and is written as given. A payment of zero gets no row.
    const Case cases[] = {
        {"1000", nullptr, nullptr, "PAY_3|1|PLATI GOTOVINOM|1000.00|0.000"},
        {"0", nullptr, nullptr, "PAY_1|1|PLATI CEKOM|800.00|0.000"},
        {nullptr, nullptr, nullptr, "PAY_3|1|PLATI GOTOVINOM|800.00|0.000"},
        {"500", "200", nullptr,
         "PAY_1|1|PLATI CEKOM|200.00|0.000; PAY_2|1|PLATI KARTICOM|100.00|0.000; PAY_3|1|PLATI GOTOVINOM|500.00|0.000"},
        {"0", "0", "800", "PAY_2|1|PLATI KARTICOM|800.00|0.000"},
    };
    for (const Case &c : cases) {
        Receipt r = simple("000123");
        // Where a case gives no amount, the field is left with the value it already has, as when a
        // user passes through it. Cash, cheques and card go in this order because the later
        // amounts depend on the earlier ones.
        r.leaveCash(c.cash ? dec(c.cash) : r.cash());
        r.leaveCheques(c.cheques ? dec(c.cheques) : r.cheques());
        r.leaveCard(c.card ? dec(c.card) : r.card());
        const QList<FiscalRow> rows = lagerko::fiscalReceiptRows(r);
        // Skips the single item row and the end row.
        EXPECT_EQ(text(rows.mid(2)), c.payments) << (c.cash ? c.cash : "-");
    }
}

TEST(FiscalReceiptRows, TheFileNameIsKeptFromCharactersThreeToSix)
{
    EXPECT_EQ(lagerko::fiscalReceiptFileName(QStringLiteral("000123")), QStringLiteral("ABC_0123.dbf"));
    // Numbers that differ only in their first two characters share a file name; the test of a
    // receipt not yet taken relies on this.
    EXPECT_EQ(lagerko::fiscalReceiptFileName(QStringLiteral("010123")), QStringLiteral("ABC_0123.dbf"));
    EXPECT_EQ(lagerko::fiscalReceiptFileName(QStringLiteral("00 12")), QStringLiteral("ABC_12.dbf"));
}

TEST(EmptyDriverOutput, RemovesOnlyThePlainFilesOfTheDriversOwnFolder)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    for (const char *folder : {"lnk/to_fp", "lnk/from_fp/arhiva", "drugo/fp", "drugo/from_fp"})
        root.mkpath(QString::fromLatin1(folder));
    // A failed ASSERT leaves only this lambda, not the test.
    const auto touch = [&](const char *file) {
        QFile f(root.filePath(QString::fromLatin1(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    for (const char *file : {"lnk/from_fp/odgovor.txt", "lnk/from_fp/ABC_0123.dbf", "lnk/from_fp/arhiva/stari.txt",
                             "lnk/to_fp/CMD_090.dbf", "tudji.txt", "drugo/from_fp/odgovor.txt"})
        touch(file);
    // The link lies in the folder to be emptied but points outside it. Both the link and its
    // target must remain.
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("tudji.txt")), root.filePath(QStringLiteral("lnk/from_fp/veza"))));

    lagerko::emptyDriverOutput(root.filePath(QStringLiteral("drugo/fp")));  // not a to_fp folder: its neighbour stays
    EXPECT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("drugo/from_fp/odgovor.txt"))));

    lagerko::emptyDriverOutput(root.filePath(QStringLiteral("lnk/to_fp")));
    // QDir::System is included so that a link whose target has gone would still be listed.
    EXPECT_EQ(QDir(root.filePath(QStringLiteral("lnk/from_fp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              (QStringList{QStringLiteral("arhiva"), QStringLiteral("veza")}));
    for (const char *kept : {"lnk/from_fp/arhiva/stari.txt", "lnk/to_fp/CMD_090.dbf", "tudji.txt"})
        EXPECT_TRUE(QFileInfo::exists(root.filePath(QString::fromLatin1(kept)))) << kept;
}

class FiscalReceipt : public SalesFixture {
protected:
    QString receipt(const char *name = "ABC_0123.dbf") const
    {
        return QDir(path("dorsanik/exch/lnk/to_fp")).filePath(QString::fromLatin1(name));
    }
};

TEST_P(FiscalReceipt, WritesTheTableWholeAndOnlyThenMarksTheInvoice)
{
    header("zagfak", "000123");
    header("zagfak", "000124");
    // An answer left from an earlier receipt, which must be gone before the new one is handed
    // over.
    write("dorsanik/exch/lnk/from_fp/odgovor.txt", "ok");
    // Runs while fiskal() pauses. By then the old answer is removed, but nothing is in to_fp yet,
    // not even under a temporary name, and the invoice is unmarked.
    pause.during = [&] {
        EXPECT_TRUE(files("dorsanik/exch/lnk/from_fp").isEmpty());
        EXPECT_TRUE(files("dorsanik/exch/lnk/to_fp").isEmpty());
        EXPECT_EQ(mark("zagfak", "000123"), QStringLiteral("0"));
    };

    const HandOver h = lagerko::fiskal(s, goldenReceipt(), pause, {250ms});
    EXPECT_TRUE(h.done());
    EXPECT_TRUE(h.marked);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(pause.waited, (std::vector<std::chrono::milliseconds>{250ms}));
    EXPECT_EQ(files("dorsanik/exch/lnk/to_fp"), QStringList{QStringLiteral("ABC_0123.dbf")});
    expectGoldenDbf(receipt(), "ABC_0123.dbf");

    // Reads the file back with a separate DBF reader, so field types, widths and code page are
    // checked apart from the byte comparison above.
    const QJsonObject t = readWithDbfread(receipt());
    EXPECT_EQ(t.value(u"encoding").toString(), QStringLiteral("cp1250"));
    EXPECT_EQ(t.value(u"fields").toArray(),
              jsonArray(R"([["ART_ID", "C", 20, 0], ["TAX_ID", "C", 1, 0], ["PLU_NAZIV", "C", 40, 0],
                            ["CENA", "N", 10, 2], ["KOLICINA", "N", 12, 3]])"));
    // The long name ends after MOTORA, well short of the 40 characters of its field. Letters such
    // as Č and Š must survive the cp1250 encoding.
    EXPECT_EQ(t.value(u"records").toArray(), jsonArray(R"([
        ["000123", "3", "FILTER ULJA", "999999.0", "2.0"],
        ["000123", "3", "FILTER ULJA", "500001.0", "2.0"],
        ["4711", "4", "ULJE & ANTIFRIZ ČIŠĆENJE MOTORA", "640.0", "1.25"],
        ["KRAJBONA", "1", "KRAJBONA", "1.0", "0.0"],
        ["PAY_1", "1", "PLATI CEKOM", "1000000.0", "0.0"],
        ["PAY_2", "1", "PLATI KARTICOM", "200000.0", "0.0"],
        ["PAY_3", "1", "PLATI GOTOVINOM", "1800800.0", "0.0"]])"));

    EXPECT_EQ(mark("zagfak", "000123"), QStringLiteral("D1"));
    EXPECT_EQ(mark("zagfak", "000124"), QStringLiteral("0"));
}

TEST_P(FiscalReceipt, EachKindMarksItsOwnHeaderOnly)
{
    // Both tables hold the same number, so marking by number alone in the wrong table would be
    // seen.
    header("zagfak", "000123");
    header("zagofak", "000123");
    struct Case { FiscalDocument kind; const char *file, *zagfak, *zagofak; };
    const Case cases[] = {
        {FiscalDocument::None, "ABC_0001.dbf", "0", "0"},
        {FiscalDocument::ServiceInvoice, "ABC_0123.dbf", "0", "D1"},
    };
    for (const Case &c : cases) {
        const HandOver h = lagerko::fiskal(s, simple(c.kind == FiscalDocument::None ? "000001" : "000123", c.kind), pause);
        EXPECT_TRUE(h.done());
        EXPECT_EQ(h.marked, c.kind != FiscalDocument::None);
        EXPECT_TRUE(QFileInfo::exists(receipt(c.file))) << c.file;
        EXPECT_EQ(mark("zagfak", "000123"), QString::fromLatin1(c.zagfak));
        EXPECT_EQ(mark("zagofak", "000123"), QString::fromLatin1(c.zagofak));
    }
    // an invoice that is not there is not marked; the receipt goes all the same
    const HandOver h = lagerko::fiskal(s, simple("000999"), pause);
    EXPECT_TRUE(h.done());
    EXPECT_FALSE(h.marked);
    EXPECT_TRUE(QFileInfo::exists(receipt("ABC_0999.dbf")));
    EXPECT_TRUE(ui.messages.empty());
    // Three hand-overs without a wait of their own each paused for the default second.
    EXPECT_EQ(pause.waited, (std::vector<std::chrono::milliseconds>{1000ms, 1000ms, 1000ms}));
}

TEST_P(FiscalReceipt, AReceiptTheDriverHasNotTakenIsNeverOverwritten)
{
    header("zagfak", "000123");
    header("zagfak", "010123");
    // Leaves ABC_0123.dbf in the folder, the very name that invoice 010123 also needs.
    ASSERT_TRUE(lagerko::fiskal(s, goldenReceipt(), pause).done());
    const QByteArray first = read("dorsanik/exch/lnk/to_fp/ABC_0123.dbf");
    const QString told = QStringLiteral("Fiskalni stampac jos nije preuzeo prethodni racun ABC_0123.dbf");

    HandOver h = lagerko::fiskal(s, simple("010123"), pause);
    EXPECT_EQ(h.outcome, HandOver::Outcome::NotTaken);
    EXPECT_EQ(h.message, told);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], std::make_pair(QStringLiteral("Upozorenje"), told));
    EXPECT_EQ(read("dorsanik/exch/lnk/to_fp/ABC_0123.dbf"), first);
    EXPECT_EQ(mark("zagfak", "010123"), QStringLiteral("0"));

    // another workstation puts its receipt there while this one pauses
    ASSERT_TRUE(QFile::remove(receipt()));
    // The folder was free when the call began, so the file has to be looked for again after the
    // pause. The other workstation's content must survive.
    pause.during = [&] { write("dorsanik/exch/lnk/to_fp/ABC_0123.dbf", "drugi"); };
    h = lagerko::fiskal(s, simple("010123"), pause);
    EXPECT_EQ(h.outcome, HandOver::Outcome::NotTaken);
    EXPECT_EQ(read("dorsanik/exch/lnk/to_fp/ABC_0123.dbf"), QByteArray("drugi"));
    EXPECT_EQ(mark("zagfak", "010123"), QStringLiteral("0"));
    // The refused attempt leaves no second file behind.
    EXPECT_EQ(files("dorsanik/exch/lnk/to_fp"), QStringList{QStringLiteral("ABC_0123.dbf")});

    // taken by the driver: the next one goes
    pause.during = {};
    ASSERT_TRUE(QFile::remove(receipt()));
    EXPECT_TRUE(lagerko::fiskal(s, simple("010123"), pause).done());
    EXPECT_EQ(mark("zagfak", "010123"), QStringLiteral("D1"));
}

TEST_P(FiscalReceipt, WhatStopsTheReceiptIsToldAndLeavesTheInvoiceUnmarked)
{
    header("zagfak", "000123");
    Receipt tooMuch = simple("000123");
    // Cheques of 800 cover the whole receipt, so one hundredth on the card is already too much.
    tooMuch.leaveCash(0);
    tooMuch.leaveCheques(dec("800"));
    tooMuch.leaveCard(dec("0.01"));
    Receipt empty = simple("000123");
    empty.removeLine(0);
    struct Case { Receipt receipt; const char *fiskal; HandOver::Outcome outcome; const char *told; };
    // In the last case characters three to six of the number are "../1", which cannot go into a
    // file name, so the number is refused before a path is used.
    const Case cases[] = {
        {tooMuch, "dorsanik/exch/lnk/to_fp", HandOver::Outcome::Refused,
         "Cekovi i kartica zajedno ne mogu biti veci od iznosa racuna"},
        {empty, "dorsanik/exch/lnk/to_fp", HandOver::Outcome::Refused, "Racun nema nijednu stavku"},
        {simple("000123"), "nema/exch/lnk/to_fp", HandOver::Outcome::Failed, "Folder fiskalnog stampaca "},
        {simple("0/../123"), "dorsanik/exch/lnk/to_fp", HandOver::Outcome::Refused,
         "Neispravan broj dokumenta za fiskalni racun"},
    };
    for (const Case &c : cases) {
        ui.messages.clear();
        s.settings.fiskalFolder = QString::fromLatin1(c.fiskal);
        const HandOver h = lagerko::fiskal(s, c.receipt, pause);
        EXPECT_EQ(h.outcome, c.outcome) << c.told;
        ASSERT_EQ(ui.messages.size(), 1u) << c.told;
        // Only the beginning is compared because the folder message goes on after these words.
        EXPECT_TRUE(ui.messages[0].second.startsWith(QString::fromLatin1(c.told))) << ui.messages[0].second.toStdString();
        EXPECT_EQ(h.message, ui.messages[0].second);
        EXPECT_FALSE(h.marked);
    }
    EXPECT_TRUE(files("dorsanik/exch/lnk/to_fp").isEmpty());
    // A missing folder is reported, not created.
    EXPECT_FALSE(QFileInfo::exists(path("nema")));
    // All four cases are settled before the pause.
    EXPECT_TRUE(pause.waited.empty());
    EXPECT_EQ(mark("zagfak", "000123"), QStringLiteral("0"));
}

TEST_P(FiscalReceipt, AMarkThatCannotBeWrittenIsToldAfterTheReceiptWent)
{
    header("zagfak", "000123");
    if (GetParam() == data::Driver::Sqlite)  // the container's write lock: give up at once
        db().exec(QStringLiteral("PRAGMA busy_timeout = 50"));
    auto other = this->other();
    // The second connection keeps the header row locked until the test ends, so the mark cannot be
    // written during the call. It is declared after the connection it uses and therefore released
    // first.
    data::Transaction held(*other);
    held.lockRows(QStringLiteral("zagfak"), QStringLiteral("brdok = ?"), {txt("000123")});
    // Declines another try; the hand-over then ends with a message instead of waiting for the
    // lock.
    ui.onRetryLock = [] { return false; };

    const HandOver h = lagerko::fiskal(s, simple("000123"), pause);
    // The outcome is still done: the file is with the driver, and only the marked flag tells that
    // the invoice was not updated.
    EXPECT_TRUE(h.done());
    EXPECT_FALSE(h.marked);
    EXPECT_TRUE(QFileInfo::exists(receipt()));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].second,
              QStringLiteral("Racun je predat fiskalnom stampacu, ali faktura nije oznacena kao fiskalizovana"));
    EXPECT_EQ(h.message, ui.messages[0].second);
}

// Runs the FiscalReceipt tests once for each database driver; the plain TEST cases above run once.
INSTANTIATE_TEST_SUITE_P(Engines, FiscalReceipt, testing::ValuesIn(testsupport::kDrivers), engineName);
