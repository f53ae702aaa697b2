/*
 * Wraps database writes in units that hold their locks to the end, and settles what is repeated
 * when a lock is refused. With pripremi and upisi the caller drives the unit: retrying repeats one
 * step and asks the user between tries. runUnit owns the unit instead: a refused lock passes up
 * through retrying, the whole body is undone and then runs again. The runsWhole flag on the
 * Database tells retrying which of the two applies. An empty tx_ marks a unit that never opened or
 * is already finished.
 */
#include "common/data/unitofwork.h"

#include <QRandomGenerator>
#include <QThread>

namespace data {
namespace {

// Deadlocks and serialization failures run the unit again this often before the user is asked.
constexpr int kSilentReruns = 6;

// Marks the outermost unit as one that runs again as a whole, for as long as it runs.
class WholeUnit {
public:
    // Created only in runUnit's branch for depth 0, so a unit nested in the body never clears the
    // flag while the outer one still runs.
    explicit WholeUnit(Database &db) : db_(db) { db_.setRunsWhole(true); }
    ~WholeUnit() { db_.setRunsWhole(false); }
    WholeUnit(const WholeUnit &) = delete;
    WholeUnit &operator=(const WholeUnit &) = delete;

private:
    Database &db_;
};

// When a unit holds a whole table, waits (up to the table lock wait) until it
// ends. False when no unit held one: the lock that ran out is another's.
bool waitedForWholeTable(Database &db)
{
    const Dialect &dialect = db.dialect();
    if (dialect.awaitWholeTable().isEmpty())
        return false;
    try {
        // Leaving without commit drops the probe, and with it the lock wait set below.
        Transaction probe(db);
        if (db.scalar(dialect.noWholeTableQuery()).toBool())
            return false;
        db.exec(dialect.lockWaitSetting(tableLockWait(db.params()), true));
        db.exec(dialect.awaitWholeTable());
        probe.commit();
        return true;
    } catch (const DbError &e) {
        // A refusal here means the table lock wait ran out too; false sends runUnit on to ask the
        // user.
        if (!e.lockRefused())
            throw;
        return false;
    }
}

}  // namespace

UnitOfWork::UnitOfWork(Database &db, Prompts &ui, std::unique_ptr<Transaction> tx)
    : db_(&db), ui_(&ui), tx_(std::move(tx))
{
}

UnitOfWork::UnitOfWork(UnitOfWork &&) noexcept = default;
UnitOfWork &UnitOfWork::operator=(UnitOfWork &&) noexcept = default;
UnitOfWork::~UnitOfWork() = default;

Transaction &UnitOfWork::transaction() const
{
    if (!tx_)
        throw core::AppError(QStringLiteral("Upis nije pripremljen"));
    return *tx_;
}

bool UnitOfWork::retrying(const std::function<void()> &step)
{
    // Called for its check alone: a closed unit throws before a part is opened.
    transaction();
    for (;;) {
        try {
            // Nested in the unit's own transaction. A throw from the step destroys it before the
            // catch body runs, so the step is already undone when the user is asked, while locks
            // from earlier steps stay held.
            Transaction part(*db_);
            step();
            part.commit();
            return true;
        } catch (const DbError &e) {
            if (!e.lockRefused() || db_->runsWhole())
                throw;
        }
        if (!ui_->retryLock(lockRefusedText()))
            return false;
    }
}

UnitOfWork pripremi(Database &db, Prompts &ui)
{
    for (;;) {
        try {
            return UnitOfWork(db, ui, std::make_unique<Transaction>(db));
        } catch (const DbError &e) {
            if (!e.lockRefused())
                throw;
        }
        // Giving up yields a closed unit rather than an error; rolock and upisi then just return
        // false for it.
        if (!ui.retryLock(lockRefusedText()))
            return UnitOfWork(db, ui, nullptr);
    }
}

bool rolock(UnitOfWork &uow, const QString &table, const QString &where, const QVariantList &binds)
{
    if (!uow)
        return false;
    return uow.retrying([&] { uow.transaction().lockRows(table, where, binds); });
}

bool rolock(UnitOfWork &uow, const QString &table)
{
    if (!uow)
        return false;
    return uow.retrying([&] { uow.transaction().lockTable(table); });
}

void findOrCreate(UnitOfWork &uow, const QString &table, const QVariantMap &key, const std::function<bool()> &write)
{
    uow.transaction();
    if (write())
        return;
    Database &db = uow.db();
    if (key.isEmpty()) {
        // A dialect without such a statement gives empty text and goes straight to the insert.
        if (const QString sql = db.dialect().serialize(); !sql.isEmpty()) {
            db.exec(sql, {table});
            // Another maker may have added the row while this one waited its turn.
            if (write())
                return;
        }
        db.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table)));
    } else {
        // Without a unique key on these fields the insert below would have nothing to collide
        // with, and two makers could each add a row.
        if (!db.schema().at(table).uniqueKey(key.keys()))
            throw core::AppError(QStringLiteral("Tabela %1 nema jedinstven kljuc %2")
                                     .arg(table, key.keys().join(QStringLiteral(", "))));
        // Ignored when the row is already there; the last write then changes that row.
        db.insertOrIgnore(table, key);
    }
    if (!write())
        throw core::AppError(QStringLiteral("Slog tabele %1 nije napravljen").arg(table));
}

