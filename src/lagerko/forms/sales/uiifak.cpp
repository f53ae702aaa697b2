/*
 * Enters an internal delivery note, typed line by line or filled from a loan number. The
 * constructor builds the boxes and ties checks to leaving them; opened() shows the note and adds
 * what comes from the partner table. The customer, term and sales person reach the note as they
 * change, and the header boxes are taken over when a line starts. articleLeft() fetches names and
 * prices through s_.m, later handlers adjust the final price, and writeLine() hands over the boxes
 * together with ncena_, the purchase price that no box shows.
 */
#include "lagerko/forms/sales/uiifak.h"

#include "common/core/texts.h"
#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/numberbox.h"
#include "lagerko/forms/sales/linesidepanels.h"
#include "lagerko/forms/shared/documentfields.h"
#include "lagerko/proc/login.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/goods.h"
#include "lagerko/proc/masterdata/partners.h"
#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/sales/earliersales.h"
#include "lagerko/proc/sales/offerpanel.h"
#include "lagerko/proc/stock.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace lagerko {

using namespace Qt::StringLiterals;
using Kind = ui::Field::Kind;

namespace {

QVariant dec(const Decimal &d)
{
    return QVariant::fromValue(d);
}

// The header's boxes down to "Racunam porez:"; the rest stand between the
// entry's own widgets (see the constructor).
QList<ui::Field> noteFields()
{
    return {
        {.name = u"brdok"_s, .caption = u"Broj fakture:"_s},
        {.name = u"magacin"_s, .caption = u"Magacin:"_s},
        {.name = u"datum"_s, .caption = u"Datum:"_s, .kind = Kind::Date},
        {.name = u"kupdob"_s, .caption = u"Sifra komitenta:"_s, .kind = Kind::Code, .pickList = u"komitenti"_s},
        {.name = u"nazkupdob"_s, .capitals = false, .width = 30, .readOnly = true},
        {.name = u"adrkupdob"_s, .capitals = false, .width = 30, .readOnly = true},
        {.name = u"meskupdob"_s, .capitals = false, .width = 30, .readOnly = true},
        {.name = u"obrpor"_s, .caption = u"Racunam porez:"_s, .newColumn = true},
    };
}

QList<ui::Field> lineFields()
{
    return {
        {.name = u"sifrob"_s, .caption = u"Sifra:"_s, .kind = Kind::Code, .pickList = u"roba"_s},
        {.name = u"naziv"_s, .caption = u"Naziv:"_s, .capitals = false, .readOnly = true},
        {.name = u"jm"_s, .caption = u"JM:"_s, .readOnly = true},
        {.name = u"paketi"_s, .caption = u"Kolicina u or.ambalazi:"_s, .kind = Kind::Number, .width = 9, .scale = 2},
        shownNumber(u"ambkol"_s, u"Pakovanje:"_s, 6, 2),
        {.name = u"kolicina"_s, .caption = u"Kolicina:"_s, .kind = Kind::Number},
        shownNumber(u"lager"_s, u"Kolicina na lageru:"_s, 15, 3),
        {.name = u"npcena"_s, .caption = u"Cena na lageru:"_s, .kind = Kind::Number, .readOnly = true, .newColumn = true},
        {.name = u"rabat"_s, .caption = u"Rabat:"_s, .kind = Kind::Number, .width = 6, .scale = 2},
        {.name = u"pcena"_s, .caption = u"Cena bez P/P:"_s, .kind = Kind::Number, .readOnly = true},
        {.name = u"tarifa"_s, .caption = u"Porez:"_s, .kind = Kind::Code, .pickList = u"tarife"_s},
        shownNumber(u"stopa"_s, u"Stopa %:"_s, 3, 0),
        {.name = u"cenasapor"_s, .caption = u"Cena sa P/P:"_s, .kind = Kind::Number},
    };
}

ui::DocumentEntryDescription uiifakDescription()
{
    return {
        .name = u"uiifak"_s,
        .title = u"Interna otpremnica"_s,
        .numberCaption = u"Interna otpremnica:"_s,
        .header = noteFields(),
        .lines = lineFields(),
        .columns = invoiceLineColumns(),
        .totals = {{u"nabavna"_s, u"Nabavna vrednost"_s}, {u"rabat"_s, u"Vrednost rabata"_s},
                   {u"marza"_s, u"Vrednost marze"_s}, {u"prodajna"_s, u"Prodajna vrednost:"_s},
                   {u"porez"_s, u"Vrednost poreza"_s}},
        .buttons = {.newLine = u"UNOS"_s, .changeLine = u"Izmena"_s, .deleteLine = u"Brisanje"_s,
                    .save = u"Upisi int.otp."_s},
        .escapeLeaves = false,
    };
}

}  // namespace

