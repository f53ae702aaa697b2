#include "common/trade/articlerecompute.h"

#include "common/core/apperror.h"
#include "common/trade/valuation.h"

#include <QRegularExpression>


namespace trade {
namespace {

// The work tables of the recompute, each private to the connection and kept
// on it between runs.
struct WorkTable {
    const char *name, *columns, *key;
};
const WorkTable kKalk{"azuriraj_kalk", "sifrob VARCHAR(13), id BIGINT, datum DATE, ncena NUMERIC, pcena NUMERIC, mpcena NUMERIC",
                      "sifrob"};
const WorkTable kUlaz{"azuriraj_ulaz",
                      "id BIGINT, sifrob VARCHAR(13), datum DATE, kolicina NUMERIC, ncena NUMERIC, neto NUMERIC, pcena NUMERIC",
                      "sifrob, id"};
const WorkTable kPromet{"azuriraj_promet", "sifrob VARCHAR(13), uk NUMERIC, uv NUMERIC, ik NUMERIC, iv NUMERIC, pr NUMERIC",
                        "sifrob"};
const WorkTable kCena{"azuriraj_cena", "sifrob VARCHAR(13), ncena NUMERIC, pcena NUMERIC", "sifrob"};
const WorkTable *const kWorkTables[] = {&kKalk, &kUlaz, &kPromet, &kCena};

QString text(const char *s)
{
    return QString::fromLatin1(s);
}

// A work table made, or emptied of what a unit around the last run kept.
QStringList prepared(const data::Dialect &d, const WorkTable &t)
{
    return {d.createWorkTable(text(t.name), text(t.columns), text(t.key)), QStringLiteral("DELETE FROM %1").arg(text(t.name))};
}

QStringList keyed(const data::Dialect &d, const WorkTable &t)
{
    return d.workTableKey(text(t.name), text(t.key));
}

// The movements of every line table by article, each line as lineValuations
// values it: received (uk, uv), issued (ik, iv) and sold (pr); a line gives
// nothing (null, which a sum passes over) to the figures it does not move.
// Values are rounded line by line, as the postings round them. The issues of
// open entries (`neupisano`, when `openEntries`) count as the stock counts them.
QString movements(bool openEntries)
{
    QStringList branches;
    for (const LineValuation &v : lineValuations()) {
        const QString value = QStringLiteral("ROUND(kolicina * %1, 2)").arg(priceColumn(v.price));
        // Transfers in are read once, into their work table.
        const QString held = holdsStockOn(v.table, v.table.toString(), QStringLiteral(":d"));
        const QString from = v.table == u"mskalkstav" && v.side == StockSide::Receipt
                                 ? text(kUlaz.name)
                                 : QStringLiteral("%1 WHERE %2 = :w AND datum <= :d%3")
                                       .arg(v.table, v.warehouse, held.isEmpty() ? QString() : QStringLiteral(" AND ") + held);
        const QString figures = v.side == StockSide::Receipt
                                    ? QStringLiteral("kolicina, %1, NULL, NULL, NULL").arg(value)
                                    : QStringLiteral("NULL, NULL, kolicina, %1, %2")
                                          .arg(value, v.sold ? QStringLiteral("kolicina") : QStringLiteral("NULL"));
        branches << QStringLiteral("SELECT sifrob, %1 FROM %2").arg(figures, from);
    }
    if (openEntries)
        branches << QStringLiteral("SELECT sifra, NULL, NULL, kolicina, COALESCE(vrednost, ROUND(kolicina * pcena, 2)), NULL "
                                   "FROM neupisano WHERE magacin = :w");
    // Typed once, in a first branch that adds nothing.
    branches.prepend(QStringLiteral("SELECT CAST(NULL AS VARCHAR(13)) AS sifrob, CAST(NULL AS NUMERIC) AS uk, "
                                    "CAST(NULL AS NUMERIC) AS uv, CAST(NULL AS NUMERIC) AS ik, CAST(NULL AS NUMERIC) AS iv, "
                                    "CAST(NULL AS NUMERIC) AS pr WHERE 1 = 0"));
    return QStringLiteral("INSERT INTO azuriraj_promet (sifrob, uk, uv, ik, iv, pr) "
                          "SELECT sifrob, COALESCE(SUM(uk), 0), COALESCE(SUM(uv), 0), COALESCE(SUM(ik), 0), "
                          "COALESCE(SUM(iv), 0), COALESCE(SUM(pr), 0) FROM (%1) l GROUP BY sifrob")
        .arg(branches.join(QStringLiteral(" UNION ALL ")));
}

// The stock columns the write sets from the pass's row i, at their scales
// (a price only where the pass gives one).
QString written(const data::Dialect &d)
{
    static constexpr struct {
        const char *column, *value;
        int scale;
        bool kept;  // the stored value stays where the pass gives none
    } kColumns[] = {{"ukol", "uk", 3, false},        {"uvrednost", "uv", 2, false}, {"ikol", "ik", 3, false},
                    {"ivrednost", "iv", 2, false},   {"prodato", "pr", 3, false},   {"nabcen", "nabcen", 5, true},
                    {"procen", "procen", 5, true},   {"mpcena", "mpcena", 2, true}};
    QStringList set;
    for (const auto &c : kColumns) {
        const QString value = d.roundedFor(QStringLiteral("i.") + text(c.value), c.scale);
        set << QStringLiteral("%1 = %2").arg(text(c.column),
                                             c.kept ? QStringLiteral("COALESCE(%1, zalihe.%2)").arg(value, text(c.column))
                                                    : value);
    }
    return set.join(QStringLiteral(", "));
}

// The recompute, set-based, in small work tables: the last costing line of
// each article and the transfers into the warehouse; one aggregate of every
// line table per article; then the prices the transfers in set; then one
// write that passes over the warehouse's stock rows and rewrites only those
// whose figures move (the pass read once, as the write's own first step, and
// joined to the rows it writes by their ids). The line tables are read
// through their indexes by warehouse and date. ":w" is the warehouse, ":d"
// the cut-off date, ":p" the beginning of the codes written (with
// `prefixLength`). Sums are compared unrounded and rounded to their column's
// scale when written, so an engine without a decimal type stores what a
// reader sees.
QStringList statements(const data::Dialect &d, bool openEntries, qsizetype prefixLength)
{
    QStringList out;
    for (const WorkTable *t : kWorkTables)
        out << prepared(d, *t);
    // The costing line stored last per article, with its prices (its ncena is
    // already after its rabat: it enters stock at that price).
    out << QStringLiteral("INSERT INTO azuriraj_kalk (sifrob, id, datum, ncena, pcena, mpcena) ")
               + d.lastRowPerGroup(QStringLiteral("kalkstav"), QStringLiteral("magacin = :w AND datum <= :d"),
                                   QStringLiteral("sifrob"), QStringLiteral("id"), QStringLiteral("datum, ncena, pcena, mpcena"));
    out << keyed(d, kKalk);
    // The transfers into the warehouse, read once (a transfer enters at its
    // purchase price after its rabat).
    out << QStringLiteral(R"(INSERT INTO azuriraj_ulaz (id, sifrob, datum, kolicina, ncena, neto, pcena)
        SELECT id, sifrob, datum, kolicina, ncena, ncena * (1 - rabat / 100.0), pcena
          FROM mskalkstav WHERE magacinz = :w AND datum <= :d)");
    out << keyed(d, kUlaz) << movements(openEntries) << keyed(d, kPromet);
    // The prices of the articles received by transfer: the transfer in stored
    // last after the reference date (the last costing's date, moved on by a
    // later levelling; 01.01.2000 without either) sets the wholesale price
    // (la), and from that one on (from the first without it) the first with
    // a purchase price sets that price (nz); without la, the costing's prices
    // stay, but for a purchase price of 0 (one costing row per article, so
    // MAX() only carries its prices through the grouping).
    out << QStringLiteral(R"(INSERT INTO azuriraj_cena (sifrob, ncena, pcena)
        SELECT a.sifrob, CASE WHEN a.la IS NOT NULL THEN COALESCE(a.nz, 0) WHEN a.ncena <> 0 THEN a.ncena
                              ELSE COALESCE(a.nz, 0) END,
               CASE WHEN a.la IS NOT NULL THEN tl.pcena ELSE COALESCE(a.pcena, 0) END
          FROM (SELECT a.sifrob, a.la, a.ncena, a.pcena, (SELECT y.neto FROM azuriraj_ulaz y
                                         WHERE y.sifrob = a.sifrob AND y.id >= COALESCE(a.la, 0) AND y.neto <> 0
                                         ORDER BY y.id LIMIT 1) AS nz
                  FROM (SELECT x.sifrob, MAX(CASE WHEN x.datum > COALESCE(c.datum, '2000-01-01')
                                                       AND (v.datum IS NULL OR x.datum > v.datum) THEN x.id END) AS la,
                               MAX(c.ncena) AS ncena, MAX(c.pcena) AS pcena
                          FROM azuriraj_ulaz x
                          LEFT JOIN azuriraj_kalk c ON c.sifrob = x.sifrob
                          LEFT JOIN (SELECT sifrob, MAX(datum) AS datum FROM nivstav WHERE magacin = :w AND datum <= :d
                                      GROUP BY %1) v ON v.sifrob = x.sifrob
                         GROUP BY x.sifrob) a) a
          LEFT JOIN azuriraj_ulaz tl ON tl.sifrob = a.sifrob AND tl.id = a.la)")
               .arg(d.unindexed(QStringLiteral("sifrob")));
    out << keyed(d, kCena);
    // The write of the warehouse's stock rows whose figures move by half a
    // unit of their column or more, with their new figures (the goods
    // register asked only for those): an article without lines has
    // nothing received or issued; the prices of the last receipt (a
    // transfer's, else the costing's) only where something was received,
    // else they stay (null here).
    out << QStringLiteral(R"(WITH i AS MATERIALIZED (SELECT id, uk, uv, ik, iv, pr,
               CASE WHEN ABS(uk) >= 0.0005 THEN nabcen END AS nabcen, CASE WHEN ABS(uk) >= 0.0005 THEN procen END AS procen,
               CASE WHEN ABS(uk) >= 0.0005 THEN mpcena END AS mpcena
          FROM (
          SELECT z.id, z.ukol, z.uvrednost, z.ikol, z.ivrednost, z.prodato,
                 z.nabcen AS stari_nabcen, z.procen AS stari_procen, z.mpcena AS stari_mpcena,
                 COALESCE(m.uk, 0) AS uk, COALESCE(m.uv, 0) AS uv, COALESCE(m.ik, 0) AS ik, COALESCE(m.iv, 0) AS iv,
                 COALESCE(m.pr, 0) AS pr, COALESCE(t.ncena, c.ncena, 0) AS nabcen,
                 COALESCE(t.pcena, c.pcena, 0) AS procen, COALESCE(c.mpcena, 0) AS mpcena
            FROM zalihe z
            LEFT JOIN azuriraj_promet m ON m.sifrob = z.sifra
            LEFT JOIN azuriraj_kalk c ON c.sifrob = z.sifra
            LEFT JOIN azuriraj_cena t ON t.sifrob = z.sifra
           WHERE z.magacin = :w%1) n
         WHERE ABS(ukol - uk) >= 0.0005 OR ABS(uvrednost - uv) >= 0.005 OR ABS(ikol - ik) >= 0.0005
            OR ABS(ivrednost - iv) >= 0.005 OR ABS(prodato - pr) >= 0.0005
            OR (ABS(uk) >= 0.0005 AND (ABS(stari_nabcen - nabcen) >= 0.000005 OR ABS(stari_procen - procen) >= 0.000005
                                      OR ABS(stari_mpcena - mpcena) >= 0.005)))
        UPDATE zalihe SET %2
        FROM i
        WHERE zalihe.magacin = :w AND zalihe.id = i.id AND EXISTS (SELECT 1 FROM roba WHERE roba.sifrob = zalihe.sifra))")
               .arg(prefixLength > 0 ? QStringLiteral(" AND SUBSTR(z.sifra, 1, %1) = :p").arg(prefixLength) : QString(),
                    written(d));
    // Emptied inside the unit, whatever reads on the connection meanwhile.
    for (const WorkTable *t : kWorkTables)
        out << d.emptyWorkTable(text(t->name));
    return out;
}

// A statement with its ":w", ":d" and ":p" bound in order.
std::pair<QString, QVariantList> bound(const QString &sql, const QString &magacin, const QDate &doDatuma,
                                       const QString &prefix)
{
    static const QRegularExpression marks(QStringLiteral(":[wdp]\\b"));
    QString text = sql;
    QVariantList binds;
    for (auto it = marks.globalMatch(text); it.hasNext();) {
        const QString mark = it.next().captured();
        binds << (mark == u":w" ? QVariant(magacin) : mark == u":d" ? QVariant(doDatuma) : QVariant(prefix));
    }
    text.replace(marks, QStringLiteral("?"));
    return {text, binds};
}

}  // namespace

