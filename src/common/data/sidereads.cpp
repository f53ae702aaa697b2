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
    join();
}

void SideReads::start(Read read)
{
    auto r = std::make_unique<Running>();
    r->read = std::move(read);
    if (beside_) {
        Running *running = r.get();
        const Database::Mode mode = setup_.workTables && db_.driver() == Driver::Postgres ? Database::Mode::Shared
                                                                                           : Database::Mode::ReadOnly;
        r->thread = std::thread([running, mode, params = db_.params(), snapshot = snapshot_] {
            try {
                Database side(params, mode);
                running->opened = true;
                Transaction unit(side);
                if (!snapshot.isEmpty()) {
                    side.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
                    side.exec(QStringLiteral("SET TRANSACTION SNAPSHOT '%1'").arg(snapshot));
                }
                running->read(side);
            } catch (...) {
                running->failure = std::current_exception();
            }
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
    join();
    std::vector<std::unique_ptr<Running>> reads = std::move(reads_);
    reads_.clear();
    for (const auto &r : reads) {
        if (r->opened && r->failure)
            std::rethrow_exception(r->failure);
    }
    // those that found no connection of their own, on the caller's
    for (const auto &r : reads)
        if (!r->opened)
            r->read(db_);
}

}  // namespace data
