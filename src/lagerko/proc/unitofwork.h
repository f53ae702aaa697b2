#pragma once

#include "lagerko/proc/session.h"

#include <functional>
#include <memory>

namespace lagerko {

// The box shown on each refused lock.
inline QString lockRefusedText() { return QStringLiteral("Neko je zakljucao slog"); }

// One buffered write to the trade container: opened by pripremi, written by
// upisi, rolled back when it goes out of scope unwritten. Every lock taken
// inside it lasts until it ends.
//
//   UnitOfWork uow = pripremi(s);
//   if (!uow || !rolock(uow, table, where, binds))
//       return;  // the user gave up
//   ... change the rows ...
//   upisi(uow);
class UnitOfWork {
public:
    UnitOfWork(UnitOfWork &&) noexcept;
    UnitOfWork &operator=(UnitOfWork &&) noexcept;
    ~UnitOfWork();

    // False when the user gave up waiting for the lock, and after upisi.
    bool isOpen() const { return tx_ != nullptr; }
    explicit operator bool() const { return isOpen(); }

    data::Database &db() const { return *db_; }
    UserPrompts &ui() const { return *ui_; }
    data::Transaction &transaction() const;

    // Runs `step` so that a lock refused inside it undoes only the step: the
    // user sees "Neko je zakljucao slog" and the step runs again, until it
    // succeeds (true) or the user gives up (false, the unit as before the step).
    // Any other error undoes the step and is thrown on.
    bool retrying(const std::function<void()> &step);

private:
    friend UnitOfWork pripremi(data::Database &db, UserPrompts &ui);
    friend bool upisi(UnitOfWork &uow);
    UnitOfWork(data::Database &db, UserPrompts &ui, std::unique_ptr<data::Transaction> tx);

    data::Database *db_;
    UserPrompts *ui_;
    std::unique_ptr<data::Transaction> tx_;
};

// Opens a unit of work. Where the engine locks the whole container for a write
// (SQLite), a refusal comes here: the user is asked as for any refused lock,
// and the unit is closed when they give up.
UnitOfWork pripremi(data::Database &db, UserPrompts &ui);
UnitOfWork pripremi(Session &s);

// Locks the rows of `table` matching `where` until the unit ends, retrying
// while another workstation holds one of them. False when the user gave up or
// the unit is not open. A row this unit already holds is taken at once.
bool rolock(UnitOfWork &uow, const QString &table, const QString &where, const QVariantList &binds = {});

// Writes a row that must exist once per key: `find` writes the row when it is
// there and says so; when it is missing, the table's writers wait for one
// another, `find` runs again and, when the row is still missing, `create`
// makes it. Call it inside UnitOfWork::retrying.
void findOrCreate(UnitOfWork &uow, const QString &table, const std::function<bool()> &find,
                  const std::function<void()> &create);

// Writes the unit and releases its locks. A write the engine refuses is told
// to the user and returns false; nothing of the unit is then written. A unit
// opened inside another joins it and is written with the outer one.
bool upisi(UnitOfWork &uow);

}  // namespace lagerko
