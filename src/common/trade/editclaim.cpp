/*
 * Lets one entry at a time edit a document, by a row in zauzet keyed by table, magacin and
 * document number. Inserting the row takes the claim, deleting it ends it, and an EditClaim
 * carries its id. markSeen records when a workstation was last active; endAbsentWorkstations uses
 * that time to end what a silent one left behind, giving back the stock of its open entries.
 * EditClaim::take ties these together: it inserts, clears absent holders, may ask a level-10 user,
 * tries once more and otherwise refuses. Its own questions and messages come outside the unit of
 * work.
 */
#include "common/trade/editclaim.h"

#include "common/core/dates.h"
#include "common/data/fieldmap.h"
#include "common/trade/stock.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QSysInfo>
#include <QUuid>

#include <algorithm>
#include <limits>
#include <mutex>

#include <utility>

namespace trade {
namespace {

using core::Decimal;

data::Database &dbOf(const Claimant &s)
{
    return *s.tradeContainer();
}

bool runUnit(Claimant &s, const std::function<bool(UnitOfWork &)> &body)
{
    return data::runUnit(dbOf(s), s.claimPrompts(), body);
}

bool writeInOneUnit(Claimant &s, const std::function<void(UnitOfWork &)> &write)
{
    return runUnit(s, [&](UnitOfWork &uow) {
        write(uow);
        return true;
    });
}

// The three placeholders are filled in this order by keyOf, which trims each value so that padded
// and bare codes name the same claim.
const QString kKey = QStringLiteral("tabela = ? AND magacin = ? AND brdok = ?");

QVariantList keyOf(const QString &tabela, const QString &magacin, const QString &brdok)
{
    return {tabela.trimmed(), magacin.trimmed(), brdok.trimmed()};
}

}  // namespace

QString workstationId(const Claimant &s)
{
    static std::mutex lock;
    static QHash<QString, QString> known;  // working folder -> identity
    const QString folder = QDir::cleanPath(
        QFileInfo(s.workFolder().isEmpty() ? QDir::currentPath() : s.workFolder()).absoluteFilePath());
    // Held while the identity is looked up and made, so two threads cannot each create one for the
    // same folder.
    const std::lock_guard guard(lock);
    if (const auto it = known.constFind(folder); it != known.constEnd())
        return *it;
    // Made once for the working folder and kept in it: two machines of one
    // name and path never share it, and a renamed machine keeps its own.
    const QString file = QDir(folder).filePath(QStringLiteral("stanica.id"));
    QString id;
    if (QFile f(file); f.open(QIODevice::ReadOnly))
        id = QString::fromUtf8(f.readAll()).trimmed().left(60);
    if (id.isEmpty()) {
        // At most 40 + 1 + 12 = 53 characters, within the 60 kept when the file is read back, so
        // the identity does not change between runs.
        const QString made = QSysInfo::machineHostName().left(40) + u'-'
                             + QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper();
        QSaveFile out(file);
        // The new identity counts only once it is committed to disk; otherwise the next start
        // would make another and no longer find its own claims.
        if (QFileInfo(folder).isDir() && out.open(QIODevice::WriteOnly) && out.write(made.toUtf8()) > 0 && out.commit())
            id = made;
        else  // a working folder that cannot hold it (only where no program runs in it)
            id = QSysInfo::machineHostName() + u':' + folder;
    }
    known.insert(folder, id);
    return id;
}

void markSeen(Claimant &s)
{
    const QString me = workstationId(s);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    writeInOneUnit(s, [&](UnitOfWork &uow) {
        findOrCreate(uow, QStringLiteral("stanice"), {{QStringLiteral("stanica"), me.left(60)}}, [&] {
            // The key is cut to 60 characters in the insert and in the update alike, or a long
            // identity would miss its own row.
            return dbOf(s).exec(QStringLiteral("UPDATE stanice SET videno = ?, korisnik = ? WHERE stanica = ?"),
                               {now, s.claimUser().korisnik.left(20), me.left(60)})
                       .numRowsAffected()
                   > 0;
        });
    });
}

namespace {

// The line table whose open-entry notes go with a claim on a header table.
QString notedLinesOf(const QString &tabela)
{
    if (tabela == u"zagfak")
        return QStringLiteral("fakstav");
    if (tabela == u"zagifak")
        return QStringLiteral("ifakstav");
    // An empty name means that the document has no noted lines, and endClaim then deletes only the
    // claim.
    return {};
}

// Ends what `stanica` holds: its claims and its open entries' stock, as at
// its own start. Inside the unit.
bool endHeld(UnitOfWork &uow, const QString &stanica)
{
    uow.db().exec(QStringLiteral("DELETE FROM zauzet WHERE stanica = ?"), {stanica});
    if (!giveBackNoted(uow, QStringLiteral("stanica = ?"), {stanica}))
        return false;
    uow.db().exec(QStringLiteral("DELETE FROM stanice WHERE stanica = ?"), {stanica.left(60)});
    return true;
}

}  // namespace

int endAbsentWorkstations(Claimant &s)
{
    data::Database &db = dbOf(s);
    const QString me = workstationId(s);
    // With absentMinutes at 30 and the clock at 10000, since is 8200: a workstation last seen at
    // 8000 is absent, one seen at exactly 8200 is not.
    const qint64 since = QDateTime::currentSecsSinceEpoch() - qint64(s.absentMinutes()) * 60;
    // Every workstation named by a claim or a note that has not been seen
    // since; one never seen (from before it noted itself) by its newest claim.
    QHash<QString, qint64> newestClaim;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT stanica, datum, vreme FROM zauzet"));
        const std::vector<int> col =
            data::columnIndexes(q, {QStringLiteral("stanica"), QStringLiteral("datum"), QStringLiteral("vreme")});
        while (q.next()) {
            const QDateTime at(q.value(col[1]).toDate(), QTime::fromString(q.value(col[2]).toString(), QStringLiteral("HH:mm:ss")));
            // A new key starts at 0, and an unreadable date or time counts as 0, so such a claim
            // looks old unless the workstation has a recorded sighting.
            qint64 &newest = newestClaim[q.value(col[0]).toString()];
            newest = std::max(newest, at.isValid() ? at.toSecsSinceEpoch() : 0);
        }
        q = db.exec(QStringLiteral("SELECT DISTINCT stanica FROM neupisano"));
        // A workstation with notes but no claims gets the largest value, so without a row in
        // stanice it is not taken for absent.
        while (q.next())
            if (!newestClaim.contains(q.value(0).toString()))
                newestClaim.insert(q.value(0).toString(), std::numeric_limits<qint64>::max());
    }
    QStringList absent;
    for (auto it = newestClaim.constBegin(); it != newestClaim.constEnd(); ++it) {
        if (it.key() == me)
            continue;
        const QVariant seen = db.scalar(QStringLiteral("SELECT videno FROM stanice WHERE stanica = ?"), {it.key().left(60)});
        if ((seen.isValid() ? Decimal::fromVariant(seen).toString(0).toLongLong() : it.value()) < since)
            absent << it.key();
    }
    int ended = 0;
    for (const QString &st : std::as_const(absent))
        if (runUnit(s, [&](UnitOfWork &uow) {
                // Seen again meanwhile: it stays.
                const QVariant seen = db.scalar(QStringLiteral("SELECT videno FROM stanice WHERE stanica = ?"), {st.left(60)});
                if (seen.isValid() && Decimal::fromVariant(seen).toString(0).toLongLong() >= since)
                    return false;
                return endHeld(uow, st);
            }))
            ++ended;
    return ended;
}

