/*
 * Builds a price offer for one group of goods with the Ponudarg form and follows a single article
 * from the seeded stock row to the printed page. The boxes at the top choose warehouse, dates,
 * group and rebate, "Napravi" fills the grid from them, and the print buttons work on the row
 * marked there. The figures checked late depend on the rebate edited in the grid before them.
 */
#include "../formtesting.h"
#include "common/app/application.h"
#include "common/print/layout.h"
#include "lagerko/forms/offers/ponudarg.h"

#include <QLineEdit>
#include <QTableView>

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// Reads the displayed text of a row, so a comparison covers the number of decimals as well as the
// value.
QStringList row(const QTableView *grid, int r)
{
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

}  // namespace

class TestPonudarg : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests, because the print previews need the layout folder to be set.
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // The offer of a group with a rebate of 10 %: a rebate typed in the grid
    // works its row out again at each keystroke; a right click marks a row;
    // "Stampa EUR" prints the marked row at the rate 1 and the program's
    // rate stays, "Stampa DIN" prints it in dinars.
    void aRebateTypedAndThePrintInEuro_data() { engines(); }
    void aRebateTypedAndThePrintInEuro()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        w.s.m.kurs = core::Decimal::fromString(u"117.5"_s);
        w.s.m.malopor = 20;
        w.s.korvan->exec(u"INSERT INTO grupa (grupa, naziv) VALUES ('0001', 'ULJA')"_s);
        // Article B belongs to group 0002, so the offer for group 0001 must come out with one row.
        w.s.korvan->exec(u"INSERT INTO roba (sifrob, naziv, grupa) VALUES ('A', 'ULJE', '0001'), ('B', 'FILTER', '0002')"_s);
        w.s.korvan->exec(u"INSERT INTO zalihe (magacin, sifra, nabcen, procen) VALUES ('01', 'A', 80, 100)"_s);
        Ponudarg form(w.s);
        form.show();
        QVERIFY(cameUp(&form));
        typeHere(&form, "magacin", u"01"_s);
        typeHere(&form, "kupdob", {});
        typeHere(&form, "oddat", u"01.03.2026"_s);
        typeHere(&form, "dodat", u"31.03.2026"_s);
        typeHere(&form, "grupa", u"0001"_s);
        QCOMPARE(form.findChild<QLineEdit *>(u"nazgru"_s)->text(), u"ULJA"_s);
        typeHere(&form, "proizvod", {});
        typeHere(&form, "rabat", u"10"_s);
        QCOMPARE(w.s.m.rabat.toString(), u"10"_s);
        QTest::mouseClick(button(&form, u"Napravi"_s), Qt::LeftButton);
        auto *grid = form.findChild<QTableView *>(u"grid"_s);
        QCOMPARE(grid->model()->rowCount(), 1);
        // With a purchase price of 80, a price of 100 and a rebate of 10 %, the net price is 90,
        // the margin (90 - 80) / 80 = 12.50 %, and the price with the 20 % of malopor 108.
        QCOMPARE(row(grid, 0), (QStringList{u"A"_s, u"ULJE"_s, u"0.000"_s, u"0.000"_s, u"80.00"_s, u"100.00"_s, u"10.00"_s,
                                            u"12.50"_s, u"90.00"_s, u"108.00"_s}));

        grid->setCurrentIndex(grid->model()->index(0, 6));
        QTest::keyClick(grid, Qt::Key_F2);
        // The editor opened by F2 is reached through the focus; if the grid still had it, no
        // editor would be open.
        QWidget *cell = QApplication::focusWidget();
        QVERIFY(cell && cell != grid);
        // Selecting all first makes the typed 0 replace the old rebate instead of being added to
        // it.
        QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(cell, u"0"_s);
        QCOMPARE(grid->model()->index(0, 8).data().toString(), u"100.00"_s);  // while typing
        QTest::keyClick(cell, Qt::Key_Return);
        // Without a rebate the margin is (100 - 80) / 80 = 25 %, and the price with tax is 120.
        QCOMPARE(row(grid, 0).mid(6), (QStringList{u"0.00"_s, u"25.00"_s, u"100.00"_s, u"120.00"_s}));

        const QRect at = grid->visualRect(grid->model()->index(0, 1));
        // visualRect gives viewport coordinates, so the click has to go to the viewport and not to
        // the grid.
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, at.center());
        const QString euro = previewedText([&] { QTest::mouseClick(button(&form, u"Stampa EUR"_s), Qt::LeftButton); });
        QVERIFY2(euro.contains(u"EUR"_s) && euro.contains(u"120.00"_s), qPrintable(euro));
        QCOMPARE(w.s.m.kurs.toString(), u"117.5"_s);
        const QString dinars = previewedText([&] { QTest::mouseClick(button(&form, u"Stampa DIN"_s), Qt::LeftButton); });
        // 120 at the rate 117.5 is 14,100, which holds only if the euro print left the rate alone.
        QVERIFY2(dinars.contains(u"14,100.00"_s), qPrintable(dinars));
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestPonudarg t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ponudarg.moc"
