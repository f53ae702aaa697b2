#pragma once

#include "common/data/entrylines.h"
#include "lagerko/forms/shared/programdocumententry.h"
#include "lagerko/proc/receipts/receiptsessions.h"

class QLineEdit;

namespace ui {
class CodeBox;
class DateBox;
class NumberBox;
}  // namespace ui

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

    Costing costing() const { return session_.document(); }

protected:
    void opened() override;
    void takeHeader() override;
    void lineStarted() override;
    void lineShown(int row) override;
    void linesShown() override;

private:
    void showHeader();
    void readHeader();
    bool supplierLeft();
    bool articleLeft();
    bool tariffLeft();
    void storeLine();
    LinePrices prices() const;
    void showPrices(const LinePrices &p);
    ChainContext chain() const;

    CostingSession &session_;
    Decimal uvecanje_;
    Decimal ambkol_;
    Decimal unitPrice_;  // the supplier price of one unit, from the line amount
    QString chosen_, nazrob_, jm_, tarifa_;
    Decimal stopa_;
    data::LineBuffer<CostingLine> &lines_;  // the session's

    ui::DateBox *datum_, *valuta_, *datrac_;
    ui::CodeBox *kupdob_;
    QLineEdit *nazdob_, *adresa_, *mesto_, *brdoki_;
    ui::NumberBox *zavisni_, *dobavljac_, *euro_, *dolar_, *carinski_, *koef_, *pdvHeader_;
    ui::CodeBox *sifrob_, *tarifa_Box_;
    QLineEdit *naziv_, *jmBox_, *stopaBox_;
    ui::NumberBox *ambkolBox_, *paketa_, *kolicina_, *ceneur_, *dobcen_, *rabat_, *fakcena_, *zavtros_, *ncena_,
        *marza_, *pcena_, *lagerKol_, *lagerNc_, *lagerPc_;
};

}  // namespace lagerko
