#pragma once

#include <QString>

class QWidget;

namespace ui {

// Keeps a window's size and place in the INI file `file`, under its
// objectName: the stored ones are taken at once, fitted to the screen the
// window opens on (keepOnScreen), and the window's are stored each time it is
// closed or hidden.
void rememberGeometry(QWidget *window, const QString &file);

// Shrinks a top-level window that is larger than the available room of its
// screen (the one under its centre, else its own) to that room, and moves it
// so that it lies wholly on that screen, title bar included.
void keepOnScreen(QWidget *window);

// Makes a small window at least wide enough for its whole title and the
// buttons of the title bar.
void fitTitle(QWidget *window);

}  // namespace ui
