/*
 * Ties the shared register window to a Session through callbacks that capture it by reference, so
 * the session must outlive the register.
 */
#include "zuzaro/forms/core/programregister.h"

#include "zuzaro/forms/core/questions.h"
#include "zuzaro/proc/core/meni.h"

namespace zuzaro {

app::RegisterFrame registerFrame(Session &s)
{
    return {
        .prompts = [&s]() -> app::Prompts & { return s.ui(); },
        .askDelete = [&s](QWidget *parent) { return upitaj(s, parent); },
        .workFolder = s.settings.glavni,
        .opensFromMenu = [&s](const QString &form) { return canEditRegister(s, form); },
    };
}

// The base class is built before s_ is set, so the frame is made from the parameter s.
ProgramRegister::ProgramRegister(Session &s, data::Database &db, ui::RegisterDescription description, QWidget *parent,
                                 Opened opened)
    : app::ProgramRegister(db, std::move(description), registerFrame(s), parent, opened), s_(s)
{
}

}  // namespace zuzaro
