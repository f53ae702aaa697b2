#include "common/data/dialect.h"

namespace data {

QString Dialect::qtDriverName() const
{
    return driver_ == Driver::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
}

QString Dialect::columnDefinition(const Field &f) const
{
    const QString name = quoted(f.name);
    const bool pg = driver_ == Driver::Postgres;
    switch (f.type) {
    case FieldType::Char:
        // Binary collation on both engines, so orders agree with the keys.
        return pg ? QStringLiteral("%1 VARCHAR(%2) COLLATE \"C\" NOT NULL DEFAULT ''").arg(name).arg(f.width)
                  : QStringLiteral("%1 TEXT NOT NULL DEFAULT ''").arg(name);
    case FieldType::Numeric:
        return QStringLiteral("%1 NUMERIC(%2,%3) NOT NULL DEFAULT 0").arg(name).arg(f.width).arg(f.scale);
    case FieldType::Date:
        return pg ? QStringLiteral("%1 DATE").arg(name) : QStringLiteral("%1 TEXT").arg(name);
    case FieldType::Memo:
        return pg ? QStringLiteral("%1 TEXT COLLATE \"C\" NOT NULL DEFAULT ''").arg(name)
                  : QStringLiteral("%1 TEXT NOT NULL DEFAULT ''").arg(name);
    case FieldType::Logical:
        return QStringLiteral("%1 SMALLINT NOT NULL DEFAULT 0").arg(name);
    }
    return {};
}

QString Dialect::idColumnDefinition() const
{
    return driver_ == Driver::Sqlite ? QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT")
                                     : QStringLiteral("id BIGSERIAL PRIMARY KEY");
}

QString Dialect::createTable(const Table &t) const
{
    QStringList cols{idColumnDefinition()};
    for (const Field &f : t.fields)
        cols << columnDefinition(f);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(t.name), cols.join(QStringLiteral(", ")));
}

QString Dialect::indexName(const Table &t, const Tag &tag)
{
    return t.name + QStringLiteral("__") + tag.name;
}

QString Dialect::tagKey(const Table &t, const Tag &tag) const
{
    QStringList cols;
    bool storedOrder = false;  // a tag may name "id desc" itself: newest first among equal keys
    for (const TagPart &p : tag.parts) {
        if (p.field == u"id") {
            cols << (p.desc ? QStringLiteral("id DESC") : QStringLiteral("id"));
            storedOrder = true;
            continue;
        }
        QString term = quoted(p.field) + (p.desc ? QStringLiteral(" DESC") : QString());
        const Field *f = t.field(p.field);
        if (driver_ == Driver::Postgres && f && f->type == FieldType::Date)
            term += p.desc ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
        cols << term;
    }
    if (!storedOrder)
        cols << QStringLiteral("id");
    return cols.join(QStringLiteral(", "));
}

QString Dialect::createIndex(const Table &t, const Tag &tag) const
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(quoted(indexName(t, tag)), quoted(t.name), tagKey(t, tag));
}

QString Dialect::beginTransaction() const
{
    return driver_ == Driver::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

QString Dialect::lockRowsQuery(const QString &table, const QString &where) const
{
    return driver_ == Driver::Sqlite
               ? QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(quoted(table), where)
               : QStringLiteral("SELECT id FROM %1 WHERE %2 FOR UPDATE NOWAIT").arg(quoted(table), where);
}

bool Dialect::isLockRefusal(const QSqlError &e) const
{
    const QString code = e.nativeErrorCode();
    if (driver_ == Driver::Sqlite)  // SQLITE_BUSY, SQLITE_LOCKED and their extended codes
        return code == u"5" || code == u"6" || code == u"261" || code == u"517" || code == u"262"
               || e.databaseText().contains(QStringLiteral("locked"));
    // lock_not_available, deadlock_detected, serialization_failure
    return code == u"55P03" || code == u"40P01" || code == u"40001";
}

QString Dialect::guardInsert(const QString &table) const
{
    // SHARE ROW EXCLUSIVE conflicts with itself and with every row write.
    return driver_ == Driver::Sqlite ? QString()
                                     : QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(quoted(table));
}

QString Dialect::containsText(const QString &column) const
{
    // LIKE ignores letter case on SQLite
    return driver_ == Driver::Sqlite ? QStringLiteral("instr(%1, ?) > 0").arg(column)
                                     : QStringLiteral("strpos(%1, ?) > 0").arg(column);
}

QString Dialect::sameValue(const QString &column) const
{
    return driver_ == Driver::Sqlite ? QStringLiteral("%1 IS ?").arg(column)
                                     : QStringLiteral("%1 IS NOT DISTINCT FROM ?").arg(column);
}

QString Dialect::listTablesQuery() const
{
    return driver_ == Driver::Sqlite
               ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")
               : QStringLiteral("SELECT table_name FROM information_schema.tables "
                                "WHERE table_schema = current_schema()");
}

QString Dialect::listColumnsQuery(const QString &table) const
{
    return driver_ == Driver::Sqlite
               ? QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table)
               : QStringLiteral("SELECT column_name FROM information_schema.columns "
                                "WHERE table_schema = current_schema() AND table_name = ?");
}

QString Dialect::dropIndex(const Table &t, const Tag &tag) const
{
    return QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoted(indexName(t, tag)));
}

QStringList Dialect::refreshStatistics() const
{
    return {QStringLiteral("ANALYZE")};
}

}  // namespace data
