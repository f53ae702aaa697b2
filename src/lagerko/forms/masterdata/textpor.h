#pragma once

#include "lagerko/forms/shared/programregister.h"

namespace lagerko {

// The older note texts: one text of up to 240 characters per code, handed
// over in m.textpor.
class Textpor : public ProgramRegister {
    Q_OBJECT
public:
    explicit Textpor(Session &s, QWidget *parent = nullptr);

protected:
    void rowShown(const data::RegisterRecord &row) override;
    void takenOver(const data::RegisterRecord &row) override { rowShown(row); }
    void codeProposed(const QString &code) override;
};

}  // namespace lagerko
