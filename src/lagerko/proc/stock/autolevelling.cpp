/*
 * Rebuilds a warehouse's price levellings from its goods cards, and also lists and deletes the
 * automatic ones. Both runs, nivelisi() and anivel(), take the same path: check the warehouse,
 * lock its row, delete the old levellings, read the warehouse's card lines in bulk, build one card
 * per article and write a line for each levelling row. Meanwhile gather() sums those lines into
 * headers kept in memory, which are written after the last article. The runs differ in their
 * tables, period, card options and rounding.
 */
#include "lagerko/proc/stock/autolevelling.h"

#include "common/data/fieldmap.h"
#include "common/data/rowwriter.h"
#include "common/trade/recompute.h"
#include "common/trade/editclaim.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/stock/goodscard.h"
#include "lagerko/proc/unitofwork.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace lagerko {
namespace {

// The articles of roba, in code order, among `codes`.
QStringList goodsAmong(const data::Database &db, const QList<QString> &codes)
{
    // The whole code column is read into a set, so each candidate costs one lookup instead of one
    // query. Codes found on document lines but absent from roba drop out here and get no
    // levelling.
    QSet<QString> known;
    QSqlQuery q = db.exec(QStringLiteral("SELECT sifrob FROM roba"));
    while (q.next())
        known.insert(data::fieldvalue::text(q.value(0)).trimmed());
    QStringList out;
    for (const QString &c : codes)
        if (known.contains(c))
            out << c;
    // The callers pass the keys of a hash, whose order can change from run to run. Sorting fixes
    // the order in which lines are inserted and headers first appear.
    std::sort(out.begin(), out.end());
    return out;
}

// A header gathered from its lines: the sums of kolicina x the old price,
// the new one and the difference.
struct Gathered {
    QString brdok;
    QDate datum;
    Decimal svred, nvred, marza;
};

// Adds one line to the header with the same key, opening that header on first sight; `at` maps the
// key to the header's index in `headers`. With lines of 10 pieces from 100 to 110 and 5 pieces
// from 20 to 18, svred is 1100, nvred 1190 and marza 90. The sums stay unrounded until the header
// is written.
void gather(QList<Gathered> &headers, QHash<QString, qsizetype> &at, const QString &key, const QString &brdok,
            const QDate &datum, const Decimal &kolicina, const Decimal &scena, const Decimal &ncena, const Decimal &marza)
{
    auto it = at.constFind(key);
    if (it == at.cend()) {
        // The size before the append is the index the new header will have, so these two
        // statements can't be swapped. Number and date come from the first line gathered under the
        // key.
        it = at.insert(key, headers.size());
        headers.append({brdok, datum, {}, {}, {}});
    }
    // Taken only after the append, which may move the list's elements and would leave an earlier
    // reference dangling.
    Gathered &h = headers[*it];
    h.svred += kolicina * scena;
    h.nvred += kolicina * ncena;
    h.marza += kolicina * marza;
}

// The one run of the warehouse at a time: its row of magacin stays locked
// until the unit ends.
bool holdWarehouse(UnitOfWork &uow, const QString &magacin)
{
    // The callers stop on false before their first DELETE, so a warehouse that can't be locked
    // keeps its levellings.
    return rolock(uow, QStringLiteral("magacin"), QStringLiteral("magacin = ?"), {magacin});
}

}  // namespace