bool endClaim(Claimant &s, const QString &tabela, const QString &magacin, const QString &brdok)
{
    const QVariantList key = keyOf(tabela, magacin, brdok);
    return runUnit(s, [&](UnitOfWork &uow) {
        data::Database &db = uow.db();
        // Read before the delete, because the claim row is what tells whose notes to give back.
        const QVariant stanica =
            db.scalar(QStringLiteral("SELECT stanica FROM zauzet WHERE %1").arg(kKey), key);
        if (!stanica.isValid())
            return true;  // ended meanwhile
        db.exec(QStringLiteral("DELETE FROM zauzet WHERE %1").arg(kKey), key);
        const QString lines = notedLinesOf(key[0].toString());
        return lines.isEmpty()
               || giveBackNoted(uow, QStringLiteral("stanica = ? AND tabela = ? AND brdok = ?"),
                                {stanica.toString(), lines, key[2]});
    });
}

QString claimEndedText()
{
    return QStringLiteral("Zauzece ovog dokumenta je u medjuvremenu okoncano sa drugog radnog mesta; izmene nisu upisane.");
}

bool stillHeld(const EditClaim &claim, const data::Database &db)
{
    // Looks for the row by id, not by document, so a claim that someone else has taken on the same
    // document since does not pass for this one.
    return claim.held() && db.scalar(QStringLiteral("SELECT 1 FROM zauzet WHERE id = ?"), {claim.id()}).isValid();
}

