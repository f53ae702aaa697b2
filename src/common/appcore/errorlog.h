#pragma once

#include "common/core/apperror.h"
#include "common/data/database.h"

#include <QDateTime>

namespace app {

// Appends one row to the error log `greska` of `db`, outside any unit of
// work. Returns false when the row could not be written; it never throws.
bool appendErrorLog(data::Database *db, const core::AppError &e, const QDateTime &when = QDateTime::currentDateTime());

// Keeps the last error in a program's publics merror, mess, mess1, mprog and
// mlineno, which its error window and layouts read.
template <class Publics>
void keepError(Publics &m, const core::AppError &e)
{
    m.merror = e.number();
    m.mess = e.message();
    m.mess1 = e.lineText();
    m.mprog = e.routine();
    m.mlineno = e.line();
}

}  // namespace app
