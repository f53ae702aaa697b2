#pragma once

class QWidget;

namespace ui {

// The keyboard rule of every form: Enter in a box moves on to the next box,
// as Tab does; Enter on a button presses it. Enter in the box just before
// the form's default button (QPushButton::setDefault) presses that button.
// Lists and multi-line boxes keep their own Enter. Each form shell installs
// it once on its window.
void installEnterKeys(QWidget *form);

// Esc anywhere in the form closes it.
void closeOnEscape(QWidget *form);

}  // namespace ui
