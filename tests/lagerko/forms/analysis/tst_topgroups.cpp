/*
 * Exercises the Topgrup, Topgrupe and Topgrupek windows, which compare the same stretch of three
 * successive years by article, by group and by one customer's articles. The fixture's six invoice
 * lines feed all of them, and each test runs once per database engine. The first test follows a
 * whole session: group picked, lists built, customers following the current article, chart, export
 * and close. The second checks the value lists, including how the customer is taken over from the
 * shared state w.s.m.
 */
#include "../formtesting.h"
#include "common/app/application.h"
#include "common/ui/picklists.h"
#include "lagerko/forms/analysis/grafik.h"
#include "lagerko/forms/analysis/topgroups.h"
#include "lagerko/forms/core/programforms.h"

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// Reads the header from the model, since the year in a caption depends on the dates typed.
QString header(const QTableView *grid, int c)
{
    return grid->model()->headerData(c, Qt::Horizontal).toString();
}

// With the default price of 1 and no discount, the value of a line equals its quantity, so one set
// of lines serves both the quantity and the value lists.
void line(Workstation &w, const char *sifrob, const QDate &datum, const char *kolicina, const char *kupdob,
          const char *pcena = "1")
{
    w.s.korvan->exec(u"INSERT INTO fakstav (brdok, magacin, sifrob, datum, kupdob, kolicina, pcena, rabat, razduz) "
                     "VALUES ('1', '01', ?, ?, ?, ?, ?, 0, 'D')"_s,
                     {QString::fromLatin1(sifrob), datum, QString::fromLatin1(kupdob), QString::fromLatin1(kolicina),
                      QString::fromLatin1(pcena)});
}

void fixture(Workstation &w)
{
    w.s.korvan->exec(u"INSERT INTO grupa (grupa, naziv) VALUES ('0001', 'ULJA'), ('0002', 'FILTERI')"_s);
    w.s.korvan->exec(u"INSERT INTO roba (sifrob, naziv, jm, grupa) VALUES ('A1', 'ULJE MOTORNO', 'L', '0001'), "
                     "('A2', 'ULJE HIDRAULICNO', 'L', '0001'), ('B1', 'FILTER', 'KOM', '0002')"_s);
    w.s.korvan->exec(u"INSERT INTO kupdob (kupdob, naziv) VALUES ('K1', 'PRVI KUPAC'), ('K2', 'DRUGI KUPAC')"_s);
    // The first and last days of the window, 1 March and 31 May, are used on purpose: the totals
    // expected below come out only if both limits are included.
    line(w, "A1", QDate(2023, 3, 1), "10", "K1");
    line(w, "A1", QDate(2025, 4, 1), "4", "K1");
    line(w, "A1", QDate(2025, 5, 31), "6", "K2");
    line(w, "A2", QDate(2024, 4, 1), "8", "K2");
    line(w, "A2", QDate(2025, 4, 2), "2.5", "K2");
    // At 300, few pieces but a high price, this line puts group 0002 first by value.
    line(w, "B1", QDate(2025, 4, 3), "3", "K1", "100");
}

}  // namespace

