/*
 * Connects a register form to the program's session: messages and the delete question go through
 * the session, and save() runs the given write inside one unit of work over the register's own
 * database.
 */
#include "zuzaro/forms/core/workshopregister.h"

#include "zuzaro/forms/core/programregister.h"
#include "zuzaro/proc/core/unitofwork.h"

namespace zuzaro {

WorkshopRegister::WorkshopRegister(Session &s, data::Database &db, ui::RegisterDescription description, QWidget *parent)
    : ui::RegisterForm(db, std::move(description), parent), s_(s), db_(db)
{
}

void WorkshopRegister::message(const QString &title, const QString &text)
{
    s_.ui().message(title, text);
}

bool WorkshopRegister::confirmDelete()
{
    return upitaj(s_, this);
}

bool WorkshopRegister::save(const std::function<void()> &write)
{
    return writeInOneUnit(s_, db_, [&](UnitOfWork &) { write(); });
}

}  // namespace zuzaro
