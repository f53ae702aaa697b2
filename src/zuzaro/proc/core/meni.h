#pragma once

#include "common/appcore/menu.h"
#include "zuzaro/proc/core/session.h"

namespace zuzaro {

// The workshop's main menu `meni`, pad by pad. A menu condition greys its
// pad or bar; the work-order pad is greyed while the register is open
// (condition workOrderRegisterOpen()).
const QList<app::MenuPad> &meni();

// The condition of the work-order pad.
inline QString workOrderRegisterOpen() { return QStringLiteral("aktivan"); }

// The level from which the menu opens `form`; nothing when no entry opens it.
std::optional<int> menuLevel(const QString &form);

// Whether the logged-in user may use the editing buttons of register
// `formName` opened as a pick-list: only a user whose level opens that
// register from the menu.
bool canEditRegister(const Session &s, const QString &formName);

// The menu's state for this session: the user's level, the forms that are
// there (`canOpen`) and the conditions read from the publics.
app::MenuState menuState(const Session &s, std::function<bool(const QString &form)> canOpen);

}  // namespace zuzaro
