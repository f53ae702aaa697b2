#pragma once

#include <QKeySequence>

class QAction;
class QPushButton;
class QString;
class QWidget;

namespace ui {

// An action of `form`, added to it: its key, where it has one, triggers it
// from anywhere in the form.
QAction *formAction(QWidget *form, const QString &text, const QKeySequence &key = {});

// A push button captioned as `action` that triggers it, shown and enabled
// as the action is.
QPushButton *actionButton(QAction *action, QWidget *parent);

}  // namespace ui
