/*
 * Builds lists of partners and invoices for a period, all in one row layout. Each list starts its
 * rows from emptyRow and fills in just the fields its query supplies, so the rest stay blank,
 * dateless or zero. izfak and topkup read amounts and add them up in ukupno; nekupci and dakupci
 * differ only in their query and mark, and share the helper partners. The field names come from
 * izfakFields, which also sets the export order.
 */
#include "lagerko/proc/reports/partnerlists.h"

#include <QSqlQuery>

#include <algorithm>

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

// A null variant that still has the type QDate, so an empty date column keeps its type.
QVariant noDate()
{
    return QVariant(QMetaType::fromType<QDate>());
}

// A row of the partner-list layout with every field empty.
QVariantMap emptyRow()
{
    QVariantMap r;
    // Every field is first set to text, then the dates and amounts are overwritten with their own
    // types. The loops must stay in this order, and a new date or amount field has to be named in
    // its loop too.
    for (const QString &f : izfakFields())
        r.insert(f, QString());
    for (const char *f : {"datum", "valuta"})
        r.insert(QString::fromLatin1(f), noDate());
    for (const char *f : {"duguje", "potrazuje", "iznos", "dospelo"})
        r.insert(QString::fromLatin1(f), QVariant::fromValue(Decimal()));
    return r;
}

// The partners the query gives (kupdob, naziv, tel1), each row marked `vrsta`.
PartnerList partners(const data::Database &db, const QString &sql, const QVariantList &binds, const QString &vrsta = {})
{
    PartnerList list;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        QVariantMap r = emptyRow();
        r.insert(u"kupdob"_s, q.value(0).toString());
        r.insert(u"nazkom"_s, q.value(1).toString().left(30));
        r.insert(u"tel1"_s, q.value(2).toString());
        r.insert(u"vrsta"_s, vrsta);
        list.rows << r;
    }
    return list;
}

}  // namespace

// A QVariantMap sorts its keys, so rows cannot carry the layout's order; this list does.
QStringList izfakFields()
{
    return {u"datum"_s,  u"kupdob"_s,    u"nazkom"_s, u"tel1"_s,  u"tel2"_s,   u"dokument"_s, u"brdok"_s,
            u"magacin"_s, u"duguje"_s, u"potrazuje"_s, u"vrsta"_s, u"valuta"_s, u"iznos"_s,   u"dospelo"_s};
}

PartnerList izfak(const data::Database &db, const QDate &od, const QDate &doDatuma)
{
    PartnerList list;
    QSqlQuery q = db.exec(u"SELECT h.datum, h.kupdob, h.brdok, h.valuta, h.pvred, k.naziv, k.tel1 FROM zagfak h "
                          "LEFT JOIN kupdob k ON k.kupdob = h.kupdob AND h.kupdob <> '' "
                          "WHERE h.datum >= ? AND h.datum <= ? ORDER BY h.datum, h.id"_s,
                          {od, doDatuma});
    while (q.next()) {
        QVariantMap r = emptyRow();
        r.insert(u"datum"_s, q.value(0).toDate());
        r.insert(u"kupdob"_s, q.value(1).toString());
        r.insert(u"brdok"_s, q.value(2).toString());
        // A missing or unreadable due date becomes the typed null rather than an invalid date.
        r.insert(u"valuta"_s, q.value(3).toDate().isValid() ? QVariant(q.value(3).toDate()) : noDate());
        // Rounding comes before adding, so ukupno equals the sum of the rows shown: two invoices
        // of 10.004 give 20.00, not 20.01.
        const Decimal iznos = Decimal::fromVariant(q.value(4)).rounded(2);
        r.insert(u"iznos"_s, QVariant::fromValue(iznos));
        r.insert(u"nazkom"_s, q.value(5).toString().left(30));
        r.insert(u"tel1"_s, q.value(6).toString());
        r.insert(u"vrsta"_s, u"DA"_s);
        list.rows << r;
        list.ukupno += iznos;
    }
    return list;
}

PartnerList topkup(const data::Database &db, const QDate &od, const QDate &doDatuma)
{
    PartnerList list;
    // The period is filtered inside the subquery. Partners without invoices then survive the left
    // join with a null sum, which becomes 0 below.
    QSqlQuery q = db.exec(u"SELECT k.kupdob, k.naziv, s.iznos FROM kupdob k LEFT JOIN "
                          "(SELECT kupdob, SUM(pvred) AS iznos FROM zagfak WHERE datum >= ? AND datum <= ? GROUP BY kupdob) s "
                          "ON s.kupdob = k.kupdob ORDER BY k.kupdob, k.id"_s,
                          {od, doDatuma});
    while (q.next()) {
        QVariantMap r = emptyRow();
        r.insert(u"kupdob"_s, q.value(0).toString());
        r.insert(u"nazkom"_s, q.value(1).toString().left(30));
        const Decimal iznos = q.value(2).isNull() ? Decimal() : Decimal::fromVariant(q.value(2)).rounded(2);
        r.insert(u"iznos"_s, QVariant::fromValue(iznos));
        list.rows << r;
        list.ukupno += iznos;
    }
    // The operands are swapped to sort downwards. Stability keeps the query's code order among
    // equal sums.
    std::stable_sort(list.rows.begin(), list.rows.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return Decimal::fromVariant(b.value(u"iznos"_s)) < Decimal::fromVariant(a.value(u"iznos"_s));
    });
    return list;
}

// NOT EXISTS tests each partner once, however many invoices it has.
PartnerList nekupci(const data::Database &db, const QDate &od, const QDate &doDatuma)
{
    return partners(db,
                    u"SELECT k.kupdob, k.naziv, k.tel1 FROM kupdob k WHERE NOT EXISTS (SELECT 1 FROM zagfak h "
                    "WHERE h.kupdob = k.kupdob AND h.datum >= ? AND h.datum <= ?) ORDER BY k.kupdob, k.id"_s,
                    {od, doDatuma});
}

// Looks in zagvrk, while nekupci looks in zagfak, so the two lists do not complement each other: a
// partner can be in both or in neither.
PartnerList dakupci(const data::Database &db, const QDate &od, const QDate &doDatuma)
{
    return partners(db,
                    u"SELECT k.kupdob, k.naziv, k.tel1 FROM kupdob k WHERE EXISTS (SELECT 1 FROM zagvrk h "
                    "WHERE h.kupdob = k.kupdob AND h.datum >= ? AND h.datum <= ?) ORDER BY k.kupdob, k.id"_s,
                    {od, doDatuma}, u"DA"_s);
}

}  // namespace lagerko
