// A new work order typed as a clerk types it, page by page, saved and
// opened again.

#include "workshopforms.h"
#include "zuzaro/forms/core/programforms.h"
#include "zuzaro/forms/workorders/unnal.h"
#include "zuzaro/proc/workorders/orderstore.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using core::Decimal;
using workshopforms::Workshop;
using workshopforms::type;

namespace {

// A workshop with a problematic owner's vehicle, an article stocked in "02"
// and one that is not, a service and a worker.
void seed(Workshop &w)
{
    // The owner's sporan is a lower-case "d", and the warning label on page 1 must show for it as
    // well.
    w.s.korvan->exec(u"INSERT INTO kupdob (kupdob, naziv, sporan) VALUES ('00012', 'AGRO DOO', 'd')"_s);
    w.s.korvan->exec(u"INSERT INTO roba (sifrob, naziv, jm) VALUES ('FILTER-1', 'FILTER ULJA', 'KOM'), "
                     "('BEZ-ZALIHE', 'SVECICA', 'KOM')"_s);
    // FILTER-1 has the one stock row: 10 in, 0 out. Its nabcen 80 returns as the line's ncena, and
    // its procen 100 is the price the rebate is taken from. BEZ-ZALIHE is in roba but has no row
    // here, which is why page 3 refuses it.
    w.s.korvan->exec(u"INSERT INTO zalihe (magacin, sifra, ukol, ikol, nabcen, procen, mpcena) "
                     "VALUES ('02', 'FILTER-1', 10, 0, 80, 100, 120)"_s);
    w.s.servis->exec(u"INSERT INTO vozila (sifra, registra, marka, tip, sasija, vlasnik, imevlas, klima, menjac, tipmot) "
                     "VALUES ('000007', 'NS-100-AA', 'IMT', '539', 'SAS-1', '00012', 'AGRO DOO', 'D', 1, 1)"_s);
    // The price 2000 and the 1.5 hours are not typed again on page 4; they must come from this
    // row.
    w.s.servis->exec(u"INSERT INTO usluge (sifra, opis, sati, jm, pcena) VALUES ('U01', 'ZAMENA ULJA', 1.5, 'H', 2000)"_s);
    w.s.servis->exec(u"INSERT INTO radnici (sifra, ime, prezime, korisnik, prio, procenat) "
                     "VALUES ('0001', 'Petar', 'Petrovic', 'PERA', 10, 10)"_s);
    w.s.servis->exec(u"INSERT INTO parame (kurs) VALUES (1)"_s);
    // Level 10 is just under the 11 that matters at the end, where the reopened order must refuse
    // another vehicle.
    w.s.m.prio = 10;
    w.s.m.kurs = Decimal(1);
}

// Looks below `in` alone and gives null when no box has that name. Passing a page instead of the
// whole form keeps the search to that page's boxes.
QLineEdit *box(const QWidget *in, const QString &name)
{
    return in->findChild<QLineEdit *>(name);
}

// Goes into `b` as Tab would (its text selected), types `text` and presses Enter.
void typeInto(QWidget *b, const QString &text)
{
    // The Tab reason makes a line edit select its text, so the keys replace what was there instead
    // of adding to it.
    b->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(b, text);
    QTest::keyClick(b, Qt::Key_Return);
    // Runs the event loop briefly, so work queued by Enter is done before the caller looks at
    // focus or messages.
    QTest::qWait(10);
}

// "Unos" is pressed on several pages, so the page itself is passed as `in` to hit the right
// button.
void press(const QWidget *in, const QString &caption)
{
    QTest::mouseClick(formtesting::button(in, caption), Qt::LeftButton);
}

}  // namespace

// One long scenario, run once for each engine. Each page builds on what the pages before it typed,
// so a step moved or dropped changes the totals and the stored order checked at the end.
class TstUnnal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {}
    void aNewOrderTypedSavedAndOpenedAgain_data() { formtesting::engines(); }
    void aNewOrderTypedSavedAndOpenedAgain();
};

