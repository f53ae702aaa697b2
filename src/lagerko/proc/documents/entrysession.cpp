#include "lagerko/proc/documents/entrysession.h"

namespace lagerko {

data::Outcome EntrySession::claim(const QString &tabela, const QString &magacin, const QString &brdok)
{
    releaseClaim();
    claim_ = EditClaim::take(s_, tabela, magacin, brdok);
    return data::Outcome::of(claim_.has_value());
}

void EntrySession::releaseClaim()
{
    if (claim_)
        claim_->release();  // a refused release ends at this workstation's next start
    claim_.reset();
}

}  // namespace lagerko