std::optional<ClaimHolder> claimHolder(const data::Database &db, const QString &tabela, const QString &magacin,
                                       const QString &brdok)
{
    static const data::FieldMap<ClaimHolder> kHolder{
        {QStringLiteral("stanica"), &ClaimHolder::stanica},
        {QStringLiteral("korisnik"), &ClaimHolder::korisnik},
        {QStringLiteral("datum"), &ClaimHolder::datum},
        {QStringLiteral("vreme"), &ClaimHolder::vreme},
    };
    return kHolder.first(db, QStringLiteral("SELECT * FROM zauzet WHERE %1 ORDER BY %2").arg(kKey, db.orderBy(u"zauzet", u"zauzet")),
                         keyOf(tabela, magacin, brdok));
}

namespace {

// "korisnik PERA, radno mesto KASA1, od 12.03.2024 10:15:00"
QString holderText(const ClaimHolder &h)
{
    const QString who = h.korisnik.trimmed().isEmpty() ? QString() : QStringLiteral("korisnik %1, ").arg(h.korisnik.trimmed());
    return QStringLiteral("%1radno mesto %2, od %3 %4").arg(who, h.stanica, core::toScreen(h.datum), h.vreme);
}

}  // namespace

QString claimRefusedText(const ClaimHolder &h)
{
    return QStringLiteral("Dokument je vec otvoren za izmenu (%1).\nMozete ga menjati kada ga tamo zatvore.").arg(holderText(h));
}

QString endClaimQuestion(const ClaimHolder &h)
{
    return QStringLiteral("Dokument je otvoren za izmenu (%1).\n"
                          "Da li da okoncam to zauzece? Izmene koje tamo nisu upisane se gube, "
                          "a roba koju je taj unos izdao vraca se na zalihe.")
        .arg(holderText(h));
}

QString lockWhileClaimedText(const ClaimHolder &h)
{
    return QStringLiteral("Dokument je otvoren za izmenu (%1).\nMozete ga zakljucati kada ga tamo zatvore.").arg(holderText(h));
}

namespace {

// The claim's row, made unless another entry holds the document.
std::optional<qint64> insertClaim(Claimant &s, const QVariantList &key)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Checking and claiming are one statement, leaving no gap in which two entries could both find
    // the document free; no id back means that no claim was made. The time is written in the
    // format endAbsentWorkstations parses.
    return dbOf(s).insertOrIgnore(QStringLiteral("zauzet"),
                                 {{QStringLiteral("tabela"), key[0]},
                                  {QStringLiteral("magacin"), key[1]},
                                  {QStringLiteral("brdok"), key[2]},
                                  {QStringLiteral("stanica"), workstationId(s)},
                                  {QStringLiteral("korisnik"), s.claimUser().korisnik},
                                  {QStringLiteral("datum"), now.date()},
                                  {QStringLiteral("vreme"), now.time().toString(QStringLiteral("HH:mm:ss"))}});
}

}  // namespace

