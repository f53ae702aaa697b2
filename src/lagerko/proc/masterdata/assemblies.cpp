/*
 * Loads and saves the component list of an assembly, kept as rows of sklop. Both directions take
 * component names from roba, so the name stored in sklop is written but not read back here. Saving
 * replaces the whole list instead of comparing it with the old one, inside a retried unit of work.
 */
#include "lagerko/proc/masterdata/assemblies.h"

#include "common/core/texts.h"
#include "common/data/fieldmap.h"
#include "lagerko/proc/masterdata/refusal.h"
#include "lagerko/proc/unitofwork.h"

#include <QSqlQuery>

namespace lagerko {
namespace {

constexpr int kNameLength = 30;
constexpr int kQuantityScale = 3;

QString componentName(data::Database &db, const QString &element)
{
    // A component missing from roba gives an invalid variant, which turns into an empty name.
    return db.scalar(QStringLiteral("SELECT naziv FROM roba WHERE sifrob = ? ORDER BY ") + db.orderBy(u"roba", u"sifrob"),
                     {element})
        .toString()
        .left(kNameLength);
}

}  // namespace

QList<DeoSklopa> ucitajSklop(data::Database &db, const QString &sklop)
{
    QList<DeoSklopa> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT element, kolicina FROM sklop WHERE sklop = ? ORDER BY ") + db.orderBy(u"sklop", u"sklop"),
                          {sklop});
    const std::vector<int> col = data::columnIndexes(q, {QStringLiteral("element"), QStringLiteral("kolicina")});
    // Names stay empty in this loop and are filled in afterwards, so the name queries start only
    // when this one has been read to its end. Quantities are rounded to three decimals: 1.2346
    // becomes 1.235.
    while (q.next())
        out.append({q.value(col[0]).toString(), {}, core::Decimal::fromVariant(q.value(col[1])).rounded(kQuantityScale)});
    for (DeoSklopa &d : out)
        d.naziv = componentName(db, d.element);
    return out;
}

bool upisiSklop(Session &s, const QString &sklopArg, const QList<DeoSklopa> &delovi)
{
    const QString sklop = core::trimmedRight(sklopArg);
    return withRefusals(s.ui(), [&] {
        UnitOfWork uow = pripremi(s);
        return uow && uow.retrying([&] {
            data::Database &db = uow.db();
            // The lock comes before the delete, so a second save of the same assembly waits here
            // until the first has ended. A blank code is refused without asking the database.
            if (sklop.trimmed().isEmpty()
                || !uow.transaction().lockRows(QStringLiteral("roba"), QStringLiteral("sifrob = ?"), {sklop}))
                throw Refusal(QStringLiteral("Poruka!!!!"), QStringLiteral("Zao mi je ali takva roba ne postoji"));
            // An empty `delovi`, or one with blank codes only, therefore leaves the assembly
            // without components.
            db.exec(QStringLiteral("DELETE FROM sklop WHERE sklop = ?"), {sklop});
            for (const DeoSklopa &d : delovi) {
                if (d.element.trimmed().isEmpty())
                    continue;
                // d.naziv is not used, so a name changed in the caller's list has no effect.
                db.exec(QStringLiteral("INSERT INTO sklop (sklop, element, naziv, kolicina) VALUES (?, ?, ?, ?)"),
                        {sklop, d.element, componentName(db, d.element), d.kolicina.toVariant(kQuantityScale)});
            }
        }) && upisi(uow);
    });
}

}  // namespace lagerko
