/*
 * Hands a receipt to the fiscal driver as a table file in its input folder and then marks the
 * invoice. The checks go from the receipt itself to the file name, the folder and a receipt still
 * waiting there, and each one that fails tells the user and stops. The mark comes last, because it
 * may only stand on an invoice whose receipt was really handed over. From the moment the file is
 * written the outcome is Done, even if marking fails.
 */
#include "lagerko/proc/sales/fiscalreceipt.h"

#include "common/exchange/filenames.h"
#include "lagerko/proc/fiscal.h"
#include "lagerko/proc/sales/fiscalmark.h"

#include <QDir>
#include <QFileInfo>

namespace lagerko {
QList<exchange::FiscalLine> fiscalLines(const Receipt &r)
{
    QList<exchange::FiscalLine> lines;
    for (const ReceiptLine &l : r.lines())
        lines << exchange::FiscalLine{l.sifrob, l.naziv, l.tarifa, l.kolicina, l.pcena};
    return lines;
}

exchange::FiscalPayments fiscalPayments(const Receipt &r)
{
    return {r.cash(), r.cheques(), r.card()};
}

QList<FiscalRow> fiscalReceiptRows(const Receipt &r)
{
    return exchange::fiscalReceiptRows(fiscalLines(r), fiscalPayments(r), exchange::FiscalReceiptFormat::trade());
}

QString fiscalReceiptFileName(const QString &brdok)
{
    // "01234567" gives "ABC_2345.dbf". Numbers that agree in these four characters share a file
    // name, so the later receipt is refused until the driver has taken the earlier one.
    return QStringLiteral("ABC_") + brdok.mid(2, 4).trimmed() + QStringLiteral(".dbf");
}

void emptyDriverOutput(const QString &toFp)
{
    const QFileInfo in(toFp);
    // Files are deleted below, so the folder must carry the expected name; a setting that points
    // elsewhere then empties nothing.
    if (!in.isDir() || in.fileName().compare(u"to_fp", Qt::CaseInsensitive) != 0)
        return;
    const QFileInfo out(in.dir().filePath(QStringLiteral("from_fp")));
    // A link is passed over because its files lie in some other folder.
    if (!out.isDir() || out.isSymLink())
        return;
    const QDir folder(out.filePath());
    for (const QFileInfo &f : folder.entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        // what cannot go stays; the driver's answers are not read
        if (f.isFile() && !f.isSymLink())
            QFile::remove(f.filePath());
    }
}

HandOver fiskal(Session &s, const Receipt &r, Pause &pause, const FiscalPauses &pauses)
{
    using Outcome = HandOver::Outcome;
    if (const QString why = r.problem(); !why.isEmpty())
        return HandOver::told(s.ui(), Outcome::Refused, why);
    const QString name = fiscalReceiptFileName(r.brdok());
    if (!exchange::isSafeFileName(name))
        return HandOver::told(s.ui(), Outcome::Refused,
                              QStringLiteral("Neispravan broj dokumenta za fiskalni racun: %1").arg(r.brdok()));
    const QString toFp = fiscalFolder(s);
    if (!QFileInfo(toFp).isDir())
        return HandOver::told(s.ui(), Outcome::Failed,
                              QStringLiteral("Folder fiskalnog stampaca %1 nije dostupan").arg(QDir::toNativeSeparators(toFp)));
    const QString notTaken = QStringLiteral("Fiskalni stampac jos nije preuzeo prethodni racun %1").arg(name);
    // Checked early to spare the emptying and the wait. The file can still turn up afterwards, so
    // the write below keeps an existing one and returns false, which is reported the same way.
    if (QFileInfo::exists(QDir(toFp).filePath(name)))
        return HandOver::told(s.ui(), Outcome::NotTaken, notTaken);

    try {
        const bool written = exchange::writeFiscalReceipt(toFp, name, fiscalReceiptRows(r), exchange::Existing::Keep, [&] {
            // The old answers go first and the pause follows, so the driver gets its time after
            // from_fp was emptied.
            emptyDriverOutput(toFp);
            pause.wait(pauses.beforeReceipt);
        });
        if (!written)
            return HandOver::told(s.ui(), Outcome::NotTaken, notTaken);
    } catch (const core::AppError &e) {
        return HandOver::told(s.ui(), Outcome::Failed,
                              QStringLiteral("Fiskalni racun nije predat stampacu.\n%1").arg(e.message()));
    }

    // `marked` starts as false and is the only sign of a missing mark when the document has no
    // header, since Missing brings no message.
    HandOver done{Outcome::Done, {}, false};
    if (r.kind() == FiscalDocument::None)
        return done;
    const FiscalMark mark = markFiscalised(s, r.kind(), r.magacin(), r.brdok(), true);
    done.marked = mark == FiscalMark::Marked;
    // The file cannot be taken back, so this is a warning on a finished hand-over, not a failure:
    // the outcome stays Done and the text goes along in `message`.
    if (mark == FiscalMark::NotWritten) {
        done.message = QStringLiteral("Racun je predat fiskalnom stampacu, ali faktura nije oznacena kao fiskalizovana");
        s.ui().message(QStringLiteral("Upozorenje"), done.message);
    }
    return done;
}

}  // namespace lagerko
