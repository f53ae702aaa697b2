#include "lagerko/proc/azuriraj.h"

#include "lagerko/proc/lookups.h"
#include "lagerko/proc/unitofwork.h"

#include <QRegularExpression>

#include <optional>

namespace lagerko {
namespace {

// One statement of the recompute, and the engines that run it. A work table
// keyed by article is keyed as it is filled on SQLite, where the rows come in
// key order, and after it is filled on PostgreSQL, where that is faster.
struct Statement {
    const char *sql;
    std::optional<data::Driver> only = std::nullopt;  // unset: both engines
};

// The recompute, set-based, in small work tables: the last costing line of
// each article and the transfers into the warehouse; one aggregate of every
// line table per article; the prices the transfers in set; then one pass over
// the warehouse's stock rows that keeps only those whose figures move, and one
// write of those. The line tables are read through their indexes by warehouse
// and date. ":w" is the warehouse, ":d" the cut-off date. Sums are compared
// unrounded and rounded to their column's scale when written, so an engine
// without a decimal type stores what a reader sees.
const Statement kStatements[] = {
    // The costing line stored last per article, with its prices (its ncena is
    // already after its rabat: it enters stock at that price). SQLite takes
    // the other columns of a group from the row of its MAX(id); "+sifrob"
    // keeps it reading the index by warehouse and date, which holds them all,
    // rather than the one by article.
    {R"(CREATE TEMP TABLE azuriraj_kalk (sifrob VARCHAR(13) PRIMARY KEY, id BIGINT, datum DATE, ncena NUMERIC,
          pcena NUMERIC, mpcena NUMERIC))", data::Driver::Sqlite},
    {R"(CREATE TEMP TABLE azuriraj_kalk (sifrob VARCHAR(13), id BIGINT, datum DATE, ncena NUMERIC,
          pcena NUMERIC, mpcena NUMERIC))", data::Driver::Postgres},
    {R"(INSERT INTO azuriraj_kalk (sifrob, id, datum, ncena, pcena, mpcena)
        SELECT sifrob, MAX(id), datum, ncena, pcena, mpcena FROM kalkstav WHERE magacin = :w AND datum <= :d
         GROUP BY +sifrob)", data::Driver::Sqlite},
    {R"(INSERT INTO azuriraj_kalk (sifrob, id, datum, ncena, pcena, mpcena)
        SELECT DISTINCT ON (sifrob) sifrob, id, datum, ncena, pcena, mpcena FROM kalkstav
         WHERE magacin = :w AND datum <= :d ORDER BY sifrob, id DESC)", data::Driver::Postgres},
    {R"(CREATE UNIQUE INDEX azuriraj_kalk_sifrob ON azuriraj_kalk (sifrob))", data::Driver::Postgres},
    // The transfers into the warehouse, read once (a transfer enters at its
    // purchase price after its rabat).
    {R"(CREATE TEMP TABLE azuriraj_ulaz (id BIGINT, sifrob VARCHAR(13), datum DATE, kolicina NUMERIC, ncena NUMERIC,
          neto NUMERIC, pcena NUMERIC))"},
    {R"(INSERT INTO azuriraj_ulaz (id, sifrob, datum, kolicina, ncena, neto, pcena)
        SELECT id, sifrob, datum, kolicina, ncena, ncena * (1 - rabat / 100.0), pcena
          FROM mskalkstav WHERE magacinz = :w AND datum <= :d)"},
    {R"(CREATE INDEX azuriraj_ulaz_sifrob ON azuriraj_ulaz (sifrob, id))"},
    // The movements of each article: received (uk, uv), issued (ik, iv) and
    // sold (pr), each kind valued as it is valued; a line gives nothing (null,
    // which a sum passes over) to the figures it does not move.
    {R"(CREATE TEMP TABLE azuriraj_promet (sifrob VARCHAR(13) PRIMARY KEY, uk NUMERIC, uv NUMERIC, ik NUMERIC,
          iv NUMERIC, pr NUMERIC))", data::Driver::Sqlite},
    {R"(CREATE TEMP TABLE azuriraj_promet (sifrob VARCHAR(13), uk NUMERIC, uv NUMERIC, ik NUMERIC, iv NUMERIC,
          pr NUMERIC))", data::Driver::Postgres},
    {R"(INSERT INTO azuriraj_promet (sifrob, uk, uv, ik, iv, pr)
        SELECT sifrob, COALESCE(SUM(uk), 0), COALESCE(SUM(uv), 0), COALESCE(SUM(ik), 0), COALESCE(SUM(iv), 0),
               COALESCE(SUM(pr), 0) FROM (
                    SELECT sifrob, kolicina AS uk, kolicina * ncena AS uv, CAST(NULL AS NUMERIC) AS ik,
                           CAST(NULL AS NUMERIC) AS iv, CAST(NULL AS NUMERIC) AS pr
                      FROM kalkstav WHERE magacin = :w AND datum <= :d
          UNION ALL SELECT sifrob, kolicina, kolicina * ncena, NULL, NULL, NULL FROM azuriraj_ulaz
          UNION ALL SELECT sifrob, kolicina, kolicina * ncena, NULL, NULL, NULL FROM vrdstav WHERE magacin = :w AND datum <= :d
          UNION ALL SELECT sifrob, kolicina, kolicina * ncena, NULL, NULL, NULL FROM lomstav WHERE magacin = :w AND datum <= :d
          UNION ALL SELECT sifrob, NULL, NULL, kolicina, kolicina * ncena, kolicina FROM fakstav WHERE magacin = :w AND datum <= :d
          UNION ALL SELECT sifrob, NULL, NULL, kolicina, kolicina * pcena, kolicina FROM ifakstav WHERE magacin = :w AND datum <= :d
          UNION ALL SELECT sifrob, NULL, NULL, kolicina, kolicina * pcena, kolicina FROM revstav WHERE magacin = :w AND datum <= :d
          UNION ALL SELECT sifrob, NULL, NULL, kolicina, kolicina * pcena, kolicina FROM vrkstav WHERE magacin = :w AND datum <= :d
          UNION ALL SELECT sifrob, NULL, NULL, kolicina, kolicina * ncena, NULL FROM mskalkstav WHERE magacin = :w AND datum <= :d
          UNION ALL SELECT sifrob, NULL, NULL, kolicina, kolicina * pcena, kolicina FROM kalostav WHERE magacin = :w AND datum <= :d
        ) l GROUP BY sifrob)"},
    {R"(CREATE UNIQUE INDEX azuriraj_promet_sifrob ON azuriraj_promet (sifrob))", data::Driver::Postgres},
    // Articles received by transfer: the transfer in stored last after the
    // reference date (the last costing's date, moved on by a later levelling;
    // 01.01.2000 without either) sets the wholesale price (la), and from that
    // one on (from the first without it) the first with a purchase price sets
    // that price (nz).
    {R"(CREATE TEMP TABLE azuriraj_cena (sifrob VARCHAR(13) PRIMARY KEY, la BIGINT, nz BIGINT))", data::Driver::Sqlite},
    {R"(CREATE TEMP TABLE azuriraj_cena (sifrob VARCHAR(13), la BIGINT, nz BIGINT))", data::Driver::Postgres},
    {R"(INSERT INTO azuriraj_cena (sifrob, la, nz)
        SELECT a.sifrob, a.la, MIN(y.id)
          FROM (SELECT x.sifrob, MAX(CASE WHEN x.datum > COALESCE(c.datum, '2000-01-01')
                                               AND (v.datum IS NULL OR x.datum > v.datum) THEN x.id END) AS la
                  FROM azuriraj_ulaz x
                  LEFT JOIN azuriraj_kalk c ON c.sifrob = x.sifrob
                  LEFT JOIN (SELECT sifrob, MAX(datum) AS datum FROM nivstav WHERE magacin = :w AND datum <= :d
                              GROUP BY sifrob) v ON v.sifrob = x.sifrob
                 GROUP BY x.sifrob) a
          LEFT JOIN azuriraj_ulaz y ON y.sifrob = a.sifrob AND y.id >= COALESCE(a.la, 0) AND y.neto <> 0
         GROUP BY a.sifrob, a.la)"},
    {R"(CREATE UNIQUE INDEX azuriraj_cena_sifrob ON azuriraj_cena (sifrob))", data::Driver::Postgres},
    // The warehouse's stock rows whose figures move by half a unit of their
    // column or more, with their new figures: an article without lines has
    // nothing received or issued; the prices (those of the last receipt: a
    // transfer in after the reference date, else the costing, a purchase
    // price still 0 from the transfers in) only where something was received,
    // else they stay (null here).
    {R"(CREATE TEMP TABLE azuriraj_izmene (id BIGINT, uk NUMERIC, uv NUMERIC, ik NUMERIC, iv NUMERIC, pr NUMERIC,
          nabcen NUMERIC, procen NUMERIC, mpcena NUMERIC))"},
    {R"(INSERT INTO azuriraj_izmene (id, uk, uv, ik, iv, pr, nabcen, procen, mpcena)
        SELECT id, uk, uv, ik, iv, pr,
               CASE WHEN ABS(uk) >= 0.0005 THEN nabcen END, CASE WHEN ABS(uk) >= 0.0005 THEN procen END,
               CASE WHEN ABS(uk) >= 0.0005 THEN mpcena END
          FROM (
          SELECT z.id, z.ukol, z.uvrednost, z.ikol, z.ivrednost, z.prodato,
                 z.nabcen AS stari_nabcen, z.procen AS stari_procen, z.mpcena AS stari_mpcena,
                 COALESCE(m.uk, 0) AS uk, COALESCE(m.uv, 0) AS uv, COALESCE(m.ik, 0) AS ik, COALESCE(m.iv, 0) AS iv,
                 COALESCE(m.pr, 0) AS pr,
                 CASE WHEN t.la IS NOT NULL THEN COALESCE(tz.neto, 0) WHEN c.ncena <> 0 THEN c.ncena
                      ELSE COALESCE(tz.neto, 0) END AS nabcen,
                 CASE WHEN t.la IS NOT NULL THEN tl.pcena ELSE COALESCE(c.pcena, 0) END AS procen,
                 COALESCE(c.mpcena, 0) AS mpcena
            FROM zalihe z
            LEFT JOIN azuriraj_promet m ON m.sifrob = z.sifra
            LEFT JOIN azuriraj_kalk c ON c.sifrob = z.sifra
            LEFT JOIN azuriraj_cena t ON t.sifrob = z.sifra
            LEFT JOIN azuriraj_ulaz tl ON tl.sifrob = t.sifrob AND tl.id = t.la
            LEFT JOIN azuriraj_ulaz tz ON tz.sifrob = t.sifrob AND tz.id = t.nz
           WHERE z.magacin = :w) n
         WHERE ABS(ukol - uk) >= 0.0005 OR ABS(uvrednost - uv) >= 0.005 OR ABS(ikol - ik) >= 0.0005
            OR ABS(ivrednost - iv) >= 0.005 OR ABS(prodato - pr) >= 0.0005
            OR (ABS(uk) >= 0.0005 AND (ABS(stari_nabcen - nabcen) >= 0.000005 OR ABS(stari_procen - procen) >= 0.000005
                                      OR ABS(stari_mpcena - mpcena) >= 0.005)))"},
    // The write; the goods register is asked only for the rows that change.
    {R"(UPDATE zalihe SET
          ukol = ROUND(i.uk, 3), uvrednost = ROUND(i.uv, 2), ikol = ROUND(i.ik, 3), ivrednost = ROUND(i.iv, 2),
          prodato = ROUND(i.pr, 3), nabcen = COALESCE(ROUND(i.nabcen, 5), zalihe.nabcen),
          procen = COALESCE(ROUND(i.procen, 5), zalihe.procen), mpcena = COALESCE(ROUND(i.mpcena, 2), zalihe.mpcena)
        FROM azuriraj_izmene i
        WHERE zalihe.magacin = :w AND zalihe.id = i.id AND EXISTS (SELECT 1 FROM roba WHERE roba.sifrob = zalihe.sifra))"},
    {R"(DROP TABLE azuriraj_izmene)"},
    {R"(DROP TABLE azuriraj_cena)"},
    {R"(DROP TABLE azuriraj_promet)"},
    {R"(DROP TABLE azuriraj_ulaz)"},
    {R"(DROP TABLE azuriraj_kalk)"},
};

