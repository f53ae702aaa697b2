#pragma once

#include "common/core/apperror.h"
#include "common/data/dialect.h"
#include "common/data/schema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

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
};

// A failed statement. lockRefused() tells a lock held by another connection
// (retry may succeed) from every other failure.
class DbError : public core::AppError {
public:
    DbError(const QString &message, const QString &sql, bool lockRefused, int number,
            std::source_location where = std::source_location::current())
        : core::AppError(message, number, sql, where), lockRefused_(lockRefused) {}
    bool lockRefused() const { return lockRefused_; }

private:
    bool lockRefused_;
};

// One open connection. Every statement goes through exec(), which binds its
// values and throws DbError on failure, so no result goes unchecked.
class Database {
public:
    enum class Mode { Shared, Private };  // Private: one process holds the file (scratch tables)

    explicit Database(const ConnectionParams &params, Mode mode = Mode::Shared);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    Driver driver() const { return dialect_.driver(); }
    const Dialect &dialect() const { return dialect_; }
    const ConnectionParams &params() const { return params_; }
    QSqlDatabase handle() const;

    // Text values are bound without trailing blanks, and a null text as empty.
    QSqlQuery exec(const QString &sql, const QVariantList &binds = {},
                   std::source_location where = std::source_location::current()) const;
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &binds = {},
                    std::source_location where = std::source_location::current()) const;

    // Creates missing tables, columns and indexes of the schema and keeps it
    // for orderBy(); a no-op when the stored fingerprint matches.
    void install(const Schema &schema);
    const Schema &schema() const { return schema_; }
    // The ORDER BY list of an index tag (ending with the stored order).
    QString orderBy(QStringView table, QStringView tag) const
    {
        return dialect_.tagKey(schema_.at(table), schema_.tag(table, tag));
    }
    bool hasTable(const QString &table) const;

    int transactionDepth() const { return depth_; }

private:
    friend class Transaction;
    void openSharedSqlite();
    void begin();
    void commit();
    void rollback();

    ConnectionParams params_;
    Dialect dialect_;
    QString connectionName_;
    Schema schema_;
    int depth_ = 0;
    bool rollbackOnly_ = false;
};

// A unit of work: begun on construction, rolled back unless commit() is called.
// A unit opened inside another joins it; the outermost commit writes it all,
// and an inner unit left uncommitted makes the whole unit roll back.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Throws DbError when the engine refuses the commit; nothing is then written.
    void commit();
    // Takes a row lock without waiting: the rows of `table` matching `where`
    // stay locked until the unit ends. Returns the number of rows found; throws
    // DbError with lockRefused() when another connection holds one of them.
    int lockRows(const QString &table, const QString &where, const QVariantList &binds = {});

private:
    Database &db_;
    bool done_ = false;
};

}  // namespace data
