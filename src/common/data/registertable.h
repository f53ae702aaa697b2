#pragma once

#include "common/data/database.h"

#include <QVariantMap>

#include <optional>

namespace data {

// One row of a register: its stored order and its fields by name (texts
// without trailing blanks, numbers as text at their scale, dates as QDate).
struct RegisterRecord {
    qint64 id = 0;
    QVariantMap values;
    QString text(const QString &field) const { return values.value(field).toString(); }
};

// A stored value of field `f` as the forms take it: a text as read, a
// number as text at the field's scale, a date as QDate (invalid when
// empty), a logical as bool.
QVariant readValue(const Field &f, const QVariant &stored);

// A code-list table as its register works on it: the rows in the order of a
// tag, read whole or a page at a time, searches, the next free code, and
// writes by stored order. Each write is one unit of work and joins the
// caller's unit when there is one. A table without codes (an empty code
// field) is listed and written by stored order alone.
class RegisterTable {
public:
    // Throws when the table or the code field is not in the database's schema,
    // or the code is not the table's unique key. A code width of 0 is the code
    // field's width.
    RegisterTable(Database &db, QString table, QString codeField, int codeWidth = 0);

    Database &db() const { return *db_; }
    const QString &table() const { return table_; }
    const QString &codeField() const { return codeField_; }
    const Table &definition() const { return def_; }
    int codeWidth() const { return codeWidth_; }
    bool hasCode() const { return !codeField_.isEmpty(); }

    QList<RegisterRecord> rows(const QString &tag) const;
    // At most `limit` rows in the order of `tag` from position `offset` (0 is
    // the first): one page of a list that reads as it is scrolled.
    QList<RegisterRecord> rows(const QString &tag, int offset, int limit) const;
    int count() const;
    std::optional<RegisterRecord> row(qint64 id) const;
    // The row that has `code` (as stored, without trailing blanks).
    std::optional<RegisterRecord> withCode(const QString &code) const;
    // Where the row stands in the order of `tag` (0 is the first); nothing
    // when it is gone.
    std::optional<int> position(qint64 id, const QString &tag) const;
    // The first row in the order of `tag` whose `field` contains `text`
    // without regard to letter case (see core::searchFolded) and, when
    // `after` is given, sorts after it.
    std::optional<RegisterRecord> findContaining(const QString &field, const QString &text, const QString &tag,
                                                 const std::optional<QString> &after = std::nullopt) const;
    // The same search going on from row `after`, the row found last: the
    // first matching row that stands after it in the order of `tag`, so a
    // second row of an equal name is reached too. From the first match again
    // when that row is gone.
    std::optional<RegisterRecord> findNextContaining(const QString &field, const QString &text, const QString &tag,
                                                     qint64 after) const;

    // The first row in the order of `tag` whose `field` is `value` or sorts after it.
    std::optional<RegisterRecord> firstFrom(const QString &field, const QString &value, const QString &tag) const;
    // The row that has `code`.
    std::optional<qint64> idOf(const QString &code) const;

    // The code of the last row in code order (codes sort as text); empty for
    // an empty table.
    QString lastCode() const;
    // The last code in code order plus one, zero-padded to the code width
    // ("0001" for an empty table). Empty when it no longer fits the width.
    QString nextCode() const;

    struct Insert {
        enum class Outcome { Inserted, CodeTaken, NoFreeCode };
        Outcome outcome = Outcome::Inserted;
        qint64 id = 0;  // the new row, or the row that holds a taken code
        QString code;
    };
    // Adds a row under the next free code. The code is the table's unique
    // key, so two workstations never store the same code.
    Insert insertWithNextCode(const QVariantMap &values);
    // Adds a row under `code` unless a row has that code already.
    Insert insertWithCode(const QString &code, const QVariantMap &values);
    // Adds a row to a table without codes; its id.
    qint64 insert(const QVariantMap &values);
    // Overwrites the given fields of the row; false when the row is gone.
    bool update(qint64 id, const QVariantMap &values);
    enum class Update { Written, Changed, Gone };
    // Overwrites the given fields of the row only while they still hold what
    // `loaded` read of them: Changed, writing nothing, when another
    // workstation saved other values meanwhile; Gone when the row was deleted.
    Update update(qint64 id, const QVariantMap &values, const RegisterRecord &loaded);
    // False when the row was gone already.
    bool remove(qint64 id);

private:
    // Where a row stands in the order of a tag: its key's columns and values,
    // ending with the stored order.
    struct RowKey {
        QStringList columns;
        QVariantList values;
        bool desc = false;      // the key runs downwards
        bool numbered = false;  // the key does not compare as one row of values
    };
    std::optional<RowKey> keyOf(qint64 id, const QString &tag) const;
    // The table's ids numbered (n, from 1) in the order of `tag`, as a subquery r.
    QString numberedRows(const QString &tag) const;
    void checkFields(const QVariantMap &values) const;
    void needsCode() const;
    // The new row's id, or nothing when the code is taken.
    std::optional<qint64> insertRow(const QString &code, const QVariantMap &values);
    RegisterRecord record(const QSqlQuery &q) const;
    QString columns() const;

    Database *db_;
    QString table_, codeField_;
    int codeWidth_;
    Table def_;
};

}  // namespace data
