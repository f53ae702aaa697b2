/*
 * Decides whether a pad or bar can be chosen in a given MenuState, and finds the lowest user level
 * from which a form can be reached. menuLevel looks only at the menu's own levels and targets, so
 * it asks neither disabledWhile nor the callbacks that isEnabled uses.
 */
#include "common/appcore/menu.h"

#include <algorithm>

namespace app {
namespace {

bool holds(const MenuState &state, const QString &condition)
{
    // Without a callback no condition holds and nothing is greyed, whereas a missing canOpen below
    // disables what opens a form.
    return !condition.isEmpty() && state.holds && state.holds(condition);
}

bool canOpen(const MenuState &state, const QString &form)
{
    return state.canOpen && state.canOpen(form);
}

}  // namespace

bool isEnabled(const MenuPad &pad, const MenuState &state)
{
    if (state.level < pad.level || holds(state, pad.disabledWhile))
        return false;
    return !pad.opensForm() || canOpen(state, pad.target);
}

bool isEnabled(const MenuBar &bar, const MenuState &state)
{
    if (state.level < bar.level || holds(state, bar.disabledWhile))
        return false;
    switch (bar.kind) {
    case MenuBar::Kind::Form:
        return canOpen(state, bar.target);
    case MenuBar::Kind::Command:
        return bool(state.run);
    case MenuBar::Kind::List:
        // A list stays enabled even if every bar in it is disabled.
        return true;
    case MenuBar::Kind::Separator:
        break;
    }
    return false;
}

std::optional<int> menuLevel(const QList<MenuPad> &menu, const QString &form)
{
    std::optional<int> best;
    const auto found = [&](int level) { best = best ? std::min(*best, level) : level; };
    // A std::function because the lambda calls itself through the captured name.
    const std::function<void(const QList<MenuBar> &, int)> walk = [&](const QList<MenuBar> &bars, int above) {
        for (const MenuBar &b : bars) {
            // The strictest level on the way down counts: a bar of level 2 inside a list of level
            // 5 needs 5.
            const int level = std::max(above, b.level);
            if (b.kind == MenuBar::Kind::List)
                walk(b.bars, level);
            else if (b.kind == MenuBar::Kind::Form && b.target == form)
                found(level);
        }
    };
    for (const MenuPad &pad : menu) {
        if (pad.opensForm() && pad.target == form)
            found(pad.level);
        walk(pad.bars, pad.level);
    }
    return best;
}

bool opensFromMenu(const QList<MenuPad> &menu, const QString &form, int level)
{
    const std::optional<int> needed = menuLevel(menu, form);
    return needed && level >= *needed;
}

}  // namespace app
