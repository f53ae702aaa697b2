/*
 * Shows one article's four yearly figures in two rows of seven boxes, one for the date window and
 * one for whole years, and charts either row. The Napravi button reads the article and dates and
 * keeps the result in made_; captions, boxes and later charts are filled from that stored result,
 * so a changed choice has no effect until the next build. Even columns carry years, and odd ones
 * the change between the years on either side.
 */
#include "lagerko/forms/analysis/promkupgod.h"

#include "common/core/amountformat.h"
#include "common/ui/boxpanel.h"
#include "common/ui/busywindow.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/enterkeys.h"
#include "lagerko/forms/analysis/grafik.h"
#include "lagerko/forms/shared/reportchoices.h"
#include "lagerko/forms/shared/windowgeometry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lagerko {

namespace {

using namespace Qt::StringLiterals;

const QColor kBelowZero(255, 132, 132);
const QColor kNotBelow(172, 223, 201);

}  // namespace

Promkupgod::Promkupgod(Session &s, QWidget *parent) : QWidget(parent), s_(s)
{
    setObjectName(u"promkupgod"_s);
    setWindowTitle(u"Promet artikla po kupcu i godini"_s);
    setWindowFlag(Qt::Window);
    auto *layout = new QVBoxLayout(this);
    auto *boxes = new ui::BoxPanel(nullptr, this);
    sifrob_ = choiceBox(s_, *boxes, Choice::Article, u"Sifra robe:"_s);
    boxes->newColumn();
    od_ = boxes->date(u"oddat"_s, u"Od:"_s);
    do_ = boxes->date(u"dodat"_s, u"do:"_s);
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
    layout->addWidget(boxes);
    auto *napravi = new QPushButton(u"Napravi"_s, this);
    napravi->setObjectName(u"napravi"_s);
    connect(napravi, &QPushButton::clicked, this, &Promkupgod::napravi);
    layout->addWidget(napravi, 0, Qt::AlignLeft);

    auto *grid = new QGridLayout;
    for (int c = 0; c < 7; ++c) {
        captions_[c] = new QLabel(this);
        captions_[c]->setObjectName(u"natpis%1"_s.arg(c + 1));
        captions_[c]->setAlignment(Qt::AlignCenter);
        grid->addWidget(captions_[c], 0, c + 1);
    }
    // Fills the member array through its reference, so that showRow can later reach the boxes. The
    // chart button's slot outlives this constructor, so it captures wholeYears by value.
    const auto row = [&](int at, const QString &caption, const QString &name, std::array<QLineEdit *, 7> &boxesOf,
                         bool wholeYears) {
        grid->addWidget(new QLabel(caption, this), at, 0);
        for (int c = 0; c < 7; ++c) {
            boxesOf[c] = ui::shown(new QLineEdit(this));
            boxesOf[c]->setObjectName(u"%1%2"_s.arg(name).arg(c + 1));
            boxesOf[c]->setAlignment(Qt::AlignRight);
            ui::fitToWidth(boxesOf[c], 14);
            grid->addWidget(boxesOf[c], at, c + 1);
        }
        auto *chart = new QPushButton(u"Grafik"_s, this);
        chart->setObjectName(u"grafik"_s + name);
        connect(chart, &QPushButton::clicked, this, [this, wholeYears] { grafik(wholeYears); });
        grid->addWidget(chart, at, 8);
    };
    row(1, u"Za period:"_s, u"period"_s, period_, false);
    row(2, u"Godine:"_s, u"godine"_s, godine_, true);
    layout->addLayout(grid);
    layout->addStretch();
    ui::installEnterKeys(this);
    ui::formKey(this, Qt::Key_Escape, u"Zatvori"_s, [this] { close(); });
    rememberWindow(s_, this);
    sifrob_->setFocus();
}

void Promkupgod::napravi()
{
    ui::busyWhile([this] { made_ = promkupgod(s_.db(), choiceCode(sifrob_), od_->date(), do_->date()); });
    // Set after the build, so an exception leaving the first one keeps grafik closed.
    built_ = true;
    // Halving the column gives the index: column 4 is year 2, and column 3 is difference 1,
    // between years 1 and 2.
    for (int c = 0; c < 7; ++c)
        captions_[c]->setText(c % 2 == 0 ? made_.yearCaption(c / 2) : made_.differenceCaption(c / 2));
    showRow(period_, made_.window);
    showRow(godine_, made_.whole);
}

void Promkupgod::showRow(std::array<QLineEdit *, 7> &row, const std::array<Decimal, 4> &years)
{
    for (int c = 0; c < 7; ++c) {
        // For years 10, 12, 9 and 9, column 3 shows 9 - 12 = -3 on kBelowZero, and column 5 shows
        // 0 on kNotBelow.
        const Decimal v = c % 2 == 0 ? years[c / 2] : years[c / 2 + 1] - years[c / 2];
        row[c]->setText(core::withThousands(v, 2));
        // Both outcomes set a colour, so a box that was below zero in one build is repainted when
        // the next gives a rise.
        if (c % 2 == 1) {
            QPalette p = row[c]->palette();
            p.setColor(QPalette::Base, v < 0 ? kBelowZero : kNotBelow);
            row[c]->setPalette(p);
        }
    }
}

void Promkupgod::grafik(bool wholeYears)
{
    // before the first "Napravi" there are no years to chart
    if (!built_)
        return;
    QList<ChartPoint> rows;
    for (int i = 0; i < 4; ++i)
        rows.append({made_.yearCaption(i), wholeYears ? made_.whole[i] : made_.window[i]});
    showGrafik(s_, this, rows);
}

}  // namespace lagerko
