/*
 * Limits and capitalizes multi-line text by running tidy after every change.
 */
#include "common/ui/linesbox.h"

namespace ui {

LinesBox::LinesBox(int maxLength, QWidget *parent) : QPlainTextEdit(parent), maxLength_(maxLength)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFixedHeight(fontMetrics().lineSpacing() * 3 + 2 * frameWidth() + 8);
    connect(this, &QPlainTextEdit::textChanged, this, &LinesBox::tidy);
}

void LinesBox::setCapitals(bool on)
{
    capitals_ = on;
    tidy();
}

void LinesBox::tidy()
{
    const QString text = toPlainText();
    // what goes beyond the field's width is not taken, as in a one-line box
    const bool tooLong = maxLength_ > 0 && text.size() > maxLength_;
    QString wanted = tooLong ? text.left(maxLength_) : text;
    if (capitals_)
        wanted = wanted.toUpper();
    // setPlainText below triggers tidy again; this return ends the recursion.
    if (wanted == text)
        return;
    QTextCursor at = textCursor();
    // Saved because setPlainText moves the cursor, and held within the shortened text.
    const int position = std::min(at.position(), int(wanted.size()));
    setPlainText(wanted);
    at = textCursor();
    at.setPosition(position);
    setTextCursor(at);
}

}  // namespace ui
