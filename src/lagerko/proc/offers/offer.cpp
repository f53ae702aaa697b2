/*
 * Stores, loads, prices, numbers, deletes and copies offers. Loading maps a zagpon row and its
 * ponstav rows into an Offer; the entry works its lines out through offerLine, and saveOffer
 * writes the header with fresh totals and replaces the lines as a whole. Saving, deleting and
 * copying each run as one unit, and work on an existing header for saving or deletion starts by
 * locking it. Lines hang on a header by number and warehouse together, so whatever changes either
 * must also clear the lines under the old pair.
 */
#include "lagerko/proc/offers/offer.h"

#include "common/core/texts.h"
#include "common/data/fieldmap.h"
#include "common/trade/editclaim.h"
#include "lagerko/proc/unitofwork.h"

#include <QSqlQuery>

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

// The map serves both directions: offerHeader reads through it and headerRow binds from it. A
// column that the entry should also write has to be named in headerRow as well.
const data::FieldMap<OfferHeader> kHeader{
    {u"brdok"_s, &OfferHeader::brdok},   {u"magacin"_s, &OfferHeader::magacin}, {u"datum"_s, &OfferHeader::datum},
    {u"valuta"_s, &OfferHeader::valuta}, {u"kupdob"_s, &OfferHeader::kupdob},   {u"nazkom"_s, &OfferHeader::nazkom},
    {u"euro"_s, &OfferHeader::euro, 2},  {u"obrpor"_s, &OfferHeader::obrpor},   {u"rokpla"_s, &OfferHeader::rokpla},
    {u"radnik"_s, &OfferHeader::radnik}, {u"izjava"_s, &OfferHeader::izjava},   {u"datizj"_s, &OfferHeader::datizj},
    {u"razduz"_s, &OfferHeader::razduz}, {u"r1"_s, &OfferHeader::r1},
};

// A stored line, with its article's name and unit (rnaziv, rjm) from roba.
const data::FieldMap<OfferLine> kLine{
    {u"brdok"_s, &OfferLine::brdok},         {u"sifrob"_s, &OfferLine::sifrob},
    {u"magacin"_s, &OfferLine::magacin},     {u"datum"_s, &OfferLine::datum},
    {u"kupdob"_s, &OfferLine::kupdob},       {u"kolicina"_s, &OfferLine::kolicina, 3},
    {u"ncena"_s, &OfferLine::ncena, 6},      {u"npcena"_s, &OfferLine::npcena, 6},
    {u"pcena"_s, &OfferLine::pcena, 6},      {u"rabat"_s, &OfferLine::rabat, 2},
    {u"marza"_s, &OfferLine::marza, 2},      {u"tarifa"_s, &OfferLine::tarifa},
    {u"stopa"_s, &OfferLine::stopa, 2},      {u"porez"_s, &OfferLine::porez, 6},
    {u"cenasapor"_s, &OfferLine::cenasapor, 6}, {u"pvrednost"_s, &OfferLine::pvrednost, 6},
    {u"euro"_s, &OfferLine::euro, 2},        {u"obrpor"_s, &OfferLine::obrpor},
    {u"razduz"_s, &OfferLine::razduz},       {u"zavtros"_s, &OfferLine::zavtros, 2},
    {u"rnaziv"_s, &OfferLine::naziv},        {u"rjm"_s, &OfferLine::jm},
};

QList<OfferLine> storedLines(const data::Database &db, const QString &brdok, const QString &magacin)
{
    // The article's name and unit are aliased to the names kLine looks for, which keeps them apart
    // from the columns of p.*. The left join keeps a line whose article is gone from roba, and the
    // order by id gives rb its sequence.
    QList<OfferLine> lines = kLine.all(
        db.exec(u"SELECT p.*, r.naziv AS rnaziv, r.jm AS rjm FROM ponstav p LEFT JOIN roba r ON r.sifrob = p.sifrob "
                u"WHERE p.brdok = ? AND p.magacin = ? ORDER BY p.id"_s,
                {brdok.trimmed(), magacin.trimmed()}),
        &OfferLine::rb);
    // Replaces whatever value was read with quantity times final price: 2 at a cenasapor of 120
    // gives 240.
    for (OfferLine &l : lines)
        l.pvrednost = (l.kolicina * l.cenasapor).rounded(linescale::price);
    return lines;
}

