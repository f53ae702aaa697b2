/*
 * Enters a domestic costing: a header with supplier, rates and invoice amounts by VAT class, then
 * lines priced box by box. The header lives in the costing session and is changed there as its
 * boxes are left. The prices of the current line live unrounded in chain_; leaving a box runs one
 * step of the chain, whose values are shown again and later laid over the typed line. The cost
 * coefficient reaches the chain from uvecanje_, so it has to be refreshed from the header before
 * lines are priced.
 */
#include "lagerko/forms/receipts/uikalk.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "lagerko/forms/shared/documentfields.h"
#include "lagerko/proc/receipts/receiptsessions.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

using Kind = ui::Field::Kind;

// One table builds the class boxes, connects them and redraws them, so an entry added here appears
// in all three places. The digits in a name are not always the rate: zo8 and zp8 are the 10 %
// boxes, zo18 and zp18 the 20 % ones.
constexpr std::pair<ClassBox, const char *> kClasses[] = {
    {ClassBox::zo0, "Roba osnovica 0 %:"},  {ClassBox::zo5, "Roba osnovica 5 %:"},
    {ClassBox::zp5, "Roba PDV 5 %:"},       {ClassBox::zo8, "Roba osnovica 10 %:"},
    {ClassBox::zp8, "Roba PDV 10 %:"},      {ClassBox::zo18, "Roba osnovica 20 %:"},
    {ClassBox::zp18, "Roba PDV 20 %:"},     {ClassBox::zto0, "Zavisni troškovi osnovica 0 %:"},
    {ClassBox::zto18, "Zavisni troškovi osnovica 20 %:"}, {ClassBox::ztp18, "Zavisni troškovi PDV 20 %:"},
};

ui::DocumentEntryDescription entryDescription(Session &s, const std::function<void()> &publish)
{
    QList<ui::Field> header{
        {.name = u"brdok"_s, .caption = u"Broj kalkulacije:"_s, .readOnly = true},
        {.name = u"magacin"_s, .caption = u"Magacin:"_s, .readOnly = true},
        {.name = u"datum"_s, .caption = u"Datum:"_s, .kind = Kind::Date},
    };
    header << partnerFields(s, true);  // an empty box keeps the supplier
    header << QList<ui::Field>{
        {.name = u"valuta"_s, .caption = u"Valuta:"_s, .kind = Kind::Date},
        numberField(u"euro"_s, u"Kurs €:"_s, 9, 4, true),
        numberField(u"dolar"_s, u"Kurs $:"_s, 9, 4, true),
        numberField(u"carinski"_s, u"Carinski kurs:"_s, 6, 4),
    };
    for (const auto &[box, caption] : kClasses)
        header << numberField(classField(box), QString::fromUtf8(caption), 11, 2);
    // Starts a new column at the first class box. The ten classes have just been appended, so size
    // minus ten is the index of zo0; this must stay ahead of the next append.
    header[header.size() - int(std::size(kClasses))].newColumn = true;
    header << QList<ui::Field>{
        {.name = u"brdoki"_s, .caption = u"Po dokumentu:"_s, .newColumn = true},
        {.name = u"datrac"_s, .caption = u"Od datuma:"_s, .kind = Kind::Date},
        numberField(u"dobavljac"_s, u"Iznos fakture:"_s, 11, 2, true),
        numberField(u"zavisni"_s, u"Ukupno zavisni troskovi:"_s, 11, 2, true),
        numberField(u"pdv"_s, u"PDV:"_s, 11, 2, true),
        numberField(u"koef"_s, u"Koef.ZT:"_s, 6, 5, true),
    };

    QList<ui::Field> lines = articleFields(s, publish);
    lines << numberField(u"paketa"_s, u"Kol.u ambalazi:"_s, 9, 3) << numberField(u"kolicina"_s, u"Kolicina:"_s, 12, 3);
    lines << tariffFields(s, u"Poreska stopa:"_s);
    ui::Field dobcen = numberField(u"dobcen"_s, u"Cena od dobavljaca:"_s, 12, 3);
    dobcen.newColumn = true;
    lines << dobcen << numberField(u"rabat"_s, u"Rabat: %"_s, 6, 3) << numberField(u"fakcena"_s, u"Fakturna cena:"_s, 12, 3)
          << numberField(u"zavtros"_s, u"Zavisni troskovi:"_s, 12, 3) << numberField(u"ncena"_s, u"Nabavna cena:"_s, 12, 3)
          << numberField(u"marza"_s, u"Marza: %"_s, 7, 3) << numberField(u"mpcena"_s, u"MP cena:"_s, 12, 2)
          << numberField(u"pcena"_s, u"VP cena:"_s, 12, 2);

    return {
        .name = u"uikalk"_s,
        .title = u"Nabavka u zemlji"_s,
        .numberCaption = u"Kalkulacija domace robe:"_s,
        .header = header,
        .lines = lines,
        .lineWrittenBy = u"pcena"_s,
        .columns = receiptLineColumns(),
        .totals = receiptTotals(),
        .buttons = {.save = u"Upisi kalkulaciju"_s},
    };
}

