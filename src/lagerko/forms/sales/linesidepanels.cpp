/*
 * Builds the panels beside the sales entry lines and the customer card, and fills them from
 * results that others have worked out. The constructors create every widget once; the show methods
 * then replace contents, and clear() resets the margins and banner for a new line. Values typed in
 * the line reach the margin boxes through rebateLeft, which reads the described boxes by name. The
 * offer part is optional: a null offerPanel_ marks it as absent, and the methods that touch it
 * test for that first.
 */
#include "lagerko/forms/sales/linesidepanels.h"

#include "common/core/amountformat.h"
#include "common/ui/boxpanel.h"
#include "common/ui/grid.h"
#include "common/ui/numberbox.h"
#include "common/ui/rowsmodel.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/sales/customercard.h"
#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/sales/earliersales.h"
#include "common/trade/invoicelines.h"
#include "lagerko/proc/sales/offerpanel.h"
#include "lagerko/proc/session.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lagerko {

using core::Decimal;
using namespace Qt::StringLiterals;

namespace {

// Sets Base, the background of a text box, as well as Window, the background of labels and plain
// widgets, so the same call colours each kind of widget used here. A plain child widget fills
// itself with its Window colour just when autoFillBackground is on.
void paint(QWidget *w, ColourRole role)
{
    const Rgb c = rgb(role);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QColor(c.red, c.green, c.blue));
    p.setColor(QPalette::Window, QColor(c.red, c.green, c.blue));
    w->setPalette(p);
}

}  // namespace

core::Decimal numberIn(const ui::BoxPanel &p, const QString &name)
{
    return Decimal::fromVariant(p.value(name));
}

ui::Field shownNumber(const QString &name, const QString &caption, int width, int scale)
{
    return {.name = name, .caption = caption, .kind = ui::Field::Kind::Number, .width = width, .readOnly = true,
            .scale = scale};
}

ui::Field shownText(const QString &name, const QString &caption, int width)
{
    return {.name = name, .caption = caption, .capitals = false, .width = width, .readOnly = true};
}

// The box gets `name` as its object name and `p` as its parent, so the panel owns it and the
// returned pointer must not be deleted by the caller.
QLineEdit *shownText(ui::BoxPanel &p, const QString &caption, const QString &name, int width)
{
    auto *box = ui::shown(new QLineEdit(&p));
    box->setObjectName(name);
    ui::fitToWidth(box, width);
    p.add(caption, box);
    return box;
}

// The code is trimmed and put in capitals before the lookup, so " a1 " is looked up, stored and
// shown as "A1". On either refusal the session and both boxes keep their former contents, and the
// caller can tell from the empty result that no rate applies.
std::optional<core::Decimal> tariffLeft(Session &s, ui::BoxPanel &l)
{
    const QString code = l.value(u"tarifa"_s).toString().trimmed().toUpper();
    if (code.isEmpty())
        return std::nullopt;
    const std::optional<Decimal> rate = tariffRate(s.db(), code);
    if (!rate) {
        poruka(s, u"Zao mi je ali takva tarifa ne postoji"_s);
        return std::nullopt;
    }
    s.m.tarifa = code;
    l.setValues({{u"tarifa"_s, code}, {u"stopa"_s, QVariant::fromValue(*rate)}});
    return rate;
}

// The panel takes a row widget that holds the number box and the word after it; the returned
// pointer is the box inside, which also carries the object name. The stretch at the end keeps both
// at the left when the row is wider than they need.
ui::NumberBox *paymentTermBox(ui::BoxPanel &p, const QString &caption)
{
    auto *row = new QWidget(&p);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *box = new ui::NumberBox(3, 0, row);
    box->setObjectName(u"rokpla"_s);
    ui::fitToWidth(box, 5);
    layout->addWidget(box);
    layout->addWidget(new QLabel(u"dana."_s, row));
    layout->addStretch(1);
    p.add(caption, row);
    return box;
}

