/*
 * Chooses how a query is read by database driver, and reuses variants of recently seen decimals.
 */
#include "lagerko/proc/reports/reportrows.h"

namespace lagerko {

QSqlQuery readRows(const data::Database &db, const QString &sql, const QVariantList &binds)
{
    if (db.driver() == data::Driver::Sqlite)
        return readOnce(db, sql, binds);
    return db.exec(sql, binds);
}

QVariant SharedDecimals::operator()(core::Decimal d)
{
    for (int i = 0; i < used_; ++i)
        if (recent_[i].first == d)
            return recent_[i].second;
    QVariant v = QVariant::fromValue(d);
    // Slots are refilled in a circle, so once the array is full the oldest entry is replaced.
    recent_[next_] = {d, v};
    next_ = (next_ + 1) % int(recent_.size());
    used_ = std::min(used_ + 1, int(recent_.size()));
    return v;
}

}  // namespace lagerko
