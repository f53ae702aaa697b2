#pragma once

#include "lagerko/forms/shared/programdocumententry.h"
#include "lagerko/proc/receipts/costingsave.h"

namespace lagerko {

// "Nabavka u zemlji": a domestic costing, its header with the supplier's
// invoice in VAT classes and its lines priced along the chain from the
// supplier's price to the retail price as the boxes are left.
class Uikalk : public ProgramDocumentEntry {
    Q_OBJECT
public:
    Uikalk(Session &s, const ui::DocumentContext &c, QWidget *parent = nullptr);

protected:
    void opened() override;
    void takeHeader() override;
    void lineStarted() override;
    void lineShown(int row) override;
    void linesShown() override;
    QVariantMap typedLine() const override;

private:
    CostingHeader &header() const;
    void showClasses();
    void showCoefficient();
    void showPrices();
    ChainContext chainContext() const;
    bool articleLeft();

    Decimal uvecanje_;
    PriceChain chain_{CostingKind::Domestic};
};

}  // namespace lagerko