LineSidePanels::LineSidePanels(Session &s, ui::BoxPanel &l, QObject *parent, Margins margins, Offers offers)
    : QObject(parent)
{
    l.newColumn();
    marzaLager_ = ui::shown(l.number(u"marzalager"_s, u"Marza na lageru %:"_s, 7, 2));
    marza_ = ui::shown(l.number(u"marza"_s, u"Marza %:"_s, 7, 2));
    marzaIznos_ = ui::shown(l.number(u"marzaiznos"_s, u"Marza po jedinici:"_s, 15, 2));
    // Hidden boxes still exist and still take values, so showStockMargin, showLineMargins and
    // clear() need no check of the user's level.
    if (margins == Margins::FromPurchaseLevel && !showsPurchasePrices(s.m.prio))
        for (QWidget *w : {static_cast<QWidget *>(marzaLager_), static_cast<QWidget *>(marza_),
                           static_cast<QWidget *>(marzaIznos_)})
            w->setVisible(false);

    const data::Table &karrob = s.scratch->schema().at(u"karrob");
    const QList<ui::RegisterColumn> cols{{u"datum"_s, u"Datum"_s},       {u"brdok"_s, u"Broj   fakture"_s},
                                         {u"kolicina"_s, u"Kolicina"_s}, {u"pcena"_s, u"Cena"_s},
                                         {u"rabat"_s, u"Rabat"_s},       {u"stvacen"_s, u"Cena sa rabatom"_s}};
    sales_ = new ui::RowsModel(karrob, cols, this);
    auto *salesGrid = ui::makeGrid(sales_, &l);
    salesGrid->setObjectName(u"karrob"_s);
    ui::fitColumns(salesGrid, karrob, cols);
    // The grid opens another column, and the three sums added after it follow in that same column.
    l.newColumn();
    l.add({}, salesGrid);
    prodataKolicina_ = shownText(l, u"Prodata kolicina:"_s, u"prodatakolicina"_s, 15);
    prodataVrednost_ = shownText(l, u"Prodata vrednost:"_s, u"prodatavrednost"_s, 15);
    prosecna_ = shownText(l, u"Procecna prod. cena:"_s, u"prosecna"_s, 15);
    // Leaves offerPanel_ and banner_ null and offerBoxes_ empty, the state that showOffer and
    // clear() recognise as no offer part.
    if (offers == Offers::None)
        return;

    offerPanel_ = new QWidget(&l);
    auto *offer = new ui::BoxPanel(nullptr, offerPanel_);
    (new QVBoxLayout(offerPanel_))->addWidget(offer);
    banner_ = new QLabel(offerPanel_);
    banner_->setObjectName(u"banner"_s);
    offerPanel_->layout()->addWidget(banner_);
    // The order here fixes the index of each box in offerBoxes_, and showOffer fills them by that
    // index. An entry added, removed or moved here needs the same change in its list of texts.
    const QList<std::pair<QString, QString>> offerBoxes{{u"ponuda"_s, u"Ponuda:"_s},     {u"ponudacena"_s, u"Cena:"_s},
                                                        {u"ponudarabat"_s, u"Rabat:"_s}, {u"ponudacenar"_s, u"Cen. sa rab:"_s},
                                                        {u"ponudadatum"_s, u"Datum:"_s}, {u"ponudakolicina"_s, u"Kolicina:"_s}};
    for (const auto &[name, caption] : offerBoxes)
        offerBoxes_ << shownText(*offer, caption, name, 12);
    l.add({}, offerPanel_);
}

void LineSidePanels::showStockMargin(const Decimal &stockPrice, const Decimal &ncena)
{
    marzaLager_->setValue(marginPercent(stockPrice, ncena));
}

// With a rebate of zero the line's cenasapor is left as it stands, but the margins are still
// worked out again, so they also follow a changed pcena. The price passed on is the computed one,
// not what cenasapor holds.
void LineSidePanels::rebateLeft(ui::BoxPanel &lines, const Decimal &ncena)
{
    const Decimal price = discounted(numberIn(lines, u"pcena"_s), numberIn(lines, u"rabat"_s));
    if (!numberIn(lines, u"rabat"_s).isZero())
        lines.setValue(u"cenasapor"_s, QVariant::fromValue(price));
    showLineMargins(price, ncena);
}

// Percent and amount come from the same two prices: at a price of 120 and an ncena of 100, the
// amount per unit is 20. A price below ncena gives a negative amount.
void LineSidePanels::showLineMargins(const Decimal &price, const Decimal &ncena)
{
    marza_->setValue(marginPercent(price, ncena));
    marzaIznos_->setValue(price - ncena);
}

