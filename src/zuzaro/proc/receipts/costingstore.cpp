/*
 * Reads, lists, saves, deletes and prints costings kept as a header row in zagkalk and line rows
 * in kalkstav, keeping the stock in step with the lines. A save or a delete runs as one unit of
 * work: lock the header, check that it may be changed, lock the stock of the articles concerned,
 * then change the rows and write the collected stock changes last. The stored lines are the record
 * of what was posted, so they must be read and taken back before they are deleted. Whatever stops
 * the unit comes back to the caller as a CostingWrite value.
 */
#include "zuzaro/proc/receipts/costingstore.h"

#include "common/data/fieldmap.h"
#include "common/data/registertable.h"
#include "common/trade/partners.h"
#include "common/trade/stock.h"
#include "common/trade/stockposting.h"
#include "common/trade/vat.h"
#include "common/trade/valuation.h"
#include "zuzaro/proc/core/library.h"
#include "zuzaro/proc/core/unitofwork.h"

#include <QSqlQuery>

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;

const QString kHeaders = u"zagkalk"_s;
const QString kLines = u"kalkstav"_s;

// adresa and mesto are left out because they are not read from the header row; loadCosting fills
// them from the partner.
const data::FieldMap<CostingHeader> kHeaderFields{
    {u"brdok"_s, &CostingHeader::brdok},         {u"magacin"_s, &CostingHeader::magacin},
    {u"datum"_s, &CostingHeader::datum},         {u"valuta"_s, &CostingHeader::valuta},
    {u"kupdob"_s, &CostingHeader::kupdob},       {u"nazdob"_s, &CostingHeader::nazdob},
    {u"euro"_s, &CostingHeader::euro, 2},        {u"zavisni"_s, &CostingHeader::zavisni, 2},
    {u"danska"_s, &CostingHeader::danska, 2},    {u"banka"_s, &CostingHeader::banka, 2},
    {u"dobavljac"_s, &CostingHeader::dobavljac, 2}, {u"zakljucan"_s, &CostingHeader::zakljucan},
    {u"knjizen"_s, &CostingHeader::knjizen},
};

// A stored line: ncena is the net price it posted.
struct StoredLine {
    QString sifrob, naziv, jm, tarifa;
    Decimal kolicina, ncena, rabat, marza, pcena, stopa, porez, ceneur;
};
// rnaziv and rjm are not columns of kalkstav but the aliases that the query in storedLines gives
// to the article's name and unit. A query without them does not fit this map.
const data::FieldMap<StoredLine> kStoredLine{
    {u"sifrob"_s, &StoredLine::sifrob},        {u"rnaziv"_s, &StoredLine::naziv},
    {u"rjm"_s, &StoredLine::jm},               {u"tarifa"_s, &StoredLine::tarifa},
    {u"kolicina"_s, &StoredLine::kolicina, 3}, {u"ncena"_s, &StoredLine::ncena, 5},
    {u"rabat"_s, &StoredLine::rabat, 2},       {u"marza"_s, &StoredLine::marza, 2},
    {u"pcena"_s, &StoredLine::pcena, 2},       {u"stopa"_s, &StoredLine::stopa, 2},
    {u"porez"_s, &StoredLine::porez, 2},       {u"ceneur"_s, &StoredLine::ceneur, 2},
};

// The order is fixed: the queries that use this key name magacin first and brdok second.
QVariantList keyOf(const QString &magacin, const QString &brdok)
{
    return {magacin.trimmed(), brdok.trimmed()};
}

QList<StoredLine> storedLines(const data::Database &db, const QString &magacin, const QString &brdok)
{
    // Name and unit come from subselects with LIMIT 1 and not from a join, so an article entered
    // twice in roba does not double the line; takeBackLines would otherwise take its stock back
    // twice. An article gone from roba still gives its line, with no name or unit. The order by id
    // keeps the lines as they were inserted.
    return kStoredLine.all(db,
                           u"SELECT k.*, (SELECT naziv FROM roba r WHERE r.sifrob = k.sifrob ORDER BY r.id LIMIT 1) AS rnaziv, "
                           "(SELECT jm FROM roba r WHERE r.sifrob = k.sifrob ORDER BY r.id LIMIT 1) AS rjm "
                           "FROM kalkstav k WHERE k.magacin = ? AND k.brdok = ? ORDER BY k.id"_s,
                           keyOf(magacin, brdok));
}

