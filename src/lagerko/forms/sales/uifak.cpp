/*
 * Enters a goods invoice: the constructor adds the boxes and their leave handlers, opened()
 * completes them from the invoice and the lookup tables, and the line handlers work out quantity,
 * prices and margins as the user moves through the boxes. Codes are looked up when their box is
 * left, and the results go into the boxes and partly into the shared s_.m. A line begins in
 * lineStarted(), takes its purchase price in articleLeft() and is handed over by writeLine().
 * Between those steps ncena_ and cenasaporTyped_ carry state that the boxes do not show.
 */
#include "lagerko/forms/sales/uifak.h"

#include "common/core/amountformat.h"
#include "common/core/texts.h"
#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/grid.h"
#include "common/ui/numberbox.h"
#include "common/ui/rowsmodel.h"
#include "lagerko/forms/core/commondialogs.h"
#include "lagerko/forms/sales/linesidepanels.h"
#include "lagerko/forms/shared/documentfields.h"
#include "lagerko/proc/login.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/banks.h"
#include "lagerko/proc/masterdata/goods.h"
#include "lagerko/proc/masterdata/partners.h"
#include "lagerko/proc/sales/customercard.h"
#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/sales/earliersales.h"
#include "lagerko/proc/sales/offerpanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lagerko {

using core::Decimal;
using namespace Qt::StringLiterals;
using Kind = ui::Field::Kind;

namespace {

QVariant dec(const Decimal &d)
{
    return QVariant::fromValue(d);
}

// "naziv adresa mesto" as the header shows the customer
QString nameAddressPlace(const Partner &p)
{
    return p.naziv.trimmed() + u' ' + p.adresa.trimmed() + u' ' + p.mesto.trimmed();
}

// The header's boxes down to "Racunam porez:"; the rest stand after the
// entry's own boxes of the terms (buildHeader).
QList<ui::Field> customerFields()
{
    return {
        {.name = u"datum"_s, .caption = u"Datum:"_s, .kind = Kind::Date},
        {.name = u"kupdob"_s, .caption = u"Sifra komitenta:"_s, .kind = Kind::Code, .pickList = u"komitenti"_s},
        shownText(u"nazkupdob"_s, {}, 50),
        shownText(u"rangk"_s, u"Rabat %:"_s, 8),
        shownText(u"koef"_s, u"Odlozeno:"_s, 8),
        {.name = u"obrpor"_s, .caption = u"Racunam porez:"_s},
    };
}

QList<ui::Field> lineFields()
{
    const auto number = [](const QString &name, const QString &caption) {
        return ui::Field{.name = name, .caption = caption, .kind = Kind::Number};
    };
    return {
        {.name = u"sifrob"_s, .caption = u"Sifra:"_s, .kind = Kind::Code, .pickList = u"roba"_s},
        {.name = u"naziv"_s, .caption = u"Naziv:"_s, .width = 40, .readOnly = true},
        {.name = u"jm"_s, .caption = u"JM:"_s, .readOnly = true},
        {.name = u"paketa"_s, .caption = u"Kolicina u or.ambalazi:"_s, .kind = Kind::Number, .width = 12, .scale = 3},
        shownNumber(u"ambkol"_s, u"Pakovanje:"_s, 8, 2),
        shownNumber(u"stanje"_s, u"Kolicina na lageru:"_s, 15, 3),
        {.name = u"npcena"_s, .caption = u"Cena na lageru:"_s, .kind = Kind::Number, .readOnly = true},
        {.name = u"kolicina"_s, .caption = u"Kolicina:"_s, .kind = Kind::Number, .newColumn = true},
        number(u"pcena"_s, u"Cena bez P/P:"_s),
        number(u"rabat"_s, u"Rabat:"_s),
        {.name = u"tarifa"_s, .caption = u"Porez:"_s, .kind = Kind::Code, .pickList = u"tarife"_s},
        {.name = u"stopa"_s, .caption = u"Stopa:"_s, .kind = Kind::Number, .readOnly = true},
        number(u"cenasapor"_s, u"Cena sa P/P:"_s),
    };
}

ui::DocumentEntryDescription uifakDescription()
{
    return {
        .name = u"uifak"_s,
        .title = u"Fakturisanje"_s,
        .numberCaption = u"Račun:"_s,
        .header = customerFields(),
        .lines = lineFields(),
        .columns = invoiceLineColumns(),
        // the save takes the header's totals from the stored lines, so they are shown only
        .totals = {{u"snvre"_s, u"Nabavna vrednost"_s},
                   {u"srab"_s, u"Vrednost rabata"_s},
                   {u"spvre"_s, u"Prodajna vrednost:"_s},
                   {u"spor"_s, u"Vrednost poreza"_s},
                   {u"smarza"_s, u"Vrednost marze"_s}},
        .buttons = {.newLine = u"UNOS"_s, .changeLine = u"Izmena"_s, .deleteLine = u"Brisanje"_s,
                    .save = u"Upisi fakturu"_s},
    };
}

}  // namespace

