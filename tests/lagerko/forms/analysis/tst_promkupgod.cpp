/*
 * Checks the Promkupgod window, which compares one article's quantities over four years, and the
 * Grafik window it feeds. Invoice lines go into korvan, the form turns them into two rows of seven
 * boxes, and a button hands one of the rows to the chart, which is then found through
 * programForms(). The second test works on Grafik alone: it fills the scratch table with
 * fillProba, restarts the data layer and checks what the chart's record kept.
 */
#include "../formtesting.h"
#include "common/app/application.h"
#include "common/ui/chart.h"
#include "lagerko/forms/analysis/grafik.h"
#include "lagerko/forms/analysis/promkupgod.h"
#include "lagerko/forms/core/programforms.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPointer>

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// Gives null for an unknown object name, and the callers use the result unchecked, so renaming a
// box in the form crashes the test instead of failing a comparison.
QLineEdit *box(QWidget *form, const QString &name)
{
    return form->findChild<QLineEdit *>(name);
}

// Reads the colour the form put in the palette's Base role; a colour set through a style sheet
// would not have to show up here.
QColor background(QLineEdit *b)
{
    return b->palette().color(QPalette::Base);
}

}  // namespace

class TestPromkupgod : public QObject {
    Q_OBJECT
private slots:
    // The article typed, both dates typed with Enter, "Napravi": the seven
    // captions, the window and whole-year rows with their coloured
    // differences; "Grafik" of the whole years feeds the chart window.
    void fourYearsAndTheirChart_data() { engines(); }
    void fourYearsAndTheirChart()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        w.s.korvan->exec(u"INSERT INTO roba (sifrob, naziv, jm) VALUES ('A1', 'FILTER ULJA', 'KOM')"_s);
        // The 1000 of August 2024 lies outside the March to May window, so it tells the two rows
        // apart: 2024 is 2.50 in the window and 1,002.50 for the whole year.
        for (const auto &[datum, kolicina] : {std::pair(QDate(2022, 3, 10), "5"), std::pair(QDate(2023, 3, 10), "5"),
                                              std::pair(QDate(2024, 3, 10), "2.5"), std::pair(QDate(2024, 8, 1), "1000"),
                                              std::pair(QDate(2025, 3, 10), "4")})
            w.s.korvan->exec(u"INSERT INTO fakstav (brdok, magacin, sifrob, datum, kolicina, razduz) VALUES ('1', '01', 'A1', ?, ?, 'D')"_s,
                             {datum, QString::fromLatin1(kolicina)});
        Promkupgod form(w.s);
        form.show();
        QVERIFY(cameUp(&form));
        // The code is typed in lower case and must still find article A1.
        typeHere(&form, "sifrob", u"a1"_s);
        QCOMPARE(box(&form, u"nazrob"_s)->text(), u"FILTER ULJA"_s);
        typeHere(&form, "oddat", u"01.03.2025"_s);
        typeHere(&form, "dodat", u"31.05.2025"_s);
        QTest::mouseClick(button(&form, u"Napravi"_s), Qt::LeftButton);

        QStringList captions;
        // Odd positions hold a year and even ones the difference between its neighbours, the later
        // year minus the earlier.
        for (int c = 1; c <= 7; ++c)
            captions << form.findChild<QLabel *>(u"natpis%1"_s.arg(c))->text();
        QCOMPARE(captions, (QStringList{u"2022"_s, u"2023-2022"_s, u"2023"_s, u"2024-2023"_s, u"2024"_s, u"2025-2024"_s, u"2025"_s}));
        QStringList period, godine;
        for (int c = 1; c <= 7; ++c) {
            period << box(&form, u"period%1"_s.arg(c))->text();
            godine << box(&form, u"godine%1"_s.arg(c))->text();
        }
        // The dates typed for 2025 are applied to each of the four years: 2.5 - 5 = -2.50, then 4
        // - 2.5 = 1.50.
        QCOMPARE(period, (QStringList{u"5.00"_s, u"0.00"_s, u"5.00"_s, u"-2.50"_s, u"2.50"_s, u"1.50"_s, u"4.00"_s}));
        QCOMPARE(godine, (QStringList{u"5.00"_s, u"0.00"_s, u"5.00"_s, u"997.50"_s, u"1,002.50"_s, u"-998.50"_s, u"4.00"_s}));
        QCOMPARE(background(box(&form, u"period2"_s)), QColor(172, 223, 201));  // 0 is not below zero
        QCOMPARE(background(box(&form, u"period4"_s)), QColor(255, 132, 132));
        QCOMPARE(background(box(&form, u"godine6"_s)), QColor(255, 132, 132));

