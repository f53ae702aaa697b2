#include "lagerko/proc/masterdata/warehouses.h"

#include "common/core/texts.h"
#include "lagerko/proc/masterdata/codes.h"
#include "lagerko/proc/masterdata/refusal.h"

namespace lagerko {

bool noviMagacin(Session &s, const Magacin &m)
{
    const QString code = core::trimmedRight(m.magacin);
    const QString title = QStringLiteral("Upozorenje");
    return withRefusals(s.ui(), [&] {
        if (code.trimmed().isEmpty())
            throw Refusal(title, QStringLiteral("Morate uneti sifru magacina!"));
        UnitOfWork uow = pripremi(s);
        return uow && uow.retrying([&] {
            data::Database &db = uow.db();
            holdInserts(db, QStringLiteral("magacin"));
            if (db.scalar(QStringLiteral("SELECT 1 FROM magacin WHERE magacin = ?"), {code}).isValid())
                throw Refusal(title, QStringLiteral("Ne mozete uneti postojecu sifru magacina!"));
            db.exec(QStringLiteral("INSERT INTO magacin (magacin, naziv, adresa, ptt, mesto) VALUES (?, ?, ?, ?, ?)"),
                    {code, m.naziv, m.adresa, m.ptt, m.mesto});
            // Articles are added under the roba hold too: one of the two waits for the other.
            holdInserts(db, QStringLiteral("roba"));
            db.exec(QStringLiteral("INSERT INTO zalihe (magacin, sifra) SELECT DISTINCT ?, sifrob FROM roba "
                                   "WHERE NOT EXISTS (SELECT 1 FROM zalihe z WHERE z.magacin = ? AND z.sifra = roba.sifrob) "
                                   "ORDER BY sifrob"),
                    {code, code});
            db.insertOrIgnore(QStringLiteral("brojac"), {{QStringLiteral("magacin"), code}});
        }) && upisi(uow);
    });
}

}  // namespace lagerko
