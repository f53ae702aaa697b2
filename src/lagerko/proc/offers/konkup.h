#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"
#include "common/data/prompts.h"

#include <QDate>
#include <QDateTime>

#include <optional>

namespace lagerko {

using core::Decimal;

// The contact with a customer: its notes (konkup) and its requests for
// goods, saved in numbered batches (poruceno, counter poruc).

// A note of the notes buffer: `stored` once it is in konkup (it is then
// never changed, deleted or written again).
struct ContactNote {
    QString kupdob;
    QDate datum;
    QString vreme;  // hh:mm:ss
    QString napomena, zvao;
    bool stored = false;
};

// The partner's notes in the order they were written.
QList<ContactNote> contactNotes(const data::Database &db, const QString &kupdob);
// Writes the notes not yet stored, in order, in one unit; they are stored
// then. False when nothing was written (the user gave up, or the engine
// refused; the user was told).
bool upisiNapomene(data::Database &db, data::Prompts &ui, QList<ContactNote> &notes);

// A line of the request buffer.
struct RequestLine {
    QDate datum;
    QString vreme;
    QString kupdob, sifrob, nazrob;  // nazrob: the article's first 30 characters
    Decimal kolicina, cena, rabat;   // cena: procen in warehouse "01"; rabat: the partner's rangk
};

// A request line of `sifrob` for the partner at `kolicina`, entered at `at`:
// its name, its price in warehouse "01" (0 without a stock row there) and
// the partner's default rebate (0 for a partner not in the register).
RequestLine requestLine(const data::Database &db, const QString &kupdob, const QString &sifrob, const Decimal &kolicina,
                        const QDateTime &at);
// The line with its article read again (after its quantity changed).
void refreshRequestLine(const data::Database &db, RequestLine &line);

// "Upisi u bazu": draws the next batch number from poruc (its row made when
// missing) and writes every line under it for `kupdob`, dated and timed
// `at`, in one unit, so no two workstations get one number. An empty buffer
// still takes a number. The number; none when nothing was written.
std::optional<qint64> upisiZahtev(data::Database &db, data::Prompts &ui, const QString &kupdob,
                                  const QList<RequestLine> &lines, const QDateTime &at);

// The partner's saved requests, by date and time (datum, vreme, sifrob,
// nazrob, kolicina).
QList<QVariantMap> earlierRequests(const data::Database &db, const QString &kupdob);

}  // namespace lagerko
