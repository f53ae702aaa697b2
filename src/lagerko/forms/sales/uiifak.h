#pragma once

#include "lagerko/forms/shared/programdocumententry.h"
#include "lagerko/proc/sales/customercard.h"
#include "lagerko/proc/sales/salessessions.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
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
    void lineStarted() override;

private:
    InternalNoteEntry &entry() const { return *sessionAs<InternalNoteSession>().entry(); }
    void showHeader();
    void showCustomer();
    bool customerLeft();
    bool articleLeft();
    bool quantityLeft();
    bool rebateLeft();
    bool tariffLeft();
    void writeLine();
    void showSide();
    void importLoan();

    ui::NumberBox *rokpla_;
    QComboBox *radnik_;
    QLineEdit *brrev_;
    QPushButton *upisiStavku_;
    Decimal ncena_;  // the stock row's purchase price of the line's article
    LineSidePanels *side_;
    CustomerCard card_;
};

}  // namespace lagerko
