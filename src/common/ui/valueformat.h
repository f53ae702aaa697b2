#pragma once

#include "common/core/decimal.h"
#include "common/data/schema.h"

#include <QMetaType>
#include <QVariant>

namespace ui {

// How a stored value is shown in a grid or a box: dates as dd.mm.yyyy,
// numbers right-aligned at their scale with thousands grouped, logicals as a
// check mark.
struct ValueFormat {
    enum class Kind { Text, Number, Date, Logical };
    Kind kind = Kind::Text;
    int width = 0;  // characters of a text, digits of a number
    int scale = 0;  // decimals of a number

    static ValueFormat of(const data::Field &f);
    // A check box (a number field holding 0 or 1 shown as a logical).
    static ValueFormat logical() { return {Kind::Logical, 1, 0}; }
    // Characters the value needs on screen (a number with its separators).
    int displayWidth() const;
    Qt::Alignment alignment() const;
    // The text shown for a stored value (none for a logical, nor for a number that is not there).
    QString text(const QVariant &value) const;
    // Whether a stored logical is set (true, 1, "1").
    static bool isSet(const QVariant &value);
};

// "1,234,567.50": thousands grouped by commas, the point before the decimals.
QString groupedNumber(const core::Decimal &v, int scale);

// The model role that hands a grid's delegate the ValueFormat of a cell.
inline constexpr int FormatRole = Qt::UserRole + 1;

}  // namespace ui

Q_DECLARE_METATYPE(ui::ValueFormat)