QVariant decimal(const Decimal &d)
{
    return QVariant::fromValue(d);
}

}  // namespace

// A new costing opens its session without a number, whatever the context carries; in the other
// modes the number in the key chooses the costing.
Uikalk::Uikalk(Session &s, const ui::DocumentContext &c, QWidget *parent)
    : ProgramDocumentEntry(s, entryDescription(s, [this] { publish(); }), u"zagkalk"_s, u"pkalkstav"_s, c,
                           costingSession(s, CostingKind::Domestic, c.key.warehouse,
                                          c.mode == ui::DocumentContext::Mode::New ? QString() : c.key.number,
                                          data::Outcome::refused(u"Kalkulacija %1 nije nadjena"_s, u"Poruka!!!!"_s),
                                          receiptLineRow<CostingLine>),
                           parent)
{
    ui::BoxPanel &h = headerBoxes();
    for (const auto &[box, caption] : kClasses)
        h.whenLeft(classField(box), [this, box] {
            // The amount goes into the header first; showClasses() then rereads the classes and
            // the totals, so the boxes show what the header holds after the change.
            header().leaveClassBox(box, Decimal::fromVariant(headerBoxes().value(classField(box))));
            showClasses();
            return true;
        });
    h.whenLeft(u"datum"_s, [this] {
        showRatesOfDate(s_, headerBoxes(), header().euro, header().dolar);
        return true;
    });
    h.whenLeft(u"brdoki"_s, [this] {
        // uvecanje_ is renewed here and in opened(), so changed amounts reach the line prices once
        // this box has been left.
        showCoefficient();
        return true;
    });
    h.whenLeft(u"datrac"_s, [this] {
        showLines(newLineButton());
        return true;
    });

    ui::BoxPanel &l = lineBoxes();
    l.whenLeft(u"sifrob"_s, [this] { return articleLeft(); });
    ui::whenEntered(l.widget(u"paketa"_s), [this] {
        // Counting by packages needs the article's package quantity; where that is zero, the focus
        // goes straight on to the quantity.
        if (chain_.prices().ambkol.isZero())
            lineBoxes().widget(u"kolicina"_s)->setFocus();
    });
    setLineChain([this](const QString &field, const QVariantMap &typed) -> std::optional<QVariantMap> {
        if (!chain_.leave(field, typed, chainContext()))
            return std::nullopt;
        return chain_.values();  // shown rounded; the chain goes on unrounded
    });
}

// A reference into the session: what is changed through it changes the document being entered,
// although the method is const.
CostingHeader &Uikalk::header() const
{
    return sessionAs<CostingSession>().header();
}

// Built afresh for each step: the tax rate comes from the box as it stands and the customs rate
// from the header, while the coefficient is the kept one and is not worked out again.
ChainContext Uikalk::chainContext() const
{
    return {CostingKind::Domestic, uvecanje_, Decimal::fromVariant(lineBoxes().value(u"stopa"_s)), header().carinski};
}

