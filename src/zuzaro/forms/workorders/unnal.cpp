/*
 * Builds the work order form: a header page, then pages for complaints, material, services,
 * damage, workers and a note, working on the order that order() returns. On the pages with codes,
 * leaving a code box looks the code up and fills the other boxes; lineStarted sets what may be
 * typed, and writeLine commits the line to the order's list. opened() brings the stored order into
 * the boxes and the session's publics, while takeHeader() and takeDamage() carry typed values
 * back. The publics in s_.m are kept in step along the way, and the vehicle lock depends on them.
 */
#include "zuzaro/forms/workorders/unnal.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/checkedbox.h"
#include "common/ui/codebox.h"
#include "common/ui/entrylinepage.h"
#include "zuzaro/forms/core/questions.h"
#include "zuzaro/proc/core/library.h"
#include "zuzaro/proc/core/vehicles.h"
#include "zuzaro/proc/workorders/orderlookups.h"
#include "zuzaro/proc/workorders/pagerules.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;
using Kind = ui::Field::Kind;

const QString kPoruka = u"Poruka!!!!"_s;
const QString kPaznja = u"Obratite paznju!"_s;
constexpr int kMoney = 15;

// The mask limits what is typed to digits in three pairs, but not their range: 99:99:99 fits it.
// That is why the boxes made here also get a rule that calls acceptableTime when they are left.
ui::Field timeBox(const QString &name, const QString &caption)
{
    return {.name = name, .caption = caption, .inputMask = u"99:99:99"_s, .width = 8};
}

// linesPage stays empty because this form has several line pages, added one by one by the build
// methods. The vehicle's read-only boxes are filled by code: from vehicleFound when a vehicle is
// chosen, and from opened() for a stored order.
ui::DocumentEntryDescription unnalDescription()
{
    return {
        .name = u"unnal"_s,
        .title = u"Radni nalozi"_s,
        .header =
            {
                {.name = u"broj"_s, .caption = u"Broj naloga:"_s, .readOnly = true},
                {.name = u"datum"_s, .caption = u"Datum:"_s, .kind = Kind::Date, .readOnly = true},
                {.name = u"vreme"_s, .caption = u"Vreme:"_s, .readOnly = true},
                {.name = u"vozilo"_s, .caption = u"Vozilo:"_s, .kind = Kind::Code, .pickList = u"vozila"_s},
                {.name = u"registra"_s, .caption = u"Registarska oznaka:"_s, .readOnly = true},
                {.name = u"imevlas"_s, .caption = u"Vlasnik:"_s, .readOnly = true},
                {.name = u"sasija"_s, .caption = u"Broj šasije:"_s, .readOnly = true},
                {.name = u"marka"_s, .caption = u"Marka vozila:"_s, .readOnly = true},
                {.name = u"tip"_s, .caption = u"Tip vozila:"_s, .readOnly = true},
                {.name = u"km"_s, .caption = u"Stanje KM sata:"_s, .kind = Kind::Number},
                {.name = u"doterao"_s, .caption = u"Vozilo predao:"_s, .capitals = false},
                {.name = u"preuzeo"_s, .caption = u"Vozilo preuzeo:"_s, .capitals = false},
                {.name = u"tel1"_s, .caption = u"Telefon 1:"_s, .inputMask = u"999/999-9999999"_s},
                {.name = u"tel2"_s, .caption = u"Telefon 2:"_s, .inputMask = u"999/999-9999999"_s},
                {.name = u"gorivo"_s, .caption = u"Stanje goriva u rezervoaru:"_s, .kind = Kind::Choice,
                 .choices = {u"R"_s, u"1/4"_s, u"1/2"_s, u"3/4"_s, u"1/1"_s}, .newColumn = true},
                {.name = u"datodl"_s, .caption = u"Završetak radnog naloga:"_s, .kind = Kind::Date},
                timeBox(u"vreodl"_s, u"Vreme završetka:"_s),
                {.name = u"zavrsen"_s, .caption = u"Završen radni nalog"_s, .kind = Kind::Logical},
                {.name = u"registra1"_s, .caption = u"Registracija na koju se vodi:"_s},
                {.name = u"valuta"_s, .caption = u"Valuta:"_s, .kind = Kind::Date},
                {.name = u"datsta"_s, .caption = u"Datum stampe:"_s, .kind = Kind::Date},
                {.name = u"dalipdv"_s, .caption = u"Da li se racuna PDV:"_s, .lookup = {.title = kPaznja},
                 .letters = u"DN"_s, .lettersRefusal = vatFlagRefusal(), .initial = u"D"_s},
            },
        .headerPage = u"Zaglavlje naloga"_s,
        .linesPage = {},
        .buttons = {.save = u"Upiši nalog"_s, .cancel = u"Odustani"_s},
        .saveOn = {u"zaglavlje"_s},
    };
}

// Stores just the address of the table, so the table has to outlive the description; the
// constructor passes one that belongs to the service's schema. The description is taken by value,
// so the caller's own is left as it was.
ui::DocumentEntryDescription withTable(ui::DocumentEntryDescription d, const data::Table &header)
{
    d.headerTable = &header;
    return d;
}

// The line pages differ here in the caption of the change button alone. The captions for save and
// cancel are left empty, as those two are named once, in the header's description.
ui::EntryButtons pageButtons(const QString &change)
{
    return {.newLine = u"Unos"_s, .changeLine = change, .deleteLine = u"Brisanje"_s, .save = {}, .cancel = {}};
}

