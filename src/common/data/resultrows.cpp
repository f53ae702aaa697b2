#include "common/data/resultrows.h"

namespace data {

QSqlQuery readOnce(const Database &db, const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = db.prepare(sql);
    q.setForwardOnly(true);
    db.run(q, binds);
    return q;
}

QSqlQuery readRows(const Database &db, const QString &sql, const QVariantList &binds)
{
    if (db.driver() == Driver::Sqlite)
        return readOnce(db, sql, binds);
    return db.exec(sql, binds);
}

QVariant SharedDecimals::operator()(core::Decimal d)
{
    for (int i = 0; i < used_; ++i)
        if (recent_[i].first == d)
            return recent_[i].second;
    QVariant v = QVariant::fromValue(d);
    recent_[next_] = {d, v};
    next_ = (next_ + 1) % int(recent_.size());
    used_ = std::min(used_ + 1, int(recent_.size()));
    return v;
}

}  // namespace data
