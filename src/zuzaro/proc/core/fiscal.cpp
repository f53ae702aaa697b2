/*
 * Hands receipts and commands to fiscal devices as files in exchange folders, with scratch tables
 * holding the rows on their way. For the device receipts, setHandOverRows fills pfakstav, and
 * dp35, stampafis or fp550 reads it back and writes the format of its own device. Electronic
 * receipts go through bon instead: sendReceipt sets the amounts in the session's publics and fills
 * the table, then novifis2 builds the request from both. The report and command functions need no
 * rows. A file that cannot be written is shown to the user as a warning and also returned as text.
 */
#include "zuzaro/proc/core/fiscal.h"

#include "common/appcore/paths.h"
#include "common/core/apperror.h"
#include "common/exchange/dp35.h"
#include "common/exchange/exchangefile.h"
#include "common/exchange/filenames.h"
#include "common/exchange/fiscalcommands.h"
#include "common/exchange/fiscalreceipt.h"
#include "common/exchange/invoicerequest.h"
#include "common/exchange/tillfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace zuzaro {
namespace {

const QString kWarning = QStringLiteral("Upozorenje");

// The text has already been shown when the result returns, so a caller that shows it again would
// warn the user twice.
FiscalResult told(Session &s, const QString &text)
{
    s.ui().message(kWarning, text);
    return {false, text};
}

// Without a configured working folder the current directory takes its place.
QString workFolder(const Session &s)
{
    return s.settings.glavni.isEmpty() ? QDir::currentPath() : s.settings.glavni;
}

// A folder setting resolved, or empty when it is not set.
QString folderOf(const Session &s, const QString &setting)
{
    return setting.trimmed().isEmpty() ? QString() : s.settings.folder(setting);
}

// The fiscal printer folder, or the message that says it is missing.
QString printerFolder(Session &s, QString *missing)
{
    // The text in missing is set only when the folder cannot be used, so callers start with an
    // empty string and test that, not the returned path.
    const QString folder = folderOf(s, s.settings.fiskalpFolder);
    if (folder.isEmpty())
        *missing = QStringLiteral("U podesavanjima (firma.ini) nije naveden folder fiskalnog stampaca: "
                                  "[razmena] fiskalp");
    else if (!QFileInfo(folder).isDir())
        *missing = QStringLiteral("Folder fiskalnog stampaca %1 nije dostupan").arg(QDir::toNativeSeparators(folder));
    return folder;
}

QList<exchange::FiscalLine> fiscalLines(const QList<HandOverRow> &rows)
{
    QList<exchange::FiscalLine> lines;
    for (const HandOverRow &r : rows)
        lines << exchange::FiscalLine{r.sifrob, r.naziv, r.tarifa, r.kolicina, r.pcena};
    return lines;
}

// The split the free receipt leaves on the first row.
exchange::FiscalPayments firstRowSplit(const QList<HandOverRow> &rows)
{
    // The payments of the whole receipt stand in the first row only, in ncena, npcena and porez,
    // and they are passed by position. So porez carries a payment amount here. Values in later
    // rows are ignored, and without rows the split is empty.
    if (rows.isEmpty())
        return {};
    return {rows.first().ncena, rows.first().npcena, rows.first().porez};
}

// A text file into the fiscal printer folder; with Existing::Keep never over
// a file of that name the printer has not taken.
FiscalResult toPrinter(Session &s, const QString &name, const QByteArray &bytes, exchange::Existing existing)
{
    QString missing;
    const QString folder = printerFolder(s, &missing);
    if (!missing.isEmpty())
        return told(s, missing);
    try {
        // False means that, under Existing::Keep, a file of this name is still waiting. Other
        // failures to write arrive as an AppError and get their own message below.
        if (!exchange::writeExchangeFile(folder, name, bytes, existing))
            return told(s, QStringLiteral("Fiskalni stampac jos nije preuzeo prethodni racun %1").arg(name));
    } catch (const core::AppError &e) {
        return told(s, QStringLiteral("Datoteka nije predata fiskalnom stampacu.\n%1").arg(e.message()));
    }
    return {true, {}};
}

FiscalResult reportFile(Session &s, const QString &name, const QByteArray &command)
{
    s.scratch->exec(QStringLiteral("DELETE FROM abc35"));
    try {
        // The command is first written to the working folder. If that fails, nothing reaches the
        // printer.
        exchange::writeExchangeFile(workFolder(s), name, command);
    } catch (const core::AppError &e) {
        return told(s, e.message());
    }
    // Replace is enough here, unlike for receipts: each report name has one fixed command, so
    // overwriting a file that still waits loses nothing.
    return toPrinter(s, name, command, exchange::Existing::Replace);
}

// Leaves the command in the scratch table komanda and as a command table in the driver folder. The
// scratch row is written before the folder setting is tested, so it is there even when the
// hand-over fails.
FiscalResult commandTable(Session &s, int code, const QString &text = {})
{
    data::Database &scratch = *s.scratch;
    scratch.exec(QStringLiteral("DELETE FROM komanda"));
    scratch.exec(QStringLiteral("INSERT INTO komanda (komanda, tekst) VALUES (?, ?)"), {QString::number(code), text});
    const QString folder = folderOf(s, s.settings.drajverFolder);
    if (folder.isEmpty())
        return told(s, QStringLiteral("U podesavanjima (firma.ini) nije naveden folder drajvera fiskalnog stampaca: "
                                      "[razmena] drajver"));
    try {
        exchange::writeCommandTable(folder, exchange::commandFileName(code), {{QString::number(code), text}});
    } catch (const core::AppError &e) {
        return told(s, QStringLiteral("Komanda nije predata fiskalnom stampacu.\n%1").arg(e.message()));
    }
    return {true, {}};
}

}  // namespace

