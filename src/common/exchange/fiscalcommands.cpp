/*
 * Names, fills and writes small command tables. commandFileName gives the file name and
 * customerDisplay one ready set of rows; writeCommandTable puts any rows into a table through
 * DbfWriter, and nothing reaches the folder under that name before its commit.
 */
#include "common/exchange/fiscalcommands.h"

#include "common/core/apperror.h"

namespace exchange {

const QList<DbfField> &commandFields()
{
    static const QList<DbfField> fields{{QStringLiteral("komanda"), DbfField::Type::Char, 3, 0},
                                        {QStringLiteral("tekst"), DbfField::Type::Char, 40, 0}};
    return fields;
}

QString commandFileName(int code)
{
    if (code < 0 || code > 999)
        throw core::AppError(QStringLiteral("Neispravan kod fiskalne komande: %1").arg(code));
    return QStringLiteral("CMD_%1.dbf").arg(code, 3, 10, QChar(u'0'));
}

QList<FiscalCommand> customerDisplay(const core::Decimal &total)
{
    const QString amount = total.toString(2);
    // The sign and the decimal point count too: 999999999.99 takes 12 characters and fits,
    // 1000000000.00 takes 13 and is refused.
    if (amount.size() > 12)
        throw core::AppError(QStringLiteral("Iznos %1 ne staje na displej kupca").arg(amount));
    return {{QStringLiteral("10"), QStringLiteral("Iznos vaseg racuna je:")},
            {QStringLiteral("20"), amount.rightJustified(12)}};
}

void writeCommandTable(const QString &folder, const QString &fileName, const QList<FiscalCommand> &commands)
{
    DbfWriter table(folder, fileName, commandFields());
    // Codes and texts longer than their fields are cut without an error.
    for (const FiscalCommand &c : commands)
        table.append({c.code.trimmed().left(3), c.text.left(40)});
    table.commit();
}

}  // namespace exchange
