#pragma once

#include <QKeySequence>

#include <functional>

class QAction;
class QWidget;

namespace ui {

// The keyboard rule of every form: Enter in a box moves on to the next box,
// as Tab does; Enter on a button presses it. Enter in the box just before
// the form's default button (QPushButton::setDefault) presses that button.
// Lists and multi-line boxes keep their own Enter. A box entered by Enter,
// Tab or the program has its whole text selected, so typing replaces it.
// Each form shell installs it once on its window.
void installEnterKeys(QWidget *form);

// A key of the whole form (Esc closes, F8 deletes a line): `run` whenever
// `key` is pressed in the form or any of its boxes.
QAction *formKey(QWidget *form, const QKeySequence &key, const QString &text, std::function<void()> run);

}  // namespace ui