// The line as the entry shows it: "Nabavna cena:" back from the net price.
CostingLine shownLine(const StoredLine &s, int rb)
{
    CostingLine l;
    // The ordinal is not stored; it is the line's place in the reading order, so it closes up
    // after a line is removed and the costing saved.
    l.rb = rb;
    l.sifrob = s.sifrob;
    l.naziv = s.naziv.left(30);
    l.jm = s.jm;
    l.kolicina = s.kolicina;
    l.ceneur = s.ceneur;
    l.ncena = priceBeforeRabat(s.ncena, s.rabat);
    l.rabat = s.rabat;
    l.marza = s.marza;
    l.pcena = s.pcena;
    l.tarifa = s.tarifa;
    l.stopa = s.stopa;
    // Worked out from the price before rabat set above, so ncena and stopa must be filled first.
    // The stored porez is not shown, since it was computed by storedVat when the line was written.
    l.porez = trade::vatContained(l.ncena, l.stopa).rounded(2);
    return l;
}

// The header row locked to the end of the unit; none when it is gone.
std::optional<CostingHeader> lockedHeader(UnitOfWork &uow, const QString &magacin, const QString &brdok, qint64 &id,
                                          bool &gaveUp)
{
    const QString where = u"magacin = ? AND brdok = ?"_s;
    // The lock comes before the read, so the lock and posting flags checked by the caller still
    // hold when it writes. gaveUp tells apart the two empty results: true when the lock was not
    // obtained, false when the row does not exist.
    gaveUp = !rolock(uow, kHeaders, where, keyOf(magacin, brdok));
    if (gaveUp)
        return std::nullopt;
    QSqlQuery q = uow.db().exec(u"SELECT * FROM zagkalk WHERE "_s + where, keyOf(magacin, brdok));
    if (!q.next())
        return std::nullopt;
    // Set only when the row is found; the callers use it to update or delete exactly this row.
    id = q.value(u"id"_s).toLongLong();
    return kHeaderFields.read(q);
}

// The stock the stored lines of the costing posted, taken back, and the lines removed.
void takeBackLines(data::Database &db, const QString &magacin, const QString &brdok, trade::StockPosting &stock)
{
    // Posts each stored line with its signs turned: a line of 5 pieces at a net price of 20 was
    // received as 5 and 100 and now goes in as -5 and -100. The price must be the stored ncena,
    // not one worked out from the edited costing, or the stock value would keep a remainder.
    for (const StoredLine &l : storedLines(db, magacin, brdok))
        stock.receive(magacin, l.sifrob, -l.kolicina, -trade::stockValue(kLines, l.kolicina, l.ncena, 0));
    // Comes after the loop, which reads the very rows removed here.
    db.exec(u"DELETE FROM kalkstav WHERE magacin = ? AND brdok = ?"_s, keyOf(magacin, brdok));
}

