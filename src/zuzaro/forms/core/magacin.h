#pragma once

#include "zuzaro/forms/core/programregister.h"

namespace zuzaro {

// "Magacini": the warehouses of the trade container, read-only; the
// workshop's warehouse pick-list.
class Magacin : public ProgramRegister {
    Q_OBJECT
public:
    explicit Magacin(Session &s, QWidget *parent = nullptr, Opened opened = Opened::FromMenu);
};

}  // namespace zuzaro
