#include "lagerko/proc/receipts/dependentcosts.h"

#include "common/core/texts.h"
#include "lagerko/proc/unitofwork.h"

#include <QSqlQuery>

namespace lagerko {
namespace {

// The values of a row in the order of its columns: kupdob, nazdob, staje, opissta, osnovica, pdv.
QVariantList valuesOf(const DependentCost &c)
{
    return {c.kupdob.trimmed().left(6), c.nazdob.trimmed().left(50), c.staje, c.opissta.trimmed().left(25),
            c.osnovica.toVariant(2), c.pdv.toVariant(2)};
}

// Runs `write` in a unit of its own; true when it changed a row and the unit was written.
bool writeOne(Session &s, const std::function<int(data::Database &)> &write)
{
    UnitOfWork uow = pripremi(s);
    int changed = 0;
    if (!uow || !uow.retrying([&] { changed = write(uow.db()); }))
        return false;
    return changed > 0 && upisi(uow);
}

}  // namespace

Decimal dependentCostVat(Decimal osnovica)
{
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
    QList<DependentCost> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT id, kupdob, nazdob, staje, opissta, osnovica, pdv FROM zavtros "
                                         "WHERE magacin = ? AND brdok = ? ORDER BY id"),
                          {magacin.trimmed(), brdok.trimmed()});
    while (q.next())
        out << DependentCost{q.value(0).toLongLong(),
                             core::trimmedRight(q.value(1).toString()),
                             core::trimmedRight(q.value(2).toString()),
                             q.value(3).toInt(),
                             core::trimmedRight(q.value(4).toString()),
                             Decimal::fromVariant(q.value(5)).rounded(2),
                             Decimal::fromVariant(q.value(6)).rounded(2)};
    return out;
}

std::optional<qint64> addDependentCost(Session &s, const QString &magacin, const QString &brdok, const DependentCost &c)
{
    qint64 id = 0;
    const bool written = writeOne(s, [&](data::Database &db) {
        id = db.scalar(QStringLiteral("INSERT INTO zavtros (brdok, magacin, kupdob, nazdob, staje, opissta, osnovica, pdv) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
                       QVariantList{brdok.trimmed(), magacin.trimmed()} + valuesOf(c))
                 .toLongLong();
        return 1;
    });
    return written ? std::optional<qint64>(id) : std::nullopt;
}

bool changeDependentCost(Session &s, const QString &magacin, const QString &brdok, const DependentCost &c)
{
    return writeOne(s, [&](data::Database &db) {
        return db.exec(QStringLiteral("UPDATE zavtros SET kupdob = ?, nazdob = ?, staje = ?, opissta = ?, osnovica = ?, pdv = ? "
                                      "WHERE id = ? AND magacin = ? AND brdok = ?"),
                       valuesOf(c) + QVariantList{c.id, magacin.trimmed(), brdok.trimmed()})
            .numRowsAffected();
    });
}

bool deleteDependentCost(Session &s, const QString &magacin, const QString &brdok, qint64 id)
{
    return writeOne(s, [&](data::Database &db) {
        return db.exec(QStringLiteral("DELETE FROM zavtros WHERE id = ? AND magacin = ? AND brdok = ?"),
                       {id, magacin.trimmed(), brdok.trimmed()})
            .numRowsAffected();
    });
}

}  // namespace lagerko
