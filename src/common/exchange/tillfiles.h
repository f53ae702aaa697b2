#pragma once

#include "common/exchange/fiscalreceipt.h"

#include <QByteArray>

namespace exchange {

// The till receipt files, each in Windows-1250, one element a line, CR LF
// after every line, texts and attributes XML-escaped:
//   placanja.xml  the payments above 0: cash (1), cheques (2), card (3),
//                 each rounded to a whole number
//   artikli.xml   per line Des (article number and name, 12 characters),
//                 Price (two decimals, at most 9 characters), Vat, Dep 0, Mes 0
//   artracun.xml  per line kol, the quantity at one decimal (at most 5 characters)
struct TillFiles {
    QByteArray placanja, artikli, artracun;
};

// The VAT group each line gets.
struct TillFormat {
    QString taxedTariff;  // empty: every line Vat 3; else Vat 3 for this tariff (trimmed), 1 for the others

    static TillFormat trade() { return {}; }
    static TillFormat workshop() { return {QStringLiteral("20")}; }
};

// Throws core::AppError, with a message for the user, for a price or a
// quantity that does not fit its attribute.
TillFiles tillFiles(const QList<FiscalLine> &lines, const FiscalPayments &payments, const TillFormat &format);

// Hands a command to the till program: the prepared command file
// `commandPath` replaces the till's input file `inputName` in `tillFolder`
// in one step, so the till never reads a half-written file. Nothing is read
// back. What went wrong, for the user; empty when the command was handed over.
QString handTillCommand(const QString &commandPath, const QString &tillFolder,
                        const QString &inputName = QStringLiteral("mainin.dat"));

// What stops the command file from being handed over before anything is
// written (no command file, no till folder); empty when nothing does.
QString tillCommandMissing(const QString &commandPath, const QString &tillFolder);

}  // namespace exchange
