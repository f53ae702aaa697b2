#include "lagerko/proc/sales/tillreceipt.h"

#include "common/core/texts.h"
#include "common/exchange/codepage.h"
#include "common/exchange/exchangefile.h"
#include "common/exchange/xmltext.h"
#include "lagerko/proc/sales/fiscalmark.h"
#include "lagerko/proc/tillcommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace lagerko {
namespace {

QByteArray xmlFile(const QString &root, const QStringList &elements)
{
    QStringList lines{QStringLiteral("<?xml version=\"1.0\" standalone=\"no\"?>"),
                      QStringLiteral("<!DOCTYPE %1 SYSTEM \"%1.dtd\">").arg(root), u'<' + root + u'>'};
    lines << elements << (QStringLiteral("</") + root + u'>');
    return exchange::CodePage::windows1250().encode(lines.join(u"\r\n") + QStringLiteral("\r\n"));
}

QString plu(const QString &attributes, const QString &sifrob)
{
    return QStringLiteral("        <Plu ") + attributes + u'>' + exchange::xmlEscaped(sifrob.trimmed())
           + QStringLiteral("</Plu>");
}

QString fitted(const QString &value, int width, const QString &what, const ReceiptLine &l)
{
    if (value.size() > width)
        throw core::AppError(QStringLiteral("%1 %2 artikla %3 ne staje u kasu (najvise %4 znakova)")
                                 .arg(what, value, l.sifrob.trimmed())
                                 .arg(width));
    return value;
}

QVariant dateValue(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

}  // namespace

TillFiles tillFiles(const Receipt &r)
{
    // The amounts as the till's line buffer holds them: cash and cheques at
    // five decimals, card at two.
    const Decimal payments[] = {r.cash().rounded(5), r.cheques().rounded(5), r.card().rounded(2)};
    QStringList kinds;
    for (int i = 0; i < 3; ++i) {
        if (payments[i].sign() > 0)
            kinds << QStringLiteral("       <Vrsta ") + exchange::xmlAttribute(u"kol", payments[i].toString(0))
                         + QStringLiteral(">%1</Vrsta>").arg(i + 1);
    }

    QStringList articles, quantities;
    for (const ReceiptLine &l : r.lines()) {
        const QString des = (l.sifrob.trimmed() + l.naziv.left(30).trimmed()).left(12);
        const QString price = fitted(l.pcena.rounded(5).toString(2), 9, QStringLiteral("Cena"), l);
        const QString kol = fitted(l.kolicina.rounded(3).toString(1), 5, QStringLiteral("Kolicina"), l);
        articles << plu(QStringList{exchange::xmlAttribute(u"Des", des), exchange::xmlAttribute(u"Price", price),
                                    QStringLiteral("Vat=\"3\" Dep=\"0\" Mes=\"0\"")}
                            .join(u' '),
                        l.sifrob);
        quantities << plu(exchange::xmlAttribute(u"kol", kol), l.sifrob);
    }
    return {xmlFile(QStringLiteral("Placanja"), kinds), xmlFile(QStringLiteral("Artikli"), articles),
            xmlFile(QStringLiteral("ArtRacun"), quantities)};
}

HandOver gotovina(Session &s, const Receipt &r, Pause &pause, const TillPauses &pauses)
{
    using Outcome = HandOver::Outcome;
    if (const QString why = r.problem(); !why.isEmpty())
        return HandOver::told(s.ui(), Outcome::Refused, why);
    TillFiles files;
    try {
        files = tillFiles(r);
    } catch (const core::AppError &e) {
        return HandOver::told(s.ui(), Outcome::Refused, e.message());
    }
    const QString commands[] = {QStringLiteral("cmd1.txt"), QStringLiteral("cmd2.txt")};
    for (const QString &command : commands)
        if (const QString missing = tillCommandMissing(s, command); !missing.isEmpty())
            return HandOver::told(s.ui(), Outcome::Failed, missing);

    const QString till = s.settings.folder(s.settings.kasaFolder);
    try {
        exchange::writeExchangeFile(till, QStringLiteral("placanja.xml"), files.placanja);
        exchange::writeExchangeFile(till, QStringLiteral("artikli.xml"), files.artikli);
        exchange::writeExchangeFile(till, QStringLiteral("artracun.xml"), files.artracun);
    } catch (const core::AppError &e) {
        return HandOver::told(s.ui(), Outcome::Failed,
                              QStringLiteral("Racun nije predat kasi.\n%1").arg(e.message()));
    }
    pause.wait(pauses.beforeCommands);
    for (const QString &command : commands) {
        if (const QString problem = handTillCommand(s, command); !problem.isEmpty())
            return HandOver::told(s.ui(), Outcome::Failed, problem);
        pause.wait(pauses.afterCommand);
    }
    // placanja.xml stays until the next receipt replaces it; what cannot go now goes with the next one
    QFile::remove(QDir(till).filePath(QStringLiteral("artikli.xml")));
    QFile::remove(QDir(till).filePath(QStringLiteral("artracun.xml")));

    HandOver done{Outcome::Done, {}, false};
    if (r.kind() == FiscalDocument::None)
        return done;
    const auto recordSale = [&](const QString &before) {
        if (before == u"D")
            return;  // recorded on the document's first run
        for (const ReceiptLine &l : r.lines())
            s.db().exec(QStringLiteral("INSERT INTO parstav (brdok, datum, naziv, sifrob, kolicina, pcena, pvrednost, "
                                       "sifrar) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {core::trimmedRight(r.brdok()), dateValue(l.datum), l.naziv.left(100), l.sifrob.left(13),
                         l.kolicina.toVariant(3), l.pcena.toVariant(6), l.pvrednost.toVariant(6), l.sifrar.left(13)});
    };
    const FiscalMark mark = markFiscalised(s, r.kind(), r.magacin(), r.brdok(), false, recordSale);
    done.marked = mark == FiscalMark::Marked;
    if (mark == FiscalMark::NotWritten) {
        done.message = QStringLiteral("Racun je predat kasi, ali dokument nije oznacen i stavke nisu upisane");
        s.ui().message(QStringLiteral("Upozorenje"), done.message);
    }
    return done;
}

}  // namespace lagerko
