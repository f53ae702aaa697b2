/*
 * Runs five sales analysis windows (Toprob, Toprob1, Toprob3, Toppro and Proproiz) over the same
 * small set of sales and checks their lists, totals, marks, prints and exports. Each test builds
 * its own Workstation for the engine under test and fills it with threeCustomers, so the expected
 * figures can all be worked out from those five invoice lines. The helpers in the unnamed
 * namespace read the grids through their models but act on them with real mouse and key events.
 * The order of steps inside a test matters, since marks, sorting and messages carry over from one
 * step to the next.
 */
#include "../formtesting.h"
#include "../sheetcolumn.h"
#include "common/app/application.h"
#include "common/print/layout.h"
#include "lagerko/forms/analysis/proproiz.h"
#include "lagerko/forms/analysis/toppro.h"
#include "lagerko/forms/analysis/toprob.h"
#include "lagerko/forms/analysis/toprob1.h"
#include "lagerko/forms/analysis/toprob3.h"

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTextDocument>

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// Three customers' lines of March 2025: K1 buys A1 and A2, K2 A1 and A3 (of
// manufacturer P2), K3 A1; A4 of P2 is never sold; A1 is costed and stocked.
void threeCustomers(Workstation &w)
{
    // Sold in all: A1 4 + 10 + 2 = 16, A3 6, A2 1 and A4 nothing. The expected shares and totals
    // below rest on these, so a changed or added line means working them out again.
    data::Database &db = *w.s.korvan;
    for (const char *k : {"K1", "K2", "K3"})
        db.exec(u"INSERT INTO kupdob (kupdob, naziv) VALUES (?, ?)"_s, {QString::fromLatin1(k), u"KUPAC "_s + QString::fromLatin1(k)});
    db.exec(u"INSERT INTO proizvod (sifra, naziv) VALUES ('P1', 'PRVI PROIZVODJAC'), ('P2', 'DRUGI PROIZVODJAC')"_s);
    for (const auto &[sifrob, proizvod] : {std::pair("A1", "P1"), std::pair("A2", "P1"), std::pair("A3", "P2"), std::pair("A4", "P2")})
        db.exec(u"INSERT INTO roba (sifrob, naziv, jm, grupa, proizvod) VALUES (?, ?, 'KOM', '0001', ?)"_s,
                {QString::fromLatin1(sifrob), u"ROBA "_s + QString::fromLatin1(sifrob), QString::fromLatin1(proizvod)});
    // Each line sells at 10, or 12 in cenasapor, with no discount. The two prices differ so that a
    // total shows which one it was built from.
    const auto line = [&db](int dan, const char *kupdob, const char *sifrob, const char *kolicina) {
        db.exec(u"INSERT INTO fakstav (brdok, magacin, datum, kupdob, sifrob, kolicina, pcena, rabat, cenasapor, razduz) "
                "VALUES ('000001', '01', ?, ?, ?, ?, 10, 0, 12, 'D')"_s,
                {QDate(2025, 3, dan), QString::fromLatin1(kupdob), QString::fromLatin1(sifrob), QString::fromLatin1(kolicina)});
    };
    line(2, "K1", "A1", "4");
    line(3, "K1", "A2", "1");
    line(4, "K2", "A1", "10");
    line(5, "K2", "A3", "6");
    line(6, "K3", "A1", "2");
    // The 16 in ikol matches the quantity of A1 sold by the lines above.
    db.exec(u"INSERT INTO zalihe (magacin, sifra, ukol, ikol, procen) VALUES ('01', 'A1', 30, 16, 20)"_s);
    // Only A1 gets a cost, 8 a piece, dated before March. A2 and A3 stay without one on purpose,
    // to show what the margin and write-off lists do with goods never costed.
    db.exec(u"INSERT INTO kalkstav (brdok, magacin, datum, sifrob, kolicina, ncena) VALUES ('000001', '01', ?, 'A1', 30, 8)"_s,
            {QDate(2025, 1, 10)});
}

// Takes the displayed text in the model's present row order, so it checks sorting and number
// format as well as content.
QStringList column(const QTableView *grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

// A row without a colour gives an invalid QColor, which is how the tests recognise a plain row.
QColor background(const QTableView *grid, int row)
{
    return grid->model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>();
}

// The click goes to viewport coordinates, so the row must be scrolled into view; an invisible row
// has an empty rectangle and the click would miss it.
void rightClick(QTableView *grid, int row)
{
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualRect(grid->model()->index(row, 1)).center());
}

