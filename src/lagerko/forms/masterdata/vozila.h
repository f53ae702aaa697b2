#pragma once

#include "lagerko/forms/shared/programregister.h"

class QLineEdit;

namespace lagerko {

// "Vozila": single vehicles sold as goods. A vehicle saved here, new or
// edited, belongs to the article that was current (m.sifrob) when the form
// opened; a new one gets its code when it is saved.
class Vozila : public ProgramRegister {
    Q_OBJECT
public:
    explicit Vozila(Session &s, QWidget *parent = nullptr, Opened opened = Opened::FromMenu);

protected:
    void codeProposed(const QString &code) override;
    void takenOver(const data::RegisterRecord &row) override;
    Written write(const Entry &entry) override;

private:
    QLineEdit *sifrob_;
};

}  // namespace lagerko