QList<HandOverRow> handOverRows(const Session &s)
{
    QList<HandOverRow> rows;
    // The order matters beyond display, because firstRowSplit takes the payments from whichever
    // row comes first.
    QSqlQuery q = s.scratch->exec(QStringLiteral("SELECT brdok, sifrob, naziv, tarifa, rb, kolicina, pcena, pvrednost, "
                                                 "ncena, npcena, porez FROM pfakstav ORDER BY id"));
    while (q.next()) {
        // The numbers below follow the SELECT list. A column inserted in the middle shifts each
        // number after it, here and in the INSERT of setHandOverRows.
        HandOverRow r;
        r.brdok = q.value(0).toString();
        r.sifrob = q.value(1).toString();
        r.naziv = q.value(2).toString();
        r.tarifa = q.value(3).toString();
        r.rb = q.value(4).toInt();
        r.kolicina = Decimal::fromVariant(q.value(5));
        r.pcena = Decimal::fromVariant(q.value(6));
        r.pvrednost = Decimal::fromVariant(q.value(7));
        r.ncena = Decimal::fromVariant(q.value(8));
        r.npcena = Decimal::fromVariant(q.value(9));
        r.porez = Decimal::fromVariant(q.value(10));
        rows << r;
    }
    return rows;
}

// Replaces whatever was waiting in pfakstav; an empty list just clears it. Names are cut to 30
// characters, quantities kept at three decimals and amounts at two, so handOverRows can return
// less than was put in: a name of 40 characters comes back with 30.
void setHandOverRows(Session &s, const QList<HandOverRow> &rows)
{
    data::Database &scratch = *s.scratch;
    scratch.exec(QStringLiteral("DELETE FROM pfakstav"));
    for (const HandOverRow &r : rows)
        scratch.exec(QStringLiteral("INSERT INTO pfakstav (brdok, sifrob, naziv, tarifa, rb, kolicina, pcena, pvrednost, "
                                    "ncena, npcena, porez) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {r.brdok, r.sifrob, r.naziv.left(30), r.tarifa, r.rb, r.kolicina.toVariant(3), r.pcena.toVariant(2),
                      r.pvrednost.toVariant(2), r.ncena.toVariant(2), r.npcena.toVariant(2), r.porez.toVariant(2)});
}

