#pragma once

#include "lagerko/forms/shared/programdocumentlist.h"
#include "lagerko/proc/sales/handoverlines.h"
#include "lagerko/proc/sales/invoiceprints.h"

class QTextDocument;

namespace lagerko {

// The list of the service invoices of a warehouse: new, change, delete,
// find, lock, posting "FAU", the three prints of the invoice and the period
// specification. Buttons made hidden hand the invoice's own lines to the
// fiscal printer and the till screens.
class Fakto : public ProgramDocumentList {
    Q_OBJECT
public:
    Fakto(Session &s, QWidget *parent = nullptr);

    // The layouts of "Račun", "Predracun" and "Avansni racun".
    enum class Print { Racun, Predracun, Avans };
    static QString layout(Print print);

protected:
    ui::DocumentEntry *makeEntry(const ui::DocumentContext &c) override;
    void removeDocument(const ui::DocumentContext &c) override;
    void print(const ui::DocumentContext &c) override;
    // The print preview, from which the user prints.
    virtual void showPrint(QTextDocument &doc, const QString &title);

private:
    void printRow(Print print);
    // The invoice's lines into the receipt buffer at the receipt's price,
    // then the receipt screen, then the list refilled.
    void handOver(ReceiptPrice price, const QString &screen);
    void printData(const QString &layout, const PrintData &data);
};

}  // namespace lagerko
