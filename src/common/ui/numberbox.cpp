/*
 * Edits a decimal number as text. The validator filters characters while typing, whyRefused checks
 * the number against digits and scale, and showAccepted rewrites it at the full scale.
 */
#include "common/ui/numberbox.h"

#include "common/ui/valueformat.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace ui {

NumberBox::NumberBox(int digits, int scale, QWidget *parent) : CheckedBox(parent), digits_(digits), scale_(scale)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setNegativeAllowed(false);
    setValue(0);
}

void NumberBox::setNegativeAllowed(bool allowed)
{
    negative_ = allowed;
    // only digits, one decimal point and a leading minus can be typed
    const QString pattern = allowed ? QStringLiteral("-?[0-9]*([.,][0-9]*)?") : QStringLiteral("[0-9]*([.,][0-9]*)?");
    // setValidator does not delete the previous validator; at the first call there is none, and
    // deleting null does nothing.
    delete validator();
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

QString NumberBox::largest(int digits, int scale)
{
    // At least one whole digit is allowed for: 7 digits at scale 2 give 99999.99, 2 digits at
    // scale 2 give 9.99.
    const int whole = std::max(digits - scale, 1);
    return groupedNumber(core::Decimal::fromString(QString(whole, u'9') + (scale ? u'.' + QString(scale, u'9') : QString())),
                         scale);
}

core::Decimal NumberBox::value() const
{
    return core::Decimal::fromString(text().trimmed());
}

void NumberBox::setValue(const core::Decimal &v)
{
    setText(v.toString(scale_));
}

QString NumberBox::whyRefused() const
{
    QString t = text().trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    core::Decimal::fromString(t, &ok);
    // The validator lets a lone "-" or "." through, so a digit is asked for as well.
    if (!ok || !t.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return QStringLiteral("Neispravan broj!");
    if (t.startsWith(u'-'))
        t.remove(0, 1);
    const qsizetype point = t.indexOf(QRegularExpression(QStringLiteral("[.,]")));
    QString whole = point < 0 ? t : t.left(point);
    const qsizetype decimals = point < 0 ? 0 : t.size() - point - 1;
    // Leading zeros do not count towards the size: "007" is measured as "7", and "0" stays.
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (decimals > scale_)
        return scale_ == 0 ? QStringLiteral("U ovo polje se upisuje ceo broj!")
                           : QStringLiteral("Broj moze imati najvise %1 decimala!").arg(scale_);
    // With 5 digits at scale 2, "123.45" fits and "1234.5" is refused.
    if (whole.size() > std::max(digits_ - scale_, 1))
        return QStringLiteral("Broj je prevelik, najveci je %1!").arg(largest(digits_, scale_));
    return {};
}

void NumberBox::showAccepted()
{
    const QString shown = value().toString(scale_);
    // Text already in its final form is left alone, since setText would reset the cursor and the
    // modified flag; "5" at scale 2 becomes "5.00".
    if (shown != text())
        setText(shown);
}

}  // namespace ui
