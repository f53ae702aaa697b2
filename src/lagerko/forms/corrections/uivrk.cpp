/*
 * Runs one entry window for three kinds of issue document, where the kind picks the tables, the
 * title, the price source and the tariff. The constructor builds the boxes and hangs a check on
 * leaving them; a check that returns false refuses the leave. Leaving the article box fills the
 * line from the goods and stock lookups, the later checks refine it, and writeLine hands it to the
 * session. Header boxes reach the entry's header through takeHeaderValues, so that call comes
 * before code that depends on fresh header values. The lookups pass their results through the
 * session's shared s_.m, which has to be read straight after the call that fills it.
 */
#include "lagerko/forms/corrections/uivrk.h"

#include "common/core/texts.h"
#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/numberbox.h"
#include "lagerko/forms/sales/linesidepanels.h"
#include "lagerko/forms/shared/documentfields.h"
#include "common/trade/recompute.h"
#include "lagerko/proc/login.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/goods.h"
#include "lagerko/proc/masterdata/partners.h"
#include "lagerko/proc/sales/customercard.h"
#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/sales/earliersales.h"
#include "lagerko/proc/sales/offerpanel.h"
#include "lagerko/proc/stock.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace lagerko {

using namespace Qt::StringLiterals;
using Kind = ui::Field::Kind;

namespace {

QVariant dec(const Decimal &d)
{
    return QVariant::fromValue(d);
}

QList<ui::Field> headerFields()
{
    // Name, address, town, rangk and koef are not typed: showCustomer fills them from the customer
    // code, and blanks them when the code finds nobody.
    QList<ui::Field> f{
        {.name = u"brdok"_s, .caption = u"Broj fakture:"_s, .readOnly = true},
        {.name = u"magacin"_s, .caption = u"Magacin:"_s},
        {.name = u"datum"_s, .caption = u"Datum:"_s, .kind = Kind::Date},
        {.name = u"kupdob"_s, .caption = u"Sifra komitenta:"_s, .kind = Kind::Code, .pickList = u"komitenti"_s},
        {.name = u"nazkupdob"_s, .capitals = false, .width = 30, .readOnly = true},
        {.name = u"adrkupdob"_s, .capitals = false, .width = 30, .readOnly = true},
        {.name = u"meskupdob"_s, .capitals = false, .width = 30, .readOnly = true},
        shownNumber(u"rangk"_s, u"Rabat %:"_s, 6, 2),
        shownNumber(u"koef"_s, u"Odlozeno:"_s, 3, 0),
        {.name = u"obrpor"_s, .caption = u"Racunam porez:"_s, .newColumn = true},
    };
    return f;
}

// The boxes after "Rok placanja:" and "Komercijalista:".
QList<ui::Field> termsFields(IssueKind kind)
{
    QList<ui::Field> f{{.name = u"otprema"_s, .caption = u"Nacin otpreme:"_s, .kind = Kind::Choice,
                        .choices = {u"Licno"_s, u"Vozilom prodavca"_s}}};
    // Here krr exists for KALO alone, so code reaching for that box by name must check the kind
    // first.
    if (kind == IssueKind::Kalo)
        f.append({.name = u"krr"_s, .kind = Kind::Choice, .choices = {u"Kalo"_s, u"Istek roka"_s, u"Reprezentacija"_s}});
    return f;
}

QList<ui::Field> lineFields()
{
    // The order here is the typing order, and the checks lean on it: the article fills the rest,
    // packages give the quantity, and the tariff works out the final price before the user reaches
    // it.
    return {
        {.name = u"sifrob"_s, .caption = u"Sifra:"_s, .kind = Kind::Code, .pickList = u"roba"_s},
        {.name = u"naziv"_s, .caption = u"Naziv:"_s, .capitals = false, .readOnly = true},
        {.name = u"jm"_s, .caption = u"JM:"_s, .readOnly = true},
        {.name = u"paketi"_s, .caption = u"Kolicina u or.ambalazi:"_s, .kind = Kind::Number, .width = 9, .scale = 3},
        shownNumber(u"ambkol"_s, u"Pakovanje:"_s, 6, 2),
        {.name = u"kolicina"_s, .caption = u"Kolicina:"_s, .kind = Kind::Number},
        shownNumber(u"lager"_s, u"Kolicina na lageru:"_s, 15, 3),
        {.name = u"npcena"_s, .caption = u"Cena na lageru:"_s, .kind = Kind::Number, .readOnly = true, .newColumn = true},
        {.name = u"pcena"_s, .caption = u"Cena bez P/P:"_s, .kind = Kind::Number, .readOnly = true},
        {.name = u"rabat"_s, .caption = u"Rabat:"_s, .kind = Kind::Number, .width = 6, .scale = 2},
        {.name = u"tarifa"_s, .caption = u"Porez:"_s, .kind = Kind::Code, .pickList = u"tarife"_s},
        shownNumber(u"stopa"_s, u"Stopa %:"_s, 6, 2),
        {.name = u"cenasapor"_s, .caption = u"Cena sa P/P:"_s, .kind = Kind::Number, .scale = 3},
    };
}

QString loadingTitle(IssueKind kind)
{
    // Revers breaks out to the return after the switch, so it shares its text with the fallback
    // and every path returns a value.
    switch (kind) {
    case IssueKind::Vrk:
        return u"VRK - Storno izlaza"_s;
    case IssueKind::Kalo:
        return u"KALO-RASTUR-REPREZENTACIJA"_s;
    case IssueKind::Revers:
        break;
    }
    return u"Reversi"_s;
}

QString formName(IssueKind kind)
{
    switch (kind) {
    case IssueKind::Vrk:
        return u"uivrk"_s;
    case IssueKind::Kalo:
        return u"uikalo"_s;
    case IssueKind::Revers:
        break;
    }
    return u"uirev"_s;
}

ui::DocumentEntryDescription entryDescription(IssueKind kind)
{
    // The texts that differ by kind come partly from issueTables and partly from the helpers
    // above; the header, line and total fields are common to the three kinds.
    const IssueTables &t = issueTables(kind);
    return {
        .name = formName(kind),
        .title = loadingTitle(kind),
        .numberCaption = t.caption,
        .header = headerFields(),
        .lines = lineFields(),
        .columns = invoiceLineColumns(),
        .totals = {{u"nabavna"_s, u"Nabavna vrednost"_s}, {u"rabat"_s, u"Vrednost rabata"_s},
                   {u"marza"_s, u"Vrednost marze"_s}, {u"prodajna"_s, u"Prodajna vrednost:"_s},
                   {u"porez"_s, u"Vrednost poreza"_s}},
        .buttons = {.newLine = u"UNOS"_s, .changeLine = u"Izmena"_s, .deleteLine = u"Brisanje"_s, .save = t.save,
                    .cancel = {}},
        .escapeLeaves = false,
        .f8DeletesLine = false,
    };
}

}  // namespace

