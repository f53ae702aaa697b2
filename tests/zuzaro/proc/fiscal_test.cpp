/*
 * Checks what the fiscal functions hand to printers, tills, drivers and the invoice service, by
 * reading the files they leave. The fixture gives a session a temporary folder for each outside
 * program and a scratch database for the hand-over rows. A test fills those rows or passes lines
 * directly, calls one function and compares the bytes or the table records, together with the
 * messages shown. Several tests repeat a call while the earlier file is still there, since a
 * receipt not yet taken must survive.
 */
#include "dbfread.h"
#include "serviceprompts.h"
#include "testdb.h"
#include "zuzaro/proc/core/fiscal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using core::Decimal;
using zuzaro::HandOverRow;

namespace {

Decimal dec(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

// A workshop workstation's scratch tables and folders: the working folder
// and, beside it, the folders of the outside programs.
class WorkshopFiscal : public testing::Test {
protected:
    QTemporaryDir dir;
    testsupport::TestDatabase scratchDb{data::Driver::Sqlite};
    ServicePrompts ui;
    // Declared after the scratch database and the prompts it uses, so it is destroyed before them.
    zuzaro::Session s;

    WorkshopFiscal()
    {
        // Opening a file for writing does not create its folder, so all of them are made up front.
        for (const char *f : {"radna", "efiskal", "dp35", "kolmar", "komande", "to_fp"})
            QDir(dir.path()).mkpath(QString::fromLatin1(f));
        s.settings.glavni = path("radna");
        s.settings.fiskal = path("efiskal");
        s.settings.fiskalpFolder = path("dp35");
        s.settings.kasaFolder = path("kolmar");
        s.settings.komandeFolder = path("komande");
        s.settings.drajverFolder = path("to_fp");
        s.scratch = scratchDb.connect(QStringLiteral("zuzaro-scratch"));
        s.prompts = &ui;
    }
    QString path(const char *relative) const { return QDir(dir.path()).filePath(QString::fromLatin1(relative)); }
    QByteArray read(const char *relative) const
    {
        QFile f(path(relative));
        // The marker keeps a file that is not there apart from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void write(const char *relative, const QByteArray &bytes) const
    {
        QFile f(path(relative));
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Sorted by name, so a test can compare the whole list.
    QStringList files(const char *folder) const { return QDir(path(folder)).entryList(QDir::Files, QDir::Name); }

    // The free receipt's hand-over: material and services, the split on the first row.
    void freeReceipt(const Decimal &cash, const Decimal &cheques = 0, const Decimal &card = 0)
    {
        // The lines come to 1200 + 2 * 1500 = 4200. The blanks in " Usluge " and "0 " are
        // deliberate: they show which output trims them.
        HandOverRow m{.brdok = QStringLiteral("000123"), .sifrob = QStringLiteral("3"), .naziv = QStringLiteral("Materijal"),
                      .tarifa = QStringLiteral("20"), .rb = 1, .kolicina = 1, .pcena = dec("1200"), .pvrednost = dec("1200")};
        // The payment split travels in price fields of the first row: cash in ncena, cheques in
        // npcena and card in porez. The second row carries none.
        m.ncena = cash;
        m.npcena = cheques;
        m.porez = card;
        HandOverRow u{.brdok = QStringLiteral("000123"), .sifrob = QStringLiteral("4"), .naziv = QStringLiteral(" Usluge "),
                      .tarifa = QStringLiteral("0 "), .rb = 2, .kolicina = 2, .pcena = dec("1500"), .pvrednost = dec("3000")};
        zuzaro::setHandOverRows(s, {m, u});
    }
};

}  // namespace

TEST_F(WorkshopFiscal, TheXAndZReportsGoToTheWorkingFolderAndThenThePrinter)
{
    // Called twice to show that the second report replaces the file: it stays at 19 bytes, one
    // command with no line end.
    EXPECT_TRUE(zuzaro::fispre35(s).done);
    EXPECT_TRUE(zuzaro::fispre35(s).done);
    EXPECT_TRUE(zuzaro::fisdne35(s).done);
    EXPECT_EQ(read("radna/presek.txt"), QByteArray("69,1,______,_,__;1;"));
    EXPECT_EQ(read("radna/presek.txt").size(), 19);
    EXPECT_EQ(read("dp35/presek.txt"), QByteArray("69,1,______,_,__;1;"));
    EXPECT_EQ(read("dp35/dnevni.txt"), QByteArray("69,1,______,_,__;0;"));
    EXPECT_EQ(files("dp35"), (QStringList{QStringLiteral("dnevni.txt"), QStringLiteral("presek.txt")}));
    EXPECT_TRUE(ui.messages.empty());

    // without the printer's folder the user is told which setting is missing
    s.settings.fiskalpFolder.clear();
    // With the earlier copy gone, the file read at the end can only come from the failing call, so
    // the working folder is written before the missing setting stops it.
    QFile::remove(path("radna/presek.txt"));
    const zuzaro::FiscalResult r = zuzaro::fispre35(s);
    EXPECT_FALSE(r.done);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].second.contains(QStringLiteral("[razmena] fiskalp")));
    EXPECT_EQ(read("radna/presek.txt"), QByteArray("69,1,______,_,__;1;"));
}

TEST_F(WorkshopFiscal, ATillCommandReplacesMaininDatWhateverItHeld)
{
    write("radna/cmd3.txt", "dnevni\r\n");
    // Stored in capitals but asked for in small letters below, so the file must be found whatever
    // its case, also where file names are case-sensitive.
    write("radna/CMD7.TXT", "brisi\r\n");
    // Longer than the commands that follow, so a write that did not cut the file would leave a
    // tail behind.
    write("kolmar/mainin.dat", "an older and longer command");
    EXPECT_TRUE(zuzaro::tillCommand(s, QStringLiteral("cmd3.txt")).done);
    EXPECT_EQ(read("kolmar/mainin.dat"), QByteArray("dnevni\r\n"));
    EXPECT_TRUE(zuzaro::tillCommand(s, QStringLiteral("cmd7.txt")).done);
    EXPECT_EQ(read("kolmar/mainin.dat"), QByteArray("brisi\r\n"));
    EXPECT_EQ(files("kolmar"), QStringList{QStringLiteral("mainin.dat")});

    QFile::remove(path("radna/cmd3.txt"));
    EXPECT_FALSE(zuzaro::tillCommand(s, QStringLiteral("cmd3.txt")).done);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].second.startsWith(QStringLiteral("Ne postoji komandni fajl")));
    // A missing command file leaves the previous command in place.
    EXPECT_EQ(read("kolmar/mainin.dat"), QByteArray("brisi\r\n"));
}

