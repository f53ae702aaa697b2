/*
 * Lets the user correct and send one fiscal receipt. The receipt object holds the current values,
 * and the grid and the boxes are redrawn from it. An edit goes into the receipt first, the receipt
 * counts again, and showLines and showTotals bring the result back to the screen. Printing takes
 * the boxes into the receipt once more, sends it and closes the dialog if it was written.
 */
#include "zuzaro/forms/core/fiskal.h"

#include "common/core/amountformat.h"
#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/enterkeys.h"
#include "common/ui/numberbox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;

enum Column { Rb, Sifrob, Kolicina, Cena, Vrednost };

}  // namespace

ui::NumberBox *fiscalAmountBox(const QString &name, QWidget *parent)
{
    // The 11 digits include the 2 decimals, which leaves 9 before the decimal point.
    auto *box = new ui::NumberBox(11, 2, parent);
    box->setObjectName(name);
    return box;
}

QLineEdit *fiscalTotalBox(const QString &name, QWidget *parent)
{
    auto *box = ui::shown(new QLineEdit(parent));
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setProperty("scale", 2);
    return box;
}

Fiskal::Fiskal(Session &s, FiscalReceipt receipt, QWidget *parent)
    : QDialog(parent), s_(s), receipt_(std::move(receipt))
{
    setObjectName(u"fiskal"_s);
    setWindowTitle(u"Fiskalni racun"_s);
    // The dialog deletes itself once closed or accepted, so it has to be created with new, and a
    // pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    grid_ = new QTableWidget(0, 5, this);
    grid_->setObjectName(u"stavke"_s);
    grid_->setHorizontalHeaderLabels({u"Rb"_s, u"Sifrob"_s, u"Kolicina"_s, u"Prodajna cena"_s, u"Prodajna vrednost"_s});
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->verticalHeader()->hide();
    grid_->installEventFilter(this);
    // cellChanged also fires for items that showLines puts in, not just for the user's typing;
    // filling_ tells the two apart.
    connect(grid_, &QTableWidget::cellChanged, this, &Fiskal::cellEdited);

    total_ = fiscalTotalBox(u"ukupno"_s, this);
    cash_ = fiscalAmountBox(u"gotovina"_s, this);
    change_ = fiscalTotalBox(u"povracaj"_s, this);
    pib_ = new QLineEdit(this);
    pib_->setObjectName(u"pib"_s);
    pib_->setMaxLength(12);
    pib_->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,12}"_s), pib_));
    // The receipt takes the cash first and the totals are drawn after it, so the change shown
    // belongs to the new amount.
    ui::whenLeft(cash_, [this] {
        receipt_.leaveCash(cash_->value());
        showTotals();
        return true;
    });
    ui::whenLeft(pib_, [this] {
        receipt_.setPib(pib_->text());
        // The public takes the number as the receipt holds it, not the raw text of the box.
        s_.m.pibrac = receipt_.pib();
        return true;
    });

    auto *boxes = new QFormLayout;
    boxes->addRow(QString(), total_);
    boxes->addRow(u"Gotovina:"_s, cash_);
    boxes->addRow(u"Povracaj:"_s, change_);
    boxes->addRow(u"PIB:"_s, pib_);

    auto *print = new QPushButton(u"Stampanje fiskalnog isecka"_s, this);
    auto *close = new QPushButton(u"Zatvori"_s, this);
    // QDialog makes its push buttons auto-default, so without this Enter in a box could press the
    // print button instead of just finishing the entry.
    for (QPushButton *b : {print, close})
        b->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, &Fiskal::stampanje);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addWidget(new QLabel(u"F8 - brisanje stavke"_s, this));
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    resize(720, 420);

    ui::installEnterKeys(this);
    showLines();
    showTotals();
    cash_->setFocus();
    cash_->selectAll();
}

void Fiskal::showLines()
{
    // setItem emits cellChanged for every cell. Without the flag cellEdited would run for each
    // one, write it back into the receipt and call showLines again from inside this loop.
    filling_ = true;
    const QList<HandOverRow> &lines = receipt_.lines();
    grid_->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        const HandOverRow &l = lines[row];
        // Quantities have 3 decimals and money has 2 with grouped thousands: a price of 1234.5
        // appears as 1,234.50, and cellEdited removes the commas before it reads a number. The
        // order here must match enum Column.
        const QString cells[] = {QString::number(l.rb), l.sifrob.trimmed(), l.kolicina.toString(3),
                                 core::withThousands(l.pcena, 2), core::withThousands(l.pvrednost, 2)};
        for (int column = 0; column < 5; ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            // The line number and the line value are not typed, and cellEdited has no branch that
            // would store them.
            if (column == Rb || column == Vrednost)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (column != Sifrob)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table owns the item and deletes the one that was in the cell before.
            grid_->setItem(row, column, item);
        }
    }
    filling_ = false;
}

void Fiskal::showTotals()
{
    ui::showTotal(total_, receipt_.total());
    cash_->setValue(receipt_.cash());
    ui::showTotal(change_, receipt_.change());
}

void Fiskal::cellEdited(int row, int column)
{
    if (filling_)
        return;
    const QString text = grid_->item(row, column)->text();
    bool ok = true;
    // Parsed before the column is known. For a code the result is ignored, so a code need not be a
    // number.
    const core::Decimal value = core::Decimal::fromString(QString(text).remove(u','), &ok);
    if (column == Sifrob) {
        receipt_.setCode(row, text);
    } else if (!ok || value.sign() < 0) {
        s_.ui().message(u"Upozorenje"_s, u"Neispravan broj: %1"_s.arg(text));
    } else if (column == Kolicina) {
        receipt_.setQuantity(row, value);
    } else if (column == Cena) {
        receipt_.setPrice(row, value);
    }
    // Redrawn after a refused number too: the receipt was not touched, so the cell returns to its
    // earlier value.
    showLines();
    showTotals();
}

bool Fiskal::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == grid_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F8) {
        const int row = grid_->currentRow();
        // With no current row F8 removes nothing, but the key is still consumed below.
        if (row >= 0) {
            receipt_.removeLine(row);
            showLines();
            ui::showTotal(total_, receipt_.total());
            cash_->setValue(receipt_.cash());
            // Stays at the same position or moves to the new last line: removing row 2 of rows 0
            // to 2 gives min(2, 1) = 1. An emptied grid gives -1, which leaves no current cell.
            grid_->setCurrentCell(std::min(row, grid_->rowCount() - 1), Rb);
        }
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void Fiskal::stampanje()
{
    // Cash and PIB are read again here, so what is sent does not depend on the boxes' leave
    // handlers having run.
    receipt_.leaveCash(cash_->value());
    receipt_.setPib(pib_->text());
    showTotals();
    if (sendFiscalReceipt(s_, receipt_).written)
        accept();
}

}  // namespace zuzaro