Uifak::Uifak(Session &s, const ui::DocumentContext &c, QWidget *parent)
    : ProgramDocumentEntry(s, uifakDescription(), u"zagfak"_s, u"pfakstav"_s, c,
                           goodsInvoiceSession(s, c.key.warehouse, storedNumber(c)), parent)
{
    buildHeader();
    buildLines();
    // The two columns are hidden and not left out of the description, so column numbers stay the
    // same whoever is logged in. The loop relies on the grid's columns standing in the order of
    // description().columns.
    if (!showsPurchasePrices(s_.m.prio)) {
        const QList<ui::RegisterColumn> &cols = description().columns;
        for (int c = 0; c < cols.size(); ++c)
            if (cols.at(c).field == u"ncena" || cols.at(c).field == u"marza")
                lineGrid()->setColumnHidden(c, true);
    }
}

// The signal handlers of the term and the sales person test the result for null before using it.
// opened() and the line handlers dereference it directly and so need an open invoice.
GoodsInvoiceEntry *Uifak::invoice() const
{
    return sessionAs<GoodsInvoiceSession>().entry();
}

void Uifak::buildHeader()
{
    ui::BoxPanel &h = headerBoxes();
    rokpla_ = paymentTermBox(h, u"Rok plaćanja:"_s);
    radnik_ = new QComboBox(&h);
    radnik_->setObjectName(u"radnik"_s);
    radnik_->addItem(QString(), QString());
    for (const SalesPerson &p : salesPersons(s_.db()))
        radnik_->addItem(p.korisnik, p.sifra);
    h.add(u"Komercijalista:"_s, radnik_);
    h.add({{.name = u"vozac"_s, .caption = u"Vozač:"_s, .newColumn = true},
           {.name = u"vozilo"_s, .caption = u"Vozilo:"_s},
           {.name = u"banka"_s, .caption = u"Banka:"_s, .kind = Kind::Code, .pickList = u"banke"_s},
           shownText(u"banktext"_s, {}, 50),
           {.name = u"datprom"_s, .caption = u"Datum prometa:"_s, .kind = Kind::Date},
           {.name = u"mprometa"_s, .caption = u"Mesto prometa:"_s}});
    auto *napomena = new QPushButton(u"Napomena"_s, &h);
    h.add({}, napomena);
    connect(napomena, &QPushButton::clicked, this, [this] {
        publish();  // the editor writes the note of m.magacin + m.brdok at once
        unnap(s_, this);
    });

    h.whenLeft(u"kupdob"_s, [this] { return customerLeft(); });
    h.whenLeft(u"banka"_s, [this] { return bankLeft(); });
    h.whenLeft(u"obrpor"_s, [this] {
        // Either case may be typed: " d" becomes "D" and is written back, so the box holds a
        // capital without blanks. Anything else, an empty box included, is refused.
        const QString v = headerBoxes().value(u"obrpor"_s).toString().trimmed().toUpper();
        if (v != u"D" && v != u"N")
            return false;  // refused without a word
        headerBoxes().setValue(u"obrpor"_s, v);
        return true;
    });
    ui::whenLeft(radnik_, [this] {
        s_.m.radnik = core::formdok(radnik_->currentData().toString(), 4);
        return true;
    });
    // the payment term and the sales person go into the header as they change
    connect(rokpla_, &QLineEdit::textChanged, this, [this] {
        // textChanged also fires when code sets the box, so a term filled in by opened() passes
        // through here and goes back to the invoice.
        if (invoice())
            invoice()->header().rokpla = rokpla_->value().toString(0).toInt();
    });
    // Fires when the index really changes. A stored code missing from the list leaves a fresh
    // combo at index 0, so the header keeps that code until another person is picked.
    connect(radnik_, &QComboBox::currentIndexChanged, this, [this] {
        if (invoice())
            invoice()->header().radnik = radnik_->currentData().toString();
    });

    card_ = new CustomerCardPanel(s_, headerPage(), this);
}

