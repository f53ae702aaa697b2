#pragma once

#include "lagerko/forms/shared/programdocumententry.h"
#include "lagerko/proc/receipts/receiptsessions.h"

namespace lagerko {

// "Kalkulacija": the older costing entry. The header page holds the
// supplier, dates, rates and the dependent-cost coefficient of the stored
// amounts; the lines page prices each article from the supplier's line
// amount through rabat and dependent cost to the purchase and wholesale
// price ("VP cena:" left stores the line). Saved as every costing is.
class Uikalk1 : public ProgramDocumentEntry {
    Q_OBJECT
public:
    Uikalk1(Session &s, const ui::DocumentContext &c, QWidget *parent = nullptr);

    Costing costing() const { return sessionAs<CostingSession>().document(); }

protected:
    void opened() override;
    void lineStarted() override;
    void linesShown() override;

private:
    CostingHeader &header() const;
    bool articleLeft();
    LinePrices prices() const;
    void showPrices(const LinePrices &p);
    ChainContext chain() const;

    Decimal uvecanje_;
    Decimal unitPrice_;  // the supplier price of one unit, from the line amount
    QVariantMap chosen_;  // the article last taken: code, name, unit
};

}  // namespace lagerko