// Writes the lines under the header's warehouse and number and adds their stock to `stock`, which
// the caller writes afterwards. It does not look for lines already there, so takeBackLines must
// have run first or the old ones would stay beside the new.
void insertLines(data::Database &db, const Costing &c, trade::StockPosting &stock)
{
    const CostingHeader &h = c.header;
    const QString magacin = h.magacin.trimmed();
    QStringList articles;
    for (const CostingLine &l : c.lines)
        articles << l.sifrob.trimmed();
    // the retail price stays as the row holds it: the line carries it, as
    // the receipts' prices follow the line stored last
    const QHash<QString, trade::StockRow> rows = trade::stockRows(db, magacin, articles);
    for (const CostingLine &l : c.lines) {
        const QString sifrob = l.sifrob.trimmed();
        // One value serves both the row and the posting below. takeBackLines later works from the
        // stored ncena, so the two must not come from different prices.
        const Decimal ncena = postedPrice(l);
        data::insertRow(db, kLines,
                        {{u"brdok"_s, h.brdok.trimmed()},
                         {u"magacin"_s, magacin},
                         {u"sifrob"_s, sifrob},
                         {u"datum"_s, data::dateValue(h.datum)},
                         {u"kupdob"_s, h.kupdob.trimmed().left(6)},
                         {u"kolicina"_s, l.kolicina.toVariant(3)},
                         {u"ncena"_s, ncena.toVariant(5)},
                         {u"rabat"_s, l.rabat.toVariant(2)},
                         {u"marza"_s, l.marza.toVariant(2)},
                         {u"pcena"_s, l.pcena.toVariant(5)},
                         {u"mpcena"_s, rows.value(sifrob).mpcena.toVariant(2)},
                         {u"euro"_s, h.euro.toVariant(4)},
                         {u"zavtros"_s, h.zavisni.toVariant(2)},
                         {u"ceneur"_s, l.ceneur.toVariant(5)},
                         {u"tarifa"_s, l.tarifa.trimmed().left(2)},
                         {u"stopa"_s, l.stopa.toVariant(2)},
                         {u"porez"_s, storedVat(l).toVariant(2)}});
        stock.receive(magacin, sifrob, l.kolicina, trade::stockValue(kLines, l.kolicina, ncena, 0));
    }
}

// The columns a save rewrites. The totals are computed from the lines passed in, so they cannot
// drift from what is stored with them. magacin and brdok are absent because they are the key of
// the lines too, and zakljucan and knjizen because a save here must not touch them.
QVariantMap headerColumns(const Costing &c)
{
    const CostingHeader &h = c.header;
    const CostingTotals t = costingTotals(c.lines);
    return {{u"datum"_s, data::dateValue(h.datum)},
            {u"valuta"_s, data::dateValue(h.valuta)},
            {u"kupdob"_s, h.kupdob.trimmed().left(6)},
            {u"nazdob"_s, h.nazdob.trimmed().left(30)},
            {u"nvred"_s, t.snvre.toVariant(2)},
            {u"marza"_s, t.smar.toVariant(2)},
            {u"pvred"_s, t.spvre.toVariant(2)},
            {u"rabat"_s, t.srab.toVariant(2)},
            {u"porez"_s, t.porez.toVariant(2)},
            {u"euro"_s, h.euro.toVariant(4)},
            {u"zavisni"_s, h.zavisni.toVariant(2)},
            {u"banka"_s, h.banka.toVariant(2)},
            {u"dobavljac"_s, h.dobavljac.toVariant(2)},
            {u"danska"_s, h.danska.toVariant(2)}};
}

// Gives one key for each name in the list, repeated articles included; the key is trimmed as the
// posting trims its codes.
QList<trade::StockKey> stockKeys(const QString &magacin, const QStringList &articles)
{
    QList<trade::StockKey> keys;
    for (const QString &a : articles)
        keys << trade::StockKey{magacin.trimmed(), a.trimmed()};
    return keys;
}

}  // namespace

QString costingNumberTakenText()
{
    return u"Vec postoji taj broj kalkulacije"_s;
}

QString costingRefusal(int zakljucan, int knjizen)
{
    // Posted is tested first, so a costing that is both posted and locked is told that it is
    // posted.
    if (knjizen != 0)
        return u"Kalkulacija je proknjizena, ne moze se menjati ni brisati!"_s;
    if (zakljucan != 0)
        return u"Kalkulacija je zakljucana, ne moze se menjati ni brisati!"_s;
    return {};
}

QString storedCostingRefusal(const data::Database &trade, const QString &magacin, const QString &brdok)
{
    QSqlQuery q = trade.exec(u"SELECT zakljucan, knjizen FROM zagkalk WHERE magacin = ? AND brdok = ?"_s,
                             keyOf(magacin, brdok));
    // Empty has two meanings here: the costing may be changed, or there is no such row.
    return q.next() ? costingRefusal(q.value(0).toInt(), q.value(1).toInt()) : QString();
}

