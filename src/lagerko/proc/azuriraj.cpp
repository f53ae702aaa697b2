#include "lagerko/proc/azuriraj.h"

#include "lagerko/proc/lookups.h"
#include "lagerko/proc/unitofwork.h"

#include <QRegularExpression>

namespace lagerko {
namespace {

// The recompute, set-based: one aggregate of every line table of the
// warehouse into a work table, two small passes for the prices of the
// transfers in, and one pass over the warehouse's stock rows that writes only
// the rows whose figures change. ":w" is the warehouse, ":d" the cut-off date.
// Each value is rounded to its column's scale before it is stored, so an
// engine without a decimal type stores what a reader sees.
const char *const kStatements[] = {
    // The movements of each article: received (uk, uv), issued (ik, iv), sold
    // (pr), each kind valued as it is valued; and the costing line stored last.
    R"(CREATE TEMP TABLE azuriraj_promet (sifrob VARCHAR(13) PRIMARY KEY, uk NUMERIC, uv NUMERIC, ik NUMERIC,
         iv NUMERIC, pr NUMERIC, kid BIGINT, nd DATE, ti INTEGER, la BIGINT, nz BIGINT))",
    // The transfers into the warehouse, read once: the aggregate and both
    // price passes work on this small table instead of every transfer line.
    R"(CREATE TEMP TABLE azuriraj_ulaz (id BIGINT PRIMARY KEY, sifrob VARCHAR(13), datum DATE, kolicina NUMERIC,
         ncena NUMERIC, rabat NUMERIC))",
    R"(INSERT INTO azuriraj_ulaz (id, sifrob, datum, kolicina, ncena, rabat)
       SELECT id, sifrob, datum, kolicina, ncena, rabat FROM mskalkstav WHERE magacinz = :w AND datum <= :d)",
    R"(CREATE INDEX azuriraj_ulaz_sifrob ON azuriraj_ulaz (sifrob, id))",
    R"(INSERT INTO azuriraj_promet (sifrob, uk, uv, ik, iv, pr, kid, nd)
       SELECT sifrob, SUM(uk), SUM(uv), SUM(ik), SUM(iv), SUM(pr), MAX(kid), MAX(nd) FROM (
                   SELECT sifrob, kolicina AS uk, kolicina * ncena AS uv, 0 AS ik, 0 AS iv, 0 AS pr, id AS kid,
                          CAST(NULL AS DATE) AS nd
                     FROM kalkstav WHERE magacin = :w AND datum <= :d
         UNION ALL SELECT sifrob, kolicina, kolicina * ncena, 0, 0, 0, NULL, NULL FROM azuriraj_ulaz
         UNION ALL SELECT sifrob, kolicina, kolicina * ncena, 0, 0, 0, NULL, NULL FROM vrdstav WHERE magacin = :w AND datum <= :d
         UNION ALL SELECT sifrob, kolicina, kolicina * ncena, 0, 0, 0, NULL, NULL FROM lomstav WHERE magacin = :w AND datum <= :d
         UNION ALL SELECT sifrob, 0, 0, kolicina, kolicina * ncena, kolicina, NULL, NULL FROM fakstav WHERE magacin = :w AND datum <= :d
         UNION ALL SELECT sifrob, 0, 0, kolicina, kolicina * pcena, kolicina, NULL, NULL FROM ifakstav WHERE magacin = :w AND datum <= :d
         UNION ALL SELECT sifrob, 0, 0, kolicina, kolicina * pcena, kolicina, NULL, NULL FROM revstav WHERE magacin = :w AND datum <= :d
         UNION ALL SELECT sifrob, 0, 0, kolicina, kolicina * pcena, kolicina, NULL, NULL FROM vrkstav WHERE magacin = :w AND datum <= :d
         UNION ALL SELECT sifrob, 0, 0, kolicina, kolicina * ncena, 0, NULL, NULL FROM mskalkstav WHERE magacin = :w AND datum <= :d
         UNION ALL SELECT sifrob, 0, 0, kolicina, kolicina * pcena, kolicina, NULL, NULL FROM kalostav WHERE magacin = :w AND datum <= :d
         UNION ALL SELECT sifrob, 0, 0, 0, 0, 0, NULL, datum FROM nivstav WHERE magacin = :w AND datum <= :d
       ) l GROUP BY sifrob)",
    // Articles received by transfer: the transfer in stored last after the
    // reference date (the last costing's date, moved on by a later levelling;
    // 01.01.2000 without either) ...
    R"(UPDATE azuriraj_promet SET ti = 1, la = t.la FROM (
         SELECT x.sifrob,
                MAX(CASE WHEN x.datum > CASE WHEN m.nd > COALESCE(c.datum, '2000-01-01') THEN m.nd
                                             ELSE COALESCE(c.datum, '2000-01-01') END
                         THEN x.id END) AS la
           FROM azuriraj_ulaz x
           JOIN azuriraj_promet m ON m.sifrob = x.sifrob
           LEFT JOIN kalkstav c ON c.id = m.kid
          GROUP BY x.sifrob) t
       WHERE azuriraj_promet.sifrob = t.sifrob)",
    // ... and, from that one on (from the first without it), the first with a purchase price.
    R"(UPDATE azuriraj_promet SET nz = (
         SELECT MIN(x.id) FROM azuriraj_ulaz x
          WHERE x.sifrob = azuriraj_promet.sifrob
            AND x.ncena * (1 - x.rabat / 100.0) <> 0 AND x.id >= COALESCE(azuriraj_promet.la, 0))
       WHERE ti = 1)",
    // Every stock row of the warehouse whose article is in the goods register:
    // the figures, and the prices of the last receipt where something was
    // received (a transfer in after the reference date, else the costing, a
    // purchase price still 0 from the transfers in). A costing line's ncena is
    // already after its rabat: it enters stock at that price.
    R"(UPDATE zalihe SET
         ukol = ROUND(nov.uk, 3), uvrednost = ROUND(nov.uv, 2), ikol = ROUND(nov.ik, 3),
         ivrednost = ROUND(nov.iv, 2), prodato = ROUND(nov.pr, 3),
         nabcen = CASE WHEN ABS(nov.uk) >= 0.0005 THEN ROUND(nov.nabcen, 5) ELSE zalihe.nabcen END,
         procen = CASE WHEN ABS(nov.uk) >= 0.0005 THEN ROUND(nov.procen, 5) ELSE zalihe.procen END,
         mpcena = CASE WHEN ABS(nov.uk) >= 0.0005 THEN ROUND(nov.mpcena, 2) ELSE zalihe.mpcena END
       FROM (
         SELECT z.id AS zid, COALESCE(m.uk, 0) AS uk, COALESCE(m.uv, 0) AS uv, COALESCE(m.ik, 0) AS ik,
                COALESCE(m.iv, 0) AS iv, COALESCE(m.pr, 0) AS pr,
                CASE WHEN m.la IS NOT NULL THEN COALESCE(y.ncena * (1 - y.rabat / 100.0), 0)
                     WHEN c.ncena <> 0 THEN c.ncena
                     ELSE COALESCE(y.ncena * (1 - y.rabat / 100.0), 0) END AS nabcen,
                CASE WHEN m.la IS NOT NULL THEN a.pcena ELSE COALESCE(c.pcena, 0) END AS procen,
                COALESCE(c.mpcena, 0) AS mpcena
           FROM zalihe z
           LEFT JOIN azuriraj_promet m ON m.sifrob = z.sifra
           LEFT JOIN kalkstav c ON c.id = m.kid
           LEFT JOIN mskalkstav a ON a.id = m.la
           LEFT JOIN mskalkstav y ON y.id = m.nz
          WHERE z.magacin = :w AND EXISTS (SELECT 1 FROM roba WHERE roba.sifrob = z.sifra)) nov
       WHERE zalihe.id = nov.zid
         -- a figure changes when it moves by half a unit of its column or more
         AND (ABS(zalihe.ukol - nov.uk) >= 0.0005 OR ABS(zalihe.uvrednost - nov.uv) >= 0.005
              OR ABS(zalihe.ikol - nov.ik) >= 0.0005 OR ABS(zalihe.ivrednost - nov.iv) >= 0.005
              OR ABS(zalihe.prodato - nov.pr) >= 0.0005
              OR (ABS(nov.uk) >= 0.0005
                  AND (ABS(zalihe.nabcen - nov.nabcen) >= 0.000005 OR ABS(zalihe.procen - nov.procen) >= 0.000005
                       OR ABS(zalihe.mpcena - nov.mpcena) >= 0.005))))",
    R"(DROP TABLE azuriraj_promet)",
    R"(DROP TABLE azuriraj_ulaz)",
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
    // The warehouse's stock rows stay locked from the sums to the write, so an
    // issue saved meanwhile on another workstation waits instead of being lost.
    return uow && rolock(uow, QStringLiteral("zalihe"), QStringLiteral("magacin = ?"), {magacin.trimmed()})
           && uow.retrying([&] {
        for (const char *sql : kStatements) {
            const auto [text, binds] = bound(sql, magacin.trimmed(), doDatuma);
            db.exec(text, binds);
        }
    }) && upisi(uow);
}

}  // namespace lagerko
