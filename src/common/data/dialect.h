#pragma once

#include "common/data/schema.h"

#include <QSqlError>
#include <QStringList>

namespace data {

enum class Driver { Sqlite, Postgres };

// Everything that differs between the two engines, in one place.
class Dialect {
public:
    explicit Dialect(Driver d) : driver_(d) {}

    Driver driver() const { return driver_; }
    QString qtDriverName() const;

    QString columnDefinition(const Field &f) const;
    QString idColumnDefinition() const;
    QString createTable(const Table &t) const;
    QString createIndex(const Table &t, const Tag &tag) const;
    // The key list of a tag for ORDER BY and its index, ending with the stored
    // order; empty dates sort first on both engines.
    QString tagKey(const Table &t, const Tag &tag) const;
    static QString indexName(const Table &t, const Tag &tag);

    // Opens a transaction that holds the write lock from its first statement
    // (SQLite), or a plain one (PostgreSQL, where rows are locked one by one).
    QString beginTransaction() const;
    // Locks the rows of `table` matching `where` without waiting and yields
    // one row whose first column counts them (PostgreSQL: one row per locked
    // row). Where the transaction already holds the write lock (SQLite) it
    // only counts.
    QString lockRowsQuery(const QString &table, const QString &where) const;
    bool lockRowsQueryCounts() const { return driver_ == Driver::Sqlite; }
    // Did the engine refuse because another connection holds a lock?
    bool isLockRefusal(const QSqlError &e) const;
    // Run inside a transaction before creating a row that must exist once per
    // key in a table without a unique key: writers of the table then wait for
    // one another, so a missing row is made once. Empty where the transaction
    // already holds the write lock.
    QString guardInsert(const QString &table) const;

    // A condition true where the text of `column` contains the bound text,
    // letter case counting.
    QString containsText(const QString &column) const;
    // A condition true where `column` holds the bound value, a null matching a null.
    QString sameValue(const QString &column) const;

    QString listTablesQuery() const;                   // one column: table name
    QString listColumnsQuery(const QString &table) const;  // first column: column name (bind: table)
    bool columnsQueryBindsTable() const { return driver_ == Driver::Postgres; }
    QString dropIndex(const Table &t, const Tag &tag) const;
    QStringList refreshStatistics() const;

private:
    Driver driver_;
};

}  // namespace data
