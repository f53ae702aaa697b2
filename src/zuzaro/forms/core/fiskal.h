#pragma once

#include "zuzaro/proc/core/fiscalreceipt.h"

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace ui {
class NumberBox;
}

namespace zuzaro {

// An amount box of the fiscal windows, up to 999,999,999.99.
ui::NumberBox *fiscalAmountBox(const QString &name, QWidget *parent);
// A total of the fiscal windows, shown with its thousands grouped; Tab passes it.
QLineEdit *fiscalTotalBox(const QString &name, QWidget *parent);

// "Fiskalni racun": the hand-over lines of one order in an editable grid
// (an edited code, quantity or price counts the line, the total and the
// cash again; F8 removes the line), the total, "Gotovina:", "Povracaj:" and
// "PIB:". "Stampanje fiskalnog isecka" sends the receipt as the e-fiscal
// request of the order it was opened for; a receipt that did not go leaves
// the window open as it was. "Zatvori" writes nothing.
class Fiskal : public QDialog {
    Q_OBJECT
public:
    Fiskal(Session &s, FiscalReceipt receipt, QWidget *parent = nullptr);

    const FiscalReceipt &receipt() const { return receipt_; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void showLines();
    void showTotals();
    void cellEdited(int row, int column);
    void stampanje();

    Session &s_;
    FiscalReceipt receipt_;
    QTableWidget *grid_;
    QLineEdit *total_, *change_;
    ui::NumberBox *cash_;
    QLineEdit *pib_;
    bool filling_ = false;
};

}  // namespace zuzaro
