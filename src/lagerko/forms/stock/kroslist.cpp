/*
 * Looks up cross-reference rows by either of two part numbers and returns the chosen article code
 * through the session. Leaving a box runs the lookup for that box, fills the grid and moves the
 * focus there. Enter in the grid then stores the code of the current row and accepts the dialog.
 * The caller can tell a choice from a cancel by the dialog's result.
 */
#include "lagerko/forms/stock/kroslist.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/enterkeys.h"
#include "common/ui/grid.h"
#include "common/ui/rowsmodel.h"
#include "lagerko/proc/stock/kroslist.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace lagerko {

Kroslist::Kroslist(Session &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(u"kroslist"_s);
    setWindowTitle(u"Pretrazivanje preko uporedne liste"_s);
    setModal(true);
    const data::Table &fields = s.scratch->schema().at(u"pkros"_s);
    auto *boxes = new ui::BoxPanel(&fields, this);
    oem_ = boxes->text(u"oem"_s, u"OEM:"_s);
    cargo_ = boxes->text(u"cargo"_s, u"CARGO:"_s);
    const QList<ui::RegisterColumn> columns = {
        {u"proizvod"_s, u"Proizvodjac"_s}, {u"oem"_s, u"OEM"_s}, {u"cargo"_s, u"Cargo"_s}, {u"napomena"_s, u"Napomena"_s}};
    model_ = new ui::RowsModel(fields, columns, this);
    grid_ = ui::makeGrid(model_, this);
    ui::fitColumns(grid_, fields, columns);
    // The filter lets the dialog see Enter in the grid, where it means choosing a row.
    grid_->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(boxes);
    layout->addWidget(grid_, 1);
    ui::whenLeft(oem_, [this] {
        lookUp(true);
        return true;
    });
    ui::whenLeft(cargo_, [this] {
        lookUp(false);
        return true;
    });
    ui::installEnterKeys(this);
    ui::fitFormToGrid(this, grid_);
    oem_->setFocus();
}

const QList<QVariantMap> &Kroslist::rows() const
{
    return model_->rows();
}

void Kroslist::lookUp(bool byOem)
{
    const QString text = byOem ? oem_->text() : cargo_->text();
    if (text.trimmed().isEmpty())
        return;  // an empty box looks nothing up: the rows shown stay
    model_->setRows(kroslist(s_.db(), byOem ? KrosBroj::Oem : KrosBroj::Cargo, text));
    // A result with rows gets a current row at once, so a single Enter takes the first hit. With
    // no rows there is no current index and nothing can be taken.
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
    grid_->setFocus();
}

bool Kroslist::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const QModelIndex at = grid_->currentIndex();
            if (at.isValid()) {
                s_.m.sifrob = model_->row(at.row()).value(u"cargo"_s).toString().trimmed();
                accept();
            }
            // Enter is consumed even without a current row, so it goes no further and the dialog
            // stays open.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace lagerko
