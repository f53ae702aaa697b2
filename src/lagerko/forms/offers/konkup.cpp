/*
 * Builds one window of four tabs around a partner: its card, a list of requested goods, contact
 * notes and earlier requests. The partner box of the card leads: its code is copied to the notes
 * page when the card is made, and saving a request or showing earlier ones reads it directly.
 * requests_ and notes_ hold the data; the grids are refilled from them after a change, so a grid
 * row number is also the list index. straznja_ and skonkup_ say whether leaving a box adds a line,
 * changes one or does nothing. Unsaved requests pass through the scratch table ptraznja between
 * closing and the next opening.
 */
#include "lagerko/forms/offers/konkup.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/choicebox.h"
#include "common/ui/codebox.h"
#include "common/ui/enterkeys.h"
#include "common/ui/grid.h"
#include "common/ui/numberbox.h"
#include "common/ui/rowsmodel.h"
#include "lagerko/forms/core/commondialogs.h"
#include "lagerko/forms/reports/partnercard.h"
#include "lagerko/forms/shared/reportchoices.h"
#include "lagerko/forms/shared/windowgeometry.h"
#include "lagerko/proc/lookups.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace lagerko {

using namespace Qt::StringLiterals;
using core::Decimal;

// Page 1: the document card as the customer contact shows it.
class ContactCard : public PartnerCardWindow {
public:
    ContactCard(Session &s, QWidget *parent) : PartnerCardWindow(s, Kind::Documents, parent)
    {
        // Plain Qt::Widget flags make the card an ordinary child, so it is laid out inside the tab
        // instead of standing as a window of its own.
        setWindowFlags(Qt::Widget);
        // actions() returns its list by value, so removing an action from the widget does not
        // disturb the loop.
        for (QAction *a : actions())
            if (a->shortcut() == QKeySequence(Qt::Key_Escape))
                removeAction(a);  // the window has no Esc
        magacin_->clear();
        magacin_->setMaxLength(2);
        magacin_->setValidator(nullptr);
        documents_->setValue(1);
    }
    // Called from made() with the partner code of the card. It is empty until the Konkup
    // constructor sets it, which is why made() tests it first.
    std::function<void(const QString &)> built;

protected:
    void made() override
    {
        if (built)
            built(choiceCode(partnerBox()));
    }
};

namespace {

// The parent given here matters beyond ownership: napomenaLeft tells the "Unos" buttons of two
// pages apart by their parent widget.
QPushButton *button(const QString &caption, QWidget *parent, QHBoxLayout *row)
{
    auto *b = new QPushButton(caption, parent);
    row->addWidget(b);
    return b;
}

// The keys are the column names of ptraznja, which the grid model looks up. Decimal is not a type
// QVariant knows by itself, so it is wrapped with fromValue; staje is fixed at 1, as in the insert
// of closeEvent.
QVariantMap requestRow(const RequestLine &l)
{
    return {{u"datum"_s, l.datum}, {u"vreme"_s, l.vreme}, {u"kupdob"_s, l.kupdob}, {u"sifrob"_s, l.sifrob},
            {u"nazrob"_s, l.nazrob}, {u"kolicina"_s, QVariant::fromValue(l.kolicina)}, {u"cena"_s, QVariant::fromValue(l.cena)},
            {u"rabat"_s, QVariant::fromValue(l.rabat)}, {u"staje"_s, 1}};
}

}  // namespace

Konkup::Konkup(Session &s, QWidget *parent) : QWidget(parent, Qt::Window), s_(s)
{
    setObjectName(u"konkup"_s);
    setWindowTitle(u"Kontakt sa komitentom"_s);
    auto *layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    layout->addWidget(pages_);
    card_ = new ContactCard(s_, pages_);
    pages_->addTab(card_, u"Kartica kupca"_s);
    pages_->addTab(requestPage(), u"Zahtev kupca za robom"_s);
    pages_->addTab(notesPage(), u"Dogovor sa kupcom"_s);
    pages_->addTab(earlierPage(), u"Prethodni zahtevi "_s);
    // Index 3 is the fourth tab. Its rows are read again at each switch to it, so they follow the
    // partner chosen in the card since the last visit.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 3)
            showEarlier();
    });
    // Must come after notesPage(), which creates the kupdob_ box written to here. The notes
    // themselves are read in partnerLeft.
    card_->built = [this](const QString &kupdob) { kupdob_->setText(kupdob); };
    ui::installEnterKeys(this);
    rememberWindow(s_, this);
    card_->findChild<QLineEdit *>(u"magacin"_s)->setFocus();
}

