#include "lagerko/proc/fenix.h"

#include "lagerko/proc/startup.h"

#include <QHash>

namespace lagerko {

QString indexDisplayName(const QString &table)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("radnici"), QStringLiteral("Radnici")},
        {QStringLiteral("kalkstav"), QStringLiteral("Stavke kalkulacije")},
        {QStringLiteral("kupdob"), QStringLiteral("Komitenti")},
        {QStringLiteral("magacin"), QStringLiteral("Magacini")},
        {QStringLiteral("porkup"), QStringLiteral("Poreklo kupaca")},
        {QStringLiteral("roba"), QStringLiteral("Artikli")},
        {QStringLiteral("tarife"), QStringLiteral("Tarifne stope")},
        {QStringLiteral("textpla"), QStringLiteral("Tekst placanja")},
        {QStringLiteral("textpor"), QStringLiteral("Tekst poruka")},
        {QStringLiteral("uplate"), QStringLiteral("Uplate")},
        {QStringLiteral("zagkalk"), QStringLiteral("Zaglavlje kalkulacija")},
        {QStringLiteral("zalihe"), QStringLiteral("Zalihe")},
        {QStringLiteral("pkalkstav"), QStringLiteral("Pkalkstav")},
        {QStringLiteral("karkom"), QStringLiteral("Kartica komitenata")},
        {QStringLiteral("robkar"), QStringLiteral("Kartica robe")},
        {QStringLiteral("karrob"), QStringLiteral("Kartica robe")},
        {QStringLiteral("zagfak"), QStringLiteral("Zaglavlja faktura")},
        {QStringLiteral("fakstav"), QStringLiteral("Stavke faktura")},
        {QStringLiteral("pfakstav"), QStringLiteral("Pfakstav")},
        {QStringLiteral("procenti"), QStringLiteral("Procenti")},
        {QStringLiteral("kuprob"), QStringLiteral("Kupci robe")},
        {QStringLiteral("llista"), QStringLiteral("Lager lista")},
    };
    return names.value(table, table);
}

namespace {

// Drops and builds every index of every table, one table in one unit of
// work, so a failure leaves that table's indexes as they were.
void rebuild(data::Database &db, const std::function<void(const QString &)> &progress)
{
    const data::Dialect &dialect = db.dialect();
    for (const data::Table &t : db.schema().tables()) {
        if (progress)
            progress(indexDisplayName(t.name));
        data::Transaction tx(db);
        for (const data::Tag &tag : t.tags) {
            db.exec(dialect.dropIndex(t, tag));
            db.exec(dialect.createIndex(t, tag));
        }
        tx.commit();
    }
    for (const QString &sql : dialect.refreshStatistics())
        db.exec(sql);
}

}  // namespace

void fenix(Session &s, const std::function<void(const QString &)> &progress)
{
    // The connections stay open (forms that are open keep using them): the
    // indexes are rebuilt on them, then the data are opened again as at
    // start-up, which also reloads the company values.
    if (!s.korvan || !s.scratch)
        otvaranje(s);
    rebuild(*s.korvan, progress);
    rebuild(*s.scratch, progress);
    otvaranje(s);
}

}  // namespace lagerko
