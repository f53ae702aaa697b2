#pragma once

#include "common/trade/documentamounts.h"

#include "common/core/decimal.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace lagerko {

using core::Decimal;

// The lines of service invoices (fakostav): free texts with a quantity, a
// unit, a tariff and a price; no article and no stock.

// One line of the buffer pfakstavo.
struct ServiceLine {
    int rb = 0;
    QString brdok, magacin, sifrob, opis, stavka, jm, tarifa, kupdob;
    QDate datum;
    Decimal kolicina, pcena, cenasapor, stopa, porez, pvrednost, euro;
};

// What the line boxes hold when the line is written.
struct ServiceLineInput {
    QString stavka;  // "Opis stavke:", any number of text lines
    QString jm;
    QString tarifa;
    Decimal kolicina;
    Decimal pcena;  // "Cena bez PDV:"
    Decimal stopa;  // the rate of the tariff
    std::optional<Decimal> cenasapor;  // "Cena sa PDV:" typed over the one worked out
};

// "Cena sa PDV:" as the tariff box works it out: pcena + pcena x stopa/100.
Decimal priceWithVat(Decimal pcena, Decimal stopa);

// The line "Upisi stavku" writes: porez = kolicina x pcena x stopa/100 (kept
// in the buffer only), pvrednost = kolicina x cenasapor. Nothing is refused.
ServiceLine serviceLine(const ServiceLineInput &in);

// "Prodajna vrednost:" of the lines page: always the net value, the sum of
// kolicina x pcena, at two decimals.
Decimal serviceNetValue(const QList<ServiceLine> &lines);
// The invoice's value: the sum of the stored line values kolicina x
// cenasapor, at two decimals.
Decimal serviceValue(const QList<ServiceLine> &lines);
// The service invoice's amounts, as its print adds them: each line's net
// kolicina x pcena (or, where a final price was typed over the one worked
// out and `typedHolds`, the net it holds) and VAT, summed and then rounded.
trade::DocumentAmounts serviceAmounts(const QList<ServiceLine> &lines, bool vat, bool typedHolds = true);

void renumber(QList<ServiceLine> &lines);

}  // namespace lagerko
