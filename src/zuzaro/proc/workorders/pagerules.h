#pragma once

#include "common/core/decimal.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace zuzaro {

// The rules of the work-order entry's pages, without widgets. The money
// totals and the goods value are in ordertotals.h.

// The standard check a complaint "Kontrola" begins with, cut to the
// complaint's 80 characters.
QString kontrolaText();

// The selling price a rebate gives: `price` × (1 − rebate ÷ 100) at the
// price's two decimals; none for a rebate of 0, which keeps the price typed.
// "Ispravka cene" hands the line's own selling price, so the rebate applies
// to it (100.00, 10 % → 90.00, and again → 81.00).
std::optional<core::Decimal> rebatedPrice(const core::Decimal &price, const core::Decimal &rebate);

// A time of day as the time boxes hold it, "hh:mm:ss". Blank ("  :  :  ")
// is no time and is accepted; an impossible one (25:00:00, 10:61:00) is not.
bool isBlankTime(const QString &text);
std::optional<QTime> parseTime(const QString &text);
bool acceptableTime(const QString &text);
QString timeText(const QTime &t);
// The time boxes' empty value.
QString blankTime();

// The hours between a start and an end time, with four decimals: an end
// before the start counts on the next day (22:00:00 to 02:00:00 is 4
// hours). A blank or impossible time gives 0.
core::Decimal workedHours(const QString &start, const QString &end);

// Below level 11 the vehicle of an order that has one cannot be changed.
bool vehicleFixed(int prio, const QString &vozilo);
inline QString vehicleFixedText()
{
    return QStringLiteral("Ne mozete menjati vozilo ni vlasnika na unetom nalogu");
}

// A problematic owner: `sporan` "D" in either case.
bool problematic(const QString &sporan);

// The finish tick "Završen radni nalog" changed or left: without a finish
// date a ticked box is refused and cleared; with one the print date takes it.
struct FinishTick {
    bool ticked = false;
    std::optional<QDate> printDate{};  // the print date's new value
    QString refusal{};                 // told to the user; empty when none
};
FinishTick finishTick(bool ticked, const QDate &finishDate);

// The VAT flag: "D" or "N" only.
bool acceptableVatFlag(const QString &flag);
inline QString vatFlagRefusal()
{
    return QStringLiteral("Ovo polje mora biti popunjeno sa D ili N!");
}

// A worker's name as the workers page shows it: first name and surname
// without their blanks, joined by one blank.
QString workerName(const QString &ime, const QString &prezime);

}  // namespace zuzaro
