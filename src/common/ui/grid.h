#pragma once

#include "common/data/schema.h"
#include "common/ui/registerdescription.h"

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace ui {

// A read-only grid over `model` as every list of the programs shows one:
// whole rows selected, one at a time, cells drawn by the ValueDelegate, no
// row numbers. Named `name`.
QTableView *makeGrid(QAbstractItemModel *model, QWidget *parent, const QString &name = QStringLiteral("grid"));

// Each column as wide as its field (or its header), within reason.
void fitColumns(QTableView *grid, const data::Table &fields, const QList<RegisterColumn> &columns);
// The same with the width of each column's values in characters.
void fitColumns(QTableView *grid, const QList<int> &widths, const QList<RegisterColumn> &columns);

// Sizes `form` to show every column of its grid, within the screen.
void fitFormToGrid(QWidget *form, const QTableView *grid);

// The width of a form that shows every column of `grid` besides the form's
// own margins, no wider than the screen.
int gridWidth(const QTableView *grid);

}  // namespace ui
