/*
 * Builds the field descriptions that document entries share, along with the grid columns and
 * totals some of them use. A code field carries a find function that looks the typed code up and
 * returns either a refusal or the values for the boxes named in its shows list. These functions
 * keep a reference to the session, so the session must outlive the fields. Several look-ups also
 * leave their result in the session's publics, which makes the order of calls inside them matter.
 */
#include "lagerko/forms/shared/documentfields.h"

#include "common/ui/boxpanel.h"
#include "lagerko/proc/documents/codelookups.h"
#include "lagerko/proc/masterdata/exchangerates.h"
#include "lagerko/proc/masterdata/partners.h"
#include "lagerko/proc/stock.h"

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

using Kind = ui::Field::Kind;

QVariant decimal(const Decimal &d)
{
    return QVariant::fromValue(d);
}

}  // namespace

// The scale counts only when digits are given: 12 and 3 make a box of width 12 with three
// decimals, while 0 digits give width 0 and scale -1, whatever scale was passed.
ui::Field numberField(const QString &name, const QString &caption, int digits, int scale, bool shown)
{
    return {.name = name, .caption = caption, .kind = Kind::Number, .width = digits, .readOnly = shown,
            .scale = digits > 0 ? scale : -1};
}

// Starts from numberField(), so the rule for 0 digits holds here too, and the box can be typed
// into.
ui::Field signedNumberField(const QString &name, const QString &caption, int digits, int scale)
{
    ui::Field f = numberField(name, caption, digits, scale);
    f.negative = true;
    return f;
}

ui::Field shownTextField(const QString &name, const QString &caption, int width)
{
    return {.name = name, .caption = caption, .width = width, .readOnly = true};
}

QList<ui::Field> partnerFields(Session &s, bool emptyKeeps)
{
    ui::Field code{.name = u"kupdob"_s, .caption = u"Sifra komitenta:"_s, .kind = Kind::Code, .pickList = u"komitenti"_s};
    code.find = [&s](const QString &c) {
        // lookPartner must come first: the code and name returned below are read from the publics
        // of the partner it found.
        if (!lookPartner(s, c))
            return ui::CodeFound::refused();
        const QString kupdob = s.m.sifkupdob.trimmed();
        return ui::CodeFound::of(partnerShown(s, kupdob, s.m.nazkupdob.trimmed()));
    };
    code.shows = {u"nazdob"_s, u"adresa"_s, u"mesto"_s};
    code.emptyKeeps = emptyKeeps;
    return {code, shownTextField(u"nazdob"_s, {}, 30), shownTextField(u"adresa"_s, {}, 30), shownTextField(u"mesto"_s, {}, 30)};
}

// The name is the one passed in, so a stored document keeps its own wording, while address and
// place come from the partner register. If the partner is no longer there, those two are blank.
QVariantMap partnerShown(Session &s, const QString &kupdob, const QString &nazdob)
{
    const Partner p = findPartner(s.db(), kupdob).record().value_or(Partner{});
    return {{u"kupdob"_s, kupdob}, {u"nazdob"_s, nazdob}, {u"adresa"_s, p.adresa}, {u"mesto"_s, p.mesto}};
}

ui::Field warehouseField(Session &s, const QString &name, const QString &caption)
{
    ui::Field f{.name = name, .caption = caption, .kind = Kind::Code, .pickList = u"magacin1"_s};
    // A registered warehouse has no further boxes to fill, so success is an empty CodeFound.
    f.find = [&s](const QString &c) { return lookWarehouse(s, c) ? ui::CodeFound{} : ui::CodeFound::refused(); };
    return f;
}