bool nivelisi(Session &s, const QString &magacin, const QDate &od, const QDate &do_, const Progress &progress)
{
    const QString w = magacin.trimmed();
    // The session fields are filled before the checks, so they hold the requested values even when
    // the run is refused. The code is padded to five characters here, while the statements below
    // bind the trimmed `w`.
    s.m.magacin = w.leftJustified(5, u' ');
    s.m.oddat = od;
    s.m.dodat = do_;
    if (!proveriMagacin(s, w))
        return false;
    // An open end is an error, not an unlimited period: buildCard() needs both dates to separate
    // the opening stock from the movements and to date its closing row.
    if (!od.isValid() || !do_.isValid())
        throw core::AppError(QStringLiteral("Period nivelacije nije zadat"));
    return runUnit(s, [&](UnitOfWork &uow) {
        if (!holdWarehouse(uow, w))
            return false;
        return uow.retrying([&] {
            data::Database &db = uow.db();
            // The period includes both end dates, in the deletes as on the card, so the lines
            // written below replace exactly the dates removed here.
            db.exec(QStringLiteral("DELETE FROM vpnivstav WHERE magacin = ? AND datum >= ? AND datum <= ?"), {w, od, do_});
            db.exec(QStringLiteral("DELETE FROM vpzagniv WHERE magacin = ? AND datum >= ? AND datum <= ?"), {w, od, do_});
            // every line up to the period's end: the stock before it opens each card
            const QHash<QString, QList<CardLine>> lines = warehouseCardLines(db, w, QDate(), do_);
            const QHash<QString, Decimal> prices = warehousePrices(db, w);
            data::RowWriter insert(db, QStringLiteral("vpnivstav"),
                                   {QStringLiteral("magacin"), QStringLiteral("brdok"), QStringLiteral("datum"),
                                    QStringLiteral("sifrob"), QStringLiteral("kolicina"), QStringLiteral("scena"),
                                    QStringLiteral("ncena"), QStringLiteral("marza"), QStringLiteral("tarifa"),
                                    QStringLiteral("stopa")});
            // Both collections live inside the lambda, so each execution of it starts with no
            // headers and can't add to sums left by an earlier attempt.
            QList<Gathered> headers;
            QHash<QString, qsizetype> at;
            for (const QString &sifrob : goodsAmong(db, lines.keys())) {
                // On a const hash this operator returns a value; binding it to the reference keeps
                // that list alive for the loop body.
                const QList<CardLine> &own = lines[sifrob];
                // an article without a line in the period gets no levelling
                if (std::none_of(own.begin(), own.end(), [&](const CardLine &l) { return l.datum >= od; }))
                    continue;
                // An empty std::function throws when called, and `progress` is empty by default.
                if (progress)
                    progress(sifrob);
                CardRequest r{w, od, do_, levellingCard(), std::nullopt};
                // Without a price in the stock table r.procen stays unset, and buildCard() then
                // adds no closing row. The last document price is then not compared with a current
                // one.
                if (const auto p = prices.constFind(sifrob); p != prices.cend())
                    r.procen = *p;
                // Naming the data member directly keeps the temporary card alive for the whole
                // loop. A function returning a reference to the rows would not.
                for (const GoodsCardRow &row : buildCard(own, r).rows) {
                    if (!row.levelling())
                        continue;
                    // Rounded before use, so that the header sums the same quantity the line
                    // stores.
                    const Decimal kolicina = row.ukolicina.rounded(3);
                    // On a levelling row pcena holds the difference between the new and old price,
                    // not a price, which is why it goes into marza.
                    insert.add({w, row.brdok, data::dateValue(row.datum), sifrob, kolicina.toVariant(3), row.nivscen.toVariant(5),
                                row.nivncen.toVariant(5), row.pcena.toVariant(5), QStringLiteral("18"), 18});
                    // The date is part of the key, so one number on two dates gives two headers.
                    // Z-STANJE rows carry the period's end date and therefore meet in a single
                    // header for all articles.
                    gather(headers, at, row.brdok + u'|' + row.datum.toString(Qt::ISODate), row.brdok, row.datum, kolicina,
                           row.nivscen, row.nivncen, row.pcena);
                }
            }
            insert.finish();
            data::RowWriter header(db, QStringLiteral("vpzagniv"),
                                   {QStringLiteral("magacin"), QStringLiteral("brdok"), QStringLiteral("datum"),
                                    QStringLiteral("svred"), QStringLiteral("nvred"), QStringLiteral("marza")});
            // The totals are complete only once every article has been through gather(), hence the
            // second writer after the lines.
            for (const Gathered &h : std::as_const(headers)) {
                if (progress)
                    progress(h.brdok);
                header.add({w, h.brdok, data::dateValue(h.datum), h.svred.toVariant(2), h.nvred.toVariant(2),
                            h.marza.toVariant(2)});
            }
            header.finish();
        });
    });
}