// The base class is built before kind_ is set, so its arguments must use the parameter kind and
// not the member.
Uivrk::Uivrk(Session &s, IssueKind kind, const ui::DocumentContext &c, QWidget *parent)
    : ProgramDocumentEntry(s, entryDescription(kind), issueTables(kind).headers, u"pfakstav"_s, c,
                           issueCorrectionSession(s, kind, c.key.warehouse, storedNumber(c)), parent),
      kind_(kind)
{
    // With Qt::Window the form is a top-level window even though it has a parent; the state is
    // or-ed in so that other window state bits survive.
    setWindowFlag(Qt::Window);
    setWindowState(windowState() | Qt::WindowMaximized);
    ui::BoxPanel &h = headerBoxes();
    rokpla_ = paymentTermBox(h, u"Rok placanja:"_s);
    radnik_ = new QComboBox(this);
    radnik_->setObjectName(u"radnik"_s);
    // The empty first item stands for "no sales person" and holds index 0, which opened() falls
    // back to when the stored code is not in the list.
    radnik_->addItem(QString(), QString());
    // The user sees korisnik, while the item's data carries sifra; the header stores the data, so
    // both opened() and the change handler below work with the code.
    for (const SalesPerson &p : salesPersons(s_.db()))
        radnik_->addItem(p.korisnik, p.sifra);
    h.add(u"Komercijalista:"_s, radnik_);
    h.add(termsFields(kind));
    card_ = new CustomerCardPanel(s_, headerPage(), this);

    h.whenLeft(u"magacin"_s, [this] { return warehouseLeft(); });
    h.whenLeft(u"kupdob"_s, [this] { return customerLeft(); });
    // A pick from the list runs the same check as leaving the box, so the customer's data shows at
    // once; the result is dropped because there is no leave to refuse.
    connect(h.widgetAs<ui::CodeBox>(u"kupdob"_s), &ui::CodeBox::picked, this, [this] { customerLeft(); });
    h.whenLeft(u"obrpor"_s, [this] {
        const QString v = headerBoxes().value(u"obrpor"_s).toString().trimmed().toUpper();
        if (v != u"D" && v != u"N")
            return false;  // refused without a word
        headerBoxes().setValue(u"obrpor"_s, v);
        return true;
    });
    // the payment term and the sales person go into the header as they change
    connect(rokpla_, &QLineEdit::textChanged, this, [this] {
        // The boxes can change before a document is loaded, and entry() dereferences the pointer
        // unchecked, hence the test of document() first.
        if (document())
            entry().header().rokpla = int(rokpla_->value().toLongLong());
    });
    connect(radnik_, &QComboBox::currentIndexChanged, this, [this](int) {
        if (document())
            entry().header().radnik = radnik_->currentData().toString();
    });

    ui::BoxPanel &l = lineBoxes();
    // shown only while a line is typed
    upisiStavku_ = new QPushButton(u"Upisi stavku"_s, &l);
    upisiStavku_->setObjectName(u"upisistavku"_s);
    upisiStavku_->setVisible(false);
    l.add({}, upisiStavku_);
    connect(upisiStavku_, &QPushButton::clicked, this, [this] { writeLine(); });
    // Enter from the final price reaches "Upisi stavku", made after the shell's own buttons
    setTabOrder(l.widget(u"cenasapor"_s), upisiStavku_);
    side_ = new LineSidePanels(s_, l, this);
    if (!showsPurchasePrices(s_.m.prio)) {
        // Hiding goes by position, which relies on the grid having its columns in the order of the
        // description. The columns stay in the model, so the other indexes do not shift.
        const QList<ui::RegisterColumn> &cols = ProgramDocumentEntry::description().columns;
        for (int i = 0; i < cols.size(); ++i)
            if (cols.at(i).field == u"ncena" || cols.at(i).field == u"marza")
                lineGrid()->setColumnHidden(i, true);
    }
    // Without a pack size a count of packages means nothing, so the cursor passes straight on to
    // the quantity.
    ui::whenEntered(l.widget(u"paketi"_s), [this] {
        if (numberIn(lineBoxes(), u"ambkol"_s) <= Decimal())
            lineBoxes().widget(u"kolicina"_s)->setFocus();
    });
    l.whenLeft(u"paketi"_s, [this] {
        ui::BoxPanel &l = lineBoxes();
        // Three packages of 12 make the quantity 36. With zero packages, or no pack size, the
        // quantity typed by hand is left alone.
        const Decimal paketi = numberIn(l, u"paketi"_s), ambkol = numberIn(l, u"ambkol"_s);
        if (paketi > Decimal() && ambkol > Decimal())
            l.setValue(u"kolicina"_s, dec(paketi * ambkol));
        return true;
    });
    l.whenLeft(u"sifrob"_s, [this] { return articleLeft(); });
    l.whenLeft(u"kolicina"_s, [this] { return quantityLeft(); });
    l.whenLeft(u"rabat"_s, [this] { return rebateLeft(); });
    // The rate drops to zero while the tariff is being typed, so an old rate does not stand beside
    // a new code; tariffLeft looks it up again.
    ui::whenEntered(l.widget(u"tarifa"_s), [this] { lineBoxes().setValue(u"stopa"_s, dec(Decimal())); });
    l.whenLeft(u"tarifa"_s, [this] { return tariffLeft(); });
}

