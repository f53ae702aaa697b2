/*
 * Works out what partners owe, from the finance ledger or from the program's own documents. The
 * single cards gather rows source by source, and `runningBalance` then sorts them and fills in the
 * balance and totals; the document card goes over the sorted rows once more to mark what is paid.
 * The all-partners list has no document rows and works from sums per partner. Signs differ: the
 * ledger balance is debit less credit, while elsewhere it is credit less debit, so a partner's
 * debt is negative there.
 */
#include "lagerko/proc/reports/partnercards.h"

#include <QSqlQuery>

#include <algorithm>

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

// Amounts are rounded to two decimals as they are read, so totals add up from the same figures the
// rows show.
Decimal dec(const QVariant &v)
{
    return Decimal::fromVariant(v).rounded(2);
}

// iznos and vrsta are only placeholders here, filled once the rows are in order. A missing due
// date is stored as a null of date type, so the field keeps its type.
QVariantMap cardRow(const QDate &datum, const QString &dokument, const QString &brdok, const QDate &valuta,
                    const Decimal &duguje, const Decimal &potrazuje)
{
    return {{u"datum"_s, datum},
            {u"dokument"_s, dokument.left(10)},
            {u"brdok"_s, brdok.left(9)},
            {u"valuta"_s, valuta.isValid() ? QVariant(valuta) : QVariant(QMetaType::fromType<QDate>())},
            {u"duguje"_s, QVariant::fromValue(duguje)},
            {u"potrazuje"_s, QVariant::fromValue(potrazuje)},
            {u"iznos"_s, QVariant::fromValue(Decimal())},
            {u"vrsta"_s, QString()}};
}

// The rows in date order, those of one date as taken; the running balance
// adds `sign` × (debit − credit) of each.
void runningBalance(PartnerCard &card, int sign)
{
    // The sort has to be stable: rows of one date keep the order in which the caller took them,
    // and the running balance depends on it.
    std::stable_sort(card.rows.begin(), card.rows.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return a.value(u"datum"_s).toDate() < b.value(u"datum"_s).toDate();
    });
    Decimal balance;
    for (QVariantMap &r : card.rows) {
        const Decimal d = Decimal::fromVariant(r.value(u"duguje"_s));
        const Decimal p = Decimal::fromVariant(r.value(u"potrazuje"_s));
        balance += sign > 0 ? d - p : p - d;
        r.insert(u"iznos"_s, QVariant::fromValue(balance));
        // The totals are added to what the card already holds, so this may run only once per card.
        card.duguje += d;
        card.potrazuje += p;
    }
}

bool inPeriod(const QDate &od, const QDate &doDatuma)
{
    return od.isValid() && doDatuma.isValid() && od <= doDatuma;
}

// The part of a debt (a negative saldo) that is due: what the invoices due
// after "Do" do not account for.
Decimal due(const Decimal &saldo, const Decimal &notYetDue)
{
    if (saldo >= Decimal())
        return {};
    const Decimal debt = Decimal() - saldo;
    return debt > notYetDue ? debt - notYetDue : Decimal();
}

}  // namespace

PartnerCard ledgerCard(const data::Database &fin, const QString &kupdob, const QDate &od, const QDate &doDatuma)
{
    PartnerCard card;
    const QString code = kupdob.trimmed();
    if (code.isEmpty() || !inPeriod(od, doDatuma))
        return card;
    // The period is tested on datum, but the row shows and sorts by dpo, so a card can hold rows
    // dated outside the period. Ordering by id settles the order within one dpo.
    QSqlQuery q = fin.exec(u"SELECT dpo, nalog, dokument, valuta, duguje, potrazuje FROM gknjiga "
                           "WHERE analitika = ? AND datum >= ? AND datum <= ? ORDER BY id"_s,
                           {code, od, doDatuma});
    while (q.next())
        card.rows << cardRow(q.value(0).toDate(), q.value(1).toString(), q.value(2).toString().trimmed(),
                             q.value(3).toDate(), dec(q.value(4)), dec(q.value(5)));
    runningBalance(card, 1);
    card.saldo = card.duguje - card.potrazuje;
    return card;
}