// The header's row: what the entry shows and the totals of its lines.
QVariantMap headerRow(const data::Database &db, const OfferHeader &h, const QString &brdok, const QList<OfferLine> &lines)
{
    // Only the columns listed here are taken over as they stand; the texts are trimmed and cut to
    // length below. r1 is in neither group, so saving from the entry does not write it.
    QVariantMap v = kHeader.bound(db, u"zagpon"_s, h,
                                  {u"datum"_s, u"valuta"_s, u"euro"_s, u"obrpor"_s, u"rokpla"_s, u"datizj"_s});
    // An empty code also blanks nazkom below, so no customer name is stored without its code.
    const QString kupdob = h.kupdob.trimmed().left(6);
    v.insert(QVariantMap{{u"brdok"_s, brdok},
                         {u"magacin"_s, h.magacin.trimmed().left(5)},
                         {u"kupdob"_s, kupdob},
                         {u"nazkom"_s, kupdob.isEmpty() ? QString() : h.nazkom.trimmed().left(30)},
                         {u"radnik"_s, h.radnik.trimmed().left(4)},
                         {u"izjava"_s, h.izjava.trimmed().toUpper().left(15)},
                         {u"razduz"_s, h.razduz.trimmed().toUpper().left(1)}});
    // The totals are worked out from the lines at each save and not taken from the caller, so the
    // header row agrees with the lines written beside it.
    const LineTotals t = offerTotals(lines, h.obrpor);
    v.insert(QVariantMap{{u"nvred"_s, t.nabavna.toVariant(2)},
                         {u"marza"_s, t.marza.toVariant(2)},
                         {u"rabat"_s, t.rabat.toVariant(2)},
                         {u"pvred"_s, t.prodajna.toVariant(2)}});
    return v;
}

void insertLines(const data::Database &db, const OfferHeader &h, const QString &brdok, const QList<OfferLine> &lines)
{
    for (const OfferLine &l : lines) {
        QVariantMap row = kLine.bound(db, u"ponstav"_s, l);
        // The header's values override those the line carries. Without this, a line built before
        // the warehouse was changed would be stored under the old one, where loadOffer does not
        // look.
        row.insert(QVariantMap{{u"brdok"_s, brdok},
                               {u"sifrob"_s, l.sifrob.trimmed()},
                               {u"tarifa"_s, l.tarifa.trimmed()},
                               {u"magacin"_s, h.magacin.trimmed().left(5)},
                               {u"datum"_s, data::dateValue(h.datum)},
                               {u"kupdob"_s, h.kupdob.trimmed().left(6)},
                               {u"radnik"_s, h.radnik.trimmed().left(4)},
                               {u"razduz"_s, h.razduz.trimmed().toUpper().left(1)}});
        data::insertRow(db, u"ponstav"_s, row);
    }
}

void removeLines(const data::Database &db, const QString &brdok, const QString &magacin)
{
    // The number is compared as passed, untrimmed, so callers trim it first.
    db.exec(u"DELETE FROM ponstav WHERE brdok = ? AND magacin = ?"_s, {brdok, magacin.trimmed()});
}

// The header of a number locked to the end of the unit: its id and warehouse.
struct StoredHeader {
    qint64 id = 0;
    QString magacin;
};
std::optional<StoredHeader> lockedHeader(UnitOfWork &uow, const QString &brdok, bool &gaveUp)
{
    // Tells the two empty results apart: gaveUp is true when the lock was not obtained, and false
    // when the lock step passed but no header has this number. saveOffer reports a deleted offer
    // only in the second case.
    gaveUp = !rolock(uow, u"zagpon"_s, u"brdok = ?"_s, {brdok});
    if (gaveUp)
        return std::nullopt;
    // Read after the lock, so the id and warehouse stay valid until the unit ends.
    QSqlQuery q = uow.db().exec(u"SELECT id, magacin FROM zagpon WHERE brdok = ?"_s, {brdok});
    if (!q.next())
        return std::nullopt;
    return StoredHeader{q.value(0).toLongLong(), data::fieldvalue::text(q.value(1)).trimmed()};
}

// Adds the header under `brdok`, or under the next free number when another
// workstation holds that one; the number it went under.
QString insertHeader(const data::Database &db, QVariantMap row, QString brdok, bool &renumbered)
{
    renumbered = false;
    // Runs until an insert is accepted, looking up the highest number anew after each clash. If
    // 000124 is taken and the highest is 000130, the next try is 000131. The number in the row is
    // overwritten on each pass, so callers need not set it.
    for (;;) {
        row.insert(u"brdok"_s, brdok);
        if (db.insertOrIgnore(u"zagpon"_s, row))
            return brdok;
        renumbered = true;
        brdok = nextOfferNumber(db);
    }
}

void goneMeanwhile(Session &s, const QString &brdok)
{
    s.ui().message(u"Upozorenje"_s, u"Ponuda %1 je u medjuvremenu obrisana, nije upisana!"_s.arg(brdok));
}

}  // namespace

