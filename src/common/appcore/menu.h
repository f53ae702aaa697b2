#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace app {

// One entry of a drop-down list of a main menu.
struct MenuBar {
    enum class Kind { Form, List, Command, Separator };
    Kind kind = Kind::Separator;
    QString caption{};
    int level = 0;        // disabled while the user's level is below it; 0: no condition
    QString target;       // Form: the form or procedure opened by name; Command: what the program runs
    QList<MenuBar> bars{};  // List: the further list it opens
    QString disabledWhile{};  // a condition of the program's own that greys the bar while it holds
};

// A pad of the menu bar. Its access letter is the letter of its key. A pad
// opens its list of bars, or the form `target` itself; the pad with neither
// ends the program.
struct MenuPad {
    QString caption{};
    QString key{};          // "Alt+U"
    int level = 0;
    QList<MenuBar> bars{};
    QString target{};       // a pad that opens a form
    QString disabledWhile{};  // as for a bar
    bool opensForm() const { return bars.isEmpty() && !target.isEmpty(); }
    bool endsProgram() const { return bars.isEmpty() && target.isEmpty(); }
};

// What decides whether an entry is enabled for the logged-in user; read
// again each time the menu shows.
struct MenuState {
    int level = 0;                                       // the user's level
    std::function<bool(const QString &form)> canOpen;    // a Form bar without its form is disabled
    std::function<bool(const QString &condition)> holds;  // the conditions of disabledWhile
    std::function<void(const QString &target)> run;      // a Command bar (none: disabled)
};

// Whether the pad or bar can be chosen now: its level reached, its form
// there, its condition not holding. A separator is never enabled.
bool isEnabled(const MenuPad &pad, const MenuState &state);
bool isEnabled(const MenuBar &bar, const MenuState &state);

// The level from which `menu` opens `form` (its pad's and its bar's
// condition together, the lowest where several bars open it); nothing when
// no bar opens it.
std::optional<int> menuLevel(const QList<MenuPad> &menu, const QString &form);

// Whether a user of `level` opens `form` from `menu`: a register opened as a
// pick-list offers its editing only then. False for a form the menu does not open.
bool opensFromMenu(const QList<MenuPad> &menu, const QString &form, int level);

}  // namespace app
