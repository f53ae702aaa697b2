#include "common/data/database.h"

#include "common/core/texts.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlDriver>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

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

// A connection that finds the file busy polls again shortly, for up to
// `patience` ms. (The engine's own wait sleeps longer after each try, so that
// with several writers one of them can lose ten tries in a row and wait a
// fifth of a second or more.)
int pollWhileBusy(void *patience, int tries)
{
    thread_local QElapsedTimer waited;
    if (tries == 0)
        waited.start();
    if (waited.elapsed() >= *static_cast<const int *>(patience))
        return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(tries < 50 ? 100 : 500));
    return 1;
}

const int kWriterPatience = 3000;

void pollWhileBusy(const QSqlDatabase &db, const int &patience)
{
    const QVariant h = db.driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        if (sqlite3 *handle = *static_cast<sqlite3 *const *>(h.constData()))
            sqlite3_busy_handler(handle, pollWhileBusy, const_cast<int *>(&patience));
}

// WAL housekeeping of the shared SQLite files this process has open. A
// connection never checkpoints on its own commit (where it would stall the
// user behind copying the log into the file); one thread per file does it in
// the background: a PASSIVE checkpoint, which waits for nobody, five times a
// second. The log starts over only when a writer finds all of it copied, which
// writers working without a pause never do; once it passes kFullFrames the
// thread copies the little that is left while holding the writers back (FULL),
// so the log cannot grow without bound. The connections' own automatic
// checkpoint stays as a last resort far above that (kFallbackFrames), for when
// the thread cannot keep up.
class WalKeeper {
public:
    static constexpr int kFallbackFrames = 20000;
    static constexpr int kFullFrames = 4000;
    static constexpr auto kInterval = std::chrono::milliseconds(200);
    // How long FULL may hold the writers back waiting for a reader of an old
    // state; it gives up and tries again on the next round.
    static constexpr int kPatience = 20;

    static void attach(const QString &connection, const QString &file)
    {
        WalKeeper &k = instance();
        const std::lock_guard guard(k.lock_);
        k.connections_.insert(connection, file);
        std::unique_ptr<Worker> &w = k.workers_[file];
        if (!w)
            w = std::make_unique<Worker>(file);
        ++w->users;
    }

    static void detach(const QString &connection)
    {
        WalKeeper &k = instance();
        std::unique_ptr<Worker> done;
        {
            const std::lock_guard guard(k.lock_);
            const auto it = k.connections_.find(connection);
            if (it == k.connections_.end())
                return;
            const QString file = it.value();
            k.connections_.erase(it);
            auto w = k.workers_.find(file);
            if (w != k.workers_.end() && --w->second->users == 0) {
                done = std::move(w->second);
                k.workers_.erase(w);
            }
        }
        // done's destructor stops and joins the thread, outside the lock
    }

private:
    struct Worker {
        explicit Worker(const QString &f) : file(f), thread([this] { run(); }) {}
        ~Worker()
        {
            {
                const std::lock_guard guard(m);
                stop = true;
            }
            wake.notify_all();
            thread.join();
        }
        void run()
        {
            const QString name = nextConnectionName() + QStringLiteral("_wal");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(file);
                if (db.open()) {
                    pollWhileBusy(db, kPatience);
                    std::unique_lock guard(m);
                    while (!wake.wait_for(guard, kInterval, [this] { return stop; })) {
                        guard.unlock();
                        checkpoint(db);
                        guard.lock();
                    }
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        }
        static void checkpoint(const QSqlDatabase &db)
        {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)")) || !q.next())
                return;
            const int frames = q.value(1).toInt();  // busy, frames in the log, frames copied
            q.finish();
            if (frames >= kFullFrames)  // writers wait while the rest is copied
                q.exec(QStringLiteral("PRAGMA wal_checkpoint(FULL)"));
        }

        QString file;
        int users = 0;
        std::mutex m;
        std::condition_variable wake;
        bool stop = false;
        std::thread thread;
    };

    static WalKeeper &instance()
    {
        static WalKeeper k;
        return k;
    }

    std::mutex lock_;
    QHash<QString, QString> connections_;  // connection name -> file
    std::map<QString, std::unique_ptr<Worker>> workers_;
};

}  // namespace

// A shared SQLite file: the log of changes (WAL) lets readers go on while one
// connection writes; its checkpoints are the WalKeeper's, off the commit.
void Database::openSharedSqlite()
{
    exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    exec(QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(WalKeeper::kFallbackFrames));
    exec(QStringLiteral("PRAGMA journal_size_limit = %1").arg(64 * 1024 * 1024));  // the log file shrinks back
    pollWhileBusy(handle(), kWriterPatience);
    WalKeeper::attach(connectionName_, params_.file);
}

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
            openSharedSqlite();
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
    WalKeeper::detach(connectionName_);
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
