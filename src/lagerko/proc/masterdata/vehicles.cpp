/*
 * Saves a vehicle, new or edited, in one unit of work that runs inside withRefusals. Both paths
 * share one set of field values; an edit updates the row by id, while a new vehicle first draws a
 * code and is then inserted with it. The code reaches the caller only after the unit is written.
 */
#include "lagerko/proc/masterdata/vehicles.h"

#include "lagerko/proc/masterdata/codes.h"
#include "lagerko/proc/masterdata/refusal.h"
#include "common/data/fieldmap.h"
#include "lagerko/proc/unitofwork.h"

namespace lagerko {
std::optional<QString> sacuvajVozilo(Session &s, const Vozilo &v, std::optional<qint64> id)
{
    // The field vozilo is left out on purpose of the update: an edit keeps the code that the row
    // already has.
    QVariantMap values{
        {QStringLiteral("sifrob"), v.sifrob}, {QStringLiteral("datnab"), data::dateValue(v.datnab)},
        {QStringLiteral("datpro"), data::dateValue(v.datpro)}, {QStringLiteral("motor"), v.motor},
        {QStringLiteral("sasija"), v.sasija}, {QStringLiteral("model"), v.model},
        {QStringLiteral("godiste"), v.godiste}, {QStringLiteral("snaga"), v.snaga.toVariant(2)},
        {QStringLiteral("zapremina"), v.zapremina}, {QStringLiteral("boja"), v.boja},
        {QStringLiteral("nap1"), v.nap1}, {QStringLiteral("nap2"), v.nap2}, {QStringLiteral("nap3"), v.nap3},
    };
    const QString title = QStringLiteral("Upozorenje");
    std::optional<QString> result;
    withRefusals(s.ui(), [&] {
        // The unit is local to this lambda, so a Refusal destroys it before withRefusals shows the
        // message.
        UnitOfWork uow = pripremi(s);
        QString code;
        const bool done = uow && uow.retrying([&] {
            data::Database &db = uow.db();
            if (id) {
                // The update returns the stored code, which serves as the result; an invalid value
                // means that the row was deleted after the register read it.
                const QVariant stored = updateRow(db, QStringLiteral("vozila"), *id, values, QStringLiteral("vozilo"));
                if (!stored.isValid())
                    throw Refusal(title, QStringLiteral("Vozilo je u medjuvremenu obrisano, promene nisu upisane!"));
                code = stored.toString();
                return;
            }
            code = drawCode(uow, codeFamily(u"vozila"));
            if (code.isEmpty())
                throw Refusal(title, QStringLiteral("Nema vise slobodnih sifara vozila!"));
            // The code goes into a copy, so the shared values stay without it if the body runs
            // again with a newly drawn code.
            QVariantMap row = values;
            row.insert(QStringLiteral("vozilo"), code);
            insertRow(db, QStringLiteral("vozila"), row);
        });
        if (!done || !upisi(uow))
            return false;
        // Set only after the write succeeded; on each earlier exit the result stays empty.
        result = code;
        return true;
    });
    return result;
}

}  // namespace lagerko
