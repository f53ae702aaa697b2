#pragma once

#include "lagerko/forms/shared/receiptlinesmodel.h"
#include "lagerko/proc/sales/handover.h"
#include "lagerko/proc/sales/pause.h"
#include "lagerko/proc/session.h"

#include <QDialog>

class QTableView;

namespace ui {
class NumberBox;
}

namespace lagerko {

// The shape of the receipt screens "Fiskalni racun": the lines of one
// document in an editable grid (F8 removes the line), the total, the payment
// boxes "Gotovina:", "Cekovi - virmani:", "Kartica:" worked out from one
// another as each is left, the change "Povracaj:", and the buttons
// "Stampanje fiskalnog isecka" and "Zatvori". The screen works on its own
// copy of the lines. A receipt the device has closes the screen; one that
// did not go out leaves it open as it was.
class ReceiptScreen : public QDialog {
    Q_OBJECT
public:
    // The receipt of the document the screen is opened for: kind m.tipfak,
    // m.magacin, m.brdok and the lines of the line buffer pfakstav.
    static Receipt documentReceipt(const Session &s);

    ~ReceiptScreen() override;

protected:
    ReceiptScreen(Session &s, Receipt receipt, QList<ReceiptLinesModel::Column> columns, const QString &hint,
                  QWidget *parent);

    // Hands the receipt to the device; pauses go through `pause`.
    virtual HandOver handOver(const Receipt &r, Pause &pause) = 0;

    void reject() override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

    Session &s_;

private:
    void paymentLeft(QObject *box);
    void showPayments();
    void removeCurrentLine();
    void stampanje();

    Receipt receipt_;
    ReceiptLinesModel *model_;
    QTableView *grid_;
    QWidget *content_;
    ui::NumberBox *total_, *cash_, *cheques_, *card_, *change_;
    bool busy_ = false;
};

}  // namespace lagerko
