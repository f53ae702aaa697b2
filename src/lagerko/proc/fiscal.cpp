#include "lagerko/proc/fiscal.h"

#include "lagerko/proc/dbfcopy.h"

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
    scratch.exec(QStringLiteral("DELETE FROM komanda"));
    for (const FiscalCommand &c : commands)
        scratch.exec(QStringLiteral("INSERT INTO komanda (komanda, tekst) VALUES (?, ?)"),
                     {c.code.trimmed().left(3), c.text.left(40)});
    copyToDbf(scratch, QStringLiteral("komanda"), folder, fileName);
}

void writeFiscalCommand(Session &s, int code, const QString &text)
{
    writeFiscalCommand(s, fiscalFolder(s), code, text);
}

void writeFiscalCommand(Session &s, const QString &folder, int code, const QString &text)
{
    if (code < 0 || code > 999)
        throw core::AppError(QStringLiteral("Neispravan kod fiskalne komande: %1").arg(code));
    writeFiscalCommands(s, folder, QStringLiteral("CMD_%1.dbf").arg(code, 3, 10, QChar(u'0')),
                        {{QString::number(code), text.trimmed()}});
}

void writeCustomerDisplay(Session &s, const QString &folder, const core::Decimal &total)
{
    const QString amount = total.toString(2);
    if (amount.size() > 12)
        throw core::AppError(QStringLiteral("Iznos %1 ne staje na displej kupca").arg(amount));
    writeFiscalCommands(s, folder, QStringLiteral("cmd_010.dbf"),
                        {{QStringLiteral("10"), QStringLiteral("Iznos vaseg racuna je:")},
                         {QStringLiteral("20"), amount.rightJustified(12)}});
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
