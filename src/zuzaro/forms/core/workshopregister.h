#pragma once

#include "zuzaro/forms/core/programregister.h"

namespace zuzaro {

// A register of the workshop program over one of its databases, opened from
// the menu: the conventions of ProgramRegister (units of work, messages
// through the session, upitaj before a delete, its window kept in prozori.ini).
class WorkshopRegister : public ProgramRegister {
    Q_OBJECT
public:
    WorkshopRegister(Session &s, data::Database &db, ui::RegisterDescription description, QWidget *parent = nullptr)
        : ProgramRegister(s, db, std::move(description), parent), db_(db)
    {
    }

protected:
    data::Database &db_;
};

}  // namespace zuzaro
