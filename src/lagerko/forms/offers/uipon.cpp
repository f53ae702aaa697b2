/*
 * Runs the entry window of one offer, turning what is typed in the boxes into the values an
 * OfferSession keeps and prices. Header boxes reach the session through takeHeaderValues, and line
 * values through typedLine. The constructor builds the header page and then the lines page; opened
 * fills in what the session holds, and lineStarted resets the line state before articleLeft,
 * priceLeft, discountLeft and tariffLeft work on it. Those handlers share ncena_, tarifa_ and two
 * flags that tell typed figures from proposed ones. Many handlers also copy the current choice
 * into s_.m, the session's own set of current values.
 */
#include "lagerko/forms/offers/uipon.h"

#include "common/core/texts.h"
#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/grid.h"
#include "common/ui/numberbox.h"
#include "common/ui/rowsmodel.h"
#include "lagerko/forms/sales/linesidepanels.h"
#include "lagerko/proc/login.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/goods.h"
#include "lagerko/proc/masterdata/partners.h"
#include "lagerko/proc/offers/offersession.h"
#include "lagerko/proc/sales/customercard.h"
#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/sales/earliersales.h"
#include "lagerko/proc/sales/lineentry.h"

#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace lagerko {

using core::Decimal;
using namespace Qt::StringLiterals;
using Kind = ui::Field::Kind;

namespace {

// The Decimal is stored in the variant as its own type, so no digits pass through a double or a
// text on the way to a box or a line map.
QVariant dec(const Decimal &d)
{
    return QVariant::fromValue(d);
}

ui::Field number(const QString &name, const QString &caption, bool newColumn = false)
{
    return {.name = name, .caption = caption, .kind = Kind::Number, .newColumn = newColumn};
}

// The names given here are the keys by which the rest of the class reads, sets and watches the
// boxes, so a renamed field has to be renamed in the handlers too. The fields made by shownText
// and shownNumber are filled by showCustomer and articleLeft. "cenasapor" stands last among the
// line boxes because leaving it writes the line, and by then the other boxes have been passed.
ui::DocumentEntryDescription uiponDescription()
{
    return {
        .name = u"uipon"_s,
        .title = u"Ponuda"_s,
        .numberCaption = u"Ponuda:"_s,
        .header = {{.name = u"brdok"_s, .caption = u"Broj ponude:"_s, .readOnly = true},
                   {.name = u"magacin"_s, .caption = u"Magacin:"_s, .width = 5},
                   {.name = u"datum"_s, .caption = u"Datum:"_s, .kind = Kind::Date},
                   {.name = u"kupdob"_s, .caption = u"Sifra komitenta:"_s, .kind = Kind::Code, .pickList = u"komitenti"_s},
                   shownText(u"nazkupdob"_s, {}, 50),
                   shownText(u"adrkupdob"_s, {}, 30),
                   shownText(u"meskupdob"_s, {}, 25),
                   shownText(u"rangk"_s, u"Rabat %:"_s, 8),
                   shownText(u"koef"_s, u"Odlozeno:"_s, 8),
                   {.name = u"valuta"_s, .caption = u"Valuta:"_s, .kind = Kind::Date, .newColumn = true},
                   {.name = u"euro"_s, .caption = u"Vrednost eura:"_s, .kind = Kind::Number},
                   {.name = u"obrpor"_s, .caption = u"Racunam porez:"_s, .letters = u"DN"_s}},
        .lines = {{.name = u"sifrob"_s, .caption = u"Sifra:"_s, .kind = Kind::Code, .pickList = u"roba"_s, .width = 13},
                  {.name = u"naziv"_s, .caption = u"Naziv:"_s, .width = 40, .readOnly = true},
                  {.name = u"jm"_s, .caption = u"JM:"_s, .readOnly = true},
                  shownNumber(u"stanje"_s, u"Kolicina na lageru:"_s, 15, 3),
                  number(u"kolicina"_s, u"Kolicina:"_s, true),
                  {.name = u"npcena"_s, .caption = u"Cena na lageru:"_s, .kind = Kind::Number, .readOnly = true},
                  number(u"pcena"_s, u"Cena bez P/P:"_s),
                  number(u"rabat"_s, u"Rabat:"_s),
                  {.name = u"tarifa"_s, .caption = u"Porez:"_s, .kind = Kind::Code, .pickList = u"tarife"_s, .width = 2},
                  {.name = u"stopa"_s, .caption = {}, .kind = Kind::Number, .readOnly = true},
                  number(u"cenasapor"_s, u"Cena sa P/P:"_s)},
        .lineWrittenBy = u"cenasapor"_s,
        .columns = {{u"rb"_s, u"Rb"_s},          {u"sifrob"_s, u"Sifra robe"_s},   {u"naziv"_s, u"Naziv"_s},
                    {u"kolicina"_s, u"Kolicina"_s}, {u"jm"_s, u"Jm"_s},          {u"ncena"_s, u"NabCena"_s},
                    {u"marza"_s, u"Marza"_s},    {u"rabat"_s, u"Rabat"_s},         {u"porez"_s, u"Porez"_s},
                    {u"pcena"_s, u"ProCena"_s},  {u"cenasapor"_s, u"Cenasapor"_s}, {u"pvrednost"_s, u"Pvrednost"_s}},
        .totals = {{u"snvre"_s, u"Nabavna vrednost"_s},
                   {u"srab"_s, u"Vrednost rabata"_s},
                   {u"spvre"_s, u"Prodajna vrednost:"_s},
                   {u"spor"_s, u"Vrednost poreza"_s},
                   {u"smarza"_s, u"Vrednost marze"_s}},
        .buttons = {.newLine = u"UNOS"_s, .changeLine = u"Izmena"_s, .deleteLine = u"Brisanje"_s, .save = u"Prihvati"_s},
    };
}

}  // namespace

