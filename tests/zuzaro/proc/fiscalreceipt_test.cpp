/*
 * Checks how a fiscal receipt is worked out from its lines and how it leaves the program. The
 * first two tests need no database: they edit a FiscalReceipt or a FreeReceipt and look at its
 * sums. The FiscalReceiptSent tests then send receipts through the session `s` and read back what
 * that leaves behind: the request file in the `efiskal` folder, the mark on the order and the
 * session's own fields. Those run once per database engine.
 */
#include "workshopfixture.h"
#include "zuzaro/proc/core/fiscalreceipt.h"
#include "zuzaro/proc/workorders/orderdocuments.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using core::Decimal;
using zuzaro::FiscalReceipt;
using zuzaro::HandOverRow;

namespace {

// Amounts go in as text because a double can't hold 1000.005 exactly, and the rounding check below
// turns on that half.
Decimal dec(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

HandOverRow line(const char *sifrob, const char *naziv, const char *pcena)
{
    HandOverRow r;
    r.brdok = QStringLiteral("000123");
    r.sifrob = QString::fromLatin1(sifrob);
    r.naziv = QString::fromLatin1(naziv);
    r.tarifa = QStringLiteral("20");
    r.kolicina = 1;
    r.pcena = r.pvrednost = dec(pcena);
    return r;
}

FiscalReceipt order123()
{
    return FiscalReceipt(QStringLiteral("000123"), {line("3", "Materijal", "1200"), line("4", "Usluge", "3000")});
}

}  // namespace

TEST(FiscalReceiptDialog, TheTotalTheCashAndTheChange)
{
    FiscalReceipt r = order123();
    EXPECT_EQ(r.total(), dec("4200"));
    EXPECT_EQ(r.cash(), dec("4200"));
    r.leaveCash(dec("5000"));
    // Change is total less cash, 4200 - 5000, so money due back to the buyer is negative.
    EXPECT_EQ(r.change(), dec("-800"));

    // an edited cell counts again, as F8 does
    r.setQuantity(1, 2);
    EXPECT_EQ(r.lines()[1].pvrednost, dec("6000"));
    EXPECT_EQ(r.total(), dec("7200"));
    // Recounting puts the cash back to the new total and drops the 5000 typed before.
    EXPECT_EQ(r.cash(), dec("7200"));
    r.setPrice(0, dec("1000.005"));
    // The half goes up: 1 x 1000.005 is kept as 1000.01.
    EXPECT_EQ(r.lines()[0].pvrednost, dec("1000.01"));
    EXPECT_EQ(r.total(), dec("7000.01"));
    EXPECT_EQ(r.change(), dec("-800"));  // "Povracaj:" follows when the cash box is left
    r.leaveCash(dec("7000.01"));
    EXPECT_EQ(r.change(), Decimal());

    r.removeLine(0);
    ASSERT_EQ(r.lines().size(), 1);
    EXPECT_EQ(r.lines()[0].rb, 1);
    EXPECT_EQ(r.total(), dec("6000"));
    EXPECT_EQ(r.cash(), dec("6000"));
    r.removeLine(0);
    EXPECT_TRUE(r.lines().isEmpty());
    EXPECT_EQ(r.total(), Decimal());
    EXPECT_EQ(r.cash(), Decimal());

    r.setPib(QStringLiteral(" 10-123 456;7\n89012345"));
    // Space, hyphen, semicolon and newline fall out, and of the 17 digits left the first 12 are
    // kept.
    EXPECT_EQ(r.pib(), QStringLiteral("101234567890"));
}

TEST(FiscalReceiptDialog, TheFreeReceiptsLines)
{
    zuzaro::FreeReceipt r{2, 0, dec("1.5"), dec("2000")};
    // A price of zero drops the material line altogether, which is why the services line comes
    // first below.
    EXPECT_EQ(r.materijal(), Decimal());
    EXPECT_EQ(r.ukupno(), dec("3000"));
    const QList<HandOverRow> lines = r.lines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].sifrob, QStringLiteral("4"));
    EXPECT_EQ(lines[0].naziv, QStringLiteral("Usluge"));
    EXPECT_EQ(lines[0].tarifa, QStringLiteral("20"));
    // `ncena` carries the sum of the whole receipt, not of its own line: 1.5 x 2000 = 3000 here,
    // and 2 x 100 + 3000 = 3200 on the services line once material has a price.
    EXPECT_EQ(lines[0].ncena, dec("3000"));

    r.matCena = dec("100");
    ASSERT_EQ(r.lines().size(), 2);
    EXPECT_EQ(r.lines()[0].sifrob, QStringLiteral("3"));
    EXPECT_EQ(r.lines()[1].ncena, dec("3200"));
}

