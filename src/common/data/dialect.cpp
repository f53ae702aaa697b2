/*
 * Writes the SQL that differs between SQLite and PostgreSQL and reads what the engines give back:
 * index definitions, width checks, error codes, sums. No statement runs here; the caller executes
 * the returned text, and an empty string or list from a locking or settings method means the
 * engine needs no such step. Index keys come from tagKey(), so creating an index, recognising a
 * stored one and ordering by it agree. Width checks go in a circle: widthChecks() puts table,
 * field and width into a check's name, and widthChecksIn() reads them back from the catalog or
 * from an error.
 */
#include "common/data/dialect.h"

#include "common/core/texts.h"

#include <QRegularExpression>

namespace data {

QString Dialect::qtDriverName() const
{
    return driver_ == Driver::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
}

// Only a date may be NULL, which stands for no date. The other types are NOT NULL with a default,
// without which a column could not be added to a table that already holds rows.
QString Dialect::columnDefinition(const Field &f) const
{
    const QString name = quoted(f.name);
    const bool pg = driver_ == Driver::Postgres;
    switch (f.type) {
    case FieldType::Char:
    case FieldType::Memo:
        // Binary collation on both engines, so orders agree with the keys. The
        // width of a text is checked apart (widthChecks), alike on both engines.
        return pg ? QStringLiteral("%1 TEXT COLLATE \"C\" NOT NULL DEFAULT ''").arg(name)
                  : QStringLiteral("%1 TEXT NOT NULL DEFAULT ''").arg(name);
    case FieldType::Numeric:
        // SQLite takes NUMERIC(12,2) as a mere affinity and enforces neither width nor scale,
        // hence roundedFor() and exactSumSql().
        return QStringLiteral("%1 NUMERIC(%2,%3) NOT NULL DEFAULT 0").arg(name).arg(f.width).arg(f.scale);
    case FieldType::Date:
        return pg ? QStringLiteral("%1 DATE").arg(name) : QStringLiteral("%1 TEXT").arg(name);
    case FieldType::Logical:
        return QStringLiteral("%1 SMALLINT NOT NULL DEFAULT 0").arg(name);
    }
    return {};
}

// AUTOINCREMENT keeps SQLite from giving a deleted row's id to a new row. tagKey() uses id as the
// stored order, so ids must not be reused.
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
    QString sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(t.name), cols.join(QStringLiteral(", ")));
    // A fill of 0 keeps the engine's default. A fill of 80 leaves a fifth of each page free for
    // new versions of updated rows.
    if (t.fill && driver_ == Driver::Postgres)  // SQLite rewrites a row in place whatever its page holds
        sql += QStringLiteral(" WITH (fillfactor = %1)").arg(t.fill);
    return sql;
}

// Index names share one namespace across tables, so the table is part of the name. Uniqueness is
// not: the plain and the unique index of a tag have the same name.
QString Dialect::indexName(const Table &t, const Tag &tag)
{
    return t.name + QStringLiteral("__") + tag.name;
}

// Builds the key used both in CREATE INDEX and in ORDER BY. A plain tag on a, then date d
// descending, gives on PostgreSQL, quotes aside: a, d DESC NULLS LAST, id. The closing id makes
// the order total, so rows with equal keys keep one order.
QString Dialect::tagKey(const Table &t, const Tag &tag) const
{
    QStringList cols;
    bool storedOrder = tag.unique;  // a unique key orders every row by itself
    for (const TagPart &p : tag.parts) {
        if (p.field == u"id") {  // a tag may name "id desc" itself: newest first among equal keys
            cols << (p.desc ? QStringLiteral("id DESC") : QStringLiteral("id"));
            storedOrder = true;
            continue;
        }
        QString term = quoted(p.field) + (p.desc ? QStringLiteral(" DESC") : QString());
        const Field *f = t.field(p.field);
        // PostgreSQL sorts NULL as the largest value, SQLite as the smallest. The clause puts
        // empty dates before all others ascending and after them descending, on both engines.
        if (driver_ == Driver::Postgres && f && f->type == FieldType::Date)
            term += p.desc ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
        cols << term;
    }
    if (!storedOrder)
        cols << QStringLiteral("id");
    return cols.join(QStringLiteral(", "));
}

