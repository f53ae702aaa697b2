/*
 * Tests the vehicle register and its notes window through clicks and typed keys, and the yes/no
 * question on its own. Each database test makes two fresh databases, trade and service, and puts a
 * Workstation on them, which ties a session to prompts that record messages and questions instead
 * of showing them. Rows are inserted before the form opens, and results are read back by SQL past
 * the form. Two Workstations on the same databases play two users at once. Message counts run on
 * through a test, so each check depends on the steps before it.
 */
#include "../proc/serviceprompts.h"
#include "formhelpers.h"
#include "testdb.h"
#include "zuzaro/forms/core/napomena.h"
#include "zuzaro/forms/core/questions.h"
#include "zuzaro/forms/core/vozila.h"
#include "zuzaro/proc/core/vehicles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One workstation of the workshop on the two containers.
struct Workstation {
    // Declared before the session, so it is destroyed after it and the session's pointer to it
    // stays valid for the session's whole life.
    ServicePrompts prompts;
    zuzaro::Session s;
    // The session points at this object's own prompts, so a Workstation must stay where it was
    // built: a copy's session would still point at the first one's prompts.
    Workstation(const testsupport::TestDatabase &trade, const testsupport::TestDatabase &service)
    {
        s.korvan = trade.connect(u"korvan"_s);
        s.servis = service.connect(u"zuzaro"_s);
        s.prompts = &prompts;
    }
    // Reads the first value as text; NULL and an empty text compare alike.
    QString value(const QString &sql, const QVariantList &binds = {}) const { return s.servis->scalar(sql, binds).toString(); }
};

using formtesting::button;

// Types and presses Enter as a user would; the refusals come once the key is handled.
void typeAndEnter(QWidget *form, const QString &text)
{
    formtesting::typeAndEnter(form, text);
    QTest::qWait(20);
}

}  // namespace

// Qt Test runs a slot once for each row of its _data twin, here once per engine, and QFETCH picks
// up the driver. The question test has no twin and runs once, without a database.
class TstVozila : public QObject {
    Q_OBJECT

private slots:
    void aPlateIsRefusedOnAddAndOnEdit_data() { formtesting::engines(); }
    void aPlateIsRefusedOnAddAndOnEdit();
    void nearestPlateAndTheNotesMark_data() { formtesting::engines(); }
    void nearestPlateAndTheNotesMark();
    void notesOfTwoWorkstations_data() { formtesting::engines(); }
    void notesOfTwoWorkstations();
    void upitaj1AnswersNoUnlessDa();

private:
    // Writes straight to the table, past the form's checks. Owner and notes mark are left out, so
    // a vehicle starts without either.
    static void addVehicle(zuzaro::Session &s, const QString &sifra, const QString &registra)
    {
        s.servis->exec(u"INSERT INTO vozila (sifra, registra, marka, klima, menjac, tipmot) VALUES (?, ?, 'IMT', 'D', 1, 1)"_s,
                       {sifra, registra});
    }
};

