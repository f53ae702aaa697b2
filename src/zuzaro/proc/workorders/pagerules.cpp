/*
 * Decides what the work-order entry accepts and derives, from the values passed in and with no
 * state kept between calls. parseTime settles what a time is for both acceptableTime and
 * workedHours. Refusals come back as values for the caller to act on.
 */
#include "zuzaro/proc/workorders/pagerules.h"

#include <QRegularExpression>

namespace zuzaro {

using core::Decimal;

QString kontrolaText()
{
    return QStringLiteral("Kontrola: signalizacije,punjenja,antifriza,dolivanje staklenca,upisati kilometrazu").left(80);
}

std::optional<Decimal> rebatedPrice(const Decimal &price, const Decimal &rebate)
{
    if (rebate.isZero())
        return std::nullopt;
    return (price * (Decimal(1) - rebate / Decimal(100))).rounded(2);
}

QString blankTime()
{
    return QStringLiteral("  :  :  ");
}

bool isBlankTime(const QString &text)
{
    // With the colons gone only blanks may remain, so an empty text counts as blank too.
    QString t = text;
    return t.remove(u':').trimmed().isEmpty();
}

std::optional<QTime> parseTime(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d\\d):(\\d\\d):(\\d\\d)$"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern checks only the layout of the digits: 24:00:00 passes it and fails QTime's range
    // check.
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!t.isValid())
        return std::nullopt;
    return t;
}

bool acceptableTime(const QString &text)
{
    return isBlankTime(text) || parseTime(text).has_value();
}

QString timeText(const QTime &t)
{
    return t.toString(QStringLiteral("HH:mm:ss"));
}

Decimal workedHours(const QString &start, const QString &end)
{
    const std::optional<QTime> from = parseTime(start), to = parseTime(end);
    if (!from || !to)
        return {};
    // Negative past midnight: 22:00:00 to 02:00:00 is -72000, and the added day makes it 14400.
    // Equal times stay 0 hours, not 24.
    int seconds = from->secsTo(*to);
    if (seconds < 0)
        seconds += 24 * 3600;  // the end is on the next day
    return (Decimal(seconds) / Decimal(3600)).rounded(4);
}

bool vehicleFixed(int prio, const QString &vozilo)
{
    // toLongLong gives 0 for an empty or non-numeric text, so such an order counts as having no
    // vehicle.
    return prio < 11 && vozilo.trimmed().toLongLong() > 0;
}

bool problematic(const QString &sporan)
{
    return sporan.trimmed().compare(QStringLiteral("D"), Qt::CaseInsensitive) == 0;
}

FinishTick finishTick(bool ticked, const QDate &finishDate)
{
    if (!finishDate.isValid()) {
        if (ticked)
            return {false, std::nullopt, QStringLiteral("MORATE uneti datum zavrsetka radnog naloga")};
        return {false, std::nullopt, {}};
    }
    // An unticked box hands over the date as well.
    return {ticked, finishDate, {}};
}

bool acceptableVatFlag(const QString &flag)
{
    // An exact match, unlike problematic: a lower-case "d" is refused.
    return flag == u"D" || flag == u"N";
}

QString workerName(const QString &ime, const QString &prezime)
{
    return ime.trimmed() + u' ' + prezime.trimmed();
}

}  // namespace zuzaro
