#include "zuzaro/proc/workorders/reports.h"

#include "common/core/texts.h"
#include "common/data/fieldmap.h"
#include "common/data/resultrows.h"
#include "common/data/sidereads.h"
#include "zuzaro/proc/workorders/ordertotals.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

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

namespace {

constexpr long long kRawCent = 10'000'000;  // Decimal's raw value of 0.01

// A number read from the engine, at `scale` decimals. A double (SQLite) is
// taken as the whole number of units nearest to it, without the text that
// fromVariant goes through: exact for a value stored at that scale and for a
// sum of such values.
Decimal atScale(const QVariant &v, int scale)
{
    static constexpr double kUnits[] = {1, 10, 100, 1000, 10000};
    static constexpr long long kRaw[] = {1'000'000'000, 100'000'000, kRawCent, 1'000'000, 100'000};
    if (v.typeId() == QMetaType::Double && scale >= 0 && scale <= 4) {
        const double units = v.toDouble() * kUnits[scale];
        if (std::abs(units) < 0x1p52)
            return Decimal::fromRaw(static_cast<__int128>(std::llround(units)) * kRaw[scale]);
    }
    return decimal(v, scale);
}

// One order of the turnover with the sums of its lines.
struct TurnoverOrder {
    QString broj, nazkom;
    GoodsValue sold, bought;  // the material at its selling and its purchase price, at the order's rate
    // the service lines beginning "25" (goods without the rate) and those
    // counted as services (neither "25" nor "30"): their prices and purchase prices
    Decimal goods, goodsCost, services, servicesCost;
};

// The service lines of `lines` (alias l, with its condition) summed per
// order: broj, then the goods' price and purchase price, then the
// services'. A description beginning "25" lies from "25" up to "26" in the
// binary order of both engines. These are sums of cents, exact on both
// engines once rounded to the cent.
QString serviceSums(const QString &lines)
{
    return QStringLiteral(R"(SELECT broj,
               SUM(CASE WHEN goods THEN cena END) AS s1, SUM(CASE WHEN goods THEN ncena END) AS s2,
               SUM(CASE WHEN NOT goods AND NOT free THEN cena END) AS s3,
               SUM(CASE WHEN NOT goods AND NOT free THEN ncena END) AS s4
          FROM (SELECT l.broj, COALESCE(l.opis, '') >= '25' AND COALESCE(l.opis, '') < '26' AS goods,
                       COALESCE(l.opis, '') >= '30' AND COALESCE(l.opis, '') < '31' AS free,
                       COALESCE(l.cena, 0) AS cena, COALESCE(l.ncena, 0) AS ncena
                  FROM %1) s
         GROUP BY broj)")
        .arg(lines);
}

// The sums of one order's lines as the engine gives them.
struct LineSums {
    QString broj;
    std::array<Decimal, 4> sums;
};

// The engine's sums in columns 1 to `count` of each row of `sql`: whole
// cents on PostgreSQL (read without text, a figure of one order fits far
// inside a bigint), floating point rounded to the cent on SQLite.
std::vector<LineSums> lineSums(data::Database &db, const QString &sql, const QVariantList &binds, int count)
{
    const bool cents = db.dialect().exactDecimals();
    QString select = sql;
    if (cents) {
        QStringList columns{QStringLiteral("broj")};
        for (int i = 1; i <= count; ++i)
            columns << QStringLiteral("CAST(ROUND(s%1, 2) * 100 AS BIGINT)").arg(i);
        select = QStringLiteral("SELECT %1 FROM (%2) s").arg(columns.join(u", "), sql);
    }
    // Nothing is written: the unit is undone at the end, and its settings with it.
    data::Transaction unit(db);
    for (const QString &setting : db.dialect().reportAggregateSettings())
        db.exec(setting);
    QSqlQuery q = data::readRows(db, select, binds);
    std::vector<LineSums> rows;
    while (q.next()) {
        LineSums r{text(q.value(0)), {}};
        for (int i = 0; i < count; ++i)
            r.sums[size_t(i)] = cents ? Decimal::fromRaw(__int128(q.value(i + 1).toLongLong()) * kRawCent)
                                      : atScale(q.value(i + 1), 2);
        rows.push_back(std::move(r));
    }
    return rows;
}

// The service lines of the period's finished orders summed per order: the
// goods' price and purchase price, then the services'. SQLite reads the
// lines of the period's numbers from the first to the last through their
// index, which costs less than joining each to its order.
std::vector<LineSums> serviceSumsOf(data::Database &db, const QDate &od, const QDate &doDatuma)
{
    if (db.dialect().exactDecimals())
        return lineSums(db,
                        serviceSums(QStringLiteral("nalozi o JOIN nalusl l ON l.broj = o.broj WHERE ") +
                                    finishedInPeriod(QStringLiteral("o"))),
                        {od, doDatuma}, 4);
    QSqlQuery range = db.exec(
        QStringLiteral("SELECT MIN(broj), MAX(broj) FROM nalozi n WHERE %1").arg(finishedInPeriod(QStringLiteral("n"))),
        {od, doDatuma});
    if (!range.next() || range.value(0).isNull())
        return {};
    const QVariantList numbers{range.value(0), range.value(1)};
    range.finish();
    return lineSums(db, serviceSums(QStringLiteral("nalusl l WHERE l.broj >= ? AND l.broj <= ?")), numbers, 4);
}

// The period's finished orders in finish-date order, without their sums.
QList<TurnoverOrder> turnoverHeaders(const data::Database &servis, const QDate &od, const QDate &doDatuma)
{
    QList<TurnoverOrder> orders;
    QSqlQuery h = data::readRows(servis,
                                 QStringLiteral("SELECT broj, imevlas FROM nalozi n WHERE %1 ORDER BY %2")
                                     .arg(finishedInPeriod(QStringLiteral("n")), servis.orderBy(u"nalozi", u"datodl")),
                                 {od, doDatuma});
    while (h.next())
        orders.append({text(h.value(0)), text(h.value(1)), GoodsValue(), GoodsValue(), {}, {}, {}, {}});
    return orders;
}

// a before b as both engines order texts (binary collation): by code point,
// which is QString's order but for the characters beyond the BMP, whose
// surrogates come after every other unit.
bool textBefore(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y)
            continue;
        if (x >= 0xD800 && y >= 0xD800) {
            x = x >= 0xE000 ? char16_t(x - 0x800) : char16_t(x + 0x2000);
            y = y >= 0xE000 ? char16_t(y - 0x800) : char16_t(y + 0x2000);
        }
        return x < y;
    }
    return a.size() < b.size();
}

