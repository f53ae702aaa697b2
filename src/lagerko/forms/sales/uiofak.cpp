/*
 * Runs the entry of a service invoice on top of the shared document entry, carrying values between
 * the header and line boxes and the invoice entry held by the session. Construction only builds
 * the widgets; opened() fills them and needs an entry to be there. Leaving the customer, bank or
 * tariff box looks its code up and fills the boxes that go with it. lineStarted() unlocks the line
 * boxes, and upisiStavku() collects them, locks them again and passes them to writeOrGiveUp().
 * tarifa_ and stopa_ hold the last accepted tariff, and a written line takes these two rather than
 * what the boxes show.
 */
#include "lagerko/forms/sales/uiofak.h"

#include "common/core/texts.h"
#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/grid.h"
#include "common/ui/numberbox.h"
#include "common/ui/rowsmodel.h"
#include "lagerko/forms/core/noteeditor.h"
#include "lagerko/forms/sales/linesidepanels.h"
#include "lagerko/proc/login.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/banks.h"
#include "lagerko/proc/masterdata/partners.h"
#include "lagerko/proc/sales/customercard.h"
#include "lagerko/proc/sales/documentrows.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace lagerko {

using namespace Qt::StringLiterals;
using Kind = ui::Field::Kind;

namespace {

// Numbers travel to the boxes and grid rows as a Decimal inside a QVariant; tariffLeft() reads the
// net price back with Decimal::fromVariant.
QVariant dec(const Decimal &d)
{
    return QVariant::fromValue(d);
}

// The header's boxes down to the customer's terms; the rest stand between
// the entry's own widgets (buildHeader).
QList<ui::Field> customerFields()
{
    return {
        {.name = u"brdok"_s, .caption = u"Broj fakture:"_s, .readOnly = true},
        {.name = u"magacin"_s, .caption = u"Magacin:"_s, .readOnly = true},
        {.name = u"datum"_s, .caption = u"Datum:"_s, .kind = Kind::Date},
        {.name = u"kupdob"_s, .caption = u"Sifra komitenta:"_s, .kind = Kind::Code, .pickList = u"komitenti"_s},
        {.name = u"nazkom"_s, .width = 50, .readOnly = true},
        {.name = u"adresa"_s, .width = 30, .readOnly = true},
        {.name = u"mesto"_s, .width = 25, .readOnly = true},
        shownNumber(u"rangk"_s, u"Rabat %:"_s, 6, 2),
        shownNumber(u"koef"_s, u"Odlozeno:"_s, 6, 2),
    };
}

// The names are the keys the line methods read and set. setLineOpen() casts "stavka" to a
// QPlainTextEdit and the typed boxes to QLineEdit, so changing a kind here means checking the
// casts there.
QList<ui::Field> lineFields()
{
    return {
        {.name = u"stavka"_s, .caption = u"Opis stavke:"_s, .kind = Kind::Lines, .capitals = false},
        {.name = u"kolicina"_s, .caption = u"Kolicina:"_s, .kind = Kind::Number, .width = 12, .scale = 3},
        {.name = u"jm"_s, .caption = u"JM:"_s, .width = 3},
        {.name = u"pcena"_s, .caption = u"Cena bez PDV:"_s, .kind = Kind::Number, .width = 12, .scale = 3},
        {.name = u"tarifa"_s, .caption = u"Porez:"_s, .kind = Kind::Code, .pickList = u"tarife"_s, .width = 2},
        shownNumber(u"stopa"_s, {}, 6, 2),
        {.name = u"cenasapor"_s, .caption = u"Cena sa PDV:"_s, .kind = Kind::Number, .width = 12, .scale = 3},
    };
}

ui::DocumentEntryDescription uiofakDescription()
{
    return {.name = u"uiofak"_s,
            .title = u"Fakturisanje usluga"_s,
            .numberCaption = u"Račun za usluge:"_s,
            .header = customerFields(),
            .lines = lineFields(),
            .columns = {{u"rb"_s, u"RB"_s},
                        {u"stavka"_s, u"Naziv"_s},
                        {u"kolicina"_s, u"Kolicina"_s},
                        {u"pcena"_s, u"Cena"_s},
                        {u"pvrednost"_s, u"Vrednost"_s}},
            .totals = {{.name = u"pvred"_s, .caption = u"Prodajna vrednost:"_s}},
            .buttons = {.newLine = u"Unos"_s,
                        .changeLine = u"Izmena"_s,
                        .deleteLine = u"Brisanje"_s,
                        .save = u"Upisi fakturu"_s,
                        .cancel = {}},
            .escapeLeaves = false};
}

}  // namespace

