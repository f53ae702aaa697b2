#include "common/ui/uppercaseedit.h"

namespace ui {

UpperCaseEdit::UpperCaseEdit(QWidget *parent) : QLineEdit(parent)
{
    capitalsAsTyped(this);
}

void capitalsAsTyped(QLineEdit *box)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int cursor = box->cursorPosition();
        box->setText(upper);
        box->setModified(true);  // still the user's edit
        box->setCursorPosition(cursor);
    });
}

void maskWithStars(QLineEdit *box)
{
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
}

}  // namespace ui