// The session is made before the base class takes it over. It gets the stored number, or an empty
// one if there is none, and the proposed number only in mode New, so an existing offer is never
// handed a proposal.
Uipon::Uipon(Session &s, const ui::DocumentContext &c, QWidget *parent)
    : ProgramDocumentEntry(s, uiponDescription(), u"zagpon"_s, u"pponstav"_s, c,
                           std::make_unique<OfferSession>(s, c.key.warehouse, storedNumber(c).value_or(QString()),
                                                          c.mode == ui::DocumentContext::Mode::New ? c.key.number : QString()),
                           parent)
{
    setWindowFlag(Qt::Window);
    setWindowState(Qt::WindowMaximized);
    buildHeader();
    buildLines();
    // The grid hides columns by position while the description knows them by field, so the
    // position is searched for: with the present columns "ncena" is 5 and "marza" is 6. Going by
    // field keeps the right columns hidden when the order changes.
    if (!showsPurchasePrices(s_.m.prio)) {
        const QList<ui::RegisterColumn> &cols = description().columns;
        for (int i = 0; i < cols.size(); ++i)
            if (cols.at(i).field == u"ncena" || cols.at(i).field == u"marza")
                lineGrid()->setColumnHidden(i, true);
    }
}

// The cast holds because the constructor hands the base class an OfferSession and no other kind.
OfferSession &Uipon::offer() const
{
    return sessionAs<OfferSession>();
}

// Adds the boxes that the plain description cannot express, then ties each to the session header
// or to s_.m. A handler that returns false refuses the box's value.
void Uipon::buildHeader()
{
    ui::BoxPanel &h = headerBoxes();
    rokpla_ = paymentTermBox(h, u"Rok placanja:"_s);
    radnik_ = new QComboBox(&h);
    radnik_->setObjectName(u"radnik"_s);
    // The empty entry has to be first: opened falls back to index 0 when the offer's salesman is
    // not in the list.
    radnik_->addItem(QString(), QString());
    for (const SalesPerson &p : salesPersons(s_.db()))
        radnik_->addItem(p.korisnik, p.sifra);
    h.add(u"Komercijalista:"_s, radnik_);
    h.add({{.name = u"izjava"_s, .caption = u"Izjava br:"_s},
           {.name = u"datizj"_s, .caption = u"Od datuma:"_s, .kind = Kind::Date},
           {.name = u"razduz"_s, .caption = u"Skidam sa stanja:"_s, .letters = u"DN"_s}});

    h.whenLeft(u"magacin"_s, [this] {
        s_.m.magacin = core::formdok(headerBoxes().value(u"magacin"_s).toString(), 5);
        return true;
    });
    h.whenLeft(u"kupdob"_s, [this] { return customerLeft(); });
    h.whenLeft(u"obrpor"_s, [this] { return switchLeft(); });
    // This is the last header box, so leaving it leads on to the lines with the new-line button.
    h.whenLeft(u"razduz"_s, [this] {
        s_.m.razduz = headerBoxes().value(u"razduz"_s).toString();
        showLines(newLineButton());
        return true;
    });
    // A date of 15 March with a term of 30 days gives 14 April as "valuta". Without a valid date
    // the due date stays as it is, and a term that is not a number counts as 0 days.
    ui::whenLeft(rokpla_, [this] {
        // the due date follows the date by the term
        const int days = rokpla_->value().toString(0).toInt();
        offer().header().rokpla = days;
        s_.m.rokpla = core::formdok(QString::number(days), 3);
        if (const QDate datum = headerBoxes().value(u"datum"_s).toDate(); datum.isValid())
            headerBoxes().setValue(u"valuta"_s, datum.addDays(days));
        return true;
    });
    // The term reaches the header with every change of the text, including one set by code, so it
    // is not lost when the box is never left. The due date waits for the leaving, or it would jump
    // at each digit.
    connect(rokpla_, &QLineEdit::textChanged, this, [this] { offer().header().rokpla = rokpla_->value().toString(0).toInt(); });
    connect(radnik_, &QComboBox::currentIndexChanged, this, [this] {
        offer().header().radnik = radnik_->currentData().toString();
        s_.m.radnik = core::formdok(offer().header().radnik, 4);
    });
    card_ = new CustomerCardPanel(s_, headerPage(), this);
}

