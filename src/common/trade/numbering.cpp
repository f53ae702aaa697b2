#include "common/trade/numbering.h"

#include "common/core/texts.h"

#include <QSqlQuery>

#include <algorithm>

namespace trade {
namespace {

constexpr int kNumberWidth = 6;

}  // namespace

QString counterField(Counter c)
{
    switch (c) {
    case Counter::faktura: return QStringLiteral("faktura");
    case Counter::fakturao: return QStringLiteral("fakturao");
    case Counter::kalkulacij: return QStringLiteral("kalkulacij");
    case Counter::medjusklad: return QStringLiteral("medjusklad");
    case Counter::interna: return QStringLiteral("interna");
    case Counter::nivelacija: return QStringLiteral("nivelacija");
    case Counter::vrd: return QStringLiteral("vrd");
    case Counter::vrk: return QStringLiteral("vrk");
    case Counter::revers: return QStringLiteral("revers");
    case Counter::lom: return QStringLiteral("lom");
    case Counter::kalo: return QStringLiteral("kalo");
    }
    throw core::AppError(QStringLiteral("Nepoznat brojac"));
}

bool perWarehouse(Counter c)
{
    return c == Counter::faktura || c == Counter::fakturao || c == Counter::kalkulacij || c == Counter::medjusklad;
}

std::optional<QString> nextNumber(UnitOfWork &uow, Counter counter, const QString &magacin)
{
    if (!uow)
        return std::nullopt;
    data::Database &db = uow.db();
    const QString field = data::quoted(counterField(counter));
    const bool own = perWarehouse(counter);
    // A per-warehouse counter lives on the row of its warehouse (the key of
    // brojac); the program-wide counters keep to the row stored first,
    // whatever the warehouse codes are. An empty table gets a row without a
    // warehouse.
    const QString row = own ? QStringLiteral("magacin = ?") : QStringLiteral("id = (SELECT MIN(id) FROM brojac)");
    const QVariantList rowBinds = own ? QVariantList{magacin} : QVariantList{};

    QString number;
    const bool drawn = uow.retrying([&] {
        qlonglong id = 0;
        QString last;
        findOrCreate(uow, QStringLiteral("brojac"), {{QStringLiteral("magacin"), own ? magacin : QString()}}, [&] {
            // A write of the row as it is: it takes the row's lock, and a
            // second workstation waits here until the first has finished.
            QSqlQuery q = db.exec(QStringLiteral("UPDATE brojac SET %1 = %1 WHERE %2 RETURNING id, %1").arg(field, row),
                                  rowBinds);
            if (!q.next())
                return false;
            id = q.value(QStringLiteral("id")).toLongLong();
            last = q.value(counterField(counter)).toString();
            return true;
        });
        number = core::formsif(last, kNumberWidth);
        db.exec(QStringLiteral("UPDATE brojac SET %1 = ? WHERE id = ?").arg(field), {number, id});
    });
    if (!drawn)
        return std::nullopt;
    return number;
}

namespace {

// `code` and its forms padded with blanks up to the field's width, as an
// older or another program may have stored it: an IN list that the field's
// index still serves.
QVariantList storedForms(const data::Database &db, const QString &table, QStringView field, const QString &code)
{
    const data::Field *f = db.schema().at(table).field(field);
    const QString trimmed = code.trimmed();
    QVariantList forms{trimmed};
    for (int width = int(trimmed.size()) + 1; f && width <= f->width; ++width)
        forms << trimmed.leftJustified(width, u' ');
    return forms;
}

QString marks(const QVariantList &values)
{
    QStringList m;
    for (qsizetype i = 0; i < values.size(); ++i)
        m << QStringLiteral("?");
    return m.join(u", ");
}

// Whether a header of `tabela` holds the number (of the warehouse, with
// `perWarehouse`), however its codes were stored.
bool numberTaken(const data::Database &db, const QString &tabela, const QString &magacin, const QString &number,
                 bool perWarehouse)
{
    const QVariantList numbers = storedForms(db, tabela, u"brdok", number);
    QString where = QStringLiteral("brdok IN (%1)").arg(marks(numbers));
    QVariantList binds = numbers;
    if (perWarehouse) {
        const QVariantList warehouses = storedForms(db, tabela, u"magacin", magacin);
        where = QStringLiteral("magacin IN (%1) AND ").arg(marks(warehouses)) + where;
        binds = warehouses + numbers;
    }
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(data::quoted(tabela), where), binds).toInt() > 0;
}

// Sets the counter of `counter` to `number` when it holds less, inside the
// unit (the row is already locked by the draw).
void raiseCounter(UnitOfWork &uow, Counter counter, const QString &magacin, const QString &number)
{
    const QString field = data::quoted(counterField(counter));
    const bool own = perWarehouse(counter);
    const QString row = own ? QStringLiteral("magacin = ?") : QStringLiteral("id = (SELECT MIN(id) FROM brojac)");
    QVariantList binds{number};
    if (own)
        binds << magacin;
    uow.db().exec(QStringLiteral("UPDATE brojac SET %1 = ? WHERE %2").arg(field, row), binds);
}

bool sixDigits(QStringView text)
{
    return text.size() == kNumberWidth && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

std::optional<QString> highestNumber(const data::Database &db, const QString &tabela, const QString &magacin,
                                     bool perWarehouse)
{
    QString where = QStringLiteral("LENGTH(TRIM(brdok)) = %1").arg(kNumberWidth);
    QVariantList binds;
    if (perWarehouse) {
        binds = storedForms(db, tabela, u"magacin", magacin);
        where = QStringLiteral("magacin IN (%1) AND ").arg(marks(binds)) + where;
    }
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT TRIM(brdok) FROM %1 WHERE %2 ORDER BY 1 DESC").arg(data::quoted(tabela), where), binds);
    while (q.next())
        if (const QString n = q.value(0).toString(); sixDigits(n))
            return n;
    return std::nullopt;
}

std::optional<QString> appendNewHeader(UnitOfWork &uow, Counter counter, const QString &tabela, const QString &magacin,
                                       bool perWarehouse)
{
    data::Database &db = uow.db();
    // A number that already has a header (the workshop's work orders share
    // warehouse "02", an older program stored its codes with blanks) is
    // passed over: the counter goes on above the highest number held, in
    // one step. The header's unique key refuses one written meanwhile.
    for (;;) {
        const std::optional<QString> number = nextNumber(uow, counter, magacin.trimmed());
        if (!number)
            return std::nullopt;
        if (numberTaken(db, tabela, magacin, *number, perWarehouse)) {
            const std::optional<QString> highest = highestNumber(db, tabela, magacin, perWarehouse);
            if (highest && *highest > *number)
                raiseCounter(uow, counter, magacin.trimmed(), *highest);
            continue;
        }
        QVariantMap header{{QStringLiteral("brdok"), *number}};
        if (perWarehouse)
            header.insert(QStringLiteral("magacin"), magacin.trimmed());
        if (db.insertOrIgnore(tabela, header))
            return number;
    }
}

}  // namespace trade
