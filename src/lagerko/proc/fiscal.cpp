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

void writeFiscalCommand(Session &s, int code, const QString &text)
{
    writeFiscalCommand(s, fiscalFolder(s), code, text);
}

void writeFiscalCommand(Session &s, const QString &folder, int code, const QString &text)
{
    if (code < 0 || code > 999)
        throw core::AppError(QStringLiteral("Neispravan kod fiskalne komande: %1").arg(code));
    data::Database &scratch = *s.scratch;
    scratch.exec(QStringLiteral("DELETE FROM komanda"));
    scratch.exec(QStringLiteral("INSERT INTO komanda (komanda, tekst) VALUES (?, ?)"),
                 {QString::number(code), text.trimmed().left(40)});
    copyToDbf(scratch, QStringLiteral("komanda"), folder,
              QStringLiteral("CMD_%1.dbf").arg(code, 3, 10, QChar(u'0')));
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
