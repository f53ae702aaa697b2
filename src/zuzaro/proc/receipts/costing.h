#pragma once

#include "common/core/decimal.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zuzaro {

using core::Decimal;

// The workshop's goods-receipt costing (zagkalk and kalkstav of the trade
// container) as its entry "Zaduzenje" holds it.
struct CostingHeader {
    QString brdok;    // typed, up to 9 characters
    QString magacin;  // kept for the whole costing
    QDate datum, valuta;
    QString kupdob, nazdob, adresa, mesto;  // the supplier; the last two only shown
    Decimal euro;       // "Vrednost eura:"
    Decimal zavisni;    // "Ukupno zavisni troskovi:"
    Decimal danska;     // "Iznos fakture:"
    Decimal banka;      // "Banka iznos:"
    Decimal dobavljac;  // "Komitent iznos:"
    int zakljucan = 0, knjizen = 0;  // the trade program's flags, as stored
};

// One line as the entry shows it, at the decimals of its boxes.
struct CostingLine {
    int rb = 0;
    QString sifrob, naziv, jm;
    Decimal kolicina;  // 3 decimals
    Decimal ceneur;    // "Cena u EUR:"
    Decimal ncena;     // "Nabavna cena:", before the rabat, VAT included
    Decimal rabat;     // %
    Decimal marza;     // %
    Decimal pcena;     // "Cena na lageru:"
    QString tarifa;
    Decimal stopa;     // the tariff's rate %
    Decimal porez;     // the VAT in one unit's "Nabavna cena:"
};

struct Costing {
    CostingHeader header;
    QList<CostingLine> lines;
};

// The prices of the line being typed, carried unrounded from box to box.
struct LinePrices {
    Decimal ceneur, kolicina, ncena, rabat, marza, pcena;
};

// Leaving "Porez:" with a known tariff: "Nabavna cena:" from the euro price,
// the costing's dependent-cost ratio and the rate.
void afterTariff(LinePrices &p, Decimal uvecanje, Decimal stopa);
// Leaving "Marza:": "Cena na lageru:" from the purchase price, rabat and margin.
void afterMargin(LinePrices &p);
// Leaving "Cena na lageru:": the margin back from it.
void afterStockPrice(LinePrices &p);

// The line stored in the entry's buffer from what its boxes hold, every
// value at its box's decimals.
CostingLine costingLine(const QString &sifrob, const QString &naziv, const QString &jm, const QString &tarifa,
                        Decimal stopa, const LinePrices &p);

// What a line posts into stock and stores in kalkstav.ncena: the purchase
// price less its rabat (the trade's net purchase price), at its 5 decimals.
Decimal postedPrice(const CostingLine &l);
// "Nabavna cena:" back from a stored net price and its rabat (0 at a rabat of 100).
Decimal priceBeforeRabat(Decimal ncena, Decimal rabat);
// kalkstav.porez: the VAT in one unit of the stored net price.
Decimal storedVat(const CostingLine &l);

// Totals of the lines: "Nabavna vrednost", "Vrednost rabata", "Vrednost na
// lageru", "Vrednost marze"; ukupor the sum of the lines' per-unit VAT as the
// entry shows it, porez the header's VAT as stored (sum of kolicina x storedVat).
struct CostingTotals {
    Decimal snvre, srab, spvre, smar, ukupor, porez;
};
CostingTotals costingTotals(const QList<CostingLine> &lines);

// The VAT on the lines' net purchase value that "Stampanje SCD" prints:
// sum of kolicina x net price x stopa / 100.
Decimal purchaseValueVat(const QList<CostingLine> &lines);

// The payments of a costing in the service container (uplate whose zadok is
// the costing's number): through the bank (banka "D") and direct (any other
// flag), and the five figures of the header page.
struct Payment {
    QDate datum;
    QString zadok;
    Decimal iznos;
};
struct CostingPayments {
    QList<Payment> banka, direkt;
    Decimal placenoBanci, razlikaBanci;          // "Uplate banci:"
    Decimal placenoKomitentu, razlikaKomitentu;  // "Uplate komitentu:"
    Decimal razlika;                             // "Razlika:"
};
// The figures of `payments` against the header's bank and supplier amounts.
CostingPayments paymentFigures(QList<Payment> banka, QList<Payment> direkt, Decimal bankaIznos,
                               Decimal komitentIznos);

}  // namespace zuzaro
