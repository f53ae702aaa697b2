#pragma once

#include "common/app/programregister.h"
#include "lagerko/proc/session.h"

namespace lagerko {

// What the trade program's registers take from the session.
app::RegisterFrame registerFrame(Session &s);

// A register of the trade program (app::ProgramRegister over the trade
// container), with the code proposals of the register families: "Unos"
// shows the next code, and a code the user does not type is drawn as the
// row is written.
class ProgramRegister : public app::ProgramRegister {
    Q_OBJECT
public:
    ProgramRegister(Session &s, ui::RegisterDescription description, QWidget *parent = nullptr,
                    Opened opened = Opened::FromMenu);

    // Opens register `Form` as a pick-list and waits for the row taken over.
    template <class Form>
    static std::optional<data::RegisterRecord> pickFrom(Session &s, QWidget *parent)
    {
        return app::ProgramRegister::pickFrom<Form>(s, parent);
    }

protected:
    std::optional<QString> proposedCode() override;
    data::RegisterTable::Insert insertNew(const QString &typedCode, const QVariantMap &values) override;

    Session &s_;
};

// Adds the trade program's registers to the pick-lists that F1 in a code
// box opens (ui::PickLists::program()), over this session: each forms
// subsystem adds its own, beside its forms.
void registerPickLists(Session &s);
void registerCorePickLists(Session &s);
void registerMasterdataPickLists(Session &s);

}  // namespace lagerko
