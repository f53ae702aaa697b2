#pragma once

#include "lagerko/proc/session.h"

#include <optional>

namespace lagerko {

// One user changes a document at a time. An entry that opens a document for
// change claims it with a row in `zauzet`; another entry that opens it is
// refused and told who holds it. A claim holds no transaction open: it is a
// stored row, ended by release() when the entry closes. A workstation that
// was killed ends the claims it left at its next start (releaseStaleClaims).

// This workstation as claims and pending issues name it: its host and its
// working folder.
QString workstationId(const Session &s);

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

class EditClaim {
public:
    // Claims the document for change. Empty when another entry holds it (the
    // user is told who, and can only give up) or the user gave up waiting
    // for a lock. `tabela` is the document's header table; `magacin` is blank
    // for documents numbered program-wide.
    static std::optional<EditClaim> take(Session &s, const QString &tabela, const QString &magacin,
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

private:
    EditClaim(Session &s, qint64 id) : s_(&s), id_(id) {}

    Session *s_;
    qint64 id_;
};

// Ends every claim that this workstation holds: run at start-up, before any
// entry opens, so the claims of a copy that was killed stop blocking others.
void releaseStaleClaims(Session &s);

}  // namespace lagerko
