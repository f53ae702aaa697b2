/*
 * Looks up, saves and deletes vehicles in the service container, and keeps the dated notes of
 * each. The single-query lookups need only a database; whatever writes runs as a unit of work on
 * the session, whose body may be repeated, so results kept outside it are set anew on each run.
 * Saving and note writing compare with what was loaded, so that another workstation's change is
 * reported and not overwritten. Notes belong to a vehicle by its code, and vozila.napomena carries
 * a mark "D" that can be set by hand and is set again whenever notes are written.
 */
#include "zuzaro/proc/core/vehicles.h"

#include "common/core/texts.h"
#include "common/data/registertable.h"
#include "common/trade/lookup.h"
#include "common/trade/partners.h"
#include "zuzaro/proc/core/unitofwork.h"

#include <QSqlQuery>

namespace zuzaro {
namespace {

const QString kVozila = QStringLiteral("vozila");
const QString kWarning = QStringLiteral("Upozorenje");
constexpr int kOwnerNameWidth = 30;  // vozila.imevlas

// Built inside noteFields() on first use, so this reference is valid whatever the order of static
// initialisation.
const data::FieldMap<VehicleNote> &kNapomena = noteFields();

// Both load() and the check in write() read through here: the same columns in the same order, so
// two readings differ only when the notes do.
QList<VehicleNote> storedNotes(const data::Database &db, const QString &vozilo)
{
    return kNapomena.all(db,
                         QStringLiteral("SELECT * FROM napomena WHERE vozilo = ? ORDER BY ")
                             + db.orderBy(u"napomena", u"vozilo"),
                         {vozilo.trimmed()});
}

}  // namespace

// write() deletes a vehicle's notes and inserts them again through this map, so a column not
// listed here would lose its value on each save.
const data::FieldMap<VehicleNote> &noteFields()
{
    static const data::FieldMap<VehicleNote> fields{
        {QStringLiteral("vozilo"), &VehicleNote::vozilo},
        {QStringLiteral("datum"), &VehicleNote::datum},
        {QStringLiteral("vreme"), &VehicleNote::vreme},
        {QStringLiteral("napomena"), &VehicleNote::napomena},
    };
    return fields;
}

// Serves both reading and saving. saveVehicle() takes out the columns that a form must not write.
const data::FieldMap<Vozilo> &vehicleFields()
{
    static const data::FieldMap<Vozilo> fields{
        {QStringLiteral("sifra"), &Vozilo::sifra},         {QStringLiteral("marka"), &Vozilo::marka},
        {QStringLiteral("tip"), &Vozilo::tip},             {QStringLiteral("registra"), &Vozilo::registra},
        {QStringLiteral("sasija"), &Vozilo::sasija},       {QStringLiteral("motor"), &Vozilo::motor},
        {QStringLiteral("km"), &Vozilo::km},               {QStringLiteral("vlasnik"), &Vozilo::vlasnik},
        {QStringLiteral("imevlas"), &Vozilo::imevlas},     {QStringLiteral("godiste"), &Vozilo::godiste},
        {QStringLiteral("snaga"), &Vozilo::snaga},         {QStringLiteral("zapremina"), &Vozilo::zapremina},
        {QStringLiteral("datgar"), &Vozilo::datgar},       {QStringLiteral("menjac"), &Vozilo::menjac},
        {QStringLiteral("klima"), &Vozilo::klima},         {QStringLiteral("tipmot"), &Vozilo::tipmot},
        {QStringLiteral("napomena"), &Vozilo::napomena},
    };
    return fields;
}

data::Found<Vozilo> findVehicle(const data::Database &db, const QString &sifra)
{
    data::Found<Vozilo> v = trade::findByCode(db, vehicleFields(), kVozila, QStringLiteral("sifra"), u"sifra", sifra,
                                              QStringLiteral("Zao mi je ali takvo vozilo ne postoji"));
    // Keeps the text of the refusal but gives it this module's title.
    if (!v)
        return data::Outcome::refused(v.refusal().text, kWarning);
    return v;
}

// Only a proposal to show: saveVehicle() ignores the code in the form and takes the next one when
// it inserts, so the stored code may be another.
QString proposedVehicleCode(data::Database &db)
{
    return data::RegisterTable(db, kVozila, QStringLiteral("sifra")).nextCode();
}

bool plateTaken(const data::Database &db, const QString &registra, std::optional<qint64> except)
{
    // Only trailing blanks are dropped; a leading one still makes a different plate.
    const QString plate = core::trimmedRight(registra);
    // A blank plate never counts as taken, so several vehicles may be without one.
    if (plate.trimmed().isEmpty())
        return false;
    // `except` is the vehicle being saved, which may keep its own plate. For a new one the id
    // compared is 0, which relies on no row having that id.
    return db.scalar(QStringLiteral("SELECT 1 FROM vozila WHERE registra = ? AND id <> ? LIMIT 1"),
                     {plate, except.value_or(0)})
        .isValid();
}

QString plateTakenText()
{
    return QStringLiteral("Vec postoji takva registarska oznaka");
}

QString plateTakenTitle()
{
    return QStringLiteral("Poruka!");
}

// Exact match: "d", an empty text and "D" with a blank behind it are all refused.
bool klimaValid(const QString &klima)
{
    return klima == u"D" || klima == u"N";
}

QString klimaText()
{
    return QStringLiteral("Morate uneti D/N");
}

QString klimaTitle()
{
    return QStringLiteral("Obratiter paznju!!!");
}

data::Found<Owner> findOwner(const data::Database &trade, const QString &kupdob)
{
    // The code as typed: "12" is not the partner "00012".
    const data::Found<trade::Partner> p = trade::findPartner(trade, kupdob);
    // The lookup may return a partner whose code differs from the typed one, hence the second
    // comparison.
    if (!p || p->kupdob != core::trimmedRight(kupdob).trimmed())
        return data::Outcome::refused(QStringLiteral("Zao mi je ali takav komitent ne postoji"), trade::lookupTitle());
    // The name is cut to the width of the vehicle's owner column, so a name of 34 characters loses
    // its last 4.
    return Owner{p->kupdob, p->naziv.left(kOwnerNameWidth), p->adresa, p->mesto};
}

std::optional<qint64> nearestVehicle(data::Database &db, VehicleOrder order, const QString &typed)
{
    // Any order other than Plate searches by chassis number.
    const QString field = order == VehicleOrder::Plate ? QStringLiteral("registra") : QStringLiteral("sasija");
    const std::optional<data::RegisterRecord> r =
        data::RegisterTable(db, kVozila, QStringLiteral("sifra")).firstFrom(field, core::trimmedRight(typed), field);
    if (!r)
        return std::nullopt;
    return r->id;
}

// Finds one vehicle a call. To go on, pass the code of the last one found as `after`; the search
// continues with higher codes and ends with nullopt.
std::optional<FoundVehicle> findByOwnerName(const data::Database &db, const QString &text,
                                            const std::optional<QString> &after)
{
    const QString needle = text.trimmed();
    if (needle.isEmpty())
        return std::nullopt;
    // Contains, letter case counting, on both engines: taking the text out changes the name.
    QString where = QStringLiteral("REPLACE(imevlas, ?, '') <> imevlas");
    // For the text "cent" the owner "Auto centar" becomes "Auto ar", which differs, so it is
    // found; "CENT" takes nothing out and does not match. Characters such as % and _ have no
    // special meaning here, as they would with LIKE.
    QVariantList binds{needle};
    if (after) {
        where += QStringLiteral(" AND sifra > ?");
        // Appended second, as its placeholder stands after the one for the text.
        binds << *after;
    }
    // The order must be by the column that `after` is compared with, or continuing would skip
    // vehicles.
    QSqlQuery q = db.exec(QStringLiteral("SELECT id, sifra FROM vozila WHERE %1 ORDER BY %2 LIMIT 1")
                              .arg(where, db.orderBy(u"vozila", u"sifra")),
                          binds);
    if (!q.next())
        return std::nullopt;
    return FoundVehicle{q.value(0).toLongLong(), q.value(1).toString()};
}

// Inserts when `id` is empty, otherwise updates that row. With `loaded` the update is refused if
// the row has changed since it was read; without it the row is overwritten unchecked.
SavedVehicle saveVehicle(Session &s, const Vozilo &v, std::optional<qint64> id, const data::RegisterRecord *loaded)
{
    using Outcome = SavedVehicle::Outcome;
    data::Database &db = s.service();
    data::RegisterTable table(db, kVozila, QStringLiteral("sifra"));
    QVariantMap values = vehicleFields().bound(db, kVozila, v);
    // The code is never taken from the form: a new vehicle gets the next one and an existing one
    // keeps its own.
    values.remove(QStringLiteral("sifra"));
    // The mark belongs to toggleNotesMark() and VehicleNotes::write(); a save must not put back an
    // old one.
    values.remove(QStringLiteral("napomena"));
    // datgar is written only with a new vehicle; an update leaves the stored date alone.
    if (id)
        values.remove(QStringLiteral("datgar"));
    SavedVehicle saved;
    const bool done = runUnit(s, db, [&](UnitOfWork &) {
        // Clears what an earlier run of the body left, such as an id from an insert that was not
        // kept.
        saved = {};
        // Asked inside the unit, on every run, so that a repeat sees plates saved in the meantime.
        if (plateTaken(db, v.registra, id)) {
            saved.outcome = Outcome::PlateTaken;
            return false;
        }
        if (!id) {
            // A new row starts without the notes mark.
            values.insert(QStringLiteral("napomena"), QString());
            const data::RegisterTable::Insert in = table.insertWithNextCode(values);
            if (in.outcome != data::RegisterTable::Insert::Outcome::Inserted) {
                saved.outcome = Outcome::NoFreeCode;
                return false;
            }
            saved.id = in.id;
            saved.sifra = in.code;
            return true;
        }
        saved.id = *id;
        if (loaded) {
            // Only the fields written are compared: the notes mark is the right click's.
            const data::RegisterTable::Update u = table.update(*id, values, *loaded);
            if (u != data::RegisterTable::Update::Written) {
                saved.outcome = u == data::RegisterTable::Update::Changed ? Outcome::Changed : Outcome::Gone;
                return false;
            }
        } else if (!table.update(*id, values)) {
            saved.outcome = Outcome::Gone;
            return false;
        }
        // Read back from the row because the code was removed from `values` above.
        saved.sifra = db.scalar(QStringLiteral("SELECT sifra FROM vozila WHERE id = ?"), {*id}).toString();
        return true;
    });
    // Set only after the commit. When the unit fails for a reason the body did not record, the
    // outcome stays at the default of SavedVehicle.
    if (done)
        saved.outcome = Outcome::Written;
    return saved;
}

QString vehicleOnOrdersText()
{
    return QStringLiteral("Vozilo postoji na radnim nalozima i ne moze se obrisati!");
}

// False covers a refusal because of orders, a vehicle already gone and a unit not written; only
// the first shows a message here.
bool deleteVehicle(Session &s, qint64 id)
{
    data::Database &db = s.service();
    bool onOrders = false;
    const bool done = runUnit(s, db, [&](UnitOfWork &uow) {
        // Locks the same row as VehicleNotes::write(), so notes cannot be added between the checks
        // and the deletes.
        if (!rolock(uow, kVozila, QStringLiteral("id = ?"), {id}))
            return false;
        // Orders and notes refer to the vehicle by code, not by id, so the code is needed before
        // the row goes.
        const QVariant sifra = db.scalar(QStringLiteral("SELECT sifra FROM vozila WHERE id = ?"), {id});
        if (!sifra.isValid())
            return false;  // gone already
        onOrders = db.scalar(QStringLiteral("SELECT 1 FROM nalozi WHERE vozilo = ? LIMIT 1"), {sifra}).isValid();
        if (onOrders)
            return false;
        db.exec(QStringLiteral("DELETE FROM vozila WHERE id = ?"), {id});
        // Nothing else reaches its notes, and a vehicle given its code later must not show them.
        db.exec(QStringLiteral("DELETE FROM napomena WHERE vozilo = ?"), {sifra});
        return true;
    });
    // Shown after the unit has ended, so the row is not held locked while the user reads.
    if (onOrders)
        s.ui().message(kWarning, vehicleOnOrdersText());
    return done;
}

// Returns the new mark: "D" when set, an empty text when cleared. nullopt is different and means
// that the vehicle is gone or nothing was written.
std::optional<QString> toggleNotesMark(Session &s, qint64 id)
{
    data::Database &db = s.service();
    std::optional<QString> mark;
    const bool done = writeInOneUnit(s, db, [&](UnitOfWork &) {
        mark.reset();
        // The database flips its own value, not one read earlier on a screen. Anything but 'D',
        // NULL included, turns into 'D'.
        if (db.exec(QStringLiteral("UPDATE vozila SET napomena = CASE WHEN napomena = 'D' THEN '' ELSE 'D' END "
                                   "WHERE id = ?"),
                    {id})
                .numRowsAffected()
            > 0)
            mark = db.scalar(QStringLiteral("SELECT napomena FROM vozila WHERE id = ?"), {id}).toString();
    });
    return done ? mark : std::nullopt;
}

// Two copies are kept: rows_ is what the window edits, stored_ is what the database held, for the
// comparison in write().
VehicleNotes VehicleNotes::load(const data::Database &db, const QString &vozilo)
{
    VehicleNotes n;
    n.vozilo_ = vozilo.trimmed();
    n.stored_ = storedNotes(db, n.vozilo_);
    n.rows_ = n.stored_;
    return n;
}

void VehicleNotes::add(const QString &text, const QDateTime &now)
{
    rows_.append(VehicleNote{});
    // Appends an empty note and lets change() fill it, so new and edited notes are stamped by the
    // same code.
    change(rows_.size() - 1, text, now);
}

// An edit replaces the date and time of the note with `now`; the earlier ones are not kept. `row`
// must be a valid index, as it is not checked.
void VehicleNotes::change(qsizetype row, const QString &text, const QDateTime &now)
{
    VehicleNote &n = rows_[row];
    n.vozilo = vozilo_;
    n.datum = now.date();
    n.vreme = now.time().toString(QStringLiteral("HH:mm:ss"));
    n.napomena = core::trimmedRight(text);
}

void VehicleNotes::remove(qsizetype row)
{
    // Touches only the list in memory; the row leaves the database with the next write().
    rows_.removeAt(row);
}

QString VehicleNotes::changedText()
{
    return QStringLiteral("Napomene ovog vozila je u medjuvremenu upisala druga radna stanica. "
                          "Vase napomene nisu upisane: ostaju u prozoru, a upisane cete videti "
                          "kada ponovo otvorite napomene.");
}

// Replaces all notes of the vehicle with rows_. On Changed and NotWritten both lists stay as they
// were, so the user's text is not lost.
VehicleNotes::Written VehicleNotes::write(Session &s)
{
    data::Database &db = s.service();
    bool changed = false;
    const bool done = runUnit(s, db, [&](UnitOfWork &uow) {
        changed = false;
        // The vehicle's row is the turnstile of its notes' writers.
        if (!rolock(uow, kVozila, QStringLiteral("sifra = ?"), {vozilo_}))
            return false;
        // Compared after the lock is taken: an earlier check would miss notes saved by another
        // workstation while this one waited.
        if (storedNotes(db, vozilo_) != stored_) {
            changed = true;
            return false;
        }
        // The whole list is replaced, so edits, additions and removals need no separate handling.
        db.exec(QStringLiteral("DELETE FROM napomena WHERE vozilo = ?"), {vozilo_});
        for (const VehicleNote &n : rows_)
            kNapomena.insert(db, QStringLiteral("napomena"), n);
        // Brings the mark in line with the notes: "D" when there is at least one, empty when the
        // last was removed. This overrides a mark set by toggleNotesMark().
        db.exec(QStringLiteral("UPDATE vozila SET napomena = ? WHERE sifra = ?"),
                {rows_.isEmpty() ? QString() : QStringLiteral("D"), vozilo_});
        return true;
    });
    if (changed) {
        s.ui().message(QStringLiteral("Obavestenje"), changedText());
        return Written::Changed;
    }
    if (!done)
        return Written::NotWritten;
    // What was just written becomes the basis for comparison, so the same window can save again
    // without meeting its own change.
    stored_ = rows_;
    return Written::Written;
}

}  // namespace zuzaro