// The rows to hand over carry no unit of measure, so jm stays empty. The payment columns are
// dropped, as bon holds articles only.
QList<BonLine> bonLines(const QList<HandOverRow> &rows)
{
    QList<BonLine> bon;
    for (const HandOverRow &r : rows)
        bon << BonLine{r.sifrob, r.naziv, r.tarifa, {}, r.kolicina, r.pcena};
    return bon;
}

// The texts are cut to the widths used for bon, and novifis2 reads its items from that table, so
// the shortened texts are what the request contains. A jm of KOMAD goes out as KOM.
void fillBon(Session &s, const QList<BonLine> &lines)
{
    data::Database &scratch = *s.scratch;
    scratch.exec(QStringLiteral("DELETE FROM bon"));
    for (const BonLine &l : lines)
        scratch.exec(QStringLiteral("INSERT INTO bon (sifrob, naziv, pcena, kolicina, tarifa, jm) VALUES (?, ?, ?, ?, ?, ?)"),
                     {l.sifrob.left(13), l.naziv.left(30), l.pcena.toVariant(2), l.kolicina.toVariant(3),
                      l.tarifa.left(2), l.jm.left(3)});
}

// Takes its input from the session, not from parameters: brrac, pibrac, the seven payment amounts
// and the rows of bon must be set before the call. sendReceipt does this for a cash receipt.
RequestSent novifis2(Session &s, const QDateTime &at)
{
    Publics &m = s.m;
    // Both types are set on each call and stay so in the publics, replacing what a caller put
    // there.
    m.vrrac = QStringLiteral("0");
    m.vrtran = QStringLiteral("0");
    exchange::InvoiceRequest r;
    r.number = m.brrac;
    r.buyerId = m.pibrac;
    r.invoiceType = m.vrrac;
    r.transactionType = m.vrtran;
    r.at = at;
    // The amounts are passed by position, so this order has to match the fields of the request's
    // payments.
    r.payments = {m.ost, m.got, m.kar, m.cek, m.vir, m.vau, m.mob};
    QSqlQuery q = s.scratch->exec(QStringLiteral("SELECT naziv, sifrob, jm, tarifa, kolicina, pcena FROM bon ORDER BY id"));
    while (q.next())
        r.items << exchange::RequestItem{q.value(0).toString(), q.value(1).toString(),
                                         q.value(2).toString(), q.value(3).toString(),
                                         Decimal::fromVariant(q.value(4)), Decimal::fromVariant(q.value(5))};
    RequestSent sent;
    try {
        const QString folder = s.settings.fiskalFolder();
        // Pending means that an earlier request under this name has not been taken yet. The new
        // one is then not written, and the user is told to try again later.
        if (exchange::writeInvoiceRequest(folder, workFolder(s), r) == exchange::RequestWritten::Pending) {
            sent.message = QStringLiteral("Prethodni zahtev %1 procesor jos nije preuzeo.\nNovi racun nije poslat; "
                                          "pokusajte ponovo kada ga preuzme.")
                               .arg(exchange::invoiceRequestFileName(r.number));
            s.ui().message(kWarning, sent.message);
            return sent;
        }
    } catch (const core::AppError &e) {
        sent.message = e.message();
        s.ui().message(kWarning, sent.message);
        return sent;
    }
    sent.written = true;
    // The id is built from the number and the same moment that went into the request. Number 125
    // at 09:05:07 gives 125-09-05-07, followed directly by day, month and year as eight digits.
    sent.requestId = r.number.trimmed() + u'-' + at.toString(QStringLiteral("hh-mm-ssddMMyyyy"));
    return sent;
}

RequestSent sendReceipt(Session &s, const QString &number, const QList<BonLine> &lines, const Decimal &cash,
                        const QString &pib, const QDateTime &at)
{
    Publics &m = s.m;
    m.got = cash;
    // The other six amounts are cleared, because the publics may still hold those of an earlier
    // receipt and novifis2 sends all seven.
    m.ost = m.kar = m.cek = m.vir = m.vau = m.mob = Decimal();
    m.pibrac = pib;
    m.brrac = number;
    // The table and the publics must be complete before novifis2 runs, since it receives only the
    // session and the time.
    fillBon(s, lines);
    return novifis2(s, at);
}

