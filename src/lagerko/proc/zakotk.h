#pragma once

#include "lagerko/proc/session.h"

#include <optional>

namespace lagerko {

// Toggles the lock flag `zakljucan` of the document on the list row `listRow`
// (id of a `pregled` row; none when the list is empty). `tabela` is the list's
// header table: zagfak, zagofak, zagkalk or mszagkalk; the document is
// m.magacin followed by the row's number, which goes into m.brdok.
//
// The decision is taken on the stored header, read under its row lock, not on
// the list's copy: a locked document is unlocked only after the master
// password. Afterwards the list row shows the stored flag. When the header is
// missing (the list is out of date), only the list row is toggled.
void zakotk(Session &s, const QString &tabela, std::optional<qint64> listRow);

}  // namespace lagerko
