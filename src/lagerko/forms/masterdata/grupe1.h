#pragma once

#include "lagerko/forms/shared/programregister.h"

namespace lagerko {

// "Robne grupe": the goods groups, and the group pick-list of the whole
// program. Hands the group over in m.grupa and m.nazgru.
class Grupe1 : public ProgramRegister {
    Q_OBJECT
public:
    explicit Grupe1(Session &s, QWidget *parent = nullptr, Opened opened = Opened::FromMenu);

protected:
    void rowShown(const data::RegisterRecord &row) override;
    void takenOver(const data::RegisterRecord &row) override { rowShown(row); }
    void codeProposed(const QString &code) override;
    void nameFound(const QString &name) override;
};

}  // namespace lagerko
