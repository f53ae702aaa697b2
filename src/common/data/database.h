#pragma once

#include "common/core/apperror.h"
#include "common/data/dialect.h"
#include "common/data/schema.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

#include <source_location>

namespace data {

struct ConnectionParams {
    Driver driver = Driver::Sqlite;
    QString file;      // SQLite: the database file
    QString host;      // PostgreSQL
    int port = 5432;
    QString name;      // PostgreSQL database name
    QString user;
    QString password;  // never stored in settings; see the settings reader
    // How long a statement waits for a lock another connection holds before
    // it is refused (0: the engine's default here, a second or two).
    int lockWaitMs = 0;
    // How long a unit that takes a whole table waits for the units holding
    // rows of it, and units wait for one that holds a whole table.
    int tableLockWaitMs = 0;
};

// The waits of `params` with the defaults filled in.
int lockWait(const ConnectionParams &params);
int tableLockWait(const ConnectionParams &params);

// A date as it is bound: a null date for an invalid one.
inline QVariant dateValue(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

// A failed statement. lockRefused() tells a lock held by another connection
// (retry may succeed) from every other failure; rerun() tells, among those,
// a deadlock or a serialization failure, after which only running the whole
// unit again from its start can succeed.
class DbError : public core::AppError {
public:
    DbError(const QString &message, const QString &sql, bool lockRefused, int number,
            std::source_location where = std::source_location::current())
        : core::AppError(message, number, sql, where), lockRefused_(lockRefused) {}
    DbError(const QString &message, const QString &sql, bool lockRefused, bool rerun, int number,
            std::source_location where = std::source_location::current())
        : core::AppError(message, number, sql, where), lockRefused_(lockRefused || rerun), rerun_(rerun) {}
    bool lockRefused() const { return lockRefused_; }
    bool rerun() const { return rerun_; }

private:
    bool lockRefused_;
    bool rerun_ = false;
};

// A value as exec() binds it: texts without trailing blanks and never null.
QVariant storable(const QVariant &v);

// The message of a text refused because it is longer than its field.
QString textTooLongMessage(const QString &table, const QString &field, int width);

// One open connection. Every statement goes through exec(), which binds its
// values and throws DbError on failure, so no result goes unchecked.
class Database {
public:
    // Private: one process holds the file (scratch tables); ReadOnly: another
    // firm's database, read and never written.
    enum class Mode { Shared, Private, ReadOnly };

    // Throws DbError naming the database when it cannot be opened.
    explicit Database(const ConnectionParams &params, Mode mode = Mode::Shared);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    Driver driver() const { return dialect_.driver(); }
    const Dialect &dialect() const { return dialect_; }
    const ConnectionParams &params() const { return params_; }
    Mode mode() const { return mode_; }
    // The database as messages name it: the SQLite file, or the PostgreSQL
    // database and its server.
    QString description() const;
    QSqlDatabase handle() const;

    // Text values are bound without trailing blanks, and a null text as empty.
    // A text longer than its field is refused with textTooLongMessage().
    QSqlQuery exec(const QString &sql, const QVariantList &binds = {},
                   std::source_location where = std::source_location::current()) const;
    // A statement prepared once, to be run again and again with new values
    // (run()), as when many rows are written in one unit. Throws as exec().
    QSqlQuery prepare(const QString &sql, std::source_location where = std::source_location::current()) const;
    // Runs a statement of prepare() with `binds`, bound as exec() binds them.
    void run(QSqlQuery &prepared, const QVariantList &binds,
             std::source_location where = std::source_location::current()) const;
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &binds = {},
                    std::source_location where = std::source_location::current()) const;
    // Adds a row of `values` (field -> value) to `table` unless a row with the
    // same unique key is there. A row another connection is adding with that
    // key is waited for. The new row's id, or nothing when the key was taken.
    std::optional<qint64> insertOrIgnore(const QString &table, const QVariantMap &values) const;

    // Creates missing tables, columns and indexes of the schema, builds anew
    // an index whose columns changed, makes the unique tags keys, widens text fields whose width grew, and keeps the
    // schema for orderBy(); a no-op when the stored fingerprint matches. The
    // workstations that open a database at once install it one after another.
    // Returns what it changed in existing tables and what it could not do
    // (a key that the stored rows break stays a plain index), as it logs them.
    QStringList install(const Schema &schema);
    const Schema &schema() const { return schema_; }
    // The ORDER BY list of an index tag (ending with the stored order).
    QString orderBy(QStringView table, QStringView tag) const
    {
        return dialect_.tagKey(schema_.at(table), schema_.tag(table, tag));
    }
    bool hasTable(const QString &table) const;

    int transactionDepth() const { return depth_; }
    // Whether the open unit runs as a whole that can run again from its
    // start (runUnit): a refused lock inside it ends it instead of its step.
    bool runsWhole() const { return whole_; }
    void setRunsWhole(bool whole) { whole_ = whole; }

private:
    friend class Transaction;
    void openSharedSqlite();
    void begin();
    void commit();
    void rollback() noexcept;
    QStringList installNow(const Schema &schema, const QString &stamp);
    DbError named(const DbError &e, const QString &table = {}) const;
    // The statement's failure, noted against the open unit.
    [[noreturn]] void fail(const QSqlQuery &q, const QString &sql, std::source_location where) const;
    // One key value that more than one row holds ("01/A"), or empty.
    QString doubledKey(const Table &t, const Tag &tag) const;

    ConnectionParams params_;
    Mode mode_;
    Dialect dialect_;
    QString connectionName_;
    Schema schema_;
    int depth_ = 0;
    int patience_ = 0;  // SQLite: how long a busy file is waited for
    bool whole_ = false;
    // The outermost open unit in which a statement failed and was not undone
    // since (0: none). Such a unit is not committed.
    mutable int failedDepth_ = 0;
};

// A unit of work: begun on construction, rolled back unless commit() is called.
// A unit opened inside another is a part of it that can be undone alone: left
// uncommitted it takes back only its own changes, committed it joins the outer
// unit, and the outermost commit writes it all. A unit in which a statement
// failed is not committed unless the part holding the failure was undone.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Throws DbError when the engine refuses the commit or a statement of the
    // unit failed; the unit is then undone.
    void commit();
    // Takes a row lock: the rows of `table` matching `where` stay locked
    // until the unit ends. A row another connection holds is waited for up
    // to the lock wait. Returns the number of rows found; throws DbError with
    // lockRefused() when the wait ran out (rerun() on a deadlock).
    int lockRows(const QString &table, const QString &where, const QVariantList &binds = {});
    // Takes the whole of `table`: no other unit locks or writes its rows until
    // this one ends (reading goes on). It queues behind the units holding rows
    // of it, up to the table lock wait, and the units that come after it wait
    // behind it. Throws as lockRows.
    void lockTable(const QString &table);

private:
    Database &db_;
    int level_;
    bool done_ = false;
};

}  // namespace data