QList<QVariantMap> nivelPrintRows(const data::Database &db, const QString &magacin, const QString &brdok, const QDate &datum)
{
    QList<QVariantMap> out;
    // The article's name comes from a subquery limited to one row, so several roba rows with the
    // same code can't multiply the levelling's lines. The field names shift on the way out: column
    // scena fills ncena and column ncena fills pcena.
    QSqlQuery q = db.exec(QStringLiteral("SELECT l.datum, l.sifrob, l.marza, l.brdok, l.kolicina, l.scena, l.ncena, "
                                         "(SELECT r.naziv FROM roba r WHERE r.sifrob = l.sifrob ORDER BY r.id LIMIT 1) "
                                         "FROM vpnivstav l WHERE l.magacin = ? AND l.brdok = ? AND l.datum = ? ORDER BY l.id"),
                          {magacin.trimmed(), brdok.trimmed(), datum});
    using namespace data::fieldvalue;
    while (q.next())
        out.append({{QStringLiteral("datum"), date(q.value(0))},
                    {QStringLiteral("sifrob"), text(q.value(1)).trimmed()},
                    {QStringLiteral("marza"), decimalValue(decimal(q.value(2), 5))},
                    {QStringLiteral("brdok"), text(q.value(3)).trimmed()},
                    {QStringLiteral("ukolicina"), decimalValue(decimal(q.value(4), 3))},
                    {QStringLiteral("ncena"), decimalValue(decimal(q.value(5), 5))},
                    {QStringLiteral("pcena"), decimalValue(decimal(q.value(6), 5))},
                    {QStringLiteral("nazrob"), text(q.value(7)).trimmed()}});
    return out;
}

QList<QVariantMap> vpspecnivRows(const data::Database &db, const QString &magacin, const QDate &od, const QDate &do_)
{
    QList<QVariantMap> out;
    // The sort expression is put into the text through %1 before the statement runs; the warehouse
    // and the dates, both inclusive, are bound as values.
    QSqlQuery q = db.exec(QStringLiteral("SELECT datum, brdok, svred, nvred, marza FROM vpzagniv WHERE magacin = ? AND datum >= ? "
                                         "AND datum <= ? ORDER BY %1")
                              .arg(db.orderBy(u"vpzagniv", u"datum")),
                          {magacin.trimmed(), od, do_});
    using namespace data::fieldvalue;
    while (q.next())
        out.append({{QStringLiteral("datum"), date(q.value(0))},
                    {QStringLiteral("brdok"), text(q.value(1)).trimmed()},
                    {QStringLiteral("nivscen"), decimalValue(decimal(q.value(2), 2))},
                    {QStringLiteral("nivncen"), decimalValue(decimal(q.value(3), 2))},
                    {QStringLiteral("saldo"), decimalValue(decimal(q.value(4), 2))}});
    return out;
}

bool deleteAutomaticLevelling(Session &s, const QString &magacin, const QString &brdok, const QDate &datum)
{
    // One key serves both deletes, so header and lines are matched on the same warehouse, number
    // and date. The date is needed because a number can occur on several dates.
    const QVariantList key{magacin.trimmed(), brdok.trimmed(), data::dateValue(datum)};
    return runUnit(s, [&](UnitOfWork &uow) {
        return uow.retrying([&] {
            uow.db().exec(QStringLiteral("DELETE FROM vpzagniv WHERE magacin = ? AND brdok = ? AND datum = ?"), key);
            uow.db().exec(QStringLiteral("DELETE FROM vpnivstav WHERE magacin = ? AND brdok = ? AND datum = ?"), key);
        });
    });
}