Konkup::~Konkup() = default;

// ---------------------------------------------------------------- page 2

QWidget *Konkup::requestPage()
{
    auto *page = new QWidget(pages_);
    auto *layout = new QVBoxLayout(page);
    const data::Table &fields = s_.scratch->schema().at(u"ptraznja"_s);
    auto *boxes = new ui::BoxPanel(&fields, page);
    sifrob_ = choiceBox(s_, *boxes, Choice::Article, u"Sifra robe:"_s);
    nazrob_ = choiceName(sifrob_);
    jm_ = ui::shown(boxes->text(u"jm"_s, u"JM:"_s, 3));
    kolicina_ = boxes->number(u"kolicina"_s, u"Kolicina:"_s, 12, 3);
    layout->addWidget(boxes);
    // Both boxes start locked, so nothing can be typed without a mode: unosZahteva opens both,
    // ispravkaZahteva opens the quantity.
    for (QWidget *w : {static_cast<QWidget *>(sifrob_), static_cast<QWidget *>(kolicina_)})
        qobject_cast<QLineEdit *>(w)->setReadOnly(true);
    // The unit is looked up again for each named article; an unknown code empties the box, so the
    // unit of the previous article does not linger.
    connect(sifrob_, &ui::CodeBox::named, this, [this](const QString &code) {
        const data::Found<Artikal> a = findArticle(s_.db(), code);
        jm_->setText(a ? a->jm : QString());
    });
    // Leaving the quantity box is what completes an entry or a change; there is no separate
    // confirm button. With straznja_ at None the call changes nothing.
    ui::whenLeft(kolicina_, [this] { return kolicinaLeft(); });

    requestRows_ = new ui::RowsModel(fields,
                                     {{u"datum"_s, u"Datum"_s}, {u"vreme"_s, u"Vreme"_s}, {u"sifrob"_s, u"Sifra robe"_s},
                                      {u"nazrob"_s, u"Naziv robe"_s}, {u"kolicina"_s, u"Kolicina"_s}, {u"cena"_s, u"Cena"_s},
                                      {u"rabat"_s, u"Rabat"_s}},
                                     this);
    requestGrid_ = ui::makeGrid(requestRows_, page, u"zahtevi"_s);
    ui::fitColumns(requestGrid_, fields, {{u"datum"_s, u"Datum"_s}, {u"vreme"_s, u"Vreme"_s}, {u"sifrob"_s, u"Sifra robe"_s},
                                          {u"nazrob"_s, u"Naziv robe"_s}, {u"kolicina"_s, u"Kolicina"_s},
                                          {u"cena"_s, u"Cena"_s}, {u"rabat"_s, u"Rabat"_s}});
    layout->addWidget(requestGrid_, 1);
    auto *buttons = new QHBoxLayout;
    connect(button(u"Unos"_s, page, buttons), &QPushButton::clicked, this, &Konkup::unosZahteva);
    connect(button(u"Ispravka"_s, page, buttons), &QPushButton::clicked, this, &Konkup::ispravkaZahteva);
    connect(button(u"Brisanje"_s, page, buttons), &QPushButton::clicked, this, &Konkup::brisanjeZahteva);
    connect(button(u"Odustani"_s, page, buttons), &QPushButton::clicked, this, [this] {
        straznja_ = Mode::None;
        requestGrid_->setFocus();
    });
    connect(button(u"Upisi u bazu"_s, page, buttons), &QPushButton::clicked, this, &Konkup::upisiUBazu);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // the lines a window of this run left unsaved come back, and are this window's own now
    QSqlQuery q = s_.scratch->exec(u"SELECT datum, vreme, kupdob, sifrob, nazrob, kolicina, cena, rabat FROM ptraznja ORDER BY id"_s);
    while (q.next())
        requests_.append({q.value(0).toDate(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                          q.value(4).toString(), Decimal::fromVariant(q.value(5)), Decimal::fromVariant(q.value(6)),
                          Decimal::fromVariant(q.value(7))});
    // Once read, the lines live in requests_ alone. Left in the table, they would be loaded again
    // by another window and doubled by the inserts of closeEvent.
    s_.scratch->exec(u"DELETE FROM ptraznja"_s);
    showRequests();
    return page;
}

void Konkup::showRequests()
{
    QList<QVariantMap> rows;
    for (const RequestLine &l : requests_)
        rows << requestRow(l);
    // Read before setRows, because refilling the model can lose the current index. The clamp below
    // keeps the position where it can: with row 2 current and two lines left it gives row 1, and
    // with no current row (-1) it gives row 0. An empty list sets no row.
    const int current = requestGrid_->currentIndex().row();
    requestRows_->setRows(rows);
    if (!rows.isEmpty())
        requestGrid_->setCurrentIndex(requestRows_->index(std::clamp(current, 0, int(rows.size()) - 1), 0));
}

void Konkup::unosZahteva()
{
    // Tells kolicinaLeft to append a line instead of changing the current one. The focus then goes
    // from the article to the quantity, whose leaving ends the entry.
    straznja_ = Mode::Entry;
    s_.m.sifrob = Publics::blanks(13);
    s_.m.nazrob = Publics::blanks(30);
    kolicina_->setValue(Decimal());
    sifrob_->setReadOnly(false);
    kolicina_->setReadOnly(false);
    sifrob_->setFocus();
}

void Konkup::ispravkaZahteva()
{
    const int row = requestGrid_->currentIndex().row();
    if (row < 0 || row >= requests_.size())
        return;
    // Only the quantity is opened by this path. The row is not remembered: kolicinaLeft asks the
    // grid again and changes the line that is current at that moment.
    straznja_ = Mode::Edit;
    kolicina_->setReadOnly(false);
    kolicina_->setFocus();
}

void Konkup::brisanjeZahteva()
{
    const int row = requestGrid_->currentIndex().row();
    if (row < 0 || row >= requests_.size())
        return;
    s_.m.oli = u"N"_s;
    if (upitaj(s_, this)) {
        // Only the list in memory changes; the database is not touched until upisiUBazu.
        requests_.removeAt(row);
        showRequests();
    }
    requestGrid_->setFocus();
}

// Finishes what unosZahteva or ispravkaZahteva began. It returns true in every branch, so this
// handler never objects to the box being left.
bool Konkup::kolicinaLeft()
{
    const QDateTime now = QDateTime::currentDateTime();
    if (straznja_ == Mode::Entry) {
        const QString code = choiceCode(sifrob_);
        // Without an article there is no line to add. Returning here skips the reset of straznja_,
        // so the entry stays open and can be completed once a code is given.
        if (code.isEmpty()) {
            sifrob_->setFocus();
            return true;
        }
        requests_.append(requestLine(s_.db(), s_.m.sifkupdob, code, kolicina_->value(), now));
        // With no current row showRequests stands on row 0, so the new line is then chosen
        // explicitly: it is last in the list, row 3 when there are now four.
        requestGrid_->setCurrentIndex({});
        showRequests();
        requestGrid_->setCurrentIndex(requestRows_->index(int(requests_.size()) - 1, 0));
    } else if (straznja_ == Mode::Edit) {
        const int row = requestGrid_->currentIndex().row();
        if (row >= 0 && row < requests_.size()) {
            // The new quantity must be in the line before refreshRequestLine gets it, and the grid
            // is redrawn last to show the result of both.
            requests_[row].kolicina = kolicina_->value();
            refreshRequestLine(s_.db(), requests_[row]);
            showRequests();
        }
    }
    // Ends the mode; otherwise leaving the box again would append the same article a second time.
    straznja_ = Mode::None;
    return true;
}

void Konkup::upisiUBazu()
{
    // The whole list goes to one call, under the partner of the card page. The lines are dropped
    // only on success, so after a failure they are still there to be saved again.
    if (upisiZahtev(s_.db(), s_.ui(), choiceCode(card_->partnerBox()), requests_, QDateTime::currentDateTime())) {
        requests_.clear();
        showRequests();
    }
}

// ---------------------------------------------------------------- page 3

QWidget *Konkup::notesPage()
{
    auto *page = new QWidget(pages_);
    auto *layout = new QVBoxLayout(page);
    const data::Table &fields = s_.scratch->schema().at(u"pkonkup"_s);
    auto *boxes = new ui::BoxPanel(&fields, page);
    kupdob_ = choiceBox(s_, *boxes, Choice::Partner, QString::fromUtf16(u"Šifra komitenta:"));
    napomena_ = boxes->text(u"napomena"_s, u"Napomena:"_s, 100, false);
    napomena_->setReadOnly(true);
    zvao_ = boxes->text(u"zvao"_s, u"Kontakt obavio:"_s, 10);
    layout->addWidget(boxes);
    ui::whenLeft(kupdob_, [this] { return partnerLeft(); });
    ui::whenLeft(napomena_, [this] { return napomenaLeft(); });
    // The name typed here is not put into a note yet; napomenaLeft reads it when it adds one, so
    // it serves for several notes in a row.
    ui::whenLeft(zvao_, [this] {
        noteGrid_->setFocus();
        return true;
    });

    const QList<ui::RegisterColumn> columns{{u"datum"_s, u"Datum"_s}, {u"vreme"_s, u"Vreme"_s},
                                            {u"napomena"_s, u"Napomena"_s}, {u"zvao"_s, u"Zvao"_s}};
    noteRows_ = new ui::RowsModel(fields, columns, this);
    noteGrid_ = ui::makeGrid(noteRows_, page, u"napomene"_s);
    ui::fitColumns(noteGrid_, fields, columns);
    // The selection model belongs to the model the grid has now; giving the grid another model
    // would replace it and lose this connection.
    connect(noteGrid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        // While a note is being typed the box is left alone, so moving in the grid does not
        // overwrite the text. The row is checked against notes_ because the handler also runs
        // while the grid is being refilled.
        if (skonkup_ == Mode::None && i.isValid() && i.row() < notes_.size())
            napomena_->setText(notes_[i.row()].napomena);
    });
    layout->addWidget(noteGrid_, 1);
    auto *buttons = new QHBoxLayout;
    connect(button(u"Unos"_s, page, buttons), &QPushButton::clicked, this, &Konkup::unosNapomene);
    connect(button(u"Izmena"_s, page, buttons), &QPushButton::clicked, this, &Konkup::izmenaNapomene);
    connect(button(u"Brisanje"_s, page, buttons), &QPushButton::clicked, this, &Konkup::brisanjeNapomene);
    connect(button(u"Upisi promene"_s, page, buttons), &QPushButton::clicked, this, &Konkup::upisiPromene);
    // Unlike the button of the same name on the request page, this one closes the window, and so
    // passes through closeEvent and its question about unwritten notes.
    connect(button(u"Odustani"_s, page, buttons), &QPushButton::clicked, this, &QWidget::close);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return page;
}

