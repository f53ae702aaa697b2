/*
 * Builds charts from a small fixed set of data and checks the Qt Charts objects that result:
 * series, slices, bar sets, axes and visible legend entries. twoRows gives one or two series over
 * the same two categories, and tests that need a missing or zero value change it before building
 * the chart. Pies are shown before their legend is read, while the axis test reads a chart that is
 * never shown. The last test runs the modal window in its own event loop and closes it from a
 * timer.
 */
#include "common/ui/chart.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

using namespace Qt::StringLiterals;
using core::Decimal;

namespace {

// Both series hold the same numbers, so tests tell them apart by name or by changing the values of
// one.
ui::ChartData twoRows(ui::ChartData::Kind kind, int series = 1)
{
    // Designated initializers must follow the order in which the members are declared, so these
    // lines cannot be rearranged freely.
    ui::ChartData d{.kind = kind,
                    .labels = {u"Promet ukupno"_s, u"R U C"_s},
                    .title = u"RUC "_s,
                    .subtitle = u"2026"_s,
                    .xCaption = u"Vrsta"_s,
                    .yCaption = u"Iznos"_s};
    d.series << ui::ChartData::Series{u"Odnos prodajne vrednosti i RUC"_s, {Decimal(1200), Decimal(300)}};
    if (series > 1)
        d.series << ui::ChartData::Series{u"Poslovna politika"_s, {Decimal(1200), Decimal(300)}};
    return d;
}

// The legend has a marker for each slice of each series, so two rings of two slices make four.
// Keeping the visible ones shows which categories the user reads.
QStringList visibleLegend(QChart *chart)
{
    QStringList out;
    for (QLegendMarker *m : chart->legend()->markers())
        if (m->isVisible())
            out << m->label();
    return out;
}

}  // namespace

class TestChart : public QObject {
    Q_OBJECT
private slots:
    void kindsOfStoredNumbers()
    {
        QCOMPARE(ui::chartKind(1), ui::ChartData::Kind::Pie);
        QCOMPARE(ui::chartKind(2), ui::ChartData::Kind::Bar);
        QCOMPARE(ui::chartKind(3), ui::ChartData::Kind::Line);
        // 0 stands for no kind of its own and falls back to bars.
        QCOMPARE(ui::chartKind(0), ui::ChartData::Kind::Bar);
    }

    // One slice per row in table order, the categories in the legend at the
    // side, the series' legend under the pie.
    void aPieOfTwoRows()
    {
        ui::Chart c(twoRows(ui::ChartData::Kind::Pie));
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QChart *chart = c.chart();
        // QChart has a single title, so title and subtitle both end up in it; how they are joined
        // is left open here.
        QVERIFY(chart->title().contains(u"RUC"_s));
        QVERIFY(chart->title().contains(u"2026"_s));
        QCOMPARE(chart->legend()->alignment(), Qt::AlignRight);
        QCOMPARE(chart->series().size(), 1);
        auto *pie = qobject_cast<QPieSeries *>(chart->series()[0]);
        // The cast gives null for another kind of series; stopping here keeps the next lines from
        // using it.
        QVERIFY(pie);
        QCOMPARE(pie->name(), u"Odnos prodajne vrednosti i RUC"_s);
        QCOMPARE(pie->count(), 2);
        QCOMPARE(pie->slices()[0]->label(), u"Promet ukupno"_s);
        QCOMPARE(pie->slices()[0]->value(), 1200.0);
        QCOMPARE(pie->slices()[1]->value(), 300.0);
        QCOMPARE(visibleLegend(chart), (QStringList{u"Promet ukupno"_s, u"R U C"_s}));
        // The label is found by its object name, which must therefore stay as it is.
        QCOMPARE(c.findChild<QLabel *>(u"serije"_s)->text(), u"Odnos prodajne vrednosti i RUC"_s);
    }