TEST_F(WorkshopFiscal, TheDp35ReceiptCommands)
{
    freeReceipt(dec("4200"), dec("100"), 0);
    // A card amount left in the session; it must neither be printed on this receipt nor be cleared
    // by it.
    s.m.kar = dec("7");
    ASSERT_TRUE(zuzaro::dp35(s).done);
    // The file starts with an empty line and its last line has no line end. Names are filled with
    // blanks to 22 characters and keep a leading blank. Each article has a 107 line with its price
    // and a 52 line with its quantity to three decimals. The 53 lines give the cheque of 100 and
    // the cash of 4200, and a card payment of zero gets no line.
    const QByteArray expected = "\r\n"
                                "107,1,______,_,__;4;4;3;1200.00;Materijal             ;1;[NB];0;0;\r\n"
                                "107,1,______,_,__;4;2;4;1500.00; Usluge               ;1;[NB];0;0;\r\n"
                                "48,1,______,_,__;1;1;1\r\n"
                                "52,1,______,_,__;3;1.000;1200.00;\r\n"
                                "52,1,______,_,__;4;2.000;1500.00;\r\n"
                                "53,1,______,_,__;1;100.00;\r\n"
                                "53,1,______,_,__;0;4200.00;\r\n"
                                "56,1,______,_,__;";
    EXPECT_EQ(read("dp35/000123.txt"), expected);
    // A successful hand-over empties the rows, so the same receipt is not sent twice.
    EXPECT_TRUE(zuzaro::handOverRows(s).isEmpty());
    // the payments of a later request stay as they were
    EXPECT_EQ(s.m.kar, dec("7"));
    EXPECT_TRUE(s.m.cek.isZero());
    EXPECT_TRUE(s.m.got.isZero());
}

