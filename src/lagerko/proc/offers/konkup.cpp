/*
 * Keeps a customer's notes and goods requests, with the buffers held by the caller between calls.
 * New notes go to konkup in one unit and are flagged only once it has succeeded, so a failed write
 * can be repeated with the same list. Request lines are filled from the registers and the stock of
 * one warehouse, refreshed when needed, and saved together under one number drawn from poruc.
 */
#include "lagerko/proc/offers/konkup.h"

#include "common/data/unitofwork.h"
#include "common/trade/goods.h"
#include "common/trade/partners.h"
#include "common/trade/stock.h"

#include <QSqlQuery>

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

QString timeOf(const QDateTime &at)
{
    // Two digits to each part, so the times of one day sort correctly as text too.
    return at.time().toString(u"HH:mm:ss"_s);
}

}  // namespace

QList<ContactNote> contactNotes(const data::Database &db, const QString &kupdob)
{
    QList<ContactNote> notes;
    QSqlQuery q = db.exec(u"SELECT kupdob, datum, vreme, napomena, zvao FROM konkup WHERE kupdob = ? ORDER BY id"_s,
                          {kupdob.trimmed()});
    // The closing true marks the note as stored, which makes upisiNapomene pass over it.
    while (q.next())
        notes.append({q.value(0).toString(), q.value(1).toDate(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString(), true});
    return notes;
}

bool upisiNapomene(data::Database &db, data::Prompts &ui, QList<ContactNote> &notes)
{
    const bool written = data::runUnit(db, ui, [&](data::UnitOfWork &uow) {
        for (const ContactNote &n : notes)
            if (!n.stored)
                uow.db().exec(u"INSERT INTO konkup (kupdob, datum, vreme, napomena, zvao) VALUES (?, ?, ?, ?, ?)"_s,
                              {n.kupdob, n.datum, n.vreme, n.napomena, n.zvao});
        return true;
    });
    // Set after the unit, not inside it: a note flagged in a unit that then failed would be
    // skipped by the next attempt and lost.
    if (written)
        for (ContactNote &n : notes)
            n.stored = true;
    return written;
}

RequestLine requestLine(const data::Database &db, const QString &kupdob, const QString &sifrob, const Decimal &kolicina,
                        const QDateTime &at)
{
    // The empty braces are nazrob, cena and rabat, in field order; the partner gives rabat,
    // refreshRequestLine the other two.
    RequestLine line{at.date(), timeOf(at), kupdob.trimmed(), sifrob.trimmed(), {}, kolicina, {}, {}};
    if (const data::Found<trade::Partner> p = trade::findPartner(db, line.kupdob))
        line.rabat = p->rangk;
    refreshRequestLine(db, line);
    return line;
}

void refreshRequestLine(const data::Database &db, RequestLine &line)
{
    const data::Found<trade::Artikal> a = trade::findArticle(db, line.sifrob);
    // Name and price are overwritten even when nothing is found, so values of an earlier article
    // cannot linger; quantity and rebate stay.
    line.nazrob = a ? a->naziv.left(30) : QString();
    const std::optional<trade::StockRow> row = trade::stockRow(db, u"01"_s, line.sifrob);
    line.cena = row ? row->procen.rounded(2) : Decimal();
}

std::optional<qint64> upisiZahtev(data::Database &db, data::Prompts &ui, const QString &kupdob,
                                  const QList<RequestLine> &lines, const QDateTime &at)
{
    qint64 number = 0;
    const bool written = data::runUnit(db, ui, [&](data::UnitOfWork &uow) {
        return uow.retrying([&] {
            // the counter row stays locked from the draw to the end of the unit
            data::findOrCreate(uow, u"poruc"_s, {}, [&] {
                // Raises and reads the counter in one statement: 41 gives 42, and a null counter
                // gives 1. No row returned means poruc is still empty.
                QSqlQuery q = uow.db().exec(u"UPDATE poruc SET brojac = COALESCE(brojac, 0) + 1 RETURNING brojac"_s);
                if (!q.next())
                    return false;
                number = q.value(0).toLongLong();
                return true;
            });
            // The whole batch takes the partner and time of the save, not those held in each line.
            for (const RequestLine &l : lines)
                uow.db().exec(u"INSERT INTO poruceno (brojac, kupdob, sifrob, datum, vreme, kolicina, cena) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                              {number, kupdob.trimmed(), l.sifrob, at.date(), timeOf(at), l.kolicina.toString(3),
                               l.cena.toString(2)});
        });
    });
    if (!written)
        return std::nullopt;
    return number;
}

QList<QVariantMap> earlierRequests(const data::Database &db, const QString &kupdob)
{
    QList<QVariantMap> rows;
    // The left join keeps requests whose article has left roba, with an empty name. Lines of one
    // batch share date and time, so p.id keeps their order.
    QSqlQuery q = db.exec(u"SELECT p.datum, p.vreme, p.sifrob, r.naziv, p.kolicina FROM poruceno p "
                          "LEFT JOIN roba r ON r.sifrob = p.sifrob WHERE p.kupdob = ? ORDER BY p.datum, p.vreme, p.id"_s,
                          {kupdob.trimmed()});
    while (q.next())
        rows << QVariantMap{{u"datum"_s, q.value(0).toDate()},
                            {u"vreme"_s, q.value(1).toString()},
                            {u"sifrob"_s, q.value(2).toString()},
                            {u"nazrob"_s, q.value(3).toString().left(30)},
                            {u"kolicina"_s, QVariant::fromValue(Decimal::fromVariant(q.value(4)))}};
    return rows;
}

}  // namespace lagerko