// Sets up the panels beside the line boxes and the handlers that carry a line from article to
// final price. The side panels are made before any handler can run, since nearly all of them write
// to side_.
void Uipon::buildLines()
{
    ui::BoxPanel &l = lineBoxes();
    side_ = new LineSidePanels(s_, l, this, LineSidePanels::Margins::FromPurchaseLevel, LineSidePanels::Offers::None);

    // the markup ladder over the purchase price
    const data::Table &procenti = s_.scratch->schema().at(u"procenti");
    const QList<ui::RegisterColumn> cols{{u"procenat"_s, u"%"_s}, {u"iznos"_s, u"Iznos"_s}};
    ladder_ = new ui::RowsModel(procenti, cols, this);
    auto *grid = ui::makeGrid(ladder_, &l);
    grid->setObjectName(u"procenti"_s);
    ui::fitColumns(grid, procenti, cols);
    l.newColumn();
    l.add({}, grid);

    l.whenLeft(u"sifrob"_s, [this] { return articleLeft(); });
    l.whenLeft(u"pcena"_s, [this] {
        priceLeft();
        return true;
    });
    l.whenLeft(u"rabat"_s, [this] {
        discountLeft();
        return true;
    });
    l.whenLeft(u"tarifa"_s, [this] { return tariffLeft(); });
    // textEdited fires for the user's typing but not for setValue, so the prices the handlers work
    // out do not count as typed over.
    connect(l.widgetAs<QLineEdit>(u"cenasapor"_s), &QLineEdit::textEdited, this, [this] { cenasaporTyped_ = true; });
}

// Brings the boxes and s_.m into line with the header the session has loaded. findData gives -1
// for a salesman who is not listed, and the max turns that into 0, the empty entry.
void Uipon::opened()
{
    const OfferHeader &h = offer().header();
    // the offer's salesman, never the logged-in user
    radnik_->setCurrentIndex(std::max(0, radnik_->findData(h.radnik.trimmed())));
    s_.m.radnik = core::formdok(h.radnik, 4);
    rokpla_->setValue(Decimal(h.rokpla));
    s_.m.magacin = core::formdok(h.magacin, 5);
    s_.m.r1 = h.r1;
    // The customer card stays empty on opening; it is read when the customer box is left.
    showCustomer(false);
    ladder_->setRows({});
    headerBoxes().widget(u"magacin"_s)->setFocus();
}

void Uipon::takeHeader()
{
    publish();
}

// Reads the rebate from the box showCustomer filled, so the proposal is the two-decimal figure the
// user sees and needs no second lookup.
Decimal Uipon::customerRebate() const
{
    return Decimal::fromString(headerBoxes().value(u"rangk"_s).toString());
}

// Looks the partner up again on each call and spreads the result over s_.m, the boxes and the
// card. With no partner found, the blank Partner clears all of them together, so no name or rebate
// of the previous customer remains beside an empty code.
void Uipon::showCustomer(bool withCard)
{
    ui::BoxPanel &h = headerBoxes();
    const QString code = h.value(u"kupdob"_s).toString().trimmed().toUpper();
    const std::optional<Partner> c = code.isEmpty() ? std::nullopt : findPartner(s_.db(), code).record();
    // an emptied box (or a customer no longer there) leaves the offer without one
    const Partner p = c.value_or(Partner{});
    s_.m.sifkupdob = core::formdok(p.kupdob, 6);
    s_.m.nazkupdob = p.naziv;
    s_.m.adrkupdob = p.adresa;
    s_.m.meskupdob = p.mesto;
    s_.m.naz1kupdob = p.naziv1;
    s_.m.rabat = p.rangk;
    h.setValues({{u"kupdob"_s, c ? code : QString()},
                 {u"nazkupdob"_s, p.naziv.trimmed()},
                 {u"adrkupdob"_s, p.adresa.trimmed()},
                 {u"meskupdob"_s, p.mesto.trimmed()},
                 {u"rangk"_s, c ? p.rangk.toString(2) : QString()},
                 {u"koef"_s, c ? p.koef.toString(2) : QString()}});
    card_->show(withCard && c ? customerCard(s_.db(), code) : CustomerCard{});
    // The earlier sales belong to the previous customer and article; articleLeft fills them again.
    side_->showEarlierSales({});
}