// IF NOT EXISTS looks at the name alone: an index left from other columns would stay as it is, so
// a changed tag needs dropIndex() first.
QString Dialect::createIndex(const Table &t, const Tag &tag) const
{
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
        .arg(tag.unique ? QStringLiteral("UNIQUE ") : QString(), quoted(indexName(t, tag)), quoted(t.name),
             tagKey(t, tag));
}

// For a unique tag whose key the stored rows break. Clearing the flag drops UNIQUE and also makes
// tagKey() append id, unless the tag names id itself.
QString Dialect::createPlainIndex(const Table &t, const Tag &tag) const
{
    Tag plain = tag;
    plain.unique = false;
    return createIndex(t, plain);
}

// The SQLite branch recognises unique indexes by the start of their statement, as createIndex()
// writes it. PostgreSQL's list includes the primary keys too.
QString Dialect::uniqueIndexesQuery() const
{
    return driver_ == Driver::Sqlite
               ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql LIKE 'CREATE UNIQUE %'")
               : QStringLiteral("SELECT c.relname FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
                                "WHERE i.indisunique AND c.relnamespace = current_schema()::regnamespace");
}

QString Dialect::indexDefinitionsQuery() const
{
    return driver_ == Driver::Sqlite
               ? QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")
               : QStringLiteral("SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = current_schema()");
}

namespace {

// The column list of an index statement, unquoted: SQLite keeps the statement
// as it was given, PostgreSQL writes its own (quotes only where needed, the
// default order of empty values left out, as tagKey() leaves it out).
QString indexKeyOf(const QString &statement)
{
    // From the first opening bracket to the last closing one: CREATE INDEX "t__x" ON "t" ("a", "b"
    // DESC) gives a, b DESC.
    const qsizetype open = statement.indexOf(u'('), close = statement.lastIndexOf(u')');
    if (open < 0 || close < open)
        return {};
    return statement.mid(open + 1, close - open - 1).remove(u'"').simplified();
}

}  // namespace

// True also for the plain index standing in for a unique one, so it is not taken for an index with
// changed columns. Whether the index is really unique has to be asked through
// uniqueIndexesQuery().
bool Dialect::hasKey(const QString &definition, const Table &t, const Tag &tag) const
{
    Tag plain = tag;  // a unique tag's index stays plain while rows break it
    plain.unique = false;
    const QString stored = indexKeyOf(definition);
    return stored == indexKeyOf(u'(' + tagKey(t, tag) + u')') || stored == indexKeyOf(u'(' + tagKey(t, plain) + u')');
}

namespace {

// The name of a width check carries what the refusal tells: table, field, width.
QString widthCheckName(const QString &table, const QString &field, int width)
{
    return QStringLiteral("sirina:%1.%2:%3").arg(table, field).arg(width);
}

// Not anchored, so it finds names inside a whole trigger statement or error message: sirina:t.a:40
// gives t, a and 40. Only names of lower-case ASCII letters, digits and underscores are read back,
// so the schema has to keep to those.
const QRegularExpression &widthCheckPattern()
{
    static const QRegularExpression re(QStringLiteral("sirina:([a-z_][a-z0-9_]*)\\.([a-z_][a-z0-9_]*):([0-9]+)"));
    return re;
}

}  // namespace

