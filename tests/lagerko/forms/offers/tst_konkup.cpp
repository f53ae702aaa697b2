/*
 * Drives the Konkup form with simulated keys and clicks, then checks the outcome twice: in the
 * form's own lists, notes() and requests(), and in the rows of the database. A test seeds the
 * partner and stock tables first, because the form looks up names, units, prices and rebates
 * there. Lines typed on a page gather in the form, and a separate button writes them, notes to
 * konkup and requested goods to poruceno. The steps build on one another, so a late count depends
 * on the entries and deletions made before it.
 */
#include "../formtesting.h"
#include "common/app/application.h"
#include "common/ui/picklists.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/offers/konkup.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableView>

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// The search starts at the page, not at the form, because captions repeat: "Unos" is pressed on
// the notes page and on the goods page, and each press has to reach the button of its own page.
QWidget *pageButton(QWidget *page, const QString &caption)
{
    return button(page, caption);
}

}  // namespace

// Both tests have a _data twin that calls engines(), and QFETCH takes the driver from the current
// row. The body therefore runs once per row and builds its own Workstation each time, so no seeded
// data is carried from one run to the next.
class TestKonkup : public QObject {
    Q_OBJECT
private slots:
    // Page 3: the partner by F1, two notes typed, one deleted, "Upisi
    // promene" twice writes one row; a note typed and another partner
    // entered asks first; a stored note may not be changed.
    void notesOfTheCustomer_data() { engines(); }
    void notesOfTheCustomer()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        // Two partners are needed: K1 receives the notes, and K2 is the one switched to while a
        // note is still unwritten.
        w.s.korvan->exec(u"INSERT INTO kupdob (kupdob, naziv) VALUES ('K1', 'PRVI KUPAC'), ('K2', 'DRUGI KUPAC')"_s);
        Konkup form(w.s);
        form.show();
        QVERIFY(cameUp(&form));
        QCOMPARE(form.focusWidget()->objectName(), u"magacin"_s);
        form.pages()->setCurrentIndex(2);
        QWidget *page = form.pages()->currentWidget();
        auto *kupdob = page->findChild<QLineEdit *>(u"kupdob"_s);
        kupdob->setFocus();
        // The stub answers at once with K1, so F1 fills the box without a pick-list window that
        // the test would have to operate.
        ui::PickLists::program().add(u"komitenti"_s, u"kupdob"_s, [](QWidget *) {
            return std::optional(data::RegisterRecord{1, {{u"kupdob"_s, u"K1"_s}}});
        });
        QTest::keyClick(kupdob, Qt::Key_F1);
        QCOMPARE(kupdob->text(), u"K1"_s);
        QCOMPARE(page->findChild<QLineEdit *>(u"nazkupdob"_s)->text(), u"PRVI KUPAC"_s);
        QTest::keyClick(kupdob, Qt::Key_Return);
        QCOMPARE(form.focusWidget()->objectName(), u"zvao"_s);

        // Adds one note through the keyboard: "Unos" must move the focus to the napomena box, and
        // Return there ends the note and puts it in notes(). The text goes to whatever widget has
        // the focus, which is why the focus is checked before typing.
        auto note = [&](const QString &text) {
            QTest::mouseClick(pageButton(page, u"Unos"_s), Qt::LeftButton);
            QCOMPARE(form.focusWidget()->objectName(), u"napomena"_s);
            QTest::keyClicks(form.focusWidget(), text);
            QTest::keyClick(form.focusWidget(), Qt::Key_Return);
        };
        page->findChild<QLineEdit *>(u"zvao"_s)->setText(u"PERA"_s);
        note(u"Trazi ponudu za filtere"_s);
        note(u"Javiti se sutra"_s);
        QCOMPARE(form.notes().size(), 2);
        QCOMPARE(form.notes()[0].zvao, u"PERA"_s);
        w.s.m.oli = u"N"_s;
        // The press opens a modal question, so the answer is handed over together with the click
        // that causes it. The last note typed is the one removed, as the text found in the table
        // further down shows.
        answerModal([&] { QTest::mouseClick(pageButton(page, u"Brisanje"_s), Qt::LeftButton); },
                    [](QDialog *d) {
                        for (QPushButton *b : d->findChildren<QPushButton *>())
                            if (b->text() == u"Da")
                                b->click();
                    });
        QCOMPARE(form.notes().size(), 1);
        // The form is made the active window again after the question closes, since the steps that
        // follow rely on focus.
        form.activateWindow();
        QVERIFY(cameUp(&form));
        QTest::mouseClick(pageButton(page, u"Upisi promene"_s), Qt::LeftButton);
        // The second press finds nothing new to write, so the count below stays 1 instead of
        // becoming 2.
        QTest::mouseClick(pageButton(page, u"Upisi promene"_s), Qt::LeftButton);
        QCOMPARE(w.value(u"SELECT COUNT(*) FROM konkup"_s), u"1"_s);
        QCOMPARE(w.value(u"SELECT napomena FROM konkup WHERE kupdob = 'K1'"_s), u"Trazi ponudu za filtere"_s);

