/*
 * Runs reads on threads with connections of their own and finishes them on the caller's thread.
 * The constructor decides whether such connections would see the caller's data and, on PostgreSQL,
 * exports the snapshot they adopt. start() launches a read or merely queues it, and wait() takes
 * the reads as they end, runs those that got no connection, and calls their follow-ups. The mutex
 * guards the ended flags; a read's other results are looked at after its thread is joined.
 */
#include "common/data/sidereads.h"

#include <QRegularExpression>

namespace data {

namespace {

// A second connection sees what the caller's sees: the caller has no unit of
// its own open (or one without writes), and an SQLite file is shared, not
// held by one connection.
bool seesTheSame(const Database &db, bool inCallersUnit)
{
    if (db.transactionDepth() > 0 && !inCallersUnit)
        return false;
    if (db.driver() == Driver::Postgres)
        return db.transactionDepth() <= 1;  // a part of a unit exports no snapshot
    const QString &file = db.params().file;
    return db.mode() != Database::Mode::Private && !file.isEmpty() && file != u":memory:" &&
           !file.startsWith(u"file::memory:");
}

}  // namespace

SideReads::SideReads(Database &db) : SideReads(db, Setup{}) {}

SideReads::SideReads(Database &db, Setup setup) : db_(db), setup_(setup), beside_(seesTheSame(db, setup.inCallersUnit))
{
    if (!beside_ || db.driver() != Driver::Postgres)
        return;
    // A caller already in a unit exports the snapshot from that one. Otherwise unit_ is opened and
    // held for this object's life, since PostgreSQL lets others take a snapshot only while the
    // exporting transaction is open. The isolation level must be set before the unit's first
    // query.
    if (db.transactionDepth() == 0) {
        unit_.emplace(db);
        db.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
    }
    snapshot_ = db.scalar(QStringLiteral("SELECT pg_export_snapshot()")).toString();
    // the name goes into a statement that takes no bound value
    static const QRegularExpression kName(QStringLiteral("^[0-9A-Fa-f-]+$"));
    if (!kName.match(snapshot_).hasMatch())
        throw DbError(QStringLiteral("Baza %1 je dala neocekivan snimak stanja: %2").arg(db.description(), snapshot_), {},
                      false, 1);
}

SideReads::~SideReads()
{
    // Must come before the members are destroyed: running threads still use mutex_ and ended_, and
    // destroying a joinable std::thread terminates the program.
    join();
}

void SideReads::start(Read read, std::function<void()> then)
{
    auto r = std::make_unique<Running>();
    r->read = std::move(read);
    r->then = std::move(then);
    if (!beside_) {
        // Marked as ended with opened still false, so wait() picks it up at once and runs it on
        // the caller's connection.
        r->ended = true;
    } else {
        // The Running object stays at its address while the vectors that own it grow or are moved,
        // so the thread may keep this pointer.
        Running *running = r.get();
        const Database::Mode mode = setup_.workTables && db_.driver() == Driver::Postgres ? Database::Mode::Shared
                                                                                           : Database::Mode::ReadOnly;
        r->thread = std::thread([this, running, mode, params = db_.params(), snapshot = snapshot_] {
            try {
                Database side(params, mode);
                // Tells the two kinds of failure apart: before this point wait() runs the read on
                // the caller's connection instead, after it the failure is reported.
                running->opened = true;
                Transaction unit(side);
                if (!snapshot.isEmpty()) {
                    // PostgreSQL takes a snapshot only in a repeatable read or serializable
                    // transaction, and before its first query, so these two come ahead of the
                    // read.
                    side.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
                    side.exec(QStringLiteral("SET TRANSACTION SNAPSHOT '%1'").arg(snapshot));
                }
                running->read(side);
            } catch (...) {
                running->failure = std::current_exception();
            }
            {
                std::lock_guard lock(mutex_);
                running->ended = true;
            }
            ended_.notify_all();
        });
    }
    reads_.push_back(std::move(r));
}

void SideReads::join()
{
    for (const auto &r : reads_)
        if (r->thread.joinable())
            r->thread.join();
}

void SideReads::wait()
{
    // The list is taken over first, so a read started from a `then` goes into the emptied reads_
    // and is left for the next wait().
    std::vector<std::unique_ptr<Running>> reads = std::move(reads_);
    reads_.clear();
    std::exception_ptr failure;
    for (size_t left = reads.size(); left > 0; --left) {
        Running *next = nullptr;
        {
            std::unique_lock lock(mutex_);
            ended_.wait(lock, [&] {
                for (const auto &r : reads)
                    if (r->ended && !r->taken) {
                        next = r.get();
                        return true;
                    }
                return false;
            });
            next->taken = true;
        }
        // The thread sets ended just before it finishes, so this join is short; it also makes
        // opened and failure readable without the lock.
        if (next->thread.joinable())
            next->thread.join();
        // Later reads are still joined, but one without a connection is no longer run at all.
        if (failure)
            continue;  // the others only end
        try {
            if (next->opened && next->failure)
                std::rethrow_exception(next->failure);
            if (!next->opened)  // found no connection of its own: on the caller's
                next->read(db_);
            if (next->then)
                next->then();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace data
