#pragma once

#include "common/data/registertable.h"
#include "common/data/unitofwork.h"

#include <functional>
#include <optional>

namespace zuzaro {

// The workers of the service container (radnici), among them the program's
// users. A code is four digits, "0001" to "9999", and is given once: the
// highest code ever given is kept (radbroj), so that a deleted worker's code,
// which old work orders still name, never comes back.

// The code "Unos" shows: one after the highest code given so far. Empty when
// "9999" has been given.
QString proposedWorkerCode(const data::Database &db);

// Draws the code of a new worker inside the unit and marks it given; the
// other workstations drawing one wait until the unit ends. Empty when no
// code is left. Call it inside UnitOfWork::retrying or runUnit.
QString drawWorkerCode(data::UnitOfWork &uow);

// A typed user name or password as it is stored and compared: in capitals,
// without trailing blanks.
QString workerLoginText(const QString &typed);

// Why a worker cannot be stored as typed: a user name needs a password (one
// typed now or the one stored), and no other worker has that user name. A
// worker without a user name needs neither.
struct WorkerRefusal {
    QString field;  // the box to fill in
    QString message;
};
std::optional<WorkerRefusal> refuseWorker(const data::Database &db, const QString &korisnik, bool passwordTyped,
                                          const QString &storedHash, std::optional<qint64> ownId);

// "Prihvati" of the workers register, as one unit of work: a new worker
// (no id) under a drawn code, or the edit of row `id` only while it still
// holds what `loaded` read of it. `values` are the boxes by field, the
// password as its hash (absent: the stored one stays). The user name and
// its uniqueness are checked inside the unit, so two workstations never
// store one name twice.
struct WorkerWritten {
    enum class Outcome { Written, Refused, NoFreeCode, Changed, Gone, NotWritten };
    Outcome outcome = Outcome::NotWritten;  // NotWritten: the user gave up or was told why
    qint64 id = 0;
    QString code;
    WorkerRefusal refusal;  // Refused
};
WorkerWritten storeWorker(data::Database &db, data::Prompts &ui, std::optional<qint64> id, const QVariantMap &values,
                          const data::RegisterRecord *loaded = nullptr);

// "RND": a new five-digit password that no worker has. Numbers are drawn
// from 0 to 99999 by `draw` (by default libsodium's random source) until one
// has five digits and verifies against none of the stored password hashes
// (each hash checked once per number).
using NumberDraw = std::function<quint32()>;
quint32 strongNumber();
QString rndPassword(const data::Database &db, const NumberDraw &draw = strongNumber);

}  // namespace zuzaro
