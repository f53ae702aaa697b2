/*
 * Checks the text of a line edit when the focus leaves it. check() asks problem(), which relies on
 * the derived class's whyRefused(), then either calls showAccepted() or reports the reason and
 * takes the focus back. checkBoxes() runs the same check over a form's boxes and stops at the
 * first refusal.
 */
#include "common/ui/checkedbox.h"

#include <QFocusEvent>
#include <QMessageBox>
#include <QMetaMethod>

namespace ui {

CheckedBox::CheckedBox(QWidget *parent) : QLineEdit(parent) {}

QString CheckedBox::problem() const
{
    return isReadOnly() ? QString() : whyRefused();
}

bool CheckedBox::check()
{
    const QString why = problem();
    if (why.isEmpty()) {
        showAccepted();
        return true;
    }
    if (quiet_) {
        // the focus alone says it
    } else if (isSignalConnected(QMetaMethod::fromSignal(&CheckedBox::refused))) {
        emit refused(why);
    } else {
        QMessageBox::warning(this, QStringLiteral("Obavestenje"), why);
    }
    setFocus(Qt::OtherFocusReason);
    return false;
}

void CheckedBox::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // another window coming to the front does not leave the box, nor does a closing form
    if (!checkedOnLeave_ || e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason || !window()->isVisible())
        return;
    check();
}

bool checkBoxes(const QList<CheckedBox *> &boxes)
{
    for (CheckedBox *box : boxes) {
        if (box->acceptable()) {
            // The box is known to be acceptable; check() is called for showAccepted(), which may
            // rewrite the text or send signals.
            box->check();
            continue;
        }
        if (!box->hasFocus())
            box->check();
        return false;
    }
    return true;
}

}  // namespace ui
