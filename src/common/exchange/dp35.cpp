/*
 * Builds the printer's whole command text in memory: all articles first, then the receipt with its
 * sales, payments and close. Values are rounded before they are tested and printed, so a test sees
 * the same number as the printer. The text is encoded in Windows-1250 at the end.
 */
#include "common/exchange/dp35.h"

#include "common/core/apperror.h"
#include "common/exchange/codepage.h"

#include <QStringList>

namespace exchange {
namespace {

const QString kFixed = QStringLiteral(",1,______,_,__;");

QString code(const FiscalLine &l)
{
    // Trimmed first, so blanks around a code do not count towards the four. A separator or line
    // break inside would split the command.
    const QString c = l.code.trimmed();
    if (c.isEmpty() || c.size() > 4 || c.contains(u';') || c.contains(u',') || c.contains(u'\n') || c.contains(u'\r'))
        throw core::AppError(
            QStringLiteral("Sifra \"%1\" ne moze na fiskalni stampac (najvise 4 znaka, bez \";\" i \",\")").arg(c));
    return c;
}

QString name(const FiscalLine &l)
{
    // Each replacement is one character for one, so the cut to 22 still holds afterwards.
    QString n = l.name.left(22);
    for (QChar &ch : n)
        if (ch == u';' || ch == u',' || ch == u'\n' || ch == u'\r')
            ch = u' ';
    return n.leftJustified(22);
}

}  // namespace

QByteArray dp35Commands(const QList<FiscalLine> &lines, const FiscalPayments &payments)
{
    // The one empty string makes join start with CR LF, giving the empty first line.
    QStringList out{QString()};
    for (const FiscalLine &l : lines) {
        const QString group = l.tariff.trimmed() == u"20" ? QStringLiteral("4") : QStringLiteral("2");
        out << QStringLiteral("107") + kFixed + QStringLiteral("4;") + group + u';' + code(l) + u';'
                   + l.price.rounded(2).toString(2) + u';' + name(l) + QStringLiteral(";1;[NB];0;0;");
    }
    out << QStringLiteral("48") + kFixed + QStringLiteral("1;1;1");
    // A quantity of 0.0004 rounds to 0.000 and gets no sale, though its article was still sent
    // above.
    for (const FiscalLine &l : lines)
        if (!l.price.rounded(2).isZero() && !l.quantity.rounded(3).isZero())
            out << QStringLiteral("52") + kFixed + code(l) + u';' + l.quantity.rounded(3).toString(3) + u';'
                       + l.price.rounded(2).toString(2) + u';';
    // The order here is the order of the payments on the receipt.
    const struct {
        core::Decimal amount;
        const char16_t *kind;
    } paid[] = {{payments.cheques, u"1;"}, {payments.card, u"2;"}, {payments.cash, u"0;"}};
    for (const auto &p : paid)
        if (p.amount.rounded(2).sign() > 0)
            out << QStringLiteral("53") + kFixed + QString::fromUtf16(p.kind) + p.amount.rounded(2).toString(2) + u';';
    out << QStringLiteral("56") + kFixed;
    return CodePage::windows1250().encode(out.join(QStringLiteral("\r\n")));
}

}  // namespace exchange