        // a written note is kept as it is
        QString told;
        answerModal([&] { QTest::mouseClick(pageButton(page, u"Izmena"_s), Qt::LeftButton); },
                    [&](QDialog *d) {
                        // The text is copied out while the box still exists and compared after it
                        // has closed.
                        told = qobject_cast<QMessageBox *>(d)->text();
                        QCOMPARE(qobject_cast<QMessageBox *>(d)->icon(), QMessageBox::NoIcon);
                        d->accept();
                    });
        QCOMPARE(told, u"Ne mozete menjati starije napomene!"_s);
        form.activateWindow();  // back from the message, as the window manager does
        QVERIFY(cameUp(&form));

        // a note left unwritten is asked about before another partner's notes come
        note(u"Nije upisano"_s);
        // One stored note and one unwritten note are listed together, which makes 2.
        QCOMPARE(form.notes().size(), 2);
        // The question is answered with no: the unwritten note is dropped, the list is empty
        // because K2 has no notes, and konkup still holds its single row.
        w.prompts.onQuestion = [] { return false; };
        kupdob->setFocus();
        typeAndEnter(&form, u"K2"_s);
        QCOMPARE(w.prompts.questions.size(), 1u);
        QCOMPARE(form.notes().size(), 0);
        QCOMPARE(w.value(u"SELECT COUNT(*) FROM konkup"_s), u"1"_s);
        form.close();
    }

    // Page 2: two lines entered, a batch saved under the partner of page 1
    // at the price of warehouse "01"; page 4 shows it; a line left unsaved
    // comes back at the next opening.
    void requestForGoods_data() { engines(); }
    // Values to trace: the partner's rangk of 5 becomes the rebate of a line, and procen 12.5 of
    // warehouse 01 becomes its price.
    void requestForGoods()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        w.s.korvan->exec(u"INSERT INTO kupdob (kupdob, naziv, rangk) VALUES ('K1', 'PRVI KUPAC', 5)"_s);
        w.s.korvan->exec(u"INSERT INTO roba (sifrob, naziv, jm) VALUES ('A', 'FILTER', 'KOM')"_s);
        w.s.korvan->exec(u"INSERT INTO zalihe (magacin, sifra, procen) VALUES ('01', 'A', 12.5)"_s);
        w.s.m.sifkupdob = u"K1"_s;
        {
            // The inner block destroys this form before a second one is built on the same w.s, so
            // a line that comes back cannot come from the first form's memory.
            Konkup form(w.s);
            form.show();
            QVERIFY(cameUp(&form));
            form.findChild<QLineEdit *>(u"kupdob"_s)->setText(u"K1"_s);  // page 1's partner
            form.pages()->setCurrentIndex(1);
            QWidget *page = form.pages()->currentWidget();
            // Entering the article must already show its unit KOM, before the quantity is typed.
            // The same article entered twice gives two lines; they are not added up into one of 7.
            for (const char *qty : {"3", "4"}) {
                QTest::mouseClick(pageButton(page, u"Unos"_s), Qt::LeftButton);
                typeAndEnter(&form, u"A"_s);
                QCOMPARE(page->findChild<QLineEdit *>(u"jm"_s)->text(), u"KOM"_s);
                typeAndEnter(&form, QString::fromLatin1(qty));
            }
            QCOMPARE(form.requests().size(), 2);
            QCOMPARE(form.requests()[0].cena, core::Decimal::fromString(u"12.5"_s));
            QCOMPARE(form.requests()[1].rabat, core::Decimal(5));
            QTest::mouseClick(pageButton(page, u"Upisi u bazu"_s), Qt::LeftButton);
            // Both lines carry the same brojac, 1, which is what makes them one batch. Saving also
            // empties the list of requests.
            QCOMPARE(w.value(u"SELECT COUNT(*) FROM poruceno WHERE brojac = 1 AND kupdob = 'K1'"_s), u"2"_s);
            QCOMPARE(form.requests().size(), 0);
            form.pages()->setCurrentIndex(3);
            QCOMPARE(form.pages()->currentWidget()->findChild<QTableView *>()->model()->rowCount(), 2);

            form.pages()->setCurrentIndex(1);
            QTest::mouseClick(pageButton(page, u"Unos"_s), Qt::LeftButton);
            typeAndEnter(&form, u"A"_s);
            typeAndEnter(&form, u"1"_s);
            QCOMPARE(form.requests().size(), 1);
            form.close();
        }
        // The form is never shown here, so the unsaved line must already be loaded when the
        // constructor returns.
        Konkup again(w.s);
        QCOMPARE(again.requests().size(), 1);
        again.close();
    }
};

// The application object has to exist before a widget is built. qExec returns the number of
// failures, so the exit code is 0 when the whole run passed.
int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestKonkup t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_konkup.moc"
