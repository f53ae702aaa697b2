#include "common/ui/linesbox.h"

namespace ui {

LinesBox::LinesBox(int maxLength, QWidget *parent) : QPlainTextEdit(parent), maxLength_(maxLength)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFixedHeight(fontMetrics().lineSpacing() * 3 + 2 * frameWidth() + 8);
    connect(this, &QPlainTextEdit::textChanged, this, &LinesBox::cut);
}

void LinesBox::cut()
{
    const QString text = toPlainText();
    if (maxLength_ <= 0 || text.size() <= maxLength_)
        return;
    // what goes beyond the field's width is not taken, as in a one-line box
    QTextCursor at = textCursor();
    const int position = std::min(at.position(), maxLength_);
    setPlainText(text.left(maxLength_));
    at = textCursor();
    at.setPosition(position);
    setTextCursor(at);
}

}  // namespace ui
