#pragma once

#include "lagerko/forms/shared/programdocumententry.h"
#include "lagerko/proc/sales/customercard.h"
#include "lagerko/proc/sales/salessessions.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class ChoiceBox;
class CodeBox;
class DateBox;
class NumberBox;
}  // namespace ui

namespace lagerko {

class LineSidePanels;


// The internal delivery note entry: its header, lines issued from stock as
// they are written and given back when the note is left unsaved, and the
// import of a loan's lines.
class Uiifak : public ProgramDocumentEntry {
    Q_OBJECT
public:
    Uiifak(Session &s, const ui::DocumentContext &c, QWidget *parent = nullptr);

    const InternalNoteEntry *note() const;
    // The customer's card, kept up to date but never shown.
    const CustomerCard &card() const { return card_; }

protected:
    void opened() override;
    void takeHeader() override;
    void lineStarted() override;

private:
    void fillHeader();
    void showCustomer();
    bool customerLeft();
    bool articleLeft();
    bool quantityLeft();
    bool rebateLeft();
    bool tariffLeft();
    void writeLine();
    void showSide();
    void importLoan();

    InternalNoteEntry *note_ = nullptr;  // the session's, once open

    QLineEdit *brdok_, *magacin_, *porez_, *naziv_, *adresa_, *mesto_, *brrev_;
    ui::DateBox *datum_;
    ui::CodeBox *kupdob_;
    ui::NumberBox *rokpla_, *rangk_, *koef_;
    QComboBox *radnik_;
    ui::ChoiceBox *otprema_;
    QPushButton *import_, *upisiStavku_;

    ui::CodeBox *sifrob_, *tarifa_;
    QLineEdit *nazrob_, *jm_;
    ui::NumberBox *kolicina_, *lager_, *npcena_, *rabat_, *pcena_, *cenasapor_, *stopa_, *paketi_, *ambkol_;
    Decimal ncena_;
    LineSidePanels *side_;
    CustomerCard card_;
};

}  // namespace lagerko
