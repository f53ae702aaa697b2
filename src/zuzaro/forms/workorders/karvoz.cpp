/*
 * Shows one vehicle's orders in a period and, below them, the complaints, services and material of
 * the order under the cursor. The vehicle code is checked against the database and shared through
 * the session, so the boxes, the session and the shown vehicle fields follow one another. Filling
 * runs makeRows(), which also keeps the three sums that totals() later returns, and made() then
 * moves the cursor to the last order. Each cursor move reads that order's details afresh, and
 * printing builds its own rows from the orders already listed.
 */
#include "zuzaro/forms/workorders/karvoz.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/grid.h"
#include "common/ui/picklists.h"
#include "common/ui/rowsmodel.h"
#include "zuzaro/proc/core/library.h"
#include "zuzaro/proc/core/vehicles.h"
#include "zuzaro/proc/workorders/reports.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace zuzaro {

using core::Decimal;
using namespace Qt::StringLiterals;

namespace {

// A grid of one order's lines under its caption, its columns `widths`
// characters wide (texts as far as the print shows them), with the sum box
// below it when it has one (`sum`).
ui::RowsModel *detailGrid(QWidget *form, QHBoxLayout *row, const QString &name, const QString &title,
                          const QString &table, const QList<ui::RegisterColumn> &columns, const QList<int> &widths,
                          QLineEdit **sum)
{
    auto *box = new QGroupBox(title, form);
    auto *layout = new QVBoxLayout(box);
    auto *model = new ui::RowsModel(WorkshopReport::scratchTable(table), columns, form);
    QTableView *grid = ui::makeGrid(model, box, name);
    ui::fitColumns(grid, widths, columns);
    grid->setMinimumWidth(ui::gridWidth(grid));
    // Room for six rows at least: with a row height of 24 pixels the minimum is 144.
    grid->setMinimumHeight(grid->verticalHeader()->defaultSectionSize() * 6);
    // The grid takes focus by mouse only, so tabbing through the window passes it by.
    grid->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(grid);
    if (sum) {
        // The box is stored and looked up under "sum" plus the grid's name, for example
        // "sumusluge", so both expressions must stay the same.
        QHash<QString, QLineEdit *> boxes;
        layout->addLayout(ui::totalsRow({{u"sum"_s + name, u"Ukupno:"_s}}, box, boxes));
        *sum = boxes.value(u"sum"_s + name);
    }
    // The total of the column widths becomes the stretch factor. The three grids of this window
    // give 30, 30 + 12 = 42 and 13 + 30 + 10 + 12 = 65, so spare width is shared 30:42:65.
    int chars = 0;
    for (int w : widths)
        chars += w;
    row->addWidget(box, chars);
    return model;
}

}  // namespace

