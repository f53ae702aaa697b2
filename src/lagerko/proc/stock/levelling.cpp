/*
 * Keeps manual price levellings, from the bare header to the stored document and the stock prices
 * it sets. A new entry first reserves its number with a header row; lines are then built in memory
 * by levellingLine, and saveLevelling replaces the stored lines, writes the totals and updates
 * procen in zalihe. levellingSession hands these functions to the general buffered entry, which
 * calls them back to load, edit, total and save. Writes run inside runUnit, and both save and
 * delete take the lock on the header row before they change anything.
 */
#include "lagerko/proc/stock/levelling.h"

#include "common/data/fieldmap.h"
#include "common/trade/editclaim.h"
#include "lagerko/proc/lookups.h"
#include "common/trade/numbering.h"
#include "lagerko/proc/unitofwork.h"

#include <QSqlQuery>

namespace lagerko {
namespace {

// levellingLine rounds to these scales and loadLevelling reads with them, but saveLevelling and
// levellingSum spell the same 7, 6 and 3 as plain numbers, so a change has to be made there too.
constexpr int kPriceScale = 7;   // stacena, novcena
constexpr int kMarginScale = 6;  // marza
constexpr int kQuantityScale = 3;

QString headers()
{
    return QStringLiteral("zagniv");
}

}  // namespace

// The sums stay unrounded here; saveLevelling rounds them to 2 decimals when it stores them. Ten
// pieces going from 100 to 112.5 give svred 1000, nvred 1125 and marza 125. An empty list gives
// three zeros.
LevellingTotals levellingTotals(const QList<LevellingLine> &lines)
{
    LevellingTotals t;
    for (const LevellingLine &l : lines) {
        t.svred += l.kolicina * l.stacena;
        t.nvred += l.kolicina * l.novcena;
        t.marza += l.kolicina * l.marza;
    }
    return t;
}

// A price of 200 with 12.5 percent gives 200 x 1.125 = 225, and with -10 percent it gives 180.
// Only the product is rounded, to the scale of a stored price.
Decimal priceByPercent(const Decimal &stacena, const Decimal &procenat)
{
    return (stacena * (Decimal(1) + procenat / Decimal(100))).rounded(kPriceScale);
}

LevellingLine levellingLine(const QString &sifrob, const QString &naziv, const QString &jm, const QString &tarifa,
                            const Decimal &stopa, const Decimal &kolicina, const Decimal &stacena, const Decimal &novcena)
{
    LevellingLine l;
    l.sifrob = sifrob.trimmed();
    l.naziv = naziv.trimmed();
    l.jm = jm.trimmed();
    l.tarifa = tarifa.trimmed();
    l.stopa = stopa.rounded(2);
    l.kolicina = kolicina.rounded(kQuantityScale);
    l.stacena = stacena.rounded(kPriceScale);
    l.novcena = novcena.rounded(kPriceScale);
    // Taken from the prices already rounded, so it agrees with what the line shows: 10.1234567 to
    // 12 differs by 1.8765433 and is kept as 1.876543.
    l.marza = (l.novcena - l.stacena).rounded(kMarginScale);
    return l;
}

QVariantMap levellingLineRow(const LevellingLine &l, const LevellingHeader &doc)
{
    using data::fieldvalue::decimalValue;
    return {{QStringLiteral("rb"), l.rb},
            {QStringLiteral("datum"), data::dateValue(doc.datum)},
            {QStringLiteral("brdok"), doc.brdok},
            {QStringLiteral("sifrob"), l.sifrob},
            {QStringLiteral("naziv"), l.naziv},
            {QStringLiteral("kolicina"), decimalValue(l.kolicina)},
            {QStringLiteral("stacena"), decimalValue(l.stacena)},
            {QStringLiteral("novcena"), decimalValue(l.novcena)},
            {QStringLiteral("marza"), decimalValue(l.marza)},
            {QStringLiteral("tarifa"), l.tarifa},
            {QStringLiteral("stopa"), decimalValue(l.stopa)},
            {QStringLiteral("jm"), l.jm}};
}

// The number is drawn and its header inserted in the same unit, so a number is not used up by a
// failed insert. The insert names no date: today stands only in the returned header until
// saveLevelling writes it.
std::optional<LevellingHeader> openNewLevelling(Session &s, const QString &magacin)
{
    std::optional<QString> number;
    if (!runUnit(s, [&](UnitOfWork &uow) {
            number = nextNumber(uow, Counter::nivelacija);
            if (!number)
                return false;
            return uow.retrying([&] {
                uow.db().exec(QStringLiteral("INSERT INTO zagniv (brdok, magacin, tip) VALUES (?, ?, 1)"),
                              {*number, magacin.trimmed()});
            });
        }))
        return std::nullopt;
    return LevellingHeader{*number, magacin.trimmed(), QDate::currentDate()};
}

std::optional<Levelling> loadLevelling(const data::Database &db, const QString &brdok)
{
    // With LIMIT 1 a number stored twice opens the first header in this order; saveLevelling picks
    // its row by the same query order, so both work on the same one.
    QSqlQuery h = db.exec(QStringLiteral("SELECT brdok, magacin, datum FROM zagniv WHERE brdok = ? ORDER BY %1 LIMIT 1")
                              .arg(db.orderBy(u"zagniv", u"brdok")),
                          {brdok.trimmed()});
    if (!h.next())
        return std::nullopt;
    using namespace data::fieldvalue;
    Levelling doc;
    doc.header.brdok = text(h.value(0)).trimmed();
    doc.header.magacin = text(h.value(1)).trimmed();
    doc.header.datum = date(h.value(2));
    // Lines must match the header's warehouse as well as its number. Name and unit come from
    // subqueries, not a join, so an article standing twice in roba does not double its line and
    // one missing there does not drop it. The columns scena and ncena become stacena and novcena.
    QSqlQuery q = db.exec(QStringLiteral("SELECT l.sifrob, l.kolicina, l.scena, l.ncena, l.marza, l.tarifa, l.stopa, "
                                         "(SELECT r.naziv FROM roba r WHERE r.sifrob = l.sifrob ORDER BY r.id LIMIT 1), "
                                         "(SELECT r.jm FROM roba r WHERE r.sifrob = l.sifrob ORDER BY r.id LIMIT 1) "
                                         "FROM nivstav l WHERE l.brdok = ? AND l.magacin = ? ORDER BY l.id"),
                          {doc.header.brdok, doc.header.magacin});
    while (q.next()) {
        LevellingLine l;
        // The row number is not read from nivstav; it is counted from 1 in the order of id.
        l.rb = int(doc.lines.size() + 1);
        l.sifrob = text(q.value(0)).trimmed();
        l.kolicina = decimal(q.value(1), kQuantityScale);
        l.stacena = decimal(q.value(2), kPriceScale);
        l.novcena = decimal(q.value(3), kPriceScale);
        l.marza = decimal(q.value(4), kMarginScale);
        l.tarifa = text(q.value(5)).trimmed();
        l.stopa = decimal(q.value(6), 2);
        l.naziv = text(q.value(7)).trimmed();
        l.jm = text(q.value(8)).trimmed();
        doc.lines.append(l);
    }
    return doc;
}

// The totals are worked out from the lines again, never taken from the caller. A failed lock ends
// as NotWritten; only a header that cannot be found ends as NotFound, with a message.
WriteResult saveLevelling(Session &s, const Levelling &doc)
{
    const QString brdok = doc.header.brdok.trimmed();
    const QString magacin = doc.header.magacin.trimmed();
    const QDate datum = doc.header.datum;
    const LevellingTotals t = levellingTotals(doc.lines);
    bool missing = false;
    const bool written = runUnit(s, [&](UnitOfWork &uow) {
        // Cleared within the body as well, so that the flag speaks for the latest run should the
        // body run more than once.
        missing = false;
        if (!rolock(uow, headers(), QStringLiteral("brdok = ?"), {brdok}))
            return false;
        data::Database &db = uow.db();
        const QVariant id = db.scalar(QStringLiteral("SELECT id FROM zagniv WHERE brdok = ? ORDER BY %1 LIMIT 1")
                                          .arg(db.orderBy(u"zagniv", u"brdok")),
                                      {brdok});
        if (!id.isValid()) {
            missing = true;
            return false;
        }
        // Deleting first and inserting after makes this block a full replacement, so running it
        // again leaves the same rows. The delete goes by number alone: lines stored under another
        // warehouse would otherwise stay behind when the header's warehouse changes.
        return uow.retrying([&] {
            // the lines stored before, wherever a warehouse box put them
            db.exec(QStringLiteral("DELETE FROM nivstav WHERE brdok = ?"), {brdok});
            // Updating by id touches just the one header row found above, even if the number
            // stands twice.
            db.exec(QStringLiteral("UPDATE zagniv SET datum = ?, magacin = ?, svred = ?, nvred = ?, marza = ?, tip = 1 WHERE id = ?"),
                    {data::dateValue(datum), magacin, t.svred.toVariant(2), t.nvred.toVariant(2), t.marza.toVariant(2),
                     id});
            QSqlQuery line = db.prepare(QStringLiteral(
                "INSERT INTO nivstav (brdok, datum, sifrob, kolicina, scena, ncena, marza, tarifa, stopa, tip, magacin) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"));
            // An article without a stock row in this warehouse matches nothing here and its line
            // is still stored. When an article stands on two lines, the later one decides its
            // procen.
            QSqlQuery price = db.prepare(QStringLiteral("UPDATE zalihe SET procen = ? WHERE magacin = ? AND sifra = ?"));
            for (const LevellingLine &l : doc.lines) {
                db.run(line, {brdok, data::dateValue(datum), l.sifrob.trimmed(), l.kolicina.toVariant(3),
                              l.stacena.toVariant(7), l.novcena.toVariant(7), l.marza.toVariant(6), l.tarifa.trimmed(),
                              l.stopa.toVariant(2), magacin});
                // The stock row takes the price at 5 decimals while the line keeps 7: 12.3456789
                // is stored in nivstav as it is and in zalihe as 12.34568.
                db.run(price, {l.novcena.rounded(5).toVariant(5), magacin, l.sifrob.trimmed()});
            }
        });
    });
    if (missing) {
        // Shown after runUnit has returned, so the unit is not held open while the user reads the
        // message.
        s.ui().message(QStringLiteral("Upozorenje"),
                       QStringLiteral("Nivelacija %1 je u medjuvremenu obrisana, nije upisana!").arg(brdok));
        return WriteResult::NotFound;
    }
    return written ? WriteResult::Written : WriteResult::NotWritten;
}

bool deleteLevelling(Session &s, const QString &brdok)
{
    const QString number = brdok.trimmed();
    // The claim is taken under an empty warehouse and the number, in keeping with the program-wide
    // numbering. Without it nothing is touched and the result is false.
    std::optional<EditClaim> claim = EditClaim::take(s, headers(), QString(), number);
    if (!claim)
        return false;
    const bool deleted = runUnit(s, [&](UnitOfWork &uow) {
        if (!rolock(uow, headers(), QStringLiteral("brdok = ?"), {number}))
            return false;
        return uow.retrying([&] {
            uow.db().exec(QStringLiteral("DELETE FROM nivstav WHERE brdok = ?"), {number});
            uow.db().exec(QStringLiteral("DELETE FROM zagniv WHERE brdok = ?"), {number});
        });
    });
    // Reached whether or not the unit succeeded, so a failed delete does not keep the levelling
    // claimed.
    claim->release();
    return deleted;
}

Decimal levellingSum(const data::Database &db)
{
    Decimal sum;
    QSqlQuery q = db.exec(QStringLiteral("SELECT kolicina, marza FROM nivstav"));
    // Each product is formed in Decimal from the stored scales and the sum is not rounded; a table
    // without lines gives zero.
    while (q.next())
        sum += data::fieldvalue::decimal(q.value(0), 3) * data::fieldvalue::decimal(q.value(1), 6);
    return sum;
}

QList<QVariantMap> levellingSpecification(const data::Database &db, const QString &magacin, const QDate &od,
                                          const QDate &do_)
{
    QList<QVariantMap> out;
    // Both end dates belong to the period. A header whose datum is null fails the comparison and
    // is not listed. The totals are those stored by the last save, not sums of the lines.
    QSqlQuery q = db.exec(QStringLiteral("SELECT datum, brdok, svred, nvred, marza FROM zagniv WHERE magacin = ? AND datum >= ? "
                                         "AND datum <= ? ORDER BY %1")
                              .arg(db.orderBy(u"zagniv", u"datum")),
                          {magacin.trimmed(), od, do_});
    using namespace data::fieldvalue;
    while (q.next())
        out.append({{QStringLiteral("datum"), date(q.value(0))},
                    {QStringLiteral("brdok"), text(q.value(1)).trimmed()},
                    {QStringLiteral("svred"), decimalValue(decimal(q.value(2), 2))},
                    {QStringLiteral("nvred"), decimalValue(decimal(q.value(3), 2))},
                    {QStringLiteral("marza"), decimalValue(decimal(q.value(4), 2))}});
    return out;
}

QHash<QString, Decimal> levellingTotalValues(const QList<LevellingLine> &lines)
{
    const LevellingTotals t = levellingTotals(lines);
    return {{QStringLiteral("svred"), t.svred}, {QStringLiteral("nvred"), t.nvred}, {QStringLiteral("marza"), t.marza}};
}

// Fills the table of callbacks through which the buffered entry works on a levelling. The load
// callback ignores the warehouse it is given and finds the document by number alone, so the
// warehouse then comes from the stored header.
std::unique_ptr<LevellingSession> levellingSession(Session &s, const QString &magacin, const QString &brdok)
{
    using data::fieldvalue::decimalValue;
    BufferedProcedures<Levelling> p{
        .tabela = headers(),
        .programWide = true,
        .openNew = openNewLevelling,
        .load = [](Session &s, const QString &, const QString &b) { return loadLevelling(s.db(), b); },
        .save = saveLevelling,
        .notFound = data::Outcome::refused(QStringLiteral("Nivelacija %1 nije nadjena"), QStringLiteral("Poruka!!!!")),
        .lockedText = [] { return QString(); },
        .headerValues = [](const LevellingHeader &h) -> QVariantMap {
            return {{QStringLiteral("brdok"), h.brdok}, {QStringLiteral("datum"), data::dateValue(h.datum)}};
        },
        .takeHeader = [](LevellingHeader &h, const QVariantMap &v) {
            // Only the date can be changed from the header boxes, and a map without it leaves the
            // date as it was; brdok is shown but not taken back.
            if (v.contains(QStringLiteral("datum")))
                h.datum = data::fieldvalue::date(v.value(QStringLiteral("datum")));
        },
        .lineValues = [](const LevellingLine &l) -> QVariantMap {
            // LevellingLine keeps no percentage, so the procenat box starts at zero whenever a
            // line is put into the boxes.
            return {{QStringLiteral("sifrob"), l.sifrob},         {QStringLiteral("naziv"), l.naziv},
                    {QStringLiteral("jm"), l.jm},                 {QStringLiteral("tarifa"), l.tarifa},
                    {QStringLiteral("stopa"), decimalValue(l.stopa)}, {QStringLiteral("kolicina"), decimalValue(l.kolicina)},
                    {QStringLiteral("stacena"), decimalValue(l.stacena)}, {QStringLiteral("novcena"), decimalValue(l.novcena)},
                    {QStringLiteral("marza"), decimalValue(l.marza)}, {QStringLiteral("procenat"), decimalValue(Decimal())}};
        },
        .makeLine = [](Session &, const LevellingHeader &, const QVariantMap &v, std::optional<LevellingLine> &line) {
            const auto d = [&v](const char *name) { return Decimal::fromVariant(v.value(QString::fromLatin1(name))); };
            const auto t = [&v](const char *name) { return v.value(QString::fromLatin1(name)).toString(); };
            // A blank article leaves `line` as it came in and still reports done, so it is no
            // error. Otherwise the line is rebuilt whole by levellingLine, which works marza out
            // from the two prices instead of reading it from the boxes.
            if (!t("sifrob").trimmed().isEmpty())
                line = levellingLine(t("sifrob"), t("naziv"), t("jm"), t("tarifa"), d("stopa"), d("kolicina"), d("stacena"),
                                     d("novcena"));
            return data::Outcome::done();
        },
        .totals = levellingTotalValues,
    };
    // The rows are made with an empty header, so their datum and brdok carry no document data.
    const auto toRow = [](const LevellingLine &l) { return levellingLineRow(l, {}); };
    return std::make_unique<LevellingSession>(s, std::move(p), magacin, brdok, toRow);
}

}  // namespace lagerko