void Uifak::buildLines()
{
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

    l.whenLeft(u"sifrob"_s, [this] { return articleLeft(); });
    // packages only for an article packed by a known quantity
    ui::whenEntered(l.widget(u"paketa"_s), [this] {
        if (numberIn(lineBoxes(), u"ambkol"_s) <= Decimal())
            lineBoxes().widget(u"kolicina"_s)->setFocus();
    });
    l.whenLeft(u"paketa"_s, [this] {
        ui::BoxPanel &l = lineBoxes();
        // A package count replaces the quantity: 3 packages of 12 give 36. With zero packages a
        // quantity typed by hand stays as it is.
        if (numberIn(l, u"paketa"_s) > Decimal())
            l.setValue(u"kolicina"_s, dec(numberIn(l, u"paketa"_s) * numberIn(l, u"ambkol"_s)));
        return true;
    });
    l.whenLeft(u"rabat"_s, [this] {
        discountLeft();
        return true;
    });
    ui::whenEntered(l.widget(u"tarifa"_s), [this] { lineBoxes().setValue(u"stopa"_s, dec(Decimal())); });
    l.whenLeft(u"tarifa"_s, [this] { return tariffLeft(); });
    // Qt emits textEdited for the user's edits and not for text set by code, so the flag marks a
    // final price that was typed. Prices put in by the handlers do not raise it, and writeLine()
    // leaves those out.
    connect(l.widgetAs<QLineEdit>(u"cenasapor"_s), &QLineEdit::textEdited, this, [this] { cenasaporTyped_ = true; });
}

void Uifak::opened()
{
    const GoodsInvoiceHeader &h = invoice()->header();
    // the document's sales person, never the logged-in user's
    s_.m.radnik = core::formdok(h.radnik, 4);
    rokpla_->setValue(Decimal(h.rokpla));
    radnik_->setCurrentIndex(std::max(0, radnik_->findData(h.radnik.trimmed())));
    // The shown text is composed from the partner record, so it is looked up here again from the
    // stored code. If the partner is not found, the box is left as it is.
    if (!h.kupdob.trimmed().isEmpty())
        if (const data::Found<Partner> c = findPartner(s_.db(), h.kupdob))
            headerBoxes().setValue(u"nazkupdob"_s, nameAddressPlace(*c));
    // Called for its effect, which is filling the bank text and s_.m. The result is dropped, so an
    // unknown bank gives its message but does not stop the opening.
    if (!h.banka.trimmed().isEmpty())
        bankLeft();
    showCard();
    publish();
    headerBoxes().widget(u"kupdob"_s)->setFocus();
}