bool offerChargesVat(const QString &obrpor)
{
    // Anything but D, blank included, means no VAT; "d " still counts as D.
    return obrpor.trimmed().toUpper() == u"D";
}

QString nextOfferNumber(const data::Database &db)
{
    // by value: the leading digits of each number
    qint64 highest = 0;
    QSqlQuery q = db.exec(u"SELECT brdok FROM zagpon"_s);
    while (q.next()) {
        const QString n = q.value(0).toString().trimmed();
        qsizetype digits = 0;
        while (digits < n.size() && n.at(digits).isDigit())
            ++digits;
        // Compared as numbers because text order would put "99" above "000124". A tail is ignored,
        // so "000124/A" counts as 124, and a number that does not start with a digit counts as 0.
        highest = std::max(highest, n.left(digits).toLongLong());
    }
    // formsif adds the one itself: 130 gives "000131", and the 0 of an empty table gives "000001".
    return core::formsif(QString::number(highest), 6);
}

std::optional<OfferHeader> offerHeader(const data::Database &db, const QString &brdok)
{
    return kHeader.first(db, u"SELECT * FROM zagpon WHERE brdok = ?"_s, {brdok.trimmed()});
}

std::optional<Offer> loadOffer(const data::Database &db, const QString &brdok)
{
    std::optional<OfferHeader> h = offerHeader(db, brdok);
    if (!h)
        return std::nullopt;
    // The warehouse comes from the stored header, so the number alone is enough to call this.
    // Lines of the same number in another warehouse are not loaded.
    Offer o{*h, storedLines(db, h->brdok, h->magacin)};
    return o;
}

std::optional<OfferLine> offerLine(const OfferHeader &h, const LineInput &in)
{
    std::optional<OfferLine> l = goodsLine(in, offerChargesVat(h.obrpor));
    if (!l)
        return std::nullopt;
    l->euro = h.euro.rounded(2);
    // Stored in one clean form whatever the header holds: "d " becomes D, a blank becomes N.
    l->obrpor = offerChargesVat(h.obrpor) ? u"D"_s : u"N"_s;
    return l;
}

void repriceOfferLines(QList<OfferLine> &lines, const OfferHeader &h)
{
    for (OfferLine &l : lines) {
        // The last field is left empty, meaning no typed final price, so that price is worked out
        // anew under the header's present switch.
        LineInput in{l.sifrob, l.naziv, l.jm, l.tarifa, l.kolicina, l.ncena, l.npcena, l.pcena, l.rabat, l.stopa, {}};
        // A line that offerLine refuses, for instance one with quantity 0, stays as it was. rb and
        // zavtros are not part of the input and would be lost if not carried over.
        if (std::optional<OfferLine> again = offerLine(h, in)) {
            again->rb = l.rb;
            again->zavtros = l.zavtros;
            l = *again;
        }
    }
}

QList<LadderStep> markupLadder(Decimal ncena)
{
    QList<LadderStep> steps;
    // For a purchase price of 50 the steps run 50.00, 55.00, 60.00 and so on up to 150.00.
    for (int p = 0; p <= 200; p += 10)
        steps.append({QStringLiteral("%1").arg(p, 3), (ncena * (Decimal(100) + Decimal(p)) / Decimal(100)).rounded(2)});
    return steps;
}

LineTotals offerTotals(const QList<OfferLine> &lines, const QString &obrpor)
{
    return lineTotals(lines, offerChargesVat(obrpor));
}

SavedOffer saveOffer(Session &s, const Offer &o, bool isNew)
{
    SavedOffer saved;
    bool gone = false;
    const QString proposed = o.header.brdok.trimmed();
    const bool written = runUnit(s, [&](UnitOfWork &uow) {
        // Both results are reset at the start of the body, so that they describe this run alone.
        saved = {};
        gone = false;
        const data::Database &db = uow.db();
        QString brdok = proposed;
        QString storedMagacin;
        if (isNew) {
            // a number saved elsewhere meanwhile is waited for by the key
            brdok = insertHeader(db, headerRow(db, o.header, brdok, o.lines), brdok, saved.renumbered);
        } else {
            bool gaveUp = false;
            const std::optional<StoredHeader> stored = lockedHeader(uow, brdok, gaveUp);
            // Only a header that is really absent counts as gone; giving up on the lock also ends
            // the unit, but without the message about a deleted offer.
            gone = !gaveUp && !stored;
            if (!stored)
                return false;
            // Kept for the case of a changed warehouse. An offer moved from 01 to 02 has its lines
            // under 01 removed first; otherwise they would stay behind with no header pointing to
            // them.
            storedMagacin = stored->magacin;
            data::updateRow(db, u"zagpon"_s, stored->id, headerRow(db, o.header, brdok, o.lines));
        }
        // the lines of the number as it was stored and where it goes now
        if (!storedMagacin.isEmpty() && storedMagacin != o.header.magacin.trimmed())
            removeLines(db, brdok, storedMagacin);
        // Done for a new offer too: lines left under that number and warehouse would otherwise be
        // loaded as part of it.
        removeLines(db, brdok, o.header.magacin);
        insertLines(db, o.header, brdok, o.lines);
        saved.brdok = brdok;
        return true;
    });
    // The messages wait until the unit is over, so no row stays locked while the user reads them.
    if (gone)
        goneMeanwhile(s, proposed);
    saved.written = written;
    // brdok is set before the unit has ended and may be filled even if it then fails, so callers
    // must go by written.
    if (!written)
        return saved;
    if (saved.renumbered)
        s.ui().message(u"Obavestenje"_s, u"Broj ponude %1 je u medjuvremenu upisan sa drugog racunara. "
                                        u"Ponuda je upisana pod brojem %2."_s.arg(proposed, saved.brdok));
    return saved;
}