bool proveriMagacin(Claimant &s, const QString &magacin)
{
    const QString code = magacin.trimmed();
    if (!code.isEmpty()
        && s.tradeContainer()->scalar(QStringLiteral("SELECT 1 FROM magacin WHERE magacin = ?"), {code}).isValid())
        return true;
    s.claimPrompts().message(QStringLiteral("Poruka!!!!"), QStringLiteral("Zao mi je ali takav magacin ne postoji"));
    return false;
}

bool azuriraj(StockKeeper &s, const QString &magacin, const QDate &doDatuma)
{
    return azuriraj(s, magacin, doDatuma, QString());
}

bool azuriraj(StockKeeper &s, const QString &magacin, const QDate &doDatuma, const QString &sifraPocinje)
{
    s.chooseWarehouse(magacin.trimmed().leftJustified(5, u' '));
    if (!proveriMagacin(s, magacin))
        return false;
    if (!doDatuma.isValid())
        throw core::AppError(QStringLiteral("Datum azuriranja zaliha nije zadat"));
    data::Database &db = *s.tradeContainer();
    // The issues of open entries are today's stock.
    const QString prefix = sifraPocinje.trimmed();
    const QStringList sql = statements(db.dialect(), doDatuma >= QDate::currentDate(), prefix.size());
    UnitOfWork uow = data::pripremi(db, s.claimPrompts());
    // No other workstation writes stock from the sums to the write, so an
    // issue saved meanwhile waits instead of being lost.
    return uow && rolock(uow, QStringLiteral("zalihe")) && uow.retrying([&] {
        for (const QString &setting : db.dialect().largeAggregateSettings())
            db.exec(setting);
        for (const QString &st : sql) {
            const auto [text, binds] = bound(st, magacin.trimmed(), doDatuma, prefix);
            db.exec(text, binds);
        }
    }) && upisi(uow);
}

}  // namespace trade
