/*
 * Reads a line-based definition text into tables, fields and tags, and looks them up by name. The
 * parser keeps one current table: a table line opens it, and the fill, tag and field lines that
 * follow add to it. A tag is checked against the fields read so far, so a field must stand above
 * the tags that use it. The first malformed line throws, so no partial schema is returned. Lookups
 * scan the lists in order and hand out pointers or references into them, which last only as long
 * as the schema's lists stay unchanged.
 */
#include "common/data/schema.h"

#include "common/core/apperror.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace data {

const Field *Table::field(QStringView n) const
{
    for (const Field &f : fields)
        if (f.name == n)
            return &f;
    return nullptr;
}

const Tag *Table::tag(QStringView n) const
{
    for (const Tag &t : tags)
        if (t.name == n)
            return &t;
    return nullptr;
}

const Tag *Table::uniqueKey(const QStringList &names) const
{
    for (const Tag &t : tags) {
        // With equal counts, finding every part among the names is enough for an exact match,
        // provided that neither side repeats a field.
        if (!t.unique || t.parts.size() != names.size())
            continue;
        bool all = true;
        for (const TagPart &p : t.parts)
            all = all && names.contains(p.field);
        if (all)
            return &t;
    }
    return nullptr;
}

QString quoted(QStringView name)
{
    // The name is not escaped, so it must hold no double quote; isName() admits none in the names
    // parse() accepts.
    return u'"' + name.toString() + u'"';
}

namespace {

bool isName(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    return re.match(s).hasMatch();
}

}  // namespace

