#pragma once

#include "common/appcore/menu.h"
#include "lagerko/proc/session.h"

namespace lagerko {

using app::MenuBar;
using app::MenuPad;

// The main menu `meni` of the trade program, pad by pad. Its Command bars
// name the command file they hand to the till (copyTillCommand).
const QList<MenuPad> &meni();

// The level from which the menu opens `form` (its pad's and its bar's
// condition together); nothing when no bar opens it.
std::optional<int> menuLevel(const QString &form);

// Whether the logged-in user may use the editing buttons of the register
// `formName` opened as a pick-list: only a user whose level opens that
// register from the menu. A register the menu does not open is browse-only.
bool canEditRegister(const Session &s, const QString &formName);

}  // namespace lagerko