std::optional<QString> costingWarehouse(const data::Database &trade, const QString &code)
{
    // The answer is the code as the table holds it, not as typed. A blank code gives none even if
    // the table had a blank row.
    QSqlQuery q = trade.exec(u"SELECT magacin FROM magacin WHERE magacin = ?"_s, {code.trimmed()});
    if (code.trimmed().isEmpty() || !q.next())
        return std::nullopt;
    return data::fieldvalue::text(q.value(0));
}

std::optional<Decimal> tariffRate(const data::Database &trade, const QString &sifra)
{
    QSqlQuery q = trade.exec(u"SELECT zbir FROM tarife WHERE sifra = ?"_s, {sifra.trimmed()});
    // An unknown tariff gives no value, which the caller can tell from a tariff whose rate is 0.
    if (sifra.trimmed().isEmpty() || !q.next())
        return std::nullopt;
    return data::fieldvalue::decimal(q.value(0), 2);
}

bool costingNumberTaken(const data::Database &trade, const QString &brdok)
{
    return trade.exec(u"SELECT 1 FROM zagkalk WHERE brdok = ?"_s, {brdok.trimmed()}).next();
}

QList<QVariantMap> costingListRows(const data::Database &trade, const QString &tag)
{
    // This list drives the SELECT, the field types and the row keys together. The id is selected
    // before it, so fields[i] stands in column i + 1: datum, the first, is q.value(1). A column
    // added here needs no other change in this function.
    const QStringList fields{u"datum"_s, u"magacin"_s, u"brdok"_s, u"kupdob"_s, u"nazdob"_s,
                             u"nvred"_s, u"valuta"_s, u"zakljucan"_s, u"knjizen"_s};
    QSqlQuery q = trade.exec(u"SELECT id, "_s + fields.join(u", "_s) + u" FROM zagkalk ORDER BY "_s
                             + trade.orderBy(kHeaders, tag));
    const data::Table &table = trade.schema().at(kHeaders);
    QList<const data::Field *> stored;
    for (const QString &f : fields)
        stored << table.field(f);
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row{{u"id"_s, q.value(0).toLongLong()}};
        for (int i = 0; i < fields.size(); ++i)
            row.insert(fields[i], data::readValue(*stored[i], q.value(i + 1)));
        rows << row;
    }
    return rows;
}

std::optional<Costing> loadCosting(const data::Database &trade, const QString &magacin, const QString &brdok)
{
    // Should the key occur twice, the row with the lowest id is taken.
    std::optional<CostingHeader> h = kHeaderFields.first(
        trade, u"SELECT * FROM zagkalk WHERE magacin = ? AND brdok = ? ORDER BY id"_s, keyOf(magacin, brdok));
    if (!h)
        return std::nullopt;
    Costing c;
    c.header = std::move(*h);
    // When the partner is not found, the address and place stay empty and the costing is loaded
    // all the same.
    if (const data::Found<trade::Partner> p = trade::findPartner(trade, c.header.kupdob)) {
        c.header.adresa = p->adresa;
        c.header.mesto = p->mesto;
    }
    int rb = 0;
    for (const StoredLine &l : storedLines(trade, magacin, brdok))
        c.lines << shownLine(l, ++rb);
    return c;
}

CostingPayments costingPayments(const data::Database &service, const QString &brdok, Decimal bankaIznos,
                                Decimal komitentIznos)
{
    // Payments are split by the banka column: "D" goes to the bank's list, while any other value,
    // empty included, counts as paid directly to the supplier. The number alone selects them,
    // which works because a number belongs to one costing across the warehouses. TRIM is there for
    // numbers stored with padding.
    QList<Payment> banka, direkt;
    QSqlQuery q = service.exec(u"SELECT datum, zadok, iznos, banka FROM uplate WHERE TRIM(zadok) = ? ORDER BY id"_s,
                               {brdok.trimmed()});
    while (q.next()) {
        const Payment p{q.value(0).toDate(), data::fieldvalue::text(q.value(1)),
                        data::fieldvalue::decimal(q.value(2), 2)};
        (data::fieldvalue::text(q.value(3)).trimmed() == u"D" ? banka : direkt) << p;
    }
    return paymentFigures(std::move(banka), std::move(direkt), bankaIznos, komitentIznos);
}

