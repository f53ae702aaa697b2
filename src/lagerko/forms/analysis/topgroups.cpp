/*
 * Compares goods over the same period of three years, in one quantity window and three value
 * windows. A build turns the two date boxes into ThreeYears, runs the query, and keeps both the
 * periods and the result in members; rows, totals, captions and, in Topgrup, the customers' grid
 * are then taken from those members. The value windows share TopValueList, which does this work
 * and leaves only the query to each subclass through build(). The figures' headers depend on the
 * years, so they are left empty at construction and set by made().
 */
#include "lagerko/forms/analysis/topgroups.h"

#include "common/core/apperror.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/rowsmodel.h"
#include "lagerko/forms/analysis/grafik.h"
#include "lagerko/forms/shared/reportchoices.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace lagerko {

namespace {

using namespace Qt::StringLiterals;
using core::Decimal;

const QColor kNegative(250, 175, 171);

// Gives kNegative only for a listed field whose value is below 0; zero, a positive value or an
// unlisted field gives an invalid QColor.
QColor negativeIn(const QVariantMap &row, const QString &field, const QStringList &fields)
{
    return fields.contains(field) && Decimal::fromVariant(row.value(field)) < 0 ? kNegative : QColor();
}

// The ten number columns of topgrup and topgrupe1, headed by each build.
QList<ui::RegisterColumn> quantityColumns()
{
    QList<ui::RegisterColumn> columns;
    for (const QString &f : quantityFields())
        columns.append({f, {}, f});
    return columns;
}

// Their headers for the years of `p`.
QHash<QString, QString> quantityHeaders(const ThreeYears &p)
{
    // With the years 2021, 2022 and 2023, kolicina1 is headed "Kol 2021", razl1 "2022-2021" and
    // razl2 "2023-2022".
    const auto y = [&p](int k) { return QString::number(p.years[k]); };
    return {{u"kolicina1"_s, u"Kol "_s + y(0)}, {u"proc1"_s, u"% "_s + y(0)},          {u"razl1"_s, y(1) + u'-' + y(0)},
            {u"procr1"_s, u"%"_s},           {u"kolicina2"_s, u"Kol "_s + y(1)}, {u"proc2"_s, u"% "_s + y(1)},
            {u"razl2"_s, y(2) + u'-' + y(1)}, {u"procr2"_s, u"%"_s},           {u"kolicina3"_s, u"Kol "_s + y(2)},
            {u"proc3"_s, u"% "_s + y(2)}};
}

// Only changes are coloured: a negative kolicina1 or proc1 stays plain because it is not listed.
const QStringList kQuantityRed{u"razl1"_s, u"procr1"_s, u"razl2"_s, u"procr2"_s};
const QStringList kValueRed{u"kolicina21"_s, u"vred21"_s, u"proc21"_s, u"kolicina32"_s, u"vred32"_s, u"proc32"_s};

QList<ui::TotalBox> boxes(const QStringList &names, int scale)
{
    QList<ui::TotalBox> out;
    for (const QString &n : names)
        out.append({.name = n, .digits = 11, .scale = scale});
    return out;
}

const QStringList kQuantityTotals{u"ukupno1"_s, u"ukupno2"_s, u"ukupno3"_s, u"rast1"_s,
                                  u"rast2"_s,   u"razlika1"_s, u"razlika2"_s};
// Order matters here, since the constructor of TopValueList places the boxes by position; each
// name also has to be a key of figures().
const QStringList kValueTotals{u"kol1"_s,    u"vred1"_s,    u"kol2"_s,    u"vred2"_s,    u"kol3"_s,  u"vred3"_s,
                               u"rkol21"_s, u"rvred21"_s, u"rkol32"_s, u"rvred32"_s, u"rast21"_s, u"rast32"_s};

// Every figure of a value list as a whole number.
data::Table wholeNumbers(data::Table fields)
{
    // The parameter is a by-value copy, so the schema's own scales stay as they are; a field with
    // scale 0 or less is left alone.
    for (data::Field &f : fields.fields)
        if (f.scale > 0)
            f.scale = 0;
    return fields;
}

QList<ui::RegisterColumn> valueColumns(const QString &codeHeader)
{
    // The code column reads the field grupa whatever its header, even for Topgrupek, which heads
    // it "Sifra".
    QList<ui::RegisterColumn> columns{{u"grupa"_s, codeHeader, u"grupa"_s}, {u"naziv"_s, u"Naziv"_s, u"naziv"_s}};
    for (const QString &f : valueFields())
        columns.append({f, {}, f});
    return columns;
}

}  // namespace

