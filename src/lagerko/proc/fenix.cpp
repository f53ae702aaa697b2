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

void rebuild(data::Database &db, const std::function<void(const QString &)> &progress)
{
    for (const data::Table &t : db.schema().tables()) {
        if (progress)
            progress(indexDisplayName(t.name));
        for (const QString &sql : db.dialect().rebuildIndexes(t.name))
            db.exec(sql);
    }
    for (const QString &sql : db.dialect().refreshStatistics())
        db.exec(sql);
}

}  // namespace

void fenix(Session &s, const std::function<void(const QString &)> &progress)
{
    closeData(s);
    {
        data::Database korvan(s.settings.korvanConnection());
        korvan.install(data::Schema::load(QStringLiteral("korvan")));
        rebuild(korvan, progress);
    }
    {
        data::ConnectionParams p;
        p.file = scratchFile(s.settings);
        data::Database scratch(p, data::Database::Mode::Private);
        scratch.install(data::Schema::load(QStringLiteral("scratch")));
        rebuild(scratch, progress);
    }
    otvaranje(s);
}

}  // namespace lagerko
