#pragma once

#include "lagerko/forms/sales/receiptscreen.h"
#include "lagerko/proc/sales/fiscalreceipt.h"

namespace lagerko {

// "Fiskalni racun" of the fiscal printer, modal: the name, quantity and
// price of a line can be changed; "Stampanje fiskalnog isecka" writes the
// receipt table for the printer's driver and marks the invoice fiscalised.
class Fiskal : public ReceiptScreen {
    Q_OBJECT
public:
    Fiskal(Session &s, Receipt receipt, QWidget *parent = nullptr, FiscalPauses pauses = {});

protected:
    HandOver handOver(const Receipt &r, Pause &pause) override;

private:
    FiscalPauses pauses_;
};

}  // namespace lagerko
