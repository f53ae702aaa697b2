/*
 * Builds a table view set up for choosing rows, its last column stretched over the spare width.
 * The view belongs to `parent`; `model` stays with its owner and must outlive its use here.
 */
#include "common/ui/readonlylist.h"

#include <QHeaderView>
#include <QTableView>

namespace ui {

QTableView *readOnlyList(const QString &name, QAbstractItemModel *model, QWidget *parent)
{
    auto *list = new QTableView(parent);
    list->setObjectName(name);
    list->setModel(model);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setStretchLastSection(true);
    return list;
}

}  // namespace ui
