#pragma once

#include "lagerko/proc/session.h"

#include <QList>
#include <QString>

#include <optional>

namespace lagerko {

// One entry of a drop-down list of the main menu.
struct MenuBar {
    enum class Kind { Form, List, TillCommand, Separator };
    Kind kind = Kind::Separator;
    QString caption;
    int level = 0;        // disabled while the user's level is below it; 0: no condition
    QString target;       // Form: the form or procedure opened by name; TillCommand: the command file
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

// The main menu `meni` of the trade program, pad by pad.
const QList<MenuPad> &meni();

// The level from which the menu opens `form` (its pad's and its bar's
// condition together); nothing when no bar opens it.
std::optional<int> menuLevel(const QString &form);

// Whether the logged-in user may use the editing buttons of the register
// `formName` opened as a pick-list: only a user whose level opens that
// register from the menu. A register the menu does not open is browse-only.
bool canEditRegister(const Session &s, const QString &formName);

}  // namespace lagerko