// A statement with its ":w" and ":d" bound in order.
std::pair<QString, QVariantList> bound(const char *sql, const QString &magacin, const QDate &doDatuma)
{
    static const QRegularExpression marks(QStringLiteral(":[wd]\\b"));
    QString text = QString::fromLatin1(sql);
    QVariantList binds;
    for (auto it = marks.globalMatch(text); it.hasNext();)
        binds << (it.next().captured() == u":w" ? QVariant(magacin) : QVariant(doDatuma));
    text.replace(marks, QStringLiteral("?"));
    return {text, binds};
}

}  // namespace

bool proveriMagacin(Session &s, const QString &magacin)
{
    const QString code = magacin.trimmed();
    if (!code.isEmpty() && s.db().scalar(QStringLiteral("SELECT 1 FROM magacin WHERE magacin = ?"), {code}).isValid())
        return true;
    poruka(s, QStringLiteral("Zao mi je ali takav magacin ne postoji"));
    return false;
}

bool azuriraj(Session &s, const QString &magacin, const QDate &doDatuma)
{
    s.m.magacin = magacin.trimmed().leftJustified(5, u' ');
    if (!proveriMagacin(s, magacin))
        return false;
    if (!doDatuma.isValid())
        throw core::AppError(QStringLiteral("Datum azuriranja zaliha nije zadat"));
    data::Database &db = s.db();
    UnitOfWork uow = pripremi(s);
    // No other workstation writes stock from the sums to the write, so an
    // issue saved meanwhile waits instead of being lost.
    return uow && rolock(uow, QStringLiteral("zalihe")) && uow.retrying([&] {
        for (const QString &sql : db.dialect().largeAggregateSettings())
            db.exec(sql);
        for (const Statement &st : kStatements) {
            if (st.only && *st.only != db.dialect().driver())
                continue;
            const auto [text, binds] = bound(st.sql, magacin.trimmed(), doDatuma);
            db.exec(text, binds);
        }
    }) && upisi(uow);
}

}  // namespace lagerko
