#include "common/data/database.h"

#include "common/core/texts.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QLoggingCategory>
#include <QSqlDriver>
#include <QSet>
#include <QThread>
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

Q_LOGGING_CATEGORY(lcInstall, "robno.data.install")

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("db%1").arg(counter.fetchAndAddRelaxed(1));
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


void pollWhileBusy(const QSqlDatabase &db, const int &patience)
{
    const QVariant h = db.driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        if (sqlite3 *handle = *static_cast<sqlite3 *const *>(h.constData()))
            sqlite3_busy_handler(handle, pollWhileBusy, const_cast<int *>(&patience));
}

// The search fold of core::searchFolded as the SQL function robno_fold(text):
// SQLite's own lower() folds only A to Z. A NULL stays NULL.
void searchFold(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = static_cast<const char16_t *>(sqlite3_value_text16(argv[0]));
    const int bytes = sqlite3_value_bytes16(argv[0]);
    const QString folded = core::searchFolded(QString::fromUtf16(text, bytes / 2));
    sqlite3_result_text16(context, folded.utf16(), int(folded.size() * 2), SQLITE_TRANSIENT);
}

void addSearchFold(const QSqlDatabase &db)
{
    const QVariant h = db.driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        if (sqlite3 *handle = *static_cast<sqlite3 *const *>(h.constData()))
            sqlite3_create_function_v2(handle, "robno_fold", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                       nullptr, searchFold, nullptr, nullptr, nullptr);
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

int lockWait(const ConnectionParams &params)
{
    if (params.lockWaitMs > 0)
        return params.lockWaitMs;
    return params.driver == Driver::Sqlite ? 3000 : 2000;
}

int tableLockWait(const ConnectionParams &params)
{
    return params.tableLockWaitMs > 0 ? params.tableLockWaitMs : 120000;
}

QVariant storable(const QVariant &v)
{
    if (v.typeId() != QMetaType::QString)
        return v;
    const QString t = core::trimmedRight(v.toString());
    return t.isNull() ? QVariant(QStringLiteral("")) : QVariant(t);
}

QString textTooLongMessage(const QString &table, const QString &field, int width)
{
    return QStringLiteral("Tekst za polje %1 (tabela %2) je duzi od %3 znakova i nije upisan").arg(field, table).arg(width);
}

// A shared SQLite file: the log of changes (WAL) lets readers go on while one
// connection writes; its checkpoints are the WalKeeper's, off the commit.
void Database::openSharedSqlite()
{
    exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    exec(QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(WalKeeper::kFallbackFrames));
    exec(QStringLiteral("PRAGMA journal_size_limit = %1").arg(64 * 1024 * 1024));  // the log file shrinks back
    pollWhileBusy(handle(), patience_);
    WalKeeper::attach(connectionName_, params_.file);
}

// Before the engine's first connection: it keeps no count of its memory,
// whose one lock every connection of every thread would take at each
// allocation (connections reading side by side would wait on each other).
static void configureSqliteOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

Database::Database(const ConnectionParams &params, Mode mode)
    : params_(params), mode_(mode), dialect_(params.driver), connectionName_(nextConnectionName()), patience_(lockWait(params))
{
    if (params.driver == Driver::Sqlite)
        configureSqliteOnce();
    QSqlDatabase db = QSqlDatabase::addDatabase(dialect_.qtDriverName(), connectionName_);
    if (params.driver == Driver::Sqlite) {
        db.setDatabaseName(params.file);
        db.setConnectOptions(mode == Mode::ReadOnly ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000;QSQLITE_OPEN_READONLY")
                                                    : QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    } else {
        db.setHostName(params.host);
        db.setPort(params.port);
        db.setDatabaseName(params.name);
        db.setUserName(params.user);
        db.setPassword(params.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    }
    const auto fail = [&](const QString &why, int number) {
        {
            QSqlDatabase open = QSqlDatabase::database(connectionName_, false);
            open.close();
        }
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        return DbError(QStringLiteral("Baza %1 ne moze da se otvori: %2").arg(description(), why), {}, false, number);
    };
    if (!db.open())
        throw fail(db.lastError().text(), 1);
    try {
        if (params.driver == Driver::Sqlite) {
            // Work tables and sorts stay in memory: through a file they cost
            // more than the statements that use them.
            exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
            addSearchFold(handle());
            if (mode == Mode::ReadOnly) {
                // the file is read as it is: its journal is its owner's
            } else if (mode == Mode::Private) {
                exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
                exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
                exec(QStringLiteral("PRAGMA synchronous = OFF"));
            } else {
                // Switching a new file to WAL wants it alone for a moment and
                // does not wait for a workstation opening it at the same time.
                QDeadlineTimer deadline(30000);
                for (;;) {
                    try {
                        exec(QStringLiteral("PRAGMA journal_mode = WAL"));
                        break;
                    } catch (const DbError &e) {
                        if (!e.lockRefused() || deadline.hasExpired())
                            throw;
                    }
                    QThread::msleep(10);
                }
                openSharedSqlite();
            }
        } else {
            // A lock that another workstation holds is waited for a little, not for ever.
            exec(dialect_.lockWaitSetting(patience_, false));
            exec(QStringLiteral("SET client_min_messages = warning"));
            // Work tables have no statistics, and their guessed sizes would
            // switch on compiling a statement, which costs more than running it.
            exec(QStringLiteral("SET jit = off"));
            if (mode == Mode::ReadOnly)
                exec(QStringLiteral("SET default_transaction_read_only = on"));
        }
    } catch (const DbError &e) {
        const bool notADatabase = e.number() == 26;  // SQLITE_NOTADB
        throw fail(notADatabase ? QStringLiteral("datoteka nije baza podataka (%1)").arg(e.message()) : e.message(),
                   e.number());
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

QString Database::description() const
{
    if (params_.driver == Driver::Sqlite)
        return QDir::toNativeSeparators(params_.file);
    return QStringLiteral("%1 (server %2:%3)").arg(params_.name, params_.host).arg(params_.port);
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(connectionName_, false);
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &binds, std::source_location where) const
{
    if (!binds.isEmpty()) {
        QSqlQuery q = prepare(sql, where);
        run(q, binds, where);
        return q;
    }
    QSqlQuery q(handle());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(sql))
        fail(q, sql, where);
    return q;
}

QSqlQuery Database::prepare(const QString &sql, std::source_location where) const
{
    QSqlQuery q(handle());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(sql))
        fail(q, sql, where);
    return q;
}

void Database::run(QSqlQuery &prepared, const QVariantList &binds, std::source_location where) const
{
    for (int i = 0; i < binds.size(); ++i)
        prepared.bindValue(i, storable(binds[i]));
    if (!prepared.exec())
        fail(prepared, prepared.lastQuery(), where);
}

void Database::fail(const QSqlQuery &q, const QString &sql, std::source_location where) const
{
    if (depth_ > 0 && (failedDepth_ == 0 || depth_ < failedDepth_))
        failedDepth_ = depth_;
    const QSqlError e = q.lastError();
    bool numOk = false;
    const int number = e.nativeErrorCode().toInt(&numOk);
    const std::optional<WidthCheck> width = Dialect::widthRefusal(e);
    throw DbError(width ? textTooLongMessage(width->table, width->field, width->width) : e.text(), sql,
                  dialect_.isLockRefusal(e), dialect_.isRerunRefusal(e), numOk ? number : 1, where);
}

QVariant Database::scalar(const QString &sql, const QVariantList &binds, std::source_location where) const
{
    QSqlQuery q = exec(sql, binds, where);
    return q.next() ? q.value(0) : QVariant();
}

std::optional<qint64> Database::insertOrIgnore(const QString &table, const QVariantMap &values) const
{
    if (values.isEmpty())
        throw core::AppError(QStringLiteral("Slog tabele %1 bez polja").arg(table));
    QSqlQuery q = exec(dialect_.insertOrIgnore(table, values.keys()), values.values());
    if (!q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

bool Database::hasTable(const QString &table) const
{
    QSqlQuery q = exec(dialect_.listTablesQuery());
    while (q.next())
        if (q.value(0).toString() == table)
            return true;
    return false;
}

DbError Database::named(const DbError &e, const QString &table) const
{
    const QString where = table.isEmpty() ? QStringLiteral("Baza %1").arg(description())
                                          : QStringLiteral("Baza %1, tabela %2").arg(description(), table);
    return DbError(QStringLiteral("%1: %2").arg(where, e.message()), e.lineText(), e.lockRefused(), e.rerun(), e.number());
}

namespace {

// Raised when the way the install lays out a database changes, so that
// databases installed before are gone over again.
const QString kInstallFormat = QStringLiteral("/2");
const QString kSchemaLock = QStringLiteral("schema_info");

}  // namespace

QStringList Database::install(const Schema &schema)
{
    schema_ = schema;
    const QString stamp = schema.fingerprint() + kInstallFormat;
    try {
        if (hasTable(QStringLiteral("schema_info"))
            && scalar(QStringLiteral("SELECT fingerprint FROM schema_info")).toString() == stamp)
            return {};
    } catch (const DbError &e) {
        throw named(e);
    }
    // Workstations that open a new database at once take turns; one that
    // waited too long for the others tries again.
    QDeadlineTimer deadline(120000);
    for (;;) {
        try {
            return installNow(schema, stamp);
        } catch (const DbError &e) {
            if (!e.lockRefused() || deadline.hasExpired())
                throw;
        }
        QThread::msleep(20);
    }
}

QStringList Database::installNow(const Schema &schema, const QString &stamp)
{
    QStringList notes;
    Transaction tx(*this);
    const QString fingerprintQuery = QStringLiteral("SELECT fingerprint FROM schema_info");
    try {
        if (const QString sql = dialect_.serialize(); !sql.isEmpty())
            exec(sql, {kSchemaLock});
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_info (fingerprint VARCHAR(64) NOT NULL)"));
        if (scalar(fingerprintQuery).toString() == stamp) {
            tx.commit();
            return {};
        }
    } catch (const DbError &e) {
        if (e.lockRefused())
            throw;
        throw named(e);
    }

    QHash<QString, QHash<QString, int>> columns;  // table -> column -> width of a fixed-width text type
    QHash<QString, QHash<QString, int>> checked;  // table -> field -> checked width
    QSet<QString> uniqueIndexes;
    QHash<QString, QString> indexDefinitions;  // index name -> its statement
    {
        QSqlQuery q = exec(dialect_.listColumnsQuery());
        while (q.next())
            columns[q.value(0).toString()].insert(q.value(1).toString(), q.value(2).toInt());
        q = exec(dialect_.widthChecksQuery());
        while (q.next())
            for (const WidthCheck &c : Dialect::widthChecksIn(q.value(0).toString()))
                checked[c.table].insert(c.field, c.width);
        q = exec(dialect_.uniqueIndexesQuery());
        while (q.next())
            uniqueIndexes.insert(q.value(0).toString());
        q = exec(dialect_.indexDefinitionsQuery());
        while (q.next())
            indexDefinitions.insert(q.value(0).toString(), q.value(1).toString());
    }

    bool complete = true;
    for (const Table &t : schema.tables()) {
        try {
            const bool existed = columns.contains(t.name);
            QHash<QString, int> declared;
            if (!existed) {
                exec(dialect_.createTable(t));
            } else {
                const QHash<QString, int> &cols = columns[t.name];
                if (!cols.contains(QStringLiteral("id")))
                    throw DbError(QStringLiteral("tabela nema skrivenu kolonu id (redosled upisa), "
                                                 "nije je napravio ovaj program"),
                                  {}, false, 1);
                for (const Field &f : t.fields) {
                    if (!cols.contains(f.name))
                        exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted(t.name), dialect_.columnDefinition(f)));
                    else if (f.type == FieldType::Char && cols[f.name] > 0)
                        declared.insert(f.name, cols[f.name]);
                }
            }

            const QHash<QString, int> &now = checked[t.name];
            QHash<QString, int> wanted;
            for (const Field &f : t.fields) {
                if (f.type != FieldType::Char)
                    continue;
                wanted.insert(f.name, f.width);
                const int old = now.value(f.name, declared.value(f.name, 0));
                if (existed && old > 0 && old != f.width)
                    notes << (old < f.width ? QStringLiteral("Polje %1.%2 je prosireno sa %3 na %4 znakova")
                                            : QStringLiteral("Polje %1.%2 je suzeno sa %3 na %4 znakova; "
                                                             "duzi tekstovi koji su vec upisani ostaju"))
                                 .arg(t.name, f.name)
                                 .arg(old)
                                 .arg(f.width);
            }
            if (now != wanted || !declared.isEmpty())
                for (const QString &sql : dialect_.widthChecks(t, now, declared))
                    exec(sql);

            for (const Tag &tag : t.tags) {
                const QString name = Dialect::indexName(t, tag);
                // an index whose columns changed is built anew, its key checked as a new one's
                const auto stored = indexDefinitions.constFind(name);
                const bool rekeyed = stored != indexDefinitions.cend() && !dialect_.hasKey(*stored, t, tag);
                const bool wasUnique = !rekeyed && uniqueIndexes.contains(name);
                if (rekeyed || tag.unique != wasUnique)
                    exec(dialect_.dropIndex(t, tag));
                if (rekeyed)
                    notes << QStringLiteral("Tabela %1: indeks %2 je napravljen ponovo, promenjene su mu kolone")
                                 .arg(t.name, tag.name);
                if (!tag.unique || wasUnique) {
                    exec(dialect_.createIndex(t, tag));
                    if (rekeyed)
                        for (const QString &sql : dialect_.refreshIndexStatistics(t, tag))
                            exec(sql);
                    continue;
                }
                const QString doubled = doubledKey(t, tag);
                if (doubled.isEmpty()) {
                    exec(dialect_.createIndex(t, tag));
                    continue;
                }
                // The rows break the key: the index stays plain until they are mended.
                exec(dialect_.createPlainIndex(t, tag));
                complete = false;
                notes << QStringLiteral("Tabela %1: kljuc %2 nije jedinstven, vise slogova ima isti kljuc (%3); "
                                        "ostaje obican indeks dok se slogovi ne isprave")
                             .arg(t.name, tag.name, doubled);
            }
        } catch (const DbError &e) {
            if (e.lockRefused())
                throw;
            throw named(e, t.name);
        }
    }
    if (complete) {  // else the next opening goes over the database again
        exec(QStringLiteral("DELETE FROM schema_info"));
        exec(QStringLiteral("INSERT INTO schema_info (fingerprint) VALUES (?)"), {stamp});
    }
    tx.commit();
    for (const QString &note : std::as_const(notes))
        qCInfo(lcInstall).noquote() << description() << note;
    return notes;
}

QString Database::doubledKey(const Table &t, const Tag &tag) const
{
    QStringList key;
    for (const TagPart &p : tag.parts)
        key << quoted(p.field);
    const QString cols = key.join(QStringLiteral(", "));
    QSqlQuery q = exec(QStringLiteral("SELECT %1 FROM %2 GROUP BY %1 HAVING COUNT(*) > 1 LIMIT 1").arg(cols, quoted(t.name)));
    if (!q.next())
        return {};
    QStringList values;
    for (int i = 0; i < key.size(); ++i)
        values << q.value(i).toString();
    return values.join(u'/');
}

void Database::begin()
{
    if (depth_ == 0) {
        // a connection that never writes takes no write lock
        exec(mode_ == Mode::ReadOnly && driver() == Driver::Sqlite ? QStringLiteral("BEGIN") : dialect_.beginTransaction());
        failedDepth_ = 0;
    } else {
        exec(dialect_.savepoint(depth_ + 1));
    }
    ++depth_;
}

void Database::commit()
{
    if (failedDepth_ != 0) {
        rollback();
        throw DbError(QStringLiteral("Upis je ponisten: jedna od naredbi nije uspela"), {}, false, 1);
    }
    if (depth_ > 1) {
        try {
            exec(dialect_.releaseSavepoint(depth_));
        } catch (...) {
            rollback();
            throw;
        }
        --depth_;
        return;
    }
    try {
        exec(QStringLiteral("COMMIT"));
    } catch (...) {
        rollback();
        throw;
    }
    depth_ = 0;
}

void Database::rollback() noexcept
{
    if (depth_ == 0)
        return;
    if (depth_ > 1) {
        bool undone = false;
        try {
            exec(dialect_.rollbackToSavepoint(depth_));
            exec(dialect_.releaseSavepoint(depth_));
            undone = true;
        } catch (...) {
        }
        --depth_;
        if (!undone)
            failedDepth_ = depth_;  // what the part did stays in the outer unit, which is not to be committed
        else if (failedDepth_ > depth_)
            failedDepth_ = 0;
        return;
    }
    try {
        exec(QStringLiteral("ROLLBACK"));
    } catch (...) {
    }
    depth_ = 0;
    failedDepth_ = 0;
}

Transaction::Transaction(Database &db) : db_(db), level_(db.depth_ + 1)
{
    db_.begin();
}

Transaction::~Transaction()
{
    if (!done_ && db_.depth_ == level_)
        db_.rollback();
}

void Transaction::commit()
{
    if (done_ || db_.depth_ != level_)
        throw core::AppError(QStringLiteral("Upis nije otvoren"));
    done_ = true;
    db_.commit();
}

void Transaction::lockTable(const QString &table)
{
    const Dialect &dialect = db_.dialect();
    const QString sql = dialect.lockTableQuery(table);
    if (sql.isEmpty())
        return;
    // Units whose wait for a row runs out while this one holds the table see
    // the mark and wait for it to end instead of asking.
    db_.exec(dialect.lockWaitSetting(tableLockWait(db_.params()), true));
    db_.exec(dialect.markWholeTable());
    db_.exec(sql);
    db_.exec(dialect.lockWaitSetting(lockWait(db_.params()), true));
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