bool anivel(Session &s, const QString &magacin, const Progress &progress)
{
    const QString w = magacin.trimmed();
    s.m.magacin = w.leftJustified(5, u' ');
    if (!proveriMagacin(s, w))
        return false;
    // A levelling of the warehouse open for change would be saved over the run.
    QSqlQuery open = s.db().exec(QStringLiteral("SELECT z.brdok FROM zauzet z WHERE z.tabela = 'zagniv' AND EXISTS "
                                                "(SELECT 1 FROM zagniv h WHERE h.brdok = z.brdok AND h.magacin = ?)"),
                                 {w});
    // This check comes before the unit starts, so a refusal leaves every levelling as it was. A
    // row without a current holder does not stop the run.
    if (open.next()) {
        const QString brdok = data::fieldvalue::text(open.value(0)).trimmed();
        if (const std::optional<ClaimHolder> holder = claimHolder(s.db(), QStringLiteral("zagniv"), QString(), brdok)) {
            s.ui().message(QStringLiteral("Upozorenje"), claimRefusedText(*holder));
            return false;
        }
    }
    return runUnit(s, [&](UnitOfWork &uow) {
        // The warehouse row is locked first and the headers only if that succeeded. Either failure
        // ends the run before anything is deleted.
        if (!holdWarehouse(uow, w) || !rolock(uow, QStringLiteral("zagniv"), QStringLiteral("magacin = ?"), {w}))
            return false;
        return uow.retrying([&] {
            data::Database &db = uow.db();
            db.exec(QStringLiteral("DELETE FROM nivstav WHERE magacin = ?"), {w});
            db.exec(QStringLiteral("DELETE FROM zagniv WHERE magacin = ?"), {w});
            // Two invalid dates mean no date condition at all, so undated lines are read too;
            // regenerationCard() keeps them on the card.
            const QHash<QString, QList<CardLine>> lines = warehouseCardLines(db, w, QDate(), QDate());
            data::RowWriter insert(db, QStringLiteral("nivstav"),
                                   {QStringLiteral("brdok"), QStringLiteral("datum"), QStringLiteral("sifrob"),
                                    QStringLiteral("kolicina"), QStringLiteral("scena"), QStringLiteral("ncena"),
                                    QStringLiteral("marza"), QStringLiteral("tip"), QStringLiteral("magacin"),
                                    QStringLiteral("pravdok")});
            QList<Gathered> headers;
            QHash<QString, qsizetype> at;
            for (const QString &sifrob : goodsAmong(db, lines.keys())) {
                if (progress)
                    progress(sifrob);
                // No selling price is passed, since this card has no closing row. The dates are
                // empty because the card covers all dates.
                const GoodsCard card = buildCard(lines[sifrob], {w, QDate(), QDate(), regenerationCard(), std::nullopt});
                for (const GoodsCardRow &row : card.rows) {
                    if (!row.levelling())
                        continue;
                    const Decimal kolicina = row.ukolicina.rounded(3);
                    // The difference is taken from the rounded prices so that scena + marza =
                    // ncena holds on the stored line. From 10.004 to 10.006 the line reads 10.00,
                    // 10.01 and 0.01, although the exact difference is 0.002.
                    const Decimal scena = row.nivscen.rounded(2), ncena = row.nivncen.rounded(2);
                    const Decimal marza = ncena - scena;
                    insert.add({row.brdok, data::dateValue(row.datum), sifrob, kolicina.toVariant(3), scena.toVariant(7),
                                ncena.toVariant(7), marza.toVariant(6), 0, w, row.pravdok.left(9)});
                    // The key is the number alone, so lines of one number share a header whatever
                    // their dates, and the header takes the date of the first one gathered.
                    gather(headers, at, row.brdok, row.brdok, row.datum, kolicina, scena, ncena, marza);
                }
            }
            insert.finish();
            data::RowWriter header(db, QStringLiteral("zagniv"),
                                   {QStringLiteral("brdok"), QStringLiteral("datum"), QStringLiteral("magacin"),
                                    QStringLiteral("svred"), QStringLiteral("nvred"), QStringLiteral("marza"),
                                    QStringLiteral("tip")});
            // The test uses the rounded total, so gains and losses that cancel within a number
            // also drop its header: +50.00 on one article and -50.00 on another leave only the two
            // lines.
            for (const Gathered &h : std::as_const(headers))
                // a header worth nothing goes; its lines stay
                if (!h.marza.rounded(2).isZero())
                    header.add({h.brdok, data::dateValue(h.datum), w, h.svred.toVariant(2), h.nvred.toVariant(2),
                                h.marza.toVariant(2), 0});
            header.finish();
        });
    });
}

}  // namespace lagerko
