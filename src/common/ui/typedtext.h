#pragma once

class QLineEdit;
class QString;

namespace ui {

// What the user typed into a box: a pattern box ("000/000-000000000000")
// holds its separators even when nothing was typed, and then gives empty.
QString typedText(const QLineEdit &box);

}  // namespace ui
