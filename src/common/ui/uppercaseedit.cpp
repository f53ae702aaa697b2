#include "common/ui/uppercaseedit.h"

namespace ui {

UpperCaseEdit::UpperCaseEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int cursor = cursorPosition();
        setText(upper);
        setModified(true);  // still the user's edit
        setCursorPosition(cursor);
    });
}

void maskWithStars(QLineEdit *box)
{
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
}

}  // namespace ui
