/*
 * Builds invoice requests from one sample order and compares them, as bytes and as files, with
 * what the format requires. The tests start from order123(), change a few fields and pass the
 * result either to invoiceRequestBytes(), which returns the bytes, or to writeInvoiceRequest(),
 * which also leaves files in two folders. Expected lines come from line(), so a key or value in
 * the wrong column counts as missing. The folders are temporary, so no test depends on files of
 * another.
 */
#include "common/core/apperror.h"
#include "common/exchange/invoicerequest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using core::Decimal;
using exchange::InvoiceRequest;
using exchange::RequestItem;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

Decimal dec(const char *text)
{
    // Amounts are given as text, so a value such as 10.005 is exact and its rounding can be
    // predicted.
    return Decimal::fromString(QString::fromLatin1(text));
}

// The work order of the worked example: 000123 with VAT, material 1,200.00
// and services 3,000.00, cash 4,200.00, no PIB, at 09:05:07 on 3 March 2025.
InvoiceRequest order123()
{
    InvoiceRequest r;
    r.number = QStringLiteral("000123");
    r.at = QDateTime(QDate(2025, 3, 3), QTime(9, 5, 7));
    // The two lines add up to the cash below: 1200.00 + 3000.00 = 4200.00.
    r.items = {{QStringLiteral("Materijal"), QStringLiteral("3"), {}, QStringLiteral("20"), 1, dec("1200.00")},
               {QStringLiteral("Usluge"), QStringLiteral("4"), {}, QStringLiteral("20"), 1, dec("3000.00")}};
    r.payments.cash = dec("4200.00");
    return r;
}

QByteArray line(const char *key, const QByteArray &value)
{
    // A key is padded with spaces to 30 characters and the value follows at once: RequestId has 9
    // letters, so 21 spaces come before its value. A longer key would not be cut.
    return QByteArray(key).leftJustified(30, ' ') + value;
}

}  // namespace

TEST(InvoiceRequest, TheWorkedExampleIsWrittenByteForByte)
{
    QTemporaryDir work, efiscal;
    // The e-fiscal folder comes first and the working folder second. ASSERT stops the test here,
    // since the checks below need the file.
    ASSERT_EQ(exchange::writeInvoiceRequest(efiscal.path(), work.path(), order123()), exchange::RequestWritten::Written);
    EXPECT_EQ(QDir(efiscal.path()).entryList(QDir::Files), QStringList{QStringLiteral("invoice-000123.req")});
    const QByteArray bytes = readAll(efiscal.filePath(QStringLiteral("invoice-000123.req")));
    EXPECT_EQ(bytes, readAll(QStringLiteral(EXCHANGE_GOLDEN_DIR "/invoice-000123.req")));
    // Thirty pieces mean 29 line breaks, as the last line has none. A break at the end would add
    // an empty piece and give 31.
    EXPECT_EQ(bytes.split('\n').size(), 30);
    EXPECT_FALSE(bytes.endsWith('\n'));
    // The id joins the number, the time with dashes and the date without a separator: 000123, then
    // 09-05-07, then 03032025.
    EXPECT_TRUE(bytes.contains(line("RequestId", "000123-09-05-0703032025")));
    EXPECT_TRUE(bytes.contains(line("Item.Labels", "\xD0\x82")));
    // the composed file stays in the working folder
    EXPECT_EQ(readAll(work.filePath(QStringLiteral("a.lst"))), bytes);
}