void TstVozila::aPlateIsRefusedOnAddAndOnEdit()
{
    QFETCH(data::Driver, driver);
    testsupport::TestDatabase trade(driver), service(driver);
    Workstation w(trade, service);
    addVehicle(w.s, u"000001"_s, u"NS-100-AA"_s);
    addVehicle(w.s, u"000002"_s, u"BG-200-BB"_s);
    // Partners live in the trade database and vehicles in the service one, so the owner check has
    // to look across both.
    w.s.korvan->exec(u"INSERT INTO kupdob (kupdob, naziv, adresa, mesto) VALUES ('00012', 'AGRO DOO', 'PUT 1', 'SID')"_s);

    zuzaro::Vozila form(w.s);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.windowTitle(), u"Evidencija vozila"_s);
    // The frame counts too, so title bar and borders must fit in 1366 x 768; on failure the actual
    // size is printed.
    QVERIFY2(form.frameGeometry().width() <= 1366 && form.frameGeometry().height() <= 768,
             qPrintable(u"%1 x %2"_s.arg(form.frameGeometry().width()).arg(form.frameGeometry().height())));

    // a new vehicle: its plate is another's
    QTest::mouseClick(button(&form, u"Unos"_s), Qt::LeftButton);
    // The next free code after 000001 and 000002 is offered, and the focus goes straight to the
    // plate.
    QCOMPARE(form.findChild<QLineEdit *>(u"sifra"_s)->text(), u"000003"_s);
    auto *plate = form.findChild<QLineEdit *>(u"registra"_s);
    QCOMPARE(form.focusWidget(), plate);
    // Lower case on purpose: it must be recognised as the NS-100-AA of vehicle 000001.
    typeAndEnter(&form, u"ns-100-aa"_s);
    QCOMPARE(w.prompts.messages.size(), size_t(1));
    QCOMPARE(w.prompts.messages[0], std::make_pair(u"Poruka!"_s, u"Vec postoji takva registarska oznaka"_s));
    QCOMPARE(form.focusWidget(), plate);
    typeAndEnter(&form, u"NS-300-CC"_s);
    // Still one message, so the free plate passed in silence and Enter moved on to the next box.
    QCOMPARE(w.prompts.messages.size(), size_t(1));
    QCOMPARE(form.focusWidget()->objectName(), u"marka"_s);
    typeAndEnter(&form, u"zastava"_s);

    // the owner as typed, and the air conditioning only D or N
    form.findChild<QLineEdit *>(u"vlasnik"_s)->setFocus(Qt::TabFocusReason);
    // A short code is not padded: "12" is refused although 00012 exists.
    typeAndEnter(&form, u"12"_s);
    QCOMPARE(w.prompts.messages.back(), std::make_pair(u"Poruka!!!!"_s, u"Zao mi je ali takav komitent ne postoji"_s));
    typeAndEnter(&form, u"00012"_s);
    QCOMPARE(form.findChild<QLineEdit *>(u"nazvlas"_s)->text(), u"AGRO DOO"_s);
    QCOMPARE(form.findChild<QLineEdit *>(u"mesvlas"_s)->text(), u"SID"_s);
    auto *klima = form.findChild<QLineEdit *>(u"klima"_s);
    QCOMPARE(klima->text(), u"D"_s);
    klima->setFocus(Qt::TabFocusReason);
    // The box starts with D, so it has to be emptied to reach the refusal; the focus then stays
    // until D or N is given.
    klima->clear();
    QTest::keyClick(klima, Qt::Key_Return);
    QTest::qWait(20);
    QCOMPARE(w.prompts.messages.back(), std::make_pair(u"Obratiter paznju!!!"_s, u"Morate uneti D/N"_s));
    QCOMPARE(form.focusWidget(), klima);
    typeAndEnter(&form, u"n"_s);

    QTest::mouseClick(button(&form, u"Prihvati"_s), Qt::LeftButton);
    QCOMPARE(w.value(u"SELECT registra FROM vozila WHERE sifra = '000003'"_s), u"NS-300-CC"_s);
    // The owner's name is written into the vehicle's own row, beside his code.
    QCOMPARE(w.value(u"SELECT imevlas FROM vozila WHERE sifra = '000003'"_s), u"AGRO DOO"_s);
    QCOMPARE(w.value(u"SELECT klima FROM vozila WHERE sifra = '000003'"_s), u"N"_s);
    // The test did not touch the gearbox, so 1 is what a new vehicle starts with.
    QCOMPARE(w.value(u"SELECT menjac FROM vozila WHERE sifra = '000003'"_s), u"1"_s);

    // an edit may keep its plate but not take another's
    const std::size_t told = w.prompts.messages.size();
    // Moves to vehicle 000002 by its plate, so the edit below is on a row other than the one just
    // added.
    form.standOnFirstFrom(u"registra"_s, u"registra"_s, u"BG-200-BB"_s);
    QTest::mouseClick(button(&form, u"Ispravka"_s), Qt::LeftButton);
    QCOMPARE(form.focusWidget(), plate);
    // The vehicle's own plate is already in the table, so the search for a duplicate has to leave
    // out the row being edited.
    typeAndEnter(&form, u"BG-200-BB"_s);
    QCOMPARE(w.prompts.messages.size(), told);
    // The accepted plate moved the focus on; it is brought back for the second try.
    plate->setFocus();
    typeAndEnter(&form, u"NS-300-CC"_s);
    QCOMPARE(w.prompts.messages.size(), told + 1);
    QCOMPARE(w.prompts.messages.back().second, u"Vec postoji takva registarska oznaka"_s);
    QCOMPARE(form.focusWidget(), plate);
    // "Prihvati" with the taken plate still in the box writes nothing
    QTest::mouseClick(button(&form, u"Prihvati"_s), Qt::LeftButton);
    QTest::qWait(20);
    QCOMPARE(w.value(u"SELECT registra FROM vozila WHERE sifra = '000002'"_s), u"BG-200-BB"_s);
    // The form stays in the edit, so the user can still correct the plate or give up.
    QCOMPARE(form.mode(), ui::RegisterForm::Mode::Edit);
}