// Callers use the result without testing it, so the name and the class asked for must match a box
// in the page's description.
template <class Box>
Box *boxOf(const ui::LinePage *page, const QString &name)
{
    return page->boxes().widgetAs<Box>(name);
}

// Does nothing when the name does not lead to a QLineEdit. A box changed to another kind of widget
// would therefore stay open for typing without any sign of it.
void setEditable(const ui::LinePage *page, const QString &name, bool editable)
{
    if (auto *box = page->boxes().widgetAs<QLineEdit>(name))
        box->setReadOnly(!editable);
}

}  // namespace

// The base class is initialised before s_, which is why its arguments are taken from the parameter
// s. The OrderSession passes to the base as a unique_ptr, and order() is the way to reach it
// afterwards.
Unnal::Unnal(Session &s, const QString &broj, QWidget *parent)
    : ui::DocumentEntry(withTable(unnalDescription(), s.service().schema().at(u"nalozi")),
                        s.service().schema().at(u"nalprim"), {}, std::make_unique<OrderSession>(s, broj), parent),
      s_(s)
{
    // The pages are added in the order of these calls. All of them have to come before the loop
    // below, because findChildren returns just the boxes that exist by then; a box built later
    // would refuse its text without a message.
    headerRules();
    buildComplaints();
    buildMaterial();
    buildServices();
    buildDamage();
    buildWorkers();
    buildNote();
    // a box that refuses its text says why as the entry's other messages do
    for (ui::CheckedBox *b : findChildren<ui::CheckedBox *>()) {
        // Worked out here and captured by value, since the slot runs long after the loop's
        // variables are gone.
        const QString title = b->objectName() == u"dalipdv" ? kPaznja : u"Obavestenje"_s;
        connect(b, &ui::CheckedBox::refused, this, [this, title](const QString &why) { message(title, why); });
    }
}

// ---------------------------------------------------------------- page 1

void Unnal::headerRules()
{
    // vehicle_ is found by name once and then used throughout without a null test, so the name
    // must stay the one given in unnalDescription().
    ui::BoxPanel &h = headerBoxes();
    vehicle_ = h.widgetAs<ui::CodeBox>(u"vozilo"_s);
    problematic_ = new QLabel(u"PROBLEMATICAN"_s, headerPage());
    problematic_->setObjectName(u"problematican"_s);
    problematic_->setStyleSheet(u"color: red; font-weight: bold;"_s);
    // A child label appears together with its page unless it is hidden explicitly. From here on
    // showOwner alone decides whether it is seen.
    problematic_->hide();
    headerPage()->layout()->addWidget(problematic_);
    // the totals, shown with their thousands grouped
    h.newColumn();
    // The names are the keys under which showHeaderTotals finds these boxes in headerTotals_, so a
    // total added or renamed here has to be changed there as well.
    for (const ui::TotalBox &t : QList<ui::TotalBox>{{u"usluge"_s, u"Vrednost za usluge:"_s},
                                                     {u"materijal"_s, u"Vrednost za robu:"_s},
                                                     {u"osnovica"_s, u"Osnovica:"_s},
                                                     {u"porez"_s, u"PDV 20%:"_s},
                                                     {u"ukupno"_s, u"Ukupno:"_s}}) {
        QLineEdit *box = ui::totalBox(t, headerPage());
        h.add(t.caption, box);
        headerTotals_.insert(t.name, box);
    }

    // the vehicle: looked up as it is left or picked; the box shows the
    // vehicle last chosen when it is entered
    ui::whenEntered(vehicle_, [this] {
        // A read-only box is left alone even when it is empty, because the last chosen vehicle may
        // belong to another order.
        if (!vehicle_->isReadOnly() && vehicle_->text().trimmed().isEmpty())
            vehicle_->setText(s_.m.vozilo.trimmed());
        vehicle_->selectAll();
    });
    // The answer tells whether the text is accepted. An empty box passes, so the user can move on
    // without a vehicle; an unknown code answers false after vehicleFound has shown the message.
    // The public vehicle is set here after a successful look-up, so a refused code is not offered
    // again on entering.
    h.whenLeft(u"vozilo"_s, [this] {
        const QString code = vehicle_->text().trimmed();
        if (code.isEmpty())
            return true;
        const ui::CodeFound found = vehicleFound(code);
        if (!found.found)
            return false;
        headerBoxes().setValues(found.shows);
        s_.m.vozilo = code;
        return true;
    });
    // The filter sees the key events before the box does, which is what lets eventFilter stop F1.
    vehicle_->installEventFilter(this);

    h.whenLeft(u"vreodl"_s, [this] {
        if (acceptableTime(headerBoxes().value(u"vreodl"_s).toString()))
            return true;
        message(kPaznja, u"Neispravno vreme!"_s);
        return false;
    });
    finished_ = h.widgetAs<QCheckBox>(u"zavrsen"_s);
    if (finished_) {
        // clicked comes from the user's action and not from setChecked, so the untick inside
        // finishTickLeft does not start the rule a second time.
        connect(finished_, &QCheckBox::clicked, this, [this] { finishTickLeft(); });
        // The rule also reads the finish date, so it is run again on leaving the box and not on a
        // click alone.
        ui::whenLeft(finished_, [this] { return finishTickLeft(); });
    }
    // the totals follow the VAT flag as soon as it is left
    h.whenLeft(u"dalipdv"_s, [this] {
        // The public flag is set at once and does not wait for takeHeader, which sets it again
        // from the header.
        s_.m.dalipdv = headerBoxes().value(u"dalipdv"_s).toString();
        showHeaderTotals();
        return true;
    });
}

