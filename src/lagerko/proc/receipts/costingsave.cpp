/*
 * Opens, loads, saves and deletes costings together with the stock they post. A costing starts as
 * a bare header row carrying its number, which a later save finds by warehouse and number and
 * fills in. A save never compares old and new lines: it takes back the stock of the stored lines,
 * deletes them and posts the new ones. Loading only reads, while each write runs in one unit of
 * work, so header, lines and stock change together or not at all.
 */
#include "lagerko/proc/receipts/costingsave.h"

#include "common/trade/recompute.h"
#include "lagerko/proc/lookups.h"
#include "common/trade/numbering.h"
#include "common/trade/valuation.h"
#include "lagerko/proc/masterdata/exchangerates.h"

namespace lagerko {
namespace {

const QString kHeaders = QStringLiteral("zagkalk");

// Only the fields particular to a costing are listed; headerFields supplies the others that
// writeHeader names, such as datum and zavisni. The numbers are the decimals kept.
const data::FieldMap<CostingHeader> kHeaderFields = headerFields<CostingHeader>({
    {QStringLiteral("uvoz"), &CostingHeader::uvoz},
    {QStringLiteral("dolar"), &CostingHeader::dolar, 4},
    {QStringLiteral("carinski"), &CostingHeader::carinski, 4},
    {QStringLiteral("dobavljac"), &CostingHeader::dobavljac, 2},
});

const data::FieldMap<CostingLine> kLineFields = lineFields<CostingLine>({
    {QStringLiteral("dobcen"), &CostingLine::dobcen, 2},
    {QStringLiteral("rabat"), &CostingLine::rabat, 2},
    {QStringLiteral("zavtros"), &CostingLine::zavtros, 2},
    {QStringLiteral("mpcena"), &CostingLine::mpcena, 2},
    {QStringLiteral("euro"), &CostingLine::euro, 4},
    {QStringLiteral("dolar"), &CostingLine::dolar, 4},
    {QStringLiteral("ceneur"), &CostingLine::ceneur, 5},
});

QString uvozOf(CostingKind kind)
{
    switch (kind) {
    case CostingKind::Domestic: return QStringLiteral("N");
    case CostingKind::Import: return QStringLiteral("D");
    case CostingKind::Older: break;
    }
    return {};
}

// The value a costing line took into stock, and takes back.
Decimal receivedValue(Decimal kolicina, Decimal ncena)
{
    // Posting and taking back both come through here, so they value a line by the same rule. ncena
    // is rounded to the five decimals kalkstav keeps, so the price read back from a stored line is
    // the one that was posted.
    return stockValue(u"kalkstav", kolicina, ncena.rounded(5), 0);
}

std::optional<QString> appendHeader(UnitOfWork &uow, CostingKind kind, const QString &magacin)
{
    // The number is drawn in the caller's unit, before the row that carries it. Without a number
    // or a row the result is none, and both callers then give up their unit.
    const std::optional<QString> number = nextNumber(uow, Counter::kalkulacij, magacin);
    if (!number)
        return std::nullopt;
    const bool appended = uow.retrying([&] {
        uow.db().exec(QStringLiteral("INSERT INTO zagkalk (brdok, magacin, uvoz) VALUES (?, ?, ?)"),
                      {*number, magacin, uvozOf(kind)});
    });
    return appended ? number : std::nullopt;
}

// The stock the costing's stored lines posted, taken back, and the lines removed.
void takeBackLines(data::Database &db, const QVariantList &key, StockPosting &stock)
{
    struct Stored {
        QString magacin, sifrob;
        Decimal kolicina, ncena;
    };
    static const data::FieldMap<Stored> kStored{{QStringLiteral("magacin"), &Stored::magacin},
                                                {QStringLiteral("sifrob"), &Stored::sifrob},
                                                {QStringLiteral("kolicina"), &Stored::kolicina, 3},
                                                {QStringLiteral("ncena"), &Stored::ncena, 5}};
    // Quantity and value are both negated: a stored 10 at 12.50 goes in as -10 and -125. The
    // stored rows are the record of what was posted, so they have to be read before the delete
    // below.
    for (const Stored &l : kStored.all(db, QStringLiteral("SELECT * FROM kalkstav WHERE magacin = ? AND brdok = ?"), key))
        stock.receive(l.magacin, l.sifrob, -l.kolicina, -receivedValue(l.kolicina, l.ncena));
    db.exec(QStringLiteral("DELETE FROM kalkstav WHERE magacin = ? AND brdok = ?"), key);
}

void writeHeader(data::Database &db, qint64 id, const CostingHeader &h, const CostingTotals &t)
{
    // uvoz is not in this list, as appendHeader stored it with the number. The three texts are
    // added apart because they are trimmed and cut to the length of their fields.
    QVariantMap values = kHeaderFields.bound(db, kHeaders, h,
                                             {QStringLiteral("datum"), QStringLiteral("valuta"), QStringLiteral("datrac"),
                                              QStringLiteral("dobavljac"), QStringLiteral("zavisni"), QStringLiteral("euro"),
                                              QStringLiteral("dolar"), QStringLiteral("carinski")});
    values.insert(QVariantMap{{QStringLiteral("kupdob"), h.kupdob.trimmed().left(6)},
                              {QStringLiteral("nazdob"), h.nazdob.trimmed().left(30)},
                              {QStringLiteral("brdoki"), h.brdoki.trimmed().left(15)}});
    values.insert(totalsColumns(t));
    // The older entry has no class boxes: it leaves the stored ones alone.
    if (h.kind != CostingKind::Older)
        for (int i = 0; i < kClassBoxes; ++i)
            values.insert(classField(static_cast<ClassBox>(i)), h.iznosi[i].toVariant(2));
    updateRow(db, kHeaders, id, values);
}

void insertLines(data::Database &db, const Costing &c, StockPosting &stock)
{
    const CostingHeader &h = c.header;
    const bool domestic = h.kind == CostingKind::Domestic;
    for (const CostingLine &l : c.lines) {
        const QString sifrob = l.sifrob.trimmed();
        // Settled here again because enterCosting takes lines as given, which need not have come
        // through costingLine.
        const Decimal mpcena = domestic ? l.mpcena.rounded(2) : Decimal();
        QVariantMap row = kLineFields.bound(db, QStringLiteral("kalkstav"), l);
        // The order matters: the insert that follows replaces the values bound from the line, so
        // the trimmed texts and the mpcena settled above are what is stored.
        row.insert(QVariantMap{{QStringLiteral("brdok"), h.brdok.trimmed()},
                               {QStringLiteral("magacin"), h.magacin.trimmed()},
                               {QStringLiteral("sifrob"), sifrob},
                               {QStringLiteral("datum"), dateValue(h.datum)},
                               {QStringLiteral("kupdob"), h.kupdob.trimmed().left(6)},
                               {QStringLiteral("mpcena"), mpcena.toVariant(2)},
                               {QStringLiteral("tarifa"), l.tarifa.trimmed()}});
        insertRow(db, QStringLiteral("kalkstav"), row);
        stock.receive(h.magacin, sifrob, l.kolicina.rounded(3), receivedValue(l.kolicina, l.ncena));
        // Meant for an article that has no stock row in this warehouse yet; the save asks for such
        // rows to be made (MissingRow::Make).
        stock.setNewRowRates(h.magacin, sifrob, l.euro.rounded(4), l.dolar.rounded(4), h.carinski.rounded(4));
    }
}

// The save inside a unit that the caller writes.
WriteResult saveInto(UnitOfWork &uow, const Costing &c)
{
    const CostingHeader &h = c.header;
    return writeDocument(uow, kHeaders, h.magacin, h.brdok, StockPosting::MissingRow::Make,
                         [&](qint64 id, StockPosting &stock) {
                             data::Database &db = uow.db();
                             writeHeader(db, id, h, lineTotals(c.lines));
                             // Has to come before insertLines: old and new lines share the same
                             // key, so a later delete would remove the new ones as well. With 10
                             // stored and 12 entered, stock gets -10 and then +12, a net 2. A
                             // costing without stored lines has nothing to take back.
                             takeBackLines(db, {h.magacin.trimmed(), h.brdok.trimmed()}, stock);
                             insertLines(db, c, stock);
                         });
}

}  // namespace

QString costingLockedText()
{
    return QStringLiteral("Kalkulacija je u medjuvremenu zakljucana, izmene nisu upisane!");
}

std::optional<CostingHeader> openNewCosting(Session &s, CostingKind kind, const QString &magacin)
{
    const QString mag = magacin.trimmed();
    // Checked before the unit starts, so an unregistered warehouse uses up no number.
    if (!proveriMagacin(s, mag))
        return std::nullopt;
    std::optional<QString> number;
    if (!runUnit(s, [&](UnitOfWork &uow) {
            number = appendHeader(uow, kind, mag);
            // False makes runUnit fail, so past this block the number is known to be set.
            return number.has_value();
        }))
        return std::nullopt;
    CostingHeader h;
    h.kind = kind;
    h.magacin = mag;
    h.brdok = *number;
    h.uvoz = uvozOf(kind);
    h.datum = h.valuta = h.datrac = QDate::currentDate();
    // no supplier: not the partner another form chose last
    if (const std::optional<ExchangeRate> rates = poslednjiKurs(s.db())) {
        // With no exchange rate stored, euro and dolar stay zero; carinski starts at zero in
        // either case.
        h.euro = rates->euro;
        h.dolar = rates->dolar;
    }
    return h;
}

std::optional<Costing> loadCosting(Session &s, CostingKind kind, const QString &magacin, const QString &brdok)
{
    data::Database &db = s.db();
    QSqlQuery q = headerRow(db, kHeaders, magacin, brdok);
    if (!q.next())
        return std::nullopt;
    Costing c;
    CostingHeader &h = c.header;
    // The kind is the caller's, not worked out from the stored uvoz; it decides below how the
    // invoice amount is obtained.
    h.kind = kind;
    kHeaderFields.reader(q).read(h);
    for (int i = 0; i < kClassBoxes; ++i)
        h.iznosi[i] = data::fieldvalue::decimal(q.value(classField(static_cast<ClassBox>(i))), 2);
    // Only the invoice amount is summed, since sumClasses would overwrite the stored zavisni too.
    // With zo0 at 200 and zo8 at 1000 it becomes 1200. The older entry has no class boxes and
    // keeps the stored amount.
    if (kind != CostingKind::Older)
        h.dobavljac = h.sum({ClassBox::zo0, ClassBox::zo5, ClassBox::zo8, ClassBox::zo18, ClassBox::io0, ClassBox::io5,
                             ClassBox::io8, ClassBox::io18});
    c.lines = kLineFields.all(lineRows(db, QStringLiteral("kalkstav"), magacin, brdok), &CostingLine::rb);
    return c;
}

WriteResult saveCosting(Session &s, const Costing &c)
{
    return writeInUnit(s, [&](UnitOfWork &uow) { return saveInto(uow, c); });
}

WriteResult deleteCosting(Session &s, const QString &magacin, const QString &brdok)
{
    return deleteDocument(s, kHeaders, magacin, brdok, [&](qint64, StockPosting &stock) {
        takeBackLines(s.db(), {magacin.trimmed(), brdok.trimmed()}, stock);
    });
}

std::optional<QString> enterCosting(Session &s, const Costing &c)
{
    const QString mag = c.header.magacin.trimmed();
    if (!proveriMagacin(s, mag))
        return std::nullopt;
    std::optional<QString> number;
    const bool written = runUnit(s, [&](UnitOfWork &uow) {
        // Number, header and lines share this one unit, which is why saveInto is called below and
        // not saveCosting, which starts a unit of its own.
        number = appendHeader(uow, c.header.kind, mag);
        if (!number)
            return false;
        Costing entered = c;
        entered.header.magacin = mag;
        // The save finds its header by this number, and the lines are stored under it, so it has
        // to be the one just appended, whatever number the caller's costing carried.
        entered.header.brdok = *number;
        return saveInto(uow, entered) == WriteResult::Written;
    });
    // The number may be set although the save failed afterwards, so the outcome of the unit
    // decides, not the number.
    if (!written)
        return std::nullopt;
    return number;
}

}  // namespace lagerko
