/*
 * Asks for a warehouse and a cut-off date and runs the stock recompute for them. The warehouse
 * code lives both in the box and, padded, in the session: leaving the box checks the code and
 * stores it, and entering the box loads it back. A refused code is the exception, kept in the box
 * by the refused_ flag. A successful run closes the dialog, while a failed one returns the user to
 * the warehouse.
 */
#include "lagerko/forms/core/azuriraj.h"

#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/enterkeys.h"
#include "common/ui/formgeometry.h"
#include "common/trade/recompute.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace lagerko {

Azuriraj::Azuriraj(Session &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("azuriraj"));
    setWindowTitle(QStringLiteral("Azuriranje zaliha na dan"));
    // The session's code is blanked before the box first gets the focus, since the focus handler
    // fills the box from it.
    s_.m.magacin = Publics::blanks(5);

    magacin_ = new ui::CodeBox(QStringLiteral("magacin"), this);
    magacin_->setObjectName(QStringLiteral("magacin"));
    magacin_->setMaxLength(5);
    magacin_->installEventFilter(this);
    // The session holds the code padded to five characters: "01" is stored with three blanks after
    // it and trimmed again for the box.
    connect(magacin_, &ui::CodeBox::picked, this, [this] { s_.m.magacin = magacin_->text().leftJustified(5, u' '); });

    doDatuma_ = new ui::DateBox(this);
    doDatuma_->setObjectName(QStringLiteral("dodatuma"));
    doDatuma_->setDate(QDate::currentDate());
    doDatuma_->setEmptyAllowed(false);
    connect(doDatuma_, &ui::DateBox::refused, this,
            [this](const QString &why) { s_.ui().message(QStringLiteral("Obavestenje"), why); });

    sifrob_ = new QLineEdit(this);
    sifrob_->setObjectName(QStringLiteral("sifrob"));
    sifrob_->setReadOnly(true);
    sifrob_->setFocusPolicy(Qt::NoFocus);

    kreni_ = new QPushButton(QStringLiteral("Kreni"), this);
    kreni_->setAutoDefault(false);
    connect(kreni_, &QPushButton::clicked, this, &Azuriraj::run);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Magacin:"), magacin_);
    fields->addRow(QStringLiteral("Do datuma:"), doDatuma_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(kreni_);
    layout->addWidget(sifrob_);
    ui::installEnterKeys(this);
    ui::fitTitle(this);
    magacin_->setFocus();
}

bool Azuriraj::eventFilter(QObject *watched, QEvent *event)
{
    // The box shows the warehouse a pick-list may have chosen meanwhile; a
    // refused code stays in it to be corrected.
    if (watched == magacin_ && event->type() == QEvent::FocusIn) {
        if (!refused_)
            magacin_->setText(s_.m.magacin.trimmed());
        // The flag covers one entry only; the next time the box gets the focus it is filled from
        // the session again.
        refused_ = false;
    }
    // Enter and Tab leave the box as a click elsewhere does; another window
    // coming to the front (a pick-list, a message) does not
    if (watched == magacin_ && event->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            warehouseLeft();
    }
    return QDialog::eventFilter(watched, event);
}

void Azuriraj::warehouseLeft()
{
    const QString code = magacin_->text().trimmed();
    // An empty box may be left without a check, and the session's code then stays unchanged.
    if (code.isEmpty())
        return;
    if (proveriMagacin(s_, code)) {
        s_.m.magacin = code.leftJustified(5, u' ');
    } else {
        refuse();
    }
}

void Azuriraj::refuse()
{
    // Set before the focus moves, because the FocusIn handler reads it and would otherwise replace
    // the refused code with the session's.
    refused_ = true;
    magacin_->setFocus();
    magacin_->selectAll();
}

void Azuriraj::run()
{
    if (!ui::checkBoxes({doDatuma_}))
        return;
    bool done = false;
    {
        // The inner block ends before accept or refuse, so the normal cursor is back by then; the
        // guard restores it on an exception too.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        done = azuriraj(s_, magacin_->text(), doDatuma_->date());
    }
    if (done)
        accept();
    else
        refuse();
}

}  // namespace lagerko