CostingWrite saveCosting(Session &s, const Costing &c, bool isNew)
{
    const QString magacin = c.header.magacin.trimmed();
    const QString brdok = c.header.brdok.trimmed();
    // Set by the unit below through the reference, since the unit itself can only answer true or
    // false.
    CostingWrite result = CostingWrite::NotWritten;
    const bool written = runUnit(s, s.trade(), [&](UnitOfWork &uow) {
        data::Database &db = uow.db();
        // Set back at the start of the unit, so that if it is run again no outcome of an earlier
        // run is left over.
        result = CostingWrite::NotWritten;
        qint64 id = 0;
        if (isNew) {
            // the number belongs to one costing of any warehouse: tested
            // again while no other workstation may add a header
            if (!rolock(uow, kHeaders))
                return false;
            if (costingNumberTaken(db, brdok)) {
                result = CostingWrite::NumberTaken;
                return false;
            }
            // Inserts just the key to obtain an id; the remaining columns are filled by the
            // updateRow below, which serves new and stored costings alike.
            id = data::insertRow(db, kHeaders, {{u"brdok"_s, brdok}, {u"magacin"_s, magacin}});
        } else {
            bool gaveUp = false;
            const std::optional<CostingHeader> stored = lockedHeader(uow, magacin, brdok, id, gaveUp);
            if (gaveUp)
                return false;
            if (!stored) {
                result = CostingWrite::NotFound;
                return false;
            }
            if (!costingRefusal(stored->zakljucan, stored->knjizen).isEmpty()) {
                result = CostingWrite::Refused;
                return false;
            }
        }
        // The stock of both the old and the new lines is about to change. With A and B stored and
        // B and C in the edited costing, A loses stock and C gains it, so A, B and C must be
        // locked before anything is written.
        QStringList articles;
        for (const StoredLine &l : storedLines(db, magacin, brdok))
            articles << l.sifrob;
        for (const CostingLine &l : c.lines)
            articles << l.sifrob;
        if (!trade::lockStock(uow, stockKeys(magacin, articles)))
            return false;
        trade::StockPosting stock;
        data::updateRow(db, kHeaders, id, headerColumns(c));
        // The order matters: takeBackLines deletes whatever lines stand under this key, so run
        // after insertLines it would remove the new ones. Both add to the same posting; a quantity
        // changed from 5 to 7 goes in as -5 and then 7, leaving the stock 2 higher.
        takeBackLines(db, magacin, brdok, stock);
        insertLines(db, c, stock);
        if (!stock.write(uow, trade::StockPosting::MissingRow::Make))
            return false;
        result = CostingWrite::Written;
        return true;
    });
    // Written is set inside the unit, before the unit has ended. If runUnit then reports failure,
    // nothing was kept, so the result is corrected here; the other results already say that
    // nothing was written.
    if (result == CostingWrite::Written && !written)
        return CostingWrite::NotWritten;
    return result;
}

