#pragma once

#include "lagerko/proc/stock/tradebook.h"

namespace lagerko {

// The count lists (popisne): every stock row of the warehouse in code order,
// zero and negative stock included, numbered from 1, at its book quantity
// (ukol - ikol) and selling price, with the article's name and unit (empty
// when the article is missing). "Samo roba sa prometom" leaves out the rows
// that never received nor issued anything. The purchase price only with
// `nabavne` (users of level 10 and above). An empty warehouse lists nothing.
QList<StockListRow> popisne(const data::Database &db, const QString &magacin, bool samoSaPrometom, bool nabavne);

}  // namespace lagerko