// Aims at column 0, the article code. The plain click first makes the cell current, as it would be
// for a user.
void doubleClickCode(QTableView *grid, int row)
{
    const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Types the period of March 2025 into "Od:" and "Do:", from the box that has the focus.
void march(QWidget *form)
{
    typeHere(form, "oddat", u"01.03.2025"_s);
    typeHere(form, "dodat", u"31.03.2025"_s);
}

// Delete on the selected text empties the box, and Return is needed for the form to take the empty
// value, as it does with a typed one.
void emptyBox(QWidget *form, const char *box)
{
    auto *b = form->findChild<QLineEdit *>(QString::fromLatin1(box));
    b->setFocus();
    b->selectAll();
    QTest::keyClick(b, Qt::Key_Delete);
    QTest::keyClick(b, Qt::Key_Return);
}

}  // namespace

class TestTopGoods : public QObject {
    Q_OBJECT
private slots:
    // The layouts folder is set once for the whole class, before the prints and previews of the
    // tests ask for a layout.
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // The customer typed with Enter, the manufacturer box filtering both
    // lists and emptied lifting the filter in both; shares, pink "NIJE"
    // rows, two rows marked green for the offer in euro at 10 % off, and a
    // double click finding an article in the other list.
    void oneCustomerAgainstAll_data() { engines(); }
    void oneCustomerAgainstAll()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        threeCustomers(w);
        Toprob top(w.s);
        top.show();
        QVERIFY(cameUp(&top));
        typeHere(&top, "magacin", u"01"_s);
        typeHere(&top, "kupdob", u"K2"_s);
        QCOMPARE(top.findChild<QLineEdit *>(u"nazkupdob"_s)->text(), u"KUPAC K2"_s);
        // Return on an empty group means no filter by group.
        typeHere(&top, "grupa", QString());
        typeHere(&top, "proizvod", u"P1"_s);
        march(&top);
        QTest::mouseClick(button(&top, u"Napravi"_s), Qt::LeftButton);
        QTableView *kupac = top.customerGrid();
        QTableView *svi = top.grid();
        QCOMPARE(top.focusWidget(), kupac);
        QCOMPARE(column(kupac, 0), QStringList{u"A1"_s});
        // The share is the customer's part of everything sold of the article: 10 / 16 = 62.50 %.
        QCOMPARE(column(kupac, 3), QStringList{u"62.50"_s});  // 10 of 16
        QCOMPARE(column(svi, 0), (QStringList{u"A1"_s, u"A2"_s}));
        QCOMPARE(background(svi, 1), QColor(255, 185, 185));  // K2 did not buy A2
        // A1 was bought by K2, so its row keeps the default background.
        QVERIFY(!background(svi, 0).isValid());
        QCOMPARE(top.findChild<QLineEdit *>(u"kolicina"_s)->text(), u"10.00"_s);
        // These totals use the price of 12: K2's 10 pieces make 120.00, and all customers' 16 + 1
        // pieces of P1 make 204.00.
        QCOMPARE(top.findChild<QLineEdit *>(u"ukupno"_s)->text(), u"120.00"_s);
        QCOMPARE(top.findChild<QLineEdit *>(u"ukupnovr"_s)->text(), u"204.00"_s);

        emptyBox(&top, "proizvod");
        QTest::mouseClick(button(&top, u"Napravi"_s), Qt::LeftButton);
        QCOMPARE(column(kupac, 0), (QStringList{u"A1"_s, u"A3"_s}));
        // The overall list runs by quantity sold, 16, 6, 1. With A3 let in, its total grows to 23
        // x 12 = 276.00, while A4, never sold, stays out.
        QCOMPARE(column(svi, 0), (QStringList{u"A1"_s, u"A3"_s, u"A2"_s}));
        QCOMPARE(top.findChild<QLineEdit *>(u"ukupnovr"_s)->text(), u"276.00"_s);

        // The two ways of marking are both tried: right click on the row of A1, and F4 on the
        // current row, A2.
        rightClick(svi, 0);
        svi->setCurrentIndex(svi->model()->index(2, 0));
        QTest::keyClick(svi, Qt::Key_F4);
        QCOMPARE(background(svi, 0), QColor(172, 223, 202));
        QCOMPARE(background(svi, 2), QColor(172, 223, 202));  // marked over pink
        auto *rabat = top.findChild<QLineEdit *>(u"rabat"_s);
        rabat->setFocus();
        typeAndEnter(&top, u"10"_s);
        // The discount lands in the shared state once Return is pressed, so it has to be entered
        // before the offer is printed.
        QCOMPARE(w.s.m.rabat, core::Decimal(10));
        // The click runs inside previewedText, which hands back the text of the preview it brings
        // up.
        const QString offer = previewedText([&] { QTest::mouseClick(button(&top, u"Stampa EUR"_s), Qt::LeftButton); });
        QVERIFY2(offer.contains(u"EUR"_s), qPrintable(offer));
        // Both prices are printed, the full 20.00 and 18.00 after the 10 % typed above.
        QVERIFY2(offer.contains(u"ROBA A1"_s) && offer.contains(u"20.00"_s) && offer.contains(u"18.00"_s), qPrintable(offer));
        // A3 was not marked, so it must be missing from the offer.
        QVERIFY2(offer.contains(u"ROBA A2"_s) && !offer.contains(u"ROBA A3"_s), qPrintable(offer));

