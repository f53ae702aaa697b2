/*
 * Rebuilds the indexes of both databases of the session, first the trade data and then the scratch
 * tables, and reports each table through a callback under a name fit for the screen. The data must
 * be open before the rebuild and are opened once more after it, both through otvaranje.
 */
#include "lagerko/proc/fenix.h"

#include "common/data/reindex.h"
#include "lagerko/proc/startup.h"

#include <QHash>

namespace lagerko {

QString indexDisplayName(const QString &table)
{
    // Built once, at the first call. Two tables, robkar and karrob, share one display name, so a
    // name cannot be turned back into its table.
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
    // A table without an entry is shown under its own name, so a new table needs no change here:
    // "zagofak" gives "zagofak".
    return names.value(table, table);
}

namespace {

void rebuild(data::Database &db, const std::function<void(const QString &)> &progress)
{
    // The callback is optional, and calling an empty std::function would throw, hence the test
    // inside.
    data::rebuildIndexes(db, [&](const QString &table) {
        if (progress)
            progress(indexDisplayName(table));
    });
}

}  // namespace

void fenix(Session &s, const std::function<void(const QString &)> &progress)
{
    // The connections stay open (forms that are open keep using them): the
    // indexes are rebuilt on them, then the data are opened again as at
    // start-up, which also reloads the company values.
    if (!s.korvan || !s.scratch)
        otvaranje(s);
    // Both pointers are set from here on, since otvaranje has run if either was missing.
    rebuild(*s.korvan, progress);
    rebuild(*s.scratch, progress);
    otvaranje(s);
}

}  // namespace lagerko
