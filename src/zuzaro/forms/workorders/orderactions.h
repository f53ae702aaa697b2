#pragma once

#include "zuzaro/proc/workorders/orderdocuments.h"

class QWidget;

namespace zuzaro {

// What the work-order register's document buttons do with its current order.

// "Faktura sa cenama", "Faktura bez cena", "Prilog sa cenama", "Prilog bez
// cena", "Št. got. računa": after "Da li ste sigurni?" the document's number
// is drawn (or kept) and stored with the order, then its print is previewed.
// False when nothing was printed.
bool printOrderDocument(Session &s, const QString &broj, OrderDocument d, QWidget *parent);

// "Štampa naloga vrednost", "Štampa TREVAN naloga", "Štampa naloga cene".
bool printOrder(Session &s, const QString &broj, OrderPrintKind kind, QWidget *parent);

// "Fiskalni racun": after "Da li ste sigurni?" (and, for an order that has a
// receipt already, a second question naming it) the dialog fiskal opens
// over the order's two hand-over lines. The dialog, or nullptr when the
// user said no or the order is gone.
QWidget *fiscalReceiptOfOrder(Session &s, const QString &broj, QWidget *parent);

}  // namespace zuzaro
