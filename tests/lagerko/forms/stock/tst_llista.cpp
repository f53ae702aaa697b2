/*
 * Works the stock list window with keys and clicks and compares its rows, colours, price boxes,
 * printed text and spreadsheet with figures that follow from four articles. The test slots build
 * their own Fixture and window, and most of them press "Napravi" first, since finds, marks,
 * filters and prints act on the rows already in the window. The small helpers turn the window's
 * state into plain values: the codes in row order, one cell's colour, the exported sheet as text.
 * The fixture's session `s` carries the warehouse, level, rate and rebate, so a level or rate is
 * set before the window is made.
 */
#include "../formtesting.h"
#include "common/app/application.h"
#include "common/print/layout.h"
#include "common/ui/numberbox.h"
#include "lagerko/forms/masterdata/slika1.h"
#include "lagerko/forms/stock/llista.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>

using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// Makes a real image file, so that looking for a picture finds one that can also be loaded. The
// folder must already exist, as saving does not create it.
void writePicture(const QString &path)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    // A new QImage of this size holds undefined pixels until it is filled.
    picture.fill(Qt::red);
    picture.save(path, "JPG");
}

// Warehouse 01 with A (stock -2, a small picture), B (stock 1), C (stock 7,
// a note) and D (stock 150, first by name); all at wholesale 100 and
// purchase 80, tariff 20 %.
struct Fixture : Workstation {
    Fixture() : Workstation(data::Driver::Sqlite)
    {
        exec(u"INSERT INTO magacin (magacin, naziv) VALUES ('01', 'GLAVNI')"_s);
        exec(u"INSERT INTO tarife (sifra, zbir) VALUES ('20', 20)"_s);
        article("A", "ALFA FILTER", "-2");
        article("B", "BETA", "1");
        article("C", "CEPAR FILTER", "7");
        article("D", "AKSIJALNI LEZAJ", "150");
        exec(u"UPDATE roba SET nap1 = 'PRVA NAPOMENA', nap2 = 'DRUGA' WHERE sifrob = 'C'"_s);
        // The small picture is found by the article's code followed by x.jpg. A alone gets one,
        // which the marking test relies on.
        writePicture(QDir(inst.workFolder()).filePath(u"Ax.jpg"_s));
        // Padded with blanks on purpose of comparison: the tables hold '01' without them.
        s.m.magacin = u"01   "_s;
        // The level at which purchase prices are shown; the last test lowers it to 5 to see them
        // go.
        s.m.prio = 10;
    }
    void exec(const QString &sql, const QVariantList &binds = {}) const { s.korvan->exec(sql, binds); }
    // Adds an article and its stock row in warehouse 01. The stock goes into `ukol` alone, with no
    // `ikol` given, so "-2" is a stock of -2 outright. With the wholesale price 100 and the tariff
    // 20 % the price with tax comes to 120.
    void article(const char *code, const char *name, const char *stock)
    {
        exec(u"INSERT INTO roba (sifrob, naziv, jm, tarifa, cenovnik) VALUES (?, ?, 'kom', '20', 'D')"_s,
             {QString::fromLatin1(code), QString::fromLatin1(name)});
        exec(u"INSERT INTO zalihe (magacin, sifra, ukol, procen, nabcen) VALUES ('01', ?, ?, 100, 80)"_s,
             {QString::fromLatin1(code), QString::fromLatin1(stock)});
    }
};

// The article codes in the order of the rows, so one comparison checks both which articles are
// listed and how they are sorted.
QStringList codes(const lagerko::Llista &l)
{
    QStringList out;
    for (const QVariantMap &r : l.rows())
        out << r.value(u"sifrob"_s).toString();
    return out;
}

// The background of the quantity cell, column 3. A cell without a colour gives an invalid QColor,
// which is why the tests ask isValid() where they expect plain white.
QColor quantityColour(const lagerko::Llista &l, int row)
{
    const QAbstractItemModel *m = l.grid()->model();
    return m->data(m->index(row, 3), Qt::BackgroundRole).value<QColor>();
}

