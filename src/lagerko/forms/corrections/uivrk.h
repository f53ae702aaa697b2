#pragma once

#include "lagerko/forms/shared/programdocumententry.h"
#include "lagerko/proc/corrections/issuecorrectionsession.h"

class QComboBox;
class QPushButton;

namespace ui {
class NumberBox;
}  // namespace ui

namespace lagerko {

class CustomerCardPanel;
class LineSidePanels;

// The entry of a VRK ("VRK - storno izlaza:"), and as Uikalo and Uirev of a
// KALO and a loan: modeless and maximised, its header with the customer's
// card from the kind's own documents, its lines issued from stock as they
// are written and given back when the entry is left by its close box. No
// Esc, no F8 and no cancel button.
class Uivrk : public ProgramDocumentEntry {
    Q_OBJECT
public:
    Uivrk(Session &s, const ui::DocumentContext &c, QWidget *parent = nullptr) : Uivrk(s, IssueKind::Vrk, c, parent) {}

    const IssueCorrectionEntry *document() const;

protected:
    Uivrk(Session &s, IssueKind kind, const ui::DocumentContext &c, QWidget *parent);

    void opened() override;
    void takeHeader() override;
    void lineStarted() override;

private:
    IssueCorrectionEntry &entry() const { return *sessionAs<IssueCorrectionSession>().entry(); }
    bool warehouseLeft();
    bool customerLeft();
    void showCustomer();
    void showCard();
    bool articleLeft();
    bool quantityLeft();
    bool rebateLeft();
    bool tariffLeft();
    void writeLine();

    IssueKind kind_;
    ui::NumberBox *rokpla_;
    QComboBox *radnik_;
    QPushButton *upisiStavku_;
    core::Decimal ncena_;  // the line's purchase price: the stock row's, KALO's newest
    CustomerCardPanel *card_;
    LineSidePanels *side_;
};

// "Kalo-rastur-reprezentacija:": a KALO, of the kind "Kalo", "Istek roka" or
// "Reprezentacija", its lines at the article's newest purchase price and tariff.
class Uikalo : public Uivrk {
    Q_OBJECT
public:
    Uikalo(Session &s, const ui::DocumentContext &c, QWidget *parent = nullptr) : Uivrk(s, IssueKind::Kalo, c, parent) {}
};

// "Revers:": a loan.
class Uirev : public Uivrk {
    Q_OBJECT
public:
    Uirev(Session &s, const ui::DocumentContext &c, QWidget *parent = nullptr) : Uivrk(s, IssueKind::Revers, c, parent) {}
};

}  // namespace lagerko