// Returns the statements that bring a table's checks to the schema's widths. SQLite rebuilds both
// triggers whatever the two hashes hold; PostgreSQL changes only fields whose width in `checked`
// differs.
QStringList Dialect::widthChecks(const Table &t, const QHash<QString, int> &checked,
                                 const QHash<QString, int> &declared) const
{
    QList<const Field *> texts;
    for (const Field &f : t.fields)
        if (f.type == FieldType::Char)
            texts << &f;
    if (driver_ == Driver::Sqlite) {
        // Triggers, so that tables made before the checks get them too; the
        // update check fires only when a text field is written.
        const QString onInsert = quoted(t.name + QStringLiteral("__sirina_i"));
        const QString onUpdate = quoted(t.name + QStringLiteral("__sirina_u"));
        // Dropped first, since a trigger cannot be altered. A table that no longer has text fields
        // ends up with none.
        QStringList out{QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(onInsert),
                        QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(onUpdate)};
        if (texts.isEmpty())
            return out;
        QStringList when, raise, columns;
        for (const Field *f : texts) {
            const QString tooLong = QStringLiteral("length(NEW.%1) > %2").arg(quoted(f->name)).arg(f->width);
            when << tooLong;
            // The trigger runs when any field is too long; the WHERE picks the one to name, the
            // first in field order. ABORT undoes the statement but leaves the transaction open,
            // and its message is what widthRefusal() reads.
            raise << QStringLiteral("SELECT RAISE(ABORT, '%1') WHERE %2;").arg(widthCheckName(t.name, f->name, f->width), tooLong);
            columns << quoted(f->name);
        }
        const QString body = QStringLiteral("WHEN %1 BEGIN %2 END").arg(when.join(QStringLiteral(" OR ")), raise.join(u' '));
        out << QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 %3").arg(onInsert, quoted(t.name), body)
            << QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 %4")
                   .arg(onUpdate, columns.join(QStringLiteral(", ")), quoted(t.name), body);
        return out;
    }
    QStringList clauses;
    for (const Field *f : texts) {
        const int now = checked.value(f->name, 0);
        if (now == f->width)
            continue;
        // The old width is part of the old name: going from 30 to 40 drops the check ending in :30
        // and adds one ending in :40.
        if (now > 0)
            clauses << QStringLiteral("DROP CONSTRAINT IF EXISTS %1").arg(quoted(widthCheckName(t.name, f->name, now)));
        // A column type with its own limit would refuse a text without naming the check, and would
        // still hold after the check was widened.
        if (declared.value(f->name, 0) > 0)
            clauses << QStringLiteral("ALTER COLUMN %1 TYPE TEXT COLLATE \"C\"").arg(quoted(f->name));
        // Rows already stored were checked against the old width.
        clauses << QStringLiteral("ADD CONSTRAINT %1 CHECK (char_length(%2) <= %3) NOT VALID")
                       .arg(quoted(widthCheckName(t.name, f->name, f->width)), quoted(f->name))
                       .arg(f->width);
    }
    if (clauses.isEmpty())
        return {};
    // One ALTER TABLE carries all the clauses, so they take effect together or not at all.
    return {QStringLiteral("ALTER TABLE %1 %2").arg(quoted(t.name), clauses.join(QStringLiteral(", ")))};
}

// SQLite gives whole trigger statements, where a check turns up in both the insert and the update
// trigger; PostgreSQL gives one name a row. widthChecksIn() reads either.
QString Dialect::widthChecksQuery() const
{
    return driver_ == Driver::Sqlite
               ? QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger'")
               : QStringLiteral("SELECT conname FROM pg_constraint "
                                "WHERE contype = 'c' AND connamespace = current_schema()::regnamespace");
}

QList<WidthCheck> Dialect::widthChecksIn(const QString &text)
{
    QList<WidthCheck> out;
    for (const QRegularExpressionMatch &m : widthCheckPattern().globalMatch(text))
        out.append({m.captured(1), m.captured(2), m.captured(3).toInt()});
    return out;
}

