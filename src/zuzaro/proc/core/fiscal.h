#pragma once

#include "common/core/decimal.h"
#include "zuzaro/proc/core/session.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>

namespace zuzaro {

// The workshop's fiscal output. The e-fiscal processor, the DP-35 fiscal
// printer and the till program are outside programs reached only through
// files in their folders: nothing here starts them or waits for a reply.

// How a hand-over ended. The message is what the user was told (empty when
// nothing was said).
struct FiscalResult {
    bool done = false;
    QString message;
};

// One line of a receipt as the receipt buffers bon and pfakstav hold it.
struct BonLine {
    QString sifrob, naziv, tarifa, jm;
    Decimal kolicina;
    Decimal pcena;  // unit price with VAT
};

// One row of the fiscal hand-over buffer pfakstav, in stored order. The
// first row's ncena, npcena and porez are the cash, cheque and card split
// the printer and till writers read.
struct HandOverRow {
    QString brdok, sifrob, naziv, tarifa;
    int rb = 0;
    Decimal kolicina, pcena, pvrednost;
    Decimal ncena, npcena, porez;
};
QList<HandOverRow> handOverRows(const Session &s);
// pfakstav emptied and filled with `rows` in order.
void setHandOverRows(Session &s, const QList<HandOverRow> &rows);

// The hand-over rows as bon takes them.
QList<BonLine> bonLines(const QList<HandOverRow> &rows);

// bon emptied and filled with `lines` in order.
void fillBon(Session &s, const QList<BonLine> &lines);

// The e-fiscal request of the receipt in bon: number m.brrac, buyer
// m.pibrac, the seven payment publics, made at `at`, as "invoice-" + the
// number + ".req" into the e-fiscal folder (the working folder when none is
// set), composed first as a.lst in the working folder. A request of that
// name the processor has not taken yet stays: the user is told and nothing
// is lost. A value beyond the format is refused with a message and nothing
// is written.
struct RequestSent {
    bool written = false;
    QString requestId;  // of the request written
    QString message;    // what the user was told
};
RequestSent novifis2(Session &s, const QDateTime &at = QDateTime::currentDateTime());

// A receipt sent as the dialogs send it: m.brrac the number, m.got the cash
// and no other payment (nothing left from an earlier receipt enters),
// m.pibrac the buyer, bon the lines, then novifis2.
RequestSent sendReceipt(Session &s, const QString &number, const QList<BonLine> &lines, const Decimal &cash,
                        const QString &pib, const QDateTime &at = QDateTime::currentDateTime());

// "X - Presek stanja" and "Z - Dnevni izvestaj": presek.txt
// ("69,1,______,_,__;1;") or dnevni.txt ("69,1,______,_,__;0;"), 19 bytes
// without a line end, rewritten in the working folder and then copied into
// the fiscal printer folder (setting razmena/fiskalp). Without that setting
// the user is told which setting is missing.
FiscalResult fispre35(Session &s);
FiscalResult fisdne35(Session &s);

// "DA" of the windows fiskalni and briart: the till's prepared command
// cmd3.txt (daily report) or cmd7.txt (deletion of the till's articles) of
// the working folder over mainin.dat of the till folder (setting
// razmena/kasa), in one step. A problem is told.
FiscalResult tillCommand(Session &s, const QString &commandFile);

// The writers nothing calls.

// The DP-35 receipt of pfakstav (exchange::dp35Commands) with the first
// row's split, as the first row's number + ".txt" (or, for a receipt
// without a number, m.brrac + ".txt") into the fiscal printer folder, never
// over a file of that name the printer has not taken; pfakstav is emptied
// once it went. The payment publics stay as they are.
FiscalResult dp35(Session &s);

// The till receipt of pfakstav: placanja.xml, artikli.xml and artracun.xml
// (Vat 3 for a line of tariff 20, else 1) into the till folder, then
// cmd1.txt and cmd2.txt of the command folder (setting razmena/komande)
// over mainin.dat, after the pauses of the settings (razmena/pauza1 and
// pauza2), each given to `pause`.
using PauseFunction = std::function<void(std::chrono::milliseconds)>;
FiscalResult stampafis(Session &s, const PauseFunction &pause);

// The driver-table receipt of pfakstav: the customer display cmd_010.dbf,
// then "ABC_" + m.fiskalni + ".dbf" (exchange::FiscalReceiptFormat::workshop())
// into the fiscal printer folder, never over a receipt not yet taken.
FiscalResult fp550(Session &s);

// The command tables CMD_080 (X report), CMD_090 (daily report), CMD_140
// (deletion of the device's articles) and CMD_100 (the period, ddmmyy-ddmmyy)
// from komanda into the driver exchange folder (setting razmena/drajver).
FiscalResult fispre(Session &s);
FiscalResult fisdne(Session &s);
FiscalResult fisbri(Session &s);
FiscalResult fisper(Session &s, const QDate &od, const QDate &do_);

}  // namespace zuzaro