// The result is false in one case: the user chose to write and upisiNapomene failed. With nothing
// unwritten, or after the answer no, it is true. notes_ is not emptied here; that is left to the
// caller.
bool Konkup::notesMayGo()
{
    const bool unwritten = std::any_of(notes_.cbegin(), notes_.cend(), [](const ContactNote &n) { return !n.stored; });
    if (!unwritten)
        return true;
    if (s_.ui().question(u"Pitanje"_s, u"Napomene nisu upisane. Da li ih upisujete pre nego sto odete dalje?"_s))
        return upisiNapomene(s_.db(), s_.ui(), notes_);
    return true;  // left unwritten on purpose
}

bool Konkup::partnerLeft()
{
    const QString code = choiceCode(kupdob_);
    // Asked only when the partner really changes, and before notesOf_ and notes_ do, so a write
    // still gets the old partner's notes and a failed one leaves them in place.
    if (code != notesOf_ && !notesMayGo())
        return false;
    notesOf_ = code;
    notes_ = contactNotes(s_.db(), code);
    // Stands on the last note, row 2 of three. With no notes this passes -1, which showNotes never
    // uses because it sets no row for an empty list.
    showNotes(int(notes_.size()) - 1);
    zvao_->setFocus();
    return true;
}

// Takes the wanted row and pulls it into range, so callers may pass the index of a note just
// removed: after deleting row 2 of three, row 1 becomes current. Setting the row also fills
// napomena_ through the currentChanged handler when no mode is on.
void Konkup::showNotes(int current)
{
    QList<QVariantMap> rows;
    for (const ContactNote &n : notes_)
        rows << QVariantMap{{u"kupdob"_s, n.kupdob}, {u"datum"_s, n.datum},  {u"vreme"_s, n.vreme},
                            {u"napomena"_s, n.napomena}, {u"zvao"_s, n.zvao}, {u"staje"_s, n.stored ? 0 : 1}};
    noteRows_->setRows(rows);
    if (!rows.isEmpty())
        noteGrid_->setCurrentIndex(noteRows_->index(std::clamp(current, 0, int(rows.size()) - 1), 0));
}