Karvoz::Karvoz(Session &s, QWidget *parent)
    : WorkshopReport(s,
                     {.name = u"karvoz"_s,
                      .title = u"Kartica vozila"_s,
                      .columns = {{u"nalog"_s, u"Nalog"_s},
                                  {u"datum"_s, u"Datum"_s},
                                  {u"datodl"_s, u"Datum odlaska"_s},
                                  {u"usluge"_s, u"Usluge"_s},
                                  {u"materijal"_s, u"Materijal"_s},
                                  {u"pdv"_s, u"PDV"_s},
                                  {u"ukupno"_s, u"Ukupno"_s}},
                      .totals = {{u"tusluge"_s, u"Usluge:"_s},
                                 {u"tmaterijal"_s, u"Materijal:"_s},
                                 {u"tpdv"_s, u"PDV:"_s},
                                 {u"tukupno"_s, u"Ukupno:"_s}},
                      .layout = u"karvoz"_s,
                      .printCaption = u"Štampanje"_s},
                     u"karvoz"_s, parent)
{
    ui::BoxPanel &p = parameters();
    vozilo_ = p.code(u"vozilo"_s, u"Vozilo:"_s, u"vozila"_s, 6);
    vozilo_->setText(s_.m.vozilo.trimmed());
    // The names are the keys under which checkVehicle() finds these boxes. It uses operator[],
    // which yields a null pointer for an unknown key, so a name changed here must change there
    // too.
    for (const auto &[name, caption, width] : {std::tuple{u"registra"_s, u"Registarska oznaka:"_s, 15},
                                               std::tuple{u"vlasnik"_s, u"Vlasnik:"_s, 30},
                                               std::tuple{u"sasija"_s, u"Broj šasije:"_s, 20},
                                               std::tuple{u"marka"_s, u"Marka vozila:"_s, 20},
                                               std::tuple{u"tip"_s, u"Tip vozila:"_s, 30}})
        shown_.insert(name, ui::shown(p.text(name, caption, width)));
    p.newColumn();
    addPeriod();

    // the three reactions of the vehicle box, also in the period boxes
    connect(vozilo_, &ui::CodeBox::picked, this, [this] { checkVehicle(); });
    // The casts give the three boxes one pointer type, which the braced list needs. Entering a box
    // puts the session's vehicle back into the vehicle box; leaving one checks whatever code
    // stands there, even when the box left is a date.
    for (QLineEdit *box : {static_cast<QLineEdit *>(vozilo_), static_cast<QLineEdit *>(od_), static_cast<QLineEdit *>(do_)}) {
        ui::whenEntered(box, [this] { vozilo_->setText(s_.m.vozilo.trimmed()); });
        ui::whenLeft(box, [this] { return checkVehicle(); });
    }
    for (QLineEdit *box : {static_cast<QLineEdit *>(od_), static_cast<QLineEdit *>(do_)}) {
        auto *f1 = new QAction(u"Izbor"_s, box);
        f1->setShortcut(Qt::Key_F1);
        // Both period boxes have an F1 action. The widget context lets a key press reach just the
        // one with the focus; with a wider context the two shortcuts would be ambiguous.
        f1->setShortcutContext(Qt::WidgetShortcut);
        connect(f1, &QAction::triggered, this, [this, box] {
            pickVehicle();
            box->setFocus(Qt::OtherFocusReason);
        });
        box->addAction(f1);
    }

    auto *details = new QHBoxLayout;
    complaints_ = detailGrid(this, details, u"primedbe"_s, u"Primedbe kupca"_s, u"pnalprim"_s, {{u"opis"_s, u"Opis"_s}},
                             {30}, nullptr);
    services_ = detailGrid(this, details, u"usluge"_s, u"Usluge"_s, u"pnalusl"_s,
                           {{u"opis"_s, u"Opis"_s}, {u"cena"_s, u"Cena"_s}}, {30, 12}, &sumUsluge_);
    material_ = detailGrid(this, details, u"materijal"_s, u"Materijal"_s, u"pnalmat"_s,
                           {{u"sifra"_s, u"Sifra"_s}, {u"naziv"_s, u"Naziv"_s}, {u"kolicina"_s, u"Kolicina"_s},
                            {u"pcena"_s, u"Cena"_s}},
                           {13, 30, 10, 12}, &sumMaterijal_);
    below()->addLayout(details);
    // Connected once, so the details depend on the grid keeping this selection model. The direct
    // call after it sets the starting state, since no signal has come yet.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showDetails(); });
    showDetails();
    ui::fitFormToGrid(this, grid());  // wide enough for the details too
    vozilo_->setFocus();
}

// Looks the typed code up and, if found, makes it the session's vehicle and fills the shown
// fields. An empty code passes with true and changes nothing; an unknown one gives a message and
// false, leaving session and fields as they were.
bool Karvoz::checkVehicle()
{
    const QString code = vozilo_->text().trimmed();
    if (code.isEmpty())
        return true;
    const data::Found<Vozilo> v = findVehicle(s_.service(), code);
    if (!v) {
        poruka(s_, u"Zao mi je ali takvo vozilo nije zavedeno!"_s);
        return false;
    }
    ovoz(s_, v->sifra);  // the program's current vehicle
    // The owner becomes the session's partner as well, the one Specfak puts into its partner box.
    s_.m.sifkupdob = v->vlasnik;
    shown_[u"registra"_s]->setText(v->registra);
    shown_[u"vlasnik"_s]->setText(v->imevlas);
    shown_[u"sasija"_s]->setText(v->sasija);
    shown_[u"marka"_s]->setText(v->marka);
    shown_[u"tip"_s]->setText(v->tip);
    return true;
}