// The rows of a spreadsheet as "name=value" of their non-empty cells.
QStringList sheet(const QString &path)
{
    // Reads the file through an outside script, independent of the code that wrote it. The wait is
    // limited to two minutes. On failure the script's error text is printed as a warning, and the
    // empty output gives an empty heading line that the caller's check on the headings refuses.
    QProcess p;
    p.start(u"/usr/bin/python3"_s, {QStringLiteral(READ_XLSX_SCRIPT), path});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        qWarning("%s", p.readAllStandardError().constData());
    // The script's answer holds `rows`, a list of rows made of cells; the value of a cell is its
    // second element.
    const QJsonArray rows = QJsonDocument::fromJson(p.readAllStandardOutput()).object()[u"rows"].toArray();
    QStringList names, out;
    for (const QJsonValue &cell : rows.at(0).toArray())
        names << cell.toArray().at(1).toString();
    // The first entry is the field names joined by commas, so the articles begin at index 1 of the
    // result.
    out << names.join(u',');
    for (qsizetype r = 1; r < rows.size(); ++r) {
        QStringList cells;
        const QJsonArray row = rows.at(r).toArray();
        for (qsizetype c = 0; c < row.size(); ++c) {
            // Goes through QVariant because QJsonValue::toString() gives an empty text for a
            // number; this way 80 becomes "80".
            const QString v = row.at(c).toArray().at(1).toVariant().toString();
            // An empty cell leaves no trace in the line, so a purchase price that was held back
            // shows as a missing "ncen=".
            if (!v.isEmpty())
                cells << names.value(c) + u'=' + v;
        }
        out << cells.join(u' ');
    }
    return out;
}

}  // namespace

class TestLlista : public QObject {
    Q_OBJECT
private slots:
    // Set once before the other slots, as several of them ask the window for a printed document.
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // The clerk types the warehouse and the bounds, builds with Enter on
    // "Napravi", reads the totals with F7, sees the picture with Enter, and
    // leaves with Esc.
    void aClerkBuildsTheListWithTheBounds()
    {
        Fixture f;
        lagerko::Llista l(f.s);
        l.show();
        QVERIFY(cameUp(&l));
        typeHere(&l, "magacin", u"01"_s);
        QCOMPARE(l.focusWidget()->objectName(), u"sifrob"_s);
        // The two bounds are filled in the same way: the number with Enter, which moves the focus
        // to the toggle beside the box, then Enter on the toggle to switch the bound on.
        l.findChild<QLineEdit *>(u"manja"_s)->setFocus();
        typeAndEnter(&l, u"5"_s);
        QTest::keyClick(l.focusWidget(), Qt::Key_Return);  // the toggle beside it
        QCOMPARE(button(&l, u"Aktivan"_s)->objectName(), u"manjaaktivan"_s);
        l.findChild<QLineEdit *>(u"veca"_s)->setFocus();
        typeAndEnter(&l, u"100"_s);
        QTest::keyClick(l.focusWidget(), Qt::Key_Return);
        QTest::keyClick(l.focusWidget(), Qt::Key_Tab);
        QCOMPARE(l.focusWidget(), button(&l, u"Napravi"_s));
        QTest::keyClick(l.focusWidget(), Qt::Key_Return);
        // The two bounds are joined by "or": -2 and 1 are below 5, 150 is above 100.
        QCOMPARE(codes(l), (QStringList{u"A"_s, u"B"_s, u"D"_s}));  // 7 is neither below 5 nor above 100
        QCOMPARE(quantityColour(l, 0), QColor(255, 132, 132));
        QVERIFY(!quantityColour(l, 1).isValid());  // stock 1 after "Napravi": white
        QVERIFY(l.grid()->hasFocus());
        // The boxes follow the current row, here A: purchase price 80, and 100 wholesale plus 20 %
        // gives 120.
        QCOMPARE(l.findChild<QLineEdit *>(u"nabavna"_s)->text(), u"80.00"_s);
        QCOMPARE(l.findChild<QLineEdit *>(u"sapdv"_s)->text(), u"120.00"_s);

        QTest::keyClick(l.grid(), Qt::Key_F7);
        // The negative stock counts in the sums but not among the positions: (-2 + 1 + 150) * 100
        // = 14900, -2 + 1 + 150 = 149 units, and two positions with stock, B and D.
        QCOMPARE(f.prompts.messages.back().second,
                 u"Ukupna vrednost lagera je:       14900.00    Br.jedinica:         149.00     Br.poz.sa stanjem:      2.00"_s);
        QString shown;
        // The picture window is modal, so the key press returns only after it is closed. What it
        // shows is therefore read inside the callback, which also sends the Esc.
        answerModalWindow([&] { QTest::keyClick(l.grid(), Qt::Key_Return); },
                [&](QWidget *w) {
                    shown = w->objectName() + u' ' + QFileInfo(static_cast<lagerko::Slika1 *>(w)->file()).fileName();
                    QTest::keyClick(w, Qt::Key_Escape);
                });
        QCOMPARE(shown, u"slika Ax.jpg"_s);
        QTest::keyClick(l.grid(), Qt::Key_Escape);
        QVERIFY(!l.isVisible());
    }