TEST_F(WorkshopFiscal, TheDp35ReceiptsEdges)
{
    struct Case {
        const char *name;
        std::function<void(QList<HandOverRow> &)> change;
        const char *file;      // written, or nullptr when refused
        const char *contains;  // in the file, or in the message
    };
    // A code that is too long or holds a separator is refused, since a changed code would mean
    // another article. In a name the separators are replaced by blanks instead: "Ulje; 5W,40"
    // becomes "Ulje  5W 40".
    const Case cases[] = {
        {"a line without price keeps its article line",
         [](QList<HandOverRow> &rows) { rows[1].pcena = 0; }, "000123.txt", "107,1,______,_,__;4;2;4;0.00;"},
        {"a code longer than four characters", [](QList<HandOverRow> &rows) { rows[0].sifrob = QStringLiteral("12345"); },
         nullptr, "12345"},
        {"a code holding a comma", [](QList<HandOverRow> &rows) { rows[0].sifrob = QStringLiteral("1,2"); }, nullptr, "1,2"},
        {"a name holding separators", [](QList<HandOverRow> &rows) { rows[0].naziv = QStringLiteral("Ulje; 5W,40"); },
         "000123.txt", ";3;1200.00;Ulje  5W 40           ;1;[NB]"},
        {"a receipt without a number", [](QList<HandOverRow> &rows) { rows[0].brdok.clear(); }, "01000.txt", "56,1,"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A receipt left by the previous case would block the next one with the same number.
        for (const QString &f : files("dp35"))
            QFile::remove(QDir(path("dp35")).filePath(f));
        ui.messages.clear();
        freeReceipt(dec("4200"));
        QList<HandOverRow> rows = zuzaro::handOverRows(s);
        c.change(rows);
        zuzaro::setHandOverRows(s, rows);
        // Set in every case, but it names the file only when the first row has no brdok.
        s.m.brrac = QStringLiteral("01000");
        const zuzaro::FiscalResult r = zuzaro::dp35(s);
        EXPECT_EQ(r.done, c.file != nullptr);
        if (c.file) {
            EXPECT_EQ(files("dp35"), QStringList{QString::fromLatin1(c.file)});
            EXPECT_TRUE(read((std::string("dp35/") + c.file).c_str()).contains(c.contains));
        } else {
            EXPECT_TRUE(files("dp35").isEmpty());
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_TRUE(ui.messages[0].second.contains(QString::fromLatin1(c.contains)));
            // A refused receipt keeps both rows, so it can be corrected and sent again.
            EXPECT_EQ(zuzaro::handOverRows(s).size(), 2);
        }
    }
    // a receipt the printer has not taken is not overwritten
    freeReceipt(dec("4200"));
    ASSERT_TRUE(zuzaro::dp35(s).done);
    const QByteArray first = read("dp35/000123.txt");
    // A different amount under the same number, so an overwritten file would show.
    freeReceipt(dec("10"));
    EXPECT_FALSE(zuzaro::dp35(s).done);
    EXPECT_EQ(read("dp35/000123.txt"), first);
}

TEST_F(WorkshopFiscal, TheTillReceiptCarriesTheVatGroupOfItsTariffAndHandsBothCommands)
{
    freeReceipt(dec("4200"), 0, dec("50"));
    write("komande/cmd1.txt", "1");
    write("komande/cmd2.txt", "2");
    // The waits go through the callback, so the test records them instead of sleeping.
    QList<std::chrono::milliseconds> pauses;
    s.settings.tillPauseMs = 0;
    s.settings.commandPauseMs = 0;
    ASSERT_TRUE(zuzaro::stampafis(s, [&](std::chrono::milliseconds ms) { pauses << ms; }).done);
    EXPECT_EQ(pauses.size(), 3);
    const QByteArray artikli = read("kolmar/artikli.xml");
    // The description is the code followed by the trimmed name. Tariff "20" gives VAT group 3, and
    // "0 " gives group 1 despite its blank.
    EXPECT_TRUE(artikli.contains("<Plu Des=\"3Materijal\" Price=\"1200.00\" Vat=\"3\" Dep=\"0\" Mes=\"0\">3</Plu>"));
    EXPECT_TRUE(artikli.contains("<Plu Des=\"4Usluge\" Price=\"1500.00\" Vat=\"1\" Dep=\"0\" Mes=\"0\">4</Plu>"));
    // Cash is kind 1 and card kind 3; they follow each other directly because cheques of zero are
    // left out.
    EXPECT_TRUE(read("kolmar/placanja.xml").contains("<Vrsta kol=\"4200\">1</Vrsta>\r\n       <Vrsta kol=\"50\">3</Vrsta>"));
    // Both commands go through the same file, so only the second is left at the end.
    EXPECT_EQ(read("kolmar/mainin.dat"), QByteArray("2"));

    QFile::remove(path("komande/cmd2.txt"));
    QFile::remove(path("kolmar/mainin.dat"));
    EXPECT_FALSE(zuzaro::stampafis(s, [](std::chrono::milliseconds) {}).done);
    // The till is not left with the first command alone.
    EXPECT_FALSE(QFile::exists(path("kolmar/mainin.dat")));
}

TEST_F(WorkshopFiscal, TheDriverTableReceiptAndTheCustomerDisplay)
{
    freeReceipt(dec("3000"), dec("200"), dec("1000"));
    // Has neither pvrednost nor payments, so the amount on the display stays 4200.00. Its price,
    // 1500000.00, takes up all ten places of the CENA column.
    HandOverRow big{.brdok = QStringLiteral("000123"), .sifrob = QStringLiteral("9"), .naziv = QStringLiteral("Motor"),
                    .tarifa = QStringLiteral("20"), .kolicina = 1, .pcena = dec("1500000")};
    QList<HandOverRow> rows = zuzaro::handOverRows(s);
    rows << big;
    zuzaro::setHandOverRows(s, rows);
    // Becomes part of the table's name, ABC_42.dbf.
    s.m.fiskalni = 42;
    ASSERT_TRUE(zuzaro::fp550(s).done);
    EXPECT_EQ(readWithDbfread(path("dp35/cmd_010.dbf")).value(u"records").toArray(),
              jsonArray(R"([["10", "Iznos vaseg racuna je:"], ["20", "     4200.00"]])"));
    const QJsonObject t = readWithDbfread(path("dp35/ABC_42.dbf"));
    EXPECT_EQ(t.value(u"fields").toArray(),
              jsonArray(R"([["ART_ID", "C", 20, 0], ["TAX_ID", "C", 1, 0], ["PLU_NAZIV", "C", 40, 0],)"
                        R"( ["CENA", "N", 10, 2], ["KOLICINA", "N", 12, 3]])"));
    // The articles come first, then the KRAJBONA row, then cheque, card and cash as rows of their
    // own with the amount in the price column and a quantity of zero.
    EXPECT_EQ(t.value(u"records").toArray(),
              jsonArray(R"([["3", "3", "Materijal", "1200.0", "1.0"], ["4", "1", "Usluge", "1500.0", "2.0"],)"
                        R"( ["9", "3", "Motor", "1500000.0", "1.0"], ["KRAJBONA", "1", "KRAJBONA", "1.0", "0.0"],)"
                        R"( ["PAY_1", "1", "PLATI CEKOM", "200.0", "0.0"], ["PAY_2", "1", "PLATI KARTICOM", "1000.0", "0.0"],)"
                        R"( ["PAY_3", "1", "PLATI GOTOVINOM", "3000.0", "0.0"]])"));
    // never over a receipt the driver has not taken
    freeReceipt(dec("1"));
    EXPECT_FALSE(zuzaro::fp550(s).done);
    // Still the first receipt's three articles, closing row and three payments; the new one has
    // only two articles.
    EXPECT_EQ(readWithDbfread(path("dp35/ABC_42.dbf")).value(u"records").toArray().size(), 7);
}

TEST_F(WorkshopFiscal, TheCommandTablesGoToTheDriversFolder)
{
    EXPECT_TRUE(zuzaro::fispre(s).done);
    EXPECT_TRUE(zuzaro::fisdne(s).done);
    EXPECT_TRUE(zuzaro::fisbri(s).done);
    EXPECT_TRUE(zuzaro::fisper(s, QDate(2025, 3, 1), QDate(2025, 3, 31)).done);
    EXPECT_EQ(files("to_fp"), (QStringList{QStringLiteral("CMD_080.dbf"), QStringLiteral("CMD_090.dbf"),
                                           QStringLiteral("CMD_100.dbf"), QStringLiteral("CMD_140.dbf")}));
    EXPECT_EQ(readWithDbfread(path("to_fp/CMD_140.dbf")).value(u"records").toArray(), jsonArray(R"([["140", ""]])"));
    // The period is written as two dates of day, month and two-digit year.
    EXPECT_EQ(readWithDbfread(path("to_fp/CMD_100.dbf")).value(u"records").toArray(),
              jsonArray(R"([["100", "010325-310325"]])"));
}

TEST_F(WorkshopFiscal, AReceiptCarriesItsOwnPaymentsAndASecondBeforeTheFirstIsTakenIsTold)
{
    // Neither amount may reach the request below, which has a single payment of 1200.00.
    s.m.kar = dec("100");  // left by an earlier hand-over
    s.m.cek = dec("50");
    const QList<zuzaro::BonLine> lines{{QStringLiteral("3"), QStringLiteral("Materijal"), QStringLiteral("20"), {}, 1, dec("1200")}};
    const QDateTime at(QDate(2025, 3, 3), QTime(9, 5, 7));
    const zuzaro::RequestSent sent = zuzaro::sendReceipt(s, QStringLiteral("000123"), lines, dec("1200"), QStringLiteral("101234567"), at);
    ASSERT_TRUE(sent.written);
    // The number, then the time 09-05-07, directly followed by the date as 03032025.
    EXPECT_EQ(sent.requestId, QStringLiteral("000123-09-05-0703032025"));
    const QByteArray request = read("efiskal/invoice-000123.req");
    EXPECT_TRUE(request.endsWith("Payments                      1\r\nPayment                       1\r\n"
                                 "Payment.Amount                1200.00\r\nPayment.Type                  1"));
    EXPECT_TRUE(request.contains("BuyerId                       10:101234567\r\n"));
    // The working folder keeps an identical copy of the request.
    EXPECT_EQ(read("radna/a.lst"), request);

    // A minute later and with another amount, so the time in the id does not help: the file is
    // named by the receipt number alone.
    const zuzaro::RequestSent again = zuzaro::sendReceipt(s, QStringLiteral("000123"), lines, dec("5000"), {}, at.addSecs(60));
    EXPECT_FALSE(again.written);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].second.contains(QStringLiteral("invoice-000123.req")));
    EXPECT_EQ(read("efiskal/invoice-000123.req"), request);

    // a price beyond the format: told, nothing written
    ui.messages.clear();
    // A new number, so the refusal comes from the price and not from a request still waiting.
    const zuzaro::RequestSent refused = zuzaro::sendReceipt(
        s, QStringLiteral("000124"), {{QStringLiteral("3"), QStringLiteral("X"), QStringLiteral("20"), {}, 1, dec("9999999999999.99")}},
        0, {}, at);
    EXPECT_FALSE(refused.written);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(files("efiskal"), QStringList{QStringLiteral("invoice-000123.req")});
}
