/*
 * One article's card in the Robkar window is built from four documents and compared line by line
 * with the expected rows and totals. The test fills the tables, puts an article into the shared
 * w.s.m before the form opens, then types the warehouse, article and period and clicks "Napravi".
 * After that it moves through the grid, types over one cell and checks that rows and print take
 * the change while the totals stay. The final Esc keys depend on where that typing left the focus.
 */
#include "../formtesting.h"
#include "common/print/layout.h"
#include "lagerko/forms/reports/robkar.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTextDocument>

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

class TestRobkar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // "Kartica robe" as a clerk makes it: the program-wide article shown on
    // entering, an unknown code refused with the focus kept, the period
    // typed with its dots, "Svi dokumenti"; only the warehouse's lines, the
    // purchase price of the row at hand, the six totals and the print.
    void theCardOfOneWarehouse_data() { engines(); }
    void theCardOfOneWarehouse()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        const QDate today = QDate::currentDate();
        data::Database &db = *w.s.korvan;
        db.exec(u"INSERT INTO magacin (magacin, naziv) VALUES ('01', 'PRVI'), ('02', 'DRUGI')"_s);
        db.exec(u"INSERT INTO roba (sifrob, naziv, jm) VALUES ('A1', 'KLIPOVI', 'KOM')"_s);
        db.exec(u"INSERT INTO kupdob (kupdob, naziv) VALUES ('K1', 'PRVI KUPAC')"_s);
        // Receives 10 at a purchase price of 8 and a selling price of 10, which puts 100 on the
        // debit side.
        db.exec(u"INSERT INTO kalkstav (magacin, brdok, sifrob, datum, kupdob, kolicina, ncena, pcena) "
                "VALUES ('01', '000041', 'A1', ?, 'K1', 10, 8, 10)"_s, {today});
        // The stored quantity of 1 is not what the card shows: the levelling counts for the stock
        // held, 10 - 2 = 8, and at 2.5 each adds 20.
        db.exec(u"INSERT INTO nivstav (magacin, brdok, sifrob, datum, kolicina, marza) VALUES ('01', 'NV000099', 'A1', ?, 1, 2.5)"_s,
                {today});
        db.exec(u"INSERT INTO fakstav (magacin, brdok, sifrob, datum, kupdob, kolicina, pcena) VALUES ('01', '000050', 'A1', ?, 'K1', 2, 15)"_s,
                {today});
        // Lies in warehouse 02, so it must give no row and leave the issued quantity at 2.
        db.exec(u"INSERT INTO vrkstav (magacin, brdok, sifrob, datum, kupdob, kolicina, pcena) VALUES ('02', '000001', 'A1', ?, 'K1', 1, 15)"_s,
                {today});
        // Set before the form is made, because the article field is expected to show it as soon as
        // the focus arrives there.
        w.s.m.sifrob = u"A1"_s;
        w.s.m.nazrob = u"KLIPOVI"_s;

        Robkar r(w.s);
        r.show();
        QVERIFY(cameUp(&r));
        typeHere(&r, "magacin", u"01"_s);
        QCOMPARE(r.focusWidget()->objectName(), u"sifrob"_s);
        QCOMPARE(qobject_cast<QLineEdit *>(r.focusWidget())->text(), u"A1"_s);
        typeAndEnter(&r, u"B7"_s);
        QCOMPARE(w.prompts.messages.back().second, u"Zao mi je ali takva roba ne postoji"_s);
        QCOMPARE(r.focusWidget()->objectName(), u"sifrob"_s);
        typeAndEnter(&r, u"a1"_s);
        QCOMPARE(r.findChild<QLineEdit *>(u"nazrob"_s)->text(), u"KLIPOVI"_s);
        // The documents are dated today, so a period from yesterday to today takes them in.
        typeHere(&r, "oddat", today.addDays(-1).toString(u"dd.MM.yyyy"_s));
        typeHere(&r, "dodat", today.toString(u"dd.MM.yyyy"_s));
        for (QRadioButton *b : r.findChildren<QRadioButton *>())
            if (b->text() == u"Svi dokumenti"_s)
                b->click();
        QTest::mouseClick(button(&r, u"Napravi"_s), Qt::LeftButton);
        QStringList rows;
        for (const QVariantMap &row : r.rows())
            rows << row.value(u"dokument"_s).toString() + u' ' + row.value(u"brdok"_s).toString();
        // The three share one date, and the invoice comes before the levelling although it was
        // inserted after it.
        QCOMPARE(rows, (QStringList{u"Kalkulacij 000041"_s, u"Faktura 000050"_s, u"Nivelacija NV000099"_s}));
        QCOMPARE(r.findChild<QLineEdit *>(u"salul"_s)->text(), u"10.000"_s);
        QCOMPARE(r.findChild<QLineEdit *>(u"saliz"_s)->text(), u"2.000"_s);
        QCOMPARE(r.findChild<QLineEdit *>(u"stanje"_s)->text(), u"8.000"_s);
        // 100 from the receipt and 20 from the levelling make 120; the invoice gives 2 * 15 = 30
        // on the other side, which leaves 90.
        QCOMPARE(r.findChild<QLineEdit *>(u"duguje"_s)->text(), u"120.00"_s);
        QCOMPARE(r.findChild<QLineEdit *>(u"potrazuje"_s)->text(), u"30.00"_s);
        QCOMPARE(r.findChild<QLineEdit *>(u"saldo"_s)->text(), u"90.00"_s);
        auto *grid = r.findChild<QTableView *>(u"grid"_s);
        // Moving away and back makes sure the current row really changes; setting an index that is
        // already current would signal nothing, and the purchase price follows the row.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QCOMPARE(r.findChild<QLineEdit *>(u"ncena"_s)->text(), u"8.00"_s);
        QCOMPARE(grid->model()->index(2, 4).data().toString(), u"8.00"_s);  // "Ulaz" of the levelling: the stock held

        // a cell typed over changes that row and the print, and works nothing out again
        grid->setCurrentIndex(grid->model()->index(1, 1));
        QTest::keyClick(grid, Qt::Key_F2);
        // F2 opens an editor inside the grid, and the keys must go to that widget, so it is
        // fetched by its focus and must differ from the grid.
        QWidget *cell = QApplication::focusWidget();
        QVERIFY(cell && cell != grid);
        // Selects the old name so that the typed one replaces it.
        QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(cell, u"DRUGI KUPAC"_s);
        QTest::keyClick(cell, Qt::Key_Return);
        QCOMPARE(r.rows().at(1).value(u"nazdob"_s).toString(), u"DRUGI KUPAC"_s);
        // The issued quantity is as before, so the edit changed the row's text without a new
        // calculation.
        QCOMPARE(r.findChild<QLineEdit *>(u"saliz"_s)->text(), u"2.000"_s);

        const QString printed = r.document()->toPlainText();
        QVERIFY2(printed.contains(u"DRUGI KUPAC"_s) && printed.contains(u"Stanje: 8.000"_s), qPrintable(printed));
        // Esc leaves the cell typed in, a second Esc the window
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // The grid must have the focus again, or the next Esc would not be the one that closes the
        // window.
        QCOMPARE(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(!r.isVisible());
    }
};

// Supplies main with an application object, which the widgets need before they can be created.
QTEST_MAIN(TestRobkar)
#include "tst_robkar.moc"
