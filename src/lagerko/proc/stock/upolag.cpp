/*
 * Compares stock and sales of one goods group between this database and two sister databases.
 * Sestre::open finds and checks both sister files, and upolag needs both of them open. It reads
 * the group from all three databases, joins the codes into one ordered set of rows, then asks the
 * sisters again by code, which also finds articles they keep under another group. readArticles
 * does the reading and leaves codes already in its map untouched, which the second pass relies on.
 */
#include "lagerko/proc/stock/upolag.h"

#include "common/appcore/paths.h"
#include "common/data/fieldmap.h"
#include "lagerko/proc/stock/codechunks.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

#include <map>

namespace lagerko {
namespace {

struct Article {
    QString naziv, jm;
    bool stock = false;  // has a stock row
    core::Decimal ukol, ikol, sold;  // sold: staro + prodato here
};
using Articles = QHash<QString, Article>;

// The articles of roba r matching `where`, each with its first stock row
// (in stored order).
void readArticles(const data::Database &db, const QString &where, const QVariantList &binds, Articles &into)
{
    using namespace data::fieldvalue;
    // The left join keeps articles without a stock row, and MIN(y.id) joins at most one row to
    // each: with stock rows 4 and 9 for a code, only row 4 counts and nothing is summed. `where`
    // goes into the SQL as text, so values belong in `binds`.
    QSqlQuery q = db.exec(QStringLiteral("SELECT r.sifrob, r.naziv, r.jm, z.ukol, z.ikol, z.staro, z.prodato, z.id FROM roba r "
                                         "LEFT JOIN zalihe z ON z.id = (SELECT MIN(y.id) FROM zalihe y WHERE y.sifra = r.sifrob) "
                                         "WHERE %1 ORDER BY r.sifrob, r.id")
                              .arg(where),
                          binds);
    while (q.next()) {
        const QString code = text(q.value(0)).trimmed();
        // Among goods rows with the same code the lowest id wins, and entries from an earlier call
        // stay as they are.
        if (into.contains(code))
            continue;
        Article a;
        a.naziv = text(q.value(1)).trimmed();
        a.jm = text(q.value(2)).trimmed();
        a.stock = !q.value(7).isNull();
        a.ukol = decimal(q.value(3), 3);
        a.ikol = decimal(q.value(4), 3);
        a.sold = decimal(q.value(5), 3) + decimal(q.value(6), 3);
        into.insert(code, a);
    }
}

void readCodes(const data::Database &db, const QStringList &codes, Articles &into)
{
    inChunks(codes, [&](const QVariantList &part, const QString &marks) {
        readArticles(db, QStringLiteral("r.sifrob IN (%1)").arg(marks), part, into);
    });
}

std::unique_ptr<data::Database> openSister(const Settings &settings, const QString &name, const QString &folder)
{
    const QString file = sestraFile(settings, folder);
    const auto refuse = [&](const QString &why) {
        return core::AppError(QStringLiteral("Baza firme %1 (%2) ne moze da se otvori: %3")
                                  .arg(name, QDir::toNativeSeparators(file.isEmpty() ? folder : file), why));
    };
    if (file.isEmpty() || !QFileInfo(file).isFile())
        throw refuse(QStringLiteral("datoteka nije dostupna"));
    data::ConnectionParams p;
    p.file = file;
    std::unique_ptr<data::Database> db;
    // WHERE 1 = 0 fetches nothing, yet the engine must resolve the tables and columns, so a
    // missing one is refused here under the firm's name and not midway through the comparison.
    try {
        db = std::make_unique<data::Database>(p, data::Database::Mode::ReadOnly);
        // the fields read here, before anything is read
        db->exec(QStringLiteral("SELECT sifrob, naziv, jm, grupa FROM roba WHERE 1 = 0"));
        db->exec(QStringLiteral("SELECT sifra, ukol, ikol, staro, prodato FROM zalihe WHERE 1 = 0"));
    } catch (const core::AppError &e) {
        throw refuse(e.message());
    }
    return db;
}

}  // namespace

QString sestraFile(const Settings &settings, const QString &folder)
{
    if (settings.sestreDeljeno.isEmpty() || folder.isEmpty())
        return {};
    const QString dir = QDir(QDir(settings.folder(settings.sestreDeljeno)).filePath(folder)).filePath(settings.sestreGodina);
    const QString found = app::findFile(dir, QStringLiteral("korvan.sqlite"));
    // The plain path is returned even when no such file was found, so that openSister can name it
    // in its refusal.
    return found.isEmpty() ? QDir(dir).filePath(QStringLiteral("korvan.sqlite")) : found;
}

Sestre Sestre::open(const Settings &settings)
{
    Sestre s;
    s.cro = openSister(settings, QStringLiteral("CRO"), settings.sestraCro);
    // When this one throws, unwinding destroys `s` and so closes the first database.
    s.bih = openSister(settings, QStringLiteral("BIH"), settings.sestraBih);
    return s;
}

QList<QVariantMap> upolag(const data::Database &here, const Sestre &sestre, const QString &grupa)
{
    const QString g = grupa.trimmed();
    if (g.isEmpty())
        return {};
    Articles ours, cro, bih;
    readArticles(here, QStringLiteral("r.grupa = ?"), {g}, ours);
    // the sister firms' groups begin with the group's last two digits
    const QString sisterGroup = g.mid(2, 2);
    Articles croGroup, bihGroup;
    // With group 0512 sisterGroup is 12, which takes sister groups such as 1200 and 1234.
    readArticles(*sestre.cro, QStringLiteral("substr(r.grupa, 1, 2) = ?"), {sisterGroup}, croGroup);
    readArticles(*sestre.bih, QStringLiteral("substr(r.grupa, 1, 2) = ?"), {sisterGroup}, bihGroup);

    // every row's code, and whence its name comes
    std::map<QString, const Article *> rows;
    // The rows point into ours, croGroup and bihGroup, so none of these may change from here on.
    // emplace never replaces an entry: a name comes from this database first, then from CRO, then
    // from BIH.
    for (auto it = ours.cbegin(); it != ours.cend(); ++it)
        rows.emplace(it.key(), &it.value());
    for (const Articles *group : {&croGroup, &bihGroup})
        for (auto it = group->cbegin(); it != group->cend(); ++it)
            rows.emplace(it.key(), &it.value());  // kept when the code is a row already
    QStringList codes;
    for (const auto &[code, a] : rows)
        codes << code;
    // Copies, because inserting into croGroup or bihGroup could move the articles the rows point
    // to.
    cro = croGroup;
    bih = bihGroup;
    readCodes(*sestre.cro, codes, cro);
    readCodes(*sestre.bih, codes, bih);

    using data::fieldvalue::decimalValue;
    QList<QVariantMap> out;
    for (const auto &[code, named] : rows) {
        const auto it = ours.constFind(code);
        const bool scg = it != ours.cend();
        QVariantMap r{{QStringLiteral("sifra"), code},
                      {QStringLiteral("naziv"), named->naziv},
                      {QStringLiteral("jm"), named->jm},
                      {QStringLiteral("scg"), scg ? 1 : 0},
                      {QStringLiteral("kolscg"), decimalValue(scg ? it->ukol - it->ikol : core::Decimal())},
                      {QStringLiteral("proscg"), decimalValue(scg ? it->sold : core::Decimal())}};
        // A code absent from a sister gets flag 0 and zero quantities, so the rows all have the
        // same fields. With ukol 10 and ikol 4 the stock is 6 and the sales are 4.
        const auto sister = [&](const Articles &a, const char *flag, const char *kol, const char *pro) {
            const auto found = a.constFind(code);
            const bool there = found != a.cend();
            r.insert(QString::fromLatin1(flag), there ? 1 : 0);
            r.insert(QString::fromLatin1(kol), decimalValue(there ? found->ukol - found->ikol : core::Decimal()));
            r.insert(QString::fromLatin1(pro), decimalValue(there ? found->ikol : core::Decimal()));
        };
        sister(cro, "cro", "kolcro", "procro");
        sister(bih, "bih", "kolbih", "probih");
        out.append(r);
    }
    return out;
}

}  // namespace lagerko
