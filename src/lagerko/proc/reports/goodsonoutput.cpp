#include "lagerko/proc/reports/goodsonoutput.h"

#include "lagerko/proc/analysis/numberkind.h"

#include <QSqlQuery>

namespace lagerko {

using namespace Qt::StringLiterals;

namespace {

Decimal step(Decimal v, bool rounded)
{
    return rounded ? v.rounded(0) : v;
}

Decimal at(const QVariantMap &row, const QString &field)
{
    return Decimal::fromVariant(row.value(field));
}

bool counts(OutputKind kind, const QString &ending)
{
    const bool invoice = numberKind(ending) == NumberKind::Invoice;
    switch (kind) {
    case OutputKind::Invoices: return invoice;
    case OutputKind::CashSales: return !invoice;
    case OutputKind::All: return true;
    }
    return true;
}

}  // namespace

Resale resale(Decimal purchase, Decimal kolicina, Decimal malomar, Decimal malopor, bool rounded)
{
    Resale r;
    r.withMargin = step(purchase * (Decimal(1) + malomar / Decimal(100)), rounded);
    r.withTax = step(r.withMargin * (Decimal(1) + malopor / Decimal(100)), rounded);
    r.value = step(kolicina * r.withTax, rounded);
    return r;
}

QList<QVariantMap> goodsOnOutput(const data::Database &db, const GoodsOnOutputQuery &q)
{
    // Lines are summed per article and number ending (the last five characters
    // when they begin with "/", else none), so the ending rule judges a few
    // groups instead of every line.
    QString partners;
    QVariantList binds{q.od, q.doDatuma};
    for (const QString &p : q.partnerPrefixes) {
        partners += u" AND f.kupdob NOT LIKE ?"_s;
        binds << QString(p + u'%');
    }
    binds << q.magacin.trimmed();
    QSqlQuery rows = db.exec(
        u"SELECT s.sifrob, s.kraj, s.kolicina, r.naziv, z.nabcen FROM "
        "(SELECT f.sifrob AS sifrob, CASE WHEN LENGTH(f.brdok) >= 5 AND SUBSTR(f.brdok, LENGTH(f.brdok) - 4, 1) = '/' "
        "THEN SUBSTR(f.brdok, LENGTH(f.brdok) - 4) ELSE '' END AS kraj, SUM(f.kolicina) AS kolicina "
        "FROM fakstav f WHERE f.datum >= ? AND f.datum <= ? AND f.razduz = 'D'"_s
            + partners
            + u" GROUP BY 1, 2) s "
              "LEFT JOIN roba r ON r.sifrob = s.sifrob LEFT JOIN zalihe z ON z.magacin = ? AND z.sifra = s.sifrob "
              "ORDER BY s.sifrob"_s,
        binds);
    QList<QVariantMap> list;
    while (rows.next()) {
        if (!counts(q.kind, rows.value(1).toString()))
            continue;
        const QString sifrob = rows.value(0).toString();
        const Decimal kolicina = Decimal::fromVariant(rows.value(2));
        if (!list.isEmpty() && list.last().value(u"sifrob"_s).toString() == sifrob) {
            list.last()[u"ikolicina"_s] = QVariant::fromValue(at(list.last(), u"ikolicina"_s) + kolicina);
            continue;
        }
        QVariantMap r;
        r.insert(u"oznaka"_s, QString());
        r.insert(u"sifrob"_s, sifrob);
        r.insert(u"nazrob"_s, rows.value(3).toString().left(30));
        r.insert(u"ikolicina"_s, QVariant::fromValue(kolicina));
        r.insert(u"pcena"_s, QVariant::fromValue(Decimal::fromVariant(rows.value(4)) * q.kurs));
        list << r;
    }
    QList<QVariantMap> out;
    for (QVariantMap &r : list) {
        if (q.withoutZero && at(r, u"ikolicina"_s).isZero())
            continue;
        const Resale p = resale(at(r, u"pcena"_s), at(r, u"ikolicina"_s), q.malomar, q.malopor, q.rounded);
        r.insert(u"ncena"_s, QVariant::fromValue(p.withMargin));
        r.insert(u"marza"_s, QVariant::fromValue(p.withTax));
        r.insert(u"stvacen"_s, QVariant::fromValue(p.value));
        out << r;
    }
    return out;
}

GoodsOnOutputQuery robizlQuery(const QString &magacin, const QDate &od, const QDate &doDatuma, bool withoutZero,
                               Decimal kurs, Decimal malomar, Decimal malopor)
{
    return {.magacin = magacin, .od = od, .doDatuma = doDatuma, .kind = OutputKind::CashSales,
            .withoutZero = withoutZero, .kurs = kurs, .malomar = malomar, .malopor = malopor, .rounded = true};
}

GoodsOnOutputQuery robizl2Query(const QString &magacin, const QDate &od, const QDate &doDatuma, OutputKind kind,
                                bool withoutZero, Decimal malomar, Decimal malopor)
{
    return {.magacin = magacin, .od = od, .doDatuma = doDatuma, .kind = kind, .withoutZero = withoutZero, .kurs = 1,
            .malomar = malomar, .malopor = malopor, .rounded = false,
            .partnerPrefixes = {u"0570A"_s, u"0553A"_s, u"0568A"_s, u"T"_s}};
}

void valueAgain(QVariantMap &row)
{
    row.insert(u"stvacen"_s, QVariant::fromValue(at(row, u"ikolicina"_s) * at(row, u"marza"_s)));
}

}  // namespace lagerko
