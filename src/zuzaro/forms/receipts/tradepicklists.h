#pragma once

#include "zuzaro/forms/core/programregister.h"

namespace zuzaro {

// The trade container's warehouses "Magacini" as the pick-list of the
// costing's warehouse box: moving in the list sets m.magacin.
class Magacini : public ProgramRegister {
    Q_OBJECT
public:
    explicit Magacini(Session &s, QWidget *parent = nullptr, Opened opened = Opened::AsPickList);

protected:
    void rowShown(const data::RegisterRecord &row) override;
};

// The trade container's tariffs as the pick-list of the costing line's
// tariff box: moving sets m.tarifa, taking one over m.mtarifa and m.mstopa.
class Tarife : public ProgramRegister {
    Q_OBJECT
public:
    explicit Tarife(Session &s, QWidget *parent = nullptr, Opened opened = Opened::AsPickList);

protected:
    void rowShown(const data::RegisterRecord &row) override;
    void takenOver(const data::RegisterRecord &row) override;
};

}  // namespace zuzaro
