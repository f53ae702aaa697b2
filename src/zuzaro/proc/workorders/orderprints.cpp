/*
 * Turns a stored work order into the rows and named values that a print layout takes. fillStampa
 * reads the order from the service database and writes its header and lines side by side into the
 * scratch table STAMPA; printRows reads them back and adds flags and line amounts. typedRows and
 * storedValue convert between stored and print values by the field types of the schema, so both
 * directions follow the table definitions. orderPrint runs the whole path for the three unnumbered
 * prints, and the publics of the session carry the partner, vehicle and company values. STAMPA
 * holds one document at a time, so its rows must be read before the next fill.
 */
#include "zuzaro/proc/workorders/orderprints.h"

#include "common/core/texts.h"
#include "common/data/fieldmap.h"
#include "zuzaro/proc/core/library.h"
#include "zuzaro/proc/core/unitofwork.h"
#include "zuzaro/proc/workorders/ordertotals.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace zuzaro {
namespace {

// The header fields every row of STAMPA carries, as nalozi names them.
const QStringList kHeaderFields{
    QStringLiteral("broj"),    QStringLiteral("doterao"),  QStringLiteral("preuzeo"), QStringLiteral("tel1"),
    QStringLiteral("tel2"),    QStringLiteral("datum"),    QStringLiteral("datsta"),  QStringLiteral("vreme"),
    QStringLiteral("datodl"),  QStringLiteral("vreodl"),   QStringLiteral("km"),      QStringLiteral("vozilo"),
    QStringLiteral("imevlas"), QStringLiteral("registra"), QStringLiteral("sasija"),  QStringLiteral("marka"),
    QStringLiteral("tip"),     QStringLiteral("zavrsen"),  QStringLiteral("kupdob"),  QStringLiteral("usluge"),
    QStringLiteral("materijal"), QStringLiteral("kurs"),   QStringLiteral("porez"),   QStringLiteral("ukupno"),
    QStringLiteral("faktura"), QStringLiteral("racun"),    QStringLiteral("dalipdv")};

// A stored value as a print takes it.
QVariant printValue(const data::Field &f, const QVariant &v)
{
    switch (f.type) {
    case data::FieldType::Numeric: return QVariant::fromValue(core::Decimal::fromVariant(v));
    case data::FieldType::Date: return data::fieldvalue::date(v);
    case data::FieldType::Logical: return v.toBool();
    default: return core::trimmedRight(v.toString());
    }
}

// A print's value as it is stored.
QVariant storedValue(const data::Field &f, const QVariant &v)
{
    // Tests for a value that really is a Decimal, since canConvert alone also accepts types that
    // merely convert to one. It is stored at the scale of the target field.
    if (v.canConvert<core::Decimal>() && v.userType() == qMetaTypeId<core::Decimal>())
        return v.value<core::Decimal>().toVariant(f.scale);
    // A missing date is bound as a null of type QDate, the same value fillStampa binds for a date
    // field no line supplies.
    if (f.type == data::FieldType::Date && !v.toDate().isValid())
        return QVariant(QMetaType::fromType<QDate>());
    // Text is cut to the width of the STAMPA field, which may be narrower than the field it was
    // read from.
    if (f.type == data::FieldType::Char)
        return v.toString().left(f.width);
    return v;
}

// The rows of a query, each field by name as a print takes it, typed by the
// fields of `table`.
QList<QVariantMap> typedRows(const data::Database &db, const QString &table, QSqlQuery q)
{
    // Held by reference because the columns below keep pointers to its fields; a local copy would
    // also work only as long as it outlived the loop.
    const data::Table &t = db.schema().at(table);
    QList<QVariantMap> rows;
    const QSqlRecord rec = q.record();
    QList<std::pair<int, const data::Field *>> columns;
    // Matches columns by name once, before the rows are read. Fields the query does not select are
    // left out of the row, and a selected column that is no field of the table, such as one under
    // an alias, is dropped.
    for (const data::Field &f : t.fields)
        if (const int i = rec.indexOf(f.name); i >= 0)
            columns << std::pair{i, &f};
    while (q.next()) {
        QVariantMap row;
        for (const auto &[i, f] : columns)
            row.insert(f->name, printValue(*f, q.value(i)));
        rows << row;
    }
    return rows;
}

// Ordering by id keeps the lines in stored order. Table and field names are put straight into the
// SQL text, so they must be literals of the program; only broj is bound.
QList<QVariantMap> lines(const data::Database &db, const QString &table, const QString &fields, const QString &broj)
{
    return typedRows(db, table,
                     db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE broj = ? ORDER BY id").arg(fields, table), {broj}));
}

}  // namespace

// Where both maps have a name, the header's value replaces the public one. A caller that wants its
// own value for a header field, such as materijal, has to insert it after this call.
QVariantMap printValues(const Publics &m, const QVariantMap &header)
{
    QVariantMap values = m.values();
    values.insert(header);
    return values;
}

// Looks at the first character alone: "20 kom" is held back, while an empty description or one
// with a blank before the 2 is printed.
bool printedService(const QString &opis)
{
    return !opis.startsWith(u'2') && !opis.startsWith(u'3');
}

QVariantMap fillStampa(Session &s, const QString &broj, const StampaLists &lists)
{
    data::Database &db = s.service();
    data::Database &scratch = *s.scratch;
    const data::Table &stampa = scratch.schema().at(QStringLiteral("stampa"));
    // Emptied before the order is looked up, so an order that is not there leaves no rows of the
    // previous document behind.
    scratch.exec(QStringLiteral("DELETE FROM stampa"));

    const QList<QVariantMap> header = typedRows(
        db, QStringLiteral("nalozi"),
        db.exec(QStringLiteral("SELECT %1 FROM nalozi WHERE broj = ?").arg(kHeaderFields.join(u", ")), {broj}));
    if (header.isEmpty())
        return {};
    const core::Decimal kurs = header.first().value(QStringLiteral("kurs")).value<core::Decimal>();

    // These columns have the names of the STAMPA fields, so the rows can be laid over the header
    // as they are. Services have to be renamed below, opis to opisusl and cena to cenausl.
    QList<QVariantMap> material = lines(db, QStringLiteral("nalmat"), QStringLiteral("sifra, naziv, jm, pcena, kolicina"), broj);
    for (QVariantMap &m : material) {
        m[QStringLiteral("naziv")] = m.value(QStringLiteral("naziv")).toString().left(30);
        m[QStringLiteral("pcena")] = QVariant::fromValue(priceAtRate(m.value(QStringLiteral("pcena")).value<core::Decimal>(), kurs));
    }
    QList<QVariantMap> services;
    for (const QVariantMap &u : lines(db, QStringLiteral("nalusl"), QStringLiteral("opis, cena"), broj)) {
        const QString opis = u.value(QStringLiteral("opis")).toString();
        if (lists.allServices || printedService(opis))
            services << QVariantMap{{QStringLiteral("opisusl"), opis.left(lists.serviceWidth)},
                                    {QStringLiteral("cenausl"), u.value(QStringLiteral("cena"))}};
    }
    const QList<QVariantMap> workers =
        lists.workers ? lines(db, QStringLiteral("nalrad"), QStringLiteral("sifrad, ime, prezime, vreme1, vreme2, ukuvreme"), broj)
                      : QList<QVariantMap>{};

    QVariantMap common = header.first();
    // These values come from the publics, not from the database, so the caller must have loaded
    // the vehicle before the fill, as orderPrint does.
    if (lists.vehicle) {
        const Publics &m = s.m;
        common.insert({{QStringLiteral("motor"), m.motor},         {QStringLiteral("zapremina"), m.zapremina},
                       {QStringLiteral("menjac"), m.nazmenjac},    {QStringLiteral("pogon"), m.naztipmot},
                       {QStringLiteral("snaga"), m.snaga},         {QStringLiteral("klima"), m.klima},
                       {QStringLiteral("godiste"), m.godiste}});
    }

    // With 3 materials, 5 services and no workers there are 5 rows, the last 2 holding services
    // only. With no lines at all n is 0, unless atLeastOneRow raises it to 1 so that the header
    // still gets a row.
    int n = int(std::max({material.size(), services.size(), workers.size()}));
    if (lists.atLeastOneRow)
        n = std::max(n, 1);
    // Column names and placeholders are built from the schema in field order. The binds below walk
    // the same list, which keeps each value under its own column.
    QStringList names;
    QStringList marks;
    for (const data::Field &f : stampa.fields) {
        names << data::quoted(f.name);
        marks << QStringLiteral("?");
    }
    QSqlQuery insert = scratch.prepare(QStringLiteral("INSERT INTO stampa (%1) VALUES (%2)").arg(names.join(u", "), marks.join(u", ")));
    for (int i = 0; i < n; ++i) {
        QVariantMap row = common;
        // Each list lays its i-th line over a fresh copy of the header, and a list that has run
        // out adds nothing. A line field named like a header field would replace it in that row.
        for (const QList<QVariantMap> *list : {&std::as_const(material), &std::as_const(services), &workers})
            if (i < list->size())
                row.insert(list->at(i));
        QVariantList binds;
        for (const data::Field &f : stampa.fields) {
            // Every field gets a value, since the statement names them all: a numeric field
            // without a line becomes 0 and a date becomes null.
            if (row.contains(f.name))
                binds << storedValue(f, row.value(f.name));
            else if (f.type == data::FieldType::Numeric)
                binds << 0;
            else if (f.type == data::FieldType::Date)
                binds << QVariant(QMetaType::fromType<QDate>());
            else
                binds << QString();
        }
        scratch.run(insert, binds);
    }
    // Returned even when no row was written, so a document without lines still has its header
    // values.
    return common;
}

QList<QVariantMap> stampaRows(const Session &s)
{
    return typedRows(*s.scratch, QStringLiteral("stampa"), s.scratch->exec(QStringLiteral("SELECT * FROM stampa ORDER BY id")));
}

QList<QVariantMap> printRows(const Session &s)
{
    QList<QVariantMap> rows = stampaRows(s);
    for (QVariantMap &r : rows) {
        // The flags rest on the key text of each list: sifra, opisusl and sifrad. A service line
        // with an empty description therefore counts as no service.
        const bool material = !r.value(QStringLiteral("sifra")).toString().isEmpty();
        r.insert(QStringLiteral("imamat"), material);
        r.insert(QStringLiteral("imausl"), !r.value(QStringLiteral("opisusl")).toString().isEmpty());
        r.insert(QStringLiteral("imarad"), !r.value(QStringLiteral("sifrad")).toString().isEmpty());
        // Other rows get no iznos at all rather than a 0. The price was already brought to the
        // order's rate and rounded by fillStampa: 1.25 at 10.33 is 12.9125, printed as 12.91.
        if (material)
            r.insert(QStringLiteral("iznos"), QVariant::fromValue((r.value(QStringLiteral("kolicina")).value<core::Decimal>()
                                                                  * r.value(QStringLiteral("pcena")).value<core::Decimal>())
                                                                     .rounded(2)));
    }
    return rows;
}

QString orderPrintLayout(OrderPrintKind kind)
{
    switch (kind) {
    case OrderPrintKind::Vrednost: return QStringLiteral("RNALOGoMP");
    case OrderPrintKind::Trevan: return QStringLiteral("RNALOGo");
    case OrderPrintKind::Cene: return QStringLiteral("RNALOGoMPc");
    }
    // Reached only by a value outside the enum. The switch has no default, which lets a compiler
    // warn when a new kind is left out.
    return {};
}

std::optional<OrderPrint> orderPrint(Session &s, const QString &broj, OrderPrintKind kind)
{
    data::Database &db = s.service();
    QSqlQuery order = db.exec(QStringLiteral("SELECT kupdob, vozilo, dalipdv FROM nalozi WHERE broj = ?"), {broj});
    if (!order.next())
        return std::nullopt;
    const QString kupdob = order.value(0).toString();
    const QString vozilo = order.value(1).toString();
    const QString dalipdv = order.value(2).toString().trimmed();

    // The mark is stored before anything is built. If the write fails the print ends here, with
    // the publics and STAMPA untouched by this function.
    if (!writeInOneUnit(s, db, [&](UnitOfWork &) {
            db.exec(QStringLiteral("UPDATE nalozi SET stampan = 'D' WHERE broj = ?"), {broj});
        }))
        return std::nullopt;

    Publics &m = s.m;
    QStringList complaints;
    QSqlQuery q = db.exec(QStringLiteral("SELECT opis FROM nalprim WHERE broj = ? ORDER BY id"), {broj});
    while (q.next())
        complaints << q.value(0).toString().trimmed();
    // Set even when there are no complaints, so the text of an earlier order does not stay in the
    // print.
    m.mopisprim = complaints.join(QStringLiteral(", "));
    // For Trevan m.stopa keeps the value it had before the call.
    if (kind != OrderPrintKind::Trevan)
        m.stopa = dalipdv == u"D" ? orderVatRate() : Decimal();

    // The vehicle's values first, so that a vehicle not found leaves them empty.
    m.motor.clear();
    m.zapremina.clear();
    m.nazmenjac.clear();
    m.naztipmot.clear();
    m.snaga.clear();
    m.klima.clear();
    m.godiste = 0;
    okom(s, kupdob);
    // The motor is read by a query of its own, and only for a vehicle that was found; otherwise
    // the cleared values above stand.
    if (ovoz(s, vozilo)) {
        const QVariant motor = db.scalar(QStringLiteral("SELECT motor FROM vozila WHERE sifra = ?"), {vozilo.trimmed()});
        m.motor = core::trimmedRight(motor.toString());
    }

    StampaLists lists;
    lists.allServices = true;
    lists.workers = true;
    lists.vehicle = true;
    lists.atLeastOneRow = true;
    if (kind == OrderPrintKind::Cene)
        lists.serviceWidth = 30;
    // Must follow okom and ovoz, because the fill copies the vehicle values out of the publics
    // into every row. printValues then copies the publics as they stand at the end.
    const QVariantMap header = fillStampa(s, broj, lists);
    return OrderPrint{orderPrintLayout(kind), printRows(s), printValues(m, header)};
}

}  // namespace zuzaro