// The publish function is moved into the look-up and runs again for each article found.
QList<ui::Field> articleFields(Session &s, std::function<void()> publish)
{
    ui::Field code{.name = u"sifrob"_s, .caption = u"Sifra:"_s, .kind = Kind::Code, .pickList = u"roba"_s, .width = 12};
    code.find = [&s, publish = std::move(publish)](const QString &c) {
        const std::optional<ArticleShown> a = lookArticle(s, c);
        if (!a)
            return ui::CodeFound::refused();
        // The order matters: a refused article returns before anything is published, and robica
        // needs the warehouse that publish sets. The two prices are read from the publics only
        // after robica has run.
        publish();
        const Decimal stock = robica(s, a->sifrob);
        return ui::CodeFound::of({{u"sifrob"_s, a->sifrob},
                                  {u"naziv"_s, a->naziv},
                                  {u"jm"_s, a->jm},
                                  {u"tarifa"_s, a->tarifa},
                                  {u"ambkol"_s, decimal(a->ambkol)},
                                  {u"nalageru"_s, decimal(stock)},
                                  {u"nabcen"_s, decimal(s.m.ncena)},
                                  {u"procen"_s, decimal(s.m.pcena)}});
    };
    code.shows = {u"naziv"_s, u"jm"_s, u"nalageru"_s, u"nabcen"_s, u"procen"_s, u"ambkol"_s};
    return {code,
            shownTextField(u"naziv"_s, u"Naziv:"_s, 30),
            shownTextField(u"jm"_s, u"JM:"_s, 3),
            numberField(u"nalageru"_s, u"Kolicina na lageru:"_s, 12, 3, true),
            numberField(u"nabcen"_s, u"Nabavna cena:"_s, 12, 2, true),
            numberField(u"procen"_s, u"Prodajna cena:"_s, 12, 2, true),
            numberField(u"ambkol"_s, u"Kol. u or. ambalazi:"_s, 6, 2, true)};
}

QList<ui::Field> tariffFields(Session &s, const QString &caption)
{
    ui::Field code{.name = u"tarifa"_s, .caption = caption, .kind = Kind::Code, .pickList = u"tarife"_s, .width = 2};
    code.find = [&s](const QString &c) {
        const std::optional<Decimal> rate = lookTariff(s, c);
        // The optional decides, not its value, so a tariff with a rate of 0 counts as found.
        return rate ? ui::CodeFound::of({{u"stopa"_s, decimal(*rate)}}) : ui::CodeFound::refused();
    };
    code.shows = {u"stopa"_s};
    code.required = true;
    return {code, numberField(u"stopa"_s, u"%"_s, 3, 0, true)};
}

// Sets the caller's two rates and the header boxes together, so they cannot differ. A date without
// rates overwrites the earlier ones with 0 instead of keeping them.
void showRatesOfDate(Session &s, ui::BoxPanel &header, Decimal &euro, Decimal &dolar)
{
    const std::optional<ExchangeRate> k = kursNaDan(s.db(), header.value(u"datum"_s).toDate());
    euro = k ? k->euro : Decimal();
    dolar = k ? k->dolar : Decimal();
    header.setValues({{u"euro"_s, decimal(euro)}, {u"dolar"_s, decimal(dolar)}});
}

QList<ui::RegisterColumn> invoiceLineColumns()
{
    return {{u"rb"_s, u"Redni broj"_s}, {u"sifrob"_s, u"Sifra robe"_s}, {u"naziv"_s, u"Naziv"_s},
            {u"kolicina"_s, u"Kolicina"_s}, {u"jm"_s, u"Jm"_s}, {u"ncena"_s, u"Ncena"_s},
            {u"marza"_s, u"Marza %"_s}, {u"rabat"_s, u"Rabat %"_s}, {u"porez"_s, u"Porez"_s},
            {u"pcena"_s, u"Pcena"_s}, {u"cenasapor"_s, u"Cena sa porezom"_s},
            {u"pvrednost"_s, u"Prodajna vrednost"_s}};
}

// receiptLineRow() gives values for six of these columns; "rb" is not among them.
QList<ui::RegisterColumn> receiptLineColumns()
{
    return {{u"rb"_s, u"RB"_s},
            {u"sifrob"_s, u"Sifra robe"_s},
            {u"naziv"_s, u"Naziv"_s},
            {u"kolicina"_s, u"Kolicina"_s},
            {u"ncena"_s, u"NabCena"_s},
            {u"marza"_s, u"Marza"_s},
            {u"pcena"_s, u"ProCena"_s}};
}

QList<ui::TotalBox> receiptTotals()
{
    return {{u"snvre"_s, u"Nabavna vrednost"_s},
            {u"srab"_s, u"Vrednost rabata"_s},
            {u"smar"_s, u"Vrednost marze"_s},
            {u"spvre"_s, u"Vrednost na lageru"_s}};
}

}  // namespace lagerko