// Puts the picked code into the vehicle box and does no lookup itself. The pick-list names the
// field that holds the code; without a pick the box keeps its text.
void Karvoz::pickVehicle()
{
    const ui::PickLists &lists = ui::PickLists::program();
    const std::optional<data::RegisterRecord> row = lists.pick(vozilo_->pickList(), this);
    activateWindow();
    if (row)
        vozilo_->setText(row->text(lists.codeField(vozilo_->pickList())));
}

// The sums come with the rows from one call and are kept in members, so rows and totals describe
// the same vehicle and period even if the boxes are edited afterwards.
QList<QVariantMap> Karvoz::makeRows()
{
    const VehicleCard card = karvoz(s_.service(), vozilo_->text(), od_->date(), do_->date());
    usluge_ = card.usluge;
    materijal_ = card.materijal;
    pdv_ = card.pdv;
    return card.rows;
}

// Ignores the rows passed in and returns what makeRows() kept, so it is right only after
// makeRows(). The grand total is added up here: 100 services, 50 material and 30 tax give 180.
QHash<QString, Decimal> Karvoz::totals(const QList<QVariantMap> &) const
{
    return {{u"tusluge"_s, usluge_}, {u"tmaterijal"_s, materijal_}, {u"tpdv"_s, pdv_}, {u"tukupno"_s, usluge_ + materijal_ + pdv_}};
}

void Karvoz::made()
{
    // the last order added is the current one
    if (!rows().isEmpty())
        grid()->setCurrentIndex(grid()->model()->index(int(rows().size()) - 1, 0));
    showDetails();
}

// Without a current row the details stay empty, which clears all three grids and resets both sums.
// Otherwise the grid's row number is used directly as an index into rows(), so the grid must show
// the rows in that same order.
void Karvoz::showDetails()
{
    const QModelIndex at = grid()->currentIndex();
    OrderDetails d;
    if (at.isValid()) {
        const QVariantMap &order = rows().at(at.row());
        d = orderDetails(s_.service(), order.value(u"nalog"_s).toString(), order.value(u"kurs"_s).value<Decimal>());
    }
    complaints_->setRows(d.primedbe);
    services_->setRows(d.usluge);
    material_->setRows(d.materijal);
    ui::showTotal(sumUsluge_, d.sumUsluge);
    ui::showTotal(sumMaterijal_, d.sumMaterijal);
}

// Turns the text in "sifra" into four yes/no fields, whatever layout is asked for. At most one is
// true: "USLUGE" sets jeusluga and leaves the other three false, and a row with another text there
// gets four times false.
QList<QVariantMap> Karvoz::printRows(const QString &) const
{
    QList<QVariantMap> print = karvozPrintRows(s_.service(), rows());
    for (QVariantMap &r : print) {  // the kind of each row, as the layout asks for it
        const QString kind = r.value(u"sifra"_s).toString();
        r.insert(u"jeglobal"_s, kind == u"GLOBAL");
        r.insert(u"jeprimedba"_s, kind == u"PRIMEDBE");
        r.insert(u"jeusluga"_s, kind == u"USLUGE");
        r.insert(u"jematerijal"_s, kind == u"MATERIJAL");
    }
    return print;
}

QVariantMap Karvoz::values() const
{
    // The base class's values come first, because insert() replaces an existing key and this
    // window's dates must win.
    QVariantMap v = WorkshopReport::values();
    v.insert(u"oddat"_s, od_->date());  // this window's period
    v.insert(u"dodat"_s, do_->date());
    return v;
}

}  // namespace zuzaro
