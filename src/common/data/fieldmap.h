#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"
#include "common/data/schema.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace data {

// Appends a row with `values` (field names as keys) to `table`; its id.
qint64 insertRow(const Database &db, const QString &table, const QVariantMap &values);
// Writes `values` into row `id` of `table` and gives back the row's field
// `returning` as written; an invalid value when the row is gone. The row
// stays locked to the end of the unit (no values: only the lock is taken).
QVariant updateRow(const Database &db, const QString &table, qint64 id, const QVariantMap &values,
                   const QString &returning = QStringLiteral("id"));

// The index of each name among the columns of a statement's result, -1 for
// a name it lacks.
std::vector<int> columnIndexes(const QSqlQuery &q, const QStringList &names);

// Conversions of the member types a FieldMap knows.
namespace fieldvalue {
QString text(const QVariant &v);  // without trailing blanks
core::Decimal decimal(const QVariant &v, int scale);  // scale < 0: as stored
QDate date(const QVariant &v);
QVariant decimalValue(const core::Decimal &d);  // a QVariant holding the Decimal
}  // namespace fieldvalue

// The members of a struct and the field that stores each, so that a row is
// read into the struct and written from it by field name, never by position:
//
//     const data::FieldMap<Header> kHeader{
//         {u"brdok"_s, &Header::brdok},
//         {u"datum"_s, &Header::datum},
//         {u"euro"_s, &Header::euro, 4},  // read at 4 decimals
//     };
//
// Texts are read without trailing blanks; decimals are read and set as given,
// or rounded at the scale an entry gives, and written at their column's scale.
template <class T>
class FieldMap {
public:
    using Member = std::variant<QString T::*, core::Decimal T::*, QDate T::*, int T::*, qint64 T::*, bool T::*>;

    struct Entry {
        template <class M>
        Entry(QString f, M T::*m, int readScale = -1) : field(std::move(f)), member(m), scale(readScale)
        {
        }
        QString field;
        Member member;
        int scale = -1;  // decimals a Decimal is read and set at; -1: as given
    };

    FieldMap(std::initializer_list<Entry> entries) : entries_(entries) {}
    explicit FieldMap(QList<Entry> entries) : entries_(std::move(entries)) {}

    const QList<Entry> &entries() const { return entries_; }
    QStringList fields() const
    {
        QStringList names;
        for (const Entry &e : entries_)
            names << e.field;
        return names;
    }
    bool has(QStringView field) const { return find(field) != nullptr; }

    // Reads the rows of one statement: its columns are found by name once,
    // at the first row read.
    class Reader {
    public:
        Reader(const FieldMap &map, const QSqlQuery &q) : map_(map), q_(q) {}
        // The current row into `t`; members whose field the statement lacks
        // keep their values.
        void read(T &t) const
        {
            if (columns_.empty() && !map_.entries_.isEmpty())
                columns_ = columnIndexes(q_, map_.fields());
            for (qsizetype i = 0; i < map_.entries_.size(); ++i)
                if (columns_[size_t(i)] >= 0)
                    map_.fromStored(t, map_.entries_[i], q_.value(columns_[size_t(i)]));
        }
        T read() const
        {
            T t{};
            read(t);
            return t;
        }

    private:
        const FieldMap &map_;
        const QSqlQuery &q_;
        mutable std::vector<int> columns_;
    };
    Reader reader(const QSqlQuery &q) const { return Reader(*this, q); }
    // The current row of `q` alone (a statement of one row).
    T read(const QSqlQuery &q) const { return reader(q).read(); }
    // The first row of a statement; none when it has no row.
    std::optional<T> first(const Database &db, const QString &sql, const QVariantList &binds = {}) const
    {
        QSqlQuery q = db.exec(sql, binds);
        if (!q.next())
            return std::nullopt;
        return read(q);
    }
    // Every row of a statement, in its order.
    QList<T> all(const Database &db, const QString &sql, const QVariantList &binds = {}) const
    {
        return all(db.exec(sql, binds));
    }
    // Every row of a statement that has run; with `number`, each row numbered
    // 1, 2, ... in that member.
    QList<T> all(QSqlQuery q, int T::*number = nullptr) const
    {
        const Reader r(*this, q);
        QList<T> rows;
        while (q.next()) {
            rows << r.read();
            if (number)
                rows.back().*number = int(rows.size());
        }
        return rows;
    }

