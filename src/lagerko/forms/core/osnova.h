#pragma once

#include "lagerko/proc/session.h"

#include <QWidget>

namespace lagerko {

// The desktop behind every form: the main window's central area, without a
// caption. Its one button "Kartica komitenta" is hidden.
class Osnova : public QWidget {
    Q_OBJECT
public:
    explicit Osnova(Session &s, QWidget *parent = nullptr);
};

}  // namespace lagerko
