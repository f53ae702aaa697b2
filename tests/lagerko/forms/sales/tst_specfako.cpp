/*
 * Checks the list of service invoices for a warehouse and a period: which invoices it takes, how
 * it rounds them and what it totals and prints. The test stores four invoices, types the warehouse
 * and the dates into the form, presses the button and reads the grid, the total boxes and the
 * document's text. The layouts folder is set before the test runs.
 */
#include "../formtesting.h"
#include "common/app/application.h"
#include "common/print/layout.h"
#include "lagerko/forms/sales/specfako.h"

#include <QLineEdit>
#include <QTableView>
#include <QTextDocument>

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

class TestSpecfako : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests. The path comes from a macro that the build has to define.
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // Two invoices with a base of 10.004 each show 10.00 apiece, and the
    // base total adds them as shown; an invoice of another warehouse or
    // outside the period is left out.
    void sumsTheInvoicesOfThePeriod_data() { engines(); }
    void sumsTheInvoicesOfThePeriod()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        w.s.korvan->exec(u"INSERT INTO kupdob (kupdob, naziv) VALUES ('K1', 'POLJOPRIVREDNIK')"_s);
        // The first two match; the third belongs to warehouse 02 and the fourth is dated one day
        // after the period's end.
        for (const auto &[magacin, brdok, datum] :
             {std::tuple("01", "000001", QDate(2024, 3, 1)), std::tuple("01", "000002", QDate(2024, 3, 2)),
              std::tuple("02", "000003", QDate(2024, 3, 2)), std::tuple("01", "000004", QDate(2024, 4, 1))}) {
            w.s.korvan->exec(u"INSERT INTO zagofak (magacin, brdok, datum, kupdob) VALUES (?, ?, ?, 'K1')"_s,
                             {QString::fromLatin1(magacin), QString::fromLatin1(brdok), datum});
            // The third decimal tells the two ways of adding apart: 10.004 + 10.004 = 20.008 would
            // show as 20.01, while adding the shown 10.00 twice gives 20.00.
            w.s.korvan->exec(u"INSERT INTO fakostav (magacin, brdok, kolicina, pcena, tarifa, stopa) "
                             "VALUES (?, ?, 1, 10.004, '20', 20)"_s,
                             {QString::fromLatin1(magacin), QString::fromLatin1(brdok)});
        }
        Specfako spec(w.s);
        spec.show();
        QVERIFY(QTest::qWaitForWindowActive(&spec));
        for (const auto &[name, text] : {std::pair("magacin", "01"), std::pair("oddat", "01.03.2024"), std::pair("dodat", "31.03.2024")}) {
            auto *box = spec.findChild<QLineEdit *>(QString::fromLatin1(name));
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(text));
            // Tab leaves the box, so the last date is also left before the button is clicked.
            QTest::keyClick(box, Qt::Key_Tab);
        }
        QTest::mouseClick(button(&spec, u"Napravi"_s), Qt::LeftButton);
        auto *grid = spec.findChild<QTableView *>(u"grid"_s);
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(grid->model()->index(0, 3).data().toString(), u"POLJOPRIVREDNIK"_s);
        QCOMPARE(grid->model()->index(0, 4).data().toString(), u"10.00"_s);
        // Base 10.00 plus 20 percent tax of 2.00; the totals below are twice these amounts.
        QCOMPARE(grid->model()->index(1, 6).data().toString(), u"12.00"_s);
        QCOMPARE(spec.findChild<QLineEdit *>(u"sosn"_s)->text(), u"20.00"_s);
        QCOMPARE(spec.findChild<QLineEdit *>(u"spdv"_s)->text(), u"4.00"_s);
        QCOMPARE(spec.findChild<QLineEdit *>(u"svre"_s)->text(), u"24.00"_s);
        const QString printed = spec.document()->toPlainText();
        QVERIFY2(printed.contains(u"20.00"_s) && printed.contains(u"01.03.2024"_s), qPrintable(printed));
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestSpecfako t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_specfako.moc"