Topgrup::Topgrup(Session &s, QWidget *parent)
    : ProgramReport(s,
                    {.name = u"topgrup"_s,
                     .title = u"Top lista robe po robnim grupama"_s,
                     .columns = QList<ui::RegisterColumn>{{u"sifra"_s, u"Sifra"_s, u"sifra"_s},
                                                          {u"jm"_s, u"JM"_s, u"jm"_s},
                                                          {u"naziv"_s, u"Naziv"_s, u"naziv"_s}}
                                + quantityColumns(),
                     .totals = boxes(kQuantityTotals, 2),
                     .printCaption = {},
                     .clicks = ui::HeaderClicks::Tagged,
                     .exported = {u"Excel"_s, u"topgrupe"_s, {}},
                     .cellColour = [](const QVariantMap &row, const QString &field) { return negativeIn(row, field, kQuantityRed); }},
                    u"topgrup"_s, parent)
{
    setExportFolder(s.settings.glavni);
    s_.m.grupa = Publics::blanks(4);  // the window opens without a group
    s_.m.nazgru.clear();
    ui::BoxPanel &p = parameters();
    grupa_ = choiceBox(s_, p, Choice::Group, u"Robna grupa:"_s);
    od_ = p.date(u"oddat"_s, u"Od:"_s);
    do_ = p.date(u"dodat"_s, u"do:"_s);
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
    QList<ui::RegisterColumn> columns{{u"kupdob"_s, u"Sifra komitenta"_s}, {u"naziv"_s, u"Naziv"_s}};
    // The callback reads periods_ when it runs, so the customers follow the periods of the last
    // build, not dates typed since.
    customers_ = addFollowingGrid(s.scratch->schema().at(u"topgrup1"_s), columns + quantityColumns(),
                                  [this](const QVariantMap &row, const QString &) { return topgrup1(s_.db(), row, periods_); },
                                  u"kupci"_s);
    auto *model = qobject_cast<ui::RowsModel *>(customers_->model());
    model->setCellColour([](const QVariantMap &row, const QString &field) { return negativeIn(row, field, kQuantityRed); });
    // each header of the customers orders them by its column, numbers largest first
    connect(customers_->horizontalHeader(), &QHeaderView::sectionClicked, this, [model](int c) {
        model->sort(c, c < 2 ? Qt::AscendingOrder : Qt::DescendingOrder);
    });
    connect(addButton(u"Grafik"_s), &QPushButton::clicked, this, &Topgrup::grafik);
    grupa_->setFocus();
}

QList<QVariantMap> Topgrup::makeRows()
{
    // Stored before the query because the customers' callback and made() use the same periods.
    periods_ = ThreeYears::of(od_->date(), do_->date());
    made_ = topgrup(s_.db(), choiceCode(grupa_), periods_);
    return made_.rows;
}

QHash<QString, Decimal> Topgrup::totals(const QList<QVariantMap> &) const
{
    // growth takes the earlier year first, so rast1 compares period 1 with period 2.
    return {{u"ukupno1"_s, made_.ukupno[0]}, {u"ukupno2"_s, made_.ukupno[1]}, {u"ukupno3"_s, made_.ukupno[2]},
            {u"rast1"_s, growth(made_.ukupno[0], made_.ukupno[1])}, {u"rast2"_s, growth(made_.ukupno[1], made_.ukupno[2])},
            {u"razlika1"_s, made_.razl1}, {u"razlika2"_s, made_.razl2}};
}

