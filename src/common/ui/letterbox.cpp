/*
 * Holds one letter of a given set, filtered by a validator while typing and checked by whyRefused.
 */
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
    // "DN" gives [DNdn]?, so small letters pass too, and the box may be emptied while typing.
    const QString letters = QRegularExpression::escape(choices_ + choices_.toLower());
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[%1]?").arg(letters)), this));
}

void LetterBox::setRefusal(const QString &refusal)
{
    refusal_ = refusal;
    setQuiet(refusal.isEmpty());
}

QString LetterBox::whyRefused() const
{
    // The size test matters: contains() is true for an empty string.
    if (text().size() == 1 && choices_.contains(text()))
        return {};
    return refusal_.isEmpty() ? QStringLiteral("Izaberite jedno od: ") + choices_ : refusal_;
}

}  // namespace ui
