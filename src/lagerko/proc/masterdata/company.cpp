/*
 * Saves company data and the two retail percentages into the first parame row. Both public
 * functions hand a field list and its values to writeParame, which runs one UPDATE in a unit of
 * work of its own.
 */
#include "lagerko/proc/masterdata/company.h"

namespace lagerko {
namespace {

constexpr int kPercentScale = 2;

// Writes `sets` (a "field = ?" list with its values) into the first parame row.
bool writeParame(Session &s, const QStringList &sets, QVariantList binds)
{
    UnitOfWork uow = pripremi(s);
    // The row id is added to a fresh copy of the values, so a repeated attempt does not append it
    // twice.
    const bool done = uow && uow.retrying([&] {
        QVariantList all = binds;
        all << parameRow(uow);
        uow.db().exec(QStringLiteral("UPDATE parame SET %1 WHERE id = ?").arg(sets.join(QStringLiteral(", "))), all);
    });
    return done && upisi(uow);
}

}  // namespace

bool upisiFirmu(Session &s, const PodaciFirme &firma)
{
    QStringList sets;
    QVariantList binds;
    for (const auto &e : app::firmFields().entries()) {
        sets << e.field + QStringLiteral(" = ?");
        binds << app::firmFields().value(firma, e.field);
    }
    return writeParame(s, sets, binds);
}

bool upisiParametre(Session &s, core::Decimal porez, core::Decimal marza)
{
    const bool written = writeParame(s, {QStringLiteral("porez = ?"), QStringLiteral("marza = ?")},
                                     {porez.toVariant(kPercentScale), marza.toVariant(kPercentScale)});
    // The session's figures follow the stored ones: rounded to the same two decimals, and left
    // alone when the write failed.
    if (written) {
        s.m.malopor = porez.rounded(kPercentScale);
        s.m.malomar = marza.rounded(kPercentScale);
    }
    return written;
}

}  // namespace lagerko
