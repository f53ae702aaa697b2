/*
 * Finds the code for a new register row: the last code plus one, moved on past taken ones unless
 * the family is typed. proposedCode takes no hold, so its answer may be gone by the save; drawCode
 * holds the table's other writers first. An empty result means no code fits the field.
 */
#include "common/data/codes.h"

#include "common/core/texts.h"
#include "common/data/registertable.h"

namespace data {
namespace {

using Order = CodeFamily::Order;

// The first code from `code` on that no row has.
QString firstFree(Database &db, const CodeFamily &f, QString code)
{
    // Each step adds one, so the loop ends at a free code or when the next outgrows maxWidth and
    // comes back empty.
    while (!code.isEmpty() && codeTaken(db, f, code))
        code = proposeCode(f, code);
    return code;
}

}  // namespace

const CodeFamily &partnerCodes()
{
    static const CodeFamily kupdob{QStringLiteral("kupdob"), QStringLiteral("kupdob"), 5, 6, Order::ByNumber, false};
    return kupdob;
}

QString proposeCode(const CodeFamily &f, QStringView lastCode)
{
    const QString next = core::formsif(lastCode, f.width);
    // For partnerCodes 99999 is followed by 100000, while 999999 would need a seventh place and
    // gives an empty code.
    return next.size() > f.maxWidth ? QString() : next;
}

QString lastCode(Database &db, const CodeFamily &f)
{
    if (f.order == Order::AsText)
        return RegisterTable(db, f.table, f.field, f.maxWidth).lastCode();
    // All-digit codes by their value: the longer one is the greater.
    return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %1 <> '' AND LTRIM(%1, '0123456789') = '' "
                                    "ORDER BY LENGTH(%1) DESC, %1 DESC LIMIT 1")
                         .arg(quoted(f.field), quoted(f.table)))
        .toString();
}

QString proposedCode(Database &db, const CodeFamily &f)
{
    const QString next = proposeCode(f, lastCode(db, f));
    return f.typed ? next : firstFree(db, f, next);
}

QString drawCode(UnitOfWork &uow, const CodeFamily &f)
{
    Database &db = uow.db();
    uow.transaction();
    // The hold must come before lastCode reads the table, or two writers could read the same last
    // code and draw the same new one.
    holdInserts(db, f.table);
    return firstFree(db, f, proposeCode(f, lastCode(db, f)));
}

void holdInserts(Database &db, const QString &table)
{
    if (const QString sql = db.dialect().serialize(); !sql.isEmpty())
        db.exec(sql, {table});
}

bool codeTaken(Database &db, const CodeFamily &f, const QString &code)
{
    // A matching row yields a valid 1; without one, scalar returns an invalid value.
    return db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(quoted(f.table), quoted(f.field)), {code})
        .isValid();
}

}  // namespace data
