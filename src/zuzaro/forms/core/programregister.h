#pragma once

#include "common/app/programregister.h"
#include "zuzaro/forms/core/questions.h"
#include "zuzaro/proc/core/session.h"

namespace zuzaro {

// What the workshop's registers take from the session.
app::RegisterFrame registerFrame(Session &s);

// A register of the workshop (app::ProgramRegister) over `db`, the service
// container or the trade one (partners). Registers derive it, with the
// constructor Form(Session &, QWidget *parent, Opened) that pickFrom uses.
class ProgramRegister : public app::ProgramRegister {
    Q_OBJECT
public:
    ProgramRegister(Session &s, data::Database &db, ui::RegisterDescription description, QWidget *parent = nullptr,
                    Opened opened = Opened::FromMenu);

    // Opens register `Form` as a pick-list and waits for the row taken over.
    template <class Form>
    static std::optional<data::RegisterRecord> pickFrom(Session &s, QWidget *parent)
    {
        return app::ProgramRegister::pickFrom<Form>(s, parent);
    }

protected:
    Session &s_;
};

}  // namespace zuzaro