bool runUnit(Database &db, Prompts &ui, const std::function<bool(UnitOfWork &)> &body)
{
    if (db.transactionDepth() > 0) {
        UnitOfWork part(db, ui, std::make_unique<Transaction>(db));
        if (!body(part))
            return false;
        // Commits directly instead of through upisi, so that a refused lock is thrown to the outer
        // unit and not shown as a message.
        part.tx_->commit();
        return true;
    }
    int reruns = 0;
    for (;;) {
        bool rerun = false;
        {
            const WholeUnit whole(db);
            try {
                UnitOfWork uow(db, ui, std::make_unique<Transaction>(db));
                if (!body(uow))
                    return false;
                // A body that called upisi itself has emptied tx_, and its work could no longer be
                // undone or rerun as a whole.
                if (!uow.tx_)
                    throw core::AppError(QStringLiteral("Upis je zavrsen pre kraja svoje celine"));
                std::unique_ptr<Transaction> tx = std::move(uow.tx_);
                try {
                    tx->commit();
                    return true;
                } catch (const DbError &e) {
                    // Passed to the outer catch, so a lock refused at commit is handled like one
                    // refused in the body.
                    if (e.lockRefused())
                        throw;
                    ui.message(QStringLiteral("Upozorenje"),
                               QStringLiteral("Upis nije uspeo, podaci su ostali kakvi su bili.\n%1").arg(e.message()));
                    return false;
                }
            } catch (const DbError &e) {
                if (!e.lockRefused())
                    throw;
                rerun = e.rerun();
            }
        }
        // The unit is undone here and holds no lock.
        if (rerun && reruns < kSilentReruns) {
            // Counted before the pause, which widens with it: 5 to 39 ms before the first rerun, 5
            // to 139 ms before the sixth.
            ++reruns;
            // Apart at random, so that the two that met do not meet again.
            QThread::msleep(QRandomGenerator::global()->bounded(5, 20 + 20 * reruns));
            continue;
        }
        if (!rerun && waitedForWholeTable(db))
            continue;
        if (!ui.retryLock(lockRefusedText()))
            return false;
        // Each consent of the user allows a fresh set of silent reruns.
        reruns = 0;
    }
}

bool upisi(UnitOfWork &uow)
{
    if (!uow)
        return false;
    // Taken out of the unit first, so the unit is closed whether the commit succeeds or fails. A
    // refused lock is not retried here, unlike in runUnit.
    std::unique_ptr<Transaction> tx = std::move(uow.tx_);
    try {
        tx->commit();
        return true;
    } catch (const DbError &e) {
        uow.ui().message(QStringLiteral("Upozorenje"),
                         QStringLiteral("Upis nije uspeo, podaci su ostali kakvi su bili.\n%1").arg(e.message()));
        return false;
    }
}

}  // namespace data
