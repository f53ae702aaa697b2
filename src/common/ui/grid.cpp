/*
 * Creates the read-only table view and works out widths for its columns and its form. Column
 * widths are reckoned in characters and turned into pixels with the grid's own font. fitFormToGrid
 * adds up the current section sizes, so fitColumns has to run before it.
 */
#include "common/ui/grid.h"

#include "common/ui/valuedelegate.h"
#include "common/ui/valueformat.h"

#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace ui {

QTableView *makeGrid(QAbstractItemModel *model, QWidget *parent, const QString &name)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    // The view does not take ownership of a delegate, so the grid is made its parent.
    grid->setItemDelegate(new ValueDelegate(grid));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(true);
    // Room for about eight rows, based on the row height set above.
    grid->setMinimumHeight(grid->verticalHeader()->defaultSectionSize() * 8);
    return grid;
}

void fitColumns(QTableView *grid, const data::Table &fields, const QList<RegisterColumn> &columns)
{
    QList<int> widths;
    for (const RegisterColumn &c : columns) {
        const data::Field *f = fields.field(c.field);
        // A column without a table field counts as 0, which leaves its width to the header.
        widths << (f ? ValueFormat::of(*f).displayWidth() : 0);
    }
    fitColumns(grid, widths, columns);
}

void fitColumns(QTableView *grid, const QList<int> &widths, const QList<RegisterColumn> &columns)
{
    constexpr int kWidest = 40;  // characters
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // The longer of header and values, from 2 to 40 characters: a header of 5 over values of 3
        // gives 5, values of 60 give 40. A missing entry in widths reads as 0.
        const int chars = std::clamp(std::max(int(columns[i].header.size()), int(widths.value(i))), 2, kWidest);
        // Section i is taken to be columns[i], so the model must list its columns in the same
        // order.
        grid->horizontalHeader()->resizeSection(int(i), grid->fontMetrics().horizontalAdvance(QString(chars, u'0')) + 14);
    }
}

void fitFormToGrid(QWidget *form, const QTableView *grid)
{
    QSize size = form->sizeHint();
    const QMargins m = form->layout() ? form->layout()->contentsMargins() : QMargins();
    size.setWidth(std::max(size.width(), gridWidth(grid) + m.left() + m.right() + 16));
    if (const QScreen *s = form->screen())
        size = size.boundedTo(s->availableGeometry().size());
    form->resize(size);
}

int gridWidth(const QTableView *grid)
{
    // The scroll bar is counted even while hidden, so its appearance does not cover a column.
    int width = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < grid->horizontalHeader()->count(); ++i)
        width += grid->horizontalHeader()->sectionSize(i);
    return width;
}

}  // namespace ui
