/*
 * Records requests for goods in trazeno and lists them again for a period. For an entry,
 * trazenoKupac settles the partner and trazenoRadnik the worker's code; upisiTrazeno then inserts
 * what it is given without checking either, so both belong before it. pretraz builds its condition
 * from the filter and looks the names up while reading, so a partner renamed since the entry
 * appears under the new name.
 */
#include "lagerko/proc/stock/requested.h"

#include "common/data/fieldmap.h"
#include "common/trade/partners.h"
#include "lagerko/proc/login.h"

#include <QDateTime>
#include <QSqlQuery>

namespace lagerko {
namespace {

// Letter case and outer blanks do not matter, so " gr12" counts. The bezGr condition in pretraz
// makes the same test in SQL, and the two must stay in step.
bool grCode(const QString &kupdob)
{
    return kupdob.trimmed().toUpper().startsWith(QStringLiteral("GR"));
}

}  // namespace

std::optional<TrazenoKupac> trazenoKupac(const data::Database &db, const QString &kupdob)
{
    const QString code = kupdob.trimmed();
    if (code.isEmpty())
        return TrazenoKupac{};
    // The partner table is asked before the prefix, so a GR code that is on file still comes back
    // with its name.
    if (const data::Found<Partner> p = findPartner(db, code))
        return TrazenoKupac{p->kupdob.trimmed(), p->naziv.trimmed()};
    if (grCode(code))
        return TrazenoKupac{code, {}};
    return std::nullopt;
}

QString trazenoRadnik(const Session &s, const QString &korisnik)
{
    if (!korisnik.trimmed().isEmpty()) {
        const QVariant sifra = s.db().scalar(
            QStringLiteral("SELECT sifra FROM radnici WHERE korisnik = ? ORDER BY ") + s.db().orderBy(u"radnici", u"korisnik"),
            {korisnik.trimmed()});
        // No matching worker leaves an invalid value, and control falls through to the same choice
        // as when no name was given.
        if (sifra.isValid())
            return sifra.toString().trimmed();
    }
    // Without a known user the worker code kept in the session's s.m is taken.
    return s.user.known() ? s.user.sifra.trimmed() : s.m.radnik.trimmed();
}

void upisiTrazeno(const data::Database &db, const Trazeno &r, const QDateTime &now)
{
    // Blanks are trimmed before the cut, so leading ones do not use up the width: "  ABCDEFGH" cut
    // to 6 gives "ABCDEF".
    const auto cut = [](const QString &text, int width) { return text.trimmed().left(width); };
    // The values follow the column list by position. Date and time come from the same `now`, so
    // they cannot fall on two sides of midnight. Any status or redovna other than 2 is stored as
    // 1.
    db.exec(QStringLiteral("INSERT INTO trazeno (datum, vreme, kupdob, sifrob, naziv, kolicina, napomena, status, redovna, "
                           "radnik, oem) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {now.date(), now.time().toString(QStringLiteral("HH:mm:ss")), cut(r.kupdob, 6), cut(r.sifrob, 13),
             cut(r.naziv, 60), r.kolicina.toVariant(2), cut(r.napomena, 80), r.status == 2 ? 2 : 1,
             r.redovna == 2 ? 2 : 1, cut(r.radnik, 4), cut(r.oem, 20)});
}

QList<QVariantMap> pretraz(const data::Database &db, const TrazenoFilter &f)
{
    // The conditions and their values grow side by side: a condition with a placeholder must add
    // its value at the same step, or the later values shift. A status or redovna of 3 adds neither
    // and so takes both kinds.
    QStringList where{QStringLiteral("t.datum >= ?"), QStringLiteral("t.datum <= ?")};
    QVariantList binds{data::dateValue(f.od), data::dateValue(f.do_)};
    if (f.status == 1 || f.status == 2) {
        where << QStringLiteral("t.status = ?");
        binds << f.status;
    }
    if (f.redovna == 1 || f.redovna == 2) {
        where << QStringLiteral("t.redovna = ?");
        binds << f.redovna;
    }
    // A request with an empty partner code passes this test and stays in the list.
    if (f.bezGr)
        where << QStringLiteral("substr(upper(trim(t.kupdob)), 1, 2) <> 'GR'");
    if (!f.proizvod.trimmed().isEmpty()) {
        // an article missing from the goods is left out too
        where << QStringLiteral("EXISTS (SELECT 1 FROM roba r WHERE r.sifrob = t.sifrob AND r.proizvod = ?)");
        binds << f.proizvod.trimmed();
    }
    // The names come from subqueries limited to one row, so a code held twice among the partners
    // or workers does not list a request twice, as a join would. The test for an empty kupdob
    // keeps a request without a partner from taking the name of a partner row with a blank code.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT t.datum, t.vreme, t.kupdob, t.sifrob, t.naziv, t.napomena, t.kolicina, t.radnik, t.oem, "
                       "(SELECT k.naziv FROM kupdob k WHERE k.kupdob = t.kupdob AND t.kupdob <> '' ORDER BY k.id LIMIT 1), "
                       "(SELECT w.korisnik FROM radnici w WHERE w.sifra = t.radnik ORDER BY w.id LIMIT 1) "
                       "FROM trazeno t WHERE %1 ORDER BY %2")
            .arg(where.join(QStringLiteral(" AND ")), db.orderBy(u"trazeno", u"datum")),
        binds);
    using namespace data::fieldvalue;
    QList<QVariantMap> out;
    while (q.next())
        out.append({{QStringLiteral("datum"), date(q.value(0))},
                    {QStringLiteral("vreme"), text(q.value(1))},
                    {QStringLiteral("kupdob"), text(q.value(2))},
                    {QStringLiteral("sifrob"), text(q.value(3))},
                    {QStringLiteral("naziv"), text(q.value(4))},
                    {QStringLiteral("napomena"), text(q.value(5))},
                    {QStringLiteral("kolicina"), decimalValue(decimal(q.value(6), 2))},
                    {QStringLiteral("radnik"), text(q.value(7))},
                    {QStringLiteral("oem"), text(q.value(8))},
                    {QStringLiteral("nazkom"), text(q.value(9)).left(30).trimmed()},
                    {QStringLiteral("nazrad"), text(q.value(10)).left(15).trimmed()}});
    return out;
}

}  // namespace lagerko
