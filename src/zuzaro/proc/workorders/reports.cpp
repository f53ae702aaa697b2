#include "zuzaro/proc/workorders/reports.h"

#include "common/core/texts.h"
#include "common/data/fieldmap.h"
#include "zuzaro/proc/workorders/ordertotals.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <functional>

namespace zuzaro {
namespace {

using data::fieldvalue::date;
using data::fieldvalue::decimal;
using data::fieldvalue::text;

QVariant amount(const Decimal &d)
{
    return QVariant::fromValue(d);
}

bool emptyPeriod(const QDate &od, const QDate &doDatuma)
{
    return !od.isValid() || !doDatuma.isValid() || od > doDatuma;
}

// The rows of `sql` by the names of its columns: texts without trailing
// blanks, numbers as Decimals, dates as QDates.
QList<QVariantMap> rowsOf(QSqlQuery q, const QStringList &texts, const QStringList &numbers,
                          const QStringList &dates = {})
{
    const std::vector<int> t = data::columnIndexes(q, texts);
    const std::vector<int> n = data::columnIndexes(q, numbers);
    const std::vector<int> d = data::columnIndexes(q, dates);
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row;
        for (qsizetype i = 0; i < texts.size(); ++i)
            row.insert(texts[i], text(q.value(t[size_t(i)])));
        for (qsizetype i = 0; i < numbers.size(); ++i)
            row.insert(numbers[i], amount(decimal(q.value(n[size_t(i)]), -1)));
        for (qsizetype i = 0; i < dates.size(); ++i)
            row.insert(dates[i], date(q.value(d[size_t(i)])));
        rows << row;
    }
    return rows;
}

Decimal dec(const QVariantMap &row, const QString &field)
{
    return row.value(field).value<Decimal>();
}

// The condition of the orders finished in a period, on the finish date (its index).
QString finishedInPeriod(const QString &alias)
{
    return QStringLiteral("%1.datodl >= ? AND %1.datodl <= ? AND %1.zavrsen = 1").arg(alias);
}

// Runs `statement` over `codes` a few hundred at a time, with the marks of
// its IN list ("?,?,?") and the codes to bind to them.
void inParts(const QStringList &codes, const std::function<void(const QString &marks, const QVariantList &binds)> &statement)
{
    constexpr qsizetype kPart = 500;
    for (qsizetype at = 0; at < codes.size(); at += kPart) {
        const QStringList part = codes.mid(at, kPart);
        statement(QStringList(part.size(), QStringLiteral("?")).join(u','), QVariantList(part.begin(), part.end()));
    }
}

// The lines of a line table for many orders at once, by order number, in
// entry order.
QHash<QString, QList<QVariantMap>> linesOf(const data::Database &db, const QString &table, const QStringList &texts,
                                           const QStringList &numbers, const QStringList &orders)
{
    QHash<QString, QList<QVariantMap>> byOrder;
    inParts(orders, [&](const QString &marks, const QVariantList &binds) {
        const QString sql = QStringLiteral("SELECT broj, %1 FROM %2 WHERE broj IN (%3) ORDER BY broj, id")
                                .arg((texts + numbers).join(QStringLiteral(", ")), table, marks);
        for (QVariantMap &row : rowsOf(db.exec(sql, binds), QStringList{QStringLiteral("broj")} + texts, numbers))
            byOrder[row.take(QStringLiteral("broj")).toString()] << row;
    });
    return byOrder;
}

const QStringList kComplaint{QStringLiteral("opis")};
const QStringList kServiceTexts{QStringLiteral("opis")};
const QStringList kServiceNumbers{QStringLiteral("cena")};
const QStringList kMaterialTexts{QStringLiteral("sifra"), QStringLiteral("naziv"), QStringLiteral("jm")};
const QStringList kMaterialNumbers{QStringLiteral("kolicina"), QStringLiteral("pcena")};

// The material lines with their price at the rate `kurs`, and their goods
// value as the order's documents give it.
Decimal convertMaterial(QList<QVariantMap> &lines, const Decimal &kurs)
{
    QList<MaterialLine> material;
    for (QVariantMap &l : lines) {
        material.append({.kolicina = dec(l, QStringLiteral("kolicina")), .pcena = dec(l, QStringLiteral("pcena"))});
        l.insert(QStringLiteral("pcena"), amount(priceAtRate(material.back().pcena, kurs)));
    }
    return goodsValue(material, kurs);
}

QString cut30(const QVariant &v)
{
    return v.toString().left(30);
}

}  // namespace

