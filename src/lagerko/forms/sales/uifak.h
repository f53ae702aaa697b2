#pragma once

#include "lagerko/forms/shared/programdocumententry.h"
#include "lagerko/proc/sales/salessessions.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class CodeBox;
class DateBox;
class NumberBox;
class RowsModel;
}  // namespace ui

namespace lagerko {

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
    void showHeaderState();
    bool customerLeft();
    bool bankLeft();
    void showCard();
    bool articleLeft();
    bool tariffLeft();
    void discountLeft();
    bool writeLine();
    void showMargins();
    void showEarlierSales();

    GoodsInvoiceEntry *entry_ = nullptr;  // the session's, once open

    // header
    ui::DateBox *datum_, *datprom_;
    ui::CodeBox *kupdob_, *banka_;
    QLineEdit *nazkom_, *rangk_, *koef_, *obrpor_, *vozac_, *vozilo_, *mprometa_, *bankText_;
    ui::NumberBox *rokpla_;
    QComboBox *radnik_;
    ui::RowsModel *card_;
    QLineEdit *fakturisano_, *placeno_, *saldo_;

    // lines
    ui::CodeBox *sifrob_, *tarifa_;
    QLineEdit *naziv_, *jm_;
    ui::NumberBox *stanje_, *npcena_, *kolicina_, *pcena_, *rabat_, *stopa_, *cenasapor_;
    ui::NumberBox *paketa_, *ambkol_;
    QPushButton *upisiStavku_;
    bool cenasaporTyped_ = false;
    core::Decimal ncena_;  // the stock row's purchase price of the line's article
    LineSidePanels *side_;
};

}  // namespace lagerko