CostingWrite deleteCosting(Session &s, const QString &magacin, const QString &brdok)
{
    CostingWrite result = CostingWrite::NotWritten;
    QStringList missing;
    const bool written = runUnit(s, s.trade(), [&](UnitOfWork &uow) {
        data::Database &db = uow.db();
        result = CostingWrite::NotWritten;
        // Cleared with the result, so a repeated run does not report the same missing row twice.
        missing.clear();
        qint64 id = 0;
        bool gaveUp = false;
        const std::optional<CostingHeader> stored = lockedHeader(uow, magacin, brdok, id, gaveUp);
        if (gaveUp)
            return false;
        if (!stored) {
            result = CostingWrite::NotFound;
            return false;
        }
        if (!costingRefusal(stored->zakljucan, stored->knjizen).isEmpty()) {
            result = CostingWrite::Refused;
            return false;
        }
        QStringList articles;
        for (const StoredLine &l : storedLines(db, magacin, brdok))
            articles << l.sifrob;
        // Locks just the articles of the stored lines, as nothing new is posted.
        if (!trade::lockStock(uow, stockKeys(magacin, articles)))
            return false;
        trade::StockPosting stock;
        takeBackLines(db, magacin, brdok, stock);
        db.exec(u"DELETE FROM zagkalk WHERE id = ?"_s, {id});
        // Skip, unlike the Make of a save: a delete does not create a stock row merely to take a
        // quantity from it. The articles passed over are collected in `missing`.
        if (!stock.write(uow, trade::StockPosting::MissingRow::Skip, &missing))
            return false;
        result = CostingWrite::Written;
        return true;
    });
    if (result != CostingWrite::Written)
        return result;
    if (!written)
        return CostingWrite::NotWritten;
    // Told after the unit has ended, so its locks are not held while the user reads; the message
    // appears once per entry in `missing`.
    for (qsizetype i = 0; i < missing.size(); ++i)
        poruka(s, u"Nesto nije u redu sa bazom zaliha"_s);
    return CostingWrite::Written;
}

std::optional<CostingPrint> costingPrint(const data::Database &trade, const QString &magacin, const QString &brdok,
                                         bool withCosts)
{
    // Prints what is stored, so changes in an open entry do not appear before they are saved.
    const std::optional<Costing> c = loadCosting(trade, magacin, brdok);
    if (!c)
        return std::nullopt;
    const CostingHeader &h = c->header;
    const CostingTotals t = costingTotals(c->lines);
    CostingPrint p;
    // The purchase value uses the posted net price, while the ncena column shows the price before
    // rabat; with a rabat on the line, kolicina x ncena as printed therefore does not give
    // nabvred. provred is kolicina x pcena: 3 at 12.50 gives 37.50.
    for (const CostingLine &l : c->lines)
        p.rows << QVariantMap{{u"rb"_s, l.rb},
                              {u"sifrob"_s, l.sifrob},
                              {u"naziv"_s, l.naziv},
                              {u"jm"_s, l.jm},
                              {u"kolicina"_s, QVariant::fromValue(l.kolicina)},
                              {u"ceneur"_s, QVariant::fromValue(l.ceneur)},
                              {u"ncena"_s, QVariant::fromValue(l.ncena)},
                              {u"rabat"_s, QVariant::fromValue(l.rabat)},
                              {u"marza"_s, QVariant::fromValue(l.marza)},
                              {u"pcena"_s, QVariant::fromValue(l.pcena)},
                              {u"stopa"_s, QVariant::fromValue(l.stopa)},
                              {u"nabvred"_s, QVariant::fromValue((l.kolicina * postedPrice(l)).rounded(2))},
                              {u"provred"_s, QVariant::fromValue((l.kolicina * l.pcena).rounded(2))}};
    p.values = {{u"brdok"_s, h.brdok},
                {u"magacin"_s, h.magacin},
                {u"datum"_s, h.datum},
                {u"valuta"_s, h.valuta},
                {u"kupdob"_s, h.kupdob},
                {u"nazdob"_s, h.nazdob},
                {u"euro"_s, QVariant::fromValue(h.euro)},
                {u"koef"_s, 1},
                {u"snvre"_s, QVariant::fromValue(t.snvre)},
                {u"srab"_s, QVariant::fromValue(t.srab)},
                {u"spvre"_s, QVariant::fromValue(t.spvre)},
                {u"smar"_s, QVariant::fromValue(t.smar)}};
    // Without costs these keys are absent, not zero.
    if (withCosts) {
        p.values.insert(u"zavisni"_s, QVariant::fromValue(h.zavisni));
        p.values.insert(u"ukupor"_s, QVariant::fromValue(purchaseValueVat(c->lines)));
        p.values.insert(u"saTroskovima"_s, true);
    }
    return p;
}

}  // namespace zuzaro
