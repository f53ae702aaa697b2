/*
 * Keeps the itemised dependent costs of a costing, one row each in zavtros. The three writes pass
 * their statement to writeOne, which runs it in a unit of work and reports success only when a row
 * changed and the unit was written. Warehouse and number are trimmed and matched along with the
 * row id, so an id belonging to another costing changes nothing. The costing's own header is not
 * touched here.
 */
#include "lagerko/proc/receipts/dependentcosts.h"

#include "common/core/texts.h"
#include "common/data/fieldmap.h"
#include "lagerko/proc/unitofwork.h"

#include <QSqlQuery>

namespace lagerko {
namespace {

const data::FieldMap<DependentCost> kCost{
    {QStringLiteral("id"), &DependentCost::id},           {QStringLiteral("kupdob"), &DependentCost::kupdob},
    {QStringLiteral("nazdob"), &DependentCost::nazdob},   {QStringLiteral("staje"), &DependentCost::staje},
    {QStringLiteral("opissta"), &DependentCost::opissta}, {QStringLiteral("osnovica"), &DependentCost::osnovica, 2},
    {QStringLiteral("pdv"), &DependentCost::pdv, 2},
};

// The values a row is written with, each text cut to its field.
QVariantMap valuesOf(const DependentCost &c)
{
    // Works on a copy, so the caller's texts keep their full length.
    DependentCost cut = c;
    cut.kupdob = c.kupdob.trimmed().left(6);
    cut.nazdob = c.nazdob.trimmed().left(50);
    cut.opissta = c.opissta.trimmed().left(25);
    QVariantMap values = kCost.bound(cut);
    // The id names the row and is not a value to write: an insert gets a new one, and an update is
    // told it separately.
    values.remove(QStringLiteral("id"));
    return values;
}

// Runs `write` in a unit of its own; true when it changed a row and the unit was written.
bool writeOne(Session &s, const std::function<int(data::Database &)> &write)
{
    UnitOfWork uow = pripremi(s);
    int changed = 0;
    // The count is assigned, not added up, so running the write again would not count a row twice.
    if (!uow || !uow.retrying([&] { changed = write(uow.db()); }))
        return false;
    // With no row changed, upisi is not called and the unit is left unwritten.
    return changed > 0 && upisi(uow);
}

}  // namespace

Decimal dependentCostVat(Decimal osnovica)
{
    // Not rounded here: 1000 gives 180, and 0.55 gives 0.099.
    return osnovica * Decimal(18) / Decimal(100);
}

std::optional<QString> dependentCostKind(const data::Database &db, int sifra)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT opis FROM vrstezav WHERE sifra = ? ORDER BY ") + db.orderBy(u"vrstezav", u"sifra"),
                          {sifra});
    if (!q.next())
        return std::nullopt;
    return core::trimmedRight(q.value(0).toString());
}

QList<DependentCost> dependentCosts(const data::Database &db, const QString &magacin, const QString &brdok)
{
    return kCost.all(db, QStringLiteral("SELECT * FROM zavtros WHERE magacin = ? AND brdok = ? ORDER BY id"),
                     {magacin.trimmed(), brdok.trimmed()});
}

std::optional<qint64> addDependentCost(Session &s, const QString &magacin, const QString &brdok, const DependentCost &c)
{
    qint64 id = 0;
    const bool written = writeOne(s, [&](data::Database &db) {
        QVariantMap row = valuesOf(c);
        row.insert(QVariantMap{{QStringLiteral("brdok"), brdok.trimmed()}, {QStringLiteral("magacin"), magacin.trimmed()}});
        id = insertRow(db, QStringLiteral("zavtros"), row);
        // insertRow yields the new id, not a count, so the one row is reported by hand. The id
        // leaves the function only if the unit was written.
        return 1;
    });
    return written ? std::optional<qint64>(id) : std::nullopt;
}

bool changeDependentCost(Session &s, const QString &magacin, const QString &brdok, const DependentCost &c)
{
    return writeOne(s, [&](data::Database &db) {
        // a row of another document is not touched
        const QVariant stored = db.scalar(QStringLiteral("SELECT id FROM zavtros WHERE id = ? AND magacin = ? AND brdok = ?"),
                                          {c.id, magacin.trimmed(), brdok.trimmed()});
        // updateRow goes by the id alone, so the lookup above is what ties the row to this
        // costing. When it finds nothing, 0 is returned and the change fails.
        return stored.isValid() && updateRow(db, QStringLiteral("zavtros"), c.id, valuesOf(c)).isValid() ? 1 : 0;
    });
}

bool deleteDependentCost(Session &s, const QString &magacin, const QString &brdok, qint64 id)
{
    return writeOne(s, [&](data::Database &db) {
        // The condition itself limits the delete to this costing, so no lookup is needed. A row
        // already gone affects none and gives false.
        return db.exec(QStringLiteral("DELETE FROM zavtros WHERE id = ? AND magacin = ? AND brdok = ?"),
                       {id, magacin.trimmed(), brdok.trimmed()})
            .numRowsAffected();
    });
}

}  // namespace lagerko
