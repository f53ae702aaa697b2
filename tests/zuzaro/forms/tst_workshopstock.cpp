/*
 * Checks the workshop's stock windows: the recompute of a warehouse, the stock list with its
 * filters, prints and export, and the card of one article. A shared set of articles, stock rows,
 * trade documents and work order material is written first, with quantities that agree with each
 * other. The recompute is judged against the result of the trade program's own routine on the same
 * data. The list and the card are judged against figures worked out by hand, and the exported
 * sheet is read back through an outside script.
 */
#include "common/print/layout.h"
#include "common/trade/recompute.h"
#include "workshopforms.h"
#include "zuzaro/forms/core/programforms.h"
#include "zuzaro/forms/stock/azuriraj.h"
#include "zuzaro/forms/stock/llista.h"
#include "zuzaro/forms/stock/robkar.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using core::Decimal;
using formtesting::previewedText;
using workshopforms::button;
using workshopforms::currentCode;
using workshopforms::boxes::box;
using workshopforms::boxes::column;
using workshopforms::boxes::gridOf;
using workshopforms::boxes::typeAndEnter;
using workshopforms::Workshop;

namespace {

// Warehouses, four articles, their stock in "02", a costing and a sale of
// the trade program and two work orders' material.
void fill(zuzaro::Session &s)
{
    s.korvan->exec(u"INSERT INTO magacin (magacin, naziv) VALUES ('01', 'CENTRALA'), ('02', 'SERVIS')"_s);
    s.korvan->exec(u"INSERT INTO roba (sifrob, naziv, jm) VALUES ('A1', 'PLOCICE KOCNICE', 'KOM'), "
                   "('B2', 'FILTER ULJA', 'KOM'), ('C3', 'AMORTIZER', 'KOM'), ('D4', 'BEZ ZALIHE', 'KOM')"_s);
    // In "02" the stock is A1 10 - 12 = -2, B2 5 and C3 30 - 10 = 20, so there is one negative
    // article for the "manja od" filter. D4 lies only in "01" and must not show up in a list of
    // "02".
    s.korvan->exec(u"INSERT INTO zalihe (magacin, sifra, ukol, uvrednost, ikol, ivrednost, prodato, staro, nabcen, procen) VALUES "
                   "('02', 'A1', 10, 500, 12, 600, 12, 1, 50, 80), ('02', 'B2', 5, 100, 0, 0, 0, 0, 20, 30.5), "
                   "('02', 'C3', 30, 300, 10, 100, 10, 0, 10, 25), ('01', 'D4', 3, 3, 0, 0, 0, 0, 1, 2)"_s);
    // These lines give the incoming side of the stock rows: A1 10 x 50 = 500, B2 5 x 20 = 100, C3
    // 30 x 10 = 300. A change here must be made in zalihe too.
    s.korvan->exec(u"INSERT INTO kalkstav (brdok, magacin, sifrob, datum, kolicina, ncena, pcena) VALUES "
                   "('1', '02', 'A1', '2002-10-01', 10, 50, 80), ('2', '02', 'B2', '2024-05-01', 5, 20, 30.5), "
                   "('3', '02', 'C3', '2024-05-01', 30, 10, 25)"_s);
    // The outgoing side: A1 12 x 50 = 600 and C3 10 x 10 = 100. T1 is a plain trade sale with no
    // work order behind it.
    s.korvan->exec(u"INSERT INTO fakstav (brdok, magacin, sifrob, datum, kolicina, ncena, pcena) VALUES "
                   "('T1', '02', 'A1', '2024-06-01', 12, 50, 80), ('000001', '02', 'C3', '2024-06-02', 10, 10, 25)"_s);
    // The two lines add up to the 10 of C3 in fakstav. The second is dated 2001 so that it falls
    // before the card's default start.
    s.servis->exec(u"INSERT INTO nalmat (broj, sifra, naziv, kolicina, pcena, rabat, datum) VALUES "
                   "('000001', 'C3', 'AMORTIZER', 2, 100, 10, '2024-06-02'), "
                   "('000002', 'C3', 'AMORTIZER', 8, 25, 0, '2001-01-01')"_s);
}

// Puts the figures of warehouse "02" into one string, so that two states compare at once. The
// order by code and the fixed three decimals keep it the same whichever engine or column type
// delivers the numbers; A1 begins "A1 10.000 500.000".
QString stockFigures(zuzaro::Session &s)
{
    QStringList out;
    QSqlQuery q = s.korvan->exec(u"SELECT sifra, ukol, uvrednost, ikol, ivrednost, prodato, nabcen, procen FROM zalihe "
                                 "WHERE magacin = '02' ORDER BY sifra"_s);
    while (q.next()) {
        QStringList row{q.value(0).toString()};
        for (int i = 1; i < 8; ++i)
            row << Decimal::fromVariant(q.value(i)).toString(3);
        out << row.join(u' ');
    }
    return out.join(u'|');
}

// The first sheet of a spreadsheet file, each row's texts joined by "|".
QStringList sheetTexts(const QString &path)
{
    // The script gets two minutes. If it fails or prints no JSON, the result is an empty list,
    // which the caller sees as a wrong number of rows.
    QProcess p;
    p.start(u"/usr/bin/python3"_s, {QStringLiteral(READ_XLSX_SCRIPT), path});
    p.waitForFinished(120000);
    QStringList out;
    for (const QJsonValue &row : QJsonDocument::fromJson(p.readAllStandardOutput()).object()[u"rows"].toArray()) {
        QStringList cells;
        // A cell arrives as an array, and its value is the second element.
        for (const QJsonValue &cell : row.toArray())
            cells << cell.toArray()[1].toVariant().toString();
        out << cells.join(u'|');
    }
    return out;
}

}  // namespace

