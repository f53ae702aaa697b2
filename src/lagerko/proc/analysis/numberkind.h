#pragma once

#include <QString>

namespace lagerko {

// What an output document's number says of the sale: a number ending in "/"
// and two digits is a cash sale, in "/" and four digits an invoice; any other
// number says neither.
enum class NumberKind { None, CashSale, Invoice };

NumberKind numberKind(const QString &broj);

// True when the number carries the year's own suffix: "/" and its last two
// digits, or "/" and all four.
bool numberOfYear(const QString &broj, int year);
// True when the number is of `kind` and carries the year's suffix of that
// kind: "/" and its last two digits for a cash sale, "/" and all four for an
// invoice.
bool numberOfYear(const QString &broj, int year, NumberKind kind);
// The same test as an SQL LIKE pattern of the stored (trimmed) number.
QString numberOfYearPattern(int year, NumberKind kind);

}  // namespace lagerko
