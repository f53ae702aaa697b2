#pragma once

#include "common/ui/registerform.h"
#include "lagerko/proc/session.h"

namespace lagerko {

// A register of the trade program: its writes are units of work that wait
// for a locked container as every write does, its messages go through the
// session, and a delete asks upitaj first. Opened as a pick-list (F1 from a
// code box) it offers its editing buttons only to users whose level opens
// the register from the menu.
class ProgramRegister : public ui::RegisterForm {
    Q_OBJECT
public:
    enum class Opened { FromMenu, AsPickList };
    ProgramRegister(Session &s, ui::RegisterDescription description, QWidget *parent = nullptr,
                    Opened opened = Opened::FromMenu);

protected:
    void message(const QString &title, const QString &text) override;
    bool confirmDelete() override;
    bool save(const std::function<void()> &write) override;

    Session &s_;
};

}  // namespace lagerko
