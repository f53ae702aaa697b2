#pragma once

#include "lagerko/forms/shared/programdocumententry.h"
#include "lagerko/proc/sales/salessessions.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class ChoiceBox;
class CodeBox;
class DateBox;
class NumberBox;
class RowsModel;
}  // namespace ui

namespace lagerko {

// The entry of one service invoice: a header page with the customer, the
// terms, the sales person, the kind of service and the bank, and a lines
// page of free texts with quantity, unit, tariff and prices. The invoice and
// its lines are ServiceInvoiceEntry's, which also claims it; nothing moves
// stock.
class Uiofak : public ProgramDocumentEntry {
    Q_OBJECT
public:
    Uiofak(Session &s, const ui::DocumentContext &c, QWidget *parent = nullptr);

protected:
    void opened() override;
    void takeHeader() override;
    void lineStarted() override;

private:
    void buildHeader();
    void buildLines();
    void showHeaderValues();
    bool customerLeft();
    void showCustomer(const QString &kupdob);
    bool bankLeft();
    bool tariffLeft();
    void upisiStavku();
    void setLineOpen(bool open);

    ServiceInvoiceEntry *entry_ = nullptr;  // the session's, once open
    QString tarifa_;        // the tariff the next line written takes
    core::Decimal stopa_;   // and its rate

    QLineEdit *brdok_, *magacin_, *naziv_, *adresa_, *mesto_, *bankName_, *mprometa_;
    ui::DateBox *datum_, *datprom_;
    ui::CodeBox *kupdob_, *banka_, *tarifaBox_;
    ui::NumberBox *rabat_, *koef_, *fakturisano_, *placeno_, *saldo_, *rokpla_;
    QComboBox *radnik_;
    ui::ChoiceBox *otprema_;
    ui::RowsModel *card_;  // "Kartica komitenta:"
    QPlainTextEdit *stavka_;
    QLineEdit *jm_;
    ui::NumberBox *kolicina_, *pcena_, *stopaBox_, *cenasapor_;
    QPushButton *upisi_;
};

}  // namespace lagerko