// Differs from fisdne35 in the file name and in the last digit of the command, 1 here and 0 there.
FiscalResult fispre35(Session &s)
{
    return reportFile(s, QStringLiteral("presek.txt"), "69,1,______,_,__;1;");
}

FiscalResult fisdne35(Session &s)
{
    return reportFile(s, QStringLiteral("dnevni.txt"), "69,1,______,_,__;0;");
}

FiscalResult tillCommand(Session &s, const QString &commandFile)
{
    const QString work = workFolder(s);
    const QString found = app::findFile(work, commandFile);
    // When the file is not found, its plain path in the working folder is passed on, which leaves
    // it to handTillCommand to report the problem.
    const QString source = found.isEmpty() ? QDir(work).filePath(commandFile) : found;
    const QString till = folderOf(s, s.settings.kasaFolder);
    const QString input = app::findFile(till, QStringLiteral("mainin.dat"));
    // The command is handed over under the name of the mainin.dat found in the till folder, or
    // under the plain name when there is none.
    const QString problem =
        exchange::handTillCommand(source, till, input.isEmpty() ? QStringLiteral("mainin.dat") : QFileInfo(input).fileName());
    if (!problem.isEmpty())
        return told(s, problem);
    return {true, {}};
}

FiscalResult dp35(Session &s)
{
    const QList<HandOverRow> rows = handOverRows(s);
    QByteArray commands;
    QString name;
    try {
        // The commands are built completely before a file is touched, so rows refused with an
        // AppError leave the printer folder as it was.
        commands = exchange::dp35Commands(fiscalLines(rows), firstRowSplit(rows));
        // The document number of the first row comes first. The session's brrac is used only when
        // there are no rows or that number is blank. A brdok of 125 with spaces around it gives
        // 125.txt.
        const QString number = rows.isEmpty() || rows.first().brdok.trimmed().isEmpty() ? s.m.brrac : rows.first().brdok;
        name = number.trimmed() + QStringLiteral(".txt");
        // The number becomes a file name, so a blank one or one that isSafeFileName refuses stops
        // the receipt here.
        if (number.trimmed().isEmpty() || !exchange::isSafeFileName(name))
            return told(s, QStringLiteral("Racun bez broja ne moze na fiskalni stampac"));
    } catch (const core::AppError &e) {
        return told(s, e.message());
    }
    const FiscalResult handed = toPrinter(s, name, commands, exchange::Existing::Keep);
    // The rows are cleared only once the file is handed over, so a refused receipt can be sent
    // again from the same pfakstav. stampafis and fp550 leave their rows in place.
    if (handed.done)
        s.scratch->exec(QStringLiteral("DELETE FROM pfakstav"));
    return handed;
}

FiscalResult stampafis(Session &s, const PauseFunction &pause)
{
    const QList<HandOverRow> rows = handOverRows(s);
    exchange::TillFiles files;
    try {
        files = exchange::tillFiles(fiscalLines(rows), firstRowSplit(rows), exchange::TillFormat::workshop());
    } catch (const core::AppError &e) {
        return told(s, e.message());
    }
    const QString till = folderOf(s, s.settings.kasaFolder);
    const QString commandFolder = folderOf(s, s.settings.komandeFolder);
    QStringList commands;
    // Both command files are checked before the till gets its first file, so a missing one stops
    // the receipt before any part of it is written.
    for (const QString &name : {QStringLiteral("cmd1.txt"), QStringLiteral("cmd2.txt")}) {
        const QString found = app::findFile(commandFolder, name);
        commands << (found.isEmpty() ? QDir(commandFolder).filePath(name) : found);
        if (const QString missing = exchange::tillCommandMissing(commands.last(), till); !missing.isEmpty())
            return told(s, missing);
    }
    try {
        // All three files are in place before a command is handed over, and a failure here returns
        // before the first command.
        exchange::writeExchangeFile(till, QStringLiteral("placanja.xml"), files.placanja);
        exchange::writeExchangeFile(till, QStringLiteral("artikli.xml"), files.artikli);
        exchange::writeExchangeFile(till, QStringLiteral("artracun.xml"), files.artracun);
    } catch (const core::AppError &e) {
        return told(s, QStringLiteral("Racun nije predat kasi.\n%1").arg(e.message()));
    }
    // The caller supplies the waiting itself. The settings give its length: tillPauseMs once after
    // the files, then commandPauseMs after each command, including the last.
    pause(std::chrono::milliseconds(s.settings.tillPauseMs));
    for (const QString &command : commands) {
        // Looked up again for each command, because the content of the till folder can change
        // during the pause.
        const QString input = app::findFile(till, QStringLiteral("mainin.dat"));
        if (const QString problem = exchange::handTillCommand(
                command, till, input.isEmpty() ? QStringLiteral("mainin.dat") : QFileInfo(input).fileName());
            !problem.isEmpty())
            return told(s, problem);
        pause(std::chrono::milliseconds(s.settings.commandPauseMs));
    }
    return {true, {}};
}

