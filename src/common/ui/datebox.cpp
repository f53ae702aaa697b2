/*
 * Accepts a date typed with dots or as eight digits and rewrites it in the screen form. No date is
 * stored: parse() reads the text afresh for date(), for whyRefused() and, through date(), for
 * showAccepted(). An empty text gives neither a date nor a problem, so whether the box may stay
 * empty is decided in whyRefused().
 */
#include "common/ui/datebox.h"

#include "common/core/dates.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace ui {
namespace {

const QString kBadDate = QStringLiteral("Neispravan datum!");

}  // namespace

DateBox::DateBox(QWidget *parent) : CheckedBox(parent)
{
    setMaxLength(10);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this));
    setPlaceholderText(QStringLiteral("dd.mm.gggg"));
    // room for a whole date and a little more
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
}

DateBox::Parsed DateBox::parse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    static const QRegularExpression digits(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    // With dots, day and month may have one digit; without them eight digits are needed, so
    // 01032026 is 1 March 2026 and 1032026 is refused.
    QRegularExpressionMatch m = dotted.match(t);
    if (!m.hasMatch())
        m = digits.match(t);
    if (!m.hasMatch())
        return {{}, kBadDate};
    const int year = m.captured(3).toInt();
    if (year < 1900 || year > 2100)
        return {{}, QStringLiteral("Godina mora biti izmedju 1900 i 2100!")};
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return {{}, kBadDate};
    return {d, {}};
}

QDate DateBox::date() const
{
    return parse(text()).date;
}

void DateBox::setDate(const QDate &d)
{
    setText(core::toScreen(d));
}

QString DateBox::whyRefused() const
{
    if (!emptyAllowed_ && text().trimmed().isEmpty())
        return QStringLiteral("Unesite datum!");
    return parse(text()).problem;
}

void DateBox::showAccepted()
{
    const QString shown = core::toScreen(date());
    // setText() moves the cursor and drops the undo history, so a text already in the screen form
    // is left alone.
    if (shown != text())
        setText(shown);
}

}  // namespace ui