// Replaces the grid's rows and the sums together, so an empty result also removes the rows of the
// article shown before. Quantities keep three decimals and prices five, while the sums of value
// and the average price are cut to two for display.
void LineSidePanels::showEarlierSales(const EarlierSales &e)
{
    QList<QVariantMap> rows;
    for (const EarlierSale &r : e.rows)
        rows.append({{u"datum"_s, r.datum},
                     {u"brdok"_s, r.brdok},
                     {u"kolicina"_s, r.kolicina.toVariant(3)},
                     {u"pcena"_s, r.pcena.toVariant(5)},
                     {u"rabat"_s, r.rabat.toVariant(2)},
                     {u"stvacen"_s, r.stvacen.toVariant(5)}});
    sales_->setRows(rows);
    prodataKolicina_->setText(core::withThousands(e.kolicina, 3));
    prodataVrednost_->setText(core::withThousands(e.vrednost, 2));
    prosecna_->setText(core::withThousands(e.prosecna, 2));
}

void LineSidePanels::showOffer(const OfferPanel &o)
{
    if (!offerPanel_)
        return;
    // Same order as offerBoxes in the constructor: number, price, rebate, price after rebate,
    // date, quantity.
    const QStringList texts{o.ponuda.trimmed(),     o.cena.toString(2),
                            o.rabat.toString(2),    o.cenaSaRabatom.toString(2),
                            o.datum.toString(u"dd.MM.yyyy"_s), o.kolicina.toString(3)};
    for (int i = 0; i < offerBoxes_.size(); ++i) {
        // When no offer was found all the boxes read "0", the number and the date included, in
        // place of whatever the empty offer holds.
        offerBoxes_[i]->setText(o.found ? texts[i] : u"0"_s);
        paint(offerBoxes_[i], o.boxes());
    }
    banner_->setText(o.banner());
    paint(banner_, o.panel());
    paint(offerPanel_, o.panel());
}

// The offer boxes and the earlier sales keep their contents until showOffer and showEarlierSales
// run again; the banner text goes now, so that it can't be taken for the new line's.
void LineSidePanels::clear()
{
    if (offerPanel_) {
        banner_->clear();
        paint(offerPanel_, ColourRole::Neutral);
    }
    for (ui::NumberBox *b : {marza_, marzaLager_, marzaIznos_})
        b->setValue(Decimal());
}

CustomerCardPanel::CustomerCardPanel(Session &s, QWidget *page, QObject *parent) : QObject(parent)
{
    const data::Table &karkom = s.scratch->schema().at(u"karkom");
    const QList<ui::RegisterColumn> cols{{u"datum"_s, u"Datum"_s},         {u"magacin"_s, u"Magacin"_s},
                                         {u"dokument"_s, u"Dokument"_s},   {u"brdok"_s, u"Broj dokumenta"_s},
                                         {u"duguje"_s, u"Duguje"_s},       {u"potrazuje"_s, u"Potrazuje"_s},
                                         {u"vrsta"_s, u"Vrsta"_s}};
    card_ = new ui::RowsModel(karkom, cols, this);
    auto *grid = ui::makeGrid(card_, page);
    grid->setObjectName(u"karkom"_s);
    ui::fitColumns(grid, karkom, cols);
    auto *panel = new ui::BoxPanel(nullptr, page);
    auto *sums = new QWidget(page);
    auto *sumsLayout = new QVBoxLayout(sums);
    sums_ = new ui::BoxPanel(nullptr, sums);
    sums_->add({shownText(u"fakturisano"_s, u"Fakturisano:"_s, 15), shownText(u"placeno"_s, u"Placeno:"_s, 15),
                shownText(u"saldo"_s, u"Saldo:"_s, 15)});
    sumsLayout->addWidget(sums_);
    panel->add(u"Kartica komitenta:"_s, grid);
    panel->add({}, sums);
    // The page needs a box layout for the panel to be placed below its boxes.
    if (auto *layout = qobject_cast<QBoxLayout *>(page->layout()))
        layout->addWidget(panel);
}

// Rows and sums are replaced together, so the three totals belong to the card in the grid. The
// sums go in as formatted text because their boxes are text boxes.
void CustomerCardPanel::show(const CustomerCard &card)
{
    QList<QVariantMap> rows;
    for (const CardRow &r : card.rows)
        rows.append({{u"datum"_s, r.datum},
                     {u"dokument"_s, r.dokument},
                     {u"duguje"_s, r.duguje.toVariant(2)},
                     {u"potrazuje"_s, r.potrazuje.toVariant(2)}});
    card_->setRows(rows);
    sums_->setValues({{u"fakturisano"_s, core::withThousands(card.fakturisano, 2)},
                      {u"placeno"_s, core::withThousands(card.placeno, 2)},
                      {u"saldo"_s, core::withThousands(card.saldo, 2)}});
}

}  // namespace lagerko