FiscalResult fp550(Session &s)
{
    const QList<HandOverRow> rows = handOverRows(s);
    const exchange::FiscalPayments split = firstRowSplit(rows);
    // The receipt counter is written without decimals: 42 gives ABC_42.dbf.
    const QString name = QStringLiteral("ABC_") + s.m.fiskalni.toString(0) + QStringLiteral(".dbf");
    QList<exchange::FiscalCommand> display;
    try {
        // Each payment is rounded before adding, so the displayed total equals the sum of the
        // rounded parts. Amounts of 1.004 and 1.004 show 2.00, while rounding the sum would show
        // 2.01.
        display = exchange::customerDisplay(split.cash.rounded(2) + split.cheques.rounded(2) + split.card.rounded(2));
    } catch (const core::AppError &e) {
        return told(s, e.message());
    }
    QString missing;
    const QString folder = printerFolder(s, &missing);
    if (!missing.isEmpty())
        return told(s, missing);
    // Tested before the display command is written, so a receipt still waiting does not put a new
    // amount on the customer display. Existing::Keep below covers a file that appears in between.
    if (QFileInfo::exists(QDir(folder).filePath(name)))
        return told(s, QStringLiteral("Fiskalni stampac jos nije preuzeo prethodni racun %1").arg(name));
    try {
        data::Database &scratch = *s.scratch;
        scratch.exec(QStringLiteral("DELETE FROM komanda"));
        for (const exchange::FiscalCommand &c : display)
            scratch.exec(QStringLiteral("INSERT INTO komanda (komanda, tekst) VALUES (?, ?)"), {c.code, c.text});
        // The display command goes out before the receipt. If writing the receipt then fails, this
        // file has already been handed over.
        exchange::writeCommandTable(folder, QStringLiteral("cmd_010.dbf"), display);
        const QList<exchange::FiscalRow> receipt =
            exchange::fiscalReceiptRows(fiscalLines(rows), split, exchange::FiscalReceiptFormat::workshop());
        if (!exchange::writeFiscalReceipt(folder, name, receipt, exchange::Existing::Keep))
            return told(s, QStringLiteral("Fiskalni stampac jos nije preuzeo prethodni racun %1").arg(name));
    } catch (const core::AppError &e) {
        return told(s, QStringLiteral("Racun nije predat fiskalnom stampacu.\n%1").arg(e.message()));
    }
    return {true, {}};
}

// Like fisdne and fisbri, this sends a bare code. commandTable puts the code in the row and also
// derives the file name from it.
FiscalResult fispre(Session &s)
{
    return commandTable(s, 80);
}

FiscalResult fisdne(Session &s)
{
    return commandTable(s, 90);
}

FiscalResult fisbri(Session &s)
{
    return commandTable(s, 140);
}

FiscalResult fisper(Session &s, const QDate &od, const QDate &do_)
{
    // The period travels as the command's text, with two digits each for day, month and year on
    // both sides of the hyphen. The whole of January gives 0101yy-3101yy, where yy is the year.
    return commandTable(s, 100, od.toString(QStringLiteral("ddMMyy")) + u'-' + do_.toString(QStringLiteral("ddMMyy")));
}

}  // namespace zuzaro
