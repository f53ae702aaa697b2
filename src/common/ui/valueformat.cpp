/*
 * Turns a field's type into a way of showing it, and a stored value into screen text.
 * ValueFormat::of picks the kind, width and scale, and the other methods branch on that kind.
 */
#include "common/ui/valueformat.h"

#include "common/core/dates.h"

#include <QDate>

namespace ui {

ValueFormat ValueFormat::of(const data::Field &f)
{
    switch (f.type) {
    case data::FieldType::Numeric:
        return {Kind::Number, f.width, f.scale};
    case data::FieldType::Date:
        return {Kind::Date, 10, 0};
    case data::FieldType::Logical:
        return logical();
    case data::FieldType::Char:
    case data::FieldType::Memo:
        break;
    }
    return {Kind::Text, f.width, 0};
}

int ValueFormat::displayWidth() const
{
    switch (kind) {
    case Kind::Number: {
        // At least one whole digit is counted, even when the scale uses up the width. Width 12 and
        // scale 2 give 10 digits, 3 commas, 3 for the point and decimals and 1 for the minus: 17.
        const int whole = std::max(width - scale, 1);
        return whole + (whole - 1) / 3 + (scale ? scale + 1 : 0) + 1;  // and a minus
    }
    case Kind::Date:
        return 10;
    case Kind::Logical:
        return 2;
    case Kind::Text:
        break;
    }
    return width;
}

Qt::Alignment ValueFormat::alignment() const
{
    return (kind == Kind::Number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

bool ValueFormat::isSet(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Logicals may be stored as numbers or text, so whatever is not a bool counts as set when its
    // number is not zero.
    return !core::Decimal::fromVariant(value).isZero();
}

QString ValueFormat::text(const QVariant &value) const
{
    switch (kind) {
    case Kind::Number:
        // a value that is not there (a row without its detail) shows nothing
        return value.isValid() ? groupedNumber(core::Decimal::fromVariant(value), scale) : QString();
    case Kind::Date:
        return core::toScreen(value.toDate());
    case Kind::Logical:
        return {};
    case Kind::Text:
        break;
    }
    return value.toString();
}

QString groupedNumber(const core::Decimal &v, int scale)
{
    QString s = v.toString(scale);
    // The minus is taken off first, or "-123" would become "-,123".
    const bool negative = s.startsWith(u'-');
    if (negative)
        s.remove(0, 1);
    const qsizetype point = s.indexOf(u'.');
    // Commas go in from the right, so earlier positions stay valid. In "1234567.50" the point is
    // at 7, so they go in at 4 and then 1, giving "1,234,567.50".
    for (qsizetype at = (point < 0 ? s.size() : point) - 3; at > 0; at -= 3)
        s.insert(at, u',');
    return negative ? u'-' + s : s;
}

}  // namespace ui
