#pragma once

#include "common/data/entrylines.h"
#include "lagerko/forms/receipts/receiptboxes.h"
#include "lagerko/forms/shared/programdocumententry.h"
#include "lagerko/proc/receipts/costingsave.h"

#include <QHash>

#include <functional>
#include <memory>

class QLineEdit;

namespace ui {
class CodeBox;
class DateBox;
class NumberBox;
}  // namespace ui

namespace lagerko {

// "Nabavka u zemlji": a domestic costing, its header with the supplier's
// invoice in VAT classes and its lines priced along the chain from the
// supplier's price to the retail price as the boxes are left.
class Uikalk : public ProgramDocumentEntry {
    Q_OBJECT
public:
    Uikalk(Session &s, const ui::DocumentContext &c, QWidget *parent = nullptr);

    // The costing as the save would write it now.
    Costing costing() const;

protected:
    void opened() override;
    void takeHeader() override;
    void lineStarted() override;
    void lineShown(int row) override;
    void linesShown() override;
    QHash<QString, Decimal> totals() const override;

private:
    void buildHeader();
    void buildLines();
    void fillHeader(const CostingHeader &h);
    void showClasses();
    void showCoefficient();
    // The price boxes typed since they were last shown go into the line's
    // prices, `step` runs, and every price box shows the prices again.
    void chain(const std::function<void(LinePrices &)> &step);
    void showPrices();
    ChainContext chainContext() const;
    bool supplierLeft();
    bool articleLeft();
    void commitLine();

    data::LineBuffer<CostingLine> &lines_;  // the session's
    CostingHeader &h_;
    Decimal uvecanje_;
    LinePrices p_;

    ui::DateBox *datum_, *valuta_, *datrac_;
    std::unique_ptr<PartnerBoxes> partner_;
    QLineEdit *brdoki_;
    ui::NumberBox *euro_, *dolar_, *carinski_, *dobavljac_, *zavisni_, *pdv_, *koef_;
    QHash<ClassBox, ui::NumberBox *> classes_;

    std::unique_ptr<ArticleBoxes> article_;
    ui::NumberBox *paketa_;
    QList<std::pair<Decimal LinePrices::*, ui::NumberBox *>> priceBoxes_;
};

}  // namespace lagerko