        // A3, last in the overall list, found by its code in the customer's
        doubleClickCode(svi, 1);
        // Row 1 of the overall list is A3 at this point. The customer's list holds it in row 1
        // too, which must become the current row.
        QCOMPARE(column(kupac, 0), (QStringList{u"A1"_s, u"A3"_s}));
        QCOMPARE(kupac->currentIndex().row(), 1);
        // A1 from the customer's list: the overall list in code order
        doubleClickCode(kupac, 0);
        // The search changes the order of the list searched: by quantity it was A1, A3, A2 before.
        QCOMPARE(column(svi, 0), (QStringList{u"A1"_s, u"A2"_s, u"A3"_s}));
        QCOMPARE(svi->currentIndex().row(), 0);
        // The preview may have taken the activation, so the window is brought back before Escape
        // is sent.
        top.activateWindow();
        QVERIFY(cameUp(&top));
        QTest::keyClick(kupac, Qt::Key_Escape);
        QVERIFY(!top.isVisible());
    }

    // The list of a manufacturer typed in, its total, its print and its
    // export told once written; a failed write is told as failed.
    void theTopListExported_data() { engines(); }
    void theTopListExported()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        threeCustomers(w);
        Toprob1 top(w.s);
        top.show();
        QVERIFY(cameUp(&top));
        typeHere(&top, "proizvod", u"P1"_s);
        march(&top);
        QTest::mouseClick(button(&top, u"Napravi"_s), Qt::LeftButton);
        QCOMPARE(column(top.grid(), 0), (QStringList{u"A1"_s, u"A2"_s}));
        QCOMPARE(column(top.grid(), 3), (QStringList{u"16.00"_s, u"1.00"_s}));
        // This total uses the price of 10, not 12: (16 + 1) x 10 = 170.00.
        QCOMPARE(top.findChild<QLineEdit *>(u"ukupno"_s)->text(), u"170.00"_s);
        QHeaderView *h = top.grid()->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionPosition(1) + 5, 5));  // "Naziv robe"
        // The names end in the article codes, so the order by name is A1, A2 again.
        QCOMPARE(column(top.grid(), 0), (QStringList{u"A1"_s, u"A2"_s}));
        // The printed text is read straight from the document, with no preview opened.
        const QString printed = top.document()->toPlainText();
        QVERIFY2(printed.contains(u"PRVI PROIZVODJAC"_s) && printed.contains(u"170.00"_s), qPrintable(printed));

        QTest::mouseClick(button(&top, u"Export u excel"_s), Qt::LeftButton);
        QCOMPARE(QFileInfo(top.exported()).fileName(), u"prodato.xlsx"_s);
        QCOMPARE(QFileInfo(top.exported()).absolutePath(), QDir(w.s.settings.glavni).absolutePath());
        // The sheet holds plain numbers, so 16.00 in the grid is read back as 16.
        QCOMPARE(sheetColumn(top.exported(), u"kolicina"_s), (QStringList{u"16"_s, u"1"_s}));
        QCOMPARE(w.prompts.messages.size(), size_t(1));
        QCOMPARE(w.prompts.messages.back().first, u"O b a v e s t e nj e ! ! !"_s);
        QCOMPARE(w.prompts.messages.back().second, u"Napravljena je lista PRODATO.XLS"_s);

        // The workbook just written serves as the impossible folder.
        top.setExportFolder(top.exported());  // a file where the folder should be
        QTest::mouseClick(button(&top, u"Export u excel"_s), Qt::LeftButton);
        // The count is of both exports together, one message for each; the text of the last one
        // tells failure from success.
        QCOMPARE(w.prompts.messages.size(), size_t(2));
        QVERIFY2(w.prompts.messages.back().second.startsWith(u"Lista nije napravljena"_s),
                 qPrintable(w.prompts.messages.back().second));
    }

    // "Koef:" typed, the write-off per article, T and W, and the export's name.
    void theAllowanceList_data() { engines(); }
    void theAllowanceList()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        threeCustomers(w);
        Toprob3 list(w.s);
        list.show();
        QVERIFY(cameUp(&list));
        // With no manufacturer given, the goods of P1 and P2 are all listed.
        typeHere(&list, "proizvod", QString());
        march(&list);
        typeHere(&list, "koef", u"12.5"_s);
        QTest::mouseClick(button(&list, u"Napravi"_s), Qt::LeftButton);
        QCOMPARE(column(list.grid(), 0), (QStringList{u"A1"_s, u"A3"_s, u"A2"_s}));
        // A3 and A2, which have neither stock nor a cost in the data, get no write-off, although
        // 12.5 % of their quantities would not be zero.
        QCOMPARE(column(list.grid(), 6), (QStringList{u"2.000"_s, u"0.000"_s, u"0.000"_s}));  // 16 x 12.5 % = 2
        // T is the cost of what was sold, 16 x 8 = 128, and W the cost of the write-off, 2 x 8 =
        // 16.
        QCOMPARE(list.findChild<QLineEdit *>(u"t"_s)->text(), u"128.00000"_s);
        QCOMPARE(list.findChild<QLineEdit *>(u"w"_s)->text(), u"16.00000"_s);
        QTest::mouseClick(button(&list, u"Export u excel"_s), Qt::LeftButton);
        QCOMPARE(QFileInfo(list.exported()).fileName(), u"otpis.xlsx"_s);
        QCOMPARE(w.prompts.messages.back().second, u"Napravljena je lista otpis.XLS"_s);
    }

    // One manufacturer's goods with "1" marks by right click; the print takes the marked rows.
    void oneManufacturersGoods_data() { engines(); }
    void oneManufacturersGoods()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        threeCustomers(w);
        w.s.m.kurs = core::Decimal(100);
        Toppro top(w.s);
        top.show();
        QVERIFY(cameUp(&top));
        typeHere(&top, "magacin", u"01"_s);
        typeHere(&top, "proizvod", u"P2"_s);
        march(&top);
        QTest::mouseClick(button(&top, u"Napravi"_s), Qt::LeftButton);
        // Unlike the lists of Toprob, this one keeps goods without sales: A4 appears with 0.00.
        QCOMPARE(column(top.grid(), 0), (QStringList{u"A3"_s, u"A4"_s}));
        QCOMPARE(column(top.grid(), 2), (QStringList{u"6.00"_s, u"0.00"_s}));
        rightClick(top.grid(), 1);
        // The pink that means "not bought" in Toprob stands for a marked row here.
        QCOMPARE(background(top.grid(), 1), QColor(255, 185, 185));
        QCOMPARE(top.markedRows().size(), 1);
        QCOMPARE(top.markedRows().first().value(u"oznaka"_s).toString(), u"1"_s);
        QString printed = top.document()->toPlainText();
        QVERIFY2(printed.contains(u"ROBA A4"_s) && !printed.contains(u"ROBA A3"_s), qPrintable(printed));
        // A second right click takes the mark away: the field goes back to "0" and the row leaves
        // markedRows().
        rightClick(top.grid(), 1);
        QCOMPARE(top.rows().at(1).value(u"oznaka"_s).toString(), u"0"_s);
        QVERIFY(top.markedRows().isEmpty());
    }

    // The manufacturers' turnover and margin of a typed period.
    void turnoverByManufacturer_data() { engines(); }
    void turnoverByManufacturer()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        threeCustomers(w);
        Proproiz list(w.s);
        list.show();
        QVERIFY(cameUp(&list));
        march(&list);
        QTest::mouseClick(button(&list, u"Napravi"_s), Qt::LeftButton);
        QCOMPARE(column(list.grid(), 0), (QStringList{u"P1"_s, u"P2"_s}));
        // Goods without a cost count their whole price as margin, so P2 gets 6 x 10 = 60.00 and P1
        // gets 32 + 10 = 42.00.
        QCOMPARE(column(list.grid(), 4), (QStringList{u"42.00"_s, u"60.00"_s}));  // 16 x (10 - 8) + 1 x 10; never costed
        QCOMPARE(list.findChild<QLineEdit *>(u"ruc"_s)->text(), u"102.00"_s);
        // button() gives null when there is no such button, so this window offers no print.
        QVERIFY(!button(&list, u"Stampanje"_s));
        QTest::mouseClick(button(&list, u"Zatvori"_s), Qt::LeftButton);
        QVERIFY(!list.isVisible());
    }
};

// The application object must exist before the first widget, and the result of qExec becomes the
// exit code, so a failed check fails the run.
int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestTopGoods t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_topgoods.moc"
