/*
 * Checks the exchange rate form on a table that starts with 1 and 10 March 2024. One test
 * overtypes cells in the list, including one whose row was changed behind the form's back; the
 * other uses the buttons to add, edit and look up rates. Each builds its own fixture, whose
 * constructor stores the rows before it creates the form, and later steps build on the rows left
 * by earlier ones.
 */
#include "../formtesting.h"
#include "common/app/application.h"
#include "lagerko/forms/masterdata/kurs.h"

#include <QLineEdit>
#include <QTableView>

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// A workstation with two days of rates and the rates form open.
struct Fixture : Workstation {
    // Destroyed before the base destructor closes the data, because the members of a derived class
    // go first.
    std::unique_ptr<Kurs> form;
    explicit Fixture(data::Driver d) : Workstation(d)
    {
        s.korvan->exec(u"INSERT INTO kurs (datum, dolar, euro) VALUES (?, 117.1, 100.2)"_s, {QDate(2024, 3, 1)});
        s.korvan->exec(u"INSERT INTO kurs (datum, dolar, euro) VALUES (?, 117.2, 100.3)"_s, {QDate(2024, 3, 10)});
        form = std::make_unique<Kurs>(s);
        form->show();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("rates not active");
    }
    QLineEdit *box(const char *name) const { return form->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QTableView *grid() const { return form->findChild<QTableView *>(u"grid"_s); }
    void press(const QString &caption) const { QTest::mouseClick(button(form.get(), caption), Qt::LeftButton); }
    QString rates(const QDate &d) const
    {
        return value(u"SELECT CAST(dolar AS TEXT) || '/' || CAST(euro AS TEXT) FROM kurs WHERE datum = ?"_s, {d});
    }
    // Overtypes the cell in `row`, `column` of the list and leaves it with Enter.
    void overtype(int row, int column, const QString &text) const
    {
        // F2 edits the current cell, so the focus and the current index have to be set first.
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->model()->index(row, column));
        QTest::keyClick(grid(), Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        // The editor of a cell is a child of the viewport, which tells it from the form's own
        // boxes.
        QVERIFY(editor && editor->parentWidget() == grid()->viewport());
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::sendPostedEvents();  // the list takes the cell after the editor saw the key
        QCOMPARE(QApplication::focusWidget(), grid());
    }
};

}  // namespace

