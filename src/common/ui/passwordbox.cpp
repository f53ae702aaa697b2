/*
 * Makes the masked password line and tells which events count as leaving a box.
 */
#include "common/ui/passwordbox.h"

#include "common/ui/uppercaseedit.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace ui {

QLineEdit *passwordBox(const QString &name, QWidget *parent)
{
    auto *box = new UpperCaseEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(20);
    maskWithStars(box);
    return box;
}

bool leavesBox(const QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent *>(e)->key();
        // Shift+Tab arrives as Backtab.
        return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab;
    }
    if (e->type() == QEvent::FocusOut) {
        const Qt::FocusReason why = static_cast<const QFocusEvent *>(e)->reason();
        // Switching windows or opening a popup, such as the context menu, takes the focus only for
        // a while.
        return why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason;
    }
    return false;
}

}  // namespace ui