bool Uifak::customerLeft()
{
    ui::BoxPanel &h = headerBoxes();
    const QString code = h.value(u"kupdob"_s).toString().trimmed().toUpper();
    if (code.isEmpty()) {
        h.setValue(u"nazkupdob"_s, QString());
        showCard();
        return true;
    }
    const data::Found<Partner> c = findPartner(s_.db(), code);
    if (!c) {
        poruka(s_, u"Zao mi je ali ne postoji takav komitent!"_s);
        return false;
    }
    s_.m.sifkupdob = core::formdok(code, 6);
    s_.m.nazkupdob = c->naziv;
    s_.m.adrkupdob = c->adresa;
    s_.m.meskupdob = c->mesto;
    s_.m.naz1kupdob = c->naziv1;
    h.setValues({{u"kupdob"_s, code},
                 {u"nazkupdob"_s, nameAddressPlace(*c)},
                 {u"rangk"_s, c->rangk.toString(2)},
                 {u"koef"_s, c->koef.toString(2)}});
    showCard();
    return true;
}

bool Uifak::bankLeft()
{
    ui::BoxPanel &h = headerBoxes();
    const QString code = h.value(u"banka"_s).toString().trimmed().toUpper();
    if (code.isEmpty())
        return false;  // the invoice needs its bank
    const data::Found<BankAccount> account = bankAccount(s_.db(), code);
    if (!account) {
        poruka(s_, u"Zao mi je ali ne postoji takva banka!"_s);
        return false;
    }
    // Must come before setValues(): the shown text is made from trfir and nazban, which are read
    // from s_.m after the choice.
    chooseBankAccount(s_.m, account.record());
    h.setValues({{u"banka"_s, code}, {u"banktext"_s, s_.m.trfir.trimmed() + u' ' + s_.m.nazban.trimmed()}});
    return true;
}

void Uifak::showCard()
{
    card_->show(customerCard(s_.db(), headerBoxes().value(u"kupdob"_s).toString().trimmed()));
}

void Uifak::lineStarted()
{
    // the line's VAT follows the header as its boxes hold it
    session().takeHeaderValues(headerBoxes().values());
    // The state of the previous line is dropped here. Without this an old purchase price or
    // typed-price mark could be saved with the new line.
    cenasaporTyped_ = false;
    ncena_ = Decimal();
    side_->clear();
    upisiStavku_->setVisible(true);
    lineBoxes().widget(u"sifrob"_s)->setFocus();
}

// Looks the article up in the invoice's own warehouse and refills the line from it: texts and
// tariff first, then stock, prices, margins and the side panels. An unknown code is refused; an
// empty one passes without touching the line.
bool Uifak::articleLeft()
{
    ui::BoxPanel &l = lineBoxes();
    const QString code = l.value(u"sifrob"_s).toString().trimmed().toUpper();
    if (code.isEmpty())
        return true;
    const QString magacin = context().key.warehouse;
    const data::Found<ArticleStock> found = findArticleIn(s_.db(), magacin, code);
    if (!found) {
        poruka(s_, u"Zao mi je ali takva roba ne postoji"_s);
        return false;
    }
    const Artikal &a = found->article;
    l.setValues({{u"sifrob"_s, code},
                 {u"naziv"_s, a.naziv.trimmed()},
                 {u"jm"_s, a.jm.trimmed()},
                 {u"tarifa"_s, a.tarifa.trimmed()},
                 {u"stopa"_s, dec(tariffRate(s_.db(), a.tarifa).value_or(Decimal()))},
                 {u"ambkol"_s, dec(a.ambkol)},
                 {u"paketa"_s, dec(Decimal())}});

    ncena_ = found->stock.nabcen;
    const Decimal stockPcena = found->stock.procen;
    const int at = lines().current();
    const InvoiceLine *earlier = at >= 0 ? &invoice()->lines().at(at) : nullptr;
    // A stored line has already taken its quantity from stock. Changing a line of 4 with the same
    // code makes issued 4, which availableForLine() gets beside the stock on hand; a new line or
    // another code makes it 0.
    const Decimal issued = earlier && earlier->sifrob.trimmed() == code ? earlier->kolicina : Decimal();
    l.setValue(u"stanje"_s, dec(availableForLine(stockOnHand(s_.db(), magacin, code), issued)));
    // A stored line keeps the stock price it was written with, so a later price change does not
    // show up in it. A stored zero counts as no price and takes the current one.
    l.setValue(u"npcena"_s, dec(earlier && !earlier->npcena.isZero() ? earlier->npcena : stockPcena));
    side_->showStockMargin(stockPcena, ncena_);
    if (earlier)
        l.setValues({{u"kolicina"_s, dec(earlier->kolicina)},
                     {u"rabat"_s, dec(earlier->rabat)},
                     {u"pcena"_s, dec(earlier->pcena)},
                     {u"cenasapor"_s, dec(earlier->cenasapor)}});
    else
        l.setValues({{u"pcena"_s, dec(stockPcena)}, {u"rabat"_s, dec(Decimal())}, {u"cenasapor"_s, dec(stockPcena)}});
    // The prices now come from the lookup, so the typed mark is cleared after they are set. If the
    // final price is then left untouched, writeLine() lets the line work it out.
    cenasaporTyped_ = false;
    showMargins();
    const QString kupdob = headerBoxes().value(u"kupdob"_s).toString().trimmed();
    side_->showEarlierSales(earlierSales(s_.db(), code, kupdob, magacin, invoice()->header().brdok));
    side_->showOffer(offerPanel(s_.db(), code, kupdob, headerBoxes().value(u"datum"_s).toDate()));
    return true;
}

