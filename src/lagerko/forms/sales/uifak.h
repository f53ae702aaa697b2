#pragma once

#include "lagerko/forms/shared/programdocumententry.h"
#include "lagerko/proc/sales/salessessions.h"

class QComboBox;
class QPushButton;

namespace ui {
class BoxPanel;
class NumberBox;
class RowsModel;
}  // namespace ui

namespace lagerko {

class CustomerCardPanel;
class LineSidePanels;

// "Fakturisanje": the entry of one goods invoice. Every line written,
// changed or deleted issues or gives back its stock at once; leaving the
// entry unsaved gives back what its unsaved lines issued. The invoice's
// sales person is the one chosen in "Komercijalista:".
class Uifak : public ProgramDocumentEntry {
    Q_OBJECT
public:
    Uifak(Session &s, const ui::DocumentContext &c, QWidget *parent = nullptr);

    GoodsInvoiceEntry *invoice() const;

protected:
    void opened() override;
    void takeHeader() override;
    void lineStarted() override;

private:
    void buildHeader();
    void buildLines();
    bool customerLeft();
    bool bankLeft();
    void showCard();
    bool articleLeft();
    bool tariffLeft();
    void discountLeft();
    void writeLine();
    void showMargins();

    ui::NumberBox *rokpla_;
    QComboBox *radnik_;
    CustomerCardPanel *card_;
    QPushButton *upisiStavku_;
    bool cenasaporTyped_ = false;
    core::Decimal ncena_;  // the stock row's purchase price of the line's article
    LineSidePanels *side_;
};

}  // namespace lagerko
