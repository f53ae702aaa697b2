#pragma once

#include "common/core/decimal.h"
#include "common/trade/costing.h"
#include "common/trade/vat.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace lagerko {

using core::Decimal;

// The three costing entries: domestic (uikalk), import (uikalku) and the
// older one (uikalk1). They share the tables and the save; their price
// chains differ a little.
enum class CostingKind { Domestic, Import, Older };

// The price boxes of one costing line while it is entered. Nothing here is
// rounded: a value is rounded only when the line is committed.
struct LinePrices {
    Decimal kolicina;  // "Kolicina:"
    Decimal ceneur;    // "Cena u stranoj valuti:" (import and older entries)
    Decimal dobcen;    // "Cena od dobavljaca:", the supplier's price of one unit
    Decimal rabat;     // "Rabat:" %
    Decimal fakcena;   // "Fakturna cena:", after the rabat
    Decimal zavtros;   // "Zavisni troskovi:" of one unit
    Decimal ncena;     // "Nabavna cena:"
    Decimal marza;     // "Marza:" %
    Decimal mpcena;    // "MP cena:" with VAT (domestic entry)
    Decimal pcena;     // "VP cena:" without VAT
    Decimal paketa;    // "Kol.u ambalazi:"
    Decimal ambkol;    // the article's package quantity
    Decimal iznos;     // the older entry's "Cena od dobavljaca:": the amount of the whole line
};

// What a step reads besides the line: the costing's dependent-cost
// coefficient and customs rate, and the line's tax rate.
struct ChainContext {
    CostingKind kind = CostingKind::Domestic;
    Decimal uvecanje;
    Decimal stopa;
    Decimal carinski;
};

// The coefficient that spreads the dependent costs over the goods.
using trade::dependentCostCoefficient;

// Each step runs when its box is left and fills the boxes that follow, as
// the entry forms pass them: packages, quantity, foreign price, supplier's
// price, rabat, invoice price, dependent cost, purchase price, margin,
// retail price, wholesale price.

// "Kol.u ambalazi:": the quantity is packages x the package quantity when both are set.
void afterPackages(LinePrices &p, Decimal paketa, Decimal ambkol);
// "Cena u stranoj valuti:": above 0, the supplier's price is it x the customs rate.
void afterForeignPrice(LinePrices &p, const ChainContext &c);
// "Cena od dobavljaca:" of the domestic entry: above 0 with a quantity, the
// purchase price is proposed as supplier's price / quantity (the dependent
// cost step replaces it).
void afterSupplierPrice(LinePrices &p, const ChainContext &c);
// "Cena od dobavljaca:" of the older entry holds the amount of the whole
// line: it becomes the unit price (amount / quantity; the amount itself with
// no quantity), which every later step and the stored line use; with a
// quantity it is also proposed as the purchase price.
void afterSupplierAmount(LinePrices &p, Decimal iznos);
// What the older entry's "Cena od dobavljaca:" shows for a line taken for change.
Decimal supplierAmount(const LinePrices &p);
// "Rabat:": the invoice price is the supplier's price less the rabat.
void afterRabat(LinePrices &p);
// "Fakturna cena:": the dependent cost of a unit is invoice price x coefficient.
void afterInvoicePrice(LinePrices &p, const ChainContext &c);
// "Zavisni troskovi:": the purchase price is invoice price + dependent cost.
void afterDependentCost(LinePrices &p);
// "Nabavna cena:": the margin of the wholesale price over it, raised to 10 in
// the domestic and import entries; 100 without a purchase price.
void afterPurchasePrice(LinePrices &p, const ChainContext &c);
// "Marza:": the wholesale price (and in the domestic entry the retail price)
// from the purchase price and the margin; the import and older entries keep
// the wholesale price at a margin of 0.
void afterMargin(LinePrices &p, const ChainContext &c);
// "MP cena:" (domestic entry): the wholesale price is the retail price without VAT.
void afterRetailPrice(LinePrices &p, const ChainContext &c);
// The margin stored with a committed line: of the wholesale price over the
// purchase price, without a floor; 100 without a purchase price.
Decimal committedMargin(const LinePrices &p);

// The price chain as a table: for each costing kind, the line boxes in the
// order they are passed (named as the line's fields), the price each holds
// and the step that runs when it is left (none: the chain only takes what
// was typed). A box outside its kind's table is not in the chain.
struct ChainStep {
    QString field;
    Decimal LinePrices::*price;
    void (*run)(LinePrices &, const ChainContext &);
};
const QList<ChainStep> &priceChain(CostingKind kind);
// The step of `field` in the chain of `kind`; nullptr outside it.
const ChainStep *chainStep(CostingKind kind, const QString &field);

// The prices of one line while it is typed, carried unrounded from step to
// step: leaving a box, what the user typed over (`typed`, by field name)
// goes in, then the box's step runs; values() is what the chain's boxes
// show then.
class PriceChain {
public:
    explicit PriceChain(CostingKind kind) : kind_(kind) {}
    CostingKind kind() const { return kind_; }
    LinePrices &prices() { return p_; }
    const LinePrices &prices() const { return p_; }
    // False (nothing done) for a box outside the chain.
    bool leave(const QString &field, const QVariantMap &typed, const ChainContext &c);
    // Takes typed values of the chain's boxes without a step.
    void take(const QVariantMap &typed);
    QVariantMap values() const;

private:
    CostingKind kind_;
    LinePrices p_;
};

}  // namespace lagerko