void Topgrup::made()
{
    // Both grids use the same ten field names, so one set of headers serves the two.
    const QHash<QString, QString> headers = quantityHeaders(periods_);
    auto *model = qobject_cast<ui::RowsModel *>(customers_->model());
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        setCaption(it.key(), it.value());
        model->setCaption(it.key(), it.value());
    }
}

void Topgrup::grafik()
{
    QList<ChartPoint> points;
    // mid returns what there is when the list has fewer than ten rows; names are cut to 30
    // characters for the chart.
    for (const QVariantMap &r : rows().mid(0, 10))  // in the grid's order, each by period 3's quantity
        points.append({r.value(u"naziv"_s).toString().left(30), Decimal::fromVariant(r.value(u"kolicina3"_s))});
    showGrafik(s_, this, points);
}

void Topgrup::exportRows(const ui::ReportExport &e, const data::Table &fields, const QList<QVariantMap> &rows)
{
    // Works on a copy, as e is const, and names each field of the table, so the export does not
    // depend on which fields have a grid column.
    ui::ReportExport all = e;
    for (const data::Field &f : fields.fields)
        all.fields << f.name;
    try {
        // Only an AppError becomes a message here, and the return keeps the success message from
        // following it; other exceptions go on to the caller.
        ProgramReport::exportRows(all, fields, rows);
    } catch (const core::AppError &error) {
        s_.ui().message(u"Obratite paznju!"_s, u"Nije kreiran file TOPGRUPE.XLS: "_s + error.message());
        return;
    }
    s_.ui().message(u"Obratite paznju!"_s, u"Kreiran je file TOPGRUPE.XLS"_s);  // once it is written
}

// Sets up what the value windows share; a subclass adds its own choice boxes once this has
// finished. The name picks the field table: topgrupek has its own, while topgrupek1 shares the one
// of topgrupe. build() is still pure virtual here, so nothing in this constructor may start a
// build.
TopValueList::TopValueList(Session &s, const QString &name, const QString &title, const QString &codeHeader,
                           QWidget *parent)
    : ProgramReport(s,
                    {.name = name,
                     .title = title,
                     .columns = valueColumns(codeHeader),
                     .printCaption = {},
                     .clicks = ui::HeaderClicks::Tagged,
                     .cellColour = [](const QVariantMap &row, const QString &field) { return negativeIn(row, field, kValueRed); }},
                    wholeNumbers(s.scratch->schema().at(name == u"topgrupek" ? u"topgrupek"_s : u"topgrupe"_s)), parent)
{
    ui::BoxPanel &p = parameters();
    od_ = p.date(u"oddat"_s, u"Od:"_s);
    do_ = p.date(u"dodat"_s, u"do:"_s);
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
    // the twelve totals in two rows: the periods' quantities and values, then
    // their differences and the growth of the values
    auto *grid = new QGridLayout;
    // Six boxes to a row: rvred21 is entry 7, so it lands in row 1, column 1, right under vred1.
    for (int i = 0; i < kValueTotals.size(); ++i) {
        QLineEdit *box = ui::totalBox({.name = kValueTotals.at(i), .digits = 12, .scale = 0}, this);
        // Found again by name in made(); value() on an unknown name would give a null pointer.
        totals_.insert(kValueTotals.at(i), box);
        grid->addWidget(box, i / 6, i % 6);
    }
    below()->addLayout(grid);
    od_->setFocus();
}

QList<QVariantMap> TopValueList::makeRows()
{
    periods_ = ThreeYears::of(od_->date(), do_->date());
    made_ = build(periods_);
    return made_.rows;
}

