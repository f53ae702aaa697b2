#pragma once

#include "common/core/decimal.h"
#include "common/data/schema.h"

#include <QHash>
#include <QSqlError>
#include <QStringList>

#include <optional>

namespace data {

enum class Driver { Sqlite, Postgres };

// The width limit of a text field as the engine checks it.
struct WidthCheck {
    QString table, field;
    int width = 0;
};

// Everything that differs between the two engines, in one place.
class Dialect {
public:
    explicit Dialect(Driver d) : driver_(d) {}

    Driver driver() const { return driver_; }
    QString qtDriverName() const;

    QString columnDefinition(const Field &f) const;
    QString idColumnDefinition() const;
    QString createTable(const Table &t) const;
    // A unique tag gets a unique index on its key alone.
    QString createIndex(const Table &t, const Tag &tag) const;
    // The same index without its uniqueness, for a table whose rows break the key.
    QString createPlainIndex(const Table &t, const Tag &tag) const;
    // The key list of a tag for ORDER BY and its index, ending with the stored
    // order (a unique key needs none); empty dates sort first on both engines.
    QString tagKey(const Table &t, const Tag &tag) const;
    static QString indexName(const Table &t, const Tag &tag);
    QString uniqueIndexesQuery() const;  // one column: index name
    // The stored indexes: name and the statement that made them (as the
    // engine shows it).
    QString indexDefinitionsQuery() const;
    // Whether a stored index `definition` has the columns of `tag` (as its
    // key, or as the plain index a unique tag has while rows break it), so an
    // index whose columns changed in the schema is built again.
    bool hasKey(const QString &definition, const Table &t, const Tag &tag) const;

    // Statements that make the engine refuse a text longer than its field in
    // every write of `t`, replacing the checks it has. `checked` holds the
    // widths checked now, by field; `declared` the widths of columns still of
    // a fixed-width type (PostgreSQL tables made before the checks).
    QStringList widthChecks(const Table &t, const QHash<QString, int> &checked,
                            const QHash<QString, int> &declared) const;
    // Rows whose first column holds the width checks of the database.
    QString widthChecksQuery() const;
    static QList<WidthCheck> widthChecksIn(const QString &text);
    // The check that refused a write, when a width check did.
    static std::optional<WidthCheck> widthRefusal(const QSqlError &e);

