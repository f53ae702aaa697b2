#include "lagerko/proc/masterdata/banks.h"

#include "lagerko/proc/unitofwork.h"

namespace lagerko {

bool postaviGlavniRacun(Session &s, qint64 id, bool glavni)
{
    UnitOfWork uow = pripremi(s);
    bool found = false;
    const bool done = uow && uow.retrying([&] {
        data::Database &db = uow.db();
        found = db.scalar(QStringLiteral("SELECT 1 FROM banke WHERE id = ?"), {id}).isValid();
        if (found)
            db.exec(QStringLiteral("UPDATE banke SET glavni = CASE WHEN id = ? THEN ? ELSE 0 END "
                                   "WHERE id = ? OR glavni <> 0"),
                    {id, glavni ? 1 : 0, id});
    });
    return done && found && upisi(uow);
}

}  // namespace lagerko
