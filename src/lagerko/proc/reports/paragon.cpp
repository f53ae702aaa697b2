/*
 * Keeps the paragon table that an outside program prints from, and handles the till-sale lines of
 * a day. Printing reads the stored rows, adds the new paragon, rewrites the table and runs the
 * program, putting the old bytes back if the run never began. The table itself is the only record
 * of the numbers used in it. The day numbers are separate: they live in the database table
 * `brojpar` and are drawn under a lock. `tillDay` and `writePara4` both follow the schema of
 * `parstav`, so its rows can go from one to the other.
 */
#include "lagerko/proc/reports/paragon.h"

#include "common/appcore/outsideprogram.h"
#include "common/data/unitofwork.h"
#include "common/exchange/exchangefile.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace lagerko {

using namespace Qt::StringLiterals;
using exchange::DbfField;
using Type = exchange::DbfField::Type;

namespace {

QString paragonPath(const QString &folder)
{
    return QDir(folder).filePath(paragonFileName());
}

// The rows of the table as stored; none when there is no table yet.
QList<QVariantList> storedParagons(const QString &folder)
{
    // A missing table counts as one without rows, so the first paragon gets number 1.
    if (!QFile::exists(paragonPath(folder)))
        return {};
    return exchange::readDbf(paragonPath(folder)).rows;
}

void writeParagons(const QString &folder, const QList<QVariantList> &rows)
{
    exchange::DbfWriter w(folder, paragonFileName(), paragonFields());
    for (const QVariantList &r : rows)
        w.append(r);
    w.commit();
}

// Dates and logicals have the fixed dBase widths 8 and 1. A memo becomes a character column of
// 254, the widest dBase III allows, so no separate memo file is needed.
DbfField dbfField(const data::Field &f)
{
    switch (f.type) {
    case data::FieldType::Numeric: return {f.name, Type::Numeric, f.width, f.scale};
    case data::FieldType::Date: return {f.name, Type::Date, 8, 0};
    case data::FieldType::Logical: return {f.name, Type::Logical, 1, 0};
    case data::FieldType::Char:
    case data::FieldType::Memo: break;
    }
    return {f.name, Type::Char, f.type == data::FieldType::Memo ? 254 : f.width, 0};
}

}  // namespace

// The order of these columns is a contract: `nextParagonNumber` reads brdok as value 1, and
// `printParagon` fills its rows by position.
QList<DbfField> paragonFields()
{
    return {{u"datum"_s, Type::Date, 8, 0},        {u"brdok"_s, Type::Numeric, 5, 0},
            {u"sifra"_s, Type::Char, 13, 0},       {u"naziv"_s, Type::Char, 30, 0},
            {u"cena"_s, Type::Numeric, 15, 5},     {u"kolicina"_s, Type::Numeric, 15, 3},
            {u"rb"_s, Type::Numeric, 4, 0},        {u"jm"_s, Type::Char, 3, 0},
            {u"porez"_s, Type::Numeric, 15, 2}};
}

// Leaves a table with its columns and no rows, so numbering in it begins again at 1.
void emptyParagons(const QString &folder)
{
    writeParagons(folder, {});
}

int nextParagonNumber(const QString &folder)
{
    long long highest = 0;
    for (const QVariantList &r : storedParagons(folder))
        highest = std::max(highest, Decimal::fromVariant(r.value(1)).toLongLong());
    return int(highest + 1);
}

