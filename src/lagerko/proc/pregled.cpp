#include "lagerko/proc/pregled.h"

#include "common/data/registertable.h"
#include "common/data/rowwriter.h"

#include <QSqlQuery>

#include <algorithm>

namespace lagerko {
namespace {

const QString kList = QStringLiteral("pregled");

QString headerColumns(const ListSource &src)
{
    QStringList columns;
    for (const auto &[to, from] : src.fields)
        columns << data::quoted(from);
    return columns.join(QStringLiteral(", "));
}

QString condition(const ListSource &src)
{
    return src.where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(src.where);
}

}  // namespace

QList<std::pair<QString, QString>> usualListFields()
{
    QList<std::pair<QString, QString>> fields;
    for (const char *f : {"brdok", "magacin", "datum", "valuta", "kupdob", "nazkom", "pvred", "zakljucan", "knjizen"}) {
        const QString name = QString::fromLatin1(f);
        fields.append({name, name == u"nazkom" ? QStringLiteral("nazdob") : name});
    }
    return fields;
}

namespace {

// pregled's fields in the order of their names, with the id (null here) in
// its place among them, so that each row's map is built from its end
// without a search.
QList<const data::Field *> rowFields(const data::Table &list)
{
    QList<const data::Field *> fields;
    for (const data::Field &f : list.fields)
        fields << &f;
    fields << nullptr;
    const QString id = QStringLiteral("id");
    std::sort(fields.begin(), fields.end(),
              [&id](const data::Field *a, const data::Field *b) { return (a ? a->name : id) < (b ? b->name : id); });
    return fields;
}

// What a row of pregled holds in a field the fill does not write.
QVariant unwritten(const data::Field &f)
{
    switch (f.type) {
    case data::FieldType::Char:
    case data::FieldType::Memo:
        return QString();
    case data::FieldType::Date:
        return data::readValue(f, QVariant());
    case data::FieldType::Numeric:
    case data::FieldType::Logical:
        break;
    }
    return data::readValue(f, 0);
}

// The header table's order that puts its rows as pregled's tag `tag` puts
// their copies: the tag's fields are the header fields copied into them,
// and the copies' ids follow the copy. Empty when the tag orders by a field
// the source does not copy.
QString headerOrder(const data::Database &korvan, const data::Database &scratch, const ListSource &src, const QString &tag)
{
    data::Tag order = scratch.schema().tag(kList, tag);
    for (data::TagPart &p : order.parts) {
        if (p.field == u"id")
            continue;
        const auto from = std::find_if(src.fields.cbegin(), src.fields.cend(), [&p](const auto &f) { return f.first == p.field; });
        if (from == src.fields.cend())
            return {};
        p.field = from->second;
    }
    order.unique = false;  // the copies' ids end the order
    return korvan.dialect().tagKey(korvan.schema().at(src.table), order);
}

}  // namespace

QList<QVariantMap> fillPregled(Session &s, const ListSource &source, const QString &magacin, const QString &tag)
{
    data::Database &korvan = s.db();
    data::Database &scratch = *s.scratch;
    QString order = headerOrder(korvan, scratch, source, tag);
    const bool copiesInOrder = !order.isEmpty();
    if (!copiesInOrder)
        order = korvan.orderBy(source.table, u"magacin");
    QSqlQuery headers = korvan.exec(QStringLiteral("SELECT %1 FROM %2 WHERE magacin = ?%3 ORDER BY %4")
                                        .arg(headerColumns(source), data::quoted(source.table), condition(source), order),
                                    QVariantList{magacin.trimmed()} + source.binds);

    QStringList into{QStringLiteral("id")};
    for (const auto &[to, from] : source.fields)
        into << to;
    const int width = int(into.size());

    // Each row's map: the fields in the order of their names, each as
    // pregledRows reads it back, so the grid takes the rows as copied.
    const data::Table &list = scratch.schema().at(kList);
    const QList<const data::Field *> fields = rowFields(list);
    QList<int> column;  // per field: the header column copied into it (from 1), or -1
    QList<QVariant> blank;
    for (const data::Field *f : fields) {
        qsizetype at = -1;
        for (qsizetype i = 0; f && i < source.fields.size() && at < 0; ++i)
            if (source.fields[i].first == f->name)
                at = i + 1;
        column << int(f ? at : 0);
        blank << (f && at < 0 ? unwritten(*f) : QVariant());
    }

    // The ids are given here, after the ones before, so the rows keep them
    // as copied.
    QList<QVariantMap> rows;
    data::Transaction tx(scratch);
    qint64 id = scratch.scalar(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM pregled")).toLongLong();
    scratch.exec(QStringLiteral("DELETE FROM pregled"));
    data::RowWriter writer(scratch, kList, into);
    QVariantList copied(width);
    while (headers.next()) {
        copied[0] = ++id;
        for (int i = 1; i < width; ++i)
            copied[i] = data::storable(headers.value(i - 1));
        writer.add(copied);
        if (copiesInOrder) {
            QVariantMap r;
            for (qsizetype i = 0; i < fields.size(); ++i) {
                const data::Field *f = fields[i];
                r.insert(r.cend(), f ? f->name : QStringLiteral("id"),
                         !f ? QVariant(id) : column[i] < 0 ? blank[i] : data::readValue(*f, copied[column[i]]));
            }
            rows << r;
        }
    }
    writer.finish();
    tx.commit();
    return copiesInOrder ? rows : pregledRows(s, tag);
}

QList<QVariantMap> pregledRows(Session &s, const QString &tag)
{
    data::Database &scratch = *s.scratch;
    const QList<const data::Field *> fields = rowFields(scratch.schema().at(kList));
    const QString id = QStringLiteral("id");
    QStringList columns;
    for (const data::Field *f : fields)
        columns << (f ? data::quoted(f->name) : id);
    QSqlQuery q = scratch.exec(QStringLiteral("SELECT %1 FROM pregled ORDER BY %2")
                                   .arg(columns.join(QStringLiteral(", ")), scratch.orderBy(kList, tag)));
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < fields.size(); ++i) {
            const data::Field *f = fields[i];
            row.insert(row.cend(), f ? f->name : id, f ? data::readValue(*f, q.value(i)) : QVariant(q.value(i).toLongLong()));
        }
        rows << row;
    }
    return rows;
}

void refreshPregledRow(Session &s, const ListSource &source, qint64 id)
{
    data::Database &scratch = *s.scratch;
    QSqlQuery list = scratch.exec(QStringLiteral("SELECT magacin, brdok FROM pregled WHERE id = ?"), {id});
    if (!list.next())
        return;
    data::Database &korvan = s.db();
    QSqlQuery header = korvan.exec(QStringLiteral("SELECT %1 FROM %2 WHERE magacin = ? AND brdok = ? ORDER BY %3")
                                       .arg(headerColumns(source), data::quoted(source.table),
                                            korvan.orderBy(source.table, u"magbrdok")),
                                   {list.value(QStringLiteral("magacin")).toString(), list.value(QStringLiteral("brdok")).toString()});
    if (!header.next())
        return;
    QStringList set;
    QVariantList binds;
    for (int i = 0; i < source.fields.size(); ++i) {
        set << data::quoted(source.fields[i].first) + QStringLiteral(" = ?");
        binds << header.value(i);
    }
    binds << id;
    scratch.exec(QStringLiteral("UPDATE pregled SET %1 WHERE id = ?").arg(set.join(QStringLiteral(", "))), binds);
}

}  // namespace lagerko
