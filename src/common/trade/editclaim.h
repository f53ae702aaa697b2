#pragma once

#include "common/appcore/loggeduser.h"
#include "common/appcore/prompts.h"
#include "common/data/unitofwork.h"

#include <optional>

namespace trade {

using data::UnitOfWork;

// The program that claims documents of the trade container: its open trade
// container, its logged-in user and how it asks them, this workstation's
// working folder and the setting odsutnost. Each program's session is one.
class Claimant {
public:
    // The trade container; null once it is closed.
    virtual data::Database *tradeContainer() const = 0;
    virtual app::Prompts &claimPrompts() const = 0;
    virtual const app::LoggedUser &claimUser() const = 0;
    virtual QString workFolder() const = 0;  // glavni
    virtual int absentMinutes() const = 0;   // odsutnost

protected:
    ~Claimant() = default;
};

// One user changes a document at a time. An entry that opens a document for
// change claims it with a row in `zauzet`; another entry that opens it is
// refused and told who holds it. A claim holds no transaction open: it is a
// stored row, ended by release() when the entry closes. A workstation that
// was killed ends the claims it left at its next start (releaseStaleClaims).

// This workstation as claims and pending issues name it: an identity made
// once for its working folder and kept there (stanica.id), beginning with
// the host's name.
QString workstationId(const Claimant &s);

// Notes this workstation as running now (at its start and every few minutes).
void markSeen(Claimant &s);
// Ends the claims and gives back the open entries' stock of every other
// workstation not seen for the setting odsutnost, as its own start would.
// How many it ended.
int endAbsentWorkstations(Claimant &s);
// Ends the claim on the document and gives back the stock its entry had
// issued (a level-10 user's decision). False when the write was refused.
bool endClaim(Claimant &s, const QString &tabela, const QString &magacin, const QString &brdok);

struct ClaimHolder {
    QString stanica;
    QString korisnik;
    QDate datum;
    QString vreme;
};

// The entry that has the document open for change, if any.
std::optional<ClaimHolder> claimHolder(const data::Database &db, const QString &tabela, const QString &magacin,
                                       const QString &brdok);
// What a refused entry is told.
QString claimRefusedText(const ClaimHolder &holder);
// What a level-10 user is asked before ending another's claim.
QString endClaimQuestion(const ClaimHolder &holder);
// What a refused lock of a document open for change is told.
QString lockWhileClaimedText(const ClaimHolder &holder);

class EditClaim {
public:
    // Claims the document for change. Empty when another entry holds it (the
    // user is told who, and can only give up) or the user gave up waiting
    // for a lock. `tabela` is the document's header table; `magacin` is blank
    // for documents numbered program-wide.
    // A claim of a workstation gone for longer than the setting odsutnost is
    // ended first; a level-10 user may end any other after being told who
    // holds it and since when.
    static std::optional<EditClaim> take(Claimant &s, const QString &tabela, const QString &magacin,
                                         const QString &brdok, bool ended = false);
    // The same inside an open unit (a new document claimed with its header):
    // the claim holds once the unit is written. Empty when another entry
    // holds the document.
    static std::optional<EditClaim> takeIn(UnitOfWork &uow, Claimant &s, const QString &tabela, const QString &magacin,
                                           const QString &brdok);

    EditClaim(EditClaim &&other) noexcept;
    EditClaim &operator=(EditClaim &&other) noexcept;
    EditClaim(const EditClaim &) = delete;
    EditClaim &operator=(const EditClaim &) = delete;
    // Leaves the stored row alone: a claim not released is what a killed
    // workstation leaves, and its next start ends it.
    ~EditClaim() = default;

    // Ends the claim (the entry closes). False when the write was refused;
    // the claim then ends at this workstation's next start.
    bool release();
    bool held() const { return id_ != 0; }
    qint64 id() const { return id_; }

private:
    EditClaim(Claimant &s, qint64 id) : s_(&s), id_(id) {}

    Claimant *s_;
    qint64 id_;
};

// Whether the claim's row is still there (not ended from elsewhere meanwhile).
bool stillHeld(const EditClaim &claim, const data::Database &db);
// What a save is told whose claim was ended from elsewhere.
QString claimEndedText();

// Ends every claim that this workstation holds: run at start-up, before any
// entry opens, so the claims of a copy that was killed stop blocking others.
void releaseStaleClaims(Claimant &s);

}  // namespace trade
