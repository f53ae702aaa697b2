/*
 * Cleans article names for the fiscal printer and finds neighbours that look the same on a
 * receipt. proveraNaziva first writes the cleaned names and ends that unit, then reads the names
 * back in order, passes them to sukobiNaziva and stores the result in the scratch table istinaz.
 * istinaz reads that table later for the export, so it shows the last completed check.
 */
#include "lagerko/proc/masterdata/goodsnames.h"

#include "common/data/fieldmap.h"
#include "lagerko/proc/unitofwork.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace lagerko {
namespace {

constexpr int kFiscalNameLength = 32;

}  // namespace

QString ocistiNaziv(const QString &naziv)
{
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    QString t = naziv.trimmed();
    // Quotes are removed before blanks are collapsed, because a quote between two blanks leaves a
    // double blank: a " b becomes a b.
    t.replace(u',', u'-').replace(u';', u'-').replace(u'\'', u'-');
    t.remove(u'"');
    t.replace(blanks, QStringLiteral(" "));
    // A quote removed at either end must not leave a blank there.
    return t.trimmed();
}

QString fiskalniNaziv(const QString &naziv)
{
    // The result is 32 characters long either way: "Hleb" gets 28 blanks, a 40-character name
    // loses its last 8.
    return naziv.left(kFiscalNameLength).leftJustified(kFiscalNameLength, u' ');
}

QList<NazivArtikla> sukobiNaziva(const QList<NazivArtikla> &uRedu)
{
    QList<NazivArtikla> out;
    // Starts at the second article, so an empty list or a single article gives no clashes. Only
    // neighbours are compared, which is why the input must be in name order. Articles 1, 2, 3 with
    // one name give 1, 2, 2, 3.
    for (qsizetype i = 1; i < uRedu.size(); ++i) {
        const QString before = fiskalniNaziv(uRedu[i - 1].naziv);
        const QString current = fiskalniNaziv(uRedu[i].naziv);
        if (before == current) {
            out.append({uRedu[i - 1].sifra, before});
            out.append({uRedu[i].sifra, current});
        }
    }
    return out;
}

std::optional<QList<NazivArtikla>> proveraNaziva(Session &s)
{
    data::Database &db = s.db();
    UnitOfWork uow = pripremi(s);
    const bool cleaned = uow && uow.retrying([&] {
        // Declared inside the lambda so that a repeated attempt starts with an empty list. The
        // changes are collected first and written after the read, so the query does not run over
        // rows being updated.
        QList<std::pair<qint64, QString>> changed;
        QSqlQuery q = db.exec(QStringLiteral("SELECT id, naziv FROM roba"));
        const std::vector<int> col = data::columnIndexes(q, {QStringLiteral("id"), QStringLiteral("naziv")});
        while (q.next())
            if (const QString naziv = q.value(col[1]).toString(), clean = ocistiNaziv(naziv); clean != naziv)
                changed.append({q.value(col[0]).toLongLong(), clean});
        for (const auto &[id, clean] : changed)
            db.exec(QStringLiteral("UPDATE roba SET naziv = ? WHERE id = ?"), {clean, id});
    });
    // The clash list is built from stored names, so without a successful write the old istinaz
    // stays as it was.
    if (!cleaned || !upisi(uow))
        return std::nullopt;

    QList<NazivArtikla> byName;
    QSqlQuery q = db.exec(QStringLiteral("SELECT sifrob, naziv FROM roba ORDER BY ") + db.orderBy(u"roba", u"naziv"));
    const std::vector<int> col = data::columnIndexes(q, {QStringLiteral("sifrob"), QStringLiteral("naziv")});
    while (q.next())
        byName.append({q.value(col[0]).toString(), q.value(col[1]).toString()});
    const QList<NazivArtikla> clashes = sukobiNaziva(byName);

    // The old list is removed and the new one inserted in one scratch transaction, separate from
    // the unit that changed the names.
    data::Transaction tx(*s.scratch);
    s.scratch->exec(QStringLiteral("DELETE FROM istinaz"));
    for (const NazivArtikla &n : clashes)
        s.scratch->exec(QStringLiteral("INSERT INTO istinaz (sifra, naziv) VALUES (?, ?)"), {n.sifra, n.naziv});
    tx.commit();
    return clashes;
}

TableRows istinaz(Session &s)
{
    TableRows t{{QStringLiteral("sifra"), QStringLiteral("naziv")}, {}};
    // Reading by id keeps the two articles of a clash next to each other, which sorting by name or
    // code would not ensure.
    QSqlQuery q = s.scratch->exec(QStringLiteral("SELECT sifra, naziv FROM istinaz ORDER BY id"));
    const std::vector<int> col = data::columnIndexes(q, t.fields);
    while (q.next())
        t.rows.append({q.value(col[0]), q.value(col[1])});
    return t;
}

}  // namespace lagerko