QHash<QString, Decimal> TopValueList::figures() const
{
    const auto &k = made_.kolicina;
    const auto &v = made_.vrednost;
    // Differences are later minus earlier: values 100, 120 and 90 give rvred21 = 20 and rvred32 =
    // -30.
    return {{u"kol1"_s, k[0]},           {u"vred1"_s, v[0]},           {u"kol2"_s, k[1]},
            {u"vred2"_s, v[1]},          {u"kol3"_s, k[2]},            {u"vred3"_s, v[2]},
            {u"rkol21"_s, k[1] - k[0]},  {u"rvred21"_s, v[1] - v[0]},  {u"rkol32"_s, k[2] - k[1]},
            {u"rvred32"_s, v[2] - v[1]}, {u"rast21"_s, growth(v[0], v[1])}, {u"rast32"_s, growth(v[1], v[2])}};
}

void TopValueList::made()
{
    // This also fills the two growth boxes, so their own formatting at the end has to come after
    // it.
    const QHash<QString, Decimal> f = figures();
    for (auto it = f.cbegin(); it != f.cend(); ++it)
        ui::showTotal(totals_.value(it.key()), it.value());
    for (int k = 0; k < 3; ++k) {
        // Periods count from 0 and fields from 1, so k = 2 heads kolicina3, vred3 and proc3.
        const QString y = QString::number(periods_.years[k]);
        setCaption(u"kolicina%1"_s.arg(k + 1), u"Kol "_s + y);
        setCaption(u"vred%1"_s.arg(k + 1), u"Vred "_s + y);
        setCaption(u"proc%1"_s.arg(k + 1), u"% "_s + y);
    }
    setCaption(u"kolicina21"_s, u"Razl. kol."_s);
    setCaption(u"vred21"_s, u"Razl.vred."_s);
    setCaption(u"proc21"_s, u"% razl."_s);
    setCaption(u"kolicina32"_s, u"Razl.kol."_s);
    setCaption(u"vred32"_s, u"Razl.vred."_s);
    setCaption(u"proc32"_s, u"% razl.."_s);
    // the growth boxes without thousands separators
    for (const QString &rast : {u"rast21"_s, u"rast32"_s})
        totals_.value(rast)->setText(f.value(rast).rounded(0).toString(0));
}

Topgrupe::Topgrupe(Session &s, QWidget *parent)
    : TopValueList(s, u"topgrupe"_s, u"Top lista robnih grupa"_s, u"Grupa"_s, parent)
{
}

ValueList Topgrupe::build(const ThreeYears &periods)
{
    // No choice is read, so the dates alone decide the list.
    return topgrupe(s_.db(), periods);
}

Topgrupek1::Topgrupek1(Session &s, QWidget *parent)
    : TopValueList(s, u"topgrupek1"_s, u"Top lista robnih grupa"_s, u"Grupa"_s, parent)
{
    kupdob_ = choiceBox(s_, parameters(), Choice::Partner, u"Sifra komitenta:"_s);
    od_->setFocus();
}

ValueList Topgrupek1::build(const ThreeYears &periods)
{
    return topgrupek1(s_.db(), choiceCode(kupdob_), periods);
}

Topgrupek::Topgrupek(Session &s, QWidget *parent)
    : TopValueList(s, u"topgrupek"_s, u"Top lista robe po kupcu"_s, u"Sifra"_s, parent)
{
    ui::BoxPanel &p = parameters();
    grupa_ = choiceBox(s_, p, Choice::Group, u"Robna grupa:"_s);
    proizvod_ = choiceBox(s_, p, Choice::Manufacturer, u"Sifra proizvodjaca:"_s);
    kupdob_ = choiceBox(s_, p, Choice::Partner, u"Sifra komitenta:"_s);
    od_->setFocus();
}

ValueList Topgrupek::build(const ThreeYears &periods)
{
    // The query wants customer, group, manufacturer, not the order of the boxes; the three codes
    // share one type, so a swap would still compile.
    return topgrupek(s_.db(), choiceCode(kupdob_), choiceCode(grupa_), choiceCode(proizvod_), periods);
}

}  // namespace lagerko