bool deleteOffer(Session &s, const QString &brdok)
{
    const QString number = brdok.trimmed();
    // held while the offer goes, so no entry opens it meanwhile
    std::optional<EditClaim> claim = EditClaim::take(s, u"zagpon"_s, QString(), number);
    if (!claim)
        return false;
    const bool deleted = runUnit(s, [&](UnitOfWork &uow) {
        bool gaveUp = false;
        const std::optional<StoredHeader> stored = lockedHeader(uow, number, gaveUp);
        if (!stored)
            return false;
        // Uses the warehouse read under the lock, since it decides which lines belong to this
        // header.
        removeLines(uow.db(), number, stored->magacin);
        uow.db().exec(u"DELETE FROM zagpon WHERE id = ?"_s, {stored->id});
        return true;
    });
    // Released only after the unit has ended, so an entry cannot claim the offer while its rows
    // are still going.
    claim->release();
    return deleted;
}

QString copyOffer(Session &s, const QString &brdok, const QString &kupdob, const QString &nazkom)
{
    const QString source = brdok.trimmed();
    QString copied;
    bool gone = false;
    runUnit(s, [&](UnitOfWork &uow) {
        copied.clear();
        const data::Database &db = uow.db();
        const std::optional<Offer> o = loadOffer(db, source);
        gone = !o;
        if (!o)
            return false;
        // every field of the header and of its lines as stored
        const data::Table &headers = db.schema().at(u"zagpon"_s);
        // Read again as a raw row, because the field map covers only part of what is copied; going
        // by the schema takes along columns such as the totals and r1. The row is known to exist,
        // as loadOffer has just found it.
        QSqlQuery h = db.exec(u"SELECT * FROM zagpon WHERE brdok = ?"_s, {source});
        h.next();
        QVariantMap row;
        for (const data::Field &f : headers.fields)
            row.insert(f.name, h.value(f.name));
        row.insert(u"kupdob"_s, kupdob.trimmed().left(6));
        row.insert(u"nazkom"_s, kupdob.trimmed().isEmpty() ? QString() : nazkom.trimmed().left(30));
        bool renumbered = false;
        // A clash is not reported here, since no number was shown to the user beforehand; the
        // caller learns the final one from the result.
        copied = insertHeader(db, row, nextOfferNumber(db), renumbered);
        removeLines(db, copied, o->header.magacin);

        const data::Table &lineTable = db.schema().at(u"ponstav"_s);
        QList<QVariantMap> lines;  // read whole before any is added
        // Taken in id order and inserted in the same order, so the copy's lines keep their
        // sequence.
        QSqlQuery l = db.exec(u"SELECT * FROM ponstav WHERE brdok = ? AND magacin = ? ORDER BY id"_s,
                              {source, o->header.magacin.trimmed()});
        while (l.next()) {
            QVariantMap line;
            for (const data::Field &f : lineTable.fields)
                line.insert(f.name, l.value(f.name));
            lines << line;
        }
        // Only number and customer change; warehouse, date and prices stay those of the source,
        // which keeps the lines in step with the copied header.
        for (QVariantMap &line : lines) {
            line.insert(u"brdok"_s, copied);
            line.insert(u"kupdob"_s, kupdob.trimmed().left(6));
            data::insertRow(db, u"ponstav"_s, line);
        }
        return true;
    });
    if (gone)
        s.ui().message(u"Upozorenje"_s, u"Ponuda %1 je u medjuvremenu obrisana!"_s.arg(source));
    return copied;
}

}  // namespace lagerko
