/*
 * Finds a row by the beginning of its composed text key. The text is cut along the widths of the
 * tag's fields, and each piece becomes a condition of one query in the tag's order. SQL compares
 * without trailing blanks, so a text that ends inside a field is checked once more here against
 * the padded value.
 */
#include "common/data/seek.h"

#include "common/core/texts.h"

namespace data {

std::optional<qint64> seekTag(const Database &db, const QString &table, const QString &tag, const QString &text)
{
    const Table &t = db.schema().at(table);
    const Tag &key = db.schema().tag(table, tag);

    QStringList where;
    QVariantList binds;
    QString partField, partSegment;  // a field the text ends inside
    int partWidth = 0;
    qsizetype offset = 0;
    for (const TagPart &p : key.parts) {
        if (offset >= text.size())
            break;
        const Field *f = t.field(p.field);
        if (!f || f->type != FieldType::Char)
            throw core::AppError(QStringLiteral("Kljuc %1 tabele %2 nije tekst").arg(tag, table));
        const QString segment = text.mid(offset, f->width);
        const QString stem = core::trimmedRight(segment);
        offset += f->width;
        // With widths 6 and 4, "000045AB" gives an equality on "000045" and a two-character prefix
        // test on "AB". A piece of blanks alone adds no condition.
        if (segment.size() == f->width) {
            where << quoted(f->name) + QStringLiteral(" = ?");
            binds << stem;
        } else {
            if (!stem.isEmpty()) {
                where << QStringLiteral("substr(%1, 1, CAST(? AS INTEGER)) = ?").arg(quoted(f->name));
                binds << int(stem.size()) << stem;
            }
            partField = f->name;
            partSegment = segment;
            partWidth = f->width;
        }
    }
    // With those widths an 11-character text leaves offset at 10 and can match nothing.
    if (offset < text.size())
        return std::nullopt;  // longer than the whole key

    const QString sql = QStringLiteral("SELECT id%1 FROM %2%3 ORDER BY %4")
                            .arg(partField.isEmpty() ? QString() : QStringLiteral(", ") + quoted(partField),
                                 quoted(table),
                                 where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")),
                                 db.orderBy(table, tag));
    QSqlQuery q = db.exec(sql, binds);
    // For "AB " the query also lets "ABC" through; padded to four, "AB  " begins with the text and
    // "ABC " doesn't, so the loop goes on to the next row.
    while (q.next()) {
        // Blanks typed at the end of the text must meet blanks of the padded value.
        if (partField.isEmpty() || q.value(1).toString().leftJustified(partWidth, u' ').startsWith(partSegment))
            return q.value(0).toLongLong();
    }
    return std::nullopt;
}

}  // namespace data