class TstWorkshopStock : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR "/zuzaro")); }
    void cleanupTestCase() { print::Layout::setFolder({}); }

    void theRecomputeLeavesTheWarehouseAsTheTradeRecomputeDoes_data() { formtesting::engines(); }
    void theRecomputeLeavesTheWarehouseAsTheTradeRecomputeDoes();
    void theStockListAsAClerkUsesIt_data() { formtesting::engines(); }
    void theStockListAsAClerkUsesIt();
    void theCardOfAnArticle();
};

void TstWorkshopStock::theRecomputeLeavesTheWarehouseAsTheTradeRecomputeDoes()
{
    QFETCH(data::Driver, driver);
    Workshop w(driver);
    fill(w.s);
    zuzaro::registerPickLists(w.s);
    // The trade routine runs first and its outcome is the yardstick. The check on A1 makes sure
    // that the yardstick holds real figures: 12 sold at a cost of 50 is 600.
    QVERIFY(trade::azuriraj(w.s, u"02"_s, QDate::currentDate()));
    const QString asTheTradeLeavesIt = stockFigures(w.s);
    QVERIFY(asTheTradeLeavesIt.contains(u"A1 10.000 500.000 12.000 600.000 12.000"_s));  // the trade's sale counts
    // Wiping the quantities and values forces the form to rebuild them; otherwise the final
    // comparison would pass even if it did nothing. The two price columns are left as they are.
    w.s.korvan->exec(u"UPDATE zalihe SET ukol = 0, uvrednost = 0, ikol = 0, ivrednost = 0, prodato = 0"_s);

    zuzaro::Azuriraj form(w.s);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), box(&form, "magacin"));
    QCOMPARE(box(&form, "magacin")->text(), u"01"_s);
    // a warehouse nobody has keeps the focus; "02" is taken
    typeAndEnter(&form, u"9"_s);
    QCOMPARE(w.messages(), QStringList{u"Zao mi je ali takav magacin ne postoji"_s});
    QTRY_COMPARE(QApplication::focusWidget(), box(&form, "magacin"));
    QTest::keyClick(box(&form, "magacin"), Qt::Key_Backspace);
    QTest::keyClick(box(&form, "magacin"), Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), box(&form, "magacin"));  // an empty box is not left, unasked
    QCOMPARE(w.messages().size(), 1);
    typeAndEnter(&form, u"02"_s);
    QTRY_COMPARE(QApplication::focusWidget(), box(&form, "sifrob"));
    // The session holds the code filled up with blanks to five characters, though the table has
    // plain '02'.
    QCOMPARE(w.s.m.magacin, u"02   "_s);
    typeAndEnter(&form, u"X9"_s);
    QCOMPARE(w.messages().last(), u"Zao mi je ali takva roba ne postoji"_s);
    QTRY_COMPARE(QApplication::focusWidget(), box(&form, "sifrob"));
    box(&form, "sifrob")->clear();
    QTest::keyClick(box(&form, "sifrob"), Qt::Key_Return);  // empty: every article
    QTRY_COMPARE(QApplication::focusWidget(), box(&form, "dodatuma"));
    QTest::mouseClick(button(&form, u"Kreni"_s), Qt::LeftButton);
    // The window closes by itself when the work is done, so the result and the figures are read
    // only after it has gone.
    QTRY_VERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(stockFigures(w.s), asTheTradeLeavesIt);
}

