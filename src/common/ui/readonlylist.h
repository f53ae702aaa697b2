#pragma once

#include <QString>

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace ui {

// A list of rows to choose from, named `name`, over `model`: nothing is
// edited in it, a whole row is chosen at a time, no row numbers.
QTableView *readOnlyList(const QString &name, QAbstractItemModel *model, QWidget *parent);

}  // namespace ui
