#pragma once

#include "lagerko/proc/session.h"

class QWidget;

namespace lagerko {

// Keeps the window's size and place in prozori.ini of the working folder.
void rememberWindow(Session &s, QWidget *window);

}  // namespace lagerko