// Gives an index valid for notes_, or -1 when the grid has no current row; callers must test for
// it before indexing.
int Konkup::currentNote() const
{
    const int row = noteGrid_->currentIndex().row();
    return row >= 0 && row < notes_.size() ? row : -1;
}

void Konkup::plain(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, u"Poruka"_s, text, QMessageBox::Ok, this);
    box.exec();
}

void Konkup::unosNapomene()
{
    skonkup_ = Mode::Entry;
    napomena_->clear();
    napomena_->setReadOnly(false);
    napomena_->setFocus();
}

void Konkup::izmenaNapomene()
{
    const int row = currentNote();
    if (row < 0)
        return;
    // Only notes not yet written can be changed or deleted; one with stored set is refused before
    // any mode begins.
    if (notes_[row].stored) {
        plain(u"Ne mozete menjati starije napomene!"_s);
        return;
    }
    skonkup_ = Mode::Edit;
    napomena_->setText(notes_[row].napomena);
    napomena_->setReadOnly(false);
    napomena_->setFocus();
}

bool Konkup::napomenaLeft()
{
    if (skonkup_ == Mode::None)
        return true;
    // The mode is cleared before anything else, so a further leaving of the box, as when a message
    // takes the focus, cannot add the note twice. It also lets showNotes put the text of the
    // current row into the box.
    const Mode mode = std::exchange(skonkup_, Mode::None);
    napomena_->setReadOnly(true);
    if (mode == Mode::Entry) {
        const QDateTime now = QDateTime::currentDateTime();
        // The note belongs to notesOf_, the partner whose notes are on show, and not to whatever
        // code stands in kupdob_. The last value, stored, is false, which marks it for
        // upisiNapomene and for the question in notesMayGo.
        notes_.append({notesOf_, now.date(), now.time().toString(u"HH:mm:ss"_s), napomena_->text().trimmed(),
                       zvao_->text().trimmed(), false});
        showNotes(int(notes_.size()) - 1);
    } else if (const int row = currentNote(); row >= 0) {
        // Checked again although izmenaNapomene did so, because the current row can have moved to
        // a written note while the text was being typed.
        if (notes_[row].stored) {
            plain(u"Ne mozete menjati stare napomene!"_s);
        } else {
            notes_[row].napomena = napomena_->text().trimmed();
            showNotes(row);
        }
    }
    // Two pages have a button captioned "Unos", so the caption alone is not enough; the parent
    // picks the one on the page of napomena_. With the focus there the next note can be started
    // from the keyboard.
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b->text() == u"Unos" && b->parentWidget() == napomena_->parentWidget()->parentWidget())
            b->setFocus();
    return true;
}

