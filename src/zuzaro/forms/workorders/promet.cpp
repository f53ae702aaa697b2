/*
 * Shows the turnover and margin of a period with six totals, and charts the first two of them. The
 * rows and totals come from a single result kept in the window, so they always belong together.
 * The chart takes its captions from the session's shared fields, which have to be set before the
 * chart data is built.
 */
#include "zuzaro/forms/workorders/promet.h"

#include "common/ui/datebox.h"
#include "common/ui/grid.h"

#include <QPushButton>

namespace zuzaro {

using core::Decimal;
using namespace Qt::StringLiterals;

namespace {

constexpr int kDigits = 11;  // the six totals, up to 999,999,999.99 each

ui::ChartData chartOf(const Publics &m, const QList<GrafikRow> &rows)
{
    ui::ChartData d{.kind = ui::chartKind(m.graftip),
                    .title = m.grafnas,
                    .subtitle = m.grafnas1,
                    .xCaption = m.grafxosa,
                    .yCaption = m.grafyosa};
    ui::ChartData::Series values{m.grafyleg, {}};
    // Label and value are appended in the same pass, so the label at position i belongs to the
    // value at position i.
    for (const GrafikRow &r : rows) {
        d.labels << r.sta;
        values.values << r.koliko;
    }
    d.series << values;
    return d;
}

}  // namespace

ui::ChartData grafik(const Publics &m, const QList<GrafikRow> &rows)
{
    return chartOf(m, rows);
}

ui::ChartData grafik2(const Publics &m, const QList<GrafikRow> &rows)
{
    ui::ChartData d = chartOf(m, rows);
    // The second series repeats the values of the first under its own name, so both have the same
    // length as the labels.
    d.series << ui::ChartData::Series{u"Poslovna politika"_s, d.series.front().values};
    return d;
}

Promet::Promet(Session &s, QWidget *parent)
    : WorkshopReport(s,
                     {.name = u"promet"_s,
                      .title = u"Ucinak radnika za period"_s,
                      .columns = {{u"nalog"_s, u"Nalog"_s},
                                  {u"nazkom"_s, u"Nazkom"_s},
                                  {u"pukupno"_s, u"Promet ukupno"_s},
                                  {u"pruc"_s, u"RUC ukupno"_s},
                                  {u"rukupno"_s, u"Roba ukupno"_s},
                                  {u"rruc"_s, u"Roba RUC"_s},
                                  {u"uukupno"_s, u"Usluge ukupno"_s},
                                  {u"uruc"_s, u"Usluge RUC"_s}},
                      .totals = {{u"pukupno"_s, u"Promet:"_s, kDigits},
                                 {u"pruc"_s, u"RUC:"_s, kDigits},
                                 {u"rukupno"_s, u"Roba:"_s, kDigits},
                                 {u"rruc"_s, u"Roba RUC:"_s, kDigits},
                                 {u"uukupno"_s, u"Usluge:"_s, kDigits},
                                 {u"uruc"_s, u"Usluge RUC:"_s, kDigits}},
                      .layout = u"ppromet"_s,
                      .fillCaption = u"Uradi"_s,
                      .printCaption = u"Štampa"_s},
                     u"ppromet"_s, parent)
{
    addPeriod();
    connect(addButton(u"Grafik"_s), &QPushButton::clicked, this, &Promet::grafik);
    // the amounts as wide as 999,999,999.99, so that every column is in sight
    ui::fitColumns(grid(), {6, 30, 14, 14, 14, 14, 14, 14}, description().columns);
    ui::fitFormToGrid(this, grid());
    od_->setFocus();
}

// Publishes the period, then reads the rows for the same two dates. The whole result is kept
// because totals() returns its six sums instead of adding up the rows it is given.
QList<QVariantMap> Promet::makeRows()
{
    publishPeriod();
    made_ = promet(s_.service(), od_->date(), do_->date());
    return made_.rows;
}

QHash<QString, Decimal> Promet::totals(const QList<QVariantMap> &) const
{
    return {{u"pukupno"_s, made_.pukupno}, {u"pruc"_s, made_.pruc},       {u"rukupno"_s, made_.rukupno},
            {u"rruc"_s, made_.rruc},       {u"uukupno"_s, made_.uukupno}, {u"uruc"_s, made_.uruc}};
}

void Promet::printing()
{
    // The boxes may have changed since the rows were made, so the period is published again before
    // printing.
    publishPeriod();
}

// Charts the totals on display without a new query: totals of 1000 and 250 become two categories
// with these values.
void Promet::grafik()
{
    const QList<GrafikRow> rows{{u"Promet ukupno"_s, total(u"pukupno"_s)}, {u"R U C"_s, total(u"pruc"_s)}};
    Publics &m = s_.m;
    m.graftip = 1;
    m.grafyleg = u"Odnos prodajne vrednosti i RUC"_s;
    m.grafnas = u"RUC "_s;
    m.grafnas1.clear();
    m.grafxosa.clear();
    m.grafyosa = u"Iznos"_s;
    // The namespace must be written out, since inside the class the plain name finds this member
    // function and hides the free one. The window can live on the stack because exec() returns
    // only after it is closed.
    ui::ChartWindow w(zuzaro::grafik(m, rows), this);
    w.exec();
    activateWindow();
}

}  // namespace zuzaro
