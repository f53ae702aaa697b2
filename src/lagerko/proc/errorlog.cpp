/*
 * Writes an error as one row of `greska` and turns its own failures into false, so logging cannot
 * raise a second error while the first is being handled.
 */
#include "lagerko/proc/errorlog.h"

namespace lagerko {

bool appendErrorLog(data::Database *korvan, const core::AppError &e, const QDateTime &when)
{
    // Inside an open transaction the row would be lost if that work were rolled back, so none is
    // written.
    if (!korvan || korvan->transactionDepth() > 0)
        return false;
    try {
        korvan->exec(QStringLiteral("INSERT INTO greska (datum, vreme, greska, por, por1, pro, lini) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {when.date(), when.time().toString(QStringLiteral("HH:mm:ss")), e.number(), e.message(),
                      e.lineText(), e.routine().left(100), e.line()});
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace lagerko
