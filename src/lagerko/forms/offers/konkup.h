#pragma once

#include "lagerko/proc/offers/konkup.h"
#include "lagerko/proc/session.h"

#include <QWidget>

class QLineEdit;
class QTabWidget;
class QTableView;

namespace ui {
class CodeBox;
class NumberBox;
class RowsModel;
}  // namespace ui

namespace lagerko {

class ContactCard;

// "Kontakt sa komitentom": the customer's document card, its request for
// goods saved as one numbered batch, the notes of the contacts with it and
// its earlier requests, on four pages. Request lines not saved stay for the
// next opening in this run; notes not written are asked about before
// another partner's notes replace them or the window closes.
class Konkup : public QWidget {
    Q_OBJECT
public:
    Konkup(Session &s, QWidget *parent = nullptr);
    ~Konkup() override;

    QTabWidget *pages() const { return pages_; }
    const QList<ContactNote> &notes() const { return notes_; }
    const QList<RequestLine> &requests() const { return requests_; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    enum class Mode { None, Entry, Edit };
    QWidget *requestPage();
    QWidget *notesPage();
    QWidget *earlierPage();

    // page 2
    void unosZahteva();
    void ispravkaZahteva();
    void brisanjeZahteva();
    bool kolicinaLeft();
    void upisiUBazu();
    void showRequests();
    // page 3
    bool partnerLeft();
    // Asks about notes not written; false when the user keeps them (nothing to do).
    bool notesMayGo();
    void unosNapomene();
    void izmenaNapomene();
    bool napomenaLeft();
    void brisanjeNapomene();
    void upisiPromene();
    void showNotes(int current);
    int currentNote() const;
    void plain(const QString &text);
    // page 4
    void showEarlier();

    Session &s_;
    QTabWidget *pages_;
    ContactCard *card_;
    // page 2
    ui::CodeBox *sifrob_;
    QLineEdit *nazrob_, *jm_;
    ui::NumberBox *kolicina_;
    ui::RowsModel *requestRows_;
    QTableView *requestGrid_;
    QList<RequestLine> requests_;
    Mode straznja_ = Mode::None;
    // page 3
    ui::CodeBox *kupdob_;
    QString notesOf_;  // the partner whose notes the buffer holds
    QLineEdit *napomena_, *zvao_;
    ui::RowsModel *noteRows_;
    QTableView *noteGrid_;
    QList<ContactNote> notes_;
    Mode skonkup_ = Mode::None;
    // page 4
    ui::RowsModel *earlierRows_;
};

}  // namespace lagerko
