#pragma once

#include <QString>

class QWidget;

namespace ui {

// Keeps a window's size and place in the INI file `file`, under its
// objectName: the stored ones are taken at once, and the window's are stored
// each time it is closed or hidden.
void rememberGeometry(QWidget *window, const QString &file);

}  // namespace ui
