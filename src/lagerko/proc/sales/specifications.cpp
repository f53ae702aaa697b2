#include "lagerko/proc/sales/specifications.h"

#include "common/core/texts.h"
#include "lagerko/proc/sales/invoicelines.h"

#include <QHash>
#include <QSqlQuery>

#include <functional>

namespace lagerko {
namespace {

const Decimal kHundred(100);

struct Line {
    Decimal kolicina, pcena, rabat, stopa;
};

// What one specification reads.
struct Source {
    QString headers, lines;
    QString filter;        // on the header h, with its binds
    QVariantList binds;
    QString rabat;         // the lines' rebate column, or 0
    QString nameField;     // naziv or opis
    // The two amounts of a document from its lines, unrounded.
    std::function<std::pair<Decimal, Decimal>(const QList<Line> &)> amounts;
    // The row's value from the two rounded amounts.
    std::function<Decimal(Decimal, Decimal)> value;
    // The headers hold the amounts their save computed (osnovica, porez,
    // pvred, where iznosi is set), read as stored; older headers are summed
    // from their lines.
    bool storedAmounts = false;
};

QString key(const QString &magacin, const QString &brdok)
{
    return core::trimmedRight(magacin) + u'|' + core::trimmedRight(brdok);
}

Specification build(const data::Database &db, const Source &src, const QDate &od, const QDate &doDatuma)
{
    Specification spec;
    spec.oddat = od;
    spec.dodat = doDatuma;
    if (!od.isValid() || !doDatuma.isValid() || od > doDatuma)
        return spec;
    const QString period = QStringLiteral("h.datum >= ? AND h.datum <= ?");
    const QVariantList binds = QVariantList{od, doDatuma} + src.binds;
    const QString where = period + src.filter;

    QHash<QString, QList<Line>> lines;
    QSqlQuery l = db.exec(QStringLiteral("SELECT l.magacin, l.brdok, l.kolicina, l.pcena, %1, l.stopa FROM %2 l WHERE EXISTS "
                                         "(SELECT 1 FROM %3 h WHERE h.magacin = l.magacin AND h.brdok = l.brdok AND %4) "
                                         "ORDER BY l.id")
                              .arg(src.rabat, data::quoted(src.lines), data::quoted(src.headers), where),
                          binds);
    while (l.next())
        lines[key(l.value(0).toString(), l.value(1).toString())].append(
            {Decimal::fromVariant(l.value(2)).rounded(linescale::kolicina), Decimal::fromVariant(l.value(3)).rounded(linescale::price),
             Decimal::fromVariant(l.value(4)).rounded(linescale::percent),
             Decimal::fromVariant(l.value(5)).rounded(linescale::percent)});

    QHash<QString, QString> names;
    const auto nameOf = [&](const QString &kupdob) {
        const QString code = kupdob.trimmed();
        if (code.isEmpty())
            return QString();
        auto it = names.find(code);
        if (it == names.end()) {
            QSqlQuery q = db.exec(QStringLiteral("SELECT naziv FROM kupdob WHERE kupdob = ? ORDER BY ") + db.orderBy(u"kupdob", u"kupdob"),
                                  {code});
            it = names.insert(code, q.next() ? core::trimmedRight(q.value(0).toString()) : QString());
        }
        return *it;
    };

    QSqlQuery h = db.exec(QStringLiteral("SELECT h.datum, h.brdok, h.magacin, h.kupdob%1 FROM %2 h WHERE %3 ORDER BY %4")
                              .arg(src.storedAmounts ? QStringLiteral(", h.osnovica, h.porez, h.pvred, h.iznosi") : QString(),
                                   data::quoted(src.headers), where, db.orderBy(src.headers, u"datum")),
                          binds);
    while (h.next()) {
        const QString brdok = core::trimmedRight(h.value(1).toString());
        const QString kupdob = core::trimmedRight(h.value(3).toString());
        const bool stored = src.storedAmounts && h.value(7).toInt() == 1;
        const auto [first, second] = stored ? std::pair{Decimal::fromVariant(h.value(4)), Decimal::fromVariant(h.value(5))}
                                            : src.amounts(lines.value(key(h.value(2).toString(), brdok)));
        const Decimal a = first.rounded(2);
        const Decimal b = second.rounded(2);
        const Decimal value = stored ? Decimal::fromVariant(h.value(6)).rounded(2) : src.value(a, b);
        spec.rows.append({{QStringLiteral("datum"), h.value(0).toDate()},
                          {QStringLiteral("brdok"), brdok},
                          {QStringLiteral("kupdob"), kupdob},
                          {src.nameField, nameOf(kupdob)},
                          {QStringLiteral("ncena"), QVariant::fromValue(a)},
                          {QStringLiteral("porez"), QVariant::fromValue(b)},
                          {QStringLiteral("pvrednost"), QVariant::fromValue(value)}});
        spec.osnovica += first;
        spec.porez += second;
        spec.vrednost += value;
    }
    return spec;
}

// Net base and its VAT at each line's rate.
std::pair<Decimal, Decimal> netAndVat(const QList<Line> &lines)
{
    Decimal net, vat;
    for (const Line &l : lines) {
        const Decimal n = l.kolicina * discounted(l.pcena, l.rabat);
        net += n;
        vat += n * l.stopa / kHundred;
    }
    return {net, vat};
}

Specification withWarehouse(const QString &magacin, Specification spec)
{
    spec.magacin = magacin.trimmed();
    return spec;
}

Decimal added(Decimal a, Decimal b)
{
    return a + b;
}

}  // namespace

QVariantMap Specification::printValues() const
{
    return {{QStringLiteral("oddat"), oddat},
            {QStringLiteral("dodat"), dodat},
            {QStringLiteral("magacin"), magacin},
            {QStringLiteral("sosn"), QVariant::fromValue(osnovica.rounded(2))},
            {QStringLiteral("spdv"), QVariant::fromValue(porez.rounded(2))},
            {QStringLiteral("svre"), QVariant::fromValue(vrednost.rounded(2))}};
}

Specification specfak(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma)
{
    return withWarehouse(magacin, build(db,
                 {QStringLiteral("zagfak"), QStringLiteral("fakstav"), QStringLiteral(" AND h.magacin = ?"), {magacin.trimmed()},
                  QStringLiteral("l.rabat"), QStringLiteral("naziv"), netAndVat, added, true},
                 od, doDatuma));
}

Specification specfako(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma)
{
    return withWarehouse(magacin, build(db,
                 {QStringLiteral("zagofak"), QStringLiteral("fakostav"), QStringLiteral(" AND h.magacin = ?"), {magacin.trimmed()},
                  QStringLiteral("0"), QStringLiteral("opis"), netAndVat, added, true},
                 od, doDatuma));
}

Specification specifak(const data::Database &db, const QString &magacin, const QString &kupdob, const QDate &od,
                       const QDate &doDatuma)
{
    QString filter;
    QVariantList binds;
    // Each text compares over its own length: "01" also takes "011".
    for (const auto &[field, text] : {std::pair{QStringLiteral("magacin"), magacin.trimmed()},
                                      std::pair{QStringLiteral("kupdob"), kupdob.trimmed()}}) {
        if (text.isEmpty())
            continue;
        filter += QStringLiteral(" AND SUBSTR(h.%1, 1, %2) = ?").arg(field).arg(text.size());
        binds << text;
    }
    const auto grossAndDiscount = [](const QList<Line> &lines) {
        Decimal gross, discount;
        for (const Line &l : lines) {
            gross += l.kolicina * l.pcena;
            discount += l.kolicina * l.pcena * l.rabat / kHundred;
        }
        return std::pair{gross, discount};
    };
    return withWarehouse(magacin, build(db,
                 {QStringLiteral("zagifak"), QStringLiteral("ifakstav"), filter, binds, QStringLiteral("l.rabat"),
                  QStringLiteral("naziv"), grossAndDiscount, [](Decimal a, Decimal b) { return a - b; }},
                 od, doDatuma));
}

}  // namespace lagerko