// ---------------------------------------------------------------- vehicle card

VehicleCard karvoz(const data::Database &servis, const QString &vozilo, const QDate &od, const QDate &doDatuma)
{
    VehicleCard card;
    if (emptyPeriod(od, doDatuma))
        return card;
    const QString code = vozilo.trimmed();
    const QString ofVehicle = code.isEmpty() ? QStringLiteral("(vozilo = ? OR vozilo IS NULL)") : QStringLiteral("vozilo = ?");
    QSqlQuery q = servis.exec(
        QStringLiteral("SELECT broj, datum, datodl, usluge, materijal, ukupno, kurs, porez, vreme, vreodl FROM nalozi "
                       "WHERE %1 AND datum >= ? AND datum <= ? ORDER BY broj")
            .arg(ofVehicle),
        {code, od, doDatuma});
    for (QVariantMap row : rowsOf(std::move(q), {QStringLiteral("broj"), QStringLiteral("vreme"), QStringLiteral("vreodl")},
                                  {QStringLiteral("usluge"), QStringLiteral("materijal"), QStringLiteral("ukupno"),
                                   QStringLiteral("kurs"), QStringLiteral("porez")},
                                  {QStringLiteral("datum"), QStringLiteral("datodl")})) {
        row.insert(QStringLiteral("nalog"), row.take(QStringLiteral("broj")));
        row.insert(QStringLiteral("pdv"), row.take(QStringLiteral("porez")));
        card.usluge += dec(row, QStringLiteral("usluge"));
        card.materijal += dec(row, QStringLiteral("materijal"));
        card.pdv += dec(row, QStringLiteral("pdv"));
        card.rows << row;
    }
    return card;
}

OrderDetails orderDetails(const data::Database &servis, const QString &nalog, const Decimal &kurs)
{
    OrderDetails d;
    const QVariantList broj{nalog.trimmed()};
    d.primedbe = rowsOf(servis.exec(QStringLiteral("SELECT opis FROM nalprim WHERE broj = ? ORDER BY id"), broj), kComplaint, {});
    d.usluge = rowsOf(servis.exec(QStringLiteral("SELECT opis, cena FROM nalusl WHERE broj = ? ORDER BY id"), broj),
                      kServiceTexts, kServiceNumbers);
    d.materijal = rowsOf(servis.exec(QStringLiteral("SELECT sifra, naziv, jm, kolicina, pcena FROM nalmat WHERE broj = ? ORDER BY id"), broj),
                         kMaterialTexts, kMaterialNumbers);
    for (const QVariantMap &u : d.usluge)
        d.sumUsluge += dec(u, QStringLiteral("cena"));
    d.sumMaterijal = convertMaterial(d.materijal, kurs);
    return d;
}