// An empty code is accepted and clears the customer, while a code without a partner is refused
// before showCustomer could empty the box.
bool Uipon::customerLeft()
{
    const QString code = headerBoxes().value(u"kupdob"_s).toString().trimmed();
    if (!code.isEmpty() && !findPartner(s_.db(), code)) {
        poruka(s_, u"Zao mi je ali ne postoji takav komitent!"_s);
        return false;
    }
    showCustomer(true);
    return true;
}

// Compares the box with the header still held by the session, so the order matters: taking the
// header first would make the two equal and the lines would never be worked out again. After a
// change, say from N to D, the header is taken, reprice works from it, and linesChanged comes last
// to show the result.
bool Uipon::switchLeft()
{
    const QString flag = headerBoxes().value(u"obrpor"_s).toString();
    s_.m.mobrpor = flag;
    if (flag == offer().header().obrpor)
        return true;
    // an offer never mixes the two: the lines follow the header
    session().takeHeaderValues(headerBoxes().values());
    offer().reprice();
    linesChanged();
    return true;
}

// Resets what the previous line left behind; current() is below 0 for a new line and the line's
// index for an edited one. tarifa_ is deliberately not cleared: a new line is offered the tariff
// used last, and an edited line brings its own.
void Uipon::lineStarted()
{
    // the line follows the header's switch and rate as the boxes hold them
    session().takeHeaderValues(headerBoxes().values());
    cenasaporTyped_ = false;
    rebateProposed_ = lines().current() >= 0;  // an edited line keeps its own rebate
    ncena_ = Decimal();
    side_->clear();
    ladder_->setRows({});
    if (lines().current() >= 0)
        tarifa_ = offer().offerLines().at(lines().current()).tarifa.trimmed();
    lineBoxes().setValue(u"tarifa"_s, tarifa_);
    lineBoxes().widget(u"sifrob"_s)->setFocus();
}

// Fills the line page from the article's stock row and, for an edited line, from the stored line.
// An empty code is let through with nothing changed, so the user can leave the box without
// choosing. An unknown article is refused before any box is touched.
bool Uipon::articleLeft()
{
    ui::BoxPanel &l = lineBoxes();
    const QString code = l.value(u"sifrob"_s).toString().trimmed().toUpper();
    if (code.isEmpty())
        return true;
    const QString magacin = headerBoxes().value(u"magacin"_s).toString().trimmed();
    const data::Found<ArticleStock> found = findArticleIn(s_.db(), magacin, code);
    if (!found) {
        poruka(s_, u"Zao mi je ali takva roba ne postoji"_s);
        return false;
    }
    const Artikal &a = found->article;
    s_.m.sifrob = core::formdok(code, 13);
    s_.m.nazrob = a.naziv;
    s_.m.jm = a.jm;
    const int at = lines().current();
    const OfferLine *earlier = at >= 0 ? &offer().offerLines().at(at) : nullptr;
    if (earlier)
        tarifa_ = earlier->tarifa.trimmed();
    // The rate is looked up at this moment, and no tariff, or one without a rate, counts as 0.
    l.setValues({{u"sifrob"_s, code},
                 {u"naziv"_s, a.naziv.trimmed()},
                 {u"jm"_s, a.jm.trimmed()},
                 {u"tarifa"_s, tarifa_},
                 {u"stopa"_s, dec(tarifa_.isEmpty() ? Decimal() : tariffRate(s_.db(), tarifa_).value_or(Decimal()))}});

    ncena_ = found->stock.nabcen;  // an edited line takes the purchase price of now
    const Decimal stockPcena = found->stock.procen;
    l.setValue(u"stanje"_s, dec(stockOnHand(s_.db(), magacin, code)));
    // A stored "npcena" of zero counts as not recorded, and the present stock price is shown in
    // its place.
    l.setValue(u"npcena"_s, dec(earlier && !earlier->npcena.isZero() ? earlier->npcena : stockPcena));
    side_->showStockMargin(stockPcena, ncena_);
    // Whether the stored final price was typed is not recorded, so it is inferred: if finalPrice
    // comes to 108.00 and the line holds 105.00, it was typed. The check uses the line's own
    // stored rate, or a tariff changed since then would look like a typed price. The rounding to
    // the price scale is needed because extra digits would also look like a difference.
    if (earlier) {
        l.setValues({{u"kolicina"_s, dec(earlier->kolicina)},
                     {u"rabat"_s, dec(earlier->rabat)},
                     {u"pcena"_s, dec(earlier->pcena)},
                     {u"cenasapor"_s, dec(earlier->cenasapor)}});
        // a final price typed over stays the line's
        cenasaporTyped_ = earlier->cenasapor != finalPrice(earlier->pcena, earlier->rabat, earlier->stopa,
                                                           offerChargesVat(offer().header().obrpor))
                                                    .rounded(linescale::price);
    } else {
        // The final price starts as the bare stock price, only as something to show. With the flag
        // false typedLine drops it, so it is not passed on as the line's price.
        l.setValues({{u"pcena"_s, dec(stockPcena)}, {u"rabat"_s, dec(Decimal())}, {u"cenasapor"_s, dec(stockPcena)}});
        cenasaporTyped_ = false;
    }
    // Must follow the filling of the boxes and of ncena_, since it reads the price and rebate back
    // from them.
    showMargins();
    QList<QVariantMap> steps;
    for (const LadderStep &step : markupLadder(ncena_))
        steps.append({{u"procenat"_s, step.procenat}, {u"iznos"_s, step.iznos.toVariant(2)}});
    ladder_->setRows(steps);
    const QString kupdob = headerBoxes().value(u"kupdob"_s).toString().trimmed();
    side_->showEarlierSales(kupdob.isEmpty() ? EarlierSales{} : earlierSales(s_.db(), code, kupdob, QString(), QString()));
    return true;
}