    // The key-word build: the articles carrying the word, an article without
    // stock in the warehouse among them at 0 and red, stock 1 orange, the
    // largest sale first, the prices at the rate; "Cenovnik MP" prints them.
    void theKeyWordBuildAndItsColours()
    {
        Fixture f;
        // E gets no stock row, to show that the key-word build lists an article the warehouse does
        // not hold.
        f.exec(u"INSERT INTO roba (sifrob, naziv, jm, tarifa, cenovnik) VALUES ('E', 'ETA FILTER', 'kom', '20', 'D')"_s);
        // A sale of 4 against none for the others puts B at the top of the list.
        f.exec(u"UPDATE zalihe SET prodato = 4 WHERE sifra = 'B'"_s);
        // The build goes by this table and not by the name: BETA is found without the word in its
        // name, while ALFA FILTER, which has no entry here, is left out. The word is typed in
        // small letters later and must still match.
        for (const char *code : {"B", "C", "E"})
            f.exec(u"INSERT INTO kljucne (sifrob, rec) VALUES (?, 'FILTER')"_s, {QString::fromLatin1(code)});
        f.s.m.kurs = core::Decimal(2);
        lagerko::Llista l(f.s);
        l.show();
        QVERIFY(cameUp(&l));
        answerModalWindow([&] { QTest::mouseClick(button(&l, u"Napravi po kljucnim recima"_s), Qt::LeftButton); },
                [](QWidget *w) {
                    QCOMPARE(w->objectName(), u"nadjikljuc"_s);
                    QTest::keyClicks(w->findChild<QLineEdit *>(u"kljuc1"_s), u"filter"_s);
                    QTest::mouseClick(button(w, u"Napravi"_s), Qt::LeftButton);
                });
        QCOMPARE(codes(l), (QStringList{u"B"_s, u"C"_s, u"E"_s}));
        // The same stock of 1 that stays white after "Napravi" is orange after this build.
        QCOMPARE(quantityColour(l, 0), QColor(255, 168, 81));
        QVERIFY(!quantityColour(l, 1).isValid());
        QCOMPARE(quantityColour(l, 2), QColor(255, 132, 132));
        QCOMPARE(l.findChild<QLineEdit *>(u"veleprodajna"_s)->text(), u"200.00"_s);  // at the rate 2
        // The search window had the focus; the list has to be active again before F7 is sent to
        // its grid.
        l.activateWindow();
        QVERIFY(cameUp(&l));
        QTest::keyClick(l.grid(), Qt::Key_F7);
        QVERIFY(!f.prompts.messages.empty());
        // B and C give 1 * 100 + 7 * 100 = 800 and E adds nothing. With the rate 2 applied it
        // would be 1600.
        QVERIFY2(f.prompts.messages.back().second.startsWith(u"Ukupna vrednost lagera je:         800.00"_s),
                 qPrintable(f.prompts.messages.back().second));  // at the stored prices
        const QString mp = l.printed(lagerko::StockListPrint::CenovnikMP)->toPlainText();
        // E is on the same retail list as the others but has stock 0, and it stays out of the
        // print. The full name is looked for because "ETA" alone would also be found in "BETA".
        QVERIFY2(mp.contains(u"BETA"_s) && mp.contains(u"CEPAR FILTER"_s) && !mp.contains(u"ETA FILTER"_s), qPrintable(mp));

        // Esc in the search keeps the list
        answerModalWindow([&] { QTest::mouseClick(button(&l, u"Napravi po kljucnim recima"_s), Qt::LeftButton); },
                [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
        QCOMPARE(codes(l), (QStringList{u"B"_s, u"C"_s, u"E"_s}));
    }

    // The finds: the first code beginning with the typed text, a name's
    // beginning; a header click orders the list and keeps the row.
    void findsAndOrders()
    {
        Fixture f;
        lagerko::Llista l(f.s);
        l.show();
        QVERIFY(cameUp(&l));
        QTest::mouseClick(button(&l, u"Napravi"_s), Qt::LeftButton);
        l.findChild<QLineEdit *>(u"naziv"_s)->setText(u"BE"_s);
        QTest::mouseClick(button(&l, u"Nadji naziv"_s), Qt::LeftButton);
        // The find by name also sorts the rows by name: AKSIJALNI, ALFA, BETA, CEPAR.
        QCOMPARE(codes(l), (QStringList{u"D"_s, u"A"_s, u"B"_s, u"C"_s}));
        QCOMPARE(l.rows().at(l.currentRow()).value(u"sifrob"_s).toString(), u"B"_s);
        QCOMPARE(f.s.m.nazrob, u"BETA"_s);
        // Emits the header's signal directly in place of a mouse click on the first heading.
        l.grid()->horizontalHeader()->sectionClicked(0);  // "Rb"
        QCOMPARE(codes(l), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
        // B moves from the third row to the second, and the current row has to move along with it.
        QCOMPARE(l.rows().at(l.currentRow()).value(u"sifrob"_s).toString(), u"B"_s);
        auto *sifra = l.findChild<QLineEdit *>(u"sifrob"_s);
        sifra->setFocus();
        // The box must be empty on entry, or the typed letter would be added to an older code.
        QVERIFY(sifra->text().isEmpty());
        QTest::keyClicks(sifra, u"c"_s);
        QTest::keyClick(sifra, Qt::Key_Return);
        // The focus may reach the button only after further events have run, so it is waited for
        // before the next Enter is sent.
        QVERIFY(QTest::qWaitFor([&l] { return l.focusWidget() == button(&l, u"Nadji sifru"_s); }));
        QTest::keyClick(l.focusWidget(), Qt::Key_Return);
        QCOMPARE(l.rows().at(l.currentRow()).value(u"sifrob"_s).toString(), u"C"_s);
        QVERIFY(l.grid()->hasFocus());
    }

    // The rebate lowers both wholesale prices and colours its box; a note shows with its article.
    void theRebateAndTheNotes()
    {
        Fixture f;
        lagerko::Llista l(f.s);
        l.show();
        QVERIFY(cameUp(&l));
        QTest::mouseClick(button(&l, u"Napravi"_s), Qt::LeftButton);
        // The current row is A, which has no note. isHidden() asks about the box's own state and
        // does not depend on whether its window is showing.
        QVERIFY(l.findChild<QLineEdit *>(u"nap1"_s)->isHidden());
        QTest::keyClick(l.grid(), Qt::Key_Down);
        QTest::keyClick(l.grid(), Qt::Key_Down);  // C
        QCOMPARE(l.findChild<QLineEdit *>(u"nap1"_s)->text(), u"PRVA NAPOMENA"_s);
        QVERIFY(!l.findChild<QLineEdit *>(u"nap1"_s)->isHidden());
        auto *rabat = l.findChild<ui::NumberBox *>(u"rabat"_s);
        rabat->setFocus();
        typeAndEnter(&l, u"10"_s);
        // 100 less 10 % is 90, and 90 plus 20 % tax is 108.
        QCOMPARE(l.findChild<QLineEdit *>(u"veleprodajna"_s)->text(), u"90.00"_s);
        QCOMPARE(l.findChild<QLineEdit *>(u"sapdv"_s)->text(), u"108.00"_s);
        QVERIFY(rabat->styleSheet().contains(u"255,0,255"_s));
        // The rebate is written to the session too, not just shown in this window.
        QCOMPARE(f.s.m.rabat, core::Decimal(10));
    }

    // A right click marks only a row with a small picture, and writes the
    // picture's path; "Ponuda sa slikama" keeps the marked rows.
    void marksForTheOfferWithPictures()
    {
        Fixture f;
        lagerko::Llista l(f.s);
        l.show();
        QVERIFY(cameUp(&l));
        QTest::mouseClick(button(&l, u"Napravi"_s), Qt::LeftButton);
        // Clicks the middle of the cell in column 1. The click goes to the viewport, because a
        // table view takes its mouse events there and visualRect() gives viewport coordinates.
        const auto rightClick = [&l](int row) {
            const QRect cell = l.grid()->visualRect(l.grid()->model()->index(row, 1));
            QTest::mouseClick(l.grid()->viewport(), Qt::RightButton, {}, cell.center());
        };
        rightClick(1);  // B has no picture
        // `kod` is 1 for an unmarked row and 2 for a marked one.
        QCOMPARE(l.rows().at(1).value(u"kod"_s).toInt(), 1);
        rightClick(0);
        QCOMPARE(l.rows().at(0).value(u"kod"_s).toInt(), 2);
        QCOMPARE(l.rows().at(0).value(u"lokacija"_s).toString(), QDir(f.inst.workFolder()).filePath(u"Ax.jpg"_s));
        const QAbstractItemModel *m = l.grid()->model();
        QCOMPARE(m->data(m->index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(124, 216, 208));
        const QString offer = l.printed(lagerko::StockListPrint::Ponuda)->toPlainText();
        QVERIFY2(offer.contains(u"ALFA FILTER"_s) && !offer.contains(u"BETA"_s), qPrintable(offer));
        // Printing the offer removes the unmarked rows from the window as well, not merely from
        // the paper.
        QCOMPARE(codes(l), QStringList{u"A"_s});
        // A second right click takes the mark off again; A is still at row 0, now as the only row.
        rightClick(0);
        QCOMPARE(l.rows().at(0).value(u"kod"_s).toInt(), 1);
    }

    // The filter window: an empty text deletes nothing; a text keeps the
    // rows holding it.
    void theFilterWindow()
    {
        Fixture f;
        lagerko::Llista l(f.s);
        l.show();
        QVERIFY(cameUp(&l));
        QTest::mouseClick(button(&l, u"Napravi"_s), Qt::LeftButton);
        const auto filter = [&](const QString &text) {
            QTest::mouseClick(button(&l, u"Filter po nazivu"_s), Qt::LeftButton);
            lagerko::Vidifilter *w = nullptr;
            // Filter windows are children of the list, and one from an earlier call may still be
            // among them, so the visible one is taken.
            for (auto *open : l.findChildren<lagerko::Vidifilter *>())
                if (open->isVisible())
                    w = open;
            QVERIFY(w && cameUp(w));
            QCOMPARE(w->windowTitle(), u"Filter"_s);
            typeAndEnter(w, text);
            QTest::keyClick(w->focusWidget(), Qt::Key_Return);  // "Napravi"
        };
        filter(QString());
        // An empty text could be said to match nothing or everything; here it has to leave all
        // four rows.
        QCOMPARE(codes(l), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
        // Small letters match the capitals in ALFA FILTER and CEPAR FILTER; BETA and AKSIJALNI
        // LEZAJ are dropped.
        filter(u"filter"_s);
        QCOMPARE(codes(l), (QStringList{u"A"_s, u"C"_s}));
    }

    // "Cenovnik MP" prints the rows on the retail list, numbered anew, and
    // the numbers stay; a level-5 user's prints and export carry no purchase
    // price, a level-10 user's do.
    void pricesPrintedAndExportedByLevel()
    {
        Fixture f;
        f.exec(u"UPDATE roba SET cenovnik = 'N' WHERE sifrob IN ('A', 'C')"_s);
        // Both passes use the same database. The level is set before the window is made, and the
        // window is new in each pass, so no rows or numbers carry over.
        for (int prio : {10, 5}) {
            f.s.m.prio = prio;
            lagerko::Llista l(f.s);
            l.setExportFolder(f.inst.workFolder());
            l.show();
            QVERIFY(cameUp(&l));
            QVERIFY(l.findChild<QLineEdit *>(u"nabavna"_s)->isHidden() == (prio < 10));
            QTest::mouseClick(button(&l, u"Napravi"_s), Qt::LeftButton);
            const QString mp = l.printed(lagerko::StockListPrint::CenovnikMP)->toPlainText();
            QVERIFY2(mp.contains(u"BETA"_s) && !mp.contains(u"ALFA"_s), qPrintable(mp));
            QStringList numbers;
            for (const QVariantMap &r : l.rows())
                numbers << r.value(u"rb"_s).toString();
            // A and C are off the retail list and keep the numbers 1 and 3 from the build; B and D
            // are printed and become 1 and 2. The 1 therefore appears twice.
            QCOMPARE(numbers, (QStringList{u"1"_s, u"1"_s, u"3"_s, u"2"_s}));
            QCOMPARE(mp.contains(u"Ukupno po nabavnim cenama"_s), prio >= 10);

            const QString withPurchase = l.printed(lagerko::StockListPrint::SaNabavnom)->toPlainText();
            QCOMPARE(withPurchase.contains(u"Nabavna cena"_s), prio >= 10);
            QCOMPARE(withPurchase.contains(u"80.00"_s), prio >= 10);

            QTest::mouseClick(button(&l, u"Export u EXCELL"_s), Qt::LeftButton);
            QCOMPARE(QFileInfo(l.exported()).fileName(), u"LAGER.xlsx"_s);
            const QStringList rows = sheet(l.exported());
            // The headings are the same at both levels: for level 5 the purchase columns stay and
            // their cells carry no 80.
            QVERIFY2(rows.value(0).startsWith(u"rb,magacin,sifrob,naziv,jm,kolicina,ikol,pcen,ncen,dpcen,dncen,lokacija"_s),
                     qPrintable(rows.value(0)));
            QCOMPARE(rows.size(), 5);
            // Index 2 is B, after the headings and A. The blank before "ncen" matters: without it
            // the text would also be found inside "dncen=80".
            QCOMPARE(rows.value(2).contains(u" ncen=80"_s), prio >= 10);
            QCOMPARE(rows.value(2).contains(u"dncen=80"_s), prio >= 10);
            QVERIFY2(rows.value(2).contains(u"pcen=100"_s), qPrintable(rows.value(2)));
        }
    }
};

// The application object comes first because the windows need it; the exit code is the number of
// failed tests.
int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestLlista t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_llista.moc"