// May be null while no document is loaded. Callers that can run that early test it before using
// entry().
const IssueCorrectionEntry *Uivrk::document() const
{
    return sessionAs<IssueCorrectionSession>().entry();
}

void Uivrk::opened()
{
    // Expects the header boxes to be filled already, because showCustomer and showCard read the
    // customer code from its box. The payment term comes from the stored header, not from the
    // customer's koef, so reopening a document keeps the agreed term.
    const IssueHeader &h = entry().header();
    showCustomer();
    rokpla_->setValue(Decimal(h.rokpla));
    // findData gives -1 for an unknown code and max turns that into the empty item. If the box
    // already stands at 0, Qt sends no change signal and the header keeps its stored code.
    radnik_->setCurrentIndex(std::max(0, radnik_->findData(h.radnik.trimmed())));
    showCard();
    publish();
    headerBoxes().widget(u"magacin"_s)->setFocus();
}

void Uivrk::takeHeader()
{
    publish();
}

bool Uivrk::warehouseLeft()
{
    // no stock row is made for a warehouse that does not exist
    const QString code = headerBoxes().value(u"magacin"_s).toString().trimmed().toUpper();
    // The box and s_.m.magacin change after the warehouse is accepted, so a refused code leaves
    // the session's warehouse as it was.
    if (!proveriMagacin(s_, code))
        return false;
    headerBoxes().setValue(u"magacin"_s, code);
    s_.m.magacin = core::formdok(code, 5);
    return true;
}

