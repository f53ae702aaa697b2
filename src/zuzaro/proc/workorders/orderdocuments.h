#pragma once

#include "common/core/decimal.h"
#include "zuzaro/proc/core/fiscal.h"
#include "zuzaro/proc/workorders/orderprints.h"

#include <optional>

namespace zuzaro {

// The five documents of a work order that carry a number: the invoice and
// the attachment, each with and without prices, share the invoice counter
// fakbroj.faktura; the cash bill has fakbroj.racun.
enum class OrderDocument { Faktura, FakturaBezCena, Prilog, PrilogBezCena, Gotovinski };
QString documentLayout(OrderDocument d);  // faktura, fakturak, pfaktura, pfakturak, gotovinski
bool isCashBill(OrderDocument d);

// An order's amounts, counted one way for its invoice and its receipt:
// goods = the goods value (goodsValue of ordertotals.h); services = the sum of the printed services' prices; each of
// the two taken with VAT (rate 20 when the order charges it, else 0) and
// rounded to 2 decimals; the amount to pay is their sum.
struct OrderAmounts {
    Decimal goods, services;
    Decimal rate;  // 20 or 0
    Decimal goodsWithVat, servicesWithVat;
    Decimal toPay() const { return goodsWithVat + servicesWithVat; }
};
std::optional<OrderAmounts> orderAmounts(const Session &s, const QString &broj);

// The document's number for the order: the one it holds already, else the
// counter's next, drawn atomically. The number is stored on the order with
// fakturisano "D", zavrsen 1 and oznaka 0 in the same unit as the counter,
// so two workstations never share a number and an order never gets two.
// Nothing when the order is not there or nothing was written (the user was
// told).
std::optional<int> numberOrder(Session &s, const QString &broj, OrderDocument d);

// The print of a numbered document, after numberOrder: STAMPA with material
// and the printed services, m.brojfak the number, m.svinal (" 000123
// od:03.03.2025, "), m.sifkupdob and the partner's values (okom), m.materijal,
// m.usluge, m.stopa, m.cifra (the amount to pay) and m.slovima (it in words).
// Nothing when the order is not there.
std::optional<OrderPrint> documentPrint(Session &s, const QString &broj, OrderDocument d);

// The fiscal hand-over of an order ("Fiskalni racun"): m.fiskalni the
// order's cash-bill number, else its invoice number, else 1; pfakstav gets a
// row "3" "Materijal" when the goods with VAT are above 0 and "4" "Usluge"
// when the services are ("10"/"11" with tariff "0 " for an order without
// VAT; else tariff "20"), quantity 1, price and value the amount of
// orderAmounts. The order is not changed. The rows, or nothing when the
// order is not there.
std::optional<QList<HandOverRow>> prepareFiscalReceipt(Session &s, const QString &broj);

// The id of the e-fiscal request last written for the order, empty when none was.
QString fiscalReceiptOf(const Session &s, const QString &broj);
// Notes the request written for the order; false when it could not be stored (told).
bool markFiscalReceipt(Session &s, const QString &broj, const QString &requestId);

}  // namespace zuzaro