// The material of the period's finished orders valued at each order's rate
// and summed per order, at its selling and its purchase price (on SQLite
// unrounded, on PostgreSQL to the cent, which value() gives either way).
// SQLite computes in binary floating point, so there the lines are valued
// here, one by one: those of the orders' numbers from the first to the last,
// read in one scan through their index, which costs less than joining each
// to its order.
std::vector<LineSums> materialSumsOf(data::Database &db, const QDate &od, const QDate &doDatuma)
{
    if (db.dialect().exactDecimals())
        return lineSums(db,
                        QStringLiteral("SELECT o.broj, %1 AS s1, %2 AS s2 FROM nalozi o JOIN nalmat l ON l.broj = o.broj "
                                       "WHERE %3 GROUP BY o.broj")
                            .arg(goodsValueSql(QStringLiteral("l.kolicina"), QStringLiteral("l.pcena"), QStringLiteral("o.kurs")),
                                 goodsValueSql(QStringLiteral("l.kolicina"), QStringLiteral("l.ncena"), QStringLiteral("o.kurs")),
                                 finishedInPeriod(QStringLiteral("o"))),
                        {od, doDatuma}, 2);
    struct Valued {
        GoodsValue sold, bought;
    };
    QHash<QString, Valued> byNumber;  // by the number as stored
    QString first, last;
    QSqlQuery h = data::readOnce(
        db, QStringLiteral("SELECT broj, kurs FROM nalozi n WHERE %1").arg(finishedInPeriod(QStringLiteral("n"))),
        {od, doDatuma});
    while (h.next()) {
        const QString broj = h.value(0).toString();
        const GoodsValue atRate(atScale(h.value(1), 4));
        byNumber.insert(broj, {atRate, atRate});
        if (first.isNull() || textBefore(broj, first))
            first = broj;
        if (last.isNull() || textBefore(last, broj))
            last = broj;
    }
    if (byNumber.isEmpty())
        return {};
    QSqlQuery q = data::readOnce(
        db, QStringLiteral("SELECT broj, kolicina, pcena, ncena FROM nalmat WHERE broj >= ? AND broj <= ? ORDER BY broj"),
        {first, last});
    QString broj;
    Valued *order = nullptr;
    while (q.next()) {
        if (QString b = q.value(0).toString(); b != broj) {
            broj = std::move(b);
            const auto at = byNumber.find(broj);
            order = at != byNumber.end() ? &*at : nullptr;
        }
        if (!order)
            continue;
        const Decimal kolicina = atScale(q.value(1), 3);
        order->sold.add(kolicina, atScale(q.value(2), 2));
        order->bought.add(kolicina, atScale(q.value(3), 2));
    }
    std::vector<LineSums> sums;
    sums.reserve(size_t(byNumber.size()));
    for (auto at = byNumber.cbegin(); at != byNumber.cend(); ++at)
        sums.push_back({text(at.key()), {at->sold.sum(), at->bought.sum(), {}, {}}});
    return sums;
}

}  // namespace