// invoice() casts the base's session to ServiceInvoiceSession, so the session handed to the base
// here has to be of that type.
Uiofak::Uiofak(Session &s, const ui::DocumentContext &c, QWidget *parent)
    : ProgramDocumentEntry(s, uiofakDescription(), u"zagofak"_s, u"pfakstavo"_s, c,
                           serviceInvoiceSession(s, c.key.warehouse, storedNumber(c)), parent)
{
    buildHeader();
    buildLines();
}

void Uiofak::buildHeader()
{
    ui::BoxPanel &p = headerBoxes();
    p.newColumn();
    // The model has to exist before customerLeft() can run, since that method puts the customer's
    // card rows into it. The window is its parent and deletes it.
    card_ = new ui::RowsModel(s_.scratch->schema().at(u"karkom"),
                              {{u"datum"_s, u"Datum"_s}, {u"magacin"_s, u"Magacin"_s}, {u"dokument"_s, u"Dokument"_s},
                               {u"brdok"_s, u"Broj dokumenta"_s}, {u"duguje"_s, u"Duguje"_s},
                               {u"potrazuje"_s, u"Potrazuje"_s}, {u"vrsta"_s, u"Vrsta"_s}},
                              this);
    QTableView *cardGrid = ui::makeGrid(card_, nullptr);
    cardGrid->setObjectName(u"karkom"_s);
    p.add(u"Kartica komitenta:"_s, cardGrid);
    p.add({shownNumber(u"fakturisano"_s, u"Fakturisano:"_s, 12, 2), shownNumber(u"placeno"_s, u"Placeno:"_s, 12, 2),
           shownNumber(u"saldo"_s, u"Saldo:"_s, 12, 2)});
    rokpla_ = paymentTermBox(p, u"Rok plaćanja:"_s);
    radnik_ = new QComboBox;
    radnik_->setObjectName(u"radnik"_s);
    // The blank entry comes first and carries an empty code, so index 0 means no sales person;
    // opened() falls back to it.
    radnik_->addItem(QString(), QString());
    for (const SalesPerson &person : salesPersons(s_.db()))
        radnik_->addItem(person.korisnik, person.sifra);
    p.add(u"Komercijalista:"_s, radnik_);
    p.add({.name = u"otprema"_s, .caption = u"Vrsta usluge:"_s, .kind = Kind::Choice,
           .choices = {u"Usluge zuzaroa"_s, u"Ostale usluge"_s}});
    auto *napomena = new QPushButton(u"Napomena"_s);
    napomena->setObjectName(u"napomena"_s);
    p.add({}, napomena);
    // written at once, whether the invoice is saved or not
    connect(napomena, &QPushButton::clicked, this, [this] {
        publish();
        NoteEditor(s_, u"zagofak"_s, this).exec();
    });
    p.add({{.name = u"banka"_s, .caption = u"Banka:"_s, .kind = Kind::Code, .pickList = u"banke"_s, .newColumn = true},
           {.name = u"nazban"_s, .width = 51, .readOnly = true},
           {.name = u"datprom"_s, .caption = u"Datum prometa:"_s, .kind = Kind::Date},
           {.name = u"mprometa"_s, .caption = u"Mesto prometa:"_s, .capitals = false, .width = 30}});

    p.whenLeft(u"kupdob"_s, [this] { return customerLeft(); });
    p.whenLeft(u"banka"_s, [this] { return bankLeft(); });
    // the payment term and the sales person go into the header as they change
    connect(rokpla_, &QLineEdit::textChanged, this, [this] {
        if (invoice().entry())
            invoice().entry()->header().rokpla = int(rokpla_->value().toLongLong());
    });
    connect(radnik_, &QComboBox::currentIndexChanged, this, [this] {
        if (invoice().entry())
            invoice().entry()->header().radnik = radnik_->currentData().toString();
    });
}