// The event type is tested before the cast, because just these key events are known to be
// QKeyEvent objects. Everything except F1 on a locked vehicle goes on to the base class, so the
// filtering done there keeps working.
bool Unnal::eventFilter(QObject *watched, QEvent *event)
{
    // F1 on a vehicle the order keeps says so instead of opening the list
    const bool f1 = (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
                    && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1;
    // One press of F1 can arrive twice: first as ShortcutOverride, where accepting it makes Qt
    // send the key as a normal press, then as KeyPress. Both are consumed, but the message is
    // shown for the second alone, so the user sees it once.
    if (watched == vehicle_ && f1 && !s_.m.menjamv) {
        event->accept();  // the key comes as a key, not as the list's shortcut
        if (event->type() == QEvent::KeyPress)
            message(QString(), vehicleFixedText());
        return true;
    }
    return ui::DocumentEntry::eventFilter(watched, event);
}

// More than a look-up: on success it also changes the publics, the owner in the order's header and
// the owner warning. On a miss it shows a message and leaves all of these as they were. The caller
// has to put the returned values into the boxes.
ui::CodeFound Unnal::vehicleFound(const QString &code)
{
    const data::Found<Vozilo> v = findVehicle(s_.service(), code);
    if (!v) {
        message(kPoruka, u"Zao mi je ali takvo vozilo nije zavedeno!"_s);
        return ui::CodeFound::refused();
    }
    ovoz(s_, v->sifra);  // the vehicle's publics
    // The public takes the owner's code just as the register gives it, while the header below gets
    // it without surrounding blanks.
    s_.m.sifkupdob = v->vlasnik;
    order().header().kupdob = v->vlasnik.trimmed();
    showOwner(v->vlasnik);
    // The owner's name is cut to 30 characters here and in opened(), so the box reads the same for
    // a vehicle just picked and for a stored order.
    return ui::CodeFound::of({{u"vozilo"_s, v->sifra},
                              {u"registra"_s, v->registra},
                              {u"imevlas"_s, v->imevlas.left(30)},
                              {u"sasija"_s, v->sasija},
                              {u"marka"_s, v->marka},
                              {u"tip"_s, v->tip}});
}

void Unnal::showOwner(const QString &kupdob)
{
    // the warning follows the owner: another owner hides it again
    problematic_->setVisible(problematicOwner(s_, kupdob));
}

// A prio of 11 or more overrides the lock. If opened() has cleared menjamv, prio 10 leaves the
// vehicle read-only, while prio 11 sets menjamv again and opens the box. The shared flag itself is
// changed, and not just the box, because eventFilter reads it to decide about F1.
void Unnal::applyVehicleRule()
{
    if (s_.m.prio >= 11)
        s_.m.menjamv = true;
    vehicle_->setReadOnly(!s_.m.menjamv);
}

// finishTick decides from the tick and the finish date together. A refusal takes the tick off
// again and is shown, but leaving the box is not blocked, as the answer is true either way.
// finished_ is used untested because headerRules connects this method only when the box exists.
bool Unnal::finishTickLeft()
{
    const FinishTick t = finishTick(finished_->isChecked(), headerBoxes().value(u"datodl"_s).toDate());
    if (!t.refusal.isEmpty()) {
        finished_->setChecked(false);
        message(QString(), t.refusal);
    }
    // No value means the print date in the box stays as it is.
    if (t.printDate)
        headerBoxes().setValue(u"datsta"_s, *t.printDate);
    return true;
}

// The lines and the rate come from the order, but the VAT flag is read from its box, so a flag
// just typed counts before it has reached the header. Anything other than "D", an empty box
// included, is taken as no VAT.
void Unnal::showHeaderTotals()
{
    const WorkOrder &o = order().order();
    const bool vat = headerBoxes().value(u"dalipdv"_s).toString() == u"D";
    const OrderTotals t = orderTotals(o.materijal, o.usluge, o.radnici, o.header.kurs, vat);
    for (const auto &[name, value] : {std::pair{u"usluge"_s, t.usluge}, std::pair{u"materijal"_s, t.robe},
                                      std::pair{u"osnovica"_s, t.osnovica}, std::pair{u"porez"_s, t.pdv},
                                      std::pair{u"ukupno"_s, t.ukupno}})
        ui::showTotal(headerTotals_.value(name), value);
}

// The steps depend on each other: the rate has to be in the header before the totals are shown,
// and the publics have to describe this order's vehicle before the lock is decided. The boxes and
// the focus come last, once it is known whether the vehicle may be changed.
void Unnal::opened()
{
    Publics &m = s_.m;
    OrderHeader &h = order().header();
    // With a zero public rate the header keeps the rate it already has.
    if (!m.kurs.isZero())
        h.kurs = m.kurs;  // the material is valued at the current rate
    m.nalog = h.broj;
    m.datum = h.datum;
    // Set to true for each order opened, since the test further down can just clear it. A false
    // left from the order before would otherwise lock this one too.
    m.menjamv = true;
    if (order().isNew()) {
        // Without this a new order would start with the owner of the vehicle handled before it.
        m.sifkupdob.clear();
        m.nazkupdob.clear();
    } else if (const data::Found<Vozilo> v = findVehicle(s_.service(), h.vozilo); v) {
        // the vehicle as the register has it now
        ovoz(s_, v->sifra);
        m.sifkupdob = v->vlasnik;
        // Opening an order can change its owner: the header takes the one the register has now, in
        // place of the one stored with the order.
        h.kupdob = v->vlasnik.trimmed();
        headerBoxes().setValues({{u"registra"_s, v->registra},
                                 {u"imevlas"_s, v->imevlas.left(30)},
                                 {u"sasija"_s, v->sasija},
                                 {u"marka"_s, v->marka},
                                 {u"tip"_s, v->tip}});
        showOwner(v->vlasnik);
    } else {
        // a vehicle gone from the register: the order keeps what it stored
        m.vozilo = h.vozilo;
        showOwner(h.kupdob);
    }
    // Has to run before applyVehicleRule, which may set the flag again for a high prio and then
    // passes the final state to the box.
    if (vehicleFixed(m.prio, m.vozilo))
        m.menjamv = false;
    applyVehicleRule();
    m.dalipdv = h.dalipdv;
    // A stored 0 is treated as no level chosen and the box is set to 1. The header field itself is
    // not changed here.
    if (h.gorivo == 0)
        headerBoxes().setValue(u"gorivo"_s, 1);
    note_->setPlainText(h.napomena);  // once: what is typed there stays until the save
    showHeaderTotals();
    // The pages read their lines from the order through lineValues, so they have to be told that
    // the lines behind them are now those of this order.
    for (ui::LinePage *p : linePages())
        p->linesChanged();
    // A locked vehicle is no place to start typing, so null is passed in its stead and the focus
    // is left alone.
    showHeader(vehicle_->isReadOnly() ? nullptr : vehicle_);
    if (!vehicle_->isReadOnly())
        vehicle_->setFocus(Qt::OtherFocusReason);
}

// Handles the fields that need more than a plain copy. vreodl and dalipdv are read from the header
// and not from their boxes, so the header must already hold the typed values when this is called.
void Unnal::takeHeader()
{
    OrderHeader &h = order().header();
    h.vozilo = vehicle_->text().trimmed();
    // toInt gives 0 for text that is not a plain whole number, such as "1250.00", so the value is
    // first written without decimals.
    h.km = Decimal::fromVariant(headerBoxes().value(u"km"_s)).toString(0).toInt();
    // Different ways of leaving the time empty are stored as one and the same blank time.
    if (isBlankTime(h.vreodl))
        h.vreodl = blankTime();
    h.napomena = note_->toPlainText();
    s_.m.dalipdv = h.dalipdv;
}

// Brings the page up to date as it is entered, because lines typed on another page may have
// changed the totals. The note page matches none of the branches, so its text is not loaded again
// over what the user has typed.
void Unnal::pageShown(QWidget *page)
{
    if (page == headerPage()) {
        showHeaderTotals();
        applyVehicleRule();
    } else if (page == damage_) {
        showDamage();
    } else if (auto *lines = qobject_cast<ui::LinePage *>(page)) {
        lines->showTotals();
    }
}

// The damage page's buttons and tyre boxes are not tied to the order, so they have to be copied on
// leaving. The line pages have passed their lines on through writeLine and need nothing here.
void Unnal::pageLeft(QWidget *page)
{
    if (page == damage_)
        takeDamage();
}

void Unnal::message(const QString &title, const QString &text)
{
    s_.ui().message(title, text);
}

bool Unnal::confirmDelete()
{
    return upitaj(s_, this);
}

// ---------------------------------------------------------------- page 2

void Unnal::buildComplaints()
{
    complaints_ = addLinePage({.name = u"primedbe"_s,
                               .caption = u"Primedbe komitenta"_s,
                               .lines = {{.name = u"opis"_s, .caption = u"Opis kvara"_s, .capitals = false}},
                               .lineWrittenBy = u"opis"_s,
                               .columns = {{u"opis"_s, u"Opis kvara"_s}},
                               .buttons = pageButtons(u"Ispravka"_s),
                               .deleteFocusesGrid = true},
                              s_.service().schema().at(u"nalprim"), order().complaints);
    // The position that commit gives the line goes back through at. Text longer than 80 characters
    // is shortened, not refused.
    complaints_->writeLine = [this](const QVariantMap &typed, int &at) {
        at = order().complaints.commit({typed.value(u"opis"_s).toString().left(80)});
        return data::Outcome::done();
    };
    // "U" marks a new line and "I" a correction. The material, services and workers pages set the
    // same letters, each in its own public.
    complaints_->lineStarted = [this] { s_.m.staprim = order().complaints.mode() == data::EntryLines::Mode::New ? u"U"_s : u"I"_s; };
    // The new line is started first, so the ready text does not land in a line under correction.
    // The text is selected, so typing replaces it, and it becomes a line of the order only when
    // writeLine commits it.
    complaints_->addButton(u"Kontrola"_s, [this] {
        complaints_->startNewLine();
        complaints_->boxes().setValue(u"opis"_s, kontrolaText());
        boxOf<QLineEdit>(complaints_, u"opis"_s)->selectAll();
    });
}

// ---------------------------------------------------------------- page 3

void Unnal::buildMaterial()
{
    material_ = addLinePage(
        {.name = u"materijal"_s,
         .caption = u"Materijal"_s,
         .lines = {{.name = u"sifra"_s, .caption = u"Sifra robe:"_s, .kind = Kind::Code, .pickList = u"roba"_s},
                   {.name = u"naziv"_s, .caption = QString(), .readOnly = true},
                   {.name = u"jm"_s, .caption = QString(), .readOnly = true},
                   {.name = u"stanje"_s, .caption = u"Stanje:"_s, .kind = Kind::Number, .negative = true, .width = 15,
                    .readOnly = true, .scale = 3},
                   {.name = u"kolicina"_s, .caption = u"Količina:"_s, .kind = Kind::Number, .negative = true,
                    .width = 11, .newColumn = true},
                   {.name = u"vpcena"_s, .caption = u"VP.cena:"_s, .kind = Kind::Number, .width = kMoney,
                    .readOnly = true, .scale = 2},
                   {.name = u"rabat"_s, .caption = u"Rabat:"_s, .kind = Kind::Number, .negative = true},
                   {.name = u"pcena"_s, .caption = u"Prodajna cena:"_s, .kind = Kind::Number}},
         .lineWrittenBy = u"pcena"_s,
         .columns = {{u"sifra"_s, u"Sifra"_s},
                     {u"naziv"_s, u"Naziv"_s},
                     {u"jm"_s, u"Jm"_s},
                     {u"pcena"_s, u"Prodajna cena"_s},
                     {u"kolicina"_s, u"Kolicina"_s}},
         .totals = {{u"umaterijal"_s, u"Ukupno materijal:"_s}, {u"unabavna"_s, QString()}},
         .buttons = pageButtons(u"Ispravka cene"_s)},
        s_.service().schema().at(u"nalmat"), order().material);

    ui::BoxPanel &b = material_->boxes();
    auto *code = b.widgetAs<ui::CodeBox>(u"sifra"_s);
    // the box's look-up: the article and its stock row in "02"
    b.whenLeft(u"sifra"_s, [this, code] {
        const QString typed = code->text().trimmed();
        // The look-up is for a new line being typed. On a correction the article is fixed, and
        // looking it up again would put the catalogue's price over the one the line was written
        // with.
        if (!material_->typing() || order().material.mode() != data::EntryLines::Mode::New)
            return true;
        const data::Found<MaterialChoice> found = findMaterial(s_, typed);
        if (!found) {
            // no line without an article
            message(found.refusal().title, found.refusal().text);
            return false;
        }
        Publics &m = s_.m;
        m.sifrob = found->sifra;
        m.nazrob = found->naziv;
        m.jm = found->jm;
        // The trailing blanks are part of the value and go to robica01 with it.
        m.magacin = u"02   "_s;
        robica01(s_, found->sifra, m.magacin);
        // The cost has no box on this page, so it is kept here until writeLine puts it into the
        // line.
        articleCost_ = found->ncena;
        // Both price boxes start from the same figure: the selling price equals the wholesale one
        // until a rebate is applied or another price is typed.
        material_->boxes().setValues({{u"sifra"_s, found->sifra},
                                      {u"naziv"_s, found->naziv},
                                      {u"jm"_s, found->jm},
                                      {u"stanje"_s, QVariant::fromValue(found->stanje)},
                                      {u"vpcena"_s, QVariant::fromValue(found->procen)},
                                      {u"pcena"_s, QVariant::fromValue(found->procen)}});
        return true;
    });
    b.whenLeft(u"rabat"_s, [this] {
        ui::BoxPanel &p = material_->boxes();
        // The price is worked out from vpcena and not from the current pcena. Leaving the box
        // twice with the same rebate therefore gives the same price and does not take the rebate
        // off twice. When no value comes back, the selling price stays as it is.
        const std::optional<Decimal> price = rebatedPrice(Decimal::fromVariant(p.value(u"vpcena"_s)),
                                                          Decimal::fromVariant(p.value(u"rabat"_s)));
        if (price)
            p.setValue(u"pcena"_s, QVariant::fromValue(*price));
        return true;
    });
    material_->lineValues = [this](int i) {
        QVariantMap v = materialLineFields().values(order().material.at(i));
        // writeLine stores no wholesale price, so the line's selling price stands in for it. A
        // line sold at 100 opens with 100 in both boxes, and a rebate typed then is counted from
        // 100, whatever the article cost before an earlier rebate.
        v.insert(u"vpcena"_s, QVariant::fromValue(order().material.at(i).pcena));
        return v;
    };
    material_->lineStarted = [this] {
        const bool correcting = order().material.mode() == data::EntryLines::Mode::Change;
        s_.m.stamat = correcting ? u"I"_s : u"U"_s;
        // On a correction the article and the quantity are locked, which leaves the rebate and the
        // selling price to be changed.
        setEditable(material_, u"sifra"_s, !correcting);
        setEditable(material_, u"kolicina"_s, !correcting);
        if (correcting) {
            // the rebate typed now applies to the line's selling price
            articleCost_ = order().material.at(order().material.current()).ncena;
            boxOf<QWidget>(material_, u"rabat"_s)->setFocus(Qt::OtherFocusReason);
        } else {
            // Clears what the previous line left behind, so that its article and cost do not carry
            // over into this one. Note that sifrob becomes thirteen blanks and not an empty
            // string, unlike the two beside it.
            s_.m.sifrob = Publics::blanks(13);
            s_.m.nazrob.clear();
            s_.m.jm.clear();
            articleCost_ = {};
            boxOf<QWidget>(material_, u"sifra"_s)->setFocus(Qt::OtherFocusReason);
        }
    };
    material_->writeLine = [this](const QVariantMap &typed, int &at) {
        const Decimal kolicina = Decimal::fromVariant(typed.value(u"kolicina"_s));
        const Decimal pcena = Decimal::fromVariant(typed.value(u"pcena"_s));
        const Decimal rabat = Decimal::fromVariant(typed.value(u"rabat"_s));
        OrderLines<MaterialLine> &lines = order().material;
        if (lines.mode() == data::EntryLines::Mode::Change) {
            // Starts from a copy of the stored line, so what is not set below, such as the
            // article, its name and the line's date, is kept.
            MaterialLine l = lines.at(lines.current());
            l.kolicina = kolicina;
            l.pcena = pcena;
            l.rabat = rabat;
            l.ncena = articleCost_;
            at = lines.commit(l);
            return data::Outcome::done();
        }
        // Checked again at writing, so a line without a code is refused whatever happened when the
        // box was left.
        const QString sifra = typed.value(u"sifra"_s).toString().trimmed();
        if (sifra.isEmpty())
            return data::Outcome::refused(u"Zao mi je ali takva roba ne postoji!"_s, kPoruka);
        // The name and the unit come from the read-only boxes that the look-up filled. The date is
        // that of the order, not today's, so material added later still carries the order's date.
        at = lines.commit({.sifra = sifra,
                           .naziv = typed.value(u"naziv"_s).toString(),
                           .jm = typed.value(u"jm"_s).toString(),
                           .kolicina = kolicina,
                           .ncena = articleCost_,
                           .pcena = pcena,
                           .rabat = rabat,
                           .datum = order().header().datum,
                           .npcena = {}});
        return data::Outcome::done();
    };
    // Totals of the whole order, not of this page alone; the services and workers pages use the
    // same call.
    material_->totals = [this] { return order().totals(); };
}

// ---------------------------------------------------------------- page 4

void Unnal::buildServices()
{
    services_ = addLinePage({.name = u"usluge"_s,
                             .caption = u"Usluge"_s,
                             .lines = {{.name = u"sifra"_s, .caption = u"Sifra robe:"_s, .kind = Kind::Code,
                                        .pickList = u"usluge"_s},
                                       {.name = u"naziv"_s, .caption = QString(), .width = 80, .readOnly = true},
                                       {.name = u"opis"_s, .caption = u"Usluga:"_s, .capitals = false},
                                       {.name = u"sati"_s, .caption = QString(), .kind = Kind::Number},
                                       {.name = u"ncena"_s, .caption = u"Nabavna cena:"_s, .kind = Kind::Number},
                                       {.name = u"cena"_s, .caption = u"Prodajna cena:"_s, .kind = Kind::Number}},
                             .lineWrittenBy = u"cena"_s,
                             .columns = {{u"opis"_s, u"Opis"_s}, {u"cena"_s, u"Cena"_s}},
                             .totals = {{u"uusluge"_s, u"Ukupno usluge:"_s}},
                             .buttons = pageButtons(u"Ispravka"_s),
                             .deleteFocusesGrid = true},
                            s_.service().schema().at(u"nalusl"), order().services);
    ui::BoxPanel &b = services_->boxes();
    b.whenLeft(u"sifra"_s, [this] {
        ui::BoxPanel &p = services_->boxes();
        const QString typed = p.value(u"sifra"_s).toString().trimmed();
        // An empty code is accepted, and writeLine does not refuse it either: a service may be
        // entered as free text with a price. A material line, in contrast, needs its code.
        if (typed.isEmpty() || !services_->typing() || order().services.mode() != data::EntryLines::Mode::New)
            return true;
        // Runs each time the box is left with a code on a new line. Going back through it puts the
        // catalogue's text, hours and price over what was typed, and the purchase price back to
        // zero.
        const data::Found<ServiceChoice> found = findService(s_, typed);
        if (!found) {
            message(found.refusal().title, found.refusal().text);
            return false;
        }
        Publics &m = s_.m;
        m.usluga = found->sifra;
        m.nazusl = found->opis;
        m.sati = found->sati;
        m.jmu = found->jm;
        m.pcena = found->pcena;
        // a typed code takes the catalogue's hours as a picked one does
        p.setValues({{u"sifra"_s, found->sifra},
                     {u"naziv"_s, found->opis},
                     {u"opis"_s, found->opis},
                     {u"sati"_s, QVariant::fromValue(found->sati)},
                     {u"cena"_s, QVariant::fromValue(found->pcena)},
                     {u"ncena"_s, QVariant::fromValue(Decimal())}});
        return true;
    });
    services_->lineValues = [this](int i) {
        QVariantMap v = serviceLineFields().values(order().services.at(i));
        // writeLine stores opis but no naziv, so for an existing line the name box repeats the
        // line's own text, even where that was reworded after the look-up.
        v.insert(u"naziv"_s, order().services.at(i).opis);
        return v;
    };
    services_->lineStarted = [this] {
        const bool correcting = order().services.mode() == data::EntryLines::Mode::Change;
        s_.m.stausl = correcting ? u"I"_s : u"U"_s;
        // The code and the hours belong to the service chosen at entry, so a correction locks them
        // and starts in the description.
        setEditable(services_, u"sifra"_s, !correcting);
        setEditable(services_, u"sati"_s, !correcting);
        boxOf<QWidget>(services_, correcting ? u"opis"_s : u"sifra"_s)->setFocus(Qt::OtherFocusReason);
    };
    services_->writeLine = [this](const QVariantMap &typed, int &at) {
        OrderLines<ServiceLine> &lines = order().services;
        // A correction starts from the stored line, so anything the page does not set survives; a
        // new line starts empty. The code and the hours are read from the boxes in both cases,
        // which works for a correction because those boxes are locked and still show what
        // lineValues put there.
        ServiceLine l = lines.mode() == data::EntryLines::Mode::Change ? lines.at(lines.current()) : ServiceLine{};
        l.opis = typed.value(u"opis"_s).toString().left(80);
        l.cena = Decimal::fromVariant(typed.value(u"cena"_s));
        l.ncena = Decimal::fromVariant(typed.value(u"ncena"_s));
        l.sifra = typed.value(u"sifra"_s).toString().trimmed();
        l.sati = Decimal::fromVariant(typed.value(u"sati"_s));
        at = lines.commit(l);
        return data::Outcome::done();
    };
    services_->totals = [this] { return order().totals(); };
}

// ---------------------------------------------------------------- page 5

void Unnal::buildDamage()
{
    // An order has one damage record and not a list, so this is a plain page that showDamage fills
    // and takeDamage reads. The buttons come from damageToggles(), and the field name serves as
    // the key in damageButtons_ by which both methods find them.
    damage_ = new QWidget;
    damage_->setObjectName(u"ostecenja"_s);
    auto *page = new QVBoxLayout(damage_);
    auto *grid = new QGridLayout;
    int at = 0;
    for (const DamageToggle &t : damageToggles()) {
        auto *b = new QPushButton(t.caption, damage_);
        b->setObjectName(t.field);
        b->setCheckable(true);
        // a damaged part shows red
        b->setStyleSheet(u"QPushButton:checked { background-color: rgb(255, 0, 0); color: white; }"_s);
        // Four buttons to a row: the sixth one has at = 5 and goes to row 5 / 4 = 1, column 5 % 4
        // = 1, both counted from 0.
        grid->addWidget(b, at / 4, at % 4);
        damageButtons_.insert(t.field, b);
        ++at;
    }
    page->addLayout(grid);
    auto *tyres = new ui::BoxPanel(&s_.service().schema().at(u"nalost"), damage_);
    // showDamage and takeDamage find the panel by this name and use it without a test, so it must
    // be the same in all three places.
    tyres->setObjectName(u"gume"_s);
    tyres->add({{.name = u"plguma"_s, .caption = u"Guma prednja leva:"_s, .capitals = false},
                {.name = u"pdguma"_s, .caption = u"Guma prednja desna:"_s, .capitals = false},
                {.name = u"zlguma"_s, .caption = u"Guma zadnja leva:"_s, .capitals = false},
                {.name = u"zdguma"_s, .caption = u"Guma zadnja desna:"_s, .capitals = false},
                {.name = u"audio"_s, .caption = u"Audio sistem:"_s, .capitals = false}});
    page->addWidget(tyres);
    page->addStretch(1);
    addPage(u"Oštećenja na vozilu"_s, damage_);
}

void Unnal::showDamage()
{
    // An order without a damage record shows the default values. d is a copy, so just looking at
    // the page does not create a record; that happens on leaving it.
    const BodyDamage d = order().order().ostecenja.value_or(BodyDamage{});
    // Each toggle carries a pointer to its member of BodyDamage, so the loop needs no list of
    // names. A button shows as pressed for exactly 1 and for no other stored value.
    for (const DamageToggle &t : damageToggles())
        damageButtons_.value(t.field)->setChecked(d.*t.member == 1);
    auto *tyres = damage_->findChild<ui::BoxPanel *>(u"gume"_s);
    tyres->setValues(bodyDamageFields().values(d));
}

void Unnal::takeDamage()
{
    // Starts from an empty record and not from the stored one, so a field with neither a button
    // nor a box on the page goes back to its default.
    BodyDamage d;
    auto *tyres = damage_->findChild<ui::BoxPanel *>(u"gume"_s);
    // The boxes are taken over first and the buttons after them, so nothing assigned from the
    // panel can undo a flag set by a button.
    bodyDamageFields().assign(d, tyres->values());
    for (const DamageToggle &t : damageToggles())
        d.*t.member = damageButtons_.value(t.field)->isChecked() ? 1 : 0;
    order().order().ostecenja = d;  // exactly one row once the page was left
    Publics &m = s_.m;
    // The public flags and the toggles are matched by position alone. Both lists must keep the
    // same order, and a toggle added to one needs its flag at the same place in the other, or the
    // flags after it would land in the wrong publics.
    for (int i = 0; i < int(damageToggles().size()); ++i)
        m.*Publics::damageFlags[i] = d.*damageToggles().at(i).member;
    m.plguma = d.plguma;
    m.zlguma = d.zlguma;
    m.pdguma = d.pdguma;
    m.zdguma = d.zdguma;
    m.audio = d.audio;
}

// ---------------------------------------------------------------- page 6

void Unnal::buildWorkers()
{
    workers_ = addLinePage({.name = u"radnici"_s,
                            .caption = u"Radnici na nalogu"_s,
                            .lines = {{.name = u"sifrad"_s, .caption = u"Radnik:"_s, .kind = Kind::Code,
                                       .pickList = u"radnici"_s},
                                      {.name = u"imeprezime"_s, .caption = QString(), .width = 51, .readOnly = true},
                                      {.name = u"iznos"_s, .caption = u"Iznos:"_s, .kind = Kind::Number},
                                      timeBox(u"vreme1"_s, u"Početak rada:"_s),
                                      timeBox(u"vreme2"_s, u"Kraj rada:"_s)},
                            .lineWrittenBy = u"vreme2"_s,
                            .columns = {{u"ime"_s, u"Ime"_s},
                                        {u"prezime"_s, u"Prezime"_s},
                                        {u"vreme1"_s, u"Vreme pocetka rada"_s},
                                        {u"vreme2"_s, u"Vreme završetka rada"_s},
                                        {u"ukuvreme"_s, u"Utrošeno vreme"_s},
                                        {u"iznos"_s, u"Iznos"_s}},
                            .totals = {{u"uradnici"_s, u"Ukupno radnici:"_s},
                                       {u"ukupnorn"_s, u"Ukupno RN:"_s},
                                       {u"razlika"_s, u"Razlika:"_s}},
                            .buttons = pageButtons(u"Ispravka"_s)},
                           s_.service().schema().at(u"nalrad"), order().workers);
    ui::BoxPanel &b = workers_->boxes();
    b.whenLeft(u"sifrad"_s, [this] {
        ui::BoxPanel &p = workers_->boxes();
        const QString typed = p.value(u"sifrad"_s).toString().trimmed();
        // An empty code lets the user leave the box, but writeLine refuses the line later. A
        // correction skips the look-up, as its worker is already settled.
        if (typed.isEmpty() || !workers_->typing() || order().workers.mode() != data::EntryLines::Mode::New)
            return true;
        const data::Found<WorkerChoice> found = findWorker(s_, typed);
        if (!found) {
            message(found.refusal().title, found.refusal().text);
            return false;
        }
        Publics &m = s_.m;
        m.radnik = found->sifra;
        m.imerad = found->ime;
        m.prezrad = found->prezime;
        m.radproc = found->procenat;
        // The line stores the first name, the surname and the share separately, while the page
        // shows the two names joined in one box. They are therefore kept here for writeLine, which
        // could not get them back from that box.
        workerIme_ = found->ime;
        workerPrezime_ = found->prezime;
        workerShare_ = found->procenat;
        p.setValues({{u"sifrad"_s, found->sifra}, {u"imeprezime"_s, workerName(found->ime, found->prezime)}});
        return true;
    });
    // One rule for both times. The name is captured by value because the loop variable is gone
    // when the rule runs, and the check is skipped while no line is being typed, so boxes at rest
    // do not hold the user back.
    for (const QString &time : {u"vreme1"_s, u"vreme2"_s})
        b.whenLeft(time, [this, time] {
            if (!workers_->typing() || acceptableTime(workers_->boxes().value(time).toString()))
                return true;
            message(kPaznja, u"Neispravno vreme!"_s);
            return false;
        });
    workers_->lineValues = [this](int i) {
        const WorkerLine &l = order().workers.at(i);
        QVariantMap v = workerLineFields().values(l);
        // The joined name is no field of the line, so it has to be added for the read-only box to
        // show it.
        v.insert(u"imeprezime"_s, workerName(l.ime, l.prezime));
        return v;
    };
    workers_->lineStarted = [this] {
        const bool correcting = order().workers.mode() == data::EntryLines::Mode::Change;
        s_.m.starad = correcting ? u"I"_s : u"U"_s;
        setEditable(workers_, u"sifrad"_s, !correcting);
        if (correcting) {
            const WorkerLine &l = order().workers.at(order().workers.current());
            // No look-up runs on a correction, so the public worker is set from the line itself.
            s_.m.radnik = l.sifrad;
            boxOf<QWidget>(workers_, u"iznos"_s)->setFocus(Qt::OtherFocusReason);
        } else {
            // A new line starts with both times blank and without the previous worker's name and
            // share, which writeLine would otherwise copy into the line.
            workers_->boxes().setValues({{u"vreme1"_s, blankTime()}, {u"vreme2"_s, blankTime()}});
            workerIme_.clear();
            workerPrezime_.clear();
            workerShare_ = {};
            boxOf<QWidget>(workers_, u"sifrad"_s)->setFocus(Qt::OtherFocusReason);
        }
    };
    workers_->writeLine = [this](const QVariantMap &typed, int &at) {
        OrderLines<WorkerLine> &lines = order().workers;
        const QString start = typed.value(u"vreme1"_s).toString(), end = typed.value(u"vreme2"_s).toString();
        WorkerLine l;
        if (lines.mode() == data::EntryLines::Mode::Change) {
            l = lines.at(lines.current());
            // A correction puts today's date in datum2 and keeps the rest of the stored line,
            // datum1 included. A new line gets today's date in datum1 and leaves datum2 at its
            // default.
            l.datum2 = QDate::currentDate();
        } else {
            // A new line needs a worker's code. The check comes before anything is committed, so a
            // refused line leaves the list as it was.
            const QString sifrad = typed.value(u"sifrad"_s).toString().trimmed();
            if (sifrad.isEmpty())
                return data::Outcome::refused(u"Zao mi je ali takav radnik ne postoji!"_s, kPoruka);
            l.sifrad = sifrad;
            l.ime = workerIme_;
            l.prezime = workerPrezime_;
            l.procenat = workerShare_;
            l.datum1 = QDate::currentDate();
        }
        l.vreme1 = isBlankTime(start) ? blankTime() : start;
        l.vreme2 = isBlankTime(end) ? blankTime() : end;
        // Worked out again at each write, so the hours follow a corrected time. It is given the
        // times as typed, before blank ones are replaced, and so has to deal with an empty start
        // or end.
        l.ukuvreme = workedHours(start, end);
        l.iznos = Decimal::fromVariant(typed.value(u"iznos"_s));
        at = lines.commit(l);
        return data::Outcome::done();
    };
    workers_->totals = [this] { return order().totals(); };
}

// ---------------------------------------------------------------- page 7

void Unnal::buildNote()
{
    // The note is part of the header but has a page of its own. Its text moves in two places, into
    // note_ in opened() and back in takeHeader(), and both use note_ untested, so this page has to
    // be built before either runs.
    notePage_ = new QWidget;
    notePage_->setObjectName(u"napomenastr"_s);
    auto *page = new QVBoxLayout(notePage_);
    note_ = new QPlainTextEdit(notePage_);
    note_->setObjectName(u"napomena"_s);
    page->addWidget(note_);
    addPage(u"Napomena"_s, notePage_);
}

}  // namespace zuzaro