void Uivrk::showCustomer()
{
    // An unknown customer is no error here: the texts go empty and the numbers zero, so nothing of
    // the customer shown before remains. Refusing a wrong code is left to customerLeft.
    const data::Found<Partner> c = findPartner(s_.db(), headerBoxes().value(u"kupdob"_s).toString());
    headerBoxes().setValues({{u"nazkupdob"_s, c ? c->naziv.trimmed() : QString()},
                             {u"adrkupdob"_s, c ? c->adresa.trimmed() : QString()},
                             {u"meskupdob"_s, c ? c->mesto.trimmed() : QString()},
                             {u"rangk"_s, dec(c ? c->rangk : Decimal())},
                             {u"koef"_s, dec(c ? c->koef : Decimal())}});
}

void Uivrk::showCard()
{
    card_->show(customerCard(s_.db(), headerBoxes().value(u"kupdob"_s).toString().trimmed(), issueTables(kind_).headers));
}

bool Uivrk::customerLeft()
{
    if (!document())
        return true;
    ui::BoxPanel &h = headerBoxes();
    const QString code = h.value(u"kupdob"_s).toString().trimmed().toUpper();
    if (code.isEmpty()) {
        // the customer chosen before stays
        h.setValue(u"kupdob"_s, entry().header().kupdob.trimmed());
        return true;
    }
    // The lookup comes before the first write, so a refused code changes neither the entry's
    // header nor s_.m.
    const data::Found<Partner> c = findPartner(s_.db(), code);
    if (!c) {
        poruka(s_, u"Zao mi je ali ne postoji takav komitent!"_s);
        return false;
    }
    h.setValue(u"kupdob"_s, code);
    // The code goes straight into the header as well as the box, since articleLeft takes the
    // customer for earlier sales and offers from the header.
    entry().header().kupdob = code;
    s_.m.sifkupdob = core::formdok(code, 6);
    s_.m.nazkupdob = c->naziv;
    s_.m.adrkupdob = c->adresa;
    s_.m.meskupdob = c->mesto;
    showCustomer();
    // Setting the box fires textChanged, which carries the term into the header: a koef of 30 ends
    // up as rokpla 30. This happens each time a known code passes, so a term typed by hand gives
    // way to the customer's own.
    rokpla_->setValue(c->koef);
    showCard();
    return true;
}

void Uivrk::lineStarted()
{
    // the line is issued from the warehouse and under the terms the header boxes hold
    session().takeHeaderValues(headerBoxes().values());
    // A negative index means a new line, which has no purchase price yet. For a changed line the
    // stored ncena is loaded, so writeLine still has it when the article box is not left again.
    const int at = lines().current();
    ncena_ = at >= 0 ? entry().lines().at(at).ncena : Decimal();
    side_->clear();
    upisiStavku_->setVisible(true);
    lineBoxes().widget(u"sifrob"_s)->setFocus();
}