void TstVozila::nearestPlateAndTheNotesMark()
{
    QFETCH(data::Driver, driver);
    testsupport::TestDatabase trade(driver), service(driver);
    Workstation w(trade, service);
    // With plates 100, 120 and 125, the search text "12" equals none of them. In text order it
    // falls after "100" and before "120", so the nearest is 120, vehicle 000002.
    addVehicle(w.s, u"000001"_s, u"100"_s);
    addVehicle(w.s, u"000002"_s, u"120"_s);
    addVehicle(w.s, u"000003"_s, u"125"_s);

    zuzaro::Vozila form(w.s);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.focusWidget()->objectName(), u"trazireg"_s);
    typeAndEnter(&form, u"12"_s);
    QTableView *list = form.findChild<QTableView *>();
    // Enter in the search box hands the focus to the list, with the found row current.
    QCOMPARE(form.focusWidget(), list);
    QCOMPARE(form.currentRow()->text(u"registra"_s), u"120"_s);
    QCOMPARE(w.s.m.vozilo, u"000002"_s);  // the row under the cursor is published

    // a right click marks the vehicle and colours its row, a second one clears it
    const auto rightClick = [&] {
        // The event goes to the viewport, so the point is in its coordinates: the middle of the
        // current cell. The row must therefore be in view.
        const QRect cell = list->visualRect(list->currentIndex());
        QContextMenuEvent click(QContextMenuEvent::Mouse, cell.center(), list->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(list->viewport(), &click);
    };
    rightClick();
    QCOMPARE(w.value(u"SELECT napomena FROM vozila WHERE sifra = '000002'"_s), u"D"_s);
    // The colour is asked of the model and not read from painted pixels, so it shows that the
    // model already knows the new mark.
    QCOMPARE(list->currentIndex().data(Qt::BackgroundRole).value<QColor>(), QColor(219, 248, 248));
    rightClick();
    QCOMPARE(w.value(u"SELECT napomena FROM vozila WHERE sifra = '000002'"_s), u""_s);
    QCOMPARE(list->currentIndex().data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
}

void TstVozila::notesOfTwoWorkstations()
{
    QFETCH(data::Driver, driver);
    testsupport::TestDatabase trade(driver), service(driver);
    // Each has its own session and prompts over the same data, so a message can be traced to the
    // workstation that got it.
    Workstation first(trade, service), second(trade, service);
    addVehicle(first.s, u"000001"_s, u"NS-1"_s);

    zuzaro::Vozila form(first.s);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::mouseClick(button(&form, u"Napomena"_s), Qt::LeftButton);
    zuzaro::Napomena *mine = nullptr;
    // The predicate also assigns: `mine` stays null until the active window is a notes window, and
    // the wait ends with the pointer set.
    QVERIFY(QTest::qWaitFor([&] { return (mine = qobject_cast<zuzaro::Napomena *>(QApplication::activeWindow())); }));
    QCOMPARE(mine->findChild<QLineEdit *>(u"registra"_s)->text(), u"NS-1"_s);
    // No register form runs on the second workstation, so the plate is put into its session by
    // hand.
    second.s.m.registra = u"NS-1"_s;
    // Loaded before the first workstation stores anything. Both windows start from the same empty
    // notes, and the conflict below depends on this order.
    zuzaro::Napomena theirs(second.s, zuzaro::VehicleNotes::load(*second.s.servis, u"000001"_s));
    theirs.show();

    const auto addNote = [](zuzaro::Napomena *w, const QString &text) {
        w->activateWindow();
        QTest::mouseClick(button(w, u"Unos"_s), Qt::LeftButton);
        // Asks the window for its own focus widget, which holds even while the other window is the
        // active one.
        QCOMPARE(w->focusWidget()->objectName(), u"tekst"_s);
        typeAndEnter(w, text);
    };
    addNote(mine, u"ZAMENA ULJA"_s);
    addNote(&theirs, u"KOCNICE"_s);
    // Each window shows its own unstored note alone; nothing is shared before "Upisi u bazu".
    QCOMPARE(theirs.findChild<QTableView *>(u"lista"_s)->model()->rowCount(), 1);

    QTest::mouseClick(button(mine, u"Upisi u bazu"_s), Qt::LeftButton);
    QCOMPARE(first.value(u"SELECT napomena FROM napomena"_s), u"ZAMENA ULJA"_s);
    // Storing a note also sets the mark D on the vehicle, the same one a right click sets.
    QCOMPARE(first.value(u"SELECT napomena FROM vozila"_s), u"D"_s);

    // the second is told, and nothing of either is lost
    QTest::mouseClick(button(&theirs, u"Upisi u bazu"_s), Qt::LeftButton);
    QCOMPARE(second.prompts.messages.size(), size_t(1));
    QCOMPARE(second.prompts.messages[0].second, zuzaro::VehicleNotes::changedText());
    QCOMPARE(first.value(u"SELECT COUNT(*) FROM napomena"_s), u"1"_s);
    QCOMPARE(first.value(u"SELECT napomena FROM napomena"_s), u"ZAMENA ULJA"_s);
    // The refused note is still in the second window, while the table keeps the first one's text,
    // so the user can enter it again.
    QCOMPARE(theirs.notes().rows().size(), 1);
    QCOMPARE(theirs.notes().rows()[0].napomena, u"KOCNICE"_s);

    // leaving unstored notes asks first
    second.prompts.onQuestion = [] { return false; };
    theirs.close();
    // The question was answered no, so the window must refuse to close.
    QVERIFY(theirs.isVisible());
    QCOMPARE(second.prompts.questions.size(), size_t(1));
    // Closing may delete the window, so a guarded pointer watches it; being gone and being hidden
    // both pass.
    const QPointer<zuzaro::Napomena> stored = mine;
    mine->close();
    QVERIFY(!stored || !stored->isVisible());
    // The first workstation's notes were stored, so closing asked nothing.
    QVERIFY(first.prompts.questions.empty());
}

void TstVozila::upitaj1AnswersNoUnlessDa()
{
    // A bare session with no connections is enough, since the question needs no database.
    zuzaro::Session s;
    QWidget parent;
    // One way of answering: its label, what the user does to the dialog, and the result expected.
    // Enter counts as no, so the button with the focus must not be "Da".
    struct Case { const char *what; std::function<void(QDialog *)> user; bool yes; };
    const Case cases[] = {
        {"Da", [](QDialog *d) { QTest::mouseClick(button(d, u"Da"_s), Qt::LeftButton); }, true},
        {"Enter", [](QDialog *d) { QTest::keyClick(d->focusWidget(), Qt::Key_Return); }, false},
        {"close box", [](QDialog *d) { d->close(); }, false},
    };
    for (const Case &c : cases) {
        // Set to D before each case, so an N afterwards must have been written by the call itself.
        s.m.oli = u"D"_s;
        bool yes = false;
        QString title, text;
        formtesting::answerModal([&] { yes = zuzaro::upitaj1(s, &parent); },
                    [&](QDialog *d) {
                        // Copied while the dialog is open and compared after it has closed, where
                        // a failed check ends the test and not just the callback.
                        title = d->windowTitle();
                        text = d->findChild<QLabel *>()->text();
                        c.user(d);
                    });
        QCOMPARE(yes, c.yes);
        // The answer comes back twice, as the return value and in the session's oli, and the two
        // must agree.
        QCOMPARE(s.m.oli, c.yes ? u"D"_s : u"N"_s);
        QCOMPARE(title, u"Pitanje??????????"_s);
        QCOMPARE(text, u"Da li ste sigurni?"_s);
    }
}

QTEST_MAIN(TstVozila)
#include "tst_vozila.moc"
