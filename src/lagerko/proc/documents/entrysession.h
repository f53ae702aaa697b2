#pragma once

#include "common/data/documentsession.h"
#include "common/trade/editclaim.h"
#include "lagerko/proc/unitofwork.h"

#include <optional>

namespace lagerko {

// A document session of the trade program: it claims its document for the
// entry that has it open and ends the claim when it closes.
class EntrySession : public data::DocumentSession {
protected:
    explicit EntrySession(Session &s) : s_(s) {}

    // Claims the document. Given up when another entry holds it (the user
    // was told who) or the user stopped waiting for a lock.
    data::Outcome claim(const QString &tabela, const QString &magacin, const QString &brdok);
    void releaseClaim();
    void closeDocument(bool) override { releaseClaim(); }

    Session &s_;

private:
    std::optional<EditClaim> claim_;
};

}  // namespace lagerko