namespace {

class FiscalReceiptSent : public WorkshopFixture {
protected:
    QTemporaryDir dir;
    // The scratch tables are on SQLite whichever driver the test parameter names.
    testsupport::TestDatabase scratchDb{data::Driver::Sqlite};
    const QDateTime at{QDate(2025, 3, 3), QTime(9, 5, 7)};

    FiscalReceiptSent()
    {
        s.scratch = scratchDb.connect(QStringLiteral("zuzaro-scratch"));
        s.settings.glavni = dir.path();
        QDir(dir.path()).mkpath(QStringLiteral("efiskal"));
        s.settings.fiskal = dir.filePath(QStringLiteral("efiskal"));
        service().exec(QStringLiteral("INSERT INTO nalozi (broj) VALUES ('000123')"));
    }
    QByteArray request(const char *name)
    {
        QFile f(QDir(dir.filePath(QStringLiteral("efiskal"))).filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_P(FiscalReceiptSent, TheReceiptOfAnOrderIsNotedOnIt)
{
    EXPECT_EQ(zuzaro::fiscalReceiptOf(s, QStringLiteral("000123")), QString());
    FiscalReceipt r = order123();
    r.leaveCash(dec("5000"));
    const zuzaro::RequestSent sent = zuzaro::sendFiscalReceipt(s, r, at);
    ASSERT_TRUE(sent.written);
    // The mark joins the order number, the time and the date: 000123, 09-05-07, 03032025.
    EXPECT_EQ(zuzaro::fiscalReceiptOf(s, QStringLiteral("000123")), QStringLiteral("000123-09-05-0703032025"));
    EXPECT_TRUE(request("invoice-000123.req").contains("Payment.Amount                5000.00\r\n"));
    EXPECT_EQ(s.m.brrac, QStringLiteral("000123"));

    // not written: the mark stays as it was
    service().exec(QStringLiteral("UPDATE nalozi SET fisrac = 'prvi'"));
    // A second mark would read 09-05-12, so neither send could leave `prvi` behind by chance.
    EXPECT_FALSE(zuzaro::sendFiscalReceipt(s, r, at.addSecs(5)).written);
    EXPECT_EQ(zuzaro::fiscalReceiptOf(s, QStringLiteral("000123")), QStringLiteral("prvi"));
}

TEST_P(FiscalReceiptSent, TheFreeReceiptGoesAsNumber01000)
{
    const zuzaro::RequestSent sent = zuzaro::sendFreeReceipt(s, {1, dec("1200"), 1, dec("3000")}, QStringLiteral("PIB 101"), at);
    ASSERT_TRUE(sent.written);
    EXPECT_EQ(s.m.fiskalni, Decimal(1));
    EXPECT_EQ(s.m.got, dec("4200"));
    const QByteArray bytes = request("invoice-01000.req");
    EXPECT_TRUE(bytes.contains("InvoiceNumber                 01000\r\n"));
    // The word PIB is replaced by the prefix 10: in front of the digits.
    EXPECT_TRUE(bytes.contains("BuyerId                       10:101\r\n"));
    EXPECT_TRUE(bytes.contains("Items                         2\r\n"));
    const QList<HandOverRow> buffer = zuzaro::handOverRows(s);
    ASSERT_EQ(buffer.size(), 2);
    EXPECT_EQ(buffer[0].ncena, dec("4200"));
}

INSTANTIATE_TEST_SUITE_P(Engines, FiscalReceiptSent, testing::ValuesIn(testsupport::kDrivers), engineName);

}  // namespace
