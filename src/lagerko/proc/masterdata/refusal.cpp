/*
 * Runs a save and turns a Refusal that leaves it into a message and false; other exceptions pass
 * on to the caller.
 */
#include "lagerko/proc/masterdata/refusal.h"

namespace lagerko {

bool withRefusals(UserPrompts &ui, const std::function<bool()> &save)
{
    try {
        return save();
    } catch (const Refusal &r) {
        ui.message(r.title(), r.text());
        return false;
    }
}

}  // namespace lagerko