    // Opens a transaction that holds the write lock from its first statement
    // (SQLite), or a plain one (PostgreSQL, where rows are locked one by one).
    QString beginTransaction() const;
    // A unit inside a transaction that can be undone alone; `level` tells
    // nested units apart (2 for the first one inside the transaction).
    QString savepoint(int level) const;
    QString releaseSavepoint(int level) const;
    QString rollbackToSavepoint(int level) const;
    // Locks the rows of `table` matching `where`, waiting for a row another
    // connection holds up to the lock wait, and yields
    // one row whose first column counts them (PostgreSQL: one row per locked
    // row). Where the transaction already holds the write lock (SQLite) it
    // only counts.
    QString lockRowsQuery(const QString &table, const QString &where) const;
    bool lockRowsQueryCounts() const { return driver_ == Driver::Sqlite; }
    // Whether the engine sums and multiplies decimals exactly (PostgreSQL's
    // numeric); SQLite computes them in binary floating point.
    bool exactDecimals() const { return driver_ == Driver::Postgres; }
    // The sum of `column`, a decimal of `scale` decimals, exact on both
    // engines: SQLite sums it in whole units of its last decimal (integers),
    // PostgreSQL as it stands. exactSum() reads the result back.
    QString exactSumSql(const QString &column, int scale) const;
    core::Decimal exactSum(const QVariant &sum, int scale) const;
    // " ORDER BY `key`" for rows grouped by `key`, where the engine does not
    // give the groups in that order already (PostgreSQL hashes them); empty
    // where it does (SQLite sorts rows to group them, and would sort the
    // groups once more). Not a promise: a reader that needs the order checks it.
    QString groupedOrder(const QString &key) const;
    // Keeps every other unit from locking or writing rows of `table` (reading
    // goes on), queueing behind the units that hold some; empty where the
    // transaction already holds the write lock.
    QString lockTableQuery(const QString &table) const;
    // Sets how long a statement waits for a lock, for the session or (`local`)
    // the rest of the transaction; empty on SQLite, whose busy wait is set
    // on the connection.
    QString lockWaitSetting(int ms, bool local) const;
    // Run by a unit that takes a whole table, inside its transaction: marks
    // that one is held until the unit ends.
    QString markWholeTable() const;
    // One row, true when no unit holds a whole table now.
    QString noWholeTableQuery() const;
    // Waits, inside a transaction, until no unit holds a whole table.
    QString awaitWholeTable() const;
    // Settings, for the rest of the transaction, of a procedure that sums many
    // lines by article: on PostgreSQL the sums are sorted in memory, as a hash
    // of decimal sums outgrows its memory and spills to disk.
    QStringList largeAggregateSettings() const;
    // Settings, for the rest of the transaction, of a report that sums the
    // lines of many documents per document in one read: on PostgreSQL the
    // lines are joined to their documents and summed in the order of the
    // document number, in memory, where hashing them by document spills to
    // disk. None on SQLite.
    QStringList reportAggregateSettings() const;
    // A work table of a procedure, private to this connection and kept on it
    // between runs: made unless it is there. `key` (columns) is its unique
    // key: on SQLite the table is stored in its order (a lookup is one
    // search); on PostgreSQL it is made after the fill (workTableKey), where
    // that is faster, and tells the planner that a join to it finds at most
    // one row. A PostgreSQL work table is emptied by each commit.
    QString createWorkTable(const QString &name, const QString &columns, const QString &key = {}) const;
    QStringList workTableKey(const QString &name, const QString &key) const;
    // Selects `key`, the greatest `order` and the other `columns` of that
    // row, for each group of rows of `from` with the same `key` that match
    // `where`.
    QString lastRowPerGroup(const QString &from, const QString &where, const QString &key, const QString &order,
                            const QString &columns) const;
    // Did the engine refuse because another connection holds a lock? A
    // refusal caused by this connection itself (SQLite: a table dropped while
    // a statement of the connection still reads) is not one: waiting would
    // never end it.
    bool isLockRefusal(const QSqlError &e) const;
    // Did it refuse a deadlock or a serialization failure, which only running
    // the whole transaction again can get past?
    bool isRerunRefusal(const QSqlError &e) const;
    // Adds a row unless a row with the same unique key is there; yields the
    // new row's id, or no row when the key was taken.
    QString insertOrIgnore(const QString &table, const QStringList &columns) const;
    // Run inside a transaction (bind: a name): the transactions that run it
    // with the same name go one after another. Empty where the transaction
    // already holds the write lock.
    QString serialize() const;

    // `column` as searches compare it (see core::searchFolded).
    QString folded(const QString &column) const;
    // A condition true where the folded text of `column` contains the bound
    // text, which the caller folds with core::searchFolded.
    QString containsText(const QString &column) const;
    // A condition true where `column` contains the bound text as it stands
    // (capitals and small letters told apart).
    QString containsExactly(const QString &column) const;
    // A condition true where `column` holds the bound value, a null matching a null.
    QString sameValue(const QString &column) const;
    // `column` as a condition names it when the planner is to keep off its
    // index (SQLite, which cannot tell how many rows a range of it holds,
    // would take it over a narrower condition's index).
    QString unindexed(const QString &column) const;
    // `value` as it is assigned to a decimal column of `scale` places so that
    // the column holds it rounded half away from zero: SQLite keeps what it
    // is given, so the value is rounded first; PostgreSQL's column type
    // rounds it itself.
    QString roundedFor(const QString &value, int scale) const;

    // Whether a look through an index for each row is the engine's own way of
    // joining (SQLite joins by nested loops over indexes), so a correlated
    // look-up costs no more than a join of two sets; PostgreSQL joins sets
    // faster than it looks rows up one by one.
    bool joinsByLookups() const { return driver_ == Driver::Sqlite; }

    QString listTablesQuery() const;  // one column: table name
    // table, column and, for a column of a fixed-width text type, its width (else 0)
    QString listColumnsQuery() const;
    QString dropIndex(const Table &t, const Tag &tag) const;
    QStringList refreshStatistics() const;
    // The statistics of one index built anew (SQLite keeps them per index;
    // PostgreSQL's are of the columns and stay).
    QStringList refreshIndexStatistics(const Table &t, const Tag &tag) const;

private:
    Driver driver_;
};

}  // namespace data
