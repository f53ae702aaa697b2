#pragma once

#include "common/app/osnova.h"
#include "lagerko/proc/session.h"

namespace lagerko {

// The trade program's desktop: its one button "Kartica komitenta" is hidden.
class Osnova : public app::Osnova {
    Q_OBJECT
public:
    explicit Osnova(Session &s, QWidget *parent = nullptr);
};

}  // namespace lagerko