// Margins compare the price after discount with the purchase price of the stock row, so
// articleLeft() has to set ncena_ and the price boxes before calling this.
void Uifak::showMargins()
{
    const ui::BoxPanel &l = lineBoxes();
    side_->showLineMargins(discounted(numberIn(l, u"pcena"_s), numberIn(l, u"rabat"_s)), ncena_);
}

void Uifak::discountLeft()
{
    ui::BoxPanel &l = lineBoxes();
    // A zero discount leaves the final price alone, so a price typed by hand survives a pass
    // through this box. Any other discount recomputes it and cancels the typed mark.
    if (!numberIn(l, u"rabat"_s).isZero()) {
        l.setValue(u"cenasapor"_s, dec(discounted(numberIn(l, u"pcena"_s), numberIn(l, u"rabat"_s))));
        cenasaporTyped_ = false;
    }
    showMargins();
}

bool Uifak::tariffLeft()
{
    ui::BoxPanel &l = lineBoxes();
    // The lagerko:: qualifier is needed, because the member of the same name hides the free
    // function. An empty result means the code was refused.
    const std::optional<Decimal> rate = lagerko::tariffLeft(s_, l);
    if (!rate)
        return false;
    // Tax enters the final price when the header, as last taken over from its boxes, charges it.
    // The discount is worked in again from the boxes, so this replaces the price set by
    // discountLeft(); on an invoice without tax that earlier price stays.
    if (invoice()->header().chargesVat()) {
        l.setValue(u"cenasapor"_s, dec(finalPrice(numberIn(l, u"pcena"_s), numberIn(l, u"rabat"_s), *rate, true)));
        cenasaporTyped_ = false;
    }
    return true;
}

void Uifak::writeLine()
{
    if (!invoice() || lines().target() < 0)
        return;
    upisiStavku_->setVisible(false);  // back to browsing, written or not
    // The header is taken again before writing, since its boxes can have changed after the line
    // was started.
    session().takeHeaderValues(headerBoxes().values());
    publish();
    QVariantMap typed = lineBoxes().values();
    // The purchase price has no box, so it joins the typed values here.
    typed[u"ncena"_s] = dec(ncena_);
    if (!cenasaporTyped_)
        typed.remove(u"cenasapor"_s);  // worked out by the line
    if (writeOrGiveUp(typed))
        lines().reset();
}

void Uifak::takeHeader()
{
    publish();
}

}  // namespace lagerko
