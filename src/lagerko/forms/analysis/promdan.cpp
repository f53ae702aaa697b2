/*
 * Compares the turnover of two years, week by week and by day from Monday to Saturday. napravi
 * reads both years for the same period and kind of sale, keeps the results in made_, and fills the
 * grids, the figures under them and the differences at the bottom. In the arrays of two, index 0
 * is the first year and 1 the second. Choosing a week in the second grid moves the first grid to
 * the same week and narrows the differences to it; a choice in the first grid changes nothing
 * else.
 */
#include "lagerko/forms/analysis/promdan.h"

#include "common/core/amountformat.h"
#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/busywindow.h"
#include "common/ui/datebox.h"
#include "common/ui/enterkeys.h"
#include "common/ui/grid.h"
#include "common/ui/numberbox.h"
#include "common/ui/rowsmodel.h"
#include "lagerko/forms/shared/windowgeometry.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lagerko {

namespace {

using namespace Qt::StringLiterals;

const QString kCaption = u"Promet po nedeljama"_s;
const QStringList kDayCaptions{u"Ponedeljak"_s, u"Utorak"_s, u"Sreda"_s, u"Cetvrtak"_s, u"Petak"_s, u"Subota"_s};

QString percent(const Decimal &d)
{
    return core::withThousands(d, 2) + u" %"_s;
}

QList<ui::RegisterColumn> columns()
{
    // The third value is the tag that lets sortBy sort the column; "Od" and "Do" are added without
    // one.
    QList<ui::RegisterColumn> c{{u"ned"_s, u"RB nedelje"_s, u"ned"_s}};
    const QStringList days = weekdayFields();
    for (int i = 0; i < 6; ++i)
        c.append({days.at(i), kDayCaptions.at(i), days.at(i)});
    c.append({u"neduk"_s, u"Ukupno"_s, u"neduk"_s});
    c.append({u"nedproc"_s, u"Procenat"_s, u"nedproc"_s});
    c.append({u"dat1"_s, u"Od"_s});
    c.append({u"dat2"_s, u"Do"_s});
    return c;
}

// dani's fields with the week number shown in two digits.
data::Table gridFields(data::Table fields)
{
    // The table is taken by value, so the week number becomes text for the grids only and the
    // scratch schema keeps its own type.
    for (data::Field &f : fields.fields)
        if (f.name == u"ned")
            f = {f.name, data::FieldType::Char, 2, 0};
    return fields;
}

QList<QVariantMap> weekRows(QList<QVariantMap> rows)
{
    // Two digits make text order equal week order: "05" comes before "12", while "5" would come
    // after it. The rows are a copy, so made_ keeps the numbers as they were read.
    for (QVariantMap &r : rows)
        r.insert(u"ned"_s, QString::number(r.value(u"ned"_s).toInt()).rightJustified(2, u'0'));
    return rows;
}

QLineEdit *figureBox(QWidget *parent, const QString &name)
{
    auto *b = ui::shown(new QLineEdit(parent));
    b->setObjectName(name);
    b->setAlignment(Qt::AlignRight);
    ui::fitToWidth(b, 14);
    return b;
}

}  // namespace

