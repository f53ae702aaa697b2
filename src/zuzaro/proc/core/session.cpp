/*
 * Hands out the session's prompts and turns a missing one into an error instead of a null
 * dereference.
 */
#include "zuzaro/proc/core/session.h"

#include "common/core/apperror.h"

namespace zuzaro {

// Session does not own the prompts: whoever sets the pointer must keep the object alive. The units
// of work and the document claims also come through here, so it must be set before the first of
// them.
app::Prompts &Session::ui() const
{
    if (!prompts)
        throw core::AppError(QStringLiteral("Nema kome da se prikaze poruka"));
    return *prompts;
}

}  // namespace zuzaro
