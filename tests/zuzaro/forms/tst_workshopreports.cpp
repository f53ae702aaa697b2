/*
 * Exercises the workshop's report windows: vehicle card, workers' output, vehicle addresses,
 * turnover with its chart, and the partner check of the invoice specification. The print tests
 * fill a fresh database with the same small set of orders, type the criteria as a user would,
 * build the report, and compare the grid, the total boxes and the previewed print with figures
 * worked out from those rows. The layout folder is set once before the tests, because the prints
 * need it. The last test opens the windows through the menu's form list and checks that they stay
 * open side by side.
 */
#include "common/print/layout.h"
#include "common/ui/chart.h"
#include "workshopforms.h"
#include "zuzaro/forms/core/programforms.h"
#include "zuzaro/forms/workorders/adrvoz.h"
#include "zuzaro/forms/workorders/karvoz.h"
#include "zuzaro/forms/workorders/promet.h"
#include "zuzaro/forms/workorders/specfak.h"
#include "zuzaro/forms/workorders/ucrad.h"

#include <QApplication>
#include <QChart>
#include <QPieSeries>
#include <QPieSlice>
#include <QTableView>

using namespace Qt::StringLiterals;
using core::Decimal;
using formtesting::previewedText;
using workshopforms::button;
using workshopforms::boxes::box;
using workshopforms::boxes::column;
using workshopforms::boxes::gridOf;
using workshopforms::boxes::typeAndEnter;
using workshopforms::Workshop;

namespace {

// F1 in the box that has the focus opens a pick-list, which Esc leaves.
bool f1ThenEsc(QWidget *form)
{
    // Stays false when no list came up, so the caller's QVERIFY fails instead of the test waiting
    // on a window that isn't there. The list is modal, so Esc has to be sent from inside the
    // handler, to its grid.
    bool opened = false;
    formtesting::answerModalWindow([form] { QTest::keyClick(form->focusWidget(), Qt::Key_F1); },
                                   [&opened](QWidget *list) {
                                       if (!formtesting::cameUp(list))
                                           return;
                                       opened = true;
                                       QTest::keyClick(list->findChild<QTableView *>(u"grid"_s), Qt::Key_Escape);
                                   });
    return opened;
}

// Two vehicles, an owner, workers, and orders of March 2026 with their lines.
void fill(zuzaro::Session &s)
{
    s.korvan->exec(u"INSERT INTO kupdob (kupdob, naziv, adresa, mesto) VALUES ('00012', 'AGRO DOO', 'PUT 1', 'SID')"_s);
    s.servis->exec(u"INSERT INTO vozila (sifra, marka, tip, registra, sasija, vlasnik, imevlas, klima, menjac, tipmot) VALUES "
                   "('000001', 'IMT', '539', 'SM-100-AA', 'SAS1', '00012', 'AGRO DOO', 'D', 1, 1),"
                   "('000002', 'ZETOR', '7745', 'SM-200-BB', 'SAS2', '', '', 'D', 1, 1)"_s);
    s.servis->exec(u"INSERT INTO radnici (sifra, ime, prezime, racun) VALUES ('0001', 'JOVAN', 'JOVIC', 0), "
                   "('0002', 'MARKO', 'MARKOVIC', 0)"_s);
    // The orders probe the edges of March: 000001 has both dates in February, 000003 falls on the
    // last day, and 000004 is dated in March but is unfinished and has no datodl. Only 000002 has
    // a kurs other than 1, which shows where prices are multiplied by it.
    s.servis->exec(u"INSERT INTO nalozi (broj, datum, vreme, vozilo, imevlas, datodl, zavrsen, kurs, usluge, materijal, porez, ukupno) VALUES "
                   "('000001', '2026-02-27', '08:00:00', '000001', 'AGRO DOO', '2026-02-28', 1, 1, 10, 0, 2, 12),"
                   "('000002', '2026-03-01', '08:00:00', '000001', 'AGRO DOO', '2026-03-02', 1, 117.2371, 20, 351.71, 74.34, 446.05),"
                   "('000003', '2026-03-31', '09:00:00', '000001', 'AGRO DOO', '2026-03-31', 1, 1, 5, 0, 1, 6),"
                   "('000004', '2026-03-10', '09:00:00', '000002', '', NULL, 0, 1, 7, 0, 1, 8)"_s);
    s.servis->exec(u"INSERT INTO nalprim (broj, opis) VALUES ('000002', 'PROVERA KOCNICA I ZAMENA PLOCICA NAPREDA')"_s);
    s.servis->exec(u"INSERT INTO nalusl (broj, opis, cena, ncena) VALUES ('000002', 'ZAMENA PLOCICA', 20, 5), "
                   "('000003', 'PRANJE', 5, 0)"_s);
    // With the order's kurs of 117.2371, the selling price 3.00 becomes 351.71 and the margin of
    // 1.00 becomes 117.24. The long name is there for the print, which cuts it.
    s.servis->exec(u"INSERT INTO nalmat (broj, sifra, naziv, kolicina, pcena, ncena) VALUES "
                   "('000002', 'A1', 'PLOCICE KOCNICE PREDNJE KOMPLET ORIGINAL', 1, 3.00, 2.00)"_s);
    // Worker 0002 gets no line on purpose: the output report must still list him, with 0.00.
    s.servis->exec(u"INSERT INTO nalrad (broj, sifrad, iznos) VALUES ('000002', '0001', 150), ('000003', '0001', 50)"_s);
}

}  // namespace

