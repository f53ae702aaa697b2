/*
 * Runs the vehicle register: the vehicles come from the service container, while their owners are
 * looked up among the trade container's partners. Rows shown are copied into the session publics,
 * and an owner travels through the partner publics from chooseOwner() to codeOffered(). Entries
 * pass through write() to saveVehicle(), with an earlier check of the plate when its box is left.
 * Above the list are searches by plate, chassis and owner; the list also offers a notes mark by
 * right click and a window of notes.
 */
#include "zuzaro/forms/core/vozila.h"

#include "common/ui/fieldbox.h"
#include "common/ui/uppercaseedit.h"
#include "zuzaro/forms/core/napomena.h"
#include "zuzaro/proc/core/vehicles.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;
using Kind = ui::RegisterField::Kind;

// The most characters the three search boxes take. kOwnerWidth also limits the owner's name that
// is saved with the vehicle.
constexpr int kPlateWidth = 15, kChassisWidth = 20, kOwnerWidth = 30;

// The list shows the owner's name kept in the vehicle row, imevlas, while the box vlasnik holds
// the partner's code and gets its name through the lookup.
ui::RegisterDescription vozilaDescription()
{
    // With sorts false the tag stays empty, as for motor and km; the other columns use their field
    // name as the tag.
    const auto column = [](const QString &field, const QString &header, bool sorts = true) {
        return ui::RegisterColumn{.field = field, .header = header, .tag = sorts ? field : QString(),
                                  .enterTakesOver = true, .keepsRow = true};
    };
    return {
        .name = u"vozila"_s,
        .title = u"Evidencija vozila"_s,
        .table = u"vozila"_s,
        .code = {.field = u"sifra"_s, .caption = u"Sifra:"_s, .tag = u"sifra"_s},
        .columns = {column(u"marka"_s, u"Marka"_s), column(u"tip"_s, u"Tip"_s),
                    column(u"registra"_s, u"Registracija"_s), column(u"sasija"_s, u"Broj sasije"_s),
                    column(u"motor"_s, u"Broj motora"_s, false), column(u"km"_s, u"Stanje KM sata"_s, false),
                    column(u"imevlas"_s, u"Vlasnik"_s)},
        .fields = {
            {.name = u"registra"_s, .caption = u"Registarska oznaka:"_s},
            {.name = u"marka"_s, .caption = u"Marka:"_s},
            {.name = u"tip"_s, .caption = u"Tip:"_s},
            {.name = u"sasija"_s, .caption = u"Broj sasije:"_s},
            {.name = u"motor"_s, .caption = u"Broj motora:"_s},
            {.name = u"km"_s, .caption = u"Stanje kilometar sata:"_s, .kind = Kind::Number},
            {.name = u"vlasnik"_s, .caption = u"Vlasnik vozila:"_s, .kind = Kind::Code, .pickList = u"komitenti"_s,
             .lookup = {.table = u"kupdob"_s, .codeField = u"kupdob"_s, .nameField = u"naziv"_s,
                        .nameBox = u"nazvlas"_s, .title = u"Poruka!!!!"_s,
                        .missing = u"Zao mi je ali takav komitent ne postoji"_s}},
            {.name = u"godiste"_s, .caption = u"Godište:"_s, .kind = Kind::Number, .newColumn = true},
            {.name = u"snaga"_s, .caption = u"Snaga:"_s},
            {.name = u"zapremina"_s, .caption = u"Zapremina:"_s},
            {.name = u"klima"_s, .caption = u"Ima klimu:"_s, .lookup = {.title = klimaTitle()}, .letters = u"DN"_s,
             .lettersRefusal = klimaText(), .initial = u"D"_s},
            {.name = u"menjac"_s, .caption = QString(), .kind = Kind::Choice,
             .choices = {u"Automatski menjac"_s, u"Manualni menjac"_s}},
            {.name = u"tipmot"_s, .caption = QString(), .kind = Kind::Choice, .choices = {u"Dizel"_s, u"Benzin"_s}},
        },
        .rowColour = [](const data::RegisterRecord &r) {
            // The mark that toggleMark() switches; other values of the field leave the row white.
            return r.text(u"napomena"_s) == u"D" ? Vozila::markedColour() : QColor(Qt::white);
        },
    };
}

// The owner into the partner publics, where the owner box takes them from.
void chooseOwner(Publics &m, const Owner &o)
{
    // codeOffered() reads this code back for the owner box, so the four values should change
    // together.
    m.sifkupdob = o.kupdob;
    m.nazkupdob = o.naziv;
    m.adrkupdob = o.adresa;
    m.meskupdob = o.mesto;
}

