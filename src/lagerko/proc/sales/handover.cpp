/*
 * Shows the text as a warning and returns it with the outcome, unmarked.
 */
#include "lagerko/proc/sales/handover.h"

#include "lagerko/proc/session.h"

namespace lagerko {

HandOver HandOver::told(UserPrompts &ui, Outcome outcome, const QString &text)
{
    ui.message(QStringLiteral("Upozorenje"), text);
    return {outcome, text, false};
}

}  // namespace lagerko
