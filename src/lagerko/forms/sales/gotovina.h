#pragma once

#include "lagerko/forms/sales/receiptscreen.h"
#include "lagerko/proc/sales/tillreceipt.h"

namespace lagerko {

// "Fiskalni racun" of the till, modeless (its caller stays usable): the
// quantity and price of a line can be changed; "Stampanje fiskalnog isecka"
// hands the receipt to the till program and marks the document.
class Gotovina : public ReceiptScreen {
    Q_OBJECT
public:
    Gotovina(Session &s, Receipt receipt, QWidget *parent = nullptr, TillPauses pauses = {});

protected:
    HandOver handOver(const Receipt &r, Pause &pause) override;

private:
    TillPauses pauses_;
};

}  // namespace lagerko
