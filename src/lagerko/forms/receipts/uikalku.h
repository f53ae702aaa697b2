#pragma once

#include "lagerko/forms/shared/programdocumententry.h"
#include "lagerko/proc/receipts/costingsave.h"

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

private:
    CostingHeader &header() const;
    // The captions of the class grid under "Nabavka iz inostranstva".
    void captionClassGrid();
    void showClasses();
    bool articleLeft();
    ChainContext chain() const;
};

}  // namespace lagerko
