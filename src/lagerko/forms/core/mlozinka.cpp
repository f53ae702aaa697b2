/*
 * Changes the master password in two steps joined by the flag allowed_. The event filter checks
 * the old password when focus leaves its box, and the button stores the new one only if that check
 * passed. A failed check closes the window, so a new try means opening the form again.
 */
#include "lagerko/forms/core/mlozinka.h"

#include "common/ui/enterkeys.h"
#include "common/ui/passwordbox.h"
#include "lagerko/proc/masterpassword.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace lagerko {

Mlozinka::Mlozinka(Session &s, QWidget *parent) : QWidget(parent, Qt::Window), s_(s)
{
    setObjectName(QStringLiteral("mlozinka"));
    setWindowTitle(QStringLiteral("Lozinka za izmene i brisanje ulaza"));
    stara_ = ui::passwordBox(QStringLiteral("stara"), this);
    nova_ = ui::passwordBox(QStringLiteral("nova"), this);
    stara_->installEventFilter(this);
    auto *accept = new QPushButton(QStringLiteral("Prihvati"), this);
    connect(accept, &QPushButton::clicked, this, &Mlozinka::prihvati);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Stara lozinka:"), stara_);
    form->addRow(QStringLiteral("Nova lozinka:"), nova_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(accept);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ui::installEnterKeys(this);
    stara_->setFocus();
}

bool Mlozinka::eventFilter(QObject *watched, QEvent *e)
{
    // isVisible() leaves out a focus loss that arrives once the form is hidden, which would
    // otherwise run the check again.
    if (watched == stara_ && e->type() == QEvent::FocusOut && ui::leavesBox(e) && isVisible())
        oldLeft();
    return QWidget::eventFilter(watched, e);
}

void Mlozinka::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Mlozinka::oldLeft()
{
    // Each leave overwrites the flag, so the latest entry decides.
    allowed_ = masterPasswordMatches(s_.m.mpassword, stara_->text());
    if (!allowed_)
        close();
}

void Mlozinka::prihvati()
{
    // allowed_ starts false, so without a passed check the button just closes the form.
    if (allowed_)
        changeMasterPassword(s_, nova_->text());
    close();
}

}  // namespace lagerko