Uiifak::Uiifak(Session &s, const ui::DocumentContext &c, QWidget *parent)
    : ProgramDocumentEntry(s, uiifakDescription(), u"zagifak"_s, u"pfakstav"_s, c,
                           internalNoteSession(s, c.key.warehouse, storedNumber(c)), parent)
{
    setWindowFlag(Qt::Window);
    ui::BoxPanel &h = headerBoxes();
    rokpla_ = paymentTermBox(h, u"Rok placanja:"_s);
    radnik_ = new QComboBox(this);
    radnik_->setObjectName(u"radnik"_s);
    radnik_->addItem(QString(), QString());
    for (const SalesPerson &p : salesPersons(s_.db()))
        radnik_->addItem(p.korisnik, p.sifra);
    h.add(u"Komercijalista:"_s, radnik_);
    h.add({shownNumber(u"rangk"_s, u"Rabat %:"_s, 6, 2), shownNumber(u"koef"_s, u"Odlozeno:"_s, 3, 0),
           {.name = u"otprema"_s, .caption = u"Nacin otpreme:"_s, .kind = Kind::Choice,
            .choices = {u"Licno"_s, u"Vozilom prodavca"_s}}});
    auto *import = new QPushButton(u"Import sa reversa"_s, this);
    h.add({}, import);
    brrev_ = h.text(u"brrev"_s, u"Broj reversa:"_s, 6);
    brrev_->setVisible(false);

    h.whenLeft(u"kupdob"_s, [this] { return customerLeft(); });
    connect(h.widgetAs<ui::CodeBox>(u"kupdob"_s), &ui::CodeBox::picked, this, [this] { customerLeft(); });
    h.whenLeft(u"obrpor"_s, [this] {
        const QString v = headerBoxes().value(u"obrpor"_s).toString().trimmed().toUpper();
        return v == u"D" || v == u"N";  // refused without a word
    });
    // the payment term and the sales person go into the header as they change
    connect(rokpla_, &QLineEdit::textChanged, this, [this] {
        // The signal also fires when code sets the box, which is how customerLeft() changes the
        // note's term. note() is tested first, so a change without an open note is ignored.
        if (note())
            entry().header().rokpla = int(rokpla_->value().toLongLong());
    });
    connect(radnik_, &QComboBox::currentIndexChanged, this, [this](int) {
        if (note())
            entry().header().radnik = radnik_->currentData().toString();
    });
    connect(import, &QPushButton::clicked, this, [this] {
        brrev_->clear();
        brrev_->setVisible(true);
        brrev_->setFocus();
    });
    ui::whenLeft(brrev_, [this] {
        // importLoan() hides the box before it works, so another leave event caused by hiding it
        // or moving the focus finds it invisible and does not import a second time.
        if (brrev_->isVisible())
            importLoan();
        return true;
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
    side_ = new LineSidePanels(s_, l, this, LineSidePanels::Margins::ToEveryone);
    ui::whenEntered(l.widget(u"paketi"_s), [this] {
        if (numberIn(lineBoxes(), u"ambkol"_s) <= Decimal())
            lineBoxes().widget(u"kolicina"_s)->setFocus();
    });
    l.whenLeft(u"paketi"_s, [this] {
        ui::BoxPanel &l = lineBoxes();
        // Both numbers must be positive: 2.5 packages of 12 give 30. Without a package size the
        // typed quantity stays and is not overwritten with zero.
        const Decimal paketi = numberIn(l, u"paketi"_s), ambkol = numberIn(l, u"ambkol"_s);
        if (paketi > Decimal() && ambkol > Decimal())
            l.setValue(u"kolicina"_s, dec(paketi * ambkol));
        return true;
    });
    l.whenLeft(u"sifrob"_s, [this] { return articleLeft(); });
    l.whenLeft(u"kolicina"_s, [this] { return quantityLeft(); });
    l.whenLeft(u"rabat"_s, [this] { return rebateLeft(); });
    l.whenLeft(u"tarifa"_s, [this] { return tariffLeft(); });
}

// A read-only view that the header handlers use as a test for an open note; changes go through
// entry().
const InternalNoteEntry *Uiifak::note() const
{
    return sessionAs<InternalNoteSession>().entry();
}

void Uiifak::opened()
{
    // The number is fixed while a stored note is being changed; in other modes it can be typed.
    headerBoxes().widgetAs<QLineEdit>(u"brdok"_s)->setReadOnly(context().mode == ui::DocumentContext::Mode::Change);
    showHeader();
    headerBoxes().widget(u"magacin"_s)->setFocus();
}

// What the header boxes the session does not fill show of the note.
void Uiifak::showHeader()
{
    // showCustomer() does not touch the term box, so opening a note shows its own stored term and
    // does not replace it with the partner's koef.
    const InternalNoteHeader &h = entry().header();
    showCustomer();
    rokpla_->setValue(Decimal(h.rokpla));
    const int at = radnik_->findData(h.radnik.trimmed());
    radnik_->setCurrentIndex(at < 0 ? 0 : at);
}

// A partner that is not found blanks the texts and sets both numbers to zero, so nothing of the
// previous customer stays on screen. No message is given here; customerLeft() reports an unknown
// code before calling this.
void Uiifak::showCustomer()
{
    const data::Found<Partner> c = findPartner(s_.db(), headerBoxes().value(u"kupdob"_s).toString());
    headerBoxes().setValues({{u"nazkupdob"_s, c ? c->naziv.trimmed() : QString()},
                             {u"adrkupdob"_s, c ? c->adresa.trimmed() : QString()},
                             {u"meskupdob"_s, c ? c->mesto.trimmed() : QString()},
                             {u"rangk"_s, dec(c ? c->rangk : Decimal())},
                             {u"koef"_s, dec(c ? c->koef : Decimal())}});
}

bool Uiifak::customerLeft()
{
    const QString code = headerBoxes().value(u"kupdob"_s).toString().trimmed();
    if (!note())
        return true;
    if (code.isEmpty()) {
        showCustomer();  // no customer: the note is saved without one
        return true;
    }
    if (!findPartner(s_.db(), code)) {
        poruka(s_, u"Zao mi je ali ne postoji takav komitent!"_s);
        return false;
    }
    // Written to the header at once, because showSide() reads the customer from there and not from
    // the box.
    entry().header().kupdob = code;
    showCustomer();
    // Needs showCustomer() first, which puts koef in its box. A koef of 30 sets the term box to
    // 30, and its change signal stores 30 in the header.
    rokpla_->setValue(numberIn(headerBoxes(), u"koef"_s));
    card_ = customerCard(s_.db(), code, u"zagifak"_s);
    return true;
}

void Uiifak::importLoan()
{
    const QString number = brrev_->text().trimmed();
    brrev_->setVisible(false);
    // After an import the session's header values go in first, then the boxes it does not fill,
    // then the rows are reset and linesChanged() is called. A failed import refreshes nothing
    // here, and the focus goes to the warehouse either way.
    if (entry().importLoan(number)) {
        headerBoxes().setValues(session().headerValues());
        showHeader();
        lines().reset();
        linesChanged();
    }
    headerBoxes().widget(u"magacin"_s)->setFocus();
}

void Uiifak::lineStarted()
{
    // the line is issued from the warehouse and under the terms the header boxes hold
    session().takeHeaderValues(headerBoxes().values());
    const int at = lines().current();
    // A changed line starts from its stored purchase price and a new one from zero, until
    // articleLeft() sets it from the looked-up article.
    ncena_ = at >= 0 ? entry().lines().at(at).ncena : Decimal();
    side_->clear();
    upisiStavku_->setVisible(true);
    lineBoxes().widget(u"sifrob"_s)->setFocus();
}

// Fills the line from the article. orob() and robica() deliver their results through s_.m, so the
// fields are read after the call that fills them. With no code, or no line being typed, nothing is
// looked up and the box can be left.
bool Uiifak::articleLeft()
{
    ui::BoxPanel &b = lineBoxes();
    const QString code = b.value(u"sifrob"_s).toString().trimmed();
    if (code.isEmpty() || lines().mode() == data::EntryLines::Mode::None)
        return true;
    if (!orob(s_, code))
        return false;
    // The tariff starts as 03 whatever the article, and a missing rate counts as zero. The user
    // can still change it in its own box.
    b.setValues({{u"naziv"_s, s_.m.nazrob.trimmed()},
                 {u"jm"_s, s_.m.jm.trimmed()},
                 {u"tarifa"_s, u"03"_s},
                 {u"stopa"_s, dec(tariffRate(s_.db(), u"03"_s).value_or(Decimal()))}});
    // robica() gets no warehouse argument, so the note's warehouse is put into s_.m first. Without
    // that the prices could be those of a warehouse used earlier.
    s_.m.magacin = core::formdok(entry().header().magacin, 5);
    robica(s_, code);
    b.setValue(u"lager"_s, dec(entry().available(code, lines().current())));
    ncena_ = s_.m.ncena;
    const int at = lines().current();
    const InvoiceLine *l = at >= 0 ? &entry().lines().at(at) : nullptr;
    b.setValue(u"npcena"_s, dec(l && !l->npcena.isZero() ? l->npcena : s_.m.pcena));
    // Starting prices are for a new line. On a changed line the boxes keep the discount and prices
    // they already hold.
    if (!l)
        b.setValues({{u"pcena"_s, dec(s_.m.pcena)}, {u"rabat"_s, dec(Decimal())}, {u"cenasapor"_s, dec(s_.m.pcena)}});
    const data::Found<Artikal> article = findArticle(s_.db(), code);
    b.setValues({{u"ambkol"_s, dec(article ? article->ambkol : Decimal())}, {u"paketi"_s, dec(Decimal())}});
    side_->showStockMargin(s_.m.pcena, ncena_);
    // A stored line is measured at its own price after discount. A new line has no discount yet,
    // so the plain stock price is used.
    side_->showLineMargins(l ? discounted(l->pcena, l->rabat) : s_.m.pcena, ncena_);
    showSide();
    return true;
}

// The customer's earlier notes with the article and the latest offer for it.
void Uiifak::showSide()
{
    const QString code = lineBoxes().value(u"sifrob"_s).toString().trimmed();
    // Works from the note's header, so the customer, number and date are those last taken over and
    // not what the boxes may hold by now.
    const InternalNoteHeader &h = entry().header();
    side_->showEarlierSales(earlierSales(s_.db(), code, h.kupdob, QString(), h.brdok, u"ifakstav"_s));
    side_->showOffer(offerPanel(s_.db(), code, h.kupdob.trimmed(), h.datum));
}

bool Uiifak::quantityLeft()
{
    const ui::BoxPanel &b = lineBoxes();
    if (lines().mode() == data::EntryLines::Mode::None || b.value(u"sifrob"_s).toString().trimmed().isEmpty())
        return true;
    // Compares with the lager box, which articleLeft() fills, so the article must be looked up
    // before the quantity is checked. A refusal keeps the typed quantity in its box.
    if (!enoughStock(numberIn(b, u"kolicina"_s), numberIn(b, u"lager"_s))) {
        s_.ui().message(u"Poruka"_s, shortageText());
        return false;
    }
    return true;
}

bool Uiifak::rebateLeft()
{
    side_->rebateLeft(lineBoxes(), ncena_);
    return true;
}

bool Uiifak::tariffLeft()
{
    if (lines().mode() == data::EntryLines::Mode::None)
        return true;
    ui::BoxPanel &b = lineBoxes();
    const QString code = b.value(u"tarifa"_s).toString().trimmed();
    // An empty tariff is refused without a message and an unknown one with a message. Both leave
    // the old rate in place.
    if (code.isEmpty())
        return false;
    const std::optional<Decimal> rate = tariffRate(s_.db(), code);
    if (!rate) {
        poruka(s_, u"Zao mi je ali takva tarifa ne postoji"_s);
        return false;
    }
    b.setValue(u"stopa"_s, dec(*rate));
    // On a note that charges tax, passing through this box replaces a final price typed earlier.
    // The final price box comes after this one, so the result can still be changed by hand.
    if (entry().header().chargesVat())
        b.setValue(u"cenasapor"_s, dec(finalPrice(numberIn(b, u"pcena"_s), numberIn(b, u"rabat"_s), *rate, true)));
    return true;
}

// "Upisi stavku": a line with a code, a quantity and a final price is
// written; otherwise the buttons only return to browsing.
void Uiifak::writeLine()
{
    upisiStavku_->setVisible(false);
    QVariantMap typed = lineBoxes().values();
    // The final price goes along as its box shows it, typed or worked out. The purchase price has
    // to be added from ncena_.
    typed[u"ncena"_s] = dec(ncena_);
    if (writeOrGiveUp(typed))
        lines().reset();
}

}  // namespace lagerko
