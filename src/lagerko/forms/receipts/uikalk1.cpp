/*
 * Enters a costing of the older kind, with a price in foreign currency and a button to the
 * dependent costs. Here the boxes themselves hold the line: prices() gathers them into a
 * LinePrices, one step of the chain runs over that copy and showPrices() writes the result back.
 * Two values are kept beside the boxes, the unit price and the cost coefficient, because the steps
 * need them and cannot read them from the line's boxes. The article taken last is remembered as
 * well, to be put back when the lines page is shown again.
 */
#include "lagerko/forms/receipts/uikalk1.h"

#include "lagerko/proc/receipts/receiptsessions.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/shared/documentfields.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/documents/codelookups.h"
#include "lagerko/proc/stock.h"

#include <QPushButton>

namespace lagerko {

using namespace Qt::StringLiterals;

namespace {

using Kind = ui::Field::Kind;

// The supplier as okom reads it; an empty box keeps the supplier.
ui::Field supplierField(Session &s)
{
    ui::Field f{.name = u"kupdob"_s, .caption = u"Sifra komitenta:"_s, .kind = Kind::Code, .pickList = u"komitenti"_s};
    // The session is held by reference and must outlive the field. A refused code returns before
    // the boxes get new values; a found one fills name, address and place from the publics okom()
    // has set.
    f.find = [&s](const QString &code) {
        if (!okom(s, code)) {
            poruka(s, u"Zao mi je ali ne postoji takav komitent!"_s);
            return ui::CodeFound::refused();
        }
        return ui::CodeFound::of({{u"kupdob"_s, code},
                                  {u"nazdob"_s, s.m.nazkupdob.trimmed()},
                                  {u"adresa"_s, s.m.adrkupdob.trimmed()},
                                  {u"mesto"_s, s.m.meskupdob.trimmed()}});
    };
    f.shows = {u"nazdob"_s, u"adresa"_s, u"mesto"_s};
    f.emptyKeeps = true;
    return f;
}

// The article with its tariff and stock in the warehouse `publish` sets.
ui::Field articleField(Session &s, std::function<void()> publish)
{
    ui::Field f{.name = u"sifrob"_s, .caption = u"Sifra:"_s, .kind = Kind::Code, .pickList = u"roba"_s, .width = 12};
    // publish is moved into the function because the field lives on after this call; a reference
    // to the parameter would be left dangling.
    f.find = [&s, publish = std::move(publish)](const QString &code) {
        const std::optional<ArticleShown> a = lookArticle(s, code);
        if (!a)
            return ui::CodeFound::refused();
        // An article whose tariff is not registered is still accepted, with a rate of 0; the same
        // code typed into the tariff box is refused.
        const Decimal stopa = tariffRate(s.db(), a->tarifa).value_or(Decimal(0));
        // Publishing comes first because robica() reads the stock of the published warehouse. The
        // purchase and selling price below are taken from the publics after that call, so the
        // three steps cannot change places.
        publish();
        const Decimal stock = robica(s, code);
        return ui::CodeFound::of({{u"sifrob"_s, code},
                                  {u"naziv"_s, a->naziv},
                                  {u"jm"_s, a->jm},
                                  {u"tarifa"_s, a->tarifa},
                                  {u"stopa"_s, QVariant::fromValue(stopa)},
                                  {u"ambkol"_s, QVariant::fromValue(a->ambkol)},
                                  {u"lagerkol"_s, QVariant::fromValue(stock)},
                                  {u"lagernc"_s, QVariant::fromValue(s.m.ncena)},
                                  {u"lagerpc"_s, QVariant::fromValue(s.m.pcena)}});
    };
    return f;
}

ui::Field tariffField(Session &s)
{
    ui::Field f{.name = u"tarifa"_s, .caption = u"Poreska stopa:"_s, .kind = Kind::Code, .pickList = u"tarife"_s, .width = 2};
    f.find = [&s](const QString &code) {
        // This lookup gets just the database, so m.tarifa and m.stopa stay as they were, unlike
        // after lookTariff().
        const std::optional<Decimal> rate = tariffRate(s.db(), code);
        if (!rate) {
            poruka(s, u"Zao mi je ali takva tarifa ne postoji"_s);
            return ui::CodeFound::refused();
        }
        return ui::CodeFound::of({{u"stopa"_s, QVariant::fromValue(*rate)}});
    };
    f.required = true;
    return f;
}

ui::DocumentEntryDescription entryDescription(Session &s, const std::function<void()> &publish)
{
    QList<ui::Field> header{
        shownTextField(u"brdok"_s, u"Broj kalkulacije:"_s, 9),
        shownTextField(u"magacin"_s, u"Magacin:"_s, 5),
        {.name = u"datum"_s, .caption = u"Datum:"_s, .kind = Kind::Date},
        {.name = u"valuta"_s, .caption = u"Valuta:"_s, .kind = Kind::Date},
        supplierField(s),
        shownTextField(u"nazdob"_s, u"Naziv:"_s, 50),
        shownTextField(u"adresa"_s, u"Adresa:"_s, 30),
        shownTextField(u"mesto"_s, u"Mesto:"_s, 25),
        numberField(u"zavisni"_s, u"Ukupno zavisni troskovi:"_s, 11, 2, true),
        numberField(u"dobavljac"_s, u"Iznos fakture:"_s, 11, 2, true),
        numberField(u"euro"_s, u"Kurs €:"_s, 13, 4, true),
        numberField(u"dolar"_s, u"Kurs $:"_s, 13, 4, true),
        {.name = u"brdoki"_s, .caption = u"Po dokumentu:"_s, .width = 15},
        numberField(u"carinski"_s, u"Carinski kurs:"_s, 10, 4),
        {.name = u"datrac"_s, .caption = u"Od datuma:"_s, .kind = Kind::Date},
        numberField(u"uvecanje"_s, u"Koef.ZT:"_s, 11, 5, true),
        numberField(u"porez"_s, u"PDV:"_s, 11, 2, true),
    };
    // The break is set by position: index 8 is zavisni, the first amount after the supplier's
    // boxes. A field put in ahead of it moves the break, so the index has to move too.
    header[8].newColumn = true;

    QList<ui::Field> lines{
        articleField(s, publish),
        shownTextField(u"naziv"_s, u"Naziv:"_s, 100),
        shownTextField(u"jm"_s, u"JM:"_s, 3),
        tariffField(s),
        numberField(u"stopa"_s, u"Stopa:"_s, 3, 0, true),
        numberField(u"ambkol"_s, u"Kol. u or. ambalazi:"_s, 12, 3, true),
        numberField(u"paketa"_s, u"Kol.u ambalazi:"_s, 12, 3),
        numberField(u"kolicina"_s, u"Kolicina:"_s, 12, 3),
        numberField(u"ceneur"_s, u"Cena u stranoj valuti:"_s, 12, 3),
        numberField(u"dobcen"_s, u"Cena od dobavljaca:"_s, 12, 3),
        numberField(u"rabat"_s, u"Rabat:"_s, 6, 3),
        numberField(u"fakcena"_s, u"Fakturna cena:"_s, 10, 3),
        numberField(u"zavtros"_s, u"Zavisni troskovi:"_s, 12, 3),
        numberField(u"ncena"_s, u"Nabavna cena:"_s, 12, 3),
        numberField(u"marza"_s, u"Marza:"_s, 7, 3),
        numberField(u"pcena"_s, u"VP cena:"_s, 11, 2),
        numberField(u"lagerkol"_s, u"Kolicina na lageru:"_s, 15, 3, true),
        numberField(u"lagernc"_s, u"Nabavna cena:"_s, 15, 3, true),
        numberField(u"lagerpc"_s, u"Prodajna cena:"_s, 15, 3, true),
    };
    // Again by position: 8 is ceneur, where the prices begin, and 16 is lagerkol, the first of the
    // three stock boxes. Both have to follow when fields are added or moved.
    lines[8].newColumn = true;
    lines[16].newColumn = true;
    // "Unos stavke" clears the article, quantities and stock; these stay
    for (ui::Field &f : lines)
        f.keptByNewLine = QStringList{u"tarifa"_s, u"stopa"_s, u"ceneur"_s, u"ncena"_s, u"marza"_s, u"pcena"_s}.contains(f.name);

    return {
        .name = u"uikalk1"_s,
        .title = u"Kalkulacija"_s,
        .numberCaption = u"Kalkulacija:"_s,
        .header = header,
        .lines = lines,
        .lineWrittenBy = u"pcena"_s,
        .columns = receiptLineColumns(),
        .totals = {{u"snvre"_s, u"Nabavna vrednost"_s, 15, 3}, {u"srab"_s, u"Vrednost rabata"_s},
                   {u"smar"_s, u"Vrednost marze"_s}, {u"spvre"_s, u"Vrednost na lageru"_s}},
        .buttons = {.save = u"Upisi kalkulaciju"_s},
    };
}

Decimal valueOf(const ui::BoxPanel &b, const QString &name)
{
    return Decimal::fromVariant(b.value(name));
}

}  // namespace

// A new costing opens its session without a number; otherwise the key's number chooses the
// costing, and the message given here is for one that is not found.
Uikalk1::Uikalk1(Session &s, const ui::DocumentContext &c, QWidget *parent)
    : ProgramDocumentEntry(s, entryDescription(s, [this] { publish(); }), u"zagkalk"_s, u"pkalkstav"_s, c,
                           costingSession(s, CostingKind::Older, c.key.warehouse,
                                          c.mode == ui::DocumentContext::Mode::New ? QString() : c.key.number,
                                          data::Outcome::refused(u"Nema takve kalkulacije!"_s, u"Upozorenje!!!!"_s),
                                          receiptLineRow<CostingLine>),
                           parent)
{
    ui::BoxPanel &h = headerBoxes();
    auto *costs = new QPushButton(u"Zavisni troskovi"_s, headerPage());
    // Push buttons in a dialog are auto-default, so Enter in a box could press this one; that is
    // turned off.
    costs->setAutoDefault(false);
    h.add({}, costs);
    connect(costs, &QPushButton::clicked, this, [this] {
        // The form of the dependent costs opens the costing named by m.magacin and m.brdok, so
        // these have to be published before it is opened.
        publish();
        programForms().open(u"uizavtros"_s, s_, this);
    });
    h.whenLeft(u"datum"_s, [this] {
        showRatesOfDate(s_, headerBoxes(), header().euro, header().dolar);
        return true;
    });
    h.whenLeft(u"brdoki"_s, [this] {
        // The coefficient is renewed here and in opened(); amounts changed in the header count in
        // the line prices after this box has been left.
        uvecanje_ = header().uvecanje();
        headerBoxes().setValue(u"uvecanje"_s, QVariant::fromValue(uvecanje_));
        return true;
    });
    h.whenLeft(u"datrac"_s, [this] {
        showLines(newLineButton());
        return true;
    });

    ui::BoxPanel &l = lineBoxes();
    l.whenLeft(u"sifrob"_s, [this] { return articleLeft(); });
    // the price chain of the older costing, box by box; "Cena od dobavljaca:"
    // holds the amount of the whole line, whose unit price the chain keeps
    for (const ChainStep &c : priceChain(CostingKind::Older)) {
        // A step without a function has nothing to work out, so its box gets no handler here.
        if (!c.run)
            continue;
        // Function and field name are copied into the handler, since it runs long after this loop
        // has ended.
        l.whenLeft(c.field, [this, run = c.run, field = c.field] {
            LinePrices p = prices();
            run(p, chain());
            // From the foreign price just the amount of the line goes back to the page; the unit
            // price and the other boxes wait for a later step.
            if (field == u"ceneur") {
                lineBoxes().setValue(u"dobcen"_s, QVariant::fromValue(p.iznos));
                return true;
            }
            // The unit price has no box of its own, so it is kept here for the next step, where
            // prices() hands it back to the chain.
            unitPrice_ = p.dobcen;
            showPrices(p);
            // After the margin the cursor goes to the wholesale price, the box named in the
            // description as the one that writes the line.
            if (field == u"marza")
                lineBoxes().widget(u"pcena"_s)->setFocus();
            return true;
        });
    }
}

CostingHeader &Uikalk1::header() const
{
    return sessionAs<CostingSession>().header();
}

void Uikalk1::opened()
{
    publish();
    const CostingHeader &h = header();
    // nadjikom() leaves the partner in the publics, from which address and place are shown.
    // Without a supplier, or with one that is not found, both boxes stay as they are.
    if (!h.kupdob.isEmpty() && nadjikom(s_, h.kupdob))
        headerBoxes().setValues({{u"adresa"_s, s_.m.adrkupdob.trimmed()}, {u"mesto"_s, s_.m.meskupdob.trimmed()}});
    // Taken at opening too, so lines can be priced in a costing whose document box is never left.
    uvecanje_ = h.uvecanje();
}

bool Uikalk1::articleLeft()
{
    ui::BoxPanel &l = lineBoxes();
    if (l.value(u"sifrob"_s).toString().trimmed().isEmpty())
        return true;
    // Remembered for linesShown(), which puts the article back after a visit to the header.
    chosen_ = {{u"sifrob"_s, l.value(u"sifrob"_s)}, {u"naziv"_s, l.value(u"naziv"_s)}, {u"jm"_s, l.value(u"jm"_s)}};
    if (const int changing = lines().current(); changing >= 0) {
        const QVariantMap stored = session().lineValues(changing);
        // The lookup has just filled in the article's current tariff and rate, so the stored ones
        // are put back with quantity and prices. Here the tariff code is restored as well, not
        // just its rate as in Uikalk.
        for (const QString &kept : {u"kolicina"_s, u"pcena"_s, u"ncena"_s, u"tarifa"_s, u"stopa"_s})
            l.setValue(kept, stored.value(kept));
    } else if (lines().mode() == data::EntryLines::Mode::New) {
        // A new line is offered the stock prices that the article lookup left in the publics.
        l.setValue(u"pcena"_s, QVariant::fromValue(s_.m.pcena));
        l.setValue(u"ncena"_s, QVariant::fromValue(s_.m.ncena));
    }
    return true;
}

// Both rates are read from the boxes at the moment of the step, so a value just typed counts at
// once; the coefficient is the one kept last.
ChainContext Uikalk1::chain() const
{
    return {CostingKind::Older, uvecanje_, valueOf(lineBoxes(), u"stopa"_s), valueOf(headerBoxes(), u"carinski"_s)};
}

LinePrices Uikalk1::prices() const
{
    const ui::BoxPanel &l = lineBoxes();
    // The retail price stays at its default, as this page has no box for it.
    LinePrices p;
    p.paketa = valueOf(l, u"paketa"_s);
    p.ambkol = valueOf(l, u"ambkol"_s);
    // The names cross here: the box dobcen holds the amount of the whole line and goes into iznos,
    // while the field dobcen is the price of one unit. For 10 pieces at 50 the box holds 500 and
    // unitPrice_ holds 50.
    p.iznos = valueOf(l, u"dobcen"_s);
    p.kolicina = valueOf(l, u"kolicina"_s);
    p.ceneur = valueOf(l, u"ceneur"_s);
    p.dobcen = unitPrice_;
    p.rabat = valueOf(l, u"rabat"_s);
    p.fakcena = valueOf(l, u"fakcena"_s);
    p.zavtros = valueOf(l, u"zavtros"_s);
    p.ncena = valueOf(l, u"ncena"_s);
    p.marza = valueOf(l, u"marza"_s);
    p.pcena = valueOf(l, u"pcena"_s);
    return p;
}

// The box dobcen is left out on purpose of its meaning: writing p.dobcen there would replace the
// amount of the line with the unit price. The values written are the ones prices() reads back at
// the next step.
void Uikalk1::showPrices(const LinePrices &p)
{
    lineBoxes().setValues({{u"kolicina"_s, QVariant::fromValue(p.kolicina)},
                           {u"fakcena"_s, QVariant::fromValue(p.fakcena)},
                           {u"zavtros"_s, QVariant::fromValue(p.zavtros)},
                           {u"ncena"_s, QVariant::fromValue(p.ncena)},
                           {u"marza"_s, QVariant::fromValue(p.marza)},
                           {u"pcena"_s, QVariant::fromValue(p.pcena)}});
}

void Uikalk1::lineStarted()
{
    if (const int i = lines().current(); i >= 0) {
        const QVariantMap l = session().lineValues(i);
        chosen_ = {{u"sifrob"_s, l.value(u"sifrob"_s)}, {u"naziv"_s, l.value(u"naziv"_s)}, {u"jm"_s, l.value(u"jm"_s)}};
        // The unit price is taken from the session's own line, because the box dobcen shows the
        // amount of the line and cannot give it.
        const CostingLine &stored = sessionAs<CostingSession>().buffer().lines().at(i);
        unitPrice_ = stored.dobcen;
    } else {
        // A new line forgets the former article and unit price; otherwise linesShown() would bring
        // the old article back into it.
        chosen_.clear();
        unitPrice_ = Decimal(0);
    }
    lineBoxes().setValue(u"paketa"_s, QVariant::fromValue(Decimal(0)));
}

// With no article remembered nothing is put back, but margin and price are zeroed all the same.
void Uikalk1::linesShown()
{
    // back from the header: the article taken last, margin and price to be worked out again
    lineBoxes().setValues(chosen_);
    lineBoxes().setValues({{u"marza"_s, QVariant::fromValue(Decimal(0))}, {u"pcena"_s, QVariant::fromValue(Decimal(0))}});
}

}  // namespace lagerko
