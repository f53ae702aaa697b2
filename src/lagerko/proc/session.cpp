/*
 * Hands out the session's prompts, throwing AppError while none is set.
 */
#include "lagerko/proc/session.h"

namespace lagerko {

UserPrompts &Session::ui() const
{
    if (!prompts)
        throw core::AppError(QStringLiteral("Nema korisnickog interfejsa za poruke"));
    return *prompts;
}

}  // namespace lagerko
