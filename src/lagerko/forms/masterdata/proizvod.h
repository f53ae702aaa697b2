#pragma once

#include "lagerko/forms/shared/programregister.h"

namespace lagerko {

// "Proizvodjaci": the manufacturers, and the manufacturer pick-list of the
// whole program. Hands the manufacturer over in m.proizvod and m.nazpro.
class Proizvod : public ProgramRegister {
    Q_OBJECT
public:
    explicit Proizvod(Session &s, QWidget *parent = nullptr, Opened opened = Opened::FromMenu);

protected:
    void rowShown(const data::RegisterRecord &row) override;
    void takenOver(const data::RegisterRecord &row) override { rowShown(row); }
    void codeProposed(const QString &code) override;
    void nameFound(const QString &name) override;
};

}  // namespace lagerko
