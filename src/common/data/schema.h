#pragma once

#include <QList>
#include <QString>

namespace data {

enum class FieldType { Char, Numeric, Date, Memo, Logical };

struct Field {
    QString name;
    FieldType type = FieldType::Char;
    int width = 0;  // characters of a text, digits of a number
    int scale = 0;  // decimals of a number
};

struct TagPart {
    QString field;
    bool desc = false;
};

// A named sort order and its index. A unique tag is also a key: no two rows
// hold the same values in its fields.
struct Tag {
    QString name;
    QList<TagPart> parts;
    bool unique = false;
};

struct Table {
    QString name;
    QList<Field> fields;
    QList<Tag> tags;
    // How full the engine packs its pages, in percent (0: the engine's
    // default): room left for rows rewritten in place.
    int fill = 0;

    const Field *field(QStringView name) const;
    const Tag *tag(QStringView name) const;
    // The unique tag whose fields are exactly `fields` (in any order), or null.
    const Tag *uniqueKey(const QStringList &fields) const;
};

// The tables of one database, read from a definition file (see schema/README.md).
class Schema {
public:
    // Throws core::AppError naming the line of a malformed definition.
    static Schema parse(const QString &text, const QString &source);
    // The definitions compiled in as :/schema/NAME.schema.
    static Schema load(const QString &name);

    const QList<Table> &tables() const { return tables_; }
    const Table *table(QStringView name) const;
    // Throws when the table is unknown.
    const Table &at(QStringView name) const;
    // Throws when the table or its tag is unknown.
    const Tag &tag(QStringView table, QStringView tag) const;
    // A digest of the definitions, stored with the database to skip needless checks.
    const QString &fingerprint() const { return fingerprint_; }

private:
    QList<Table> tables_;
    QString fingerprint_;
};

// An identifier quoted for SQL.
QString quoted(QStringView name);

}  // namespace data
