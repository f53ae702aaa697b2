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

}  // namespace lagerko
