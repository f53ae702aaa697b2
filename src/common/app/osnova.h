#pragma once

#include <QWidget>

namespace app {

// The desktop behind every form: the main window's central area, without a
// caption or controls of its own, there from the good login until the
// program ends.
class Osnova : public QWidget {
    Q_OBJECT
public:
    explicit Osnova(QWidget *parent = nullptr);
};

}  // namespace app
