#include "lagerko/proc/pregled.h"

#include "common/data/registertable.h"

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

void fillPregled(Session &s, const ListSource &source, const QString &magacin)
{
    data::Database &korvan = s.db();
    data::Database &scratch = *s.scratch;
    QSqlQuery headers = korvan.exec(QStringLiteral("SELECT %1 FROM %2 WHERE magacin = ?%3 ORDER BY %4")
                                        .arg(headerColumns(source), data::quoted(source.table), condition(source),
                                             korvan.orderBy(source.table, u"magacin")),
                                    QVariantList{magacin.trimmed()} + source.binds);

    QStringList into;
    for (const auto &[to, from] : source.fields)
        into << data::quoted(to);
    const int width = int(source.fields.size());

    // The rows go in a few at a time through two statements prepared once:
    // one of kRows rows, one of a single row for the rest. (A statement of
    // many more values costs the driver more per value.)
    constexpr int kRows = 48;
    const QString row = QLatin1Char('(') + QStringList(width, QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString insert = QStringLiteral("INSERT INTO pregled (%1) VALUES %2").arg(into.join(QStringLiteral(", ")));
    data::Transaction tx(scratch);
    scratch.exec(QStringLiteral("DELETE FROM pregled"));
    QSqlQuery many = scratch.prepare(insert.arg(QStringList(kRows, row).join(QStringLiteral(", "))));
    QSqlQuery one = scratch.prepare(insert.arg(row));
    QVariantList values;
    values.reserve(width * kRows);
    while (headers.next()) {
        for (int i = 0; i < width; ++i)
            values << headers.value(i);
        if (values.size() == width * kRows) {
            scratch.run(many, values);
            values.clear();
        }
    }
    for (qsizetype at = 0; at < values.size(); at += width)
        scratch.run(one, values.mid(at, width));
    tx.commit();
}

QList<QVariantMap> pregledRows(Session &s, const QString &tag)
{
    data::Database &scratch = *s.scratch;
    const data::Table &def = scratch.schema().at(kList);
    // The fields in the order of their names, so that each row's map is
    // built from its end without a search.
    QList<const data::Field *> fields;
    for (const data::Field &f : def.fields)
        fields << &f;
    const QString id = QStringLiteral("id");
    fields << nullptr;  // the id, in its place among the names
    std::sort(fields.begin(), fields.end(),
              [&id](const data::Field *a, const data::Field *b) { return (a ? a->name : id) < (b ? b->name : id); });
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
                                   {list.value(0).toString(), list.value(1).toString()});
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