Turnover promet(data::Database &servis, const QDate &od, const QDate &doDatuma)
{
    Turnover t;
    if (emptyPeriod(od, doDatuma))
        return t;
    // the sums of the lines are read beside the orders, each on a connection of its own
    // (the period in two halves, the first up to `half`, so that each
    // read is shorter)
    QList<TurnoverOrder> orders;
    const QDate half = od.addDays(od.daysTo(doDatuma) / 2);
    const std::pair<QDate, QDate> parts[] = {{od, half}, {half.addDays(1), doDatuma}};
    std::vector<LineSums> services[2], material[2];
    {
        data::SideReads reads(servis);
        for (int i = 0; i < 2; ++i) {
            const auto [from, to] = parts[i];
            if (from > to)
                continue;
            reads.start([&, i, from, to](data::Database &db) { services[i] = serviceSumsOf(db, from, to); });
            reads.start([&, i, from, to](data::Database &db) { material[i] = materialSumsOf(db, from, to); });
        }
        orders = turnoverHeaders(servis, od, doDatuma);
        reads.wait();
    }
    QHash<QString, qsizetype> byNumber;
    byNumber.reserve(orders.size());
    for (qsizetype i = 0; i < orders.size(); ++i)
        byNumber.insert(orders[i].broj, i);
    for (const std::vector<LineSums> &part : material)
        for (const LineSums &m : part)
            if (const auto at = byNumber.constFind(m.broj); at != byNumber.cend()) {
                orders[*at].sold.addSum(m.sums[0]);
                orders[*at].bought.addSum(m.sums[1]);
            }
    for (const std::vector<LineSums> &part : services)
        for (const LineSums &s : part)
            if (const auto at = byNumber.constFind(s.broj); at != byNumber.cend()) {
                TurnoverOrder &o = orders[*at];
                o.goods = s.sums[0];
                o.goodsCost = s.sums[1];
                o.services = s.sums[2];
                o.servicesCost = s.sums[3];
            }
    // each order's figures: the material as the order's documents value it,
    // less its purchase value at the same rate
    struct Figures {
        Decimal rukupno, rruc, uukupno, uruc;
    };
    std::vector<Figures> figures;
    figures.reserve(size_t(orders.size()));
    for (const TurnoverOrder &o : orders) {
        const Decimal sold = o.sold.value();
        const Figures f{(sold + o.goods).rounded(2), (sold - o.bought.value() + o.goods - o.goodsCost).rounded(2),
                        o.services, o.services - o.servicesCost};
        t.rukupno += f.rukupno;
        t.rruc += f.rruc;
        t.uukupno += f.uukupno;
        t.uruc += f.uruc;
        figures.push_back(f);
    }
    // equal amounts share one value (a service without purchase price, an order without services)
    t.rows = data::rowsMadeAtOnce(orders.size(), [&](qsizetype i, data::SharedDecimals &shared) {
        const Figures &f = figures[size_t(i)];
        return data::rowOf({{QStringLiteral("nalog"), orders[i].broj},
                            {QStringLiteral("nazkom"), orders[i].nazkom},
                            {QStringLiteral("pruc"), shared(f.rruc + f.uruc)},
                            {QStringLiteral("pukupno"), shared(f.rukupno + f.uukupno)},
                            {QStringLiteral("rruc"), shared(f.rruc)},
                            {QStringLiteral("rukupno"), shared(f.rukupno)},
                            {QStringLiteral("uruc"), shared(f.uruc)},
                            {QStringLiteral("uukupno"), shared(f.uukupno)}});
    });
    t.pukupno = t.rukupno + t.uukupno;
    t.pruc = t.rruc + t.uruc;
    return t;
}

}  // namespace zuzaro