// Claims within the caller's unit, without asking or telling the user anything here; empty both
// when the document is held and when the insert fails.
std::optional<EditClaim> EditClaim::takeIn(UnitOfWork &uow, Claimant &s, const QString &tabela, const QString &magacin,
                                           const QString &brdok)
{
    std::optional<qint64> id;
    if (!uow.retrying([&] { id = insertClaim(s, keyOf(tabela, magacin, brdok)); }) || !id)
        return std::nullopt;
    return EditClaim(s, *id);
}

std::optional<EditClaim> EditClaim::take(Claimant &s, const QString &tabela, const QString &magacin, const QString &brdok,
                                         bool ended)
{
    data::Database &db = dbOf(s);
    const QVariantList key = keyOf(tabela, magacin, brdok);
    std::optional<ClaimHolder> holder;
    qint64 id = 0;
    const bool claimed = runUnit(s, [&](UnitOfWork &) {
        // Cleared first, so that if the body is run again no holder from the earlier run remains.
        holder.reset();
        if (const std::optional<qint64> made = insertClaim(s, key)) {
            id = *made;
            return true;
        }
        holder = claimHolder(db, tabela, magacin, brdok);
        return false;
    });
    // No claim and no holder: the unit failed or the holder's row vanished meanwhile, so there is
    // nobody to name in a message.
    if (!claimed && !holder)
        return std::nullopt;
    // Held by a workstation gone for long, or ended by a level-10 user who was
    // told who holds it and since when: the claim ends and the document is claimed again.
    if (holder && !ended) {
        const bool gone = endAbsentWorkstations(s) > 0 && !claimHolder(db, tabela, magacin, brdok);
        // Tested from left to right, so the question is put only when the document has not already
        // come free and only to a user of level 10 or more, and the claim is ended only on a yes.
        const bool endIt = !gone && s.claimUser().prio >= 10
                           && s.claimPrompts().question(QStringLiteral("Upozorenje"), endClaimQuestion(*holder))
                           && endClaim(s, tabela, magacin, brdok);
        // The second try passes ended = true, which skips this branch, so there is one retry at
        // most; if another entry slipped in between, the refusal names that one.
        if (gone || endIt)
            return take(s, tabela, magacin, brdok, true);
    }
    // Told once the unit has ended, so no lock waits on the user.
    if (holder) {
        s.claimPrompts().message(QStringLiteral("Upozorenje"), claimRefusedText(*holder));
        return std::nullopt;
    }
    return EditClaim(s, id);
}

// The source is left with id 0, so of the two objects only the new one can release the row.
EditClaim::EditClaim(EditClaim &&other) noexcept : s_(other.s_), id_(std::exchange(other.id_, 0)) {}

EditClaim &EditClaim::operator=(EditClaim &&other) noexcept
{
    s_ = other.s_;
    id_ = std::exchange(other.id_, 0);
    return *this;
}

bool EditClaim::release()
{
    if (!held())
        return true;
    if (!s_->tradeContainer())
        return false;
    const bool done = writeInOneUnit(*s_, [&](UnitOfWork &) {
        dbOf(*s_).exec(QStringLiteral("DELETE FROM zauzet WHERE id = ?"), {id_});
    });
    // Cleared only after the delete went through, so a failed release can be repeated and a second
    // one after success does nothing.
    if (done)
        id_ = 0;
    return done;
}

// Deletes every claim of this workstation, live ones included, so it has to run before new claims
// are taken; noted stock and the stanice row stay, unlike in endHeld.
void releaseStaleClaims(Claimant &s)
{
    writeInOneUnit(s, [&](UnitOfWork &) {
        dbOf(s).exec(QStringLiteral("DELETE FROM zauzet WHERE stanica = ?"), {workstationId(s)});
    });
}

}  // namespace trade
