#pragma once

#include "common/data/entrylines.h"
#include "lagerko/forms/shared/programdocumententry.h"
#include "lagerko/proc/receipts/costingline.h"

#include <QHash>

class QLineEdit;

namespace ui {
class CodeBox;
class DateBox;
class NumberBox;
}  // namespace ui

namespace lagerko {

// "Uvozna kalkulacija": an import costing of one warehouse, the header with
// the supplier, the rates in force on its date and the invoice split into
// VAT classes, and the lines priced from the foreign price through the
// customs rate, rabat and dependent costs, box by box as they are left.
class Uikalku : public ProgramDocumentEntry {
    Q_OBJECT
public:
    Uikalku(Session &s, const ui::DocumentContext &c, QWidget *parent = nullptr);

protected:
    void opened() override;
    void takeHeader() override;
    void lineStarted() override;
    void lineShown(int row) override;

private:
    void buildHeader();
    // The class amounts under "Nabavka iz inostranstva" and their sums.
    QWidget *classGrid();
    void buildLines();
    void showHeaderValues();
    void showClasses();
    void readHeaderBoxes();
    void showRates();
    bool supplierLeft();
    bool articleLeft();
    bool tariffLeft();
    LinePrices prices() const;
    void showPrices(const LinePrices &p);
    ChainContext chain() const;
    // Runs a step of the price chain on the boxes.
    void step(const std::function<void(LinePrices &)> &f);
    void commitLine();

    CostingHeader &header_;  // the session's
    data::LineBuffer<CostingLine> &lines_;  // the session's
    QString naziv_, jm_;
    Decimal stopa_;

    ui::DateBox *datum_, *valuta_, *datrac_;
    ui::CodeBox *kupdob_;
    QLineEdit *brdok_, *magacin_, *nazdob_, *adresa_, *mesto_, *brdoki_;
    ui::NumberBox *euro_, *dolar_, *carinski_, *dobavljac_, *zavisni_, *pdv_, *koef_;
    QHash<int, ui::NumberBox *> classes_;
    ui::NumberBox *sumRoba_, *sumRobaPdv_, *sumZavisni_, *sumZavisniPdv_;

    ui::CodeBox *sifrob_, *tarifa_;
    QLineEdit *naziv_box_, *jm_box_, *stopaShown_;
    ui::NumberBox *lager_, *lagerNc_, *lagerVp_, *ambkol_, *paketa_;
    ui::NumberBox *kolicina_, *ceneur_, *dobcen_, *rabat_, *fakcena_, *zavtros_, *ncena_, *marza_, *pcena_;
};

}  // namespace lagerko
