#pragma once

#include "lagerko/forms/shared/programdocumentlist.h"
#include "lagerko/proc/sales/handoverlines.h"
#include "lagerko/proc/sales/invoiceprints.h"

class QTextDocument;

namespace lagerko {

// "Fakturisanje robe": the goods invoices of a warehouse, with their entry,
// delete, lock, posting "FAR", prints and the period specification.
class Fakt : public ProgramDocumentList {
    Q_OBJECT
public:
    Fakt(Session &s, QWidget *parent = nullptr);

protected:
    ui::DocumentEntry *makeEntry(const ui::DocumentContext &c) override;
    void removeDocument(const ui::DocumentContext &c) override;
    // An invoice of a work order is changed and deleted in the workshop program.
    void changeDocument(const QVariantMap &row) override;
    void deleteDocument(const QVariantMap &row) override;
    void print(const ui::DocumentContext &c) override { printGoods(c, GoodsPrint::Racun); }
    // Shows a made print to the user (the print preview).
    virtual void showPrint(QTextDocument &doc, const QString &title);

private:
    static ProgramListDescription description();
    void printGoods(const ui::DocumentContext &c, GoodsPrint which);
    void printData(const QString &layout, const PrintData &data);
    // The invoice's lines into the receipt buffer at the receipt's price;
    // false when the invoice is not there.
    bool handOver(const ui::DocumentContext &c, ReceiptPrice price);
    void openForm(const QString &name);
};

}  // namespace lagerko