    // A second series is a second ring; the categories stand once in the legend.
    void aPieOfTwoSeries()
    {
        ui::Chart c(twoRows(ui::ChartData::Kind::Pie, 2));
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QCOMPARE(c.chart()->series().size(), 2);
        QCOMPARE(qobject_cast<QPieSeries *>(c.chart()->series()[1])->name(), u"Poslovna politika"_s);
        QCOMPARE(visibleLegend(c.chart()), (QStringList{u"Promet ukupno"_s, u"R U C"_s}));
        QCOMPARE(c.findChild<QLabel *>(u"serije"_s)->text(), u"Odnos prodajne vrednosti i RUC / Poslovna politika"_s);
    }

    void barsAndLinesHaveTheirAxes_data()
    {
        QTest::addColumn<ui::ChartData::Kind>("kind");
        QTest::newRow("bars") << ui::ChartData::Kind::Bar;
        QTest::newRow("lines") << ui::ChartData::Kind::Line;
    }
    void barsAndLinesHaveTheirAxes()
    {
        QFETCH(ui::ChartData::Kind, kind);
        ui::ChartData d = twoRows(kind, 2);
        d.series[1].values = {Decimal(5)};  // a missing value counts 0
        ui::Chart c(d);
        QChart *chart = c.chart();
        // value(0) gives null when there is no such axis, so the check below fails instead of the
        // list access.
        auto *x = qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal).value(0));
        auto *y = qobject_cast<QValueAxis *>(chart->axes(Qt::Vertical).value(0));
        QVERIFY(x && y);
        QCOMPARE(x->categories(), (QStringList{u"Promet ukupno"_s, u"R U C"_s}));
        QCOMPARE(x->titleText(), u"Vrsta"_s);
        QCOMPARE(y->titleText(), u"Iznos"_s);
        // The chart is never shown, so isVisible() would be false for every child. isHidden()
        // tells whether the label itself was hidden.
        QVERIFY(c.findChild<QLabel *>(u"serije"_s)->isHidden());
        // Bars keep all the data in one QBarSeries with a bar set per data series, whereas lines
        // have a QLineSeries for each.
        if (kind == ui::ChartData::Kind::Bar) {
            auto *bars = qobject_cast<QBarSeries *>(chart->series().value(0));
            QVERIFY(bars);
            QCOMPARE(bars->count(), 2);
            QCOMPARE(bars->barSets()[1]->label(), u"Poslovna politika"_s);
            QCOMPARE(bars->barSets()[1]->at(1), 0.0);
        } else {
            QCOMPARE(chart->series().size(), 2);
            auto *second = qobject_cast<QLineSeries *>(chart->series()[1]);
            QCOMPARE(second->count(), 2);
            QCOMPARE(second->at(0).y(), 5.0);
            QCOMPARE(second->at(1).y(), 0.0);
        }
    }

    // Two slices of 0 are drawn without a fault.
    void zerosAndEsc()
    {
        ui::ChartData d = twoRows(ui::ChartData::Kind::Pie);
        // The values add up to 0, so no slice has a defined share of the whole; both must still be
        // there.
        d.series[0].values = {Decimal(), Decimal()};
        QPointer<ui::ChartWindow> w = new ui::ChartWindow(d);
        QCOMPARE(w->windowTitle(), u"Grafik"_s);
        QVERIFY(w->isModal());
        QCOMPARE(qobject_cast<QPieSeries *>(w->chart()->chart()->series()[0])->count(), 2);
        bool closed = false;
        // exec() blocks until the window closes, so the Esc is queued beforehand and runs once the
        // window's event loop turns.
        QTimer::singleShot(0, w, [&] {
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QTest::keyClick(w, Qt::Key_Escape);
            closed = true;
        });
        w->exec();
        // Shows that exec() ended after the timer's code had run through, not before it.
        QVERIFY(closed);
        QVERIFY(!w->isVisible());
        // Closing only hides the window, so it can still be asked above and is deleted by the
        // test.
        delete w;
    }
};

QTEST_MAIN(TestChart)
#include "tst_chart.moc"
