#pragma once

#include "common/ui/registerform.h"
#include "lagerko/proc/session.h"

namespace lagerko {

// A register of the trade program: its writes are units of work that wait
// for a locked container as every write does, its messages go through the
// session, and a delete asks upitaj first.
class ProgramRegister : public ui::RegisterForm {
    Q_OBJECT
public:
    ProgramRegister(Session &s, ui::RegisterDescription description, QWidget *parent = nullptr);

protected:
    void message(const QString &title, const QString &text) override;
    bool confirmDelete() override;
    bool save(const std::function<void()> &write) override;

    Session &s_;
};

}  // namespace lagerko
