#include "common/data/unitofwork.h"

namespace data {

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
    transaction();
    for (;;) {
        try {
            Transaction part(*db_);
            step();
            part.commit();
            return true;
        } catch (const DbError &e) {
            if (!e.lockRefused())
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
        if (const QString sql = db.dialect().serialize(); !sql.isEmpty()) {
            db.exec(sql, {table});
            if (write())
                return;
        }
        db.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table)));
    } else {
        if (!db.schema().at(table).uniqueKey(key.keys()))
            throw core::AppError(QStringLiteral("Tabela %1 nema jedinstven kljuc %2")
                                     .arg(table, key.keys().join(QStringLiteral(", "))));
        db.insertOrIgnore(table, key);
    }
    if (!write())
        throw core::AppError(QStringLiteral("Slog tabele %1 nije napravljen").arg(table));
}

bool upisi(UnitOfWork &uow)
{
    if (!uow)
        return false;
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