Schema Schema::parse(const QString &text, const QString &source)
{
    Schema s;
    // The digest covers the raw text, so editing just a comment or a blank changes it too.
    s.fingerprint_ = QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
    const QStringList lines = text.split(u'\n');
    Table *cur = nullptr;
    // Always throws, so the code after a failed check can rely on what was checked.
    auto fail = [&](int lineNo, const QString &why) {
        throw core::AppError(QStringLiteral("%1:%2: %3").arg(source).arg(lineNo).arg(why));
    };
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (const qsizetype hash = line.indexOf(u'#'); hash >= 0)
            line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const int no = i + 1;
        const QStringList w = line.split(QRegularExpression(QStringLiteral("\\s+")));
        if (w[0] == u"table") {
            if (w.size() != 2 || !isName(w[1]))
                fail(no, QStringLiteral("expected: table NAME"));
            if (s.table(w[1]))
                fail(no, QStringLiteral("table %1 defined twice").arg(w[1]));
            s.tables_.append(Table{w[1], {}, {}});
            // Appending may move the tables in memory, so the pointer is taken anew after each
            // append; it stays good until the next table line.
            cur = &s.tables_.last();
            continue;
        }
        if (!cur)
            fail(no, QStringLiteral("a field or tag outside a table"));
        if (w[0] == u"fill") {
            bool ok = false;
            // A missing or extra word leaves ok false and so fails the same check as a bad number.
            const int fill = w.size() == 2 ? w[1].toInt(&ok) : 0;
            if (!ok || fill < 10 || fill > 100)
                fail(no, QStringLiteral("expected: fill PERCENT (10 to 100)"));
            cur->fill = fill;
            continue;
        }
        if (w[0] == u"tag") {
            if (w.size() < 2 || !isName(w[1]))
                fail(no, QStringLiteral("expected: tag NAME [field [desc], ...] [unique]"));
            if (cur->tag(w[1]))
                fail(no, QStringLiteral("tag %1 defined twice").arg(w[1]));
            Tag tag{w[1], {}};
            // What follows the tag's name, still with its commas: "tag by_city city, name desc
            // unique" leaves "city, name desc unique", and the flag is then cut off.
            QString rest = line.section(QRegularExpression(QStringLiteral("\\s+")), 2).trimmed();
            // The size check lets a tag itself be named unique. The 6 below is the length of that
            // word.
            if (w.size() > 2 && w.last() == u"unique") {
                tag.unique = true;
                rest = rest.chopped(6).trimmed();
            }
            // With no fields listed the tag's own name is its field: "tag code desc" sorts by the
            // field code, descending.
            if (rest.isEmpty() || rest == u"desc") {
                tag.parts.append({w[1], rest == u"desc"});
            } else {
                for (const QString &part : rest.split(u',')) {
                    // Each part is a field name with an optional desc; "city, name desc" gives
                    // city ascending and name descending. An empty part, as after a stray comma,
                    // passes here and fails the field check below.
                    const QStringList pw = part.trimmed().split(QRegularExpression(QStringLiteral("\\s+")));
                    if (pw.isEmpty() || pw.size() > 2 || (pw.size() == 2 && pw[1] != u"desc"))
                        fail(no, QStringLiteral("bad tag key: %1").arg(part));
                    tag.parts.append({pw[0], pw.size() == 2});
                }
            }
            for (qsizetype k = 0; k < tag.parts.size(); ++k) {
                const TagPart &p = tag.parts[k];
                // No field line can declare id, so it is let through here by name, but only as the
                // last of several parts of a tag that isn't unique. "tag by_name name, id" passes,
                // while "tag x id" fails.
                if (p.field == u"id" && k == tag.parts.size() - 1 && k > 0 && !tag.unique)
                    continue;  // the stored order, ending the key
                if (!cur->field(p.field))
                    fail(no, QStringLiteral("tag %1: no field %2").arg(tag.name, p.field));
            }
            cur->tags.append(tag);
            continue;
        }
        // NAME TYPE [w[,d]]
        if (!isName(w[0]) || w[0] == u"id" || w.size() < 2 || w.size() > 3)
            fail(no, QStringLiteral("expected: NAME TYPE [width[,scale]]"));
        if (cur->field(w[0]))
            fail(no, QStringLiteral("field %1 defined twice").arg(w[0]));
        Field f{w[0]};
        const QString type = w[1];
        int width = 0, scale = 0;
        if (w.size() == 3) {
            const QStringList ws = w[2].split(u',');
            bool ok1 = false, ok2 = true;
            width = ws[0].toInt(&ok1);
            if (ws.size() == 2)
                scale = ws[1].toInt(&ok2);
            // The scale may equal the width, as in "4,4", but not exceed it.
            if (!ok1 || !ok2 || ws.size() > 2 || width <= 0 || scale < 0 || scale >= width + 1)
                fail(no, QStringLiteral("bad width %1").arg(w[2]));
        }
        // C and N need a width, which is still 0 when none was given; D, M and L must have none.
        // Any other combination ends as a bad type.
        if (type == u"C" && width > 0) {
            f.type = FieldType::Char;
        } else if (type == u"N" && width > 0) {
            f.type = FieldType::Numeric;
        } else if (type == u"D" && w.size() == 2) {
            f.type = FieldType::Date;
        } else if (type == u"M" && w.size() == 2) {
            f.type = FieldType::Memo;
        } else if (type == u"L" && w.size() == 2) {
            f.type = FieldType::Logical;
        } else {
            fail(no, QStringLiteral("bad type %1").arg(line));
        }
        f.width = width;
        f.scale = scale;
        cur->fields.append(f);
    }
    return s;
}

Schema Schema::load(const QString &name)
{
    QFile f(QStringLiteral(":/schema/%1.schema").arg(name));
    if (!f.open(QIODevice::ReadOnly))
        throw core::AppError(QStringLiteral("Nema definicije tabela %1").arg(name));
    // The resource's name serves as the source, so a parse error reads NAME:LINE: reason.
    return parse(QString::fromUtf8(f.readAll()), name);
}

const Table *Schema::table(QStringView name) const
{
    for (const Table &t : tables_)
        if (t.name == name)
            return &t;
    return nullptr;
}

const Table &Schema::at(QStringView name) const
{
    if (const Table *t = table(name))
        return *t;
    throw core::AppError(QStringLiteral("Nepoznata tabela %1").arg(name));
}

const Tag &Schema::tag(QStringView tableName, QStringView tagName) const
{
    const Tag *t = at(tableName).tag(tagName);
    if (!t)
        throw core::AppError(QStringLiteral("Tabela %1 nema indeks %2").arg(tableName, tagName));
    return *t;
}

}  // namespace data
