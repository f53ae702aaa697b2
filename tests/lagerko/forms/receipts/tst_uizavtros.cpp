/*
 * Tests the form for the dependent costs of one costing, here 01/000001, by entering, correcting
 * and deleting a single cost. The Fixture stores the partner and the kind of cost that the form
 * looks up, then opens the form, which begins without rows. The test moves from box to box with
 * Enter and after each step compares the boxes, the form's costs() and the zavtros table, so a
 * change that reaches just one of them is noticed. The steps build on each other and cannot be
 * reordered.
 */
#include "../formtesting.h"
#include "lagerko/forms/receipts/uizavtros.h"

#include <QLineEdit>
#include <QTableView>

using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// A partner, a kind of cost, and a cost of another costing (02/000001).
struct Fixture : Workstation {
    // Declared in the derived struct, so the form is destroyed before the Workstation base and the
    // session it was given.
    std::unique_ptr<lagerko::Uizavtros> form;

    explicit Fixture(data::Driver d) : Workstation(d)
    {
        s.korvan->exec(u"INSERT INTO kupdob (kupdob, naziv, adresa, mesto) VALUES ('K1', 'SPEDICIJA', 'PUT 1', 'NIS')"_s);
        s.korvan->exec(u"INSERT INTO vrstezav (sifra, opis) VALUES (3, 'PREVOZ')"_s);
        // Shares the number 000001 with the costing under test and differs only in the warehouse,
        // so a query that forgets magacin would show, change or delete it.
        s.korvan->exec(u"INSERT INTO zavtros (brdok, magacin, kupdob, nazdob, staje, opissta, osnovica, pdv) "
                       "VALUES ('000001', '02', 'K1', 'SPEDICIJA', 3, 'PREVOZ', 50, 9)"_s);
        form = std::make_unique<lagerko::Uizavtros>(s, u"01"_s, u"000001"_s);
        form->show();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("form not active");
    }
    QLineEdit *box(const char *name) const { return form->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    void press(const QString &caption) const { QTest::mouseClick(button(form.get(), caption), Qt::LeftButton); }
    // Types into the box that has the focus and leaves it with Enter.
    void type(const QString &text) const
    {
        // Works on whatever has the focus, which lets the same helper fill the form's boxes and
        // the editor inside a grid cell.
        QWidget *w = QApplication::focusWidget();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->selectAll();
        QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Return);
    }
    QString stored(const QString &sql) const { return value(sql); }
};

}  // namespace

class TestUizavtros : public QObject {
    Q_OBJECT
private slots:
    // "Unos" with the partner and kind typed and the VAT proposed at 18 %;
    // "Ispravka" + "Upisi" and a cell typed over change the shown row;
    // "Brisanje" asks. The other
    // costing's row is neither shown nor touched.
    void addsChangesDeletes_data() { engines(); }
    void addsChangesDeletes()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        QVERIFY(f.form->costs().isEmpty());

        f.press(u"Unos"_s);
        QCOMPARE(QApplication::focusWidget(), f.box("kupdob"));
        // An unknown partner is refused and the focus stays, so the next type() goes into the same
        // box.
        f.type(u"ZZ"_s);
        QCOMPARE(f.prompts.messages.back().second, u"Zao mi je ali ne postoji takav komitent!"_s);
        QCOMPARE(QApplication::focusWidget(), f.box("kupdob"));
        f.type(u"K1"_s);
        QCOMPARE(f.box("nazdob")->text(), u"SPEDICIJA"_s);
        QCOMPARE(f.box("mesto")->text(), u"NIS"_s);
        QCOMPARE(QApplication::focusWidget(), f.box("staje"));
        // Kind 7 is not stored; as with the partner, the following 3 is typed into the box that
        // refused it.
        f.type(u"7"_s);
        QCOMPARE(f.prompts.messages.back().second, u"Zao mi je ali takav zav. trosak ne postoji"_s);
        f.type(u"3"_s);
        QCOMPARE(f.box("opissta")->text(), u"PREVOZ"_s);
        f.type(u"1000"_s);
        // 18 % of 1000, proposed on leaving the base.
        QCOMPARE(f.box("pdv")->text(), u"180.00"_s);
        f.press(u"Upisi"_s);
        QCOMPARE(f.form->costs().size(), 1);
        QCOMPARE(f.stored(u"SELECT opissta FROM zavtros WHERE magacin = '01' AND brdok = '000001'"_s), u"PREVOZ"_s);
        // After writing, the form is back to viewing: "Upisi" is hidden and the boxes are locked
        // until "Unos" or "Ispravka".
        QCOMPARE(button(f.form.get(), u"Upisi"_s)->isVisible(), false);
        QVERIFY(f.box("kupdob")->isReadOnly());

        f.press(u"Ispravka"_s);
        QCOMPARE(f.box("kupdob")->text(), u"K1"_s);
        QCOMPARE(f.box("opissta")->text(), u"PREVOZ"_s);
        // Jumps straight to the base; the partner and the kind keep the values that "Ispravka"
        // brought back.
        f.box("osnovica")->setFocus();
        f.type(u"500"_s);
        // The VAT follows the new base: 18 % of 500.
        QCOMPARE(f.box("pdv")->text(), u"90.00"_s);
        f.press(u"Upisi"_s);
        QCOMPARE(f.form->costs().size(), 1);
        QCOMPARE(f.form->costs()[0].osnovica, core::Decimal(500));
        // Still one row in the table, so the correction updated the stored cost instead of adding
        // another.
        QCOMPARE(f.stored(u"SELECT COUNT(*) FROM zavtros WHERE magacin = '01'"_s), u"1"_s);

        // the base typed over in its cell
        auto *grid = f.form->findChild<QTableView *>(u"grid"_s);
        grid->setFocus();
        // Column 3 holds the base; F2 then opens the cell's editor, which takes the focus away
        // from the grid.
        grid->setCurrentIndex(grid->model()->index(0, 3));
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget *cell = QApplication::focusWidget();
        // Without an open editor the 700 would be typed at the grid itself.
        QVERIFY(cell != grid);
        f.type(u"700"_s);
        QCoreApplication::processEvents();  // the grid takes the cell's value once Enter is handled
        QCOMPARE(f.form->costs()[0].osnovica, core::Decimal(700));
        QCOMPARE(f.stored(u"SELECT osnovica FROM zavtros WHERE magacin = '01'"_s).toDouble(), 700.0);
        QCOMPARE(f.stored(u"SELECT COUNT(*) FROM zavtros WHERE magacin = '01'"_s), u"1"_s);

        // "NE" has to leave the cost in place; the same button answered with "Da" removes it.
        answerModal([&] { f.press(u"Brisanje"_s); }, [](QDialog *d) { QTest::mouseClick(button(d, u"NE"_s), Qt::LeftButton); });
        QCOMPARE(f.form->costs().size(), 1);
        answerModal([&] { f.press(u"Brisanje"_s); }, [](QDialog *d) { QTest::mouseClick(button(d, u"Da"_s), Qt::LeftButton); });
        QVERIFY(f.form->costs().isEmpty());
        QCOMPARE(f.stored(u"SELECT COUNT(*) FROM zavtros WHERE magacin = '01'"_s), u"0"_s);
        // The other costing keeps its 50 to the end.
        QCOMPARE(f.stored(u"SELECT osnovica FROM zavtros WHERE magacin = '02' AND brdok = '000001'"_s).toDouble(), 50.0);
    }
};

QTEST_MAIN(TestUizavtros)
#include "tst_uizavtros.moc"
