/*
 * Gives workers their codes, checks and stores them, and draws new passwords. The next code
 * follows the higher of two values, the highest in radnici and the one kept in radbroj.
 * storeWorker joins the steps in one unit: it waits its turn among the writers, reads the stored
 * row, runs refuseWorker, and only then draws a code and inserts, or updates the row.
 * proposedWorkerCode and rndPassword only read.
 */
#include "zuzaro/proc/core/workers.h"

#include "common/appcore/passwords.h"
#include "common/core/texts.h"

#include <QSqlQuery>

#include <sodium.h>

namespace zuzaro {
namespace {

constexpr int kCodeWidth = 4;
constexpr quint32 kNumbers = 100000;  // drawn from 0 to 99999
constexpr quint32 kSmallest = 10000;  // a password has five digits

const QString kWorkers = QStringLiteral("radnici");
const QString kGiven = QStringLiteral("radbroj");

// The greater of the highest code in the table and the highest ever given.
QString highestCode(const data::Database &db, const QString &given)
{
    // Codes compare as text, which works because they are padded to one width: "0100" sorts after
    // "0099". An empty table gives an empty text, below any code.
    const QString last = db.scalar(QStringLiteral("SELECT MAX(sifra) FROM radnici")).toString();
    return given > last ? given : last;
}

// After "0041" comes "0042"; after "9999" the text grows to five characters, and the empty result
// tells the callers that no code is left.
QString nextCode(const QString &highest)
{
    const QString next = core::formsif(highest, kCodeWidth);
    return next.size() > kCodeWidth ? QString() : next;
}

}  // namespace

// Takes no lock and marks nothing as given, so two workstations may be shown the same code; the
// one stored comes from drawWorkerCode.
QString proposedWorkerCode(const data::Database &db)
{
    const QString given = db.scalar(QStringLiteral("SELECT sifra FROM radbroj ORDER BY id LIMIT 1")).toString();
    return nextCode(highestCode(db, given));
}

QString drawWorkerCode(data::UnitOfWork &uow)
{
    data::Database &db = uow.db();
    qint64 id = 0;
    QString given;
    data::findOrCreate(uow, kGiven, {}, [&] {
        // A write of the row as it is takes its lock: the next drawer waits here.
        QSqlQuery q = db.exec(QStringLiteral("UPDATE radbroj SET sifra = sifra "
                                             "WHERE id = (SELECT MIN(id) FROM radbroj) RETURNING id, sifra"));
        if (!q.next())
            return false;
        id = q.value(0).toLongLong();
        given = q.value(1).toString();
        return true;
    });
    // The highest code is read only once the lock on the radbroj row is held; read earlier, two
    // drawers could start from the same one.
    const QString code = nextCode(highestCode(db, given));
    if (!code.isEmpty())
        db.exec(QStringLiteral("UPDATE radbroj SET sifra = ? WHERE id = ?"), {code, id});
    return code;
}

QString workerLoginText(const QString &typed)
{
    return core::trimmedRight(typed.toUpper()).trimmed();
}

std::optional<WorkerRefusal> refuseWorker(const data::Database &db, const QString &korisnik, bool passwordTyped,
                                          const QString &storedHash, std::optional<qint64> ownId)
{
    const QString name = workerLoginText(korisnik);
    if (name.isEmpty())
        return std::nullopt;
    if (!passwordTyped && storedHash.trimmed().isEmpty())
        return WorkerRefusal{QStringLiteral("lozinka"), QStringLiteral("Korisnik mora imati lozinku!")};
    // An edit leaves out its own row, or keeping one's user name would be refused. A new worker
    // has no row to leave out, so 0 is passed.
    const QVariant other = db.scalar(QStringLiteral("SELECT sifra FROM radnici WHERE korisnik = ? AND id <> ? LIMIT 1"),
                                     {name, ownId.value_or(0)});
    if (other.isValid())
        return WorkerRefusal{QStringLiteral("korisnik"),
                             QStringLiteral("Korisnicko ime %1 vec ima radnik %2!").arg(name, other.toString())};
    return std::nullopt;
}

WorkerWritten storeWorker(data::Database &db, data::Prompts &ui, std::optional<qint64> id, const QVariantMap &values,
                          const data::RegisterRecord *loaded)
{
    using Outcome = WorkerWritten::Outcome;
    WorkerWritten w;
    const bool written = data::runUnit(db, ui, [&](data::UnitOfWork &uow) {
        // Cleared first, so that a repeated run of the unit carries nothing over from the one
        // before.
        w = {};
        uow.transaction();
        // The writers of the workers take turns, so that a user name checked free stays free.
        if (const QString sql = db.dialect().serialize(); !sql.isEmpty())
            db.exec(sql, {kWorkers});
        data::RegisterTable table(db, kWorkers, QStringLiteral("sifra"));
        std::optional<data::RegisterRecord> stored;
        if (id) {
            stored = table.row(*id);
            if (!stored) {
                w.outcome = Outcome::Gone;
                return false;
            }
        }
        const QString storedHash = stored ? stored->text(QStringLiteral("lozinka")) : QString();
        const bool typed = !values.value(QStringLiteral("lozinka")).toString().isEmpty();
        if (const auto refusal =
                refuseWorker(db, values.value(QStringLiteral("korisnik")).toString(), typed, storedHash, id)) {
            w.outcome = Outcome::Refused;
            w.refusal = *refusal;
            return false;
        }
        QVariantMap row = values;
        // The code is drawn or stays as stored, whatever `values` holds for it.
        row.remove(QStringLiteral("sifra"));
        row.insert(QStringLiteral("korisnik"), workerLoginText(values.value(QStringLiteral("korisnik")).toString()));
        // An empty password on an edit means no change; left in the row, it would overwrite the
        // stored hash.
        if (id && !typed)
            row.remove(QStringLiteral("lozinka"));
        if (!id) {
            w.code = drawWorkerCode(uow);
            if (w.code.isEmpty()) {
                w.outcome = Outcome::NoFreeCode;
                return false;
            }
            const data::RegisterTable::Insert in = table.insertWithCode(w.code, row);
            if (in.outcome != data::RegisterTable::Insert::Outcome::Inserted)
                throw core::AppError(QStringLiteral("Sifra radnika %1 je vec data").arg(w.code));
            w.id = in.id;
            w.outcome = Outcome::Written;
            return true;
        }
        w.id = *id;
        w.code = stored->text(QStringLiteral("sifra"));
        // Without `loaded` there is nothing to compare with, so the edit overwrites what the row
        // holds now and ends as Written or Gone, never Changed.
        const data::RegisterTable::Update result = loaded ? table.update(*id, row, *loaded)
                                                          : (table.update(*id, row) ? data::RegisterTable::Update::Written
                                                                                    : data::RegisterTable::Update::Gone);
        using Update = data::RegisterTable::Update;
        w.outcome = result == Update::Written ? Outcome::Written : result == Update::Changed ? Outcome::Changed : Outcome::Gone;
        return w.outcome == Outcome::Written;
    });
    if (!written && w.outcome == Outcome::Written)
        w.outcome = Outcome::NotWritten;  // the engine refused the commit, or the user gave up
    return w;
}

quint32 strongNumber()
{
    // sodium_init returns 1 when the library is already running, so it can be called for each
    // number; only a negative result is a failure.
    if (sodium_init() < 0)
        throw core::AppError(QStringLiteral("Biblioteka za lozinke ne moze da se pokrene"));
    return randombytes_uniform(kNumbers);
}

QString rndPassword(const data::Database &db, const NumberDraw &draw)
{
    QStringList hashes;
    QSqlQuery q = db.exec(QStringLiteral("SELECT lozinka FROM radnici WHERE lozinka <> ''"));
    while (q.next())
        hashes << q.value(0).toString();
    for (;;) {
        // The remainder brings a number from another `draw` into range: 123456 becomes 23456. What
        // strongNumber gives is already below the limit.
        const quint32 n = draw() % kNumbers;
        // 9999 is skipped and 10000 kept, so no password needs a leading zero.
        if (n < kSmallest)
            continue;
        const QString candidate = QString::number(n);
        const bool taken = std::any_of(hashes.cbegin(), hashes.cend(),
                                       [&](const QString &h) { return app::verifyPassword(h, candidate); });
        if (!taken)
            return candidate;
    }
}

}  // namespace zuzaro