QList<QVariantMap> karvozPrintRows(const data::Database &servis, const QList<QVariantMap> &cardRows)
{
    QList<QVariantMap> orders = cardRows;
    std::stable_sort(orders.begin(), orders.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return a.value(QStringLiteral("nalog")).toString() < b.value(QStringLiteral("nalog")).toString();
    });
    QStringList numbers;
    for (const QVariantMap &o : orders)
        numbers << o.value(QStringLiteral("nalog")).toString();
    const auto complaints = linesOf(servis, QStringLiteral("nalprim"), kComplaint, {}, numbers);
    const auto services = linesOf(servis, QStringLiteral("nalusl"), kServiceTexts, kServiceNumbers, numbers);
    const auto material = linesOf(servis, QStringLiteral("nalmat"), kMaterialTexts, kMaterialNumbers, numbers);

    QList<QVariantMap> print;
    for (const QVariantMap &o : orders) {
        const QString broj = o.value(QStringLiteral("nalog")).toString();
        auto row = [&broj](const char *kind) {
            return QVariantMap{{QStringLiteral("sifra"), QString::fromLatin1(kind)}, {QStringLiteral("broj"), broj}};
        };
        QVariantMap global = row("GLOBAL");
        for (const char *f : {"datum", "datodl", "usluge", "materijal", "ukupno", "vreme", "vreodl"})
            global.insert(QString::fromLatin1(f), o.value(QString::fromLatin1(f)));
        global.insert(QStringLiteral("porez"), o.value(QStringLiteral("pdv")));
        print << global;
        for (const QVariantMap &p : complaints.value(broj)) {
            QVariantMap r = row("PRIMEDBE");
            r.insert(QStringLiteral("naziv"), cut30(p.value(QStringLiteral("opis"))));
            print << r;
        }
        for (const QVariantMap &u : services.value(broj)) {
            QVariantMap r = row("USLUGE");
            r.insert(QStringLiteral("naziv"), cut30(u.value(QStringLiteral("opis"))));
            r.insert(QStringLiteral("kolicina"), amount(Decimal(1)));
            r.insert(QStringLiteral("pcena"), u.value(QStringLiteral("cena")));
            print << r;
        }
        QList<QVariantMap> lines = material.value(broj);
        convertMaterial(lines, dec(o, QStringLiteral("kurs")));
        for (const QVariantMap &m : lines) {
            QVariantMap r = row("MATERIJAL");
            const Decimal price = dec(m, QStringLiteral("pcena"));
            const Decimal quantity = dec(m, QStringLiteral("kolicina"));
            r.insert(QStringLiteral("naziv"), cut30(m.value(QStringLiteral("naziv"))));
            r.insert(QStringLiteral("pcena"), amount(price));
            r.insert(QStringLiteral("kolicina"), amount(quantity));
            r.insert(QStringLiteral("ukupno"), amount((price * quantity).rounded(2)));
            print << r;
        }
    }
    return print;
}

// ---------------------------------------------------------------- workers' output

WorkersOutput ucrad(const data::Database &servis, const QDate &od, const QDate &doDatuma)
{
    WorkersOutput out;
    QHash<QString, qsizetype> rowOf;
    for (QVariantMap &w : rowsOf(servis.exec(QStringLiteral("SELECT sifra, ime, prezime, racun FROM radnici ORDER BY sifra")),
                                 {QStringLiteral("sifra"), QStringLiteral("ime"), QStringLiteral("prezime")},
                                 {QStringLiteral("racun")})) {
        const QString sifra = w.take(QStringLiteral("sifra")).toString();
        w.insert(QStringLiteral("sifrad"), sifra);
        w.insert(QStringLiteral("vrednost"), amount(Decimal()));
        rowOf.insert(sifra, out.rows.size());
        out.rows << w;
    }
    if (emptyPeriod(od, doDatuma))
        return out;
    QList<Decimal> sums(out.rows.size());
    QSqlQuery q = servis.exec(QStringLiteral("SELECT r.sifrad, r.iznos FROM nalozi n JOIN nalrad r ON r.broj = n.broj WHERE %1")
                                  .arg(finishedInPeriod(QStringLiteral("n"))),
                              {od, doDatuma});
    while (q.next()) {
        const auto at = rowOf.constFind(text(q.value(0)).trimmed());
        if (at != rowOf.cend())
            sums[*at] += decimal(q.value(1), -1);
    }
    for (qsizetype i = 0; i < out.rows.size(); ++i) {
        out.rows[i].insert(QStringLiteral("vrednost"), amount(sums[i]));
        out.ukupno += sums[i];
    }
    return out;
}

// ---------------------------------------------------------------- vehicle addresses

