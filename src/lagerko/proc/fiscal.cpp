/*
 * Hands commands to the fiscal printer driver as a dBase file in an exchange folder, keeping the
 * rows of the latest call in the scratch table komanda. The single-command functions, the reports
 * and the customer display all end in writeFiscalCommands.
 */
#include "lagerko/proc/fiscal.h"

#include "common/exchange/fiscalcommands.h"

namespace lagerko {

QString fiscalFolder(const Session &s)
{
    return s.settings.folder(s.settings.fiskalFolder);
}

QString localFiscalFolder(const Session &s)
{
    return s.settings.folder(s.settings.fiskalLokalFolder);
}

void writeFiscalCommands(Session &s, const QString &folder, const QString &fileName,
                         const QList<FiscalCommand> &commands)
{
    data::Database &scratch = *s.scratch;
    // Emptied first, so the table holds the commands of this call alone. The cuts to 3 and 40
    // characters below apply to the scratch rows; the file is written from the commands as passed.
    scratch.exec(QStringLiteral("DELETE FROM komanda"));
    for (const FiscalCommand &c : commands)
        scratch.exec(QStringLiteral("INSERT INTO komanda (komanda, tekst) VALUES (?, ?)"),
                     {c.code.trimmed().left(3), c.text.left(40)});
    exchange::writeCommandTable(folder, fileName, commands);
}

void writeFiscalCommand(Session &s, int code, const QString &text)
{
    writeFiscalCommand(s, fiscalFolder(s), code, text);
}

void writeFiscalCommand(Session &s, const QString &folder, int code, const QString &text)
{
    // The code gives both the file name and the row: 80 goes out as one row "80", with an empty
    // text if none was given.
    writeFiscalCommands(s, folder, exchange::commandFileName(code), {{QString::number(code), text.trimmed()}});
}

void writeCustomerDisplay(Session &s, const QString &folder, const core::Decimal &total)
{
    writeFiscalCommands(s, folder, QStringLiteral("cmd_010.dbf"), exchange::customerDisplay(total));
}

void preseksta(Session &s)
{
    writeFiscalCommand(s, 80);
}

void dnevnifis(Session &s)
{
    writeFiscalCommand(s, 90);
}

void bristavki(Session &s)
{
    writeFiscalCommand(s, localFiscalFolder(s), 140);
}

}  // namespace lagerko
