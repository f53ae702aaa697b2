/*
 * Puts two typing behaviours on a QLineEdit, capitals and stars, as functions that work on an
 * existing box.
 */
#include "common/ui/uppercaseedit.h"

namespace ui {

void turnToCapitals(QLineEdit *box)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        // setText moves the cursor to the end, which would disturb typing in mid-word. It does not
        // emit textEdited, so this handler is not called again.
        const int cursor = box->cursorPosition();
        box->setText(upper);
        box->setCursorPosition(cursor);
    });
}

UpperCaseEdit::UpperCaseEdit(QWidget *parent) : QLineEdit(parent)
{
    turnToCapitals(this);
}

void maskWithStars(QLineEdit *box)
{
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
}

}  // namespace ui
