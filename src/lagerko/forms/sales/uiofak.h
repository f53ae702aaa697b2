#pragma once

#include "lagerko/forms/shared/programdocumententry.h"
#include "lagerko/proc/sales/salessessions.h"

class QComboBox;

namespace ui {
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
    void lineShown(int row) override;

private:
    ServiceInvoiceSession &invoice() const { return sessionAs<ServiceInvoiceSession>(); }
    void buildHeader();
    void buildLines();
    bool customerLeft();
    void showCustomer(const QString &kupdob);
    bool bankLeft();
    bool tariffLeft();
    void upisiStavku();
    void setLineOpen(bool open);

    QString tarifa_;       // the tariff the next line written takes
    core::Decimal stopa_;  // and its rate
    QString lastText_;     // the line text last shown, offered to a new line

    ui::NumberBox *rokpla_;
    QComboBox *radnik_;
    ui::RowsModel *card_;  // "Kartica komitenta:"
};

}  // namespace lagerko