void TstWorkshopStock::theStockListAsAClerkUsesIt()
{
    QFETCH(data::Driver, driver);
    Workshop w(driver);
    fill(w.s);
    QTemporaryDir folder;
    // The export goes to this folder, so point it at a temporary one that is removed with the
    // test.
    w.s.settings.glavni = folder.path();
    zuzaro::Llista form(w.s);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(workshopforms::fitsTheScreen(&form));
    QCOMPARE(QApplication::focusWidget(), box(&form, "magacin"));
    QVERIFY(!w.s.m.gotova);

    // F7 on an empty list
    QTest::keyClick(gridOf(&form), Qt::Key_F7);
    // The amount is right-aligned in the message, so the run of blanks gets shorter as the number
    // grows. The same applies to the later F7 messages.
    QCOMPARE(w.messages(), QStringList{u"Ukupna vrednost lagera je:           0.00"_s});

    typeAndEnter(&form, u"02"_s);
    QCOMPARE(w.s.m.magacin, u"02   "_s);
    typeAndEnter(&form, u"B"_s);
    // "manja od" 0 on: only the negative stock carries figures
    QTRY_COMPARE(QApplication::focusWidget(), box(&form, "manja"));
    typeAndEnter(&form, u"0"_s);
    // The button is a switch whose caption shows its state. The limit typed in the box has no
    // effect until this is "Aktivan".
    auto *manja = form.findChild<QPushButton *>(u"manjaakt"_s);
    QCOMPARE(manja->text(), u"Neaktivan"_s);
    QTest::mouseClick(manja, Qt::LeftButton);
    QCOMPARE(manja->text(), u"Aktivan"_s);
    QTest::mouseClick(button(&form, u"Napravi"_s), Qt::LeftButton);
    QVERIFY(w.s.m.gotova);
    QTableView *grid = gridOf(&form);
    QCOMPARE(column(grid, 1), (QStringList{u"A1"_s, u"B2"_s, u"C3"_s}));  // D4 has no row in "02"
    // The filter blanks figures but drops no rows: 5 and 20 are not below 0, so B2 and C3 stay
    // listed with zeros.
    QCOMPARE(column(grid, 3), (QStringList{u"-2.000"_s, u"0.000"_s, u"0.000"_s}));
    // A1's 13.000 equals its 12 issued plus the 1 in staro.
    QCOMPARE(column(grid, 5), (QStringList{u"13.000"_s, u"0.000"_s, u"0.000"_s}));
    QCOMPARE(grid->currentIndex().row(), 1);  // the first code beginning with "B"
    QCOMPARE(QApplication::focusWidget(), grid);

    // both off again: every article carries its figures; a second build is the same
    QTest::mouseClick(manja, Qt::LeftButton);
    // Built twice in a row to show that the rows are replaced and not appended.
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(button(&form, u"Napravi"_s), Qt::LeftButton);
    QCOMPARE(column(grid, 0), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    QCOMPARE(column(grid, 3), (QStringList{u"-2.000"_s, u"5.000"_s, u"20.000"_s}));
    QTest::keyClick(grid, Qt::Key_F7);
    QCOMPARE(w.messages().last(), u"Ukupna vrednost lagera je:         492.50"_s);  // -160 + 152.5 + 500

    // a cell typed over reaches F7 and the prints
    grid->setCurrentIndex(grid->model()->index(0, 3));
    // The first key opens the cell's editor, which then has the focus, so Return goes to the focus
    // widget and not to the grid.
    QTest::keyClicks(grid, u"1"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(column(grid, 3).first(), u"1.000"_s);
    QTest::keyClick(grid, Qt::Key_F7);
    // The quantity of A1 went from -2 to 1, which adds 3 x 80 = 240 to 492.50.
    QCOMPARE(w.messages().last(), u"Ukupna vrednost lagera je:         732.50"_s);
    QCOMPARE(grid->currentIndex().row(), 0);
    // The three prints differ in what they leave out: the first shows no purchase price, the
    // second shows both values, the last shows neither quantity nor value.
    const QString priced =
        previewedText([&] { QTest::mouseClick(button(&form, u"Lager lista sa cenom i kolicinom"_s), Qt::LeftButton); })
            .simplified();
    QVERIFY2(priced.contains(u"Ukupna prodajna vrednost: 732.50"_s), qPrintable(priced));
    QVERIFY2(!priced.contains(u"Nabavna cena"_s), qPrintable(priced));
    const QString both = previewedText([&] {
                             QTest::mouseClick(button(&form, u"Lager lista sa nabavnom i prodajnom cenom i kolicinom"_s),
                                               Qt::LeftButton);
                         }).simplified();
    // The purchase value also uses the typed quantity: 1 x 50 + 5 x 20 + 20 x 10 = 350.
    QVERIFY2(both.contains(u"Ukupna nabavna vrednost: 350.00"_s) && both.contains(u"732.50"_s), qPrintable(both));
    const QString prices =
        previewedText([&] { QTest::mouseClick(button(&form, u"Cenovnik bez kolicina"_s), Qt::LeftButton); }).simplified();
    QVERIFY2(prices.contains(u"Cenovnik"_s) && !prices.contains(u"Kolicina"_s) && !prices.contains(u"vrednost"_s),
             qPrintable(prices));

    // the finds and the header orders
    box(&form, "naziv")->setText(u"FI"_s);
    QTest::mouseClick(button(&form, u"Nadji naziv"_s), Qt::LeftButton);
    // Finding by name first puts the list in name order (AMORTIZER, FILTER ULJA, PLOCICE KOCNICE)
    // and then goes to the first name beginning with the text.
    QCOMPARE(column(grid, 1), (QStringList{u"C3"_s, u"B2"_s, u"A1"_s}));
    QCOMPARE(currentCode(&form), u"2"_s);  // FILTER ULJA, rb 2
    // No code begins with Z: the list still turns to code order, but no row is current and
    // currentCode gives "-".
    box(&form, "sifrob")->setText(u"Z"_s);
    QTest::mouseClick(button(&form, u"Nadji sifru"_s), Qt::LeftButton);
    QCOMPARE(column(grid, 1), (QStringList{u"A1"_s, u"B2"_s, u"C3"_s}));
    QCOMPARE(currentCode(&form), u"-"_s);
    // The point lies 5 pixels inside the name column's header; sectionViewportPosition allows for
    // scrolling. The name order set here is also the one the export below must follow.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
    QCOMPARE(column(grid, 1), (QStringList{u"C3"_s, u"B2"_s, u"A1"_s}));
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->horizontalHeader()->sectionViewportPosition(3) + 5, 5));  // inert
    QCOMPARE(column(grid, 1), (QStringList{u"C3"_s, u"B2"_s, u"A1"_s}));

    // the export in the list's order, all fields, replacing the last one
    const QString file = QDir(folder.path()).filePath(u"LAGER.xlsx"_s);
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(button(&form, u"EXCELL"_s), Qt::LeftButton);
    const QStringList sheet = sheetTexts(file);
    // A heading and three articles. After two exports a file that had been added to would hold
    // more rows.
    QCOMPARE(sheet.size(), 4);
    QCOMPARE(sheet[0], u"rb|magacin|sifrob|naziv|jm|kolicina|ikol|pcen|ncen|kod"_s);
    QCOMPARE(sheet[1].section(u'|', 2, 3), u"C3|AMORTIZER"_s);
    QCOMPARE(sheet[3].section(u'|', 2, 2), u"A1"_s);
    // Compared as a number, since the cell's text need not carry the grid's three decimals. It is
    // the quantity typed into the grid, not the -2 of the stock table.
    QCOMPARE(Decimal::fromString(sheet[3].section(u'|', 5, 5)), Decimal(1));
}