class TstWorkshopReports : public QObject {
    Q_OBJECT

private slots:
    // The folder is shared by the tests of this class, so it is set before the first print and
    // cleared after the last test.
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR "/zuzaro")); }
    void cleanupTestCase() { print::Layout::setFolder({}); }

    void theCardTypedAsAUserWould_data() { formtesting::engines(); }
    void theCardTypedAsAUserWould();
    void workersOutputAndItsPrint_data() { formtesting::engines(); }
    void workersOutputAndItsPrint();
    void addressesAndTheirPrint_data() { formtesting::engines(); }
    void addressesAndTheirPrint();
    void turnoverItsChartAndPrint_data() { formtesting::engines(); }
    void turnoverItsChartAndPrint();
    void specfakChecksThePartner();
    void theMenuOpensEachWindowModeless();
};

// Follows one vehicle's card from a wrong code through the period, the totals, the lines of the
// current order and the print. The steps depend on each other: Enter moves the focus to the next
// box, and the following text is typed there.
void TstWorkshopReports::theCardTypedAsAUserWould()
{
    QFETCH(data::Driver, driver);
    Workshop w(driver);
    fill(w.s);
    zuzaro::registerPickLists(w.s);
    zuzaro::Karvoz form(w.s);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(workshopforms::fitsTheScreen(&form));
    QCOMPARE(QApplication::focusWidget(), box(&form, "vozilo"));

    // a code no vehicle has keeps the focus
    typeAndEnter(&form, u"000099"_s);
    QCOMPARE(w.messages(), QStringList{u"Zao mi je ali takvo vozilo nije zavedeno!"_s});
    // The focus may come back only after pending events have run, hence the retrying compare. The
    // same holds after a pick-list closes.
    QTRY_COMPARE(QApplication::focusWidget(), box(&form, "vozilo"));
    QVERIFY(f1ThenEsc(&form));
    QTRY_COMPARE(QApplication::focusWidget(), box(&form, "vozilo"));

    typeAndEnter(&form, u"000001"_s);
    // Still the one message from the wrong code: a known vehicle is accepted silently. It also
    // puts its owner's code in the session and the owner's name in the box.
    QCOMPARE(w.messages().size(), 1);
    QCOMPARE(w.s.m.vozilo, u"000001"_s);
    QCOMPARE(w.s.m.sifkupdob, u"00012"_s);
    QCOMPARE(box(&form, "registra")->text(), u"SM-100-AA"_s);
    QCOMPARE(box(&form, "vlasnik")->text(), u"AGRO DOO"_s);
    QCOMPARE(QApplication::focusWidget(), box(&form, "od"));
    QVERIFY(f1ThenEsc(&form));  // the vehicle pick-list from the date box too
    QTRY_COMPARE(QApplication::focusWidget(), box(&form, "od"));
    typeAndEnter(&form, u"01.03.2026"_s);
    typeAndEnter(&form, u"31.03.2026"_s);
    QTest::mouseClick(button(&form, u"Napravi"_s), Qt::LeftButton);

    QTableView *grid = gridOf(&form);
    // The period includes its last day, so 000003 of 31 March is in, while 000001 from February is
    // out.
    QCOMPARE(column(grid, 0), (QStringList{u"000002"_s, u"000003"_s}));
    // Totals of the two listed orders: services 20 + 5 = 25.00, tax 74.34 + 1 = 75.34, overall
    // 446.05 + 6 = 452.05. The material comes from 000002 alone.
    QCOMPARE(box(&form, "tusluge")->text(), u"25.00"_s);
    QCOMPARE(box(&form, "tmaterijal")->text(), u"351.71"_s);
    QCOMPARE(box(&form, "tpdv")->text(), u"75.34"_s);
    QCOMPARE(box(&form, "tukupno")->text(), u"452.05"_s);
    // the last order is current: its lines
    QCOMPARE(grid->currentIndex().row(), 1);
    QCOMPARE(column(gridOf(&form, "usluge"), 0), QStringList{u"PRANJE"_s});
    QCOMPARE(column(gridOf(&form, "materijal"), 0), QStringList{});
    // Making the first row current must reload the line grids and their sums for 000002. The
    // expected material amount is 1 x 3.00 x 117.2371 = 351.71, so the line grid shows the
    // converted value and not the stored price.
    grid->setCurrentIndex(grid->model()->index(0, 2));
    QCOMPARE(column(gridOf(&form, "primedbe"), 0), QStringList{u"PROVERA KOCNICA I ZAMENA PLOCICA NAPREDA"_s});
    QCOMPARE(column(gridOf(&form, "materijal"), 3), QStringList{u"351.71"_s});
    QCOMPARE(box(&form, "sumusluge")->text(), u"20.00"_s);
    QCOMPARE(box(&form, "summaterijal")->text(), u"351.71"_s);

    // simplified() folds runs of white space into single blanks, so the checks below don't depend
    // on column spacing or line breaks.
    const QString printed = previewedText([&] { QTest::mouseClick(button(&form, u"Štampanje"_s), Qt::LeftButton); }).simplified();
    QVERIFY2(printed.contains(u"Kartica vozila"_s), qPrintable(printed));
    QVERIFY2(printed.contains(u"od 01.03.2026 do 31.03.2026"_s), qPrintable(printed));
    QVERIFY2(printed.contains(u"Nalog 000002"_s) && printed.contains(u"Nalog 000003"_s), qPrintable(printed));
    // The print cuts remarks and material names at 30 characters. The blank after PLOCI proves the
    // cut, since the uncut text would go on with "CA"; the material line below works the same way
    // with KOMPLE.
    QVERIFY2(printed.contains(u"Primedba: PROVERA KOCNICA I ZAMENA PLOCI "_s), qPrintable(printed));
    QVERIFY2(printed.contains(u"Materijal: PLOCICE KOCNICE PREDNJE KOMPLE "_s), qPrintable(printed));
    QVERIFY2(printed.contains(u"351.71"_s) && printed.contains(u"452.05"_s), qPrintable(printed));
    // Each line must be printed under its own order, so the service of 000002 has to stand between
    // the two order headings. A missing service gives -1 and fails the first comparison.
    QVERIFY2(printed.indexOf(u"Nalog 000002"_s) < printed.indexOf(u"Usluga: ZAMENA PLOCICA"_s)
                 && printed.indexOf(u"Usluga: ZAMENA PLOCICA"_s) < printed.indexOf(u"Nalog 000003"_s),
             qPrintable(printed));

    // Esc closes the window
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(grid, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
}

void TstWorkshopReports::workersOutputAndItsPrint()
{
    QFETCH(data::Driver, driver);
    Workshop w(driver);
    fill(w.s);
    zuzaro::Ucrad form(w.s);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(workshopforms::fitsTheScreen(&form));
    QCOMPARE(QApplication::focusWidget(), box(&form, "od"));
    // Before "Uradi" the total already reads 0.00 and is not blank.
    QCOMPARE(box(&form, "ukupno")->text(), u"0.00"_s);
    // The day and month are typed without leading zeros; the session's date and the printed
    // heading below show that they were read as 01.03.2026.
    typeAndEnter(&form, u"1.3.2026"_s);
    typeAndEnter(&form, u"31.03.2026"_s);
    QTest::mouseClick(button(&form, u"Uradi"_s), Qt::LeftButton);
    QTableView *grid = gridOf(&form);
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(grid->currentIndex().row(), 0);
    QCOMPARE(column(grid, 0), (QStringList{u"0001"_s, u"0002"_s}));
    // 0001 earned 150 on order 000002 and 50 on 000003, which makes 200.00.
    QCOMPARE(column(grid, 3), (QStringList{u"200.00"_s, u"0.00"_s}));
    QCOMPARE(box(&form, "ukupno")->text(), u"200.00"_s);

    const QString printed = previewedText([&] { QTest::mouseClick(button(&form, u"Štampa"_s), Qt::LeftButton); }).simplified();
    // The period is also found in the session's members, checked here after the print.
    QCOMPARE(w.s.m.od, QDate(2026, 3, 1));
    QCOMPARE(w.s.m.do_, QDate(2026, 3, 31));
    QVERIFY2(printed.contains(u"od 01.03.2026 do 31.03.2026"_s), qPrintable(printed));
    QVERIFY2(printed.contains(u"0001 JOVAN JOVIC 200.00"_s), qPrintable(printed));
    QVERIFY2(printed.contains(u"Ukupno: 200.00"_s), qPrintable(printed));
}

void TstWorkshopReports::addressesAndTheirPrint()
{
    QFETCH(data::Driver, driver);
    Workshop w(driver);
    fill(w.s);
    zuzaro::Adrvoz form(w.s);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(workshopforms::fitsTheScreen(&form));
    QCOMPARE(QApplication::focusWidget(), box(&form, "marka"));
    // MT is found inside IMT, so the make is matched on any part and not only from its beginning;
    // ZETOR doesn't contain it and drops out.
    typeAndEnter(&form, u"mt"_s);  // typed in capitals
    QCOMPARE(box(&form, "marka")->text(), u"MT"_s);
    QTest::mouseClick(button(&form, u"Napravi"_s), Qt::LeftButton);
    QCOMPARE(column(gridOf(&form), 0), QStringList{u"000001"_s});
    QCOMPARE(column(gridOf(&form), 4), QStringList{u"AGRO DOO"_s});
    const QString printed = previewedText([&] { QTest::mouseClick(button(&form, u"Stampa"_s), Qt::LeftButton); }).simplified();
    QVERIFY2(printed.contains(u"Adresar vozila"_s), qPrintable(printed));
    // PUT 1 is stored only with partner 00012, so the print has to reach the address through the
    // vehicle's owner.
    QVERIFY2(printed.contains(u"000001 IMT"_s) && printed.contains(u"AGRO DOO"_s) && printed.contains(u"PUT 1"_s),
             qPrintable(printed));
}

void TstWorkshopReports::turnoverItsChartAndPrint()
{
    QFETCH(data::Driver, driver);
    Workshop w(driver);
    fill(w.s);
    zuzaro::Promet form(w.s);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(workshopforms::fitsTheScreen(&form));
    QCOMPARE(form.windowTitle(), u"Ucinak radnika za period"_s);

    // the slices as the totals stand at the click: two of 0 before "Uradi"
    auto slices = [&form] {
        QList<double> values;
        formtesting::answerModalWindow([&form] { QTest::mouseClick(button(&form, u"Grafik"_s), Qt::LeftButton); },
                                       [&values](QWidget *window) {
                                           if (!formtesting::cameUp(window))
                                               return;
                                           auto *chart = qobject_cast<ui::ChartWindow *>(window);
                                           if (chart) {
                                               auto *pie = qobject_cast<QPieSeries *>(chart->chart()->chart()->series().value(0));
                                               for (QPieSlice *s : pie->slices())
                                                   values << s->value();
                                           }
                                           QTest::keyClick(window, Qt::Key_Escape);
                                       });
        return values;
    };
    QCOMPARE(slices(), (QList<double>{0.0, 0.0}));
    // The click on "Grafik" also leaves the chart's texts in the session. The blank at the end of
    // "RUC " is part of the expected value.
    QCOMPARE(w.s.m.grafnas, u"RUC "_s);
    QCOMPARE(w.s.m.grafyleg, u"Odnos prodajne vrednosti i RUC"_s);
    QCOMPARE(w.s.m.grafyosa, u"Iznos"_s);

    // The chart was modal, so wait until the form is active again. The click on "od" then gives
    // that box the focus, because the typing that follows names no box.
    QTRY_VERIFY(QApplication::activeWindow() == &form);
    QTest::mouseClick(box(&form, "od"), Qt::LeftButton);
    typeAndEnter(&form, u"01.03.2026"_s);
    typeAndEnter(&form, u"31.03.2026"_s);
    QTest::mouseClick(button(&form, u"Uradi"_s), Qt::LeftButton);
    // 000002: goods 351.71 (margin 117.24), services 20 (15); 000003: services 5 (5)
    QCOMPARE(column(gridOf(&form), 0), (QStringList{u"000002"_s, u"000003"_s}));
    // Turnover is 351.71 + 20 + 5 = 376.71 and margin is 117.24 + 15 + 5 = 137.24. Service prices
    // are not multiplied by the kurs: 20 less 5 stays 15 although the order's kurs is 117.2371,
    // while the goods are multiplied.
    QCOMPARE(box(&form, "pukupno")->text(), u"376.71"_s);
    QCOMPARE(box(&form, "pruc")->text(), u"137.24"_s);
    QCOMPARE(box(&form, "rukupno")->text(), u"351.71"_s);
    QCOMPARE(box(&form, "uruc")->text(), u"20.00"_s);
    // Now the slices follow the totals just built: turnover first, margin second.
    QCOMPARE(slices(), (QList<double>{376.71, 137.24}));

    const QString printed = previewedText([&] { QTest::mouseClick(button(&form, u"Štampa"_s), Qt::LeftButton); }).simplified();
    QVERIFY2(printed.contains(u"Promet i RUC"_s) && printed.contains(u"od 01.03.2026 do 31.03.2026"_s), qPrintable(printed));
    // A row reads total and its margin, goods and their margin, services and their margin: 371.71
    // = 351.71 + 20.00 and 132.24 = 117.24 + 15.00.
    QVERIFY2(printed.contains(u"000002 AGRO DOO 371.71 132.24 351.71 117.24 20.00 15.00"_s), qPrintable(printed));
    QVERIFY2(printed.contains(u"Ukupno: 376.71 137.24 351.71 117.24 25.00 20.00"_s), qPrintable(printed));

    // the second chart window: the same rows once more as "Poslovna politika"
    const QList<zuzaro::GrafikRow> rows{{u"Promet ukupno"_s, Decimal(10)}, {u"R U C"_s, Decimal(4)}};
    // Called directly with rows of its own, so this part doesn't depend on the figures above. Its
    // title matches the grafnas that the earlier clicks left in the session.
    const ui::ChartData second = zuzaro::grafik2(w.s.m, rows);
    QCOMPARE(second.series.size(), 2);
    QCOMPARE(second.series[1].legend, u"Poslovna politika"_s);
    QCOMPARE(second.series[1].values, second.series[0].values);
    QCOMPARE(second.title, u"RUC "_s);
}

// Runs on SQLite only. The session starts with a partner already chosen, so the test can tell a
// box that is filled from the session from one that the user has changed.
void TstWorkshopReports::specfakChecksThePartner()
{
    Workshop w(data::Driver::Sqlite);
    w.s.korvan->exec(u"INSERT INTO kupdob (kupdob, naziv) VALUES ('00012', 'AGRO DOO')"_s);
    zuzaro::registerPickLists(w.s);
    w.s.m.sifkupdob = u"00012"_s;
    w.s.m.nazkupdob = u"AGRO DOO"_s;
    zuzaro::Specfak form(w.s);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), box(&form, "od"));
    typeAndEnter(&form, u"01.03.2026"_s);
    typeAndEnter(&form, u"31.03.2026"_s);
    // Enter on the second date leads to the partner box, which already shows the session's code
    // and name.
    QCOMPARE(QApplication::focusWidget(), box(&form, "komitent"));
    QCOMPARE(box(&form, "komitent")->text(), u"00012"_s);
    QCOMPARE(box(&form, "naziv")->text(), u"AGRO DOO"_s);

    typeAndEnter(&form, u"00099"_s);
    QCOMPARE(w.messages(), QStringList{u"Zao mi je ali takav komitent ne postoji"_s});
    // An unknown code gives one message and keeps the focus, so the F1 and the keys sent to the
    // focus widget below all reach this box.
    QCOMPARE(QApplication::focusWidget(), box(&form, "komitent"));
    QVERIFY(f1ThenEsc(&form));
    QTRY_COMPARE(QApplication::focusWidget(), box(&form, "komitent"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(box(&form, "naziv")->text().trimmed(), u""_s);
    QCOMPARE(w.s.m.sifkupdob, u"00012"_s);  // an empty box changes nothing
    // With the partner box empty, "Napravi" neither closes the window nor adds a message; the one
    // counted is from 00099.
    QTest::mouseClick(button(&form, u"Napravi"_s), Qt::LeftButton);
    QVERIFY(form.isVisible());
    QCOMPARE(w.messages().size(), 1);
}

// Every window of "Izvestaji" opens modeless beside the others, once.
void TstWorkshopReports::theMenuOpensEachWindowModeless()
{
    Workshop w(data::Driver::Sqlite);
    // Declared after the workshop, so it is destroyed first, while the session still exists.
    QWidget main;
    for (const char *name : {"karvoz", "ucrad", "adrvoz", "promet", "specfak"}) {
        QVERIFY(zuzaro::programForms().open(QString::fromLatin1(name), w.s, &main));
        // openForm() gives back the window that open() has just made under this name, or nothing
        // if there is none, which QVERIFY2 reports by name.
        QWidget *form = zuzaro::programForms().openForm(QString::fromLatin1(name));
        QVERIFY2(form, name);
        QVERIFY(!form->isModal());
        qDebug() << name << form->minimumSizeHint() << form->minimumSize();
        QVERIFY(workshopforms::fitsTheScreen(form));
    }
    // Checked in a loop of its own, after the last window has opened, to show that a later one
    // doesn't hide or replace an earlier one.
    for (const char *name : {"karvoz", "ucrad", "adrvoz", "promet", "specfak"})
        QVERIFY(zuzaro::programForms().openForm(QString::fromLatin1(name))->isVisible());
    // The form list is reached through a global call and not owned by the test, so the windows are
    // closed here by name.
    for (const char *name : {"karvoz", "ucrad", "adrvoz", "promet", "specfak"})
        zuzaro::programForms().openForm(QString::fromLatin1(name))->close();
}

QTEST_MAIN(TstWorkshopReports)
#include "tst_workshopreports.moc"