QLineEdit *searchBox(QWidget *parent, const QString &name, int width)
{
    auto *box = new ui::UpperCaseEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(width);
    return box;
}

}  // namespace

Vozila::Vozila(Session &s, QWidget *parent) : WorkshopRegister(s, s.service(), vozilaDescription(), parent)
{
    // The base class has already made these boxes from the description. They are found by name and
    // plate_ is used at once, so renaming the field there without changing it here would crash.
    plate_ = findChild<QLineEdit *>(u"registra"_s);
    plate_->installEventFilter(this);
    ownerName_ = findChild<QLineEdit *>(u"nazvlas"_s);

    // the owner's address and place beside the boxes
    auto *owner = new QWidget(this);
    auto *ownerForm = new QFormLayout(owner);
    ownerForm->setContentsMargins(0, 0, 0, 0);
    // The loop goes over the addresses of the members, so that each new box is stored in its
    // member and not in a copy.
    for (QLineEdit **box : {&ownerAddress_, &ownerPlace_}) {
        *box = new QLineEdit(owner);
        (*box)->setReadOnly(true);
        (*box)->setFocusPolicy(Qt::NoFocus);
    }
    ownerAddress_->setObjectName(u"adrvlas"_s);
    ownerPlace_->setObjectName(u"mesvlas"_s);
    ownerForm->addRow(u"Adresa vlasnika:"_s, ownerAddress_);
    ownerForm->addRow(u"Mesto vlasnika:"_s, ownerPlace_);
    placeBesideBoxes(owner);

    // the searches above the list
    auto *searches = new QHBoxLayout;
    byPlate_ = searchBox(this, u"trazireg"_s, kPlateWidth);
    byChassis_ = searchBox(this, u"trazisas"_s, kChassisWidth);
    byOwner_ = searchBox(this, u"traziime"_s, kOwnerWidth);
    auto *find = new QPushButton(u"Nađi"_s, this);
    find->setObjectName(u"nadji"_s);
    // In a QDialog, Enter in a search box could otherwise press this button.
    find->setAutoDefault(false);
    searches->addWidget(new QLabel(u"Registarska oznaka:"_s, this));
    searches->addWidget(byPlate_);
    searches->addWidget(new QLabel(u"Broj sasije:"_s, this));
    searches->addWidget(byChassis_);
    searches->addWidget(new QLabel(u"Ime vlasnika:"_s, this));
    searches->addWidget(byOwner_, 1);
    searches->addWidget(find);
    addAboveList(searches);
    // These two search by themselves, on Enter or when the box is left. The owner search runs from
    // the button only, as one name can match several vehicles.
    for (QLineEdit *box : {byPlate_, byChassis_})
        connect(box, &QLineEdit::editingFinished, this, [this, box] { searchNearest(box); });
    byOwner_->installEventFilter(this);
    connect(find, &QPushButton::clicked, this, &Vozila::nadji);

    // A right click in the list switches the notes mark instead of opening a menu.
    list()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list(), &QWidget::customContextMenuRequested, this, &Vozila::toggleMark);

    auto *notes = new QAction(u"Napomena"_s, this);
    connect(notes, &QAction::triggered, this, &Vozila::napomena);
    addBrowseAction(notes);

    setTabOrder(byPlate_, byChassis_);
    setTabOrder(byChassis_, byOwner_);
    // The zero timer sets the focus once control is back in the event loop, after the constructor
    // has finished. With the box as context, the call is dropped if the window is gone by then.
    QTimer::singleShot(0, byPlate_, qOverload<>(&QWidget::setFocus));
}

// The partner's name is set from the vehicle row, but m.sifkupdob is not touched; that code
// changes when an entry starts or an owner is chosen.
void Vozila::publish(const data::RegisterRecord &row)
{
    Publics &m = s_.m;
    m.vozilo = row.text(u"sifra"_s);
    m.nazkupdob = row.text(u"imevlas"_s);
    m.registra = row.text(u"registra"_s);
    m.sasija = row.text(u"sasija"_s);
    m.marka = row.text(u"marka"_s);
    m.tip = row.text(u"tip"_s);
    m.datgar = row.values.value(u"datgar"_s).toDate();
    m.menjac = row.values.value(u"menjac"_s).toInt();
}

// While an entry is open only the publics follow the row. The owner's boxes then belong to
// codeChosen(), and lastTipmot_ keeps the engine type last seen while browsing.
void Vozila::rowShown(const data::RegisterRecord &row)
{
    publish(row);
    if (mode() != Mode::Browse)
        return;
    showOwner(row.text(u"vlasnik"_s));
    lastTipmot_ = row.values.value(u"tipmot"_s).toInt();
}

