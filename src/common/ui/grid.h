#pragma once

#include "common/data/schema.h"
#include "common/ui/registerdescription.h"

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace ui {

// A read-only grid over `model` as every list of the programs shows one:
// whole rows selected, one at a time, cells drawn by the ValueDelegate, no
// row numbers. Named "grid".
QTableView *makeGrid(QAbstractItemModel *model, QWidget *parent);

// Each column as wide as its field (or its header), within reason.
void fitColumns(QTableView *grid, const data::Table &fields, const QList<RegisterColumn> &columns);

// Sizes `form` to show every column of its grid, within the screen.
void fitFormToGrid(QWidget *form, const QTableView *grid);

// The width of a form that shows every column of `grid` besides the form's
// own margins, no wider than the screen.
int gridWidth(const QTableView *grid);

}  // namespace ui
