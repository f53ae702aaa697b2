#pragma once

#include "lagerko/forms/shared/programregister.h"

namespace lagerko {

// The older goods groups (table grupe, numeric codes), handed over in m.grupa.
class Grupe : public ProgramRegister {
    Q_OBJECT
public:
    explicit Grupe(Session &s, QWidget *parent = nullptr);

protected:
    void rowShown(const data::RegisterRecord &row) override;
    void takenOver(const data::RegisterRecord &row) override { rowShown(row); }
};

}  // namespace lagerko