Promdan::Promdan(Session &s, QWidget *parent) : QWidget(parent, Qt::Window), s_(s)
{
    setObjectName(u"promdan"_s);
    setWindowTitle(u"Promet po danima"_s);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *boxes = new ui::BoxPanel(nullptr, this);
    godina_[0] = boxes->number(u"godina1"_s, u"Godina 1:"_s, 4, 0);
    godina_[1] = boxes->number(u"godina2"_s, u"Godina 2:"_s, 4, 0);
    boxes->newColumn();
    od_ = boxes->date(u"oddat"_s, u"Od:"_s);
    do_ = boxes->date(u"dodat"_s, u"do:"_s);
    const int year = QDate::currentDate().year();
    // The proposed comparison is last year against this one.
    godina_[0]->setValue(year - 1);
    godina_[1]->setValue(year);
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
    top->addWidget(boxes);
    auto *kinds = new QButtonGroup(this);
    auto *kindColumn = new QVBoxLayout;
    const QStringList kindCaptions{u"Gotovina"_s, u"Fakture"_s, u"Svi izlazi"_s};
    for (int i = 0; i < 3; ++i) {
        kind_[i] = new QRadioButton(kindCaptions.at(i), this);
        kinds->addButton(kind_[i]);
        kindColumn->addWidget(kind_[i]);
    }
    kind_[0]->setChecked(true);
    top->addLayout(kindColumn);
    auto *napravi = new QPushButton(u"Napravi"_s, this);
    connect(napravi, &QPushButton::clicked, this, &Promdan::napravi);
    top->addWidget(napravi, 0, Qt::AlignBottom);
    top->addStretch();
    layout->addLayout(top);

    fields_ = gridFields(s_.scratch->schema().at(u"dani"_s));
    const data::Table &fields = fields_;
    for (int y = 0; y < 2; ++y) {
        caption_[y] = new QLabel(kCaption, this);
        caption_[y]->setObjectName(u"naslov%1"_s.arg(y + 1));
        layout->addWidget(caption_[y]);
        models_[y] = new ui::RowsModel(fields, columns(), this);
        grids_[y] = ui::makeGrid(models_[y], this, y == 0 ? u"dani"_s : u"dani1"_s);
        ui::fitColumns(grids_[y], fields, columns());
        layout->addWidget(grids_[y], 1);
        // The grid's index is copied into the handler, so a click sorts only the grid it was made
        // in.
        connect(grids_[y]->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, y](int c) { sortBy(y, c); });
        auto *row = new QGridLayout;
        // Boxes 0 to 5 hold the days' amounts and box 6 the total, in the upper row. Boxes 7 to 12
        // hold the days' shares in the lower row, each under its day: box 9 lands in column 2,
        // below box 2.
        for (int i = 0; i < 13; ++i) {
            const QString name = i < 6 ? u"d%1%2"_s.arg(y + 1).arg(weekdayFields().at(i))
                                 : i == 6 ? u"d%1uk"_s.arg(y + 1)
                                          : u"d%1p%2"_s.arg(y + 1).arg(weekdayFields().at(i - 7));
            yearBoxes_[y][i] = figureBox(this, name);
            row->addWidget(yearBoxes_[y][i], i < 7 ? 0 : 1, i < 7 ? i : i - 7);
        }
        layout->addLayout(row);
        // The caption takes up the year when its box is left, not at each key.
        ui::whenLeft(godina_[y], [this, y] {
            caption_[y]->setText(u"Promet po nedeljama u "_s + godina_[y]->value().toString(0));
            return true;
        });
    }
    auto *razlika = new QGridLayout;
    razlika->addWidget(new QLabel(u"Razlika:"_s, this), 0, 0);
    // Boxes 0 to 6 are the differences and 7 to 13 the growth in percent, six days and the total
    // each. Box 9 falls in row 1, column 3, right under box 2; column 0 is left for the label.
    for (int i = 0; i < 14; ++i) {
        const QString day = i % 7 < 6 ? weekdayFields().at(i % 7) : u"uk"_s;
        razlika_[i] = figureBox(this, (i < 7 ? u"r"_s : u"p"_s) + day);
        razlika->addWidget(razlika_[i], i / 7, 1 + i % 7);
    }
    layout->addLayout(razlika);
    // Only the second grid is connected, so moving through the first one leaves the differences as
    // they are.
    connect(grids_[1]->selectionModel(), &QItemSelectionModel::currentChanged, this, &Promdan::weekChosen);

    ui::installEnterKeys(this);
    ui::formKey(this, Qt::Key_Escape, u"Zatvori"_s, [this] { close(); });
    rememberWindow(s_, this);
    godina_[0]->setFocus();
}

