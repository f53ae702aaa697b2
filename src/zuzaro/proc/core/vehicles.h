#pragma once

#include "common/data/fieldmap.h"
#include "common/data/outcome.h"
#include "common/data/registertable.h"
#include "zuzaro/proc/core/session.h"

#include <QDate>

#include <optional>

namespace zuzaro {

// A vehicle of the workshop (zuzaro!vozila).
struct Vozilo {
    QString sifra, marka, tip, registra, sasija, motor;
    int km = 0;
    QString vlasnik, imevlas;  // the owner's partner code and name as last saved
    int godiste = 0;
    QString snaga, zapremina;
    QDate datgar;
    int menjac = 1;  // 1 automatic, 2 manual
    QString klima = QStringLiteral("D");
    int tipmot = 0;  // 1 diesel, 2 petrol
    QString napomena;  // "D": marked as having notes
};

const data::FieldMap<Vozilo> &vehicleFields();

// The vehicle of `sifra` (the whole code, without its blanks); refused with
// "Zao mi je ali takvo vozilo ne postoji" when there is none.
data::Found<Vozilo> findVehicle(const data::Database &db, const QString &sifra);

// The code "Unos" proposes: the highest code plus one in six digits
// ("000001" in an empty register); empty when "999999" is taken. The code a
// new vehicle gets is drawn again as it is written.
QString proposedVehicleCode(data::Database &db);

// A vehicle other than row `except` that has this plate (all of it); an
// empty plate is never taken.
bool plateTaken(const data::Database &db, const QString &registra, std::optional<qint64> except = {});
QString plateTakenText();   // "Vec postoji takva registarska oznaka"
QString plateTakenTitle();  // "Poruka!"

// "Ima klimu:" holds "D" or "N"; otherwise "Morate uneti D/N".
bool klimaValid(const QString &klima);
QString klimaText();
QString klimaTitle();

// The vehicle's owner as the register shows it, from kupdob: name (cut to
// the 30 characters imevlas keeps), address and place. Refused with "Zao mi
// je ali takav komitent ne postoji" for a code no partner has, matched
// whole as it is typed.
struct Owner {
    QString kupdob, naziv, adresa, mesto;
};
data::Found<Owner> findOwner(const data::Database &trade, const QString &kupdob);

// The nearest-key searches of the register: the first vehicle in the order
// of the field whose value is `typed` or sorts after it; none past the last.
enum class VehicleOrder { Plate, Chassis };
std::optional<qint64> nearestVehicle(data::Database &db, VehicleOrder order, const QString &typed);

// "Nađi" by the owner's name: the first vehicle in code order whose stored
// owner name contains `text` (trimmed; letter case counts), after the code
// `after` on a repeat press. An empty text finds nothing.
struct FoundVehicle {
    qint64 id = 0;
    QString sifra;
};
std::optional<FoundVehicle> findByOwnerName(const data::Database &db, const QString &text,
                                            const std::optional<QString> &after = {});

// "Prihvati": a new vehicle (no `id`) under the next free code, drawn now,
// so two workstations adding at once never share one; its notes mark blank.
// An edit rewrites every field but the code, the notes mark and the
// guarantee date, and only while the row still holds what `loaded` read of
// it (Changed, writing nothing, otherwise). A plate another vehicle has is
// refused in both (PlateTaken, nothing written, nothing said).
struct SavedVehicle {
    enum class Outcome { Written, PlateTaken, NoFreeCode, Changed, Gone, NotWritten };
    Outcome outcome = Outcome::NotWritten;  // NotWritten: the user gave up or was told why
    qint64 id = 0;
    QString sifra;
};
SavedVehicle saveVehicle(Session &s, const Vozilo &v, std::optional<qint64> id = {},
                         const data::RegisterRecord *loaded = nullptr);

// "Brisanje" answered "Da": refused while a work order names the vehicle
// (the user is told), then nothing changes. Its notes go with it, so a
// vehicle that later gets its code starts without them. False when nothing
// was deleted.
bool deleteVehicle(Session &s, qint64 id);
QString vehicleOnOrdersText();

// The right click on the list: the notes mark of the vehicle in row `id`,
// "D" to blank and anything else to "D", as stored, written at once. The
// mark now stored, or nothing when it was not written.
std::optional<QString> toggleNotesMark(Session &s, qint64 id);

// One note of a vehicle (zuzaro!napomena).
struct VehicleNote {
    QString vozilo;
    QDate datum;
    QString vreme;  // hh:mm:ss
    QString napomena;
    friend bool operator==(const VehicleNote &, const VehicleNote &) = default;
};

const data::FieldMap<VehicleNote> &noteFields();

// The notes of one vehicle as its notes window edits them: read when the
// window opens, changed in the window alone, stored by "Upisi u bazu". Each
// window keeps its own, so a second window or another vehicle chosen in the
// register changes nothing here.
class VehicleNotes {
public:
    static VehicleNotes load(const data::Database &db, const QString &vozilo);

    const QString &vozilo() const { return vozilo_; }
    const QList<VehicleNote> &rows() const { return rows_; }
    // "Unos" and "Ispravka" stored as the note box is left: the note dated now.
    void add(const QString &text, const QDateTime &now);
    void change(qsizetype row, const QString &text, const QDateTime &now);
    void remove(qsizetype row);
    // Changed since they were read or last written.
    bool unsaved() const { return rows_ != stored_; }

    enum class Written { Written, Changed, NotWritten };
    // "Upisi u bazu": the vehicle's stored notes are replaced by these and
    // its mark set ("D", blank for no notes), all in one unit, only while
    // the stored notes are still those this window read or last wrote
    // (Changed, writing nothing, when another workstation wrote others
    // meanwhile; the user is told). NotWritten: the user gave up or was told
    // why.
    Written write(Session &s);
    static QString changedText();

private:
    QString vozilo_;
    QList<VehicleNote> stored_;  // as read or last written
    QList<VehicleNote> rows_;
};

}  // namespace zuzaro