void Uiofak::buildLines()
{
    ui::BoxPanel &p = lineBoxes();
    auto *upisi = new QPushButton(u"Upisi stavku"_s);
    upisi->setObjectName(u"upisistavku"_s);
    p.add({}, upisi);
    // The button must already be in the panel and named when setLineOpen() runs below, because
    // that method finds it among the window's children by its object name.
    connect(upisi, &QPushButton::clicked, this, &Uiofak::upisiStavku);
    // Enter from the final price reaches "Upisi stavku", made after the shell's own buttons
    setTabOrder(p.widget(u"cenasapor"_s), upisi);
    setLineOpen(false);

    // a line's text shows whole, over as many text lines as it has
    QAbstractItemModel *model = lineGrid()->model();
    // A table view does not refit its row heights when the data changes, so the fit is repeated
    // after a reload, an insertion and an edit, which reach the view as three separate signals.
    const auto fit = [this] { lineGrid()->resizeRowsToContents(); };
    connect(model, &QAbstractItemModel::modelReset, this, fit);
    connect(model, &QAbstractItemModel::rowsInserted, this, fit);
    connect(model, &QAbstractItemModel::dataChanged, this, fit);

    // Entering the box puts back the accepted tariff and shows a zero rate until tariffLeft()
    // fills in the one found. stopa_ itself is untouched, so a line written in between still takes
    // the accepted rate.
    ui::whenEntered(p.widget(u"tarifa"_s), [this] {
        lineBoxes().setValue(u"tarifa"_s, tarifa_);
        lineBoxes().setValue(u"stopa"_s, dec(Decimal()));
    });
    p.whenLeft(u"tarifa"_s, [this] { return tariffLeft(); });
    // A tariff picked from the list goes through the same check as a typed one, so tarifa_, stopa_
    // and the price with VAT follow at once.
    connect(p.widgetAs<ui::CodeBox>(u"tarifa"_s), &ui::CodeBox::picked, this,
            [this](const data::RegisterRecord &) { tariffLeft(); });
}

// Fills the widgets from the entry's header. The tariff starts at "20" for each opened document,
// with a zero rate if the tariff table does not have it.
void Uiofak::opened()
{
    const ServiceInvoiceHeader &h = invoice().entry()->header();
    tarifa_ = u"20"_s;
    stopa_ = tariffRate(s_.db(), tarifa_).value_or(Decimal());
    showCustomer(h.kupdob.trimmed());
    rokpla_->setValue(h.rokpla);
    // findData gives -1 for a code that is not in the list; std::max turns that into 0, the blank
    // entry.
    radnik_->setCurrentIndex(std::max(0, radnik_->findData(h.radnik.trimmed())));
    // Called for what it shows: the account's name beside the bank code already in the box. The
    // result is not needed here.
    bankLeft();
    linesChanged();
    publish();
    showHeader(headerBoxes().widget(u"kupdob"_s));
}

// Fills only the partner's own boxes. A code that is not found blanks the texts and zeroes the
// discount and the deferral, so nothing of the previous customer stays; the card and its sums are
// customerLeft()'s work.
void Uiofak::showCustomer(const QString &kupdob)
{
    ui::BoxPanel &p = headerBoxes();
    const data::Found<Partner> c = findPartner(s_.db(), kupdob);  // none for an empty code
    p.setValues({{u"nazkom"_s, c ? c->naziv.trimmed() : QString()},
                 {u"adresa"_s, c ? c->adresa.trimmed() : QString()},
                 {u"mesto"_s, c ? c->mesto.trimmed() : QString()},
                 {u"rangk"_s, dec(c ? c->rangk : Decimal())},
                 {u"koef"_s, dec(c ? c->koef : Decimal())}});
}

// An empty code passes without a look-up, and an unknown one is refused before any box changes.
// For a known one the partner's boxes, the card rows and the three sums are all replaced together.
bool Uiofak::customerLeft()
{
    const QString code = headerBoxes().value(u"kupdob"_s).toString().trimmed();
    if (code.isEmpty())
        return true;
    if (!findPartner(s_.db(), code)) {
        poruka(s_, u"Zao mi je ali ne postoji takav komitent!"_s);
        return false;
    }
    showCustomer(code);
    const CustomerCard card = customerCard(s_.db(), code);
    QList<QVariantMap> rows;
    for (const CardRow &r : card.rows)
        rows << QVariantMap{{u"datum"_s, r.datum},
                            {u"dokument"_s, r.dokument},
                            {u"duguje"_s, dec(r.duguje)},
                            {u"potrazuje"_s, dec(r.potrazuje)}};
    card_->setRows(rows);
    headerBoxes().setValues(
        {{u"fakturisano"_s, dec(card.fakturisano)}, {u"placeno"_s, dec(card.placeno)}, {u"saldo"_s, dec(card.saldo)}});
    return true;
}

