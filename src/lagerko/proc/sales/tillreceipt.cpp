/*
 * Hands a receipt to the till program through files and then marks the document it came from.
 * gotovina checks the receipt, builds the file contents in memory, writes them, gives the two
 * commands with pauses between, and cleans up before it touches the database. Each early return
 * reports Refused when the receipt itself is at fault and Failed when the hand-over is.
 */
#include "lagerko/proc/sales/tillreceipt.h"

#include "common/core/texts.h"
#include "common/exchange/exchangefile.h"
#include "lagerko/proc/sales/fiscalreceipt.h"
#include "lagerko/proc/sales/fiscalmark.h"
#include "lagerko/proc/tillcommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lagerko {
namespace {

// An invalid date becomes a null of date type, so the column receives NULL.
QVariant dateValue(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

}  // namespace

TillFiles tillFiles(const Receipt &r)
{
    return exchange::tillFiles(fiscalLines(r), fiscalPayments(r), exchange::TillFormat::trade());
}

HandOver gotovina(Session &s, const Receipt &r, Pause &pause, const TillPauses &pauses)
{
    using Outcome = HandOver::Outcome;
    if (const QString why = r.problem(); !why.isEmpty())
        return HandOver::told(s.ui(), Outcome::Refused, why);
    // The contents are complete before the first file is written, so a price or quantity that does
    // not fit is refused with the till folder untouched.
    TillFiles files;
    try {
        files = tillFiles(r);
    } catch (const core::AppError &e) {
        return HandOver::told(s.ui(), Outcome::Refused, e.message());
    }
    // Both command files are looked for before anything is written, so a missing cmd2.txt is
    // noticed before cmd1.txt is handed over.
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
    // With the default pauses a full run waits 6 + 3 + 3 = 12 seconds before the files are
    // removed. Shorter pauses leave the till less time to read them.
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
    // The receipt belongs to no document, so the hand-over is Done with marked still false.
    if (r.kind() == FiscalDocument::None)
        return done;
    // Receives the mark the header had before this run. A document already at "D" has its lines in
    // parstav, and inserting them again would count the sale twice.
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
    // The outcome stays Done because the till already has the receipt; the failed write shows only
    // in marked and in the message.
    if (mark == FiscalMark::NotWritten) {
        done.message = QStringLiteral("Racun je predat kasi, ali dokument nije oznacen i stavke nisu upisane");
        s.ui().message(QStringLiteral("Upozorenje"), done.message);
    }
    return done;
}

}  // namespace lagerko