ParagonResult printParagon(const QString &folder, const QString &program, const QDate &datum,
                           const QList<ParagonLine> &lines, Decimal malopor)
{
    ParagonResult result;
    if (lines.isEmpty()) {
        result.message = u"Nijedna stavka nije oznacena za paragon (F4)"_s;
        return result;
    }
    // The bytes are taken before the table is rewritten, as they are what a failed start puts
    // back.
    QByteArray before;
    if (QFile f(paragonPath(folder)); f.open(QIODevice::ReadOnly))
        before = f.readAll();
    QList<QVariantList> rows = storedParagons(folder);
    // Must be drawn before the new rows are written, or the paragon would count itself. A run that
    // fails later still returns this number, so callers have to test `printed`.
    result.number = nextParagonNumber(folder);
    for (const ParagonLine &l : lines) {
        // The price already contains the tax, so the tax is taken out of the amount, not added to
        // it. Quantity 2 at 118 with malopor 18 is 236, of which 236 × 18 / 118 = 36 is tax.
        // Rounding is per line.
        const Decimal porez = (l.kolicina * l.cena * malopor / (malopor + Decimal(100))).rounded(2);
        rows.append(QVariantList{datum, result.number, l.sifra, l.naziv, QVariant::fromValue(l.cena),
                                 QVariant::fromValue(l.kolicina), 0, QString(), QVariant::fromValue(porez)});
    }
    writeParagons(folder, rows);
    const app::ProgramRun run = app::runProgram(program, {}, folder);
    // the program has no contract for its exit code: only a run that never began fails
    result.message = app::programRunMessage(run, u"Program za paragone"_s, program, false);
    if (!result.message.isEmpty()) {
        // No earlier bytes means there was nothing to put back, so the table is left present but
        // without rows.
        if (before.isEmpty())
            emptyParagons(folder);
        else
            exchange::writeExchangeFile(folder, paragonFileName(), before);
        return result;
    }
    result.printed = true;
    return result;
}

// `number` is filled inside the unit but handed out only once the unit reports success, so a
// caller never gets a number whose row was not written.
std::optional<int> numberDay(data::Database &db, data::Prompts &ui, const QDate &day)
{
    int number = 0;
    const bool written = data::runUnit(db, ui, [&](data::UnitOfWork &uow) {
        // the numbering takes turns, so two new days never draw one number
        if (!rolock(uow, u"brojpar"_s))
            return false;
        const QVariant held = db.scalar(u"SELECT brojpar FROM brojpar WHERE datum = ?"_s, {day});
        // A day already numbered keeps its number, and calling again only stamps the lines added
        // since.
        if (held.isValid()) {
            number = int(Decimal::fromVariant(held).toLongLong());
        } else {
            // The highest number is read under the lock taken above; read earlier, two
            // workstations could both see 41 and both take 42. An empty table counts as 0, which
            // makes the first number 1.
            number = int(Decimal::fromVariant(db.scalar(u"SELECT COALESCE(MAX(brojpar), 0) FROM brojpar"_s)).toLongLong()) + 1;
            db.exec(u"INSERT INTO brojpar (datum, brojpar) VALUES (?, ?)"_s, {day, number});
        }
        db.exec(u"UPDATE parstav SET brpar = ? WHERE datum = ?"_s, {number, day});
        return true;
    });
    if (!written)
        return std::nullopt;
    return number;
}

// The column list is built from the schema, so column i of the result belongs to field i, and a
// field added to `parstav` comes along without a change here. Types other than numeric and date
// are stored as text.
TillDay tillDay(const data::Database &db, const QDate &day)
{
    TillDay d;
    const data::Table &t = db.schema().at(u"parstav"_s);
    QStringList names;
    for (const data::Field &f : t.fields)
        names << f.name;
    QSqlQuery q = db.exec(u"SELECT "_s + names.join(u", "_s) + u" FROM parstav WHERE datum = ? ORDER BY id"_s, {day});
    while (q.next()) {
        QVariantMap r;
        for (int i = 0; i < t.fields.size(); ++i) {
            const data::Field &f = t.fields.at(i);
            if (f.type == data::FieldType::Numeric)
                r.insert(f.name, QVariant::fromValue(Decimal::fromVariant(q.value(i))));
            else if (f.type == data::FieldType::Date)
                r.insert(f.name, q.value(i).toDate());
            else
                r.insert(f.name, q.value(i).toString());
        }
        d.spvre += Decimal::fromVariant(r.value(u"kolicina"_s)) * Decimal::fromVariant(r.value(u"pcena"_s));
        d.rows << r;
    }
    return d;
}

QString writePara4(const data::Database &db, const QString &folder, const QList<QVariantMap> &rows)
{
    const data::Table &t = db.schema().at(u"parstav"_s);
    QList<DbfField> fields;
    for (const data::Field &f : t.fields)
        fields << dbfField(f);
    exchange::DbfWriter w(folder, u"para4.dbf"_s, fields);
    for (const QVariantMap &r : rows) {
        // Values are collected in the same field order as the columns above, whatever order the
        // map keeps them in.
        QVariantList values;
        for (const data::Field &f : t.fields)
            values << r.value(f.name);
        w.append(values);
    }
    w.commit();
    return w.path();
}

}  // namespace lagerko