PartnerCard documentCard(const data::Database &db, const QString &kupdob, const QDate &od, const QDate &doDatuma,
                         CardDocuments which, const QDate &today)
{
    PartnerCard card;
    const QString code = kupdob.trimmed();
    if (code.isEmpty() || !inPeriod(od, doDatuma))
        return card;
    // All three queries share these bindings and the same period clause, so each table must offer
    // kupdob, datum and id.
    const QVariantList binds{code, od, doDatuma};
    const QString period = u" WHERE kupdob = ? AND datum >= ? AND datum <= ? ORDER BY id"_s;
    if (which != CardDocuments::Izlazi) {
        QSqlQuery q = db.exec(u"SELECT datum, brdok, nvred, valuta FROM zagkalk"_s + period, binds);
        while (q.next())
            card.rows << cardRow(q.value(0).toDate(), u"Kalkulacija"_s, q.value(1).toString(), q.value(3).toDate(), {},
                                 dec(q.value(2)));
    }
    if (which != CardDocuments::Ulazi) {
        QSqlQuery q = db.exec(u"SELECT datum, brdok, pvred, rokpla FROM zagfak"_s + period, binds);
        while (q.next()) {
            const QDate datum = q.value(0).toDate();
            // An invoice stores days to pay, not a due date: one of day 10 with rokpla 30 falls
            // due on day 40. If the period ends on day 40 it counts as due, since only later dates
            // go into nijeDospelo.
            const QDate valuta = datum.addDays(q.value(3).toInt());
            const Decimal pvred = dec(q.value(2));
            card.rows << cardRow(datum, u"Faktura"_s, q.value(1).toString(), valuta, pvred, {});
            if (valuta > doDatuma)
                card.nijeDospelo += pvred;
        }
    }
    if (which != CardDocuments::Izlazi) {
        QSqlQuery q = db.exec(u"SELECT datum, podok, zadok, iznos FROM uplate"_s + period, binds);
        while (q.next()) {
            const QDate datum = q.value(0).toDate();
            const QString brdok = (q.value(1).toString() + u' ' + q.value(2).toString()).trimmed();
            card.rows << cardRow(datum, u"Placanje"_s, brdok, datum, {}, dec(q.value(3)));
        }
    }
    runningBalance(card, -1);
    card.saldo = card.potrazuje - card.duguje;

    // the period's whole credit pays the invoices oldest first
    Decimal pool = card.potrazuje;
    for (QVariantMap &r : card.rows) {
        const Decimal d = Decimal::fromVariant(r.value(u"duguje"_s));
        const Decimal p = Decimal::fromVariant(r.value(u"potrazuje"_s));
        QString vrsta;
        if (!d.isZero()) {
            // With a pool of 100, invoices of 60, 50 and 40 leave 40, -10 and -50, so only the
            // first is marked DA. A partly covered invoice does not count as paid, and the
            // shortfall carries on to the later ones.
            pool -= d;
            if (pool >= Decimal())
                vrsta = u"DA"_s;
        }
        // This looks at `today`, while nijeDospelo looks at the period's end, so the marks and the
        // due amount can differ. An uncovered invoice due after `today` keeps an empty mark.
        if (vrsta != u"DA" && !d.isZero() && r.value(u"valuta"_s).toDate() <= today)
            vrsta = u"NE"_s;
        if (!p.isZero())
            vrsta = u"DA"_s;
        r.insert(u"vrsta"_s, vrsta);
    }
    card.dospelo = due(card.saldo, card.nijeDospelo);
    return card;
}

AllCustomers karsvi(const data::Database &db, const QDate &od, const QDate &doDatuma)
{
    AllCustomers all;
    struct Sums {
        Decimal duguje, potrazuje, nijeDospelo;
    };
    QHash<QString, Sums> sums;
    // A period that is invalid skips the sums but not the partner list, so every partner is then
    // listed with zeros.
    if (inPeriod(od, doDatuma)) {
        // the invoices and payments of the period, each partner's added up
        QSqlQuery inv = db.exec(u"SELECT kupdob, datum, rokpla, SUM(pvred) FROM zagfak WHERE datum >= ? AND datum <= ? "
                                "AND kupdob <> '' GROUP BY kupdob, datum, rokpla"_s,
                                {od, doDatuma});
        while (inv.next()) {
            Sums &s = sums[inv.value(0).toString()];
            const Decimal pvred = dec(inv.value(3));
            s.duguje += pvred;
            if (inv.value(1).toDate().addDays(inv.value(2).toInt()) > doDatuma)
                s.nijeDospelo += pvred;
        }
        QSqlQuery pay = db.exec(
            u"SELECT kupdob, SUM(iznos) FROM uplate WHERE datum >= ? AND datum <= ? AND kupdob <> '' GROUP BY kupdob"_s,
            {od, doDatuma});
        while (pay.next())
            sums[pay.value(0).toString()].potrazuje += dec(pay.value(1));
    }
    QSqlQuery p = db.exec(u"SELECT kupdob, naziv, tel1, tel2 FROM kupdob ORDER BY kupdob, id"_s);
    while (p.next()) {
        const QString code = p.value(0).toString();
        // `value` gives zero sums for a partner without movements, so that partner is still
        // listed. Credit here is payments only; unlike the document card, costings are not
        // counted.
        const Sums s = sums.value(code);
        const Decimal saldo = s.potrazuje - s.duguje;
        Decimal dospelo;
        // The same rule as `due`: only a debt larger than the part not yet due leaves something to
        // collect.
        if (saldo < Decimal() && Decimal() - saldo >= s.nijeDospelo)
            dospelo = Decimal() - saldo - s.nijeDospelo;
        all.rows << QVariantMap{{u"kupdob"_s, code},
                                {u"nazkom"_s, p.value(1).toString().left(30)},
                                {u"tel1"_s, p.value(2).toString()},
                                {u"tel2"_s, p.value(3).toString()},
                                {u"duguje"_s, QVariant::fromValue(s.duguje)},
                                {u"potrazuje"_s, QVariant::fromValue(s.potrazuje)},
                                {u"iznos"_s, QVariant::fromValue(saldo)},
                                {u"dospelo"_s, QVariant::fromValue(dospelo)}};
        // Totals are added from the listed rows, so they match the list; sums under a code that
        // has no partner row enter neither.
        all.dospelo += dospelo;
        all.duguje += s.duguje;
        all.potrazuje += s.potrazuje;
    }
    all.saldo = all.potrazuje - all.duguje;
    return all;
}

}  // namespace lagerko
