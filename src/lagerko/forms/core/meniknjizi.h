#pragma once

#include "lagerko/proc/session.h"

#include <QPoint>

#include <optional>

class QWidget;

namespace lagerko {

// The shortcut menu of a document list's posted column, at `globalPos`:
// "Knjizi u GK" posts the document m.brdok of m.magacin as kind m.vrstadok
// (the list row `listRow` is marked once it is posted). Esc or a click
// elsewhere closes it without effect. True when the bar was chosen; the list
// then refreshes its grid.
bool meniknjizi(Session &s, std::optional<qint64> listRow, const QPoint &globalPos, QWidget *parent = nullptr);

}  // namespace lagerko
