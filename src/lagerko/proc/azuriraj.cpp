#include "lagerko/proc/azuriraj.h"

#include "lagerko/proc/lookups.h"
#include "lagerko/proc/unitofwork.h"

#include <QRegularExpression>

namespace lagerko {
namespace {

// The recompute, set-based, in small work tables keyed after they are filled:
// the transfers into the warehouse, the last costing of each article, the
// prices the transfers set, then one aggregate of every line table with the
// prices beside it, and two passes over the warehouse's stock rows that write
// only the rows whose figures change. The line tables are read through their
// indexes by warehouse and date. ":w" is the warehouse, ":d" the cut-off
// date. Each value is rounded to its column's scale before it is stored, so
// an engine without a decimal type stores what a reader sees.
const char *const kStatements[] = {
    // The transfers into the warehouse, read once.
    R"(CREATE TEMP TABLE azuriraj_ulaz (id BIGINT, sifrob VARCHAR(13), datum DATE, kolicina NUMERIC,
         ncena NUMERIC, rabat NUMERIC, pcena NUMERIC))",
    R"(INSERT INTO azuriraj_ulaz (id, sifrob, datum, kolicina, ncena, rabat, pcena)
       SELECT id, sifrob, datum, kolicina, ncena, rabat, pcena FROM mskalkstav WHERE magacinz = :w AND datum <= :d)",
    // The costing line stored last per article, with its prices (its ncena is
    // already after its rabat: it enters stock at that price).
    R"(CREATE TEMP TABLE azuriraj_kalk (sifrob VARCHAR(13), datum DATE, nabcen NUMERIC, procen NUMERIC, mpcena NUMERIC))",
    R"(INSERT INTO azuriraj_kalk (sifrob, datum, nabcen, procen, mpcena)
       SELECT sifrob, datum, ncena, pcena, mpcena FROM (
         SELECT sifrob, datum, ncena, rabat, pcena, mpcena, ROW_NUMBER() OVER (PARTITION BY sifrob ORDER BY id DESC) AS n
           FROM kalkstav WHERE magacin = :w AND datum <= :d) k
        WHERE n = 1)",
    R"(CREATE UNIQUE INDEX azuriraj_kalk_sifrob ON azuriraj_kalk (sifrob))",
    // Articles received by transfer: the transfer in stored last after the
    // reference date (the last costing's date, moved on by a later levelling;
    // 01.01.2000 without either) sets the wholesale price (la), and from that
    // one on (from the first without it) the first with a purchase price sets
    // that price (nz).
    R"(CREATE TEMP TABLE azuriraj_cena (sifrob VARCHAR(13), la BIGINT, nabcen NUMERIC, procen NUMERIC))",
    R"(INSERT INTO azuriraj_cena (sifrob, la, nabcen, procen)
       SELECT sifrob, MAX(la), COALESCE(MAX(CASE WHEN id = nz THEN neto END), 0), MAX(CASE WHEN id = la THEN pcena END)
         FROM (
           SELECT u.*, MIN(CASE WHEN neto <> 0 AND id >= COALESCE(la, 0) THEN id END) OVER (PARTITION BY sifrob) AS nz
             FROM (
               SELECT x.sifrob, x.id, x.ncena * (1 - x.rabat / 100.0) AS neto, x.pcena,
                      MAX(CASE WHEN x.datum > CASE WHEN v.datum > COALESCE(c.datum, '2000-01-01') THEN v.datum
                                                   ELSE COALESCE(c.datum, '2000-01-01') END
                               THEN x.id END) OVER (PARTITION BY x.sifrob) AS la
                 FROM azuriraj_ulaz x
                 LEFT JOIN azuriraj_kalk c ON c.sifrob = x.sifrob
                 LEFT JOIN (SELECT sifrob, MAX(datum) AS datum FROM nivstav WHERE magacin = :w AND datum <= :d
                             GROUP BY sifrob) v ON v.sifrob = x.sifrob) u) p
        GROUP BY sifrob)",
    R"(CREATE UNIQUE INDEX azuriraj_cena_sifrob ON azuriraj_cena (sifrob))",
    // The movements of each article: received (uk, uv), issued (ik, iv), sold
    // (pr), each kind valued as it is valued; and the prices of the last
    // receipt (a transfer in after the reference date, else the costing, a
    // purchase price still 0 from the transfers in).
    R"(CREATE TEMP TABLE azuriraj_promet (sifrob VARCHAR(13), uk NUMERIC, uv NUMERIC, ik NUMERIC, iv NUMERIC, pr NUMERIC,
         nabcen NUMERIC, procen NUMERIC, mpcena NUMERIC))",
    R"(INSERT INTO azuriraj_promet (sifrob, uk, uv, ik, iv, pr, nabcen, procen, mpcena)
       SELECT a.sifrob, a.uk, a.uv, a.ik, a.iv, a.pr,
              CASE WHEN t.la IS NOT NULL THEN t.nabcen WHEN c.nabcen <> 0 THEN c.nabcen ELSE COALESCE(t.nabcen, 0) END,
              CASE WHEN t.la IS NOT NULL THEN t.procen ELSE COALESCE(c.procen, 0) END,
              COALESCE(c.mpcena, 0)
         FROM (
           SELECT sifrob, SUM(uk) AS uk, SUM(uv) AS uv, SUM(ik) AS ik, SUM(iv) AS iv, SUM(pr) AS pr FROM (
                       SELECT sifrob, kolicina AS uk, kolicina * ncena AS uv, 0 AS ik, 0 AS iv, 0 AS pr
                         FROM kalkstav WHERE magacin = :w AND datum <= :d
             UNION ALL SELECT sifrob, kolicina, kolicina * ncena, 0, 0, 0 FROM azuriraj_ulaz
             UNION ALL SELECT sifrob, kolicina, kolicina * ncena, 0, 0, 0 FROM vrdstav WHERE magacin = :w AND datum <= :d
             UNION ALL SELECT sifrob, kolicina, kolicina * ncena, 0, 0, 0 FROM lomstav WHERE magacin = :w AND datum <= :d
             UNION ALL SELECT sifrob, 0, 0, kolicina, kolicina * ncena, kolicina FROM fakstav WHERE magacin = :w AND datum <= :d
             UNION ALL SELECT sifrob, 0, 0, kolicina, kolicina * pcena, kolicina FROM ifakstav WHERE magacin = :w AND datum <= :d
             UNION ALL SELECT sifrob, 0, 0, kolicina, kolicina * pcena, kolicina FROM revstav WHERE magacin = :w AND datum <= :d
             UNION ALL SELECT sifrob, 0, 0, kolicina, kolicina * pcena, kolicina FROM vrkstav WHERE magacin = :w AND datum <= :d
             UNION ALL SELECT sifrob, 0, 0, kolicina, kolicina * ncena, 0 FROM mskalkstav WHERE magacin = :w AND datum <= :d
             UNION ALL SELECT sifrob, 0, 0, kolicina, kolicina * pcena, kolicina FROM kalostav WHERE magacin = :w AND datum <= :d
           ) l GROUP BY sifrob) a
         LEFT JOIN azuriraj_kalk c ON c.sifrob = a.sifrob
         LEFT JOIN azuriraj_cena t ON t.sifrob = a.sifrob)",
    R"(CREATE UNIQUE INDEX azuriraj_promet_sifrob ON azuriraj_promet (sifrob))",
    // The stock rows of articles with lines, where a figure moves by half a
    // unit of its column or more; the prices only where something was
    // received. The goods register is asked only for the rows that change.
    R"(UPDATE zalihe SET
         ukol = ROUND(m.uk, 3), uvrednost = ROUND(m.uv, 2), ikol = ROUND(m.ik, 3),
         ivrednost = ROUND(m.iv, 2), prodato = ROUND(m.pr, 3),
         nabcen = CASE WHEN ABS(m.uk) >= 0.0005 THEN ROUND(m.nabcen, 5) ELSE zalihe.nabcen END,
         procen = CASE WHEN ABS(m.uk) >= 0.0005 THEN ROUND(m.procen, 5) ELSE zalihe.procen END,
         mpcena = CASE WHEN ABS(m.uk) >= 0.0005 THEN ROUND(m.mpcena, 2) ELSE zalihe.mpcena END
       FROM azuriraj_promet m
       WHERE zalihe.magacin = :w AND zalihe.sifra = m.sifrob
         AND (ABS(zalihe.ukol - m.uk) >= 0.0005 OR ABS(zalihe.uvrednost - m.uv) >= 0.005
              OR ABS(zalihe.ikol - m.ik) >= 0.0005 OR ABS(zalihe.ivrednost - m.iv) >= 0.005
              OR ABS(zalihe.prodato - m.pr) >= 0.0005
              OR (ABS(m.uk) >= 0.0005
                  AND (ABS(zalihe.nabcen - m.nabcen) >= 0.000005 OR ABS(zalihe.procen - m.procen) >= 0.000005
                       OR ABS(zalihe.mpcena - m.mpcena) >= 0.005)))
         AND EXISTS (SELECT 1 FROM roba WHERE roba.sifrob = zalihe.sifra))",
    // The stock rows of articles without lines: nothing received or issued;
    // the prices stay.
    R"(UPDATE zalihe SET ukol = 0, uvrednost = 0, ikol = 0, ivrednost = 0, prodato = 0
       WHERE magacin = :w
         AND (ABS(ukol) >= 0.0005 OR ABS(uvrednost) >= 0.005 OR ABS(ikol) >= 0.0005 OR ABS(ivrednost) >= 0.005
              OR ABS(prodato) >= 0.0005)
         AND NOT EXISTS (SELECT 1 FROM azuriraj_promet m WHERE m.sifrob = zalihe.sifra)
         AND EXISTS (SELECT 1 FROM roba WHERE roba.sifrob = zalihe.sifra))",
    R"(DROP TABLE azuriraj_promet)",
    R"(DROP TABLE azuriraj_cena)",
    R"(DROP TABLE azuriraj_kalk)",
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
