#include "lagerko/proc/numbering.h"

#include "common/core/texts.h"

#include <QSqlQuery>

namespace lagerko {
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

}  // namespace lagerko
