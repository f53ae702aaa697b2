#pragma once

#include "lagerko/proc/session.h"

#include <QPoint>

#include <optional>

class QWidget;

namespace lagerko {

// The shortcut menu of a document list's "Zakljucan" column, at `globalPos`:
// "Otkljucaj/Zakljucaj" toggles the lock of the document on the list row
// `listRow` in the list's header table m.tabela. Esc or a click elsewhere
// closes it without effect. True when the bar was chosen; the list then
// refreshes its grid.
bool menizakotk(Session &s, std::optional<qint64> listRow, const QPoint &globalPos, QWidget *parent = nullptr);

}  // namespace lagerko
