/*
 * Shows the rows that istinaz() returns in a modal list and hands back one name. The rows are
 * copied into the model once, at construction; Enter in the list and the Zatvori button both end
 * in zatvori(), which stores the name before it accepts the dialog. The export leaves the dialog
 * open and reads the rows anew.
 */
#include "lagerko/forms/masterdata/istinaz.h"

#include "common/core/apperror.h"
#include "common/ui/enterkeys.h"
#include "common/ui/grid.h"
#include "lagerko/proc/izvoz.h"
#include "lagerko/proc/masterdata/goodsnames.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace lagerko {

Istinaz::Istinaz(Session &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("istinaz"));
    setWindowTitle(QStringLiteral("Nazivi koji ne zadovoljavaju kriterijume fiskalnog stampaca"));
    setModal(true);

    auto *model = new QStandardItemModel(0, 2, this);
    model->setHorizontalHeaderLabels({QStringLiteral("Sifra"), QStringLiteral("Naziv")});
    for (const QVariantList &row : istinaz(s_).rows)
        model->appendRow({new QStandardItem(row.value(0).toString()), new QStandardItem(row.value(1).toString())});
    list_ = ui::makeGrid(model, this, QStringLiteral("grid"));
    list_->setColumnWidth(0, list_->fontMetrics().horizontalAdvance(QString(14, u'0')));
    // With row 0 current from the start, Enter picks the first name without a move in the list.
    if (model->rowCount() > 0)
        list_->setCurrentIndex(model->index(0, 0));
    auto *enter = new QAction(list_);
    enter->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    // Limited to the list's own focus, so Enter on a button is left to the button.
    enter->setShortcutContext(Qt::WidgetShortcut);
    connect(enter, &QAction::triggered, this, &Istinaz::zatvori);
    list_->addAction(enter);

    auto *zatvori = new QPushButton(QStringLiteral("Zatvori"), this);
    auto *excel = new QPushButton(QStringLiteral("Export u excel"), this);
    // Buttons in a dialog are auto-default unless told otherwise, and Enter elsewhere could then
    // press one of them.
    for (QPushButton *b : {zatvori, excel})
        b->setAutoDefault(false);
    connect(zatvori, &QPushButton::clicked, this, &Istinaz::zatvori);
    connect(excel, &QPushButton::clicked, this, &Istinaz::export_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(new QLabel(QStringLiteral("Naziv robe mora biti razlicit u prvih 32 znaka i ne sme zadrzavati:"), this));
    layout->addWidget(new QLabel(QStringLiteral("blank na pocetku ili na kraju naziva, znak zarez (,), znak tacka zarez(;), "
                                                "vise od jednog blanka jedan do drugog u nazivu."),
                                 this));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(zatvori);
    buttons->addWidget(excel);
    layout->addLayout(buttons);
    resize(640, 420);
    ui::installEnterKeys(this);  // Enter presses the focused button; the list keeps its own
    list_->setFocus();
}

void Istinaz::zatvori()
{
    const QModelIndex at = list_->currentIndex();
    // Takes column 1, the name, whichever column is current. An empty string still counts as a
    // choice; only a dialog left without this method keeps chosen_ unset.
    chosen_ = at.isValid() ? list_->model()->index(at.row(), 1).data().toString() : QString();
    accept();
}

void Istinaz::export_()
{
    // An AppError from the export ends in a message, and the list stays open for another try.
    try {
        izvezi(s_.settings, QStringLiteral("istinaz"), istinaz(s_));
    } catch (const core::AppError &e) {
        s_.ui().message(QStringLiteral("Upozorenje"), e.message());
    }
}

}  // namespace lagerko