void TstUnnal::aNewOrderTypedSavedAndOpenedAgain()
{
    QFETCH(data::Driver, driver);
    Workshop w(driver);
    seed(w);
    zuzaro::registerPickLists(w.s);

    // Held by pointer so that the form can be destroyed after the save, before the order is read
    // back.
    auto e = std::make_unique<zuzaro::Unnal>(w.s);
    QVERIFY(e->start());
    e->show();
    QVERIFY(QTest::qWaitForWindowActive(e.get()));
    QVERIFY(workshopforms::fitsTheScreen(e.get()));
    // No order is stored yet, so the numbering begins at 000001.
    QCOMPARE(box(e.get(), u"broj"_s)->text(), u"000001"_s);
    QCOMPARE(box(e.get(), u"datum"_s)->text(), QDate::currentDate().toString(u"dd.MM.yyyy"_s));

    // page 1: F1 opens the vehicle list, Esc leaves it; the code typed
    QLineEdit *vozilo = box(e.get(), u"vozilo"_s);
    QCOMPARE(QApplication::focusWidget(), vozilo);
    // Noted inside the callback and checked after it, because a failing QVERIFY in a lambda leaves
    // the lambda and not the test.
    bool listed = false;
    formtesting::answerModalWindow([&] { QTest::keyClick(vozilo, Qt::Key_F1); },
                                   [&](QWidget *list) {
                                       listed = list->objectName() == u"vozila";
                                       list->activateWindow();
                                       // Esc goes to whichever widget has the focus, so the list
                                       // must have it first.
                                       QTest::qWaitFor([list] { return list->isAncestorOf(QApplication::focusWidget()); });
                                       QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                                   });
    QVERIFY(listed);
    // Until the form is the active window again, the application's focus widget cannot be its
    // vehicle box and the focus checks below would fail.
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == e.get(); }));
    typeInto(vozilo, u"000099"_s);
    QCOMPARE(w.messages().last(), u"Zao mi je ali takvo vozilo nije zavedeno!"_s);
    QCOMPARE(QApplication::focusWidget(), vozilo);
    // The refused code left the focus in the vehicle box, so type() carries on there without
    // naming it. Accepting the code fills the plate and the owner and moves on to km.
    type(u"000007"_s);
    QCOMPARE(box(e.get(), u"registra"_s)->text(), u"NS-100-AA"_s);
    QCOMPARE(box(e.get(), u"imevlas"_s)->text(), u"AGRO DOO"_s);
    QVERIFY(e->findChild<QLabel *>(u"problematican"_s)->isVisible());  // sporan "d"
    QCOMPARE(QApplication::focusWidget(), box(e.get(), u"km"_s));
    type(u"120500"_s);
    type(u"Marko"_s);
    typeInto(box(e.get(), u"datodl"_s), u"05.03.2026"_s);
    // Six digits without separators; the stored order holds them as 14:30:00.
    typeInto(box(e.get(), u"vreodl"_s), u"143000"_s);
    auto *zavrsen = e->findChild<QCheckBox *>(u"zavrsen"_s);
    QCOMPARE(QApplication::focusWidget(), zavrsen);
    QTest::keyClick(zavrsen, Qt::Key_Space);
    QVERIFY(zavrsen->isChecked());
    QCOMPARE(box(e.get(), u"datsta"_s)->text(), u"05.03.2026"_s);  // the print date follows the finish
    QLineEdit *pdv = box(e.get(), u"dalipdv"_s);
    pdv->setFocus(Qt::TabFocusReason);
    // The Tab focus selected the text, so one Backspace empties the box and Enter meets an empty
    // value.
    QTest::keyClick(pdv, Qt::Key_Backspace);
    QTest::keyClick(pdv, Qt::Key_Return);
    QCOMPARE(w.messages().last(), u"Ovo polje mora biti popunjeno sa D ili N!"_s);
    QCOMPARE(QApplication::focusWidget(), pdv);
    type(u"d"_s);
    QCOMPARE(box(e.get(), u"dalipdv"_s)->text(), u"D"_s);

    // page 2: "Kontrola" gives the standard check
    e->showPage(e->complaintsPage());
    press(e->complaintsPage(), u"Kontrola"_s);
    // Enter alone accepts the text "Kontrola" filled in, and the complaint is written with a
    // description of 80 characters.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(e->order().order().primedbe.size(), 1);
    QCOMPARE(e->order().order().primedbe.at(0).opis.size(), 80);

    // page 3: an article without stock in "02" is refused; 100.00 less 10 %
    e->showPage(e->materialPage());
    press(e->materialPage(), u"Unos"_s);
    // The article exists in roba, so the refusal shows that stock in "02" is what counts here.
    type(u"BEZ-ZALIHE"_s);
    QCOMPARE(w.messages().last(), u"Nema takvog artikla!"_s);
    type(u"FILTER-1"_s);
    QCOMPARE(box(e->materialPage(), u"naziv"_s)->text(), u"FILTER ULJA"_s);
    QCOMPARE(QApplication::focusWidget(), box(e->materialPage(), u"kolicina"_s));
    type(u"2"_s);
    type(u"10"_s);  // the rebate
    QCOMPARE(box(e->materialPage(), u"pcena"_s)->text(), u"90.00"_s);
    // An empty text is Enter alone: it keeps the 90.00 worked out as 100 less 10 % and, from the
    // last box, writes the line.
    type(QString());  // the selling price left: the line is written
    QCOMPARE(e->order().order().materijal.size(), 1);
    const zuzaro::MaterialLine &m = e->order().order().materijal.at(0);
    QCOMPARE(m.pcena, Decimal(90));
    QCOMPARE(m.ncena, Decimal(80));
    QCOMPARE(m.kolicina, Decimal(2));
    // The focus lands on the new-line button, ready for the next article.
    QCOMPARE(QApplication::focusWidget(), e->materialPage()->newLineButton());

    // page 4: a typed code takes the catalogue's name, price and hours
    e->showPage(e->servicesPage());
    press(e->servicesPage(), u"Unos"_s);
    type(u"U01"_s);
    QCOMPARE(box(e->servicesPage(), u"opis"_s)->text(), u"ZAMENA ULJA"_s);
    // Each empty type() steps over one box and keeps the catalogue's value; the line is written
    // after the fourth, on the selling price.
    type(QString());  // the description
    type(QString());  // the hours
    type(QString());  // the purchase price
    type(QString());  // the selling price: written
    QCOMPARE(e->order().order().usluge.size(), 1);
    QCOMPARE(e->order().order().usluge.at(0).cena, Decimal(2000));
    QCOMPARE(e->order().order().usluge.at(0).sati, Decimal::fromString(u"1.5"));

    // page 5: a damage toggled; leaving the page keeps it
    e->showPage(e->damagePage());
    QTest::mouseClick(e->damagePage()->findChild<QPushButton *>(u"pbranik"_s), Qt::LeftButton);

    // page 6: a worker from 22:00 to 02:00 worked 4 hours
    e->showPage(e->workersPage());
    // Read after the page was turned: the damage record is optional and must be in the order by
    // now, without a separate store.
    QVERIFY(e->order().order().ostecenja.has_value());
    QCOMPARE(e->order().order().ostecenja->pbranik, 1);
    press(e->workersPage(), u"Unos"_s);
    type(u"0001"_s);
    QCOMPARE(box(e->workersPage(), u"imeprezime"_s)->text(), u"Petar Petrovic"_s);
    type(u"500"_s);
    type(u"250000"_s);
    QCOMPARE(w.messages().last(), u"Neispravno vreme!"_s);
    // Hour 25 was refused and the focus stayed, so this text replaces it in the same box.
    type(u"220000"_s);
    type(u"020000"_s);
    QCOMPARE(e->order().order().radnici.size(), 1);
    // The end is earlier on the clock than the start, so it belongs to the next day: 2 - 22 + 24 =
    // 4 hours.
    QCOMPARE(e->order().order().radnici.at(0).ukuvreme, Decimal(4));
    QCOMPARE(e->workersPage()->total(u"razlika"_s), Decimal(500 - 2000));

    // page 7: the note typed stays when the pages are turned
    e->showPage(e->notePage());
    auto *note = e->notePage()->findChild<QPlainTextEdit *>(u"napomena"_s);
    QTest::keyClicks(note, u"Hitno"_s);
    e->showPage(e->complaintsPage());
    e->showPage(e->notePage());
    QCOMPARE(note->toPlainText(), u"Hitno"_s);

    // page 1 again: the totals, and the save
    e->showHeader();
    // Two pieces at 90.00 make 180.00. With the service's 2,000.00 that is 2,180.00, and 20 % on
    // top gives the 2,616.00 below.
    QCOMPARE(box(e.get(), u"materijal"_s)->text(), u"180.00"_s);
    QCOMPARE(box(e.get(), u"usluge"_s)->text(), u"2,000.00"_s);
    QCOMPARE(box(e.get(), u"ukupno"_s)->text(), u"2,616.00"_s);
    press(e.get(), u"Upiši nalog"_s);
    QVERIFY(!e->isVisible());
    // With the form gone, the checks that follow can rest on the database alone.
    e.reset();

    const std::optional<zuzaro::WorkOrder> stored = zuzaro::loadOrder(*w.s.servis, u"000001"_s);
    QVERIFY(stored);
    QCOMPARE(stored->header.vozilo, u"000007"_s);
    // The partner was not typed on any page; it comes from the vlasnik of vehicle 000007.
    QCOMPARE(stored->header.kupdob, u"00012"_s);
    QCOMPARE(stored->header.km, 120500);
    QCOMPARE(stored->header.doterao, u"Marko"_s);
    QCOMPARE(stored->header.datodl, QDate(2026, 3, 5));
    QCOMPARE(stored->header.vreodl, u"14:30:00"_s);
    QCOMPARE(stored->header.zavrsen, 1);
    QCOMPARE(stored->header.ukupno, Decimal(2616));
    QCOMPARE(stored->header.napomena, u"Hitno"_s);
    QCOMPARE(stored->materijal.size(), 1);
    QCOMPARE(stored->usluge.size(), 1);
    QCOMPARE(stored->radnici.size(), 1);
    QCOMPARE(stored->primedbe.size(), 1);
    QVERIFY(stored->ostecenja && stored->ostecenja->pbranik == 1);
    // the material went out of the workshop's stock
    QCOMPARE(Decimal::fromVariant(w.s.korvan->scalar(u"SELECT ikol FROM zalihe WHERE magacin = '02' AND sifra = 'FILTER-1'"_s)),
             Decimal(2));

    // opened again below level 11: the boxes show it, the vehicle stays
    zuzaro::Unnal again(w.s, u"000001"_s);
    QVERIFY(again.start());
    again.show();
    QVERIFY(QTest::qWaitForWindowActive(&again));
    QCOMPARE(box(&again, u"vozilo"_s)->text(), u"000007"_s);
    QCOMPARE(box(&again, u"km"_s)->text(), u"120500"_s);
    QCOMPARE(box(&again, u"ukupno"_s)->text(), u"2,616.00"_s);
    QVERIFY(box(&again, u"vozilo"_s)->isReadOnly());
    box(&again, u"vozilo"_s)->setFocus();
    // Sent without answering a modal window, because the refusal must come instead of the vehicle
    // list.
    QTest::keyClick(box(&again, u"vozilo"_s), Qt::Key_F1);
    QCOMPARE(w.messages().last(), u"Ne mozete menjati vozilo ni vlasnika na unetom nalogu"_s);
    // The material line is back in the grid without its page having been turned to.
    QCOMPARE(again.materialPage()->grid()->model()->rowCount(), 1);
    QCOMPARE(again.notePage()->findChild<QPlainTextEdit *>(u"napomena"_s)->toPlainText(), u"Hitno"_s);
    again.close();
}

QTEST_MAIN(TstUnnal)
#include "tst_unnal.moc"
