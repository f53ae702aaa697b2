#pragma once

#include "lagerko/proc/stock/goodscard.h"

namespace lagerko {

// `robkar`, "Kartica robe": every movement of article `sifrob` in warehouse
// `magacin` over the period (both days in), from stock 0 and balance 0 on
// "Od:". Receipts (kinds Receipts or All): costings, retail levellings,
// transfers in and out, VRD, LOM; issues (Issues or All): goods invoices
// (whatever their razduz), internal notes, loans (as the stock counts them),
// VRK, KALO; every kind only of the warehouse, each line on the side the
// stock recompute moves it, so a card from the first movement on ends on
// the stock row's ukol - ikol.
//
// Rows stand by date, then by pravdok (the number of a costing or an
// invoice, characters 3 to 9 of a levelling's), then by staje (2 levelling,
// 3 costing, 4 invoice, 0 the others), then in the order read. The value
// balance moves only on costings (duguje kolicina x pcena), levellings
// (the stock held then x the difference, marza) and invoices (potrazuje
// kolicina x pcena before the rabat). The totals: received (a transfer out
// subtracted), issued, the closing stock, duguje, potrazuje, the balance.
// An empty article code gives an empty card.
GoodsCard robkar(const data::Database &db, const QString &magacin, const QString &sifrob, const QDate &od, const QDate &do_,
                 CardKinds kinds);

}  // namespace lagerko
