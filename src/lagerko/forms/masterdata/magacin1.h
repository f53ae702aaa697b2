#pragma once

#include "lagerko/forms/shared/programregister.h"

class QLabel;

namespace lagerko {

// "Magacini": the warehouses, as two twins of one form. `magacin` is the
// menu's register and the pick-list of every warehouse box, handing the code
// over in m.magacin; `magacin1` chooses the destination of a transfer, in
// m.magacinz. A new warehouse is written together with a stock row for every
// article and its row of counters. A warehouse is never removed.
class Magacin1 : public ProgramRegister {
    Q_OBJECT
public:
    enum class Twin { Magacin, Magacin1 };
    explicit Magacin1(Session &s, Twin twin, QWidget *parent = nullptr, Opened opened = Opened::FromMenu);

protected:
    void rowShown(const data::RegisterRecord &row) override;
    void takenOver(const data::RegisterRecord &row) override;
    bool confirmDelete() override;
    std::optional<QString> proposedCode() override;
    Written write(const Entry &entry) override;

private:
    QString &variable();
    Twin twin_;
    QLabel *napredak_;
};

}  // namespace lagerko
