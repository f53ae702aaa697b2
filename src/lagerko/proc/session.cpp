#include "lagerko/proc/session.h"

namespace lagerko {

bool UserPrompts::question(const QString &, const QString &)
{
    return false;
}

void UserPrompts::notice(const QString &title, const QString &text)
{
    message(title, text);
}

UserPrompts &Session::ui() const
{
    if (!prompts)
        throw core::AppError(QStringLiteral("Nema korisnickog interfejsa za poruke"));
    return *prompts;
}

}  // namespace lagerko
