#pragma once

#include "zuzaro/forms/core/programregister.h"

class QPushButton;

namespace zuzaro {

// "Radnici": the workers and, among them, the program's users. Every row
// change sets m.radnik; "Preuzmi" and Enter in the list also set m.korisnik
// and close it. Editing is open from level 11; below it the register is a
// pick-list that is only browsed. Passwords are stored as hashes only; "RND"
// makes a new five-digit one that no worker has.
class Radnici : public ProgramRegister {
    Q_OBJECT
public:
    explicit Radnici(Session &s, QWidget *parent = nullptr, Opened opened = Opened::FromMenu);

protected:
    void rowShown(const data::RegisterRecord &row) override;
    void takenOver(const data::RegisterRecord &row) override;
    void modeEntered(Mode m) override;
    std::optional<QString> proposedCode() override;
    Written write(const Entry &entry) override;

private:
    void rnd();

    QPushButton *rnd_;
};

}  // namespace zuzaro
