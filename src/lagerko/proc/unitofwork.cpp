#include "lagerko/proc/unitofwork.h"

namespace lagerko {

UnitOfWork::UnitOfWork(data::Database &db, UserPrompts &ui, std::unique_ptr<data::Transaction> tx)
    : db_(&db), ui_(&ui), tx_(std::move(tx))
{
}

UnitOfWork::UnitOfWork(UnitOfWork &&) noexcept = default;
UnitOfWork &UnitOfWork::operator=(UnitOfWork &&) noexcept = default;
UnitOfWork::~UnitOfWork() = default;

data::Transaction &UnitOfWork::transaction() const
{
    if (!tx_)
        throw core::AppError(QStringLiteral("Upis nije pripremljen"));
    return *tx_;
}

bool UnitOfWork::retrying(const std::function<void()> &step)
{
    transaction();
    // A refused statement spoils the whole transaction on PostgreSQL; the
    // savepoint keeps what the unit did before the step.
    const auto undo = [this]() noexcept {
        try {
            db_->exec(QStringLiteral("ROLLBACK TO SAVEPOINT uow_step"));
            db_->exec(QStringLiteral("RELEASE SAVEPOINT uow_step"));
            return true;
        } catch (...) {
            return false;
        }
    };
    for (;;) {
        db_->exec(QStringLiteral("SAVEPOINT uow_step"));
        try {
            step();
            db_->exec(QStringLiteral("RELEASE SAVEPOINT uow_step"));
            return true;
        } catch (const data::DbError &e) {
            const bool undone = undo();
            if (!e.lockRefused() || !undone)
                throw;
        } catch (...) {
            undo();
            throw;
        }
        if (!ui_->retryLock(lockRefusedText()))
            return false;
    }
}

UnitOfWork pripremi(data::Database &db, UserPrompts &ui)
{
    for (;;) {
        try {
            return UnitOfWork(db, ui, std::make_unique<data::Transaction>(db));
        } catch (const data::DbError &e) {
            if (!e.lockRefused())
                throw;
        }
        if (!ui.retryLock(lockRefusedText()))
            return UnitOfWork(db, ui, nullptr);
    }
}

UnitOfWork pripremi(Session &s)
{
    return pripremi(s.db(), s.ui());
}

bool rolock(UnitOfWork &uow, const QString &table, const QString &where, const QVariantList &binds)
{
    if (!uow)
        return false;
    return uow.retrying([&] { uow.transaction().lockRows(table, where, binds); });
}

void findOrCreate(UnitOfWork &uow, const QString &table, const std::function<bool()> &find,
                  const std::function<void()> &create)
{
    if (find())
        return;
    const QString guard = uow.db().dialect().guardInsert(table);
    if (!guard.isEmpty()) {
        uow.db().exec(guard);
        if (find())
            return;
    }
    create();
}

bool upisi(UnitOfWork &uow)
{
    if (!uow)
        return false;
    std::unique_ptr<data::Transaction> tx = std::move(uow.tx_);
    try {
        tx->commit();
        return true;
    } catch (const data::DbError &e) {
        uow.ui().message(QStringLiteral("Upozorenje"),
                         QStringLiteral("Upis nije uspeo, podaci su ostali kakvi su bili.\n%1").arg(e.message()));
        return false;
    }
}

}  // namespace lagerko
