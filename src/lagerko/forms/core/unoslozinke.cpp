/*
 * Asks for the master password in a modal dialog that ends as soon as its box is left. The answer
 * travels through m.masterpass, not through the dialog's result code.
 */
#include "lagerko/forms/core/unoslozinke.h"

#include "common/ui/enterkeys.h"
#include "common/ui/passwordbox.h"
#include "lagerko/proc/masterpassword.h"

#include <QFormLayout>
#include <QKeyEvent>

namespace lagerko {

Unoslozinke::Unoslozinke(Session &s, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), s_(s)
{
    setObjectName(QStringLiteral("unoslozinke"));
    setWindowTitle(QStringLiteral("Otkljucavanje dokumenta"));
    setModal(true);
    box_ = ui::passwordBox(QStringLiteral("lozinka"), this);
    box_->installEventFilter(this);
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Unesite lozinku:"), box_);
    form->setSizeConstraint(QLayout::SetFixedSize);
    ui::installEnterKeys(this);
    box_->setFocus();
}

void Unoslozinke::done(int result)
{
    // Set before the base call, because closing can take the focus from the box and bring the
    // filter back to check(). Without the flag, a cancelled dialog would then answer with the text
    // typed so far.
    finished_ = true;
    QDialog::done(result);
}

bool Unoslozinke::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == box_ && ui::leavesBox(e)) {
        check();
        // A key that leaves the box is swallowed here so that it does nothing more in the dialog;
        // a focus event still reaches the box.
        return e->type() == QEvent::KeyPress;
    }
    return QDialog::eventFilter(watched, e);
}

void Unoslozinke::check()
{
    if (finished_)
        return;
    answerMasterPassword(s_, box_->text());
    accept();
}

bool unoslozinke(Session &s, QWidget *parent)
{
    // Cleared first, so closing without an answer returns false and not the result of an earlier
    // question.
    s.m.masterpass = false;
    Unoslozinke dialog(s, parent);
    dialog.exec();
    return s.m.masterpass;
}

}  // namespace lagerko