void Vozila::showOwner(const QString &kupdob)
{
    // A blank code is turned into a refused result without a query, so both boxes are simply
    // cleared.
    const data::Found<Owner> o = kupdob.trimmed().isEmpty() ? data::Found<Owner>(data::Outcome::refused({}))
                                                            : findOwner(s_.trade(), kupdob);
    ownerAddress_->setText(o ? o->adresa : QString());
    ownerPlace_->setText(o ? o->mesto : QString());
}

void Vozila::entryStarted()
{
    if (mode() == Mode::New) {
        // a new vehicle: manual gearbox unless chosen, the engine as last shown
        const QList<ui::RegisterField> &fields = description().fields;
        // The description is walked because FieldBox needs the field's definition as well as its
        // widget. A lastTipmot_ of 0 leaves the engine choice as it is.
        for (const ui::RegisterField &f : fields) {
            if (f.name == u"menjac")
                ui::FieldBox(f, findChild<QWidget *>(f.name)).setValue(1);
            if (f.name == u"tipmot" && lastTipmot_ > 0)
                ui::FieldBox(f, findChild<QWidget *>(f.name)).setValue(lastTipmot_);
        }
        // Outside browsing rowShown() no longer updates these boxes, so the previous vehicle's
        // owner would stay beside the new entry.
        ownerAddress_->clear();
        ownerPlace_->clear();
    } else if (const std::optional<data::RegisterRecord> r = currentRow()) {
        // Kept for the plate check, which must not report the edited vehicle's own plate as taken.
        editing_ = r->id;
        // the vehicle's owner becomes the current partner
        const QString kupdob = r->text(u"vlasnik"_s);
        if (const data::Found<Owner> o = findOwner(s_.trade(), kupdob)) {
            chooseOwner(s_.m, *o);
        } else {
            // The code is kept even when no partner has it, so the owner box is offered this
            // vehicle's code and not that of a partner chosen earlier.
            s_.m.sifkupdob = kupdob;
        }
    }
}

void Vozila::takenOver(const data::RegisterRecord &row)
{
    publish(row);
}

// The register itself runs on the service container, so the partner table needs its own route.
// Other lookups go to the base class.
std::optional<QString> Vozila::lookedUpName(const ui::RegisterLookup &l, const QString &code) const
{
    if (l.table != u"kupdob")
        return RegisterForm::lookedUpName(l, code);
    // the owners are partners of the trade container
    const data::Found<Owner> o = findOwner(s_.trade(), code);
    return o ? std::optional(o->naziv) : std::nullopt;
}

// Other code boxes get no offer from here.
std::optional<QString> Vozila::codeOffered(const ui::RegisterField &f)
{
    if (f.name != u"vlasnik")
        return std::nullopt;
    return s_.m.sifkupdob;
}

void Vozila::codeChosen(const ui::RegisterField &f, const QString &code, const QString &)
{
    if (f.name != u"vlasnik")
        return;
    // A blank or unknown code clears the address and place, while the partner publics keep their
    // last values.
    const data::Found<Owner> o = code.trimmed().isEmpty() ? data::Found<Owner>(data::Outcome::refused({}))
                                                          : findOwner(s_.trade(), code);
    if (o)
        chooseOwner(s_.m, *o);
    ownerAddress_->setText(o ? o->adresa : QString());
    ownerPlace_->setText(o ? o->mesto : QString());
}

Vozila::Written Vozila::write(const Entry &entry)
{
    Vozilo v;
    // This must come before the assignments below, which replace the two numbers and set the
    // owner's name.
    vehicleFields().assign(v, entry.values);
    // the number boxes hold decimals
    v.km = int(core::Decimal::fromVariant(entry.values.value(u"km"_s)).toLongLong());
    v.godiste = int(core::Decimal::fromVariant(entry.values.value(u"godiste"_s)).toLongLong());
    // The name is taken from the looked-up box and stored with the vehicle, so the list needs no
    // partner query. A name of 34 characters loses its last four.
    v.imevlas = ownerName_->text().left(kOwnerWidth);
    // entry.loaded carries the values as first read, and the outcome may come back as Changed or
    // Gone.
    const SavedVehicle saved = saveVehicle(s_, v, entry.id, entry.loaded);
    using Outcome = SavedVehicle::Outcome;
    Written w;
    w.id = saved.id;
    switch (saved.outcome) {
    case Outcome::Written: w.outcome = Written::Outcome::Written; break;
    case Outcome::NoFreeCode: w.outcome = Written::Outcome::NoFreeCode; break;
    case Outcome::Changed: w.outcome = Written::Outcome::Changed; break;
    case Outcome::Gone: w.outcome = Written::Outcome::Gone; break;
    // The form's outcome keeps its default, since the user is told here. The entry returns to the
    // plate with its text selected, ready to be typed over.
    case Outcome::PlateTaken:
        message(plateTakenTitle(), plateTakenText());
        plate_->setFocus();
        plate_->selectAll();
        break;
    case Outcome::NotWritten: break;
    }
    return w;
}

