/*
 * Stores an application error as a row of greska, giving up quietly on failure so that logging
 * can't raise a second error.
 */
#include "common/appcore/errorlog.h"

namespace app {

bool appendErrorLog(data::Database *db, const core::AppError &e, const QDateTime &when)
{
    // Inside an open transaction the row would vanish with its rollback.
    if (!db || db->transactionDepth() > 0)
        return false;
    try {
        db->exec(QStringLiteral("INSERT INTO greska (datum, vreme, greska, por, por1, pro, lini) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {when.date(), when.time().toString(QStringLiteral("HH:mm:ss")), e.number(), e.message(),
                  e.lineText(), e.routine().left(100), e.line()});
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace app
