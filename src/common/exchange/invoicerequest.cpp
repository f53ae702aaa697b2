/*
 * Composes an invoice request as lines of text and puts it where the processor picks it up.
 * invoiceRequestBytes checks and encodes the content, invoiceRequestFileName derives the name from
 * the receipt number, and writeInvoiceRequest calls both before it touches a folder. Any value
 * that does not fit the format ends in refuse, which throws, so a request is never cut short to
 * make it fit.
 */
#include "common/exchange/invoicerequest.h"

#include "common/core/apperror.h"
#include "common/exchange/codepage.h"
#include "common/exchange/exchangefile.h"
#include "common/exchange/filenames.h"

#include <QDir>

namespace exchange {
namespace {

using core::Decimal;

constexpr int kValueColumn = 30;  // a value begins at character 31

// Gathers the lines already encoded. Texts go through value and become Windows-1250, while raw
// takes bytes as they are, which lets the UTF-8 tax labels sit in the same file.
class RequestText {
public:
    void key(const char *key) { lines_ << QByteArray(key); }
    void value(const char *key, const QString &value) { raw(key, cp_.encode(value)); }
    void raw(const char *key, const QByteArray &value)
    {
        // Shorter keys are padded and longer ones are not cut, so a new key must stay under 30
        // characters to keep its value apart and in its column. "Item.TotalAmount" has 16 and gets
        // 14 blanks.
        lines_ << QByteArray(key).leftJustified(kValueColumn, ' ') + value;
    }
    void empty() { lines_ << QByteArray(); }
    QByteArray bytes() const { return lines_.join("\r\n"); }

private:
    CodePage cp_ = CodePage::windows1250();
    QByteArrayList lines_;
};

[[noreturn]] void refuse(const QString &why)
{
    throw core::AppError(QStringLiteral("Fiskalni racun nije poslat: %1").arg(why));
}

// A line break inside a value would start a new line that reads as a key. The value comes back
// untrimmed; callers trim where they need to.
QString text(const QString &value, const QString &what)
{
    if (value.contains(u'\n') || value.contains(u'\r'))
        refuse(QStringLiteral("%1 \"%2\" sadrzi prelom reda").arg(what, value.simplified()));
    return value;
}

// Rounds first and measures the result, sign and point included: at scale 3 and width 10,
// 999999.999 fits and 1000000.000 is refused.
QString digits(const Decimal &value, int scale, int width, const QString &what)
{
    const QString s = value.rounded(scale).toString(scale);
    if (s.size() > width)
        refuse(QStringLiteral("%1 %2 ima vise od %3 znakova").arg(what, s).arg(width));
    return s;
}

// The tax label of a tariff, as UTF-8: A, E or Dj in Cyrillic.
QByteArray label(const QString &tariff)
{
    const QString t = tariff.trimmed();
    // Only the first character counts here, so "08" gets this label too, while 10 and 20 must
    // match whole.
    if (t.startsWith(u'0'))
        return QString(QChar(0x0410)).toUtf8();
    if (t == u"10")
        return QString(QChar(0x0415)).toUtf8();
    if (t == u"20")
        return QString(QChar(0x0402)).toUtf8();
    return {};
}

}  // namespace

QByteArray invoiceRequestBytes(const InvoiceRequest &r)
{
    if (r.items.size() > 9999)
        refuse(QStringLiteral("racun ima vise od 9999 stavki"));
    RequestText out;
    out.key("IssueInvoice");
    out.key("Header");
    const QString number = text(r.number, QStringLiteral("Broj racuna"));
    // Time and date follow each other without a separator: number 123 at 14:05:09 gives
    // "123-14-05-09" and then the eight digits of the date.
    out.value("RequestId", number.trimmed() + u'-' + r.at.time().toString(QStringLiteral("hh-mm-ss"))
                               + r.at.date().toString(QStringLiteral("ddMMyyyy")));
    out.value("AcceptLanguages", QStringLiteral("en-US"));
    out.value("InvoiceType", text(r.invoiceType, QStringLiteral("Vrsta racuna")));
    out.value("TransactionType", text(r.transactionType, QStringLiteral("Vrsta transakcije")));
    if (const QString pib = text(r.buyerId, QStringLiteral("PIB")).trimmed(); !pib.isEmpty())
        out.value("BuyerId", QStringLiteral("10:") + pib);
    out.value("InvoiceNumber", number);
    out.empty();

    out.value("Items", QString::number(r.items.size()));
    int n = 0;
    for (const RequestItem &item : r.items) {
        out.value("Item", QString::number(++n));
        out.value("Item.Name", text(item.name, QStringLiteral("Naziv")).trimmed());
        out.value("Item.Code", text(item.code, QStringLiteral("Sifra")).trimmed());
        // Padded to three characters but neither trimmed nor cut.
        out.value("Item.Unit", text(item.unit, QStringLiteral("Jedinica mere")).leftJustified(3));
        out.value("Item.Quantity", digits(item.quantity, 3, 10, QStringLiteral("Kolicina")));
        out.value("Item.Price", digits(item.price, 2, 15, QStringLiteral("Cena")));
        if (const QByteArray l = label(item.tariff); l.isEmpty())
            out.key("Item.Labels");
        else
            out.raw("Item.Labels", l);
        // Multiplies the rounded values so that the total agrees with the quantity and price
        // written above it: 2.0004 at 1000.00 gives 2000.00, not 2000.40.
        out.value("Item.TotalAmount",
                  digits(item.quantity.rounded(3) * item.price.rounded(2), 2, 12, QStringLiteral("Iznos stavke")));
    }
    out.empty();

    const RequestPayments &p = r.payments;
    // The index in this array is the payment type written to the file, so the order must not
    // change.
    const Decimal amounts[] = {p.other, p.cash, p.card, p.cheque, p.transfer, p.voucher, p.mobile};
    QList<int> paid;
    for (int type = 0; type < 7; ++type)
        if (!amounts[type].rounded(2).isZero())
            paid << type;
    out.value("Payments", QString::number(paid.size()));
    n = 0;
    for (int type : paid) {
        out.value("Payment", QString::number(++n));
        out.value("Payment.Amount", digits(amounts[type], 2, 12, QStringLiteral("Iznos placanja")));
        out.value("Payment.Type", QString::number(type));
    }
    return out.bytes();
}

QString invoiceRequestFileName(const QString &number)
{
    const QString name = QStringLiteral("invoice-") + number.trimmed() + QStringLiteral(".req");
    // The empty number needs its own test, since "invoice-.req" would pass as a safe name. The
    // fixed parts take 12 of the 64 characters, which leaves 52 for the number.
    if (number.trimmed().isEmpty() || !isSafeFileName(name))
        refuse(QStringLiteral("broj racuna \"%1\" ne moze biti ime datoteke").arg(number.simplified()));
    return name;
}

RequestWritten writeInvoiceRequest(const QString &folder, const QString &workFolder, const InvoiceRequest &r)
{
    // Both calls can throw, so they come before the first write and a refused request leaves both
    // folders as they were.
    const QByteArray bytes = invoiceRequestBytes(r);
    const QString name = invoiceRequestFileName(r.number);
    // This copy is replaced even when the result turns out to be Pending.
    writeExchangeFile(workFolder, QStringLiteral("a.lst"), bytes);
    return writeExchangeFile(folder.isEmpty() ? workFolder : folder, name, bytes, Existing::Keep)
               ? RequestWritten::Written
               : RequestWritten::Pending;
}

}  // namespace exchange
