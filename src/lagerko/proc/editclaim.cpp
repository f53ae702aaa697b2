/*
 * Lets the insert into `zauzet` decide who gets a document: the row already there wins, and the
 * loser reads it to tell its user who holds the document. Each write runs in a unit of work of its
 * own, opened by pripremi and committed by upisi, so no lock outlasts a call. An EditClaim carries
 * the id of the row it inserted and release() deletes by that id, while the start-up cleanup
 * deletes by workstation name.
 */
#include "lagerko/proc/editclaim.h"

#include "common/core/dates.h"
#include "lagerko/proc/unitofwork.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSysInfo>

#include <utility>

namespace lagerko {
namespace {

const QString kKey = QStringLiteral("tabela = ? AND magacin = ? AND brdok = ?");

// The values for kKey, in the order of its placeholders. Claiming and looking up both trim here,
// so "12 " and "12" meet on the same row.
QVariantList keyOf(const QString &tabela, const QString &magacin, const QString &brdok)
{
    return {tabela.trimmed(), magacin.trimmed(), brdok.trimmed()};
}

}  // namespace

QString workstationId(const Session &s)
{
    // An empty setting falls back on the current folder. The path is made absolute and cleaned, so
    // "data/../data" and "data" give the same name; rows stored under another form of it would not
    // be found at start-up.
    const QString folder = s.settings.glavni.isEmpty() ? QDir::currentPath() : s.settings.glavni;
    return QSysInfo::machineHostName() + u':' + QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

std::optional<ClaimHolder> claimHolder(const data::Database &db, const QString &tabela, const QString &magacin,
                                       const QString &brdok)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT stanica, korisnik, datum, vreme FROM zauzet WHERE %1 ORDER BY %2")
                              .arg(kKey, db.orderBy(u"zauzet", u"zauzet")),
                          keyOf(tabela, magacin, brdok));
    if (!q.next())
        return std::nullopt;
    return ClaimHolder{q.value(0).toString(), q.value(1).toString(), q.value(2).toDate(), q.value(3).toString()};
}

QString claimRefusedText(const ClaimHolder &h)
{
    const QString who = h.korisnik.trimmed().isEmpty() ? QString() : QStringLiteral("korisnik %1, ").arg(h.korisnik.trimmed());
    return QStringLiteral("Dokument je vec otvoren za izmenu (%1radno mesto %2, od %3 %4).\n"
                          "Mozete ga menjati kada ga tamo zatvore.")
        .arg(who, h.stanica, core::toScreen(h.datum), h.vreme);
}

std::optional<EditClaim> EditClaim::take(Session &s, const QString &tabela, const QString &magacin, const QString &brdok)
{
    data::Database &db = s.db();
    const QVariantList key = keyOf(tabela, magacin, brdok);
    std::optional<ClaimHolder> holder;
    qint64 id = 0;
    {
        UnitOfWork uow = pripremi(s);
        const bool done = uow && uow.retrying([&] {
            // The body may run more than once, so a holder found by an earlier run is forgotten
            // first.
            holder.reset();
            const QDateTime now = QDateTime::currentDateTime();
            const std::optional<qint64> made = db.insertOrIgnore(
                QStringLiteral("zauzet"), {{QStringLiteral("tabela"), key[0]},
                                           {QStringLiteral("magacin"), key[1]},
                                           {QStringLiteral("brdok"), key[2]},
                                           {QStringLiteral("stanica"), workstationId(s)},
                                           {QStringLiteral("korisnik"), s.user.korisnik},
                                           {QStringLiteral("datum"), now.date()},
                                           {QStringLiteral("vreme"), now.time().toString(QStringLiteral("HH:mm:ss"))}});
            if (made)
                id = *made;
            else
                holder = claimHolder(db, tabela, magacin, brdok);
        });
        // With a holder found nothing was inserted, so the unit ends without a commit.
        if (!done || (!holder && !upisi(uow)))
            return std::nullopt;
    }
    // Told once the unit has ended, so no lock waits on the user.
    if (holder) {
        s.ui().message(QStringLiteral("Upozorenje"), claimRefusedText(*holder));
        return std::nullopt;
    }
    return EditClaim(s, id);
}

// The source is left with id 0, so only the new object can delete the row.
EditClaim::EditClaim(EditClaim &&other) noexcept : s_(other.s_), id_(std::exchange(other.id_, 0)) {}

EditClaim &EditClaim::operator=(EditClaim &&other) noexcept
{
    // A claim this object still holds is overwritten without deleting its row, so release it
    // before assigning.
    s_ = other.s_;
    id_ = std::exchange(other.id_, 0);
    return *this;
}

bool EditClaim::release()
{
    if (!held())
        return true;
    if (!s_->korvan)
        return false;
    UnitOfWork uow = pripremi(*s_);
    const bool done = uow && uow.retrying([&] { s_->db().exec(QStringLiteral("DELETE FROM zauzet WHERE id = ?"), {id_}); })
                      && upisi(uow);
    // Cleared only after the commit: after a refusal the claim still counts as held and release()
    // can be called again, while after a success a second call just returns true.
    if (done)
        id_ = 0;
    return done;
}

void releaseStaleClaims(Session &s)
{
    UnitOfWork uow = pripremi(s);
    if (uow && uow.retrying([&] { s.db().exec(QStringLiteral("DELETE FROM zauzet WHERE stanica = ?"), {workstationId(s)}); }))
        upisi(uow);
}

}  // namespace lagerko
