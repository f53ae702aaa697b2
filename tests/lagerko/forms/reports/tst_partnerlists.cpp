/*
 * The invoice-book window Izfak is taken through one long session on each engine: build, reorder,
 * remove a row, print, export and build again. The steps form a chain, because the order set by
 * the header click and the row removed by F8 are what the later total, print and export are
 * compared with. The program is started by a main of its own, so that the forms run under
 * app::Application.
 */
#include "../formtesting.h"
#include "../sheetcolumn.h"
#include "common/app/application.h"
#include "common/print/layout.h"
#include "lagerko/forms/reports/partnerlist.h"

#include <QDir>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTableView>
#include <QTextDocument>

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// Reads the displayed text in the model's current row order, so a reordering or a removed row
// shows up in the result.
QStringList column(const QTableView *grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

}  // namespace

class TestPartnerLists : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // The invoice book of a typed period: a header click orders by partner,
    // F8 takes an invoice off the list, the total, the print and the export
    // (into the invoice-book folder, in the grid's order) follow; "Od:" after
    // "Do:" gives an empty book.
    void theInvoiceBook_data() { engines(); }
    void theInvoiceBook()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        // Numbers and partners run in different orders (000001 is B2, 000002 is A1), so ordering
        // by one cannot pass for the other. The amounts 100, 40 and 7 give a different sum for
        // every selection of invoices.
        for (const auto &[brdok, kupdob, dan, pvred] : {std::tuple("000001", "B2", 3, "100"), std::tuple("000002", "A1", 4, "40"),
                                                         std::tuple("000003", "C3", 5, "7")})
            w.s.korvan->exec(u"INSERT INTO zagfak (brdok, magacin, kupdob, datum, pvred) VALUES (?, '01', ?, ?, ?)"_s,
                             {QString::fromLatin1(brdok), QString::fromLatin1(kupdob), QDate(2026, 1, dan), QString::fromLatin1(pvred)});
        w.s.korvan->exec(u"INSERT INTO kupdob (kupdob, naziv) VALUES ('A1', 'PRVI'), ('B2', 'DRUGI'), ('C3', 'TRECI')"_s);
        Izfak book(w.s);
        book.show();
        QVERIFY(cameUp(&book));
        QCOMPARE(book.focusWidget()->objectName(), u"oddat"_s);
        typeAndEnter(&book, u"01.01.2026"_s);
        typeAndEnter(&book, u"31.01.2026"_s);
        QTest::mouseClick(button(&book, u"Napravi"_s), Qt::LeftButton);
        QVERIFY(cameUp(&book));
        auto *grid = book.findChild<QTableView *>(u"grid"_s);
        QCOMPARE(column(grid, 4), (QStringList{u"000001"_s, u"000002"_s, u"000003"_s}));
        QCOMPARE(book.findChild<QLineEdit *>(u"ukupno"_s)->text(), u"147.00"_s);
        QHeaderView *h = grid->horizontalHeader();
        // The click lands 5 pixels inside the section, clear of the edge used for resizing.
        // sectionPosition leaves out scrolling, so this holds while the grid is not scrolled
        // sideways.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionPosition(1) + 5, 5));
        QCOMPARE(column(grid, 1), (QStringList{u"A1"_s, u"B2"_s, u"C3"_s}));
        // The amounts now stand as 40, 100, 7; ordering by them would move the rows, so an
        // unchanged list shows the click did nothing.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionPosition(5) + 5, 5));  // "Iznos": inert
        QCOMPARE(column(grid, 1), (QStringList{u"A1"_s, u"B2"_s, u"C3"_s}));

        // F8 acts on the current row, and after the ordering by partner row 1 is B2 with its 100,
        // which leaves 147 - 100 = 47.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QTest::keyClick(grid, Qt::Key_F8);
        QCOMPARE(column(grid, 1), (QStringList{u"A1"_s, u"C3"_s}));
        QCOMPARE(book.findChild<QLineEdit *>(u"ukupno"_s)->text(), u"47.00"_s);
        const QString printed = book.document()->toPlainText();
        QVERIFY2(!printed.contains(u"DRUGI"_s) && printed.indexOf(u"PRVI"_s) < printed.indexOf(u"TRECI"_s), qPrintable(printed));

        QTest::mouseClick(button(&book, u"Export u excell"_s), Qt::LeftButton);
        QCOMPARE(QFileInfo(book.exported()).fileName(), u"fakture.xlsx"_s);
        QCOMPARE(QFileInfo(book.exported()).dir().dirName(), u"fakture"_s);
        QCOMPARE(sheetColumn(book.exported(), u"brdok"_s), (QStringList{u"000002"_s, u"000003"_s}));

        auto *od = book.findChild<QLineEdit *>(u"oddat"_s);
        // typeAndEnter takes no field name, so the focus has to be put back into "oddat" first.
        od->setFocus();
        typeAndEnter(&book, u"01.02.2026"_s);
        QTest::mouseClick(button(&book, u"Napravi"_s), Qt::LeftButton);
        // The period now runs from 1 February back to 31 January, which no date can meet; the
        // total must then read 0.00 and not keep the old 47.00.
        QCOMPARE(grid->model()->rowCount(), 0);
        QCOMPARE(book.findChild<QLineEdit *>(u"ukupno"_s)->text(), u"0.00"_s);
    }
};

int main(int argc, char **argv)
{
    // The application object must exist before any widget is made and must outlive the test run.
    app::Application application(argc, argv);
    TestPartnerLists t;
    // qExec returns the number of failed tests, so the exit code is zero only when none failed.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_partnerlists.moc"