TEST(InvoiceRequest, EdgesOfTheFormat)
{
    struct Case {
        const char *name;
        std::function<void(InvoiceRequest &)> change;
        // Pieces that must or must not occur anywhere in the bytes. A piece spanning several lines
        // also fixes their order and that nothing stands between them.
        QList<QByteArray> present, absent;
    };
    // In the expected bytes some plain letters are written as hex too, such as \x65 for e. A hex
    // escape takes in all hex digits that follow, so an e or a typed directly after one would
    // become part of it. The name in the code page case has spaces at both ends, and the expected
    // line shows them trimmed.
    const Case cases[] = {
        {"an order without VAT",
         [](InvoiceRequest &r) {
             r.items[0].code = QStringLiteral("10");
             r.items[1].code = QStringLiteral("11");
             // The space after the 0 must not change the label found. Each label is checked
             // together with the total below it, which proves that both items got it, and the
             // label of tariff 20 must be gone.
             r.items[0].tariff = r.items[1].tariff = QStringLiteral("0 ");
         },
         {line("Item.Code", "10") + "\r\n", line("Item.Labels", "\xD0\x90") + "\r\n" + line("Item.TotalAmount", "1200.00"),
          line("Item.Labels", "\xD0\x90") + "\r\n" + line("Item.TotalAmount", "3000.00")},
         {"\xD0\x82"}},
        {"a tariff 10 and a tariff without label",
         [](InvoiceRequest &r) {
             r.items[0].tariff = QStringLiteral("10");
             // A blank tariff leaves the bare key: the line ends right after Item.Labels, without
             // the padding that line() would add.
             r.items[1].tariff = QStringLiteral("  ");
         },
         {line("Item.Labels", "\xD0\x95") + "\r\n", "\r\nItem.Labels\r\nItem.TotalAmount"},
         {}},
        {"a PIB of nine digits",
         [](InvoiceRequest &r) { r.buyerId = QStringLiteral(" 101234567 "); },
         {line("TransactionType", "0") + "\r\n" + line("BuyerId", "10:101234567") + "\r\n" + line("InvoiceNumber", "000123")},
         {}},
        {"cash 0",
         [](InvoiceRequest &r) { r.payments.cash = 0; },
         {"\r\n\r\n" + line("Payments", "0")},
         {"Payment.Amount", "Payment "}},
        {"no line left",
         [](InvoiceRequest &r) {
             // Empty sections still appear with the count 0, each after a blank line. The absent
             // text ends in a space, so it matches an item's own line but not the Items count.
             r.items.clear();
             r.payments.cash = 0;
         },
         {line("InvoiceNumber", "000123") + "\r\n\r\n" + line("Items", "0") + "\r\n\r\n" + line("Payments", "0")},
         {"Item "}},
        {"cash 5,000.00 and a card payment",
         [](InvoiceRequest &r) {
             // Cash above the order's 4200.00 is written as given, not cut to the total. A
             // negative card amount still counts as a second payment, and both get two decimals:
             // -1.5 becomes -1.50.
             r.payments.cash = dec("5000");
             r.payments.card = dec("-1.5");
         },
         {line("Payments", "2") + "\r\n" + line("Payment", "1") + "\r\n" + line("Payment.Amount", "5000.00") + "\r\n"
              + line("Payment.Type", "1") + "\r\n" + line("Payment", "2") + "\r\n" + line("Payment.Amount", "-1.50")
              + "\r\n" + line("Payment.Type", "2")},
         {}},
        {"letters of the code page",
         [](InvoiceRequest &r) { r.items[0].name = QStringLiteral(" Čep ćošak šarža žica đon "); },
         {line("Item.Name", "\xC8\x65p \xE6o\x9A\x61k \x9A\x61r\x9E\x61 \x9Eica \xF0on") + "\r\n",
          line("Item.Labels", "\xD0\x82")},
         {"\xC3"}},
        {"a free receipt of quantity 2 at price 0",
         [](InvoiceRequest &r) {
             // A price of 0 does not drop the line: quantity, price and total are all written, the
             // quantity with three decimals.
             r.items[0].quantity = 2;
             r.items[0].price = 0;
         },
         {line("Item.Quantity", "2.000") + "\r\n" + line("Item.Price", "0.00") + "\r\n" + line("Item.Labels", "\xD0\x82")
          + "\r\n" + line("Item.TotalAmount", "0.00")},
         {}},
        {"a unit and a line total rounded",
         [](InvoiceRequest &r) {
             r.items[0].unit = QStringLiteral("KOM");
             r.items[0].quantity = dec("0.333");
             // The price is an exact half and rounds up, 10.005 to 10.01. The total is 0.333 x
             // 10.005 = 3.331665, written as 3.33.
             r.items[0].price = dec("10.005");
         },
         {line("Item.Unit", "KOM"), line("Item.Price", "10.01") + "\r\n", line("Item.TotalAmount", "3.33")},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh order for each case, so that changes do not add up.
        InvoiceRequest r = order123();
        c.change(r);
        const QByteArray bytes = exchange::invoiceRequestBytes(r);
        for (const QByteArray &p : c.present)
            EXPECT_TRUE(bytes.contains(p)) << p.toStdString() << "\n---\n" << bytes.toStdString();
        for (const QByteArray &a : c.absent)
            EXPECT_FALSE(bytes.contains(a)) << a.toStdString();
        EXPECT_FALSE(bytes.endsWith("\r\n"));
    }
}

TEST(InvoiceRequest, AValueBeyondTheFormatOrALineBreakIsRefusedAndNothingIsWritten)
{
    struct Case {
        const char *name;
        std::function<void(InvoiceRequest &)> change;
    };
    const Case cases[] = {
        {"a price of 16 characters", [](InvoiceRequest &r) { r.items[0].price = dec("1234567890123.00"); }},
        {"a quantity of 11 characters", [](InvoiceRequest &r) { r.items[0].quantity = dec("1234567.000"); }},
        {"a line total of 13 characters",
         [](InvoiceRequest &r) {
             // Quantity and price each fit their own field here. Only the product is too long:
             // 1000 x 1000000.00 = 1000000000.00, which is 13 characters.
             r.items[0].quantity = 1000;
             r.items[0].price = dec("1000000.00");
         }},
        {"a payment of 13 characters", [](InvoiceRequest &r) { r.payments.cash = dec("1000000000.00"); }},
        {"a name holding a line break", [](InvoiceRequest &r) { r.items[1].name = QStringLiteral("Usluge\r\nItems 9"); }},
        {"a PIB holding a line break", [](InvoiceRequest &r) { r.buyerId = QStringLiteral("123\n"); }},
        {"a number that is no file name", [](InvoiceRequest &r) { r.number = QStringLiteral("../x"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir work, efiscal;
        InvoiceRequest r = order123();
        c.change(r);
        // A try block instead of EXPECT_THROW, because the start of the message is checked as
        // well.
        try {
            exchange::writeInvoiceRequest(efiscal.path(), work.path(), r);
            ADD_FAILURE() << "written";
        } catch (const core::AppError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Fiskalni racun nije poslat: "))) << e.message().toStdString();
        }
        EXPECT_TRUE(QDir(efiscal.path()).entryList(QDir::Files).isEmpty());
        // The working folder is empty too, so the refusal comes before a.lst is written.
        EXPECT_TRUE(QDir(work.path()).entryList(QDir::Files).isEmpty());
    }
    // the largest values the format carries still go
    InvoiceRequest r = order123();
    r.items[0].price = dec("999999999999.99");
    // Quantity 0 keeps the line total at 0.00, so the 15 characters of the price are tested alone.
    r.items[0].quantity = 0;
    r.items[1].quantity = dec("999999.999");
    // The product is 999989999.00001, written as 999989999.00: 12 characters, one less than the
    // refused total.
    r.items[1].price = dec("999.99");
    r.payments.cash = dec("999999999.99");
    EXPECT_NO_THROW(exchange::invoiceRequestBytes(r));
}

TEST(InvoiceRequest, ARequestNotYetTakenStaysAndOthersAreNotErased)
{
    QTemporaryDir work, efiscal;
    QFile other(efiscal.filePath(QStringLiteral("invoice-000122.req")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("from another workstation");
    other.close();

    ASSERT_EQ(exchange::writeInvoiceRequest(efiscal.path(), work.path(), order123()), exchange::RequestWritten::Written);
    const QByteArray first = readAll(efiscal.filePath(QStringLiteral("invoice-000123.req")));
    InvoiceRequest second = order123();
    // A different amount, so that an overwritten file would differ from the first.
    second.payments.cash = dec("5000");
    // Pending is a result and not an error: the earlier request is still in the folder, and its
    // bytes must stay.
    EXPECT_EQ(exchange::writeInvoiceRequest(efiscal.path(), work.path(), second), exchange::RequestWritten::Pending);
    EXPECT_EQ(readAll(efiscal.filePath(QStringLiteral("invoice-000123.req"))), first);
    EXPECT_EQ(readAll(efiscal.filePath(QStringLiteral("invoice-000122.req"))), QByteArray("from another workstation"));
    EXPECT_EQ(QDir(efiscal.path()).entryList(QDir::Files).size(), 2);

    // no e-fiscal folder set: the working folder
    QTemporaryDir alone;
    // With an empty folder name the request lands beside a.lst in the working folder. The expected
    // list needs its outer parentheses, as the macro would otherwise split it at the comma.
    EXPECT_EQ(exchange::writeInvoiceRequest({}, alone.path(), order123()), exchange::RequestWritten::Written);
    EXPECT_EQ(QDir(alone.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("a.lst"), QStringLiteral("invoice-000123.req")}));
}