QList<QVariantMap> adrvoz(const data::Database &servis, const data::Database &trade, const QString &marka,
                          const QString &tip)
{
    const QString make = marka.trimmed();
    const QString type = tip.trimmed();
    QStringList where;
    QVariantList binds;
    // narrowed by the engine, then held to the letters as typed
    if (!make.isEmpty()) {
        where << servis.dialect().containsText(QStringLiteral("marka"));
        binds << core::searchFolded(make);
    }
    if (!type.isEmpty()) {
        where << servis.dialect().containsText(QStringLiteral("tip"));
        binds << core::searchFolded(type);
    }
    const QString order = servis.orderBy(u"vozila", make.isEmpty() ? u"tip" : u"marka");
    QSqlQuery q = servis.exec(QStringLiteral("SELECT sifra, marka, tip, registra, vlasnik FROM vozila%1 ORDER BY %2")
                                  .arg(where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")), order),
                              binds);
    QList<QVariantMap> vehicles;
    for (const QVariantMap &v : rowsOf(std::move(q), {QStringLiteral("sifra"), QStringLiteral("marka"), QStringLiteral("tip"),
                                                       QStringLiteral("registra"), QStringLiteral("vlasnik")},
                                       {}))
        if (v.value(QStringLiteral("marka")).toString().contains(make) && v.value(QStringLiteral("tip")).toString().contains(type))
            vehicles << v;

    // the owners
    static const QList<std::pair<QString, int>> kOwnerFields{
        {QStringLiteral("naziv"), 30},   {QStringLiteral("naziv1"), 30}, {QStringLiteral("adresa"), 30},
        {QStringLiteral("ptt"), 5},      {QStringLiteral("mesto"), 20},  {QStringLiteral("tel1"), 20},
        {QStringLiteral("tel2"), 20},    {QStringLiteral("mobilni"), 20}, {QStringLiteral("fax"), 20},
        {QStringLiteral("email"), 30}};
    QStringList owners;
    for (const QVariantMap &v : vehicles) {
        const QString o = v.value(QStringLiteral("vlasnik")).toString().trimmed();
        if (!o.isEmpty() && !owners.contains(o))
            owners << o;
    }
    QStringList fields;
    for (const auto &[f, width] : kOwnerFields)
        fields << f;
    QHash<QString, QVariantMap> ownerOf;
    inParts(owners, [&](const QString &marks, const QVariantList &binds) {
        QSqlQuery k = trade.exec(QStringLiteral("SELECT kupdob, %1 FROM kupdob WHERE kupdob IN (%2) ORDER BY %3")
                                     .arg(fields.join(QStringLiteral(", ")), marks, trade.orderBy(u"kupdob", u"kupdob")),
                                 binds);
        for (const QVariantMap &p : rowsOf(std::move(k), QStringList{QStringLiteral("kupdob")} + fields, {}))
            if (!ownerOf.contains(p.value(QStringLiteral("kupdob")).toString()))  // the first row of a code
                ownerOf.insert(p.value(QStringLiteral("kupdob")).toString(), p);
    });

    QList<QVariantMap> rows;
    for (const QVariantMap &v : vehicles) {
        const QVariantMap owner = ownerOf.value(v.value(QStringLiteral("vlasnik")).toString().trimmed());
        QVariantMap row;
        for (const auto &[f, width] : kOwnerFields)
            row.insert(f, owner.value(f).toString().left(width));
        row.insert(QStringLiteral("lok1"), QString());
        row.insert(QStringLiteral("lok2"), QString());
        row.insert(v);
        rows << row;
    }
    return rows;
}

// ---------------------------------------------------------------- turnover and margin

Turnover promet(const data::Database &servis, const QDate &od, const QDate &doDatuma)
{
    Turnover t;
    if (emptyPeriod(od, doDatuma))
        return t;
    struct Order {
        QString broj, nazkom;
        GoodsValue sold, bought;  // the material at its selling and its purchase price, at the order's rate
        Decimal goods, goodsMargin, services, servicesMargin;  // the service lines
    };
    // The orders by their row (id), which the lines' reads name.
    QList<Order> orders;
    QHash<qint64, qsizetype> orderAt;
    QSqlQuery h = servis.exec(QStringLiteral("SELECT n.id, n.broj, n.imevlas, n.kurs FROM nalozi n WHERE %1 ORDER BY %2")
                                  .arg(finishedInPeriod(QStringLiteral("n")), servis.orderBy(u"nalozi", u"datodl")),
                              {od, doDatuma});
    while (h.next()) {
        orderAt.insert(h.value(0).toLongLong(), orders.size());
        const Decimal kurs = decimal(h.value(3), -1);
        orders.append({text(h.value(1)), text(h.value(2)), GoodsValue(kurs), GoodsValue(kurs), {}, {}, {}, {}});
    }
    if (orders.isEmpty())
        return t;

    const QString period = finishedInPeriod(QStringLiteral("n"));
    // the rows of `sql` (its first column the order's id) with their order
    const auto eachRow = [&](const QString &sql, const std::function<void(Order &, const QSqlQuery &)> &add) {
        QSqlQuery q = servis.prepare(sql);
        q.setForwardOnly(true);  // read once, row by row
        servis.run(q, {od, doDatuma});
        while (q.next())
            if (const auto at = orderAt.constFind(q.value(0).toLongLong()); at != orderAt.cend())
                add(orders[*at], q);
    };
    // The material's goods value at the order's rate, and its purchase value
    // the same way: summed per order by an engine whose decimals are exact
    // (PostgreSQL), else line by line here, as SQLite computes in binary
    // floating point.
    if (servis.dialect().exactDecimals()) {
        eachRow(QStringLiteral("SELECT n.id, %1, %2 FROM nalozi n JOIN nalmat l ON l.broj = n.broj WHERE %3 GROUP BY n.id")
                    .arg(goodsValueSql(QStringLiteral("l.kolicina"), QStringLiteral("l.pcena"), QStringLiteral("n.kurs")),
                         goodsValueSql(QStringLiteral("l.kolicina"), QStringLiteral("l.ncena"), QStringLiteral("n.kurs")), period),
                [](Order &o, const QSqlQuery &q) {
                    o.sold.addSum(decimal(q.value(1), -1));
                    o.bought.addSum(decimal(q.value(2), -1));
                });
    } else {
        eachRow(QStringLiteral("SELECT n.id, l.kolicina, l.pcena, l.ncena FROM nalozi n JOIN nalmat l ON l.broj = n.broj WHERE %1")
                    .arg(period),
                [](Order &o, const QSqlQuery &q) {
                    const Decimal kolicina = decimal(q.value(1), -1);
                    o.sold.add(kolicina, decimal(q.value(2), -1));
                    o.bought.add(kolicina, decimal(q.value(3), -1));
                });
    }
    // The service lines summed per order (sums of cents, exact on both
    // engines once rounded to the cent): those beginning "25" are goods
    // without the rate, "30" count nowhere, the others are services.
    eachRow(QStringLiteral(R"(SELECT id,
               SUM(CASE WHEN k = '25' THEN cena END), SUM(CASE WHEN k = '25' THEN cena - ncena END),
               SUM(CASE WHEN k NOT IN ('25', '30') THEN cena END), SUM(CASE WHEN k NOT IN ('25', '30') THEN cena - ncena END)
          FROM (SELECT n.id, SUBSTR(COALESCE(l.opis, ''), 1, 2) AS k, COALESCE(l.cena, 0) AS cena,
                       COALESCE(l.ncena, 0) AS ncena
                  FROM nalozi n JOIN nalusl l ON l.broj = n.broj WHERE %1) s
         GROUP BY id)")
                .arg(period),
            [](Order &o, const QSqlQuery &q) {
                o.goods = decimal(q.value(1), -1).rounded(2);
                o.goodsMargin = decimal(q.value(2), -1).rounded(2);
                o.services = decimal(q.value(3), -1).rounded(2);
                o.servicesMargin = decimal(q.value(4), -1).rounded(2);
            });

    for (const Order &o : orders) {
        // the material as the order's documents value it, less its purchase value at the same rate
        const Decimal sold = o.sold.value();
        const Decimal rukupno = (sold + o.goods).rounded(2);
        const Decimal rruc = (sold - o.bought.value() + o.goodsMargin).rounded(2);
        const Decimal uukupno = o.services.rounded(2), uruc = o.servicesMargin.rounded(2);
        t.rows << QVariantMap{{QStringLiteral("nalog"), o.broj},
                              {QStringLiteral("nazkom"), o.nazkom},
                              {QStringLiteral("pukupno"), amount(rukupno + uukupno)},
                              {QStringLiteral("pruc"), amount(rruc + uruc)},
                              {QStringLiteral("rukupno"), amount(rukupno)},
                              {QStringLiteral("rruc"), amount(rruc)},
                              {QStringLiteral("uukupno"), amount(uukupno)},
                              {QStringLiteral("uruc"), amount(uruc)}};
        t.rukupno += rukupno;
        t.rruc += rruc;
        t.uukupno += uukupno;
        t.uruc += uruc;
    }
    t.pukupno = t.rukupno + t.uukupno;
    t.pruc = t.rruc + t.uruc;
    return t;
}

}  // namespace zuzaro