void Promdan::napravi()
{
    // Cash and invoices have their own kinds; None is passed for the third button, "Svi izlazi".
    const NumberKind kind = kind_[0]->isChecked() ? NumberKind::CashSale
                            : kind_[1]->isChecked() ? NumberKind::Invoice
                                                    : NumberKind::None;
    ui::busyWhile([&] {
        // Both years are read before anything on screen changes, with the same dates and kind, so
        // that the figures can be compared.
        for (int y = 0; y < 2; ++y)
            made_[y] = promdan(s_.db(), int(godina_[y]->value().toLongLong()), od_->date(), do_->date(), kind);
    });
    {
        const QSignalBlocker quiet(grids_[1]->selectionModel());  // the whole period's comparison stands
        for (int y = 0; y < 2; ++y) {
            // The new rows have not been sorted by a header click, so an arrow left from the last
            // sort would mislead.
            grids_[y]->horizontalHeader()->setSortIndicatorShown(false);
            models_[y]->setRows(weekRows(made_[y].rows));
            showYear(y, made_[y]);
        }
    }
    showComparison(compareYears(made_[0], made_[1]));
    // The first grid can be given a current row here without calling weekChosen, so the
    // differences for the whole period remain.
    if (models_[0]->rowCount() > 0)
        grids_[0]->setCurrentIndex(models_[0]->index(0, 0));
    grids_[0]->setFocus();
}

void Promdan::showYear(int year, const WeekdayTurnover &t)
{
    // Here year is the index 0 or 1, not a calendar year. Each share goes seven boxes after its
    // amount.
    for (int i = 0; i < 6; ++i) {
        yearBoxes_[year][i]->setText(core::withThousands(t.days[i], 2));
        yearBoxes_[year][7 + i]->setText(percent(t.dayShare(i)));
    }
    yearBoxes_[year][6]->setText(core::withThousands(t.ukupno, 2));
}

void Promdan::showComparison(const Comparison &c)
{
    // Position 6 is the total, so seven turns fill all fourteen boxes.
    for (int i = 0; i < 7; ++i) {
        razlika_[i]->setText(core::withThousands(c.razlika[i], 2));
        razlika_[7 + i]->setText(percent(c.rast[i]));
    }
}

void Promdan::sortBy(int year, int column)
{
    if (columns().at(column).tag.isEmpty())
        return;  // "Od" and "Do"
    QTableView *grid = grids_[year];
    const QModelIndex current = grid->currentIndex();
    // The value is read before sorting, because afterwards the same row number may hold another
    // week.
    const QVariant value = current.isValid() ? models_[year]->index(current.row(), column).data(Qt::EditRole) : QVariant();
    models_[year]->sort(column, Qt::AscendingOrder);
    // the first row, in the new order, with the current row's value of that column
    int at = 0;
    // When several rows share the value, the first of them becomes current, which may be another
    // week than before. If no row matches, the top row is taken.
    for (int r = 0; r < models_[year]->rowCount(); ++r)
        if (models_[year]->index(r, column).data(Qt::EditRole) == value) {
            at = r;
            break;
        }
    // In the second grid this can change the current week, and then weekChosen runs and updates
    // the first grid and the differences.
    if (models_[year]->rowCount() > 0)
        grid->setCurrentIndex(models_[year]->index(at, column));
}

void Promdan::weekChosen(const QModelIndex &current)
{
    // There is no current row when the grid is empty, and so no week to look up.
    if (!current.isValid())
        return;
    // The reference points into the second model; the sort below touches only the first, so it
    // stays valid.
    const QVariantMap &week = models_[1]->row(current.row());
    models_[0]->sort(0, Qt::AscendingOrder);  // back into week order
    // Both models hold the week as two-digit text, so "05" finds "05". A week the first year lacks
    // gives a negative position; the first grid's row is then left alone, and the comparison is
    // still made from made_[0].
    const int at = models_[0]->find(u"ned"_s, week.value(u"ned"_s));
    if (at >= 0)
        grids_[0]->setCurrentIndex(models_[0]->index(at, 0));
    showComparison(compareWeek(made_[0], week));
}

}  // namespace lagerko
