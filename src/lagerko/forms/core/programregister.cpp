/*
 * Ties the generic register form to the session, which supplies its database, messages, delete
 * question and units of work.
 */
#include "lagerko/forms/core/programregister.h"

#include "lagerko/forms/core/commondialogs.h"
#include "lagerko/forms/shared/windowgeometry.h"
#include "lagerko/proc/meni.h"
#include "lagerko/proc/unitofwork.h"

namespace lagerko {

ProgramRegister::ProgramRegister(Session &s, ui::RegisterDescription description, QWidget *parent, Opened opened)
    : ui::RegisterForm(s.db(), std::move(description), parent), s_(s)
{
    // The parameter was moved into the base class, so the name has to be read through
    // this->description().
    if (opened == Opened::AsPickList)
        setEditingAllowed(canEditRegister(s_, this->description().name));
    rememberWindow(s_, this);
}

void ProgramRegister::message(const QString &title, const QString &text)
{
    s_.ui().message(title, text);
}

bool ProgramRegister::confirmDelete()
{
    return upitaj(s_, this);
}

bool ProgramRegister::save(const std::function<void()> &write)
{
    UnitOfWork uow = pripremi(s_);
    // If the unit of work did not start, write is not run; if write fails, upisi is not reached.
    if (!uow || !uow.retrying(write))
        return false;
    return upisi(uow);
}

}  // namespace lagerko
