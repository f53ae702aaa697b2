#pragma once

#include <functional>

class QWidget;

namespace ui {

// Runs `left` each time the user leaves `box` (Tab, Enter, a click on
// another box or button), whether its text changed or not; not when another
// window comes to the front, nor when the form closes, nor while the box
// holds a text it refuses. `left` returning false keeps the focus in the box
// (it has told the user why). Boxes that such a refusal passes over on the
// way back are not counted as left.
void whenLeft(QWidget *box, std::function<bool()> left);

// Runs `entered` each time the user comes into `box` (not when its window
// merely comes to the front again).
void whenEntered(QWidget *box, std::function<void()> entered);

}  // namespace ui
