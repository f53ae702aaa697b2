/*
 * Draws a list of labelled values as bars, a line or a pie and remembers the chart between runs.
 * showGrafik puts the rows into the scratch table proba, and feed reads them from there into
 * record_, which is the state behind everything drawn. save writes that record to the settings,
 * and draw builds a new chart widget from it. A change of kind takes the same last two steps
 * without reading proba.
 */
#include "lagerko/forms/analysis/grafik.h"

#include "common/ui/chart.h"
#include "common/ui/enterkeys.h"
#include "lagerko/forms/core/programforms.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace lagerko {

namespace {

using namespace Qt::StringLiterals;

ui::ChartData::Kind drawnAs(ChartKind k)
{
    switch (k) {
    case ChartKind::Line:
        return ui::ChartData::Kind::Line;
    case ChartKind::Pie:
        return ui::ChartData::Kind::Pie;
    case ChartKind::Bar:
        break;
    }
    return ui::ChartData::Kind::Bar;
}

// A note that closes at the next key press or mouse click anywhere in the program.
class PassingNote : public QLabel {
public:
    PassingNote(const QString &text, QWidget *over) : QLabel(text, over, Qt::ToolTip | Qt::FramelessWindowHint)
    {
        setObjectName(u"napomena"_s);
        // The note deletes itself on closing, as feed keeps no pointer to it. Qt drops the event
        // filter along with the object.
        setAttribute(Qt::WA_DeleteOnClose);
        setMargin(12);
        setStyleSheet(u"QLabel { background: rgb(255,255,225); border: 1px solid gray; }"_s);
        adjustSize();
        if (over)
            move(over->mapToGlobal(over->rect().center()) - rect().center());
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress)
            close();
        // The event is not swallowed, so the key or click that closes the note still does its
        // usual work.
        return false;
    }
};

}  // namespace

Grafik::Grafik(Session &s, QWidget *parent) : QWidget(parent), s_(s), record_(readChartRecord(s.settings.glavni))
{
    setObjectName(u"grafik"_s);
    setWindowTitle(u"Grafik"_s);
    setWindowFlag(Qt::Window);
    layout_ = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *zatvori = new QPushButton(u"Zatvori"_s, this);
    buttons->addWidget(zatvori);
    layout_->addLayout(buttons);
    connect(zatvori, &QPushButton::clicked, this, &QWidget::close);
    ui::formKey(this, Qt::Key_Escape, u"Zatvori"_s, [this] { close(); });
    resize(820, 580);
    // Feeding comes last because draw puts the chart into layout_, above the button row.
    feed();
}

void Grafik::feed()
{
    const QList<ChartPoint> rows = probaRows(*s_.scratch);
    // When there are too many rows the record is not saved, and the chart is drawn from what
    // record_ holds.
    if (!feedChart(record_, rows)) {
        (new PassingNote(u"Grafik podržava maksimum 255 polja ...."_s, this))->show();
        draw();
        return;
    }
    save();
    draw();
}

void Grafik::setKind(ChartKind kind)
{
    record_.kind = kind;
    save();
    draw();
}

void Grafik::draw()
{
    ui::ChartData d{.kind = drawnAs(record_.kind), .series = {{u"Vrednost"_s, {}}}};
    // Labels and values are filled in step, so the value at one position belongs to the label at
    // the same position.
    for (const ChartPoint &p : chartDataRows(record_.data)) {
        d.labels << p.prvo;
        d.series.front().values << p.drugo;
    }
    auto *chart = new ui::Chart(std::move(d), this);
    chart->setObjectName(u"chart"_s);
    chart->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chart, &QWidget::customContextMenuRequested, this, [this, chart](const QPoint &at) {
        QMenu menu(this);
        const struct {
            QString text;
            ChartKind kind;
        } kinds[] = {{u"Stubici"_s, ChartKind::Bar}, {u"Linija"_s, ChartKind::Line}, {u"Pita"_s, ChartKind::Pie}};
        for (const auto &k : kinds) {
            QAction *a = menu.addAction(k.text);
            a->setCheckable(true);
            a->setChecked(record_.kind == k.kind);
            // The kind is copied into the handler, because k lives only for one turn of the loop.
            connect(a, &QAction::triggered, this, [this, kind = k.kind] { setKind(kind); });
        }
        menu.exec(chart->mapToGlobal(at));
    });
    // The menu choice reaches this point while the old chart is still handling its own signal, so
    // it is replaced now and deleted later. An immediate delete would destroy the widget under its
    // running code.
    if (chart_) {
        layout_->replaceWidget(chart_, chart);
        chart_->deleteLater();
    } else {
        // The first chart goes above the buttons, with stretch 1 so that it takes the spare
        // height.
        layout_->insertWidget(0, chart, 1);
    }
    chart_ = chart;
}

void Grafik::save()
{
    writeChartRecord(s_.settings.glavni, record_);
}

void showGrafik(Session &s, QWidget *caller, const QList<ChartPoint> &rows)
{
    // proba must be filled first, since both the open window's feed and a new window's constructor
    // read it.
    fillProba(*s.scratch, rows);
    if (auto *open = qobject_cast<Grafik *>(programForms().openForm(u"grafik"_s))) {
        open->feed();
        app::bringUp(open);
        return;
    }
    programForms().open(u"grafik"_s, s, caller);
}

}  // namespace lagerko
