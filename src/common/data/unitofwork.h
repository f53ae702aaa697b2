#pragma once

#include "common/data/database.h"
#include "common/data/prompts.h"

#include <functional>
#include <memory>

namespace data {

// The box shown on each refused lock.
inline QString lockRefusedText() { return QStringLiteral("Neko je zakljucao slog"); }

// One buffered write to a shared database: opened by pripremi, written by
// upisi, rolled back when it goes out of scope unwritten. Every lock taken
// inside it lasts until it ends. A unit opened inside another is a part of it
// that is undone alone when it is left unwritten.
//
//   UnitOfWork uow = pripremi(db, prompts);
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

    Database &db() const { return *db_; }
    Prompts &ui() const { return *ui_; }
    Transaction &transaction() const;

    // Runs `step` as a part of the unit, so that a lock refused inside it
    // undoes only the step: the user sees "Neko je zakljucao slog" and the
    // step runs again, until it succeeds (true) or the user gives up (false,
    // the unit as before the step). Any other error undoes the step and is
    // thrown on. Inside a unit that runUnit runs, a refused lock is thrown on
    // as well: the whole unit runs again.
    bool retrying(const std::function<void()> &step);

private:
    friend UnitOfWork pripremi(Database &db, Prompts &ui);
    friend bool upisi(UnitOfWork &uow);
    friend bool runUnit(Database &db, Prompts &ui, const std::function<bool(UnitOfWork &)> &body);
    UnitOfWork(Database &db, Prompts &ui, std::unique_ptr<Transaction> tx);

    Database *db_;
    Prompts *ui_;
    std::unique_ptr<Transaction> tx_;
};

// Opens a unit of work. Where the engine locks the whole database for a write
// (SQLite), a refusal comes here: the user is asked as for any refused lock,
// and the unit is closed when they give up.
UnitOfWork pripremi(Database &db, Prompts &ui);

// Locks the rows of `table` matching `where` until the unit ends, retrying
// while another workstation holds one of them. False when the user gave up or
// the unit is not open. A row this unit already holds is taken at once.
bool rolock(UnitOfWork &uow, const QString &table, const QString &where, const QVariantList &binds = {});
// The same for the whole of `table`: no other workstation locks or writes its
// rows until the unit ends; one that tries waits for it.
bool rolock(UnitOfWork &uow, const QString &table);

// Writes a row that must exist once per key: `write` changes the row when it
// is there and says so. When it is missing, a row holding only `key` (field ->
// value) is added and `write` runs again. The table's unique key on exactly
// those fields makes the row once, whichever workstations make it at once,
// and nobody waits for rows other than this one. A table of one row has no
// key: with an empty `key` its makers take turns and the row is added with the
// fields' defaults. Call it inside UnitOfWork::retrying.
void findOrCreate(UnitOfWork &uow, const QString &table, const QVariantMap &key, const std::function<bool()> &write);

// Runs `body` as one unit of work and writes it when it returns true; false
// from it undoes the unit. A lock held elsewhere is waited for a little; a
// deadlock or a serialization failure undoes the whole unit and runs `body`
// again from its start, unseen, a few times before the user is asked; a
// wait that ran out (the lock is held for long) undoes the unit, so that no
// lock of it is held while "Neko je zakljucao slog" is shown, and
// "Pokusaj ponovo" runs it again. A unit that holds a whole table (the stock
// recompute) is waited for until it ends. `body` may therefore run more than
// once: it changes nothing outside the database before it returns. False when
// nothing was written: `body` refused, the user gave up, or the engine
// refused the commit (the user is told). Inside an open unit it runs as a
// part of it, and a refused lock goes up to the unit that can run again.
bool runUnit(Database &db, Prompts &ui, const std::function<bool(UnitOfWork &)> &body);

// Writes the unit and releases its locks. A write the engine refuses is told
// to the user and returns false; nothing of the unit is then written. A unit
// opened inside another joins it and is written with the outer one.
bool upisi(UnitOfWork &uow);

}  // namespace data