// Margins are taken on the price after rebate and before tax, against the purchase price in
// ncena_. This is why a change of tariff needs no call here.
void Uipon::showMargins()
{
    const ui::BoxPanel &l = lineBoxes();
    side_->showLineMargins(discounted(numberIn(l, u"pcena"_s), numberIn(l, u"rabat"_s)), ncena_);
}

// With a customer rebate of 5.00, leaving the price box of a new line first writes 5.00 into
// "rabat". If the user then makes it 0 and passes the price again, the 0 stays, because
// rebateProposed_ is already set. The final price is left to discountLeft.
void Uipon::priceLeft()
{
    // the customer's rebate, once, for a new line whose rebate was not typed
    if (!rebateProposed_) {
        rebateProposed_ = true;
        lineBoxes().setValue(u"rabat"_s, dec(customerRebate()));
    }
    showMargins();
}

// Marks the rebate as settled, so priceLeft will not overwrite it, and works the final price out
// anew. A final price typed earlier is replaced, and its flag has to be cleared with it. The tax
// switch in the header is current because lineStarted took the boxes over.
void Uipon::discountLeft()
{
    rebateProposed_ = true;
    ui::BoxPanel &l = lineBoxes();
    l.setValue(u"cenasapor"_s, dec(finalPrice(numberIn(l, u"pcena"_s), numberIn(l, u"rabat"_s), numberIn(l, u"stopa"_s),
                                              offerChargesVat(offer().header().obrpor))));
    cenasaporTyped_ = false;
    showMargins();
}

// The namespace is spelled out because this method hides the free function of the same name. When
// that returns no rate, tarifa_ keeps its old value; otherwise the new tariff becomes the proposal
// for the next line and the final price follows from the returned rate, replacing a typed one.
bool Uipon::tariffLeft()
{
    ui::BoxPanel &l = lineBoxes();
    const std::optional<Decimal> rate = lagerko::tariffLeft(s_, l);
    if (!rate)
        return false;
    tarifa_ = l.value(u"tarifa"_s).toString();
    l.setValue(u"cenasapor"_s, dec(finalPrice(numberIn(l, u"pcena"_s), numberIn(l, u"rabat"_s), *rate,
                                              offerChargesVat(offer().header().obrpor))));
    cenasaporTyped_ = false;
    return true;
}

// Completes the base class's map before the line is written. The purchase price has no box of its
// own to be read from, so ncena_ is added here. "cenasapor" is passed on only when typed: a 115
// typed over a worked-out 120 stays in the map, while an untouched 120 is removed.
QVariantMap Uipon::typedLine() const
{
    QVariantMap typed = ProgramDocumentEntry::typedLine();
    typed[u"ncena"_s] = dec(ncena_);
    if (!cenasaporTyped_)
        typed.remove(u"cenasapor"_s);  // worked out by the line
    return typed;
}

}  // namespace lagerko