bool Vozila::removeEntry(const data::RegisterRecord &row)
{
    return deleteVehicle(s_, row.id);
}

bool Vozila::eventFilter(QObject *watched, QEvent *e)
{
    // The check is skipped while browsing, while the window is hidden, and while an earlier
    // refusal is still being handled.
    if (watched == plate_ && e->type() == QEvent::FocusOut && mode() != Mode::Browse && isVisible() && !plateRefused_) {
        // Switching to another window or opening a popup is not leaving the box. In Edit the
        // vehicle's own id is passed along; a new vehicle has none, so its plate is compared with
        // all of them.
        const Qt::FocusReason why = static_cast<QFocusEvent *>(e)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason
            && plateTaken(s_.service(), plate_->text(), mode() == Mode::Edit ? editing_ : std::nullopt)) {
            // the plate is another vehicle's: said once, and the box keeps the focus
            plateRefused_ = true;
            // The message waits until the focus change is complete; setting the focus from inside
            // it would be undone. plateRefused_ stays true until the box has the focus back, so
            // focus events caused by the message do not start a second refusal.
            QTimer::singleShot(0, this, [this] {
                message(plateTakenTitle(), plateTakenText());
                plate_->setFocus();
                plate_->selectAll();
                plateRefused_ = false;
            });
        }
    }
    if (watched == byOwner_ && e->type() == QEvent::FocusIn)
        ownerFoundAt_.reset();  // entering the box again starts a new search
    // Focus events are only watched here and go on, so the boxes still handle them.
    return RegisterForm::eventFilter(watched, e);
}

void Vozila::searchNearest(QLineEdit *box)
{
    // editingFinished can come twice for one text, on Enter and again when the box is left. The
    // modified flag lets the first through and, once cleared, stops the second from moving the
    // list again.
    if (!box->isModified() || box->text().trimmed().isEmpty())
        return;
    box->setModified(false);
    // The plate box selects plate order; the other box connected to this method is the chassis
    // one.
    const VehicleOrder order = box == byPlate_ ? VehicleOrder::Plate : VehicleOrder::Chassis;
    showFound(nearestVehicle(s_.service(), order, box->text()),
              order == VehicleOrder::Plate ? u"registra"_s : u"sasija"_s);
}

// Each press goes on from the code found last. If a name matches vehicles 12 and 40, the first
// press shows 12, the second 40, and the third finds nothing and clears the position, so the
// fourth shows 12 again.
void Vozila::nadji()
{
    const std::optional<FoundVehicle> f = findByOwnerName(s_.service(), byOwner_->text(), ownerFoundAt_);
    ownerFoundAt_ = f ? std::optional(f->sifra) : std::nullopt;
    showFound(f ? std::optional(f->id) : std::nullopt, u"sifra"_s);
}

void Vozila::toggleMark(const QPoint &at)
{
    // For a scrolling view the signal gives the position in viewport coordinates, which is what
    // indexAt() expects. A click below the last row gives an invalid index and changes nothing.
    const QModelIndex index = list()->indexAt(at);
    if (!index.isValid())
        return;
    // A right click need not move the current row, and currentRow() below must return the row that
    // was clicked.
    list()->setCurrentIndex(index);
    // The row is shown again only when the mark was really switched, so that the list takes up its
    // new colour.
    if (const std::optional<data::RegisterRecord> r = currentRow(); r && toggleNotesMark(s_, r->id))
        showRow(r->id);
}

void Vozila::napomena()
{
    const std::optional<data::RegisterRecord> r = currentRow();
    if (!r)
        return;
    // Sets the publics to this vehicle before its notes open.
    publish(*r);
    // The parent is this window's parent, not this window, so the notes can stay open after the
    // register closes. show() returns at once, and the window frees itself when closed.
    auto *notes = new Napomena(s_, VehicleNotes::load(s_.service(), r->text(u"sifra"_s)), parentWidget());
    notes->setAttribute(Qt::WA_DeleteOnClose);
    notes->show();
}

}  // namespace zuzaro
