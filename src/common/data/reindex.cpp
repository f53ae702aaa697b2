/*
 * Tables are handled one after another, so those committed before a failure keep their rebuilt
 * indexes; the statistics statements run after the last commit, outside the per-table
 * transactions.
 */
#include "common/data/reindex.h"

namespace data {

void rebuildIndexes(Database &db, const std::function<void(const QString &table)> &progress)
{
    const Dialect &dialect = db.dialect();
    for (const Table &t : db.schema().tables()) {
        if (progress)
            progress(t.name);
        Transaction tx(db);
        for (const Tag &tag : t.tags) {
            db.exec(dialect.dropIndex(t, tag));
            db.exec(dialect.createIndex(t, tag));
        }
        tx.commit();
    }
    for (const QString &sql : dialect.refreshStatistics())
        db.exec(sql);
}

}  // namespace data
