#pragma once

#include "lagerko/proc/receipts/costingheader.h"

#include <QHash>
#include <QList>

#include <optional>

namespace lagerko {

// One committed costing line, at the decimals kalkstav keeps.
struct CostingLine {
    int rb = 0;
    QString sifrob, naziv, jm;
    Decimal kolicina;  // 3 decimals
    Decimal dobcen;    // 2
    Decimal rabat;     // 2
    Decimal zavtros;   // 2
    Decimal ncena;     // 5: after the rabat, with the dependent cost
    Decimal marza;     // 2
    Decimal pcena;     // 5
    Decimal mpcena;    // 2, domestic costings only
    QString tarifa;
    Decimal stopa;     // 2
    Decimal porez;     // 2: the VAT in one unit's ncena
    Decimal euro, dolar;  // 4, the costing's rates at the commit
    Decimal ceneur;       // 5
};

// What the lines page holds when its last box is left: the article, its
// tariff and the price boxes.
struct CostingLineEntry {
    QString sifrob, naziv, jm;
    QString tarifa;
    Decimal stopa;
    LinePrices prices;
};

// The line that leaving "VP cena:" commits: the margin worked out again, every
// value rounded to its field. None without an article code.
std::optional<CostingLine> costingLine(const CostingHeader &h, const CostingLineEntry &e);

// Totals of a document's lines ("Nabavna vrednost", "Vrednost rabata",
// "Vrednost marze", "Vrednost na lageru") and the VAT in the purchase value.
struct CostingTotals {
    Decimal snvre;   // sum of kolicina x ncena
    Decimal srab;    // 0: ncena is already after the rabat
    Decimal smar;    // spvre - snvre, as the two show at two decimals
    Decimal spvre;   // sum of kolicina x pcena
    Decimal ukupor;  // sum of kolicina x ncena x stopa / (100 + stopa)
};

// The header and a line by field name, as the entries' boxes hold them
// (the class amounts by their fields, zo0 ... itp18, with pdv and koef
// worked out); what the header boxes hold goes back into the header, its
// key and kind staying as they were opened.
QVariantMap costingHeaderValues(const CostingHeader &h);
void takeCostingHeader(CostingHeader &h, QVariantMap values);
QVariantMap costingLineValues(const CostingLine &l);
// The line typed, by field name: the article, its tariff and the prices.
CostingLineEntry costingLineEntry(const QVariantMap &values);

// The totals by the names of the entries' total boxes (snvre, srab, smar, spvre).
QHash<QString, Decimal> receiptTotalValues(const CostingTotals &t);

// Over any lines with kolicina, ncena, pcena and stopa (costings, transfers).
template <class Line>
CostingTotals lineTotals(const QList<Line> &lines)
{
    CostingTotals t;
    for (const Line &l : lines) {
        const Decimal nabavna = l.kolicina * l.ncena;
        t.snvre += nabavna;
        t.spvre += l.kolicina * l.pcena;
        t.ukupor += trade::vatContained(nabavna, l.stopa);
    }
    t.smar = t.spvre.rounded(2) - t.snvre.rounded(2);
    return t;
}

// The VAT on a document's purchase and sale values by class (the lower class
// at 8 and 10 %, the higher at 18 and 20 %), each line's amount rounded to
// the cent: what the print and the specification show.
struct ClassVat {
    Decimal purchase8, purchase18, sale8, sale18;
};

template <class Line>
ClassVat classVat(const QList<Line> &lines)
{
    ClassVat v;
    for (const Line &l : lines) {
        const trade::VatClass c = trade::vatClass(l.stopa);
        if (c == trade::VatClass::None)
            continue;
        const Decimal onPurchase = (l.kolicina * l.ncena * l.stopa / Decimal(100)).rounded(2);
        const Decimal onSale = (l.kolicina * l.pcena * l.stopa / Decimal(100)).rounded(2);
        (c == trade::VatClass::Lower ? v.purchase8 : v.purchase18) += onPurchase;
        (c == trade::VatClass::Lower ? v.sale8 : v.sale18) += onSale;
    }
    return v;
}

}  // namespace lagerko
