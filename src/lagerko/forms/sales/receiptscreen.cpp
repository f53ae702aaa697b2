/*
 * Shows one receipt, lets its lines and payments be edited, and hands a copy of it to the device.
 * receipt_ is the state behind the whole screen: line changes come through the model, payments
 * through paymentLeft, and both end in showPayments, which writes the amounts back to the boxes.
 * Printing runs through the subclass's handOver while events are still processed, so busy_ blocks
 * a second print, line removal, payment changes and closing until it is over.
 */
#include "lagerko/forms/sales/receiptscreen.h"

#include "common/ui/enterkeys.h"
#include "common/ui/numberbox.h"
#include "common/ui/valuedelegate.h"
#include "lagerko/forms/sales/keypause.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

namespace lagerko {
namespace {

constexpr int kAmountDigits = 11;  // 999,999,999.99
constexpr int kAmountScale = 2;

// Read-only boxes are output: they take no focus, so Tab and clicks pass them by, and they may
// show a negative amount. The payment boxes don't get that permission here.
ui::NumberBox *amountBox(const QString &name, bool readOnly, QWidget *parent)
{
    auto *box = new ui::NumberBox(kAmountDigits, kAmountScale, parent);
    box->setObjectName(name);
    if (readOnly) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setNegativeAllowed(true);
    }
    return box;
}

QPushButton *button(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

Receipt ReceiptScreen::documentReceipt(const Session &s)
{
    return Receipt(fiscalDocument(s.m.tipfak), s.m.magacin, s.m.brdok, Receipt::bufferLines(*s.scratch));
}

ReceiptScreen::ReceiptScreen(Session &s, Receipt receipt, QList<ReceiptLinesModel::Column> columns,
                             const QString &hint, QWidget *parent)
    : QDialog(parent), s_(s), receipt_(std::move(receipt))
{
    setWindowTitle(QStringLiteral("Fiskalni racun"));
    // Everything visible sits in this one widget, so a single call can disable the screen during
    // printing and a single delete can remove it in the destructor.
    content_ = new QWidget(this);

    model_ = new ReceiptLinesModel(receipt_, std::move(columns), this);
    grid_ = new QTableView(content_);
    grid_->setObjectName(QStringLiteral("stavke"));
    grid_->setModel(model_);
    grid_->setItemDelegate(new ui::ValueDelegate(grid_));
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                           | QAbstractItemView::EditKeyPressed);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The subclass chooses the columns, so Naziv may be absent; column() is then negative and no
    // width is set.
    if (const int naziv = model_->column(ReceiptLinesModel::Field::Naziv); naziv >= 0)
        grid_->setColumnWidth(naziv, 260);
    auto *f8 = new QAction(grid_);
    f8->setShortcut(Qt::Key_F8);
    // The shortcut also works while focus is in a child of the grid, such as an open cell editor,
    // but not from the payment boxes.
    f8->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(f8, &QAction::triggered, this, &ReceiptScreen::removeCurrentLine);
    grid_->addAction(f8);
    connect(model_, &ReceiptLinesModel::receiptChanged, this, &ReceiptScreen::showPayments);

    total_ = amountBox(QStringLiteral("ukupno"), true, content_);
    cash_ = amountBox(QStringLiteral("gotovina"), false, content_);
    cheques_ = amountBox(QStringLiteral("cekovi"), false, content_);
    card_ = amountBox(QStringLiteral("kartica"), false, content_);
    change_ = amountBox(QStringLiteral("povracaj"), true, content_);
    for (ui::NumberBox *box : {cash_, cheques_, card_}) {
        box->installEventFilter(this);
        connect(box, &ui::NumberBox::refused, this,
                [this](const QString &why) { s_.ui().message(QStringLiteral("Obavestenje"), why); });
    }

    auto *stampaj = button(QStringLiteral("Stampanje fiskalnog isecka"), content_);
    auto *zatvori = button(QStringLiteral("Zatvori"), content_);
    connect(stampaj, &QPushButton::clicked, this, &ReceiptScreen::stampanje);
    connect(zatvori, &QPushButton::clicked, this, &ReceiptScreen::reject);

    auto *amounts = new QFormLayout;
    amounts->addRow(QString(), total_);
    amounts->addRow(QStringLiteral("Gotovina:"), cash_);
    amounts->addRow(QStringLiteral("Cekovi - virmani:"), cheques_);
    amounts->addRow(QStringLiteral("Kartica:"), card_);
    amounts->addRow(QStringLiteral("Povracaj:"), change_);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(stampaj);
    buttons->addWidget(zatvori);
    auto *below = new QHBoxLayout;
    if (!hint.isEmpty())
        below->addWidget(new QLabel(hint, content_), 0, Qt::AlignTop);
    below->addStretch();
    below->addLayout(amounts);
    below->addLayout(buttons);
    auto *inner = new QVBoxLayout(content_);
    inner->setContentsMargins({});
    inner->addWidget(grid_, 1);
    inner->addLayout(below);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(content_);
    resize(780, 460);

    setTabOrder(cash_, cheques_);
    setTabOrder(cheques_, card_);
    setTabOrder(card_, stampaj);
    setTabOrder(stampaj, zatvori);
    setTabOrder(zatvori, grid_);
    ui::installEnterKeys(this);
    // Fills the boxes before the cash amount is selected, so that the first digit typed replaces
    // the amount shown.
    showPayments();
    cash_->setFocus();
    cash_->selectAll();
}

ReceiptScreen::~ReceiptScreen()
{
    // the grid goes before the receipt: a cell still open would be taken into it as the window closes
    delete content_;
    // As a child of the dialog the model would otherwise be deleted by the base class destructor,
    // after the member receipt_ it was built on is gone.
    delete model_;
}

void ReceiptScreen::showPayments()
{
    const std::pair<ui::NumberBox *, Decimal> shown[] = {{total_, receipt_.total()},
                                                         {cash_, receipt_.cash()},
                                                         {cheques_, receipt_.cheques()},
                                                         {card_, receipt_.card()},
                                                         {change_, receipt_.change()}};
    // Leaving one payment box can change the others, so all five are compared, as text with two
    // decimals, and just those that differ are written.
    for (const auto &[box, value] : shown)
        if (box->text() != value.toString(kAmountScale))
            box->setValue(value);
}

bool ReceiptScreen::eventFilter(QObject *watched, QEvent *e)
{
    // Enter, Tab or a click elsewhere leaves a box; another window coming to
    // the front (a message) does not
    if (e->type() == QEvent::FocusOut && !busy_ && isVisible()) {
        const Qt::FocusReason why = static_cast<QFocusEvent *>(e)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            paymentLeft(watched);
    }
    return QDialog::eventFilter(watched, e);
}

// The amount goes to the receipt even if it wasn't changed, and which leave method gets it depends
// on the box. The receipt works out the other amounts, and showPayments then brings them to the
// screen.
void ReceiptScreen::paymentLeft(QObject *box)
{
    auto *number = qobject_cast<ui::NumberBox *>(box);
    if (!number || !number->acceptable())
        return;  // the box says why and keeps the focus
    const Decimal value = number->value();
    if (number == cash_)
        receipt_.leaveCash(value);
    else if (number == cheques_)
        receipt_.leaveCheques(value);
    else if (number == card_)
        receipt_.leaveCard(value);
    else
        return;
    showPayments();
}

void ReceiptScreen::removeCurrentLine()
{
    const QModelIndex at = grid_->currentIndex();
    // F8 does nothing in the Pvrednost column, without a current cell, or while a receipt is being
    // handed over.
    if (busy_ || !at.isValid() || model_->field(at.column()) == ReceiptLinesModel::Field::Pvrednost)
        return;
    model_->removeLine(at.row());
}

void ReceiptScreen::stampanje()
{
    if (busy_)
        return;
    HandOver outcome;
    {
        // Set before the content is disabled: disabling takes the focus from a payment box, and
        // eventFilter would otherwise treat that as the user leaving it.
        busy_ = true;
        // Remembered before disabling moves the focus. The pointer turns null by itself if the
        // widget, for example a cell editor, is deleted while events run.
        const QPointer<QWidget> focused = focusWidget();
        content_->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Undoes the steps above on every way out of the block, an exception included. busy_ is
        // cleared last, so the focus changes during the restoring don't count as leaving a box.
        const auto restore = qScopeGuard([&] {
            QApplication::restoreOverrideCursor();
            content_->setEnabled(true);
            if (focused)
                focused->setFocus();
            busy_ = false;
        });
        // what goes out is the receipt as it stands now, whatever happens on the screen meanwhile
        const Receipt sent = receipt_;
        // Its wait runs an event loop, so clicks and close requests can arrive during handOver;
        // that is why the other methods test busy_.
        KeyPause pause;
        outcome = handOver(sent, pause);
    }
    // The block has ended by now, so the cursor, the focus and busy_ are restored before the
    // dialog closes.
    if (outcome.done())
        accept();
}

// Escape and the "Zatvori" button both come through here.
void ReceiptScreen::reject()
{
    if (!busy_)
        QDialog::reject();
}

// A close request from the window frame arrives as an event and has to be ignored explicitly to
// keep the window open.
void ReceiptScreen::closeEvent(QCloseEvent *e)
{
    if (busy_)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

}  // namespace lagerko
