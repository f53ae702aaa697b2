#include "common/appcore/menu.h"

#include <algorithm>
#include <functional>

namespace app {

std::optional<int> menuLevel(const QList<MenuPad> &menu, const QString &form)
{
    std::optional<int> best;
    const std::function<void(const QList<MenuBar> &, int)> walk = [&](const QList<MenuBar> &bars, int above) {
        for (const MenuBar &b : bars) {
            const int level = std::max(above, b.level);
            if (b.kind == MenuBar::Kind::List)
                walk(b.bars, level);
            else if (b.kind == MenuBar::Kind::Form && b.target == form)
                best = best ? std::min(*best, level) : level;
        }
    };
    for (const MenuPad &pad : menu)
        walk(pad.bars, pad.level);
    return best;
}

}  // namespace app