void Uikalk::showPrices()
{
    lineBoxes().setValues(chain_.values());
}

bool Uikalk::articleLeft()
{
    ui::BoxPanel &l = lineBoxes();
    if (l.value(u"sifrob"_s).toString().trimmed().isEmpty())
        return true;
    LinePrices &p = chain_.prices();
    // The chain needs the package quantity of the article just found; the jump over the packages
    // box is decided by it too.
    p.ambkol = Decimal::fromVariant(l.value(u"ambkol"_s));
    const int at = lines().current();
    if (at >= 0) {
        const QVariantMap stored = session().lineValues(at);
        // A line being changed gets back its stored quantity and prices, so leaving the article
        // box does not reprice it from the stock.
        chain_.take({{u"kolicina"_s, stored.value(u"kolicina"_s)},
                     {u"pcena"_s, stored.value(u"pcena"_s)},
                     {u"ncena"_s, stored.value(u"ncena"_s)}});
        l.setValue(u"stopa"_s, stored.value(u"stopa"_s));  // the code stays the article's current one
    } else {
        // A new line starts from the stock prices in the publics.
        p.pcena = s_.m.pcena;
        p.ncena = s_.m.ncena;
    }
    showPrices();
    return true;
}

QVariantMap Uikalk::typedLine() const
{
    QVariantMap line = ProgramDocumentEntry::typedLine();
    // Inserting a map replaces the keys already there, so this has to follow the base call. A
    // purchase price of 12.34567 may show as 12.346 in its box, but 12.34567 goes into the line.
    line.insert(chain_.values());  // the prices unrounded
    return line;
}

// A changed line loads the chain from its stored values. For a new one five values are zeroed,
// while purchase price, margin, retail and wholesale price stay from before until an article is
// taken.
void Uikalk::lineStarted()
{
    LinePrices &p = chain_.prices();
    const int at = lines().current();
    if (at >= 0) {
        chain_.take(session().lineValues(at));
    } else {
        p.dobcen = p.kolicina = p.fakcena = p.rabat = p.zavtros = {};
        // a line whose tariff box is never left takes the rate chosen last
        lineBoxes().setValue(u"stopa"_s, decimal(s_.m.stopa));
    }
    // Cleared in both cases, so the package count of an earlier line is not carried over.
    p.paketa = {};
    showPrices();
}

void Uikalk::lineShown(int row)
{
    // A row outside the list, as when it is empty or nothing is chosen, leaves the prices as they
    // are.
    if (row < 0 || row >= lines().size())
        return;
    chain_.take(session().lineValues(row));
    showPrices();
}

// Margin and retail price start again from zero when the lines page is shown; the wholesale price
// is not reset here.
void Uikalk::linesShown()
{
    chain_.prices().marza = {};
    chain_.prices().mpcena = {};
    showPrices();
}

void Uikalk::opened()
{
    const CostingHeader &h = header();
    // The partner publics may still hold another document's partner, so they are set to this
    // costing's supplier before its boxes are filled.
    s_.m.sifkupdob = h.kupdob;
    s_.m.nazkupdob = h.nazdob;
    headerBoxes().setValues(partnerShown(s_, h.kupdob, h.nazdob));
    showCoefficient();  // this costing's own
    headerBoxes().widget(u"kupdob"_s)->setFocus();
}

void Uikalk::showClasses()
{
    const CostingHeader &h = header();
    QVariantMap v;
    for (const auto &[box, caption] : kClasses)
        v.insert(classField(box), decimal(h.amount(box)));
    v.insert(u"dobavljac"_s, decimal(h.dobavljac));
    v.insert(u"zavisni"_s, decimal(h.zavisni));
    v.insert(u"pdv"_s, decimal(h.pdv()));
    headerBoxes().setValues(v);
}

// The chain works with the kept value, not with the one shown in the box.
void Uikalk::showCoefficient()
{
    uvecanje_ = header().uvecanje();
    headerBoxes().setValue(u"koef"_s, decimal(uvecanje_));
}

void Uikalk::takeHeader()
{
    publish();
}

}  // namespace lagerko