    // The values to write into `table`, each decimal at its column's scale,
    // a date that is not set as no date, a logical as 0 or 1. Only the fields
    // the table has (a map may read columns a join adds); with `only`, only
    // those of them.
    QVariantMap bound(const T &t, const Table &table, const QStringList &only = {}) const
    {
        QVariantMap values;
        for (const Entry &e : entries_) {
            if (!only.isEmpty() && !only.contains(e.field))
                continue;
            const Field *f = table.field(e.field);
            if (!f)
                continue;
            values.insert(e.field, toStored(t, e, f->scale));
        }
        return values;
    }
    // The same without a table: each decimal at the scale its entry gives.
    QVariantMap bound(const T &t) const
    {
        QVariantMap values;
        for (const Entry &e : entries_)
            values.insert(e.field, toStored(t, e, e.scale < 0 ? core::Decimal::kScale : e.scale));
        return values;
    }
    QVariantMap bound(const Database &db, const QString &table, const T &t, const QStringList &only = {}) const
    {
        return bound(t, db.schema().at(table), only);
    }
    // Appends `t` as a row of `table`; the row's id.
    qint64 insert(const Database &db, const QString &table, const T &t) const
    {
        return insertRow(db, table, bound(db, table, t));
    }
    // Writes `t` (or its fields `only`) into row `id` of `table`.
    QVariant update(const Database &db, const QString &table, qint64 id, const T &t, const QStringList &only = {},
                    const QString &returning = QStringLiteral("id")) const
    {
        return updateRow(db, table, id, bound(db, table, t, only), returning);
    }

    // One member by its field: QString, core::Decimal, QDate, int, qint64 or
    // bool in the QVariant; an invalid QVariant for a field not in the map.
    QVariant value(const T &t, QStringView field) const
    {
        const Entry *e = find(field);
        return e ? valueOf(t, *e) : QVariant();
    }
    // Sets the member of `field` from `v` (converted to the member's type);
    // false for a field not in the map.
    bool setValue(T &t, QStringView field, const QVariant &v) const
    {
        const Entry *e = find(field);
        if (!e)
            return false;
        setFrom(t, *e, v);
        return true;
    }
    // Every member by its field.
    QVariantMap values(const T &t) const
    {
        QVariantMap m;
        for (const Entry &e : entries_)
            m.insert(e.field, valueOf(t, e));
        return m;
    }
    // Sets the members whose fields `values` holds; other keys are passed over.
    void assign(T &t, const QVariantMap &values) const
    {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            setValue(t, it.key(), it.value());
    }

private:
    const Entry *find(QStringView field) const
    {
        for (const Entry &e : entries_)
            if (e.field == field)
                return &e;
        return nullptr;
    }

    static QVariant valueOf(const T &t, const Entry &e)
    {
        return std::visit(
            [&t](auto m) -> QVariant {
                if constexpr (std::is_same_v<decltype(m), core::Decimal T::*>)
                    return fieldvalue::decimalValue(t.*m);
                else
                    return QVariant::fromValue(t.*m);
            },
            e.member);
    }

    static void setFrom(T &t, const Entry &e, const QVariant &v)
    {
        std::visit(
            [&t, &v, &e](auto m) {
                using M = decltype(m);
                if constexpr (std::is_same_v<M, QString T::*>)
                    t.*m = v.toString();
                else if constexpr (std::is_same_v<M, core::Decimal T::*>)
                    t.*m = fieldvalue::decimal(v, e.scale);
                else if constexpr (std::is_same_v<M, QDate T::*>)
                    t.*m = fieldvalue::date(v);
                else if constexpr (std::is_same_v<M, int T::*>)
                    t.*m = v.toInt();
                else if constexpr (std::is_same_v<M, qint64 T::*>)
                    t.*m = v.toLongLong();
                else
                    t.*m = v.toBool();
            },
            e.member);
    }

    static void fromStored(T &t, const Entry &e, const QVariant &v)
    {
        std::visit(
            [&t, &v, &e](auto m) {
                using M = decltype(m);
                if constexpr (std::is_same_v<M, QString T::*>)
                    t.*m = fieldvalue::text(v);
                else if constexpr (std::is_same_v<M, core::Decimal T::*>)
                    t.*m = fieldvalue::decimal(v, e.scale);
                else if constexpr (std::is_same_v<M, QDate T::*>)
                    t.*m = fieldvalue::date(v);
                else if constexpr (std::is_same_v<M, int T::*>)
                    t.*m = int(fieldvalue::decimal(v, -1).toLongLong());
                else if constexpr (std::is_same_v<M, qint64 T::*>)
                    t.*m = fieldvalue::decimal(v, -1).toLongLong();
                else
                    t.*m = !fieldvalue::decimal(v, -1).isZero();
            },
            e.member);
    }

    static QVariant toStored(const T &t, const Entry &e, int scale)
    {
        return std::visit(
            [&t, scale](auto m) -> QVariant {
                using M = decltype(m);
                if constexpr (std::is_same_v<M, core::Decimal T::*>)
                    return (t.*m).toVariant(scale);
                else if constexpr (std::is_same_v<M, QDate T::*>)
                    return dateValue(t.*m);
                else if constexpr (std::is_same_v<M, bool T::*>)
                    return t.*m ? 1 : 0;
                else
                    return QVariant::fromValue(t.*m);
            },
            e.member);
    }

    QList<Entry> entries_;
};

}  // namespace data
