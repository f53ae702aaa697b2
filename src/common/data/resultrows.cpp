/*
 * Runs queries whose result is walked forward once, and builds the rows of a list from a callback,
 * on up to four threads when the list is long. The threads write to separate partial lists, which
 * are joined in order afterwards, so nothing needs a lock. A small cache of recent decimals cuts
 * down repeated values.
 */
#include "common/data/resultrows.h"

#include <thread>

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

QList<QVariantMap> rowsMadeAtOnce(qsizetype count, const std::function<QVariantMap(qsizetype, SharedDecimals &)> &row)
{
    constexpr qsizetype kRowsPerThread = 10'000;
    constexpr qsizetype kThreads = 4;
    // Fewer than 20,000 rows stay on the caller's thread; 25,000 give 2 parts, and 40,000 or more
    // give 4.
    const qsizetype parts = std::clamp<qsizetype>(count / kRowsPerThread, 1, kThreads);
    std::vector<QList<QVariantMap>> made(static_cast<size_t>(parts));
    const auto make = [&](qsizetype part) {
        SharedDecimals shared;
        QList<QVariantMap> &rows = made[size_t(part)];
        // Neighbouring parts share their bound, so no item is lost or made twice: 25,001 items in
        // 2 parts give 0 to 12,500 and 12,500 to 25,001.
        const qsizetype from = count * part / parts, to = count * (part + 1) / parts;
        rows.reserve(to - from);
        for (qsizetype i = from; i < to; ++i)
            rows << row(i, shared);
    };
    {
        std::vector<std::thread> threads;
        for (qsizetype part = 1; part < parts; ++part)
            threads.emplace_back(make, part);
        make(0);
        for (std::thread &t : threads)
            t.join();
    }
    if (parts == 1)
        return std::move(made.front());
    QList<QVariantMap> rows;
    rows.reserve(count);
    for (QList<QVariantMap> &part : made)
        for (QVariantMap &r : part)
            rows << std::move(r);
    return rows;
}

QVariant SharedDecimals::operator()(core::Decimal d)
{
    // Slots past used_ pair a default Decimal with an invalid QVariant, so they must not be
    // matched.
    for (int i = 0; i < used_; ++i)
        if (recent_[i].first == d)
            return recent_[i].second;
    QVariant v = QVariant::fromValue(d);
    // When all eight slots are full, next_ wraps round and the oldest entry is replaced.
    recent_[next_] = {d, v};
    next_ = (next_ + 1) % int(recent_.size());
    used_ = std::min(used_ + 1, int(recent_.size()));
    return v;
}

}  // namespace data
