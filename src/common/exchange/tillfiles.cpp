/*
 * Produces the three XML texts a till reads and, separately, hands it a command file. tillFiles
 * only builds bytes in memory and throws when a value is too wide, so a receipt that does not fit
 * yields no texts at all. handTillCommand copies the command file into the till's folder and
 * reports trouble as a message instead of an exception; an empty string means success.
 */
#include "common/exchange/tillfiles.h"

#include "common/core/apperror.h"
#include "common/exchange/codepage.h"
#include "common/exchange/xmltext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace exchange {
namespace {

using core::Decimal;

// Puts the elements between the root tags, names the DTD after the root and encodes the whole in
// Windows-1250. With no elements the root is still written, just empty. The file ends with CR LF.
QByteArray xmlFile(const QString &root, const QStringList &elements)
{
    QStringList lines{QStringLiteral("<?xml version=\"1.0\" standalone=\"no\"?>"),
                      QStringLiteral("<!DOCTYPE %1 SYSTEM \"%1.dtd\">").arg(root), u'<' + root + u'>'};
    lines << elements << (QStringLiteral("</") + root + u'>');
    return CodePage::windows1250().encode(lines.join(u"\r\n") + QStringLiteral("\r\n"));
}

QString plu(const QString &attributes, const QString &code)
{
    return QStringLiteral("        <Plu ") + attributes + u'>' + xmlEscaped(code.trimmed()) + QStringLiteral("</Plu>");
}

// Returns the value unchanged or throws; nothing is cut. The decimal point counts: a price of
// 999999.99 has 9 characters and fits, 1000000.00 has 10 and does not.
QString fitted(const QString &value, int width, const QString &what, const FiscalLine &l)
{
    if (value.size() > width)
        throw core::AppError(QStringLiteral("%1 %2 artikla %3 ne staje u kasu (najvise %4 znakova)")
                                 .arg(what, value, l.code.trimmed())
                                 .arg(width));
    return value;
}

}  // namespace

TillFiles tillFiles(const QList<FiscalLine> &lines, const FiscalPayments &payments, const TillFormat &format)
{
    // The amounts as the till's line buffer holds them: cash and cheques at
    // five decimals, card at two.
    const Decimal amounts[] = {payments.cash.rounded(5), payments.cheques.rounded(5), payments.card.rounded(2)};
    QStringList kinds;
    // The position gives the payment number: 1 cash, 2 cheques, 3 card. A skipped amount does not
    // shift the others, so card alone is still 3.
    for (int i = 0; i < 3; ++i) {
        if (amounts[i].sign() > 0)
            kinds << QStringLiteral("       <Vrsta ") + xmlAttribute(u"kol", amounts[i].toString(0))
                         + QStringLiteral(">%1</Vrsta>").arg(i + 1);
    }

    QStringList articles, quantities;
    for (const FiscalLine &l : lines) {
        // Code and name are joined without a blank and cut to 12 characters: "1234" and "Hleb
        // beli" give "1234Hleb bel".
        const QString des = (l.code.trimmed() + l.name.left(30).trimmed()).left(12);
        const QString price = fitted(l.price.rounded(5).toString(2), 9, QStringLiteral("Cena"), l);
        const QString kol = fitted(l.quantity.rounded(3).toString(1), 5, QStringLiteral("Kolicina"), l);
        // A format without a taxed tariff puts every line under Vat 3.
        const bool taxed = format.taxedTariff.isEmpty() || l.tariff.trimmed() == format.taxedTariff;
        // Each line adds one entry here and one to the quantities under the same trimmed code, so
        // the two files stay in step. Lines with the same code are not merged.
        articles << plu(QStringList{xmlAttribute(u"Des", des), xmlAttribute(u"Price", price),
                                    xmlAttribute(u"Vat", taxed ? u"3" : u"1"), QStringLiteral("Dep=\"0\" Mes=\"0\"")}
                            .join(u' '),
                        l.code);
        quantities << plu(xmlAttribute(u"kol", kol), l.code);
    }
    return {xmlFile(QStringLiteral("Placanja"), kinds), xmlFile(QStringLiteral("Artikli"), articles),
            xmlFile(QStringLiteral("ArtRacun"), quantities)};
}

// Returns the first problem found, or an empty string when the command file and the till's folder
// are both there.
QString tillCommandMissing(const QString &commandPath, const QString &tillFolder)
{
    if (!QFileInfo(commandPath).isFile())
        return QStringLiteral("Ne postoji komandni fajl %1").arg(QDir::toNativeSeparators(commandPath));
    if (!QFileInfo(tillFolder).isDir())
        return QStringLiteral("Folder kase %1 nije dostupan").arg(QDir::toNativeSeparators(tillFolder));
    return {};
}

QString handTillCommand(const QString &commandPath, const QString &tillFolder, const QString &inputName)
{
    if (QString missing = tillCommandMissing(commandPath, tillFolder); !missing.isEmpty())
        return missing;
    QFile in(commandPath);
    // The file can still be unreadable or gone after the check above, so opening it is tested too.
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("Ne postoji komandni fajl %1").arg(QDir::toNativeSeparators(in.fileName()));
    const QByteArray command = in.readAll();
    // readAll returns what it got before an error, so this test keeps a partial command from
    // reaching the till.
    if (in.error() != QFileDevice::NoError)
        return QStringLiteral("Komanda nije predata kasi: %1").arg(in.errorString());
    try {
        // Replaces an input file of that name already in the folder. The exception is turned into
        // text so that callers have one way to learn of a failure.
        writeExchangeFile(tillFolder, inputName, command);
    } catch (const core::AppError &e) {
        return QStringLiteral("Komanda nije predata kasi: %1").arg(e.message());
    }
    return {};
}

}  // namespace exchange