bool Uivrk::articleLeft()
{
    ui::BoxPanel &b = lineBoxes();
    const QString code = b.value(u"sifrob"_s).toString().trimmed().toUpper();
    // An empty code may be left, so the user is not locked in the box; outside line entry there is
    // nothing to fill.
    if (code.isEmpty() || lines().mode() == data::EntryLines::Mode::None)
        return true;
    const data::Found<Artikal> article = findArticle(s_.db(), code);
    // Besides checking the code, orob must run before the values below are set, because the name
    // and unit are read from s_.m after it.
    if (!orob(s_, code))
        return false;
    // VRK and loans take tariff "03"; KALO the article's own
    const QString tarifa = kind_ == IssueKind::Kalo && article ? article->tarifa.trimmed() : u"03"_s;
    // A tariff without a rate counts as 0 %. The package count goes back to zero so that a count
    // typed for the previous article cannot overwrite the quantity.
    b.setValues({{u"sifrob"_s, code},
                 {u"naziv"_s, s_.m.nazrob.trimmed()},
                 {u"jm"_s, s_.m.jm.trimmed()},
                 {u"tarifa"_s, tarifa},
                 {u"stopa"_s, dec(tariffRate(s_.db(), tarifa).value_or(Decimal()))},
                 {u"ambkol"_s, dec(article ? article->ambkol : Decimal())},
                 {u"paketi"_s, dec(Decimal())}});
    // s_.m belongs to the whole session, so the document's warehouse is set again right before
    // robica; the stock prices are then read from s_.m.ncena and s_.m.pcena.
    s_.m.magacin = core::formdok(entry().header().magacin, 5);
    robica(s_, code);
    // quantityLeft measures the typed quantity against the number shown here, so it must be
    // refreshed whenever the article changes.
    b.setValue(u"lager"_s, dec(entry().available(code, lines().current())));
    // KALO values its lines at the article's newest purchase price
    ncena_ = kind_ == IssueKind::Kalo ? kaloPrice(s_.db(), code) : s_.m.ncena;
    const Decimal price = kind_ == IssueKind::Kalo ? ncena_ : s_.m.pcena;
    // a line changed to another article takes that article's prices
    const int at = lines().current();
    // Set when an existing line is changed and still has the same article. Reopening a line of
    // article "A1" keeps its price, rebate and final price; typing "B2" into it leaves the pointer
    // null, and the line is priced like a new one.
    const InvoiceLine *l = at >= 0 && entry().lines().at(at).sifrob.trimmed() == code ? &entry().lines().at(at) : nullptr;
    // The line's own stock price wins unless it is zero, in which case the stock row's current
    // price is shown.
    b.setValue(u"npcena"_s, dec(l && !l->npcena.isZero() ? l->npcena : s_.m.pcena));
    // The final price starts equal to the price without tax; tariffLeft replaces it when the
    // document charges VAT.
    if (!l)
        b.setValues({{u"pcena"_s, dec(price)}, {u"rabat"_s, dec(Decimal())}, {u"cenasapor"_s, dec(price)}});
    side_->showStockMargin(price, ncena_);
    // A kept line shows its margin on the stored price after rebate, a fresh one on the plain
    // price, as its rebate is zero.
    side_->showLineMargins(l ? discounted(l->pcena, l->rabat) : price, ncena_);
    const IssueHeader &h = entry().header();
    side_->showEarlierSales(earlierSales(s_.db(), code, h.kupdob, QString(), h.brdok, issueTables(kind_).lines));
    side_->showOffer(offerPanel(s_.db(), code, h.kupdob.trimmed(), headerBoxes().value(u"datum"_s).toDate()));
    return true;
}

bool Uivrk::quantityLeft()
{
    const ui::BoxPanel &b = lineBoxes();
    // The check is passed over when no line is being typed, when no article is chosen, or when the
    // entry does not hold stock.
    if (lines().mode() == data::EntryLines::Mode::None || b.value(u"sifrob"_s).toString().trimmed().isEmpty()
        || !entry().holdsStock())
        return true;
    if (!enoughStock(numberIn(b, u"kolicina"_s), numberIn(b, u"lager"_s))) {
        s_.ui().message(u"Poruka"_s, shortageText());
        return false;
    }
    return true;
}

bool Uivrk::rebateLeft()
{
    side_->rebateLeft(lineBoxes(), ncena_);
    return true;
}

bool Uivrk::tariffLeft()
{
    if (lines().mode() == data::EntryLines::Mode::None)
        return true;
    ui::BoxPanel &b = lineBoxes();
    const QString code = b.value(u"tarifa"_s).toString().trimmed().toUpper();
    // During line entry an empty tariff is refused, unlike an empty article code, so the line does
    // not go on without a rate.
    if (code.isEmpty())
        return false;
    const std::optional<Decimal> rate = tariffRate(s_.db(), code);
    if (!rate) {
        poruka(s_, u"Zao mi je ali takva tarifa ne postoji"_s);
        return false;
    }
    b.setValues({{u"tarifa"_s, code}, {u"stopa"_s, dec(*rate)}});
    // Whether VAT is charged follows from the header, and the boxes may have changed since the
    // line began, so they are taken over before chargesVat is asked.
    session().takeHeaderValues(headerBoxes().values());
    // Going back through the tariff box replaces a final price typed by hand. Without VAT the
    // price in the box stays untouched.
    if (entry().header().chargesVat())
        b.setValue(u"cenasapor"_s, dec(finalPrice(numberIn(b, u"pcena"_s), numberIn(b, u"rabat"_s), *rate, true)));
    return true;
}

// "Upisi stavku": a line with a code, a quantity and a final price is
// written; otherwise the buttons only return to browsing.
void Uivrk::writeLine()
{
    upisiStavku_->setVisible(false);
    session().takeHeaderValues(headerBoxes().values());
    QVariantMap typed = lineBoxes().values();
    // The purchase price has no box of its own, so it is added to the typed values from ncena_, as
    // set by lineStarted or articleLeft.
    typed[u"ncena"_s] = dec(ncena_);
    if (writeOrGiveUp(typed))
        lines().reset();
}

}  // namespace lagerko