class TestTopGroups : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Stands in for the pick list: F1 gets group 0001 at once instead of waiting for a user to
        // choose. It is registered once, before a window asks for it.
        ui::PickLists::program().add(u"grupe1"_s, u"grupa"_s, [](QWidget *) {
            return std::optional(data::RegisterRecord{1, {{u"grupa"_s, u"0001"_s}}});
        });
    }

    // The group by F1, both dates typed with Enter, "Napravi": the articles
    // by period 3's quantity under the year headers, the totals, the
    // customers of the current article following a move in the grid;
    // "Grafik" and "Excel"; Esc closes.
    void theArticlesOfAGroup_data() { engines(); }
    void theArticlesOfAGroup()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        fixture(w);
        w.s.m.grupa = u"0002"_s;  // another window's choice: the window opens without one
        // Made with new because WA_DeleteOnClose has the window delete itself, which must not
        // happen to an object on the stack. The QPointer shows when it is gone.
        auto *form = new Topgrup(w.s);
        form->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<Topgrup> open = form;
        form->show();
        QVERIFY(cameUp(form));
        QCOMPARE(form->focusWidget()->objectName(), u"grupa"_s);
        QCOMPARE(form->findChild<QLineEdit *>(u"grupa"_s)->text(), QString());
        QTest::keyClick(form->focusWidget(), Qt::Key_F1);
        QCOMPARE(form->findChild<QLineEdit *>(u"nazgru"_s)->text(), u"ULJA"_s);
        QTest::keyClick(form->focusWidget(), Qt::Key_Return);
        typeHere(form, "oddat", u"01.03.2025"_s);
        typeHere(form, "dodat", u"31.05.2025"_s);
        QTest::mouseClick(button(form, u"Napravi"_s), Qt::LeftButton);

        QTableView *grid = form->grid();
        QCOMPARE(form->focusWidget(), grid);
        // Only group 0001 is listed, so B1 is left out although it was sold in the period.
        QCOMPARE(gridColumn(grid, 0), (QStringList{u"A1"_s, u"A2"_s}));
        QCOMPARE(gridColumn(grid, 11), (QStringList{u"10.000"_s, u"2.500"_s}));
        // Shares of the 2025 total of 12.5: 10 is 80 % and 2.5 is 20 %.
        QCOMPARE(gridColumn(grid, 12), (QStringList{u"80.00"_s, u"20.00"_s}));
        // A1 fell from 10 to nothing between 2023 and 2024. A2 rose from nothing to 8, and growth
        // from zero is shown as 100.00 rather than divided by zero.
        QCOMPARE(gridColumn(grid, 6), (QStringList{u"-100.00"_s, u"100.00"_s}));
        QCOMPARE(header(grid, 3), u"Kol 2023"_s);
        QCOMPARE(header(grid, 5), u"2024-2023"_s);
        QCOMPARE(header(grid, 6), u"%"_s);
        QCOMPARE(header(grid, 12), u"% 2025"_s);
        // The difference 0 - 10 is negative, which gives the cell its red background.
        QCOMPARE(grid->model()->index(0, 5).data(Qt::BackgroundRole).value<QColor>(), QColor(250, 175, 171));
        // The yearly totals are 10, 8 and 12.5, so the first growth is -2 / 10 = -20 % and the
        // second difference 4.50.
        QCOMPARE(form->findChild<QLineEdit *>(u"ukupno3"_s)->text(), u"12.50"_s);
        QCOMPARE(form->findChild<QLineEdit *>(u"rast1"_s)->text(), u"-20.00"_s);
        QCOMPARE(form->findChild<QLineEdit *>(u"razlika2"_s)->text(), u"4.50"_s);

        QTableView *customers = form->customers();
        // The customers belong to A1, the current row, and are ordered by their 2025 quantity, 6
        // before 4.
        QCOMPARE(gridColumn(customers, 0), (QStringList{u"K2"_s, u"K1"_s}));
        QCOMPARE(gridColumn(customers, 1), (QStringList{u"DRUGI KUPAC"_s, u"PRVI KUPAC"_s}));
        QCOMPARE(gridColumn(customers, 10), (QStringList{u"6.000"_s, u"4.000"_s}));
        QCOMPARE(header(customers, 10), u"Kol 2025"_s);
        // Moving to A2 has to refill the customer list without another "Napravi"; only K2 bought
        // it.
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(gridColumn(customers, 0), (QStringList{u"K2"_s}));
        QCOMPARE(gridColumn(customers, 6), (QStringList{u"8.000"_s}));

        QHeaderView *h = grid->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionPosition(2) + 5, 5));  // "Naziv"
        QCOMPARE(gridColumn(grid, 0), (QStringList{u"A2"_s, u"A1"_s}));
        QTest::mouseClick(button(form, u"Grafik"_s), Qt::LeftButton);
        auto *chart = qobject_cast<Grafik *>(programForms().openForm(u"grafik"_s));
        QVERIFY(chart);
        // The chart takes the rows in the order the grid shows after sorting by name, and 2.5 is
        // rounded to 3.
        QCOMPARE(chartDataRows(chart->record().data),
                 (QList<ChartPoint>{{u"ULJE HIDRAULICNO"_s, 3}, {u"ULJE MOTORNO"_s, 10}}));
        chart->close();

        QTest::mouseClick(button(form, u"Excel"_s), Qt::LeftButton);
        QCOMPARE(w.prompts.messages.back(), std::pair(u"Obratite paznju!"_s, u"Kreiran je file TOPGRUPE.XLS"_s));
        QCOMPARE(QFileInfo(form->exported()).fileName(), u"topgrupe.xlsx"_s);
        QCOMPARE(QFileInfo(form->exported()).absolutePath(), QDir(w.s.settings.glavni).absolutePath());
        QVERIFY(QFileInfo::exists(form->exported()));
        // a folder that cannot be written is told, not announced as done
        form->setExportFolder(w.s.settings.glavni + u"/topgrupe.xlsx/x"_s);
        // The path leads through topgrupe.xlsx, the workbook written a moment ago; being a file,
        // it can have no folder below it.
        QTest::mouseClick(button(form, u"Excel"_s), Qt::LeftButton);
        QVERIFY(w.prompts.messages.back().second.startsWith(u"Nije kreiran file TOPGRUPE.XLS"_s));

        form->activateWindow();
        QVERIFY(cameUp(form));
        QTest::keyClick(form->grid(), Qt::Key_Escape);
        // The deletion after closing waits for the event loop, so the check is repeated until the
        // pointer is null.
        QTRY_VERIFY(!open);
    }

    // The value list of the groups, and one customer's articles.
    void theValueLists_data() { engines(); }
    void theValueLists()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        fixture(w);
        Topgrupe groups(w.s);
        groups.show();
        QVERIFY(cameUp(&groups));
        typeHere(&groups, "oddat", u"01.03.2025"_s);
        typeHere(&groups, "dodat", u"31.05.2025"_s);
        QTest::mouseClick(button(&groups, u"Napravi"_s), Qt::LeftButton);
        // Groups run by 2025 value, 300 before 12.5, and not by code.
        QCOMPARE(gridColumn(groups.grid(), 0), (QStringList{u"0002"_s, u"0001"_s}));
        // Values are shown rounded, so the 12.5 of group 0001 reads 13.
        QCOMPARE(gridColumn(groups.grid(), 15), (QStringList{u"300"_s, u"13"_s}));  // "Vred 2025", whole numbers
        QCOMPARE(header(groups.grid(), 15), u"Vred 2025"_s);
        QCOMPARE(header(groups.grid(), 7), u"% razl."_s);
        QCOMPARE(groups.findChild<QLineEdit *>(u"vred3"_s)->text(), u"313"_s);
        // The growth is taken from unrounded values: (312.5 - 8) / 8 is 3806.25 %, shown as 3806.
        QCOMPARE(groups.findChild<QLineEdit *>(u"rast32"_s)->text(), u"3806");  // 8 -> 312.5, no separators

        // The customer has to be set before the window is built, which then opens with K2 already
        // in its box.
        w.s.m.sifkupdob = u"K2"_s;
        Topgrupek articles(w.s);
        articles.show();
        QVERIFY(cameUp(&articles));
        QCOMPARE(articles.findChild<QLineEdit *>(u"kupdob"_s)->text(), u"K2"_s);
        typeHere(&articles, "oddat", u"01.03.2025"_s);
        typeHere(&articles, "dodat", u"31.05.2025"_s);
        QTest::mouseClick(button(&articles, u"Napravi"_s), Qt::LeftButton);
        // B1 is listed with 0 although K2 never bought it, so the list is not limited to the
        // customer's own purchases.
        QCOMPARE(gridColumn(articles.grid(), 0), (QStringList{u"A1"_s, u"A2"_s, u"B1"_s}));
        QCOMPARE(gridColumn(articles.grid(), 15), (QStringList{u"6"_s, u"3"_s, u"0"_s}));
        QCOMPARE(header(articles.grid(), 0), u"Sifra"_s);
    }
};

// The form tests need the application object alive for as long as their windows are, so it is
// built first and destroyed last.
int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestTopGroups t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_topgroups.moc"
