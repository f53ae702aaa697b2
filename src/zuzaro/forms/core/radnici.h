#pragma once

#include "common/ui/registerform.h"
#include "zuzaro/proc/core/session.h"

class QPushButton;

namespace zuzaro {

// "Radnici": the workers and, among them, the program's users. Every row
// change sets m.radnik; "Preuzmi" and Enter in the list also set m.korisnik
// and close it. Editing is open from level 11; below it the register is a
// pick-list that is only browsed. Passwords are stored as hashes only; "RND"
// makes a new five-digit one that no worker has.
class Radnici : public ui::RegisterForm {
    Q_OBJECT
public:
    enum class Opened { FromMenu, AsPickList };
    explicit Radnici(Session &s, QWidget *parent = nullptr, Opened opened = Opened::FromMenu);

protected:
    void rowShown(const data::RegisterRecord &row) override;
    void takenOver(const data::RegisterRecord &row) override;
    void modeEntered(Mode m) override;
    std::optional<QString> proposedCode() override;
    Written write(const Entry &entry) override;
    void message(const QString &title, const QString &text) override;
    bool confirmDelete() override;
    bool save(const std::function<void()> &write) override;

private:
    void rnd();

    Session &s_;
    QPushButton *rnd_;
};

}  // namespace zuzaro
