#include "../formtesting.h"
#include "common/app/application.h"
#include "lagerko/forms/analysis/promdan.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

QString text(QWidget *form, const QString &name)
{
    return form->findChild<QLineEdit *>(name)->text();
}

}  // namespace

class TestPromdan : public QObject {
    Q_OBJECT
private slots:
    // Both years typed with Enter (the captions follow), the window typed,
    // "Svi izlazi", "Napravi": the weeks of each year, the weekday totals and
    // shares and the whole period's comparison; choosing a cell of the second
    // grid finds that week in the first and compares it.
    void twoYearsWeekByWeek_data() { engines(); }
    void twoYearsWeekByWeek()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        for (const auto &[brdok, datum, pvred] :
             {std::tuple("1/24", QDate(2024, 1, 2), "100"), std::tuple("2/2024", QDate(2024, 1, 8), "1200"),
              std::tuple("3", QDate(2024, 1, 7), "999"),  // a Sunday
              std::tuple("4/25", QDate(2025, 1, 1), "300"), std::tuple("5/25", QDate(2025, 1, 13), "70")})
            w.s.korvan->exec(u"INSERT INTO zagfak (brdok, magacin, datum, pvred) VALUES (?, '01', ?, ?)"_s,
                             {QString::fromLatin1(brdok), datum, QString::fromLatin1(pvred)});
        Promdan form(w.s);
        form.show();
        QVERIFY(cameUp(&form));
        typeHere(&form, "godina1", u"2024"_s);
        QCOMPARE(form.findChild<QLabel *>(u"naslov1"_s)->text(), u"Promet po nedeljama u 2024"_s);
        typeHere(&form, "godina2", u"2025"_s);
        QCOMPARE(form.findChild<QLabel *>(u"naslov2"_s)->text(), u"Promet po nedeljama u 2025"_s);
        typeHere(&form, "oddat", u"01.01.2026"_s);
        typeHere(&form, "dodat", u"14.01.2026"_s);
        form.findChildren<QRadioButton *>().at(2)->click();  // "Svi izlazi"
        QTest::mouseClick(button(&form, u"Napravi"_s), Qt::LeftButton);

        QTableView *first = form.grid(0), *second = form.grid(1);
        QCOMPARE(gridColumn(first, 0), (QStringList{u"01"_s, u"02"_s}));
        QCOMPARE(gridColumn(first, 2), (QStringList{u"100.00"_s, u"0.00"_s}));
        QCOMPARE(gridColumn(first, 7), (QStringList{u"100.00"_s, u"1,200.00"_s}));
        QCOMPARE(gridColumn(first, 9), (QStringList{u"02.01.2024"_s, u"08.01.2024"_s}));
        QCOMPARE(gridColumn(second, 0), (QStringList{u"01"_s, u"03"_s}));
        QCOMPARE(text(&form, u"d1uk"_s), u"1,300.00"_s);
        QCOMPARE(text(&form, u"d1ppon"_s), u"92.31 %"_s);
        QCOMPARE(text(&form, u"d2sre"_s), u"300.00"_s);
        QCOMPARE(text(&form, u"ruk"_s), u"-930.00"_s);
        QCOMPARE(text(&form, u"puk"_s), u"-71.54 %"_s);

        // the first grid ordered by Tuesdays, then week 1 of the second chosen
        QHeaderView *h = first->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionPosition(2) + 5, 5));
        QCOMPARE(gridColumn(first, 0), (QStringList{u"02"_s, u"01"_s}));
        QCOMPARE(first->currentIndex().row(), 1);  // the row shown stays current
        QTest::mouseClick(second->viewport(), Qt::LeftButton, {}, second->visualRect(second->model()->index(0, 3)).center());
        QCOMPARE(first->currentIndex().row(), 0);
        QCOMPARE(text(&form, u"ruto"_s), u"-100.00"_s);
        QCOMPARE(text(&form, u"rsre"_s), u"300.00"_s);
        QCOMPARE(text(&form, u"puk"_s), u"200.00 %"_s);
        // a week the first year lacks
        QTest::keyClick(second, Qt::Key_Down);
        QCOMPARE(text(&form, u"rpon"_s), u"70.00"_s);
        QCOMPARE(text(&form, u"ppon"_s), u"100.00 %"_s);
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestPromdan t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_promdan.moc"