        QTest::mouseClick(form.findChild<QPushButton *>(u"grafikgodine"_s), Qt::LeftButton);
        auto *chart = qobject_cast<Grafik *>(programForms().openForm(u"grafik"_s));
        QVERIFY(chart);
        // The chart takes whole numbers, with halves rounded up: 1002.5 becomes 1003, and 2.5
        // becomes 3 in the window row below.
        QCOMPARE(chartDataRows(chart->record().data),
                 (QList<ChartPoint>{{u"2022"_s, 5}, {u"2023"_s, 5}, {u"2024"_s, 1003}, {u"2025"_s, 4}}));
        // the window row's chart redraws the open window
        QTest::mouseClick(form.findChild<QPushButton *>(u"grafikperiod"_s), Qt::LeftButton);
        // The same pointer shows that the open window was fed again and no second one was made.
        QCOMPARE(programForms().openForm(u"grafik"_s), chart);
        QCOMPARE(chartDataRows(chart->record().data).at(2), (ChartPoint{u"2024"_s, 3}));
        auto *bars = qobject_cast<QBarSeries *>(chart->chart()->chart()->series().value(0));
        QVERIFY(bars);
        QCOMPARE(bars->barSets().value(0)->at(2), 3.0);
        chart->close();

        box(&form, u"sifrob"_s)->setFocus();
        // An unknown code is answered with a message, and the focus stays in the box so that it
        // can be typed again.
        typeAndEnter(&form, u"NEMA"_s);
        QCOMPARE(w.prompts.messages.back().second, u"Zao mi je ali takva roba ne postoji"_s);
        QCOMPARE(form.focusWidget()->objectName(), u"sifrob"_s);
    }

    // The kind chosen is kept across a restart; more than 255 rows leave the
    // chart as last fed and say so in a note that the next key closes.
    void theChartRecord_data() { engines(); }
    void theChartRecord()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        fillProba(*w.s.scratch, {{u"A"_s, 1}, {u"B"_s, 2}});
        {
            // The inner block destroys this window before the data underneath it is closed.
            Grafik g(w.s);
            g.show();
            QCOMPARE(g.record().kind, ChartKind::Bar);
            g.setKind(ChartKind::Pie);
            QVERIFY(qobject_cast<QPieSeries *>(g.chart()->chart()->series().value(0)));
        }
        closeData(w.s);
        // The lock on the work folder has to be let go first, because startData opens the same
        // start folder again.
        w.s.workFolderLock.reset();
        startData(w.s, w.inst.startFolder());  // the scratch tables made anew
        QList<ChartPoint> many;
        // 256 points are one more than the chart accepts.
        for (int i = 0; i < 256; ++i)
            many.append({QString::number(i), i});
        fillProba(*w.s.scratch, many);
        Grafik g(w.s);
        g.show();
        QVERIFY(cameUp(&g));
        QCOMPARE(g.record().kind, ChartKind::Pie);
        // The scratch table now holds 256 other rows, so A and B can only come from the record
        // saved before the restart.
        QCOMPARE(chartDataRows(g.record().data), (QList<ChartPoint>{{u"A"_s, 1}, {u"B"_s, 2}}));
        // QPointer turns null when the label is deleted, which is how the closing of the note is
        // seen; the deletion may wait for the event loop, hence the retrying check.
        QPointer<QLabel> note = g.findChild<QLabel *>(u"napomena"_s);
        QVERIFY(note && note->isVisible());
        QCOMPARE(note->text(), u"Grafik podržava maksimum 255 polja ...."_s);
        QTest::keyClick(&g, Qt::Key_Space);
        QTRY_VERIFY(!note);
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestPromkupgod t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_promkupgod.moc"
