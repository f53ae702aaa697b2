#pragma once

#include <QLineEdit>

class QEvent;

namespace ui {

// A password box: at most 20 characters, capitals as typed, shown as "*".
QLineEdit *passwordBox(const QString &name, QWidget *parent);

// Whether the event leaves a box as the user does it: Enter, Tab, or the focus
// moved away by a click or a key (not by another window coming to the front).
bool leavesBox(const QEvent *e);

}  // namespace ui
