#include "lagerko/proc/masterdata/codes.h"

#include "common/core/texts.h"
#include "common/data/registertable.h"

namespace lagerko {
namespace {

using Order = CodeFamily::Order;

CodeFamily family(const char *table, const char *field, int width, int maxWidth, bool typed,
                  Order order = Order::AsText)
{
    return {QString::fromLatin1(table), QString::fromLatin1(field), width, maxWidth, order, typed};
}

const QList<CodeFamily> &families()
{
    static const QList<CodeFamily> all{
        family("grupa", "grupa", 4, 4, true),
        family("proizvod", "sifra", 6, 6, true),
        family("textpla", "textpla", 2, 2, false),
        family("napomena", "sifra", 6, 6, false),
        family("textpor", "textpor", 2, 2, false),
        family("tarife", "sifra", 2, 2, false),
        family("banke", "banka", 4, 4, true),
        family("vozila", "vozilo", 6, 6, false),
        // Numeric codes: the number itself, as many digits as the field holds.
        family("vrstezav", "sifra", 1, 6, false),
        family("grupe", "grupa", 1, 2, true),
        // Five digits, from 100000 on all six places of the field.
        family("kupdob", "kupdob", 5, 6, false, Order::ByNumber),
    };
    return all;
}

// The first code from `code` on that no row has.
QString firstFree(data::Database &db, const CodeFamily &f, QString code)
{
    while (!code.isEmpty() && codeTaken(db, f, code))
        code = proposeCode(f, code);
    return code;
}

}  // namespace

const CodeFamily *findCodeFamily(QStringView table)
{
    for (const CodeFamily &f : families())
        if (f.table == table)
            return &f;
    return nullptr;
}

const CodeFamily &codeFamily(QStringView table)
{
    if (const CodeFamily *f = findCodeFamily(table))
        return *f;
    throw core::AppError(QStringLiteral("Tabela %1 nema predlog sifre").arg(table));
}

QString proposeCode(const CodeFamily &f, QStringView lastCode)
{
    const QString next = core::formsif(lastCode, f.width);
    return next.size() > f.maxWidth ? QString() : next;
}

QString lastCode(data::Database &db, const CodeFamily &f)
{
    if (f.order == Order::AsText)
        return data::RegisterTable(db, f.table, f.field, f.maxWidth).lastCode();
    // All-digit codes by their value: the longer one is the greater.
    return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %1 <> '' AND LTRIM(%1, '0123456789') = '' "
                                    "ORDER BY LENGTH(%1) DESC, %1 DESC LIMIT 1")
                         .arg(data::quoted(f.field), data::quoted(f.table)))
        .toString();
}

QString proposedCode(data::Database &db, const CodeFamily &f)
{
    const QString next = proposeCode(f, lastCode(db, f));
    return f.typed ? next : firstFree(db, f, next);
}

QString drawCode(UnitOfWork &uow, const CodeFamily &f)
{
    data::Database &db = uow.db();
    uow.transaction();
    holdInserts(db, f.table);
    return firstFree(db, f, proposeCode(f, lastCode(db, f)));
}

void holdInserts(data::Database &db, const QString &table)
{
    if (const QString sql = db.dialect().serialize(); !sql.isEmpty())
        db.exec(sql, {table});
}

bool codeTaken(data::Database &db, const CodeFamily &f, const QString &code)
{
    return db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(data::quoted(f.table), data::quoted(f.field)),
                     {code})
        .isValid();
}

}  // namespace lagerko