class TestKurs : public QObject {
    Q_OBJECT
private slots:
    // A rate or a date overtyped in the list is stored in its row, unless
    // another workstation changed it meanwhile.
    void overtypedCellIsStored_data() { engines(); }
    void overtypedCellIsStored()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        QCOMPARE(f.form->windowTitle(), u"Kursna lista"_s);
        QVERIFY(!(f.form->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(f.grid()->currentIndex().row(), 1);  // the latest date
        QVERIFY(f.box("datum")->text().isEmpty() && f.box("euro")->text().isEmpty());

        // Row 0 is 1 March and column 2 the euro rate; the decimal comma is read as 118.5, and the
        // cell shows four decimals.
        f.overtype(0, 2, u"118,5"_s);
        QCOMPARE(Decimal::fromString(f.value(u"SELECT euro FROM kurs WHERE datum = ?"_s, {QDate(2024, 3, 1)})),
                 Decimal::fromString(u"118.5"_s));
        QCOMPARE(f.grid()->model()->index(0, 2).data().toString(), u"118.5000"_s);
        // Moves the row from 1 to 5 March; it still sorts before 10 March, so row 1 below is the
        // latest.
        f.overtype(0, 0, u"5.3.2024"_s);
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM kurs WHERE datum = ?"_s, {QDate(2024, 3, 5)}), u"1"_s);

        f.s.korvan->exec(u"UPDATE kurs SET dolar = 200 WHERE datum = ?"_s, {QDate(2024, 3, 10)});  // another workstation
        // The list was filled with 117.2 while the table now has 200, so the form must turn down
        // 117.5, report it and take 200 into the cell.
        f.overtype(1, 1, u"117,5"_s);
        QCOMPARE(f.prompts.messages.size(), size_t(1));
        QVERIFY(f.prompts.messages[0].second.startsWith(u"Drugi korisnik je u medjuvremenu izmenio ovaj slog (Dolar)."_s));
        QCOMPARE(Decimal::fromString(f.value(u"SELECT dolar FROM kurs WHERE datum = ?"_s, {QDate(2024, 3, 10)})), Decimal(200));
        QCOMPARE(f.grid()->model()->index(1, 1).data().toString(), u"200.0000"_s);
    }

    // "Nova" adds a row of any date, "Izmena" changes the latest row's rates,
    // "Nađi" goes to the rates in force on a date.
    void newRowEditOfTheLatestAndRatesInForce()
    {
        Fixture f(data::Driver::Sqlite);
        f.press(u"Nova"_s);
        QCOMPARE(f.box("datum")->text(), QDate::currentDate().toString(u"dd.MM.yyyy"_s));
        QVERIFY(f.box("datum")->hasFocus());
        QVERIFY(!button(f.form.get(), u"Nova"_s)->isVisible() && button(f.form.get(), u"Upiši"_s)->isVisible());
        // The box already holds today's date, which the typed one has to replace.
        f.box("datum")->selectAll();
        QTest::keyClicks(f.box("datum"), u"05.03.2024"_s);
        QTest::keyClick(f.box("datum"), Qt::Key_Return);
        f.box("dolar")->selectAll();
        QTest::keyClicks(f.box("dolar"), u"117,3"_s);
        QTest::keyClick(f.box("dolar"), Qt::Key_Return);
        f.box("euro")->selectAll();
        QTest::keyClicks(f.box("euro"), u"100,25"_s);
        f.press(u"Upiši"_s);
        // Nine characters cover 117.3/100 only; the fraction of the euro rate is checked through
        // its box below.
        QCOMPARE(f.rates(QDate(2024, 3, 5)).left(9), u"117.3/100"_s);
        QCOMPARE(f.grid()->currentIndex().row(), 1);  // sorted between the two days
        QCOMPARE(f.box("euro")->text(), u"100.2500"_s);
        QVERIFY(f.box("euro")->isReadOnly());

        f.press(u"Izmena"_s);  // the latest date, whichever row is current
        QCOMPARE(f.box("datum")->text(), u"10.03.2024"_s);
        QVERIFY(f.box("datum")->isReadOnly() && f.box("dolar")->hasFocus());
        // Typed without selectAll(), so the typing itself has to replace the old rate for 118 to
        // be stored.
        QTest::keyClicks(f.box("dolar"), u"118"_s);
        f.press(u"Upiši"_s);
        QCOMPARE(Decimal::fromString(f.value(u"SELECT dolar FROM kurs WHERE datum = ?"_s, {QDate(2024, 3, 10)})), Decimal(118));
        // Two rows from the fixture and one from "Nova"; "Izmena" rewrote a row and added none.
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM kurs"_s), u"3"_s);

        // Returns the date in column 0 of the row that is current after the search.
        const auto find = [&](const QString &date) {
            f.box("nadji")->setFocus();
            f.box("nadji")->selectAll();
            QTest::keyClicks(f.box("nadji"), date);
            f.press(u"Nađi"_s);
            return f.grid()->model()->index(f.grid()->currentIndex().row(), 0).data().toDate();
        };
        // The rows are now 1, 5 and 10 March, and a rate holds until the next row's date: 12 March
        // falls to the 10th, 9 March to the 5th.
        QCOMPARE(find(u"12.03.2024"_s), QDate(2024, 3, 10));
        QCOMPARE(find(u"09.03.2024"_s), QDate(2024, 3, 5));
        QVERIFY(f.prompts.messages.empty());
        // One day before the earliest row, so no rate applies and the first message of this test
        // appears.
        find(u"29.02.2024"_s);
        QCOMPARE(f.prompts.messages.size(), size_t(1));
        QCOMPARE(f.prompts.messages[0].second, u"Za taj datum nema kursa!"_s);

        QTest::keyClick(f.grid(), Qt::Key_Escape);
        QVERIFY(!f.form->isVisible());
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestKurs t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_kurs.moc"