// Empty when the error names no width check, so the caller can go on to treat it as another
// failure.
std::optional<WidthCheck> Dialect::widthRefusal(const QSqlError &e)
{
    const QList<WidthCheck> found = widthChecksIn(e.databaseText());
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

// IMMEDIATE takes SQLite's write lock at the start, so a unit cannot read first and then be
// refused at its first write. The SQLite branches of the locking methods below rely on it.
QString Dialect::beginTransaction() const
{
    return driver_ == Driver::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

QString Dialect::savepoint(int level) const
{
    return QStringLiteral("SAVEPOINT unit%1").arg(level);
}

QString Dialect::releaseSavepoint(int level) const
{
    return QStringLiteral("RELEASE SAVEPOINT unit%1").arg(level);
}

// Undoes the changes but leaves the savepoint itself in place; releaseSavepoint() with the same
// level removes it.
QString Dialect::rollbackToSavepoint(int level) const
{
    return QStringLiteral("ROLLBACK TO SAVEPOINT unit%1").arg(level);
}

// The results are read differently: SQLite returns one row holding the count, PostgreSQL one row
// for each locked row, because FOR UPDATE cannot be combined with an aggregate.
QString Dialect::lockRowsQuery(const QString &table, const QString &where) const
{
    return driver_ == Driver::Sqlite
               ? QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(quoted(table), where)
               : QStringLiteral("SELECT id FROM %1 WHERE %2 FOR UPDATE").arg(quoted(table), where);
}

// EXCLUSIVE conflicts with writes and with FOR UPDATE, but not with a plain SELECT.
QString Dialect::lockTableQuery(const QString &table) const
{
    return driver_ == Driver::Sqlite ? QString()
                                     : QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(quoted(table));
}

// With `local` the setting ends with the transaction, otherwise it lasts for the session.
// PostgreSQL takes 0 as waiting without limit, so pass a wait with its default already filled in.
QString Dialect::lockWaitSetting(int ms, bool local) const
{
    if (driver_ == Driver::Sqlite)
        return {};
    return QStringLiteral("SET %1lock_timeout = '%2ms'").arg(local ? QStringLiteral("LOCAL ") : QString()).arg(ms);
}

namespace {
// The advisory lock that marks a whole-table lock (two keys, apart from serialize()'s).
const char *const kWholeTableKey = "7, 1";
}  // namespace

// Held until the transaction ends. The key is the same for all tables, so units marking different
// tables also wait for each other.
QString Dialect::markWholeTable() const
{
    return driver_ == Driver::Sqlite ? QString()
                                     : QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(QLatin1StringView(kWholeTableKey));
}

// Does not wait: false means another unit holds the mark. On true the shared lock stays until the
// transaction ends, and a later markWholeTable() elsewhere waits for it. SQLite answers 1, so the
// result reads alike.
QString Dialect::noWholeTableQuery() const
{
    return driver_ == Driver::Sqlite
               ? QStringLiteral("SELECT 1")
               : QStringLiteral("SELECT pg_try_advisory_xact_lock_shared(%1)").arg(QLatin1StringView(kWholeTableKey));
}

// Takes the same shared lock as noWholeTableQuery(), but waits for the mark to go.
QString Dialect::awaitWholeTable() const
{
    return driver_ == Driver::Sqlite
               ? QString()
               : QStringLiteral("SELECT pg_advisory_xact_lock_shared(%1)").arg(QLatin1StringView(kWholeTableKey));
}

// Without exact decimals each value becomes a whole number before summing: 0.10 and 0.20 at scale
// 2 add up as 10 + 20 = 30. ROUND has to come before CAST, which truncates: 0.29 * 100 is slightly
// under 29 in binary and would become 28.
QString Dialect::exactSumSql(const QString &column, int scale) const
{
    if (exactDecimals())
        return QStringLiteral("SUM(%1)").arg(column);
    return QStringLiteral("SUM(CAST(ROUND(%1 * 1e%2) AS INTEGER))").arg(column).arg(scale);
}

// Takes the result of exactSumSql() with the same scale. The whole number is multiplied by ten for
// each place between `scale` and kScale, in 128 bits so the product does not overflow. The NULL
// sum of no rows goes to fromVariant().
core::Decimal Dialect::exactSum(const QVariant &sum, int scale) const
{
    if (exactDecimals() || sum.isNull())
        return core::Decimal::fromVariant(sum);
    __int128 unit = 1;
    for (int i = scale; i < core::Decimal::kScale; ++i)
        unit *= 10;
    return core::Decimal::fromRaw(static_cast<__int128>(sum.toLongLong()) * unit);
}

// Begins with a blank, to be appended to a GROUP BY. PostgreSQL may hash the groups and then
// returns them in no set order.
QString Dialect::groupedOrder(const QString &key) const
{
    return driver_ == Driver::Sqlite ? QString() : QStringLiteral(" ORDER BY %1").arg(key);
}

// SET LOCAL works only inside a transaction and lapses at its end. Turning hash aggregation off
// steers the planner to sorting, and work_mem is what a sort may use before going to disk.
QStringList Dialect::largeAggregateSettings() const
{
    if (driver_ == Driver::Sqlite)
        return {};
    return {QStringLiteral("SET LOCAL enable_hashagg = off"), QStringLiteral("SET LOCAL work_mem = '32MB'")};
}

QStringList Dialect::reportAggregateSettings() const
{
    if (driver_ == Driver::Sqlite)
        return {};
    return {QStringLiteral("SET LOCAL enable_hashagg = off"), QStringLiteral("SET LOCAL work_mem = '64MB'")};
}

// On PostgreSQL the rows vanish at commit, so filling and reading belong in one transaction, and
// the key comes from workTableKey(). On SQLite the rows stay until deleted, and the key is part of
// the table, which is stored in its order.
QString Dialect::createWorkTable(const QString &name, const QString &columns, const QString &key) const
{
    if (driver_ == Driver::Postgres)
        return QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (%2) ON COMMIT DELETE ROWS").arg(name, columns);
    if (key.isEmpty())
        return QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (%2)").arg(name, columns);
    return QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (%2, PRIMARY KEY (%3)) WITHOUT ROWID").arg(name, columns, key);
}

QStringList Dialect::workTableKey(const QString &name, const QString &key) const
{
    if (driver_ == Driver::Sqlite)
        return {};
    QString index = name + u'_' + key;
    // Name w with key "a, b" gives w_a_b.
    index.remove(u' ').replace(u',', u'_');
    return {QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(index, name, key)};
}

// For rows (A,1), (A,3), (B,2) the result is A with 3 and B with 2, each with the other columns of
// that row. `order` should be unique and not NULL within a group, or the engines may choose
// different rows.
QString Dialect::lastRowPerGroup(const QString &from, const QString &where, const QString &key, const QString &order,
                                 const QString &columns) const
{
    // SQLite takes the other columns of a group from the row of its MAX();
    // "+key" keeps it reading the index that serves `where` rather than one
    // by the key.
    if (driver_ == Driver::Sqlite)
        return QStringLiteral("SELECT %1, MAX(%2), %3 FROM %4 WHERE %5 GROUP BY +%1").arg(key, order, columns, from, where);
    return QStringLiteral("SELECT DISTINCT ON (%1) %1, %2, %3 FROM %4 WHERE %5 ORDER BY %1, %2 DESC")
        .arg(key, order, columns, from, where);
}

bool Dialect::isLockRefusal(const QSqlError &e) const
{
    // SQLite's extended codes keep the primary code in the low byte: 261 and 517 are 5 plus 256
    // and 512, and 262 is 6 plus 256. The text test catches busy codes not listed.
    const QString code = e.nativeErrorCode();
    // SQLITE_BUSY and its extended codes, and SQLITE_LOCKED_SHAREDCACHE; a
    // plain SQLITE_LOCKED ("database table is locked") comes from this connection.
    if (driver_ == Driver::Sqlite)
        return code == u"5" || code == u"261" || code == u"517" || code == u"262"
               || (code != u"6" && e.databaseText().contains(QStringLiteral("database is locked")));
    // lock_not_available (a wait that ran out), deadlock_detected, serialization_failure
    return code == u"55P03" || isRerunRefusal(e);
}

// A wait that ran out is left out, as that step may be tried again alone. False on SQLite.
bool Dialect::isRerunRefusal(const QSqlError &e) const
{
    const QString code = e.nativeErrorCode();
    return driver_ == Driver::Postgres && (code == u"40P01" || code == u"40001");
}

// A taken key yields no row, which is how the caller tells it from an added one. Values are bound
// in the order of `columns`, which must not be empty.
QString Dialect::insertOrIgnore(const QString &table, const QStringList &columns) const
{
    QStringList names, marks;
    for (const QString &c : columns) {
        names << quoted(c);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT DO NOTHING RETURNING id")
        .arg(quoted(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// Units passing the same text run one after another, each holding the lock until its transaction
// ends. Two texts with the same hash merely wait for each other.
QString Dialect::serialize() const
{
    return driver_ == Driver::Sqlite ? QString() : QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))");
}

QString Dialect::folded(const QString &column) const
{
    // SQLite: the connection's own function (see Database). PostgreSQL's
    // lower() folds only A to Z under the C locale: the Serbian capitals are
    // replaced first.
    if (driver_ == Driver::Sqlite)
        return QStringLiteral("robno_fold(%1)").arg(column);
    QString expr = column;
    const QStringView capitals(core::kFoldedCapitals);
    // Each pass wraps the previous expression in another replace(), so the two constants must pair
    // up letter by letter.
    for (qsizetype i = 0; i < capitals.size(); ++i)
        expr = QStringLiteral("replace(%1, '%2', '%3')").arg(expr, capitals.mid(i, 1), QStringView(core::kFoldedSmall).mid(i, 1));
    return QStringLiteral("lower(%1)").arg(expr);
}

// Only the column is folded here; the bound text must be folded already. Unlike LIKE, % and _ are
// ordinary characters, and an empty text matches every non-NULL value.
QString Dialect::containsText(const QString &column) const
{
    return driver_ == Driver::Sqlite ? QStringLiteral("instr(%1, ?) > 0").arg(folded(column))
                                     : QStringLiteral("strpos(%1, ?) > 0").arg(folded(column));
}

QString Dialect::containsExactly(const QString &column) const
{
    return driver_ == Driver::Sqlite ? QStringLiteral("instr(%1, ?) > 0").arg(column)
                                     : QStringLiteral("strpos(%1, ?) > 0").arg(column);
}

// With a plain = a NULL never matches; these forms count two NULLs as equal, which empty dates
// need.
QString Dialect::sameValue(const QString &column) const
{
    return driver_ == Driver::Sqlite ? QStringLiteral("%1 IS ?").arg(column)
                                     : QStringLiteral("%1 IS NOT DISTINCT FROM ?").arg(column);
}

// The unary plus keeps SQLite from using an index on the column. It also strips the column's
// affinity, so a comparison no longer converts the other side to its type.
QString Dialect::unindexed(const QString &column) const
{
    return driver_ == Driver::Sqlite ? QLatin1Char('+') + column : column;
}

QString Dialect::roundedFor(const QString &value, int scale) const
{
    if (driver_ == Driver::Postgres)
        return value;
    return QStringLiteral("ROUND(%1, %2)").arg(value).arg(scale);
}

QString Dialect::listTablesQuery() const
{
    return driver_ == Driver::Sqlite
               ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")
               : QStringLiteral("SELECT table_name FROM information_schema.tables "
                                "WHERE table_schema = current_schema()");
}

// The third column is the limit of a varchar, or 0 for none; widthChecks() turns a column with a
// positive limit into TEXT.
QString Dialect::listColumnsQuery() const
{
    return driver_ == Driver::Sqlite
               ? QStringLiteral("SELECT m.name, p.name, 0 FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                                "WHERE m.type = 'table'")
               : QStringLiteral("SELECT table_name, column_name, CASE WHEN data_type = 'character varying' "
                                "THEN COALESCE(character_maximum_length, 0) ELSE 0 END "
                                "FROM information_schema.columns WHERE table_schema = current_schema()");
}

QString Dialect::dropIndex(const Table &t, const Tag &tag) const
{
    return QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoted(indexName(t, tag)));
}

QStringList Dialect::refreshStatistics() const
{
    return {QStringLiteral("ANALYZE")};
}

// PostgreSQL's ANALYZE works on tables and cannot be given an index.
QStringList Dialect::refreshIndexStatistics(const Table &t, const Tag &tag) const
{
    if (driver_ == Driver::Postgres)
        return {};
    return {QStringLiteral("ANALYZE %1").arg(quoted(indexName(t, tag)))};
}

}  // namespace data