void Konkup::brisanjeNapomene()
{
    const int row = currentNote();
    if (row < 0)
        return;
    if (notes_[row].stored) {
        plain(u"Ne mozete brisati staru napomenu!"_s);
    } else {
        s_.m.oli = u"N"_s;
        if (upitaj(s_, this)) {
            notes_.removeAt(row);
            showNotes(row);
        }
    }
    noteGrid_->setFocus();
}

void Konkup::upisiPromene()
{
    // Redrawn on the same row after a successful write, so that staje in the grid follows the
    // stored flags. After a failure grid and list stay as they were.
    if (upisiNapomene(s_.db(), s_.ui(), notes_))
        showNotes(currentNote());
}

// ---------------------------------------------------------------- page 4

QWidget *Konkup::earlierPage()
{
    auto *page = new QWidget(pages_);
    auto *layout = new QVBoxLayout(page);
    const data::Table &fields = s_.scratch->schema().at(u"ptraznja1"_s);
    const QList<ui::RegisterColumn> columns{{u"datum"_s, u"Datum"_s}, {u"vreme"_s, u"Vreme"_s},
                                            {u"sifrob"_s, u"Sifra robe"_s}, {u"nazrob"_s, u"Naziv robe"_s},
                                            {u"kolicina"_s, u"Kolicina"_s}};
    earlierRows_ = new ui::RowsModel(fields, columns, this);
    QTableView *grid = ui::makeGrid(earlierRows_, page, u"prethodni"_s);
    ui::fitColumns(grid, fields, columns);
    layout->addWidget(grid);
    return page;
}

void Konkup::showEarlier()
{
    // Replaces all rows of the page with those of the partner now in the card.
    earlierRows_->setRows(earlierRequests(s_.db(), choiceCode(card_->partnerBox())));
}

void Konkup::closeEvent(QCloseEvent *e)
{
    notesMayGo();
    // unsaved request lines wait in the workstation's buffer for the next opening
    for (const RequestLine &l : requests_)
        s_.scratch->exec(u"INSERT INTO ptraznja (datum, vreme, kupdob, sifrob, nazrob, kolicina, cena, rabat, staje) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)"_s,
                         {l.datum, l.vreme, l.kupdob, l.sifrob, l.nazrob, l.kolicina.toString(3), l.cena.toString(2),
                          l.rabat.toString(2)});
    // The lines are in ptraznja now; kept here as well, they would be inserted again if the same
    // window were closed a second time.
    requests_.clear();
    e->accept();
}

}  // namespace lagerko