bool Uiofak::bankLeft()
{
    ui::BoxPanel &p = headerBoxes();
    const QString code = p.value(u"banka"_s).toString().trimmed();
    // The old name goes first, so that neither an empty nor an unknown code is left standing
    // beside another bank's name.
    p.setValue(u"nazban"_s, QString());
    if (code.isEmpty())
        return true;
    const data::Found<BankAccount> account = bankAccount(s_.db(), code);
    if (!account) {
        poruka(s_, u"Zao mi je ali ne postoji takva banka!"_s);
        return false;
    }
    p.setValue(u"nazban"_s, account->tr.trimmed() + u' ' + account->opis.trimmed());
    return true;
}

// Accepts a tariff only if it has a rate, and works the final price out anew from the net price:
// with 100 in "pcena" and a rate of 20, priceWithVat gets 100 and 20, and its result replaces
// whatever stood in "cenasapor".
bool Uiofak::tariffLeft()
{
    ui::BoxPanel &l = lineBoxes();
    const QString code = l.value(u"tarifa"_s).toString().trimmed();
    if (code.isEmpty())
        return false;
    const std::optional<Decimal> rate = tariffRate(s_.db(), code);
    // The test is on the optional, not on the number, so a tariff whose rate is 0 is accepted.
    if (!rate) {
        poruka(s_, u"Zao mi je ali takva tarifa ne postoji"_s);
        return false;
    }
    tarifa_ = code;
    stopa_ = *rate;
    l.setValue(u"stopa"_s, dec(stopa_));
    l.setValue(u"cenasapor"_s, dec(priceWithVat(Decimal::fromVariant(l.value(u"pcena"_s)), stopa_)));
    return true;
}

// Browsing, every line box is read-only; an open line is typed and written
// by "Upisi stavku".
void Uiofak::setLineOpen(bool open)
{
    ui::BoxPanel &l = lineBoxes();
    l.widgetAs<QPlainTextEdit>(u"stavka"_s)->setReadOnly(!open);
    // "stopa" is left out because it is read-only in either state; its value comes from the
    // tariff.
    for (const QString &name : {u"kolicina"_s, u"jm"_s, u"pcena"_s, u"tarifa"_s, u"cenasapor"_s})
        l.widgetAs<QLineEdit>(name)->setReadOnly(!open);
    findChild<QPushButton *>(u"upisistavku"_s)->setVisible(open);
}

// Remembers the text of the row shown, for lineStarted() to offer to a new line. The row indexes
// both lines() and the entry's own lines, so the two must keep the same order; a row of -1 leaves
// the last text as it was.
void Uiofak::lineShown(int row)
{
    if (row >= 0 && row < lines().size())
        lastText_ = invoice().entry()->lines().at(row).stavka;
}

void Uiofak::lineStarted()
{
    ui::BoxPanel &l = lineBoxes();
    setLineOpen(true);
    if (lines().mode() == data::EntryLines::Mode::Change) {
        const ServiceLine &line = invoice().entry()->lines().at(lines().current());
        tarifa_ = line.tarifa;
        // The tariff's present rate wins; the rate stored with the line serves only when the
        // tariff can no longer be found.
        stopa_ = tariffRate(s_.db(), line.tarifa).value_or(line.stopa);
    } else {
        // the text last shown stays, to be typed over or used again
        const ServiceLineInput in = invoice().entry()->newLine();
        l.setValues({{u"stavka"_s, lastText_},
                     {u"jm"_s, in.jm},
                     {u"kolicina"_s, dec(in.kolicina)},
                     {u"pcena"_s, dec(in.pcena)},
                     {u"cenasapor"_s, dec(in.cenasapor.value_or(Decimal()))}});
        tarifa_ = in.tarifa;
        stopa_ = in.stopa;
    }
    // Both modes end here, so the boxes and the two members start the line in agreement.
    l.setValues({{u"tarifa"_s, tarifa_}, {u"stopa"_s, dec(stopa_)}});
    l.widget(u"stavka"_s)->setFocus();
}

// Does nothing without an entry or a target line.
void Uiofak::upisiStavku()
{
    if (!invoice().entry() || lines().target() < 0)
        return;
    QVariantMap typed = lineBoxes().values();
    // The accepted tariff and rate replace the boxes' values, because the boxes may hold a code
    // not yet checked or the zero rate shown on entering the tariff.
    typed[u"tarifa"_s] = tarifa_;
    typed[u"stopa"_s] = dec(stopa_);
    lastText_ = typed.value(u"stavka"_s).toString();
    setLineOpen(false);
    writeOrGiveUp(typed);
}

// Reads the code from the header, not from the list; the list's change handler keeps the header
// current.
void Uiofak::takeHeader()
{
    s_.m.radnik = core::formdok(invoice().entry()->header().radnik, 4);
}

}  // namespace lagerko