void TstWorkshopStock::theCardOfAnArticle()
{
    Workshop w(data::Driver::Sqlite);
    fill(w.s);
    zuzaro::Robkar form(w.s);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(workshopforms::fitsTheScreen(&form));
    QCOMPARE(QApplication::focusWidget(), box(&form, "sifrob"));
    QCOMPARE(box(&form, "od")->text(), u"28.10.2002"_s);
    typeAndEnter(&form, u"X9"_s);
    QCOMPARE(w.messages(), QStringList{u"Zao mi je ali takva roba ne postoji"_s});
    QTRY_COMPARE(QApplication::focusWidget(), box(&form, "sifrob"));
    typeAndEnter(&form, u"C3"_s);
    QCOMPARE(box(&form, "nazrob")->text(), u"AMORTIZER"_s);
    QCOMPARE(w.s.m.nazrob, u"AMORTIZER"_s);
    QTest::mouseClick(button(&form, u"Napravi"_s), Qt::LeftButton);
    QTableView *grid = gridOf(&form);
    // the line of 2001 lies before "Od:"
    QCOMPARE(column(grid, 3), QStringList{u"000001"_s});
    QCOMPARE(column(grid, 2), QStringList{u"Nalog"_s});
    // The price is after rebate: 100 less 10 percent is 90.
    QCOMPARE(column(grid, 6), QStringList{u"90.0000"_s});
    // Only the quantity of the listed line counts; the 8 from 2001 are not carried into the
    // balance.
    QCOMPARE(box(&form, "saldo")->text(), u"2.00"_s);
    QTest::mouseClick(button(&form, u"Stampanje kartice"_s), Qt::LeftButton);
    QCOMPARE(grid->currentIndex().row(), 0);
    QVERIFY(!QApplication::activeModalWidget());  // nothing printed

    // no lines in the period: empty, and "Saldo:" 0
    box(&form, "sifrob")->setText(u"A1"_s);
    QTest::mouseClick(button(&form, u"Napravi"_s), Qt::LeftButton);
    QCOMPARE(grid->model()->rowCount(), 0);
    QCOMPARE(box(&form, "saldo")->text(), u"0.00"_s);
}

QTEST_MAIN(TstWorkshopStock)
#include "tst_workshopstock.moc"
