#include "common/data/database.h"

#include "common/core/texts.h"

#include <QAtomicInt>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>

namespace data {
namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("db%1").arg(counter.fetchAndAddRelaxed(1));
}

// Texts are stored without trailing blanks and never as NULL.
QVariant storable(const QVariant &v)
{
    if (v.typeId() != QMetaType::QString)
        return v;
    const QString t = core::trimmedRight(v.toString());
    return t.isNull() ? QVariant(QStringLiteral("")) : QVariant(t);
}

}  // namespace

Database::Database(const ConnectionParams &params, Mode mode)
    : params_(params), dialect_(params.driver), connectionName_(nextConnectionName())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(dialect_.qtDriverName(), connectionName_);
    if (params.driver == Driver::Sqlite) {
        db.setDatabaseName(params.file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    } else {
        db.setHostName(params.host);
        db.setPort(params.port);
        db.setDatabaseName(params.name);
        db.setUserName(params.user);
        db.setPassword(params.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    }
    if (!db.open()) {
        const QString why = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw DbError(QStringLiteral("Baza %1 ne moze da se otvori: %2")
                          .arg(params.driver == Driver::Sqlite ? params.file : params.name, why),
                      {}, false, 1);
    }
    if (params.driver == Driver::Sqlite) {
        if (mode == Mode::Private) {
            exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
            exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
            exec(QStringLiteral("PRAGMA synchronous = OFF"));
        } else {
            exec(QStringLiteral("PRAGMA journal_mode = WAL"));
            exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
        }
    } else {
        // A lock that another workstation holds too long is refused, not waited on for ever.
        exec(QStringLiteral("SET lock_timeout = '5s'"));
        exec(QStringLiteral("SET client_min_messages = warning"));
    }
}

Database::~Database()
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (depth_ > 0)
            db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(connectionName_, false);
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &binds, std::source_location where) const
{
    QSqlQuery q(handle());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool ok = false;
    if (binds.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant &v : binds)
                q.addBindValue(storable(v));
            ok = q.exec();
        }
    }
    if (!ok) {
        const QSqlError e = q.lastError();
        bool numOk = false;
        int number = e.nativeErrorCode().toInt(&numOk);
        throw DbError(e.text(), sql, dialect_.isLockRefusal(e), numOk ? number : 1, where);
    }
    return q;
}

QVariant Database::scalar(const QString &sql, const QVariantList &binds, std::source_location where) const
{
    QSqlQuery q = exec(sql, binds, where);
    return q.next() ? q.value(0) : QVariant();
}

bool Database::hasTable(const QString &table) const
{
    QSqlQuery q = exec(dialect_.listTablesQuery());
    while (q.next())
        if (q.value(0).toString() == table)
            return true;
    return false;
}

void Database::install(const Schema &schema)
{
    schema_ = schema;
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_info (fingerprint VARCHAR(64) NOT NULL)"));
    const QString fingerprintQuery = QStringLiteral("SELECT fingerprint FROM schema_info");
    if (scalar(fingerprintQuery).toString() == schema.fingerprint())
        return;

    Transaction tx(*this);
    if (driver() == Driver::Postgres)  // one workstation at a time changes the tables
        exec(QStringLiteral("LOCK TABLE schema_info IN EXCLUSIVE MODE"));
    if (scalar(fingerprintQuery).toString() == schema.fingerprint()) {
        tx.commit();
        return;
    }
    QSet<QString> existing;
    {
        QSqlQuery q = exec(dialect_.listTablesQuery());
        while (q.next())
            existing.insert(q.value(0).toString());
    }
    for (const Table &t : schema.tables()) {
        if (!existing.contains(t.name)) {
            exec(dialect_.createTable(t));
        } else {
            QSet<QString> cols;
            QSqlQuery q = dialect_.columnsQueryBindsTable()
                              ? exec(dialect_.listColumnsQuery(t.name), {t.name})
                              : exec(dialect_.listColumnsQuery(t.name));
            while (q.next())
                cols.insert(q.value(0).toString());
            for (const Field &f : t.fields)
                if (!cols.contains(f.name))
                    exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                             .arg(quoted(t.name), dialect_.columnDefinition(f)));
        }
        for (const Tag &tag : t.tags)
            exec(dialect_.createIndex(t, tag));
    }
    exec(QStringLiteral("DELETE FROM schema_info"));
    exec(QStringLiteral("INSERT INTO schema_info (fingerprint) VALUES (?)"), {schema.fingerprint()});
    tx.commit();
}

void Database::begin()
{
    if (depth_++ > 0)
        return;
    rollbackOnly_ = false;
    try {
        exec(dialect_.beginTransaction());
    } catch (...) {
        depth_ = 0;
        throw;
    }
}

void Database::commit()
{
    if (--depth_ > 0)
        return;
    if (rollbackOnly_) {
        exec(QStringLiteral("ROLLBACK"));
        throw DbError(QStringLiteral("Upis je ponisten"), {}, false, 1);
    }
    try {
        exec(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        throw;
    }
}

void Database::rollback()
{
    if (--depth_ > 0) {
        rollbackOnly_ = true;
        return;
    }
    try {
        exec(QStringLiteral("ROLLBACK"));
    } catch (...) {
    }
}

Transaction::Transaction(Database &db) : db_(db)
{
    db_.begin();
}

Transaction::~Transaction()
{
    if (!done_)
        db_.rollback();
}

void Transaction::commit()
{
    done_ = true;
    db_.commit();
}

int Transaction::lockRows(const QString &table, const QString &where, const QVariantList &binds)
{
    const data::Dialect &dialect = db_.dialect();
    QSqlQuery q = db_.exec(dialect.lockRowsQuery(table, where), binds);
    if (dialect.lockRowsQueryCounts())
        return q.next() ? q.value(0).toInt() : 0;
    int n = 0;
    while (q.next())
        ++n;
    return n;
}

}  // namespace data
