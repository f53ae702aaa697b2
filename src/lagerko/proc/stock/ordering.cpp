/*
 * Builds the ordering worksheet in memory, writes its order quantities back to the stock rows, and
 * turns it into field maps and back. Filling has two stages: a manufacturer's articles are
 * appended, then the figures of the whole sheet are read into hashes, a chunk of codes at a time,
 * and copied onto the rows. The hashes are keyed by trimmed code, so a row's code must be trimmed
 * as well, as the append and poruciSheet leave it. Filling overwrites the order quantities, so
 * typed ones must go through zapamtiPorudzbinu first if they are to last.
 */
#include "lagerko/proc/stock/ordering.h"

#include "common/data/fieldmap.h"
#include "lagerko/proc/stock/codechunks.h"
#include "lagerko/proc/unitofwork.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace lagerko {

void poruci(const data::Database &db, QList<PoruciRow> &sheet, const QString &proizvod, const QString &magacin,
            const QDate &od, const QDate &do_, const std::function<void(const QString &)> &computing)
{
    using namespace data::fieldvalue;
    if (!proizvod.trimmed().isEmpty()) {
        QSet<QString> on;
        for (const PoruciRow &r : std::as_const(sheet))
            on.insert(r.sifrob);
        QSqlQuery q = db.exec(QStringLiteral("SELECT sifrob, naziv FROM roba WHERE proizvod = ? ORDER BY ") + db.orderBy(u"roba", u"sifrob"),
                              {proizvod.trimmed()});
        while (q.next()) {
            const QString code = text(q.value(0)).trimmed();
            if (on.contains(code))
                continue;
            // Codes added in this loop join the set too, so two goods rows with the same code give
            // one worksheet row.
            on.insert(code);
            sheet.append({code, text(q.value(1)).left(30).trimmed(), {}, {}, {}, {}});
        }
    }

    // the figures of the sheet's articles, a chunk of codes at a time
    struct Stock {
        Decimal stanje, prodato, poruceno;
    };
    QHash<QString, Stock> stock;
    QHash<QString, Decimal> sold;
    const QString w = magacin.trimmed();
    QStringList codes;
    for (const PoruciRow &r : std::as_const(sheet))
        codes << r.sifrob;
    inChunks(codes, [&](const QVariantList &part, const QString &marks) {
        // The warehouse is bound ahead of the codes because its placeholder stands before the IN
        // list.
        QSqlQuery z = db.exec(QStringLiteral("SELECT sifra, ukol - ikol, staro + prodato, poruceno FROM zalihe "
                                             "WHERE magacin = ? AND sifra IN (%1) ORDER BY id")
                                  .arg(marks),
                              QVariantList{w} + part);
        while (z.next()) {
            const QString code = text(z.value(0)).trimmed();
            if (!stock.contains(code))  // the first row of the article
                stock.insert(code, {decimal(z.value(1), 3), decimal(z.value(2), 3), decimal(z.value(3), 3)});
        }
        // An article without matching lines gets no group here, so it has no entry in sold and
        // reads as 0 below.
        QSqlQuery f = db.exec(QStringLiteral("SELECT sifrob, SUM(kolicina) FROM fakstav WHERE datum >= ? AND datum <= ? "
                                             "AND razduz = 'D' AND sifrob IN (%1) GROUP BY sifrob")
                                  .arg(marks),
                              QVariantList{data::dateValue(od), data::dateValue(do_)} + part);
        while (f.next())
            sold.insert(text(f.value(0)).trimmed(), decimal(f.value(1), 3));
    });
    for (PoruciRow &r : sheet) {
        if (computing)
            computing(r.sifrob);
        // value() gives a default Stock when the warehouse has no row for the code, which also
        // clears figures left from an earlier warehouse.
        const Stock s = stock.value(r.sifrob);
        r.ikolicina = s.stanje;
        r.kolicina = s.prodato;
        // Read to 3 decimals but kept to 2: a stored 12.344 becomes 12.34, and saving the sheet
        // writes that back.
        r.ncena = s.poruceno.rounded(2);
        r.ukolicina = sold.value(r.sifrob);
    }
}

bool zapamtiPorudzbinu(Session &s, const QString &magacin, const QList<PoruciRow> &sheet)
{
    // the stock rows in article order, as every unit takes them
    QList<PoruciRow> rows = sheet;
    // One common order keeps two units from taking the same stock rows in opposite orders. The
    // sort works on a copy, so the sheet on screen is not reordered, and being stable it lets the
    // last of several rows with one code decide the stored quantity.
    std::stable_sort(rows.begin(), rows.end(), [](const PoruciRow &a, const PoruciRow &b) { return a.sifrob < b.sifrob; });
    const QString w = magacin.trimmed();
    return writeInOneUnit(s, [&](UnitOfWork &uow) {
        // Prepared once and run for each row. A quantity of 0 is written as well, which clears an
        // earlier order.
        QSqlQuery update = uow.db().prepare(QStringLiteral("UPDATE zalihe SET poruceno = ? WHERE magacin = ? AND sifra = ?"));
        for (const PoruciRow &r : std::as_const(rows))
            uow.db().run(update, {r.ncena.toVariant(3), w, r.sifrob});
    });
}

QList<PoruciRow> poruciExport(const QList<PoruciRow> &sheet, bool sales)
{
    QList<PoruciRow> out;
    // The tests are for non-zero, so negative figures pass too. A row with ncena 0 and ukolicina 5
    // is exported only when sales is true.
    for (const PoruciRow &r : sheet)
        if (!r.ncena.isZero() || (sales && !r.ukolicina.isZero()))
            out.append(r);
    return out;
}

QList<QVariantMap> poruciRows(const QList<PoruciRow> &sheet)
{
    using data::fieldvalue::decimalValue;
    QList<QVariantMap> out;
    for (const PoruciRow &r : sheet)
        out.append({{QStringLiteral("sifrob"), r.sifrob},
                    {QStringLiteral("nazrob"), r.nazrob},
                    {QStringLiteral("ukolicina"), decimalValue(r.ukolicina)},
                    {QStringLiteral("ikolicina"), decimalValue(r.ikolicina)},
                    {QStringLiteral("kolicina"), decimalValue(r.kolicina)},
                    {QStringLiteral("ncena"), decimalValue(r.ncena)}});
    return out;
}

QList<PoruciRow> poruciSheet(const QList<QVariantMap> &rows)
{
    QList<PoruciRow> out;
    // The values go into PoruciRow by position. The last four share one type, so a changed member
    // order would still compile and put figures in the wrong fields.
    for (const QVariantMap &m : rows)
        out.append({m.value(QStringLiteral("sifrob")).toString().trimmed(), m.value(QStringLiteral("nazrob")).toString(),
                    Decimal::fromVariant(m.value(QStringLiteral("ukolicina"))),
                    Decimal::fromVariant(m.value(QStringLiteral("ikolicina"))),
                    Decimal::fromVariant(m.value(QStringLiteral("kolicina"))),
                    Decimal::fromVariant(m.value(QStringLiteral("ncena")))});
    return out;
}

}  // namespace lagerko
