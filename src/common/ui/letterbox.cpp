#include "common/ui/letterbox.h"

#include "common/ui/uppercaseedit.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace ui {

LetterBox::LetterBox(const QString &choices, QWidget *parent) : CheckedBox(parent), choices_(choices.toUpper())
{
    setMaxLength(1);
    setQuiet(true);
    capitalsAsTyped(this);
    const QString letters = QRegularExpression::escape(choices_ + choices_.toLower());
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[%1]?").arg(letters)), this));
}

QString LetterBox::whyRefused() const
{
    return text().size() == 1 && choices_.contains(text()) ? QString() : QStringLiteral("Izaberite jedno od: ") + choices_;
}

}  // namespace ui
