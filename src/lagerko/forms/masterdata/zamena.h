#pragma once

#include "lagerko/proc/session.h"

#include <QWidget>

namespace ui {
class CodeBox;
}

namespace lagerko {

// "Zamena sifara": gives the article of the old code the new code, in every
// table that carries it, on "Uradi"; the form then closes.
class Zamena : public QWidget {
    Q_OBJECT
public:
    explicit Zamena(Session &s, QWidget *parent = nullptr);

private:
    void uradi();

    Session &s_;
    ui::CodeBox *stara_, *nova_;
};

}  // namespace lagerko
