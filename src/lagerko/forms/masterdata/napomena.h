#pragma once

#include "lagerko/forms/shared/programregister.h"

namespace lagerko {

// "Text napomene": the note texts of the invoices, eight lines each. Hands
// the code over in m.sifnap.
class Napomena : public ProgramRegister {
    Q_OBJECT
public:
    explicit Napomena(Session &s, QWidget *parent = nullptr);

protected:
    void rowShown(const data::RegisterRecord &row) override;
    void takenOver(const data::RegisterRecord &row) override { rowShown(row); }
    void codeProposed(const QString &code) override;
};

}  // namespace lagerko
