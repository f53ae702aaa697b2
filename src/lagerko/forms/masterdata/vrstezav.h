#pragma once

#include "lagerko/forms/shared/programregister.h"

namespace lagerko {

// "Vrste zavisnih troskova": the kinds of dependent purchase costs. Modal;
// a new kind gets its number as it is written. A row move hands the number
// over in m.vrstezav, "Preuzmi" also the description in m.zavopis.
class Vrstezav : public ProgramRegister {
    Q_OBJECT
public:
    explicit Vrstezav(Session &s, QWidget *parent = nullptr, Opened opened = Opened::FromMenu);

protected:
    void rowShown(const data::RegisterRecord &row) override;
    void takenOver(const data::RegisterRecord &row) override;
};

}  // namespace lagerko
