#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace app {

// One entry of a drop-down list of a main menu.
struct MenuBar {
    enum class Kind { Form, List, Command, Separator };
    Kind kind = Kind::Separator;
    QString caption;
    int level = 0;        // disabled while the user's level is below it; 0: no condition
    QString target;       // Form: the form or procedure opened by name; Command: what the program runs
    QList<MenuBar> bars;  // List: the further list it opens
};

// A pad of the menu bar. Its access letter is the letter of its key.
struct MenuPad {
    QString caption;
    QString key;          // "Alt+U"
    int level = 0;
    QList<MenuBar> bars;  // none: the pad ends the program
    bool endsProgram() const { return bars.isEmpty(); }
};

// The level from which `menu` opens `form` (its pad's and its bar's
// condition together, the lowest where several bars open it); nothing when
// no bar opens it.
std::optional<int> menuLevel(const QList<MenuPad> &menu, const QString &form);

}  // namespace app
