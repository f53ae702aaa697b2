#pragma once

#include "common/ui/registerform.h"
#include "lagerko/proc/session.h"
#include "lagerko/proc/unitofwork.h"

namespace lagerko {

// A register of the trade program: its writes are units of work that wait
// for a locked container as every write does, its messages go through the
// session, a delete asks upitaj first, and its window keeps its size and
// place in the working folder (prozori.ini). Opened as a pick-list (F1 from
// a code box) it offers its editing buttons only to users whose level opens
// the register from the menu.
class ProgramRegister : public ui::RegisterForm {
    Q_OBJECT
public:
    enum class Opened { FromMenu, AsPickList };
    ProgramRegister(Session &s, ui::RegisterDescription description, QWidget *parent = nullptr,
                    Opened opened = Opened::FromMenu);

    // Opens register `Form` as a pick-list and waits for the row taken over.
    template <class Form>
    static std::optional<data::RegisterRecord> pickFrom(Session &s, QWidget *parent)
    {
        Form form(s, parent, Opened::AsPickList);
        return form.pick();
    }

protected:
    void message(const QString &title, const QString &text) override;
    bool confirmDelete() override;
    bool save(const std::function<void()> &write) override;
    // The code proposals of the register families: "Unos" shows the next
    // code, and a code the user does not type is drawn as the row is written.
    std::optional<QString> proposedCode() override;
    data::RegisterTable::Insert insertNew(const QString &typedCode, const QVariantMap &values) override;

    Session &s_;

private:
    UnitOfWork *unit_ = nullptr;  // the unit save() runs
};

// Adds the trade program's registers to the pick-lists that F1 in a code
// box opens (ui::PickLists::program()), over this session: each forms
// subsystem adds its own, beside its forms.
void registerPickLists(Session &s);
void registerCorePickLists(Session &s);
void registerMasterdataPickLists(Session &s);

}  // namespace lagerko
