/*
 * Opens, loads, saves and deletes the two receipt-side corrections, with the table names looked up
 * by kind so that both share one path. A save does not compare old and new lines: it takes the
 * stored ones back out of stock, deletes them and inserts the current ones. Both movements gather
 * in one StockPosting, which is written last in the same unit. This works only while taking back
 * and posting compute from the same fields at the same scales.
 */
#include "lagerko/proc/corrections/receiptcorrection.h"

#include "common/trade/recompute.h"
#include "lagerko/proc/corrections/newestprice.h"
#include "common/trade/editclaim.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/partners.h"
#include "lagerko/proc/masterdata/tariffs.h"
#include "common/trade/numbering.h"
#include "lagerko/proc/stock.h"
#include "common/trade/valuation.h"

namespace lagerko {

// The kind has no stored field, which is why loadCorrection sets it itself.
const data::FieldMap<CorrectionHeader> &correctionHeaderFields()
{
    using H = CorrectionHeader;
    static const data::FieldMap<H> kFields{
        {QStringLiteral("brdok"), &H::brdok},          {QStringLiteral("magacin"), &H::magacin},
        {QStringLiteral("datum"), &H::datum},          {QStringLiteral("valuta"), &H::valuta},
        {QStringLiteral("datrac"), &H::datrac},        {QStringLiteral("kupdob"), &H::kupdob},
        {QStringLiteral("nazdob"), &H::nazdob},        {QStringLiteral("brdoki"), &H::brdoki},
        {QStringLiteral("euro"), &H::euro, 4},         {QStringLiteral("zavisni"), &H::zavisni, 2},
        {QStringLiteral("danska"), &H::danska, 2},     {QStringLiteral("banka"), &H::banka, 2},
        {QStringLiteral("dobavljac"), &H::dobavljac, 2},
    };
    return kFields;
}

namespace {

// The fields a correction's lines map in addition to those lineFields supplies.
const data::FieldMap<CostingLine> kLineFields = lineFields<CostingLine>({
    {QStringLiteral("dobcen"), &CostingLine::dobcen, 2},
    {QStringLiteral("rabat"), &CostingLine::rabat, 2},
    {QStringLiteral("zavtros"), &CostingLine::zavtros, 2},
    {QStringLiteral("euro"), &CostingLine::euro, 4},
    {QStringLiteral("ceneur"), &CostingLine::ceneur, 5},
});

Counter counterOf(CorrectionKind kind)
{
    return kind == CorrectionKind::Vrd ? Counter::vrd : Counter::lom;
}

// The header of a number, locked until the unit ends: its id and the
// warehouse its lines were stored under. None when it is not there.
struct StoredHeader {
    qint64 id = 0;
    QString magacin;
};

// `gaveUp` tells two empty answers apart: true when the lock was not obtained, false when it was
// but no header has the number. The save reports the first as NotWritten and the second as
// NotFound; the delete treats them alike.
std::optional<StoredHeader> lockedHeader(UnitOfWork &uow, const CorrectionTables &t, const QString &brdok, bool &gaveUp)
{
    const QVariantList key{brdok.trimmed()};
    gaveUp = !rolock(uow, t.headers, QStringLiteral("brdok = ?"), key);
    if (gaveUp)
        return std::nullopt;
    data::Database &db = uow.db();
    QSqlQuery q = db.exec(QStringLiteral("SELECT id, magacin FROM %1 WHERE brdok = ? ORDER BY %2 LIMIT 1")
                              .arg(t.headers, db.orderBy(t.headers, u"brdok")),
                          key);
    if (!q.next())
        return std::nullopt;
    // Trimmed, because the save compares this warehouse with the trimmed one of the header page.
    return StoredHeader{q.value(0).toLongLong(), data::fieldvalue::text(q.value(1)).trimmed()};
}

// The stock the document's stored lines of `magacin` posted, taken back,
// and the lines removed.
void takeBackLines(data::Database &db, const CorrectionTables &t, const QString &magacin, const QString &brdok,
                   StockPosting &stock)
{
    const QVariantList key{magacin.trimmed(), brdok.trimmed()};
    // Read before the delete below, since these rows are the record of what was posted.
    QSqlQuery q = db.exec(QStringLiteral("SELECT sifrob, kolicina, ncena, pcena FROM %1 WHERE magacin = ? AND brdok = ?").arg(t.lines), key);
    while (q.next()) {
        // The scales are those insertLines rounds to, so the reversal matches the posting exactly:
        // 2 pieces at 10.50 posted as 2 and 21.00 come back as -2 and -21.00.
        const Decimal kolicina = data::fieldvalue::decimal(q.value(1), 3);
        const Decimal ncena = data::fieldvalue::decimal(q.value(2), 5);
        const Decimal pcena = data::fieldvalue::decimal(q.value(3), 5);
        stock.receive(magacin, data::fieldvalue::text(q.value(0)), -kolicina, -stockValue(t.lines, kolicina, ncena, pcena));
    }
    db.exec(QStringLiteral("DELETE FROM %1 WHERE magacin = ? AND brdok = ?").arg(t.lines), key);
}

void writeHeader(data::Database &db, const CorrectionTables &t, qint64 id, const Correction &c, const Partner &supplier)
{
    const CorrectionHeader &h = c.header;
    // The number is not among the fields: the row is found by id and keeps its brdok.
    QVariantMap values = correctionHeaderFields().bound(db, t.headers, h,
                                             {QStringLiteral("datum"), QStringLiteral("valuta"), QStringLiteral("datrac"),
                                              QStringLiteral("euro"), QStringLiteral("zavisni"), QStringLiteral("danska"),
                                              QStringLiteral("banka"), QStringLiteral("dobavljac")});
    const QString kupdob = h.kupdob.trimmed().left(6);
    // The supplier's name comes from the partner record, not from the header page's nazdob, and is
    // blank without a code. The texts are cut to 6, 30 and 15 characters.
    values.insert(QVariantMap{{QStringLiteral("magacin"), h.magacin.trimmed()},
                              {QStringLiteral("kupdob"), kupdob},
                              {QStringLiteral("nazdob"), (kupdob.isEmpty() ? QString() : supplier.naziv).trimmed().left(30)},
                              {QStringLiteral("brdoki"), h.brdoki.trimmed().left(15)}});
    // The totals are worked out from the lines at each save, so the header follows what is stored
    // with it.
    values.insert(totalsColumns(lineTotals(c.lines)));
    // Inserted after the totals, because a later insert into the map replaces an earlier value
    // under the same key.
    values.insert(QStringLiteral("rabat"), Decimal().toVariant(2));
    values.insert(QStringLiteral("porez"), inputVat(c.lines, supplier.pdv.trimmed() == u"D").toVariant(2));
    updateRow(db, t.headers, id, values);
}

void insertLines(data::Database &db, const CorrectionTables &t, const Correction &c, StockPosting &stock)
{
    const CorrectionHeader &h = c.header;
    const QString magacin = h.magacin.trimmed();
    for (const CostingLine &l : c.lines) {
        QVariantMap row = kLineFields.bound(db, t.lines, l);
        // The document's own values go over the line's, so every row carries the header's number,
        // warehouse, date and supplier whatever the line held.
        row.insert(QVariantMap{{QStringLiteral("brdok"), h.brdok.trimmed()},
                               {QStringLiteral("magacin"), magacin},
                               {QStringLiteral("sifrob"), l.sifrob.trimmed()},
                               {QStringLiteral("datum"), dateValue(h.datum)},
                               {QStringLiteral("kupdob"), h.kupdob.trimmed().left(6)},
                               {QStringLiteral("tarifa"), l.tarifa.trimmed()}});
        insertRow(db, t.lines, row);
        // Stock gets the rounded values, not the ones in memory, because a later take-back can
        // only work from the stored row.
        const Decimal kolicina = l.kolicina.rounded(3);
        stock.receive(magacin, l.sifrob, kolicina, stockValue(t.lines, kolicina, l.ncena.rounded(5), l.pcena.rounded(5)));
    }
}

}  // namespace

const CorrectionTables &correctionTables(CorrectionKind kind)
{
    static const CorrectionTables kVrd{QStringLiteral("zagvrd"), QStringLiteral("vrdstav"), QStringLiteral("VRD")};
    static const CorrectionTables kLom{QStringLiteral("zaglom"), QStringLiteral("lomstav"), QStringLiteral("LOM")};
    return kind == CorrectionKind::Vrd ? kVrd : kLom;
}

Decimal correctionMargin(Decimal ncena, Decimal pcena)
{
    // Also keeps the division below from meeting a zero price.
    if (ncena <= Decimal())
        return Decimal(100);
    const Decimal limit = Decimal::fromString(QStringLiteral("9999.99"));
    // 100 to 125 gives 25.00, and a selling price of 0 gives -100.00. A price of 0.01 against 150
    // would give 1499900 and is held at 9999.99.
    const Decimal m = ((pcena / ncena - Decimal(1)) * Decimal(100)).rounded(2);
    return std::clamp(m, -limit, limit);
}

std::optional<CostingLine> correctionLine(const CorrectionHeader &h, const CorrectionLineEntry &e)
{
    if (e.sifrob.trimmed().isEmpty())
        return std::nullopt;
    CostingLine l;
    l.sifrob = e.sifrob.trimmed();
    l.naziv = e.naziv.trimmed();
    l.jm = e.jm.trimmed();
    l.kolicina = e.kolicina.rounded(3);
    l.dobcen = e.dobcen.rounded(2);
    l.ncena = e.ncena.rounded(5);
    l.ceneur = l.ncena;
    l.pcena = e.pcena.rounded(5);
    // The margin and the VAT below are taken from the prices as entered and rounded once at the
    // end, not from the already rounded line fields.
    l.marza = correctionMargin(e.ncena, e.pcena);
    l.tarifa = e.tarifa.trimmed();
    l.stopa = e.stopa.rounded(2);
    l.porez = vatContained(e.ncena, e.stopa).rounded(2);
    l.euro = h.euro.rounded(4);
    l.zavtros = e.zavtros.rounded(2);
    return l;
}

std::pair<Decimal, Decimal> newLinePrices(Session &s, CorrectionKind kind, const QString &magacin, const QString &sifrob)
{
    // The warehouse plays no part for this kind; only the other one reads its stock row.
    if (kind == CorrectionKind::Lom) {
        const PurchasePrice p = newestPurchasePrice(s.db(), sifrob);
        return {p.ncena, p.pcena};
    }
    const std::optional<StockRow> row = stockRow(s.db(), magacin.trimmed(), sifrob.trimmed());
    return row ? std::pair(row->nabcen, row->procen) : std::pair(Decimal(), Decimal());
}

Decimal inputVat(const QList<CostingLine> &lines, bool payerOfVat)
{
    // The supplier decides alone: the same lines carry no input VAT once he is not a payer.
    if (!payerOfVat)
        return {};
    const ClassVat v = classVat(lines);
    return v.purchase8 + v.purchase18;
}

std::optional<CorrectionHeader> openNewCorrection(Session &s, CorrectionKind kind, const QString &magacin)
{
    const CorrectionTables &t = correctionTables(kind);
    std::optional<QString> number;
    if (!runUnit(s, [&](UnitOfWork &uow) {
            // The counter step and the bare header share one unit. The number is taken outside
            // retrying, so a repeated insert uses the same one.
            number = nextNumber(uow, counterOf(kind));
            if (!number)
                return false;
            return uow.retrying([&] {
                uow.db().exec(QStringLiteral("INSERT INTO %1 (brdok) VALUES (?)").arg(t.headers), {*number});
            });
        }))
        return std::nullopt;
    CorrectionHeader h;
    h.kind = kind;
    h.brdok = *number;
    h.magacin = magacin.trimmed();
    // Set only in memory: the stored row holds just the number until saveCorrection fills in the
    // rest.
    h.datum = h.valuta = h.datrac = QDate::currentDate();
    h.euro = s.m.kurs;
    // no supplier: not the partner another form chose last
    return h;
}

std::optional<Correction> loadCorrection(Session &s, CorrectionKind kind, const QString &brdok)
{
    const CorrectionTables &t = correctionTables(kind);
    data::Database &db = s.db();
    std::optional<CorrectionHeader> h = correctionHeaderFields().first(
        db, QStringLiteral("SELECT * FROM %1 WHERE brdok = ? ORDER BY %2 LIMIT 1").arg(t.headers, db.orderBy(t.headers, u"brdok")),
        {brdok.trimmed()});
    if (!h)
        return std::nullopt;
    Correction c;
    c.header = std::move(*h);
    c.header.kind = kind;
    // The lines are sought in the warehouse the header was stored with, so lines of the same
    // number elsewhere are not loaded.
    c.lines = kLineFields.all(lineRows(db, t.lines, c.header.magacin, c.header.brdok), &CostingLine::rb);
    return c;
}

WriteResult saveCorrection(Session &s, const Correction &c)
{
    const CorrectionTables &t = correctionTables(c.header.kind);
    // Checked before the unit begins, so a refusal takes no locks.
    if (!proveriMagacin(s, c.header.magacin.trimmed()))
        return WriteResult::NotWritten;
    // A supplier that is not found becomes an empty Partner, and the save goes on.
    const Partner supplier = findPartner(s.db(), c.header.kupdob.trimmed()).record().value_or(Partner{});
    const WriteResult r = writeInUnit(s, [&](UnitOfWork &uow) {
        bool gaveUp = false;
        const std::optional<StoredHeader> stored = lockedHeader(uow, t, c.header.brdok, gaveUp);
        if (gaveUp)
            return WriteResult::NotWritten;
        // The lock was obtained but the header is gone; inserting lines now would leave them
        // without one.
        if (!stored)
            return WriteResult::NotFound;
        const QString magacin = c.header.magacin.trimmed();
        StockPosting stock;
        const bool changed = uow.retrying([&] {
            // Each attempt starts with an empty posting, or a repeat would take back and post the
            // same lines twice.
            stock = {};
            data::Database &db = uow.db();
            writeHeader(db, t, stored->id, c, supplier);
            // The lines stored before, under the warehouse they were posted in,
            // and any the number has in the warehouse it moves to.
            takeBackLines(db, t, stored->magacin, c.header.brdok, stock);
            if (magacin != stored->magacin)
                takeBackLines(db, t, magacin, c.header.brdok, stock);
            // Must follow the take-backs, which delete by number and warehouse and would remove
            // the new lines too. Moving 5 pieces from warehouse 01 to 02 thus gives -5 in 01 and
            // +5 in 02.
            insertLines(db, t, c, stock);
        });
        // Stock is written once, after the lines: a quantity corrected from 10 to 12 is taken back
        // as -10 and posted as 12, 2 more in all. A failure here fails the whole save.
        if (!changed || !stock.write(uow, StockPosting::MissingRow::Make))
            return WriteResult::NotWritten;
        return WriteResult::Written;
    });
    // Told once the unit is over, so the message holds no lock.
    if (r == WriteResult::NotFound)
        s.ui().message(QStringLiteral("Upozorenje"),
                       QStringLiteral("%1 %2 je u medjuvremenu obrisan, nije upisan!").arg(t.name, c.header.brdok.trimmed()));
    return r;
}

bool deleteCorrection(Session &s, CorrectionKind kind, const QString &brdok)
{
    const CorrectionTables &t = correctionTables(kind);
    // Held while the document goes, so no entry opens it meanwhile.
    std::optional<EditClaim> claim = EditClaim::take(s, t.headers, QString(), brdok);
    if (!claim)
        return false;
    QStringList missing;
    const bool deleted = runUnit(s, [&](UnitOfWork &uow) {
        missing.clear();
        bool gaveUp = false;
        const std::optional<StoredHeader> stored = lockedHeader(uow, t, brdok, gaveUp);
        // Covers both a lock not obtained and a header already gone; either way nothing is
        // deleted.
        if (!stored)
            return false;
        StockPosting stock;
        const bool changed = uow.retrying([&] {
            stock = {};
            // Comes before the header's delete and uses the header's stored warehouse, as the
            // caller passes only the number.
            takeBackLines(uow.db(), t, stored->magacin, brdok, stock);
            uow.db().exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(t.headers), {stored->id});
        });
        // Unlike the save, a missing stock row is not made but listed in `missing`, and the delete
        // still succeeds.
        return changed && stock.write(uow, StockPosting::MissingRow::Skip, &missing);
    });
    // Released before the messages, so the document is not held while the user reads them.
    claim->release();
    if (!deleted)
        return false;
    // One message for each missing stock row, all with the same text; a delete that failed has
    // already returned without them.
    for (qsizetype i = 0; i < missing.size(); ++i)
        poruka(s, QStringLiteral("Nesto nije u redu sa bazom zaliha"));
    return true;
}

}  // namespace lagerko
