#include "common/trade/articlerecompute.h"

#include "common/core/apperror.h"
#include "common/data/resultrows.h"
#include "common/data/sidereads.h"
#include "common/trade/valuation.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <vector>


namespace trade {
namespace {

// The work tables of the recompute, each private to the connection that
// fills it: a range's own, or the unit's where no second connection can see
// what the unit sees (kept on it between runs).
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
QString movements(bool openEntries, const std::function<QString(const QString &)> &range)
{
    QStringList branches;
    for (const LineValuation &v : lineValuations()) {
        const QString value = QStringLiteral("ROUND(kolicina * %1, 2)").arg(priceColumn(v.price));
        // Transfers in are read once, into their work table.
        const QString held = holdsStockOn(v.table, v.table.toString(), QStringLiteral(":d"));
        const QString from = v.table == u"mskalkstav" && v.side == StockSide::Receipt
                                 ? text(kUlaz.name)
                                 : QStringLiteral("%1 WHERE %2 = :w AND datum <= :d%3%4")
                                       .arg(v.table, v.warehouse, held.isEmpty() ? QString() : QStringLiteral(" AND ") + held,
                                            range(QStringLiteral("sifrob")));
        const QString figures = v.side == StockSide::Receipt
                                    ? QStringLiteral("kolicina, %1, NULL, NULL, NULL").arg(value)
                                    : QStringLiteral("NULL, NULL, kolicina, %1, %2")
                                          .arg(value, v.sold ? QStringLiteral("kolicina") : QStringLiteral("NULL"));
        branches << QStringLiteral("SELECT sifrob, %1 FROM %2").arg(figures, from);
    }
    if (openEntries)
        branches << QStringLiteral("SELECT sifra, NULL, NULL, kolicina, COALESCE(vrednost, ROUND(kolicina * pcena, 2)), NULL "
                                   "FROM neupisano WHERE magacin = :w") + range(QStringLiteral("sifra"));
    // Typed once, in a first branch that adds nothing.
    branches.prepend(QStringLiteral("SELECT CAST(NULL AS VARCHAR(13)) AS sifrob, CAST(NULL AS NUMERIC) AS uk, "
                                    "CAST(NULL AS NUMERIC) AS uv, CAST(NULL AS NUMERIC) AS ik, CAST(NULL AS NUMERIC) AS iv, "
                                    "CAST(NULL AS NUMERIC) AS pr WHERE 1 = 0"));
    return QStringLiteral("INSERT INTO azuriraj_promet (sifrob, uk, uv, ik, iv, pr) "
                          "SELECT sifrob, COALESCE(SUM(uk), 0), COALESCE(SUM(uv), 0), COALESCE(SUM(ik), 0), "
                          "COALESCE(SUM(iv), 0), COALESCE(SUM(pr), 0) FROM (%1) l GROUP BY sifrob")
        .arg(branches.join(QStringLiteral(" UNION ALL ")));
}

// The stock columns the recompute writes, with the pass's values they take
// (rounded to their scales; a price only where the pass gives one).
struct Written {
    const char *column, *value;
    int scale;
    bool kept;
};
constexpr Written kWritten[] = {{"ukol", "uk", 3, false},      {"uvrednost", "uv", 2, false}, {"ikol", "ik", 3, false},
                                {"ivrednost", "iv", 2, false}, {"prodato", "pr", 3, false},   {"nabcen", "nabcen", 5, true},
                                {"procen", "procen", 5, true}, {"mpcena", "mpcena", 2, true}};

// Each column's new value where it differs from the stored one, else null
// (the row's write leaves it as it is).
QString written(const data::Dialect &d)
{
    QStringList values;
    for (const Written &c : kWritten) {
        const QString value = QStringLiteral("i.") + text(c.value), stored = QStringLiteral("i.stari_") + text(c.column);
        const QString changed = QStringLiteral("(%3 IS NULL OR ROUND(%1, %2) <> %3)").arg(value).arg(c.scale).arg(stored);
        values << (c.kept ? QStringLiteral("CASE WHEN %1 IS NOT NULL AND %2 THEN %3 END")
                                .arg(value, changed, d.roundedFor(value, c.scale))
                          : QStringLiteral("CASE WHEN %1 THEN %2 END").arg(changed, d.roundedFor(value, c.scale)));
    }
    return values.join(QStringLiteral(", "));
}

// The recompute of one range of article codes, set-based, in small work
// tables: the last costing line of each article and the transfers into the
// warehouse; one aggregate of every line table per article; then the prices
// the transfers in set; then one pass over the warehouse's stock rows that
// gives those whose figures move, with the id and the new figures of each
// (kWritten). The line tables are read through their indexes by warehouse
// and date. ":w" is the warehouse, ":d" the cut-off date, ":p" the
// beginning of the codes written (with `prefixLength`), ":a" and ":b" the
// range's first code and the first code after it (with `from` and `upTo`).
// Sums are compared unrounded and rounded to their column's scale, so an
// engine without a decimal type stores what a reader sees.
QStringList statements(const data::Dialect &d, bool openEntries, qsizetype prefixLength, bool from, bool upTo)
{
    // the range's condition on `column`
    const auto range = [from, upTo](const QString &column) {
        return QString(from ? QStringLiteral(" AND %1 >= :a").arg(column) : QString()) +
               (upTo ? QStringLiteral(" AND %1 < :b").arg(column) : QString());
    };
    QStringList out;
    for (const WorkTable *t : kWorkTables)
        out << prepared(d, *t);
    // The costing line stored last per article, with its prices (its ncena is
    // already after its rabat: it enters stock at that price).
    out << QStringLiteral("INSERT INTO azuriraj_kalk (sifrob, id, datum, ncena, pcena, mpcena) ")
               + d.lastRowPerGroup(QStringLiteral("kalkstav"),
                                   QStringLiteral("magacin = :w AND datum <= :d") + range(QStringLiteral("sifrob")),
                                   QStringLiteral("sifrob"), QStringLiteral("id"), QStringLiteral("datum, ncena, pcena, mpcena"));
    out << keyed(d, kKalk);
    // The transfers into the warehouse, read once (a transfer enters at its
    // purchase price after its rabat).
    out << QStringLiteral(R"(INSERT INTO azuriraj_ulaz (id, sifrob, datum, kolicina, ncena, neto, pcena)
        SELECT id, sifrob, datum, kolicina, ncena, ncena * (1 - rabat / 100.0), pcena
          FROM mskalkstav WHERE magacinz = :w AND datum <= :d)") + range(QStringLiteral("sifrob"));
    out << keyed(d, kUlaz) << movements(openEntries, range) << keyed(d, kPromet);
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
    // The warehouse's stock rows of articles in `roba` whose figures move
    // by half a unit of their column or more, with their new figures (the
    // goods register asked only for those): an article without lines has
    // nothing received or issued; the prices of the last receipt (a
    // transfer's, else the costing's) only where something was received,
    // else they stay (null here).
    out << QStringLiteral(R"(SELECT i.id, %2
          FROM (SELECT id, uk, uv, ik, iv, pr, ukol AS stari_ukol, uvrednost AS stari_uvrednost, ikol AS stari_ikol,
                       ivrednost AS stari_ivrednost, prodato AS stari_prodato, stari_nabcen, stari_procen, stari_mpcena,
                       CASE WHEN ABS(uk) >= 0.0005 THEN nabcen END AS nabcen, CASE WHEN ABS(uk) >= 0.0005 THEN procen END AS procen,
                       CASE WHEN ABS(uk) >= 0.0005 THEN mpcena END AS mpcena
                  FROM (
                  SELECT z.id, z.sifra, z.ukol, z.uvrednost, z.ikol, z.ivrednost, z.prodato,
                         z.nabcen AS stari_nabcen, z.procen AS stari_procen, z.mpcena AS stari_mpcena,
                         COALESCE(m.uk, 0) AS uk, COALESCE(m.uv, 0) AS uv, COALESCE(m.ik, 0) AS ik, COALESCE(m.iv, 0) AS iv,
                         COALESCE(m.pr, 0) AS pr, COALESCE(t.ncena, c.ncena, 0) AS nabcen,
                         COALESCE(t.pcena, c.pcena, 0) AS procen, COALESCE(c.mpcena, 0) AS mpcena
                    FROM zalihe z
                    LEFT JOIN azuriraj_promet m ON m.sifrob = z.sifra
                    LEFT JOIN azuriraj_kalk c ON c.sifrob = z.sifra
                    LEFT JOIN azuriraj_cena t ON t.sifrob = z.sifra
                   WHERE z.magacin = :w%1) n
                 WHERE (ABS(ukol - uk) >= 0.0005 OR ABS(uvrednost - uv) >= 0.005 OR ABS(ikol - ik) >= 0.0005
                    OR ABS(ivrednost - iv) >= 0.005 OR ABS(prodato - pr) >= 0.0005
                    OR (ABS(uk) >= 0.0005 AND (ABS(stari_nabcen - nabcen) >= 0.000005 OR ABS(stari_procen - procen) >= 0.000005
                                              OR ABS(stari_mpcena - mpcena) >= 0.005)))
                   AND EXISTS (SELECT 1 FROM roba WHERE roba.sifrob = n.sifra)) i)")
               .arg((prefixLength > 0 ? QStringLiteral(" AND SUBSTR(z.sifra, 1, %1) = :p").arg(prefixLength) : QString()) +
                        range(QStringLiteral("z.sifra")),
                    written(d));
    return out;
}

// The marks of a statement's values, and what is bound to them.
struct Marks {
    QString magacin, prefix, from, upTo;
    QDate doDatuma;
};

// A statement with its marks bound in order.
std::pair<QString, QVariantList> bound(const QString &sql, const Marks &m)
{
    static const QRegularExpression marks(QStringLiteral(":[wdpab]\\b"));
    QString text = sql;
    QVariantList binds;
    for (auto it = marks.globalMatch(text); it.hasNext();) {
        const QChar mark = it.next().captured().at(1);
        binds << (mark == u'w'   ? QVariant(m.magacin)
                  : mark == u'd' ? QVariant(m.doDatuma)
                  : mark == u'p' ? QVariant(m.prefix)
                  : mark == u'a' ? QVariant(m.from)
                                 : QVariant(m.upTo));
    }
    text.replace(marks, QStringLiteral("?"));
    return {text, binds};
}

// The rows the recompute rewrites: each id with its new figures (kWritten),
// as the engine gave them.
struct Rewrite {
    QVariant id;
    std::array<QVariant, std::size(kWritten)> values;
};

// The codes that part the articles into ranges of about kPartRows (at most
// kParts), each range recomputed on a connection of its own: the first code
// of every range but the first.
constexpr qint64 kPartRows = 5000;
constexpr qint64 kParts = 8;
QStringList partings(const data::Database &db)
{
    const qint64 rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM roba")).toLongLong();
    const qint64 parts = std::clamp<qint64>(rows / kPartRows, 1, kParts);
    QStringList codes;
    for (qint64 k = 1; k < parts; ++k) {
        const QVariant code =
            db.scalar(QStringLiteral("SELECT sifrob FROM roba ORDER BY sifrob LIMIT 1 OFFSET ?"), {rows * k / parts});
        if (code.isValid() && (codes.isEmpty() || code.toString() != codes.back()))
            codes << code.toString();
    }
    return codes;
}

// A PostgreSQL array of numbers as its text, each as the server gave it
// (digits, a point and a sign, nothing that could end the array).
QString numberArray(const std::vector<Rewrite> &rows, int column)
{
    QString array(u'{');
    array.reserve(qsizetype(rows.size()) * 12);
    for (const Rewrite &r : rows) {
        if (array.size() > 1)
            array += u',';
        const QVariant &value = column < 0 ? r.id : r.values[size_t(column)];
        if (!value.isValid()) {
            array += u"NULL";
            continue;
        }
        const QString v = value.toString();
        const bool number = !v.isEmpty() && std::all_of(v.begin(), v.end(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
        });
        if (!number)
            throw core::AppError(QStringLiteral("Nova vrednost zalihe nije broj: %1").arg(v));
        array += v;
    }
    return array + u'}';
}

// Writes the new figures of `rows`, stock rows of the warehouse and range
// of `m`: on PostgreSQL in one statement over arrays of them, on SQLite row
// by row through one prepared statement.
void rewrite(data::Database &db, const Marks &m, const std::vector<Rewrite> &rows)
{
    if (rows.empty())
        return;
    if (db.driver() == data::Driver::Postgres) {
        // only the columns that move in some row
        QStringList set, columns{QStringLiteral("id")}, arrays{QStringLiteral("CAST(? AS BIGINT[])")};
        QVariantList binds{numberArray(rows, -1)};
        for (int i = 0; i < int(std::size(kWritten)); ++i) {
            if (std::none_of(rows.begin(), rows.end(), [i](const Rewrite &r) { return r.values[size_t(i)].isValid(); }))
                continue;
            const QString column = text(kWritten[i].column);
            set << QStringLiteral("%1 = COALESCE(v.%1, zalihe.%1)").arg(column);
            columns << column;
            arrays << QStringLiteral("CAST(? AS NUMERIC[])");
            binds << numberArray(rows, i);
        }
        if (set.isEmpty())
            return;
        // the range's stock rows only, which the engine finds through its index
        QString range;
        binds << m.magacin;
        if (!m.from.isNull()) {
            range += QStringLiteral(" AND zalihe.sifra >= ?");
            binds << m.from;
        }
        if (!m.upTo.isNull()) {
            range += QStringLiteral(" AND zalihe.sifra < ?");
            binds << m.upTo;
        }
        db.exec(QStringLiteral("UPDATE zalihe SET %1 FROM unnest(%2) AS v(%3) WHERE zalihe.id = v.id AND zalihe.magacin = ?%4")
                    .arg(set.join(u", "), arrays.join(u", "), columns.join(u", "), range),
                binds);
        return;
    }
    QStringList set;
    for (const Written &c : kWritten)
        set << QStringLiteral("%1 = COALESCE(?, %1)").arg(text(c.column));
    QSqlQuery q = db.prepare(QStringLiteral("UPDATE zalihe SET %1 WHERE id = ?").arg(set.join(u", ")));
    QVariantList binds;
    for (const Rewrite &r : rows) {
        binds.clear();
        for (const QVariant &v : r.values)
            binds << v;
        binds << r.id;
        db.run(q, binds);
    }
}

// Recomputes the stock rows of `magacin` in ranges of codes side by side,
// each read on a connection of its own that sees what `db`'s unit sees once
// it holds the stock table, and writes the figures that move of each range
// as soon as it has been read, in a part of the unit.
void recompute(data::Database &db, const QString &magacin, const QDate &doDatuma, const QString &prefix)
{
    // The issues of open entries are today's stock.
    const bool openEntries = doDatuma >= QDate::currentDate();
    const QStringList codes = partings(db);
    std::vector<std::vector<Rewrite>> changed(size_t(codes.size() + 1));
    // (the unit is this recompute's own, which has only taken its lock)
    data::SideReads parts(db, {.inCallersUnit = db.transactionDepth() == 1, .workTables = true});
    data::Transaction writes(db);
    for (qsizetype k = 0; k <= codes.size(); ++k) {
        const Marks marks{magacin, prefix, k > 0 ? codes[k - 1] : QString(), k < codes.size() ? codes[k] : QString(),
                          doDatuma};
        const QStringList sql = statements(db.dialect(), openEntries, prefix.size(), k > 0, k < codes.size());
        std::vector<Rewrite> &rows = changed[size_t(k)];
        const auto read = [&rows, marks, sql](data::Database &side) {
            data::Transaction unit(side);  // its settings and work tables go with it
            for (const QString &setting : side.dialect().largeAggregateSettings())
                side.exec(setting);
            for (qsizetype i = 0; i + 1 < sql.size(); ++i) {
                const auto [text, binds] = bound(sql[i], marks);
                side.exec(text, binds);
            }
            const auto [text, binds] = bound(sql.back(), marks);
            QSqlQuery q = data::readRows(side, text, binds);
            while (q.next()) {
                Rewrite r{q.value(0), {}};
                for (int i = 0; i < int(r.values.size()); ++i)
                    if (QVariant v = q.value(i + 1); !v.isNull())  // else bound as null, not as an empty text
                        r.values[size_t(i)] = std::move(v);
                rows.push_back(std::move(r));
            }
        };
        parts.start(read, [&db, &rows, marks] { rewrite(db, marks, rows); });
    }
    parts.wait();
    writes.commit();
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
    const QString prefix = sifraPocinje.trimmed();
    UnitOfWork uow = data::pripremi(db, s.claimPrompts());
    // No other workstation writes stock from the sums to the write, so an
    // issue saved meanwhile waits instead of being lost.
    if (!uow || !rolock(uow, QStringLiteral("zalihe")))
        return false;
    // The ranges are read beside the unit, whose snapshot a part of it
    // could not share; a read refused by a lock is asked about as the unit's
    // steps are, and the ranges written meanwhile are undone.
    for (;;) {
        try {
            recompute(db, magacin.trimmed(), doDatuma, prefix);
            break;
        } catch (const data::DbError &e) {
            if (!e.lockRefused() || db.runsWhole())
                throw;
        }
        if (!uow.ui().retryLock(data::lockRefusedText()))
            return false;
    }
    return upisi(uow);
}

}  // namespace trade
