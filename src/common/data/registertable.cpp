/*
 * Builds SQL for one code-list table from its schema definition and turns the rows read into
 * records. Reads share one column list, id first and then the schema's fields, which the record
 * builder relies on by position. Places in a tag's order come from a row key, compared directly
 * where the engine can do so and through row numbers otherwise. Writes check field names first and
 * then run inside a transaction. New codes rest on the unique key: a refused insert, not a prior
 * look, shows that a code is taken.
 */
#include "common/data/registertable.h"

#include "common/core/decimal.h"
#include "common/core/texts.h"

#include <QDate>

namespace data {

namespace {

// A loaded value as the engines compare it with the stored one.
QVariant comparable(const QVariant &v)
{
    // A logical is bound as the number 1 or 0, the counterpart of readValue, which takes nonzero
    // as true.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    // readValue hands out an empty date as an invalid QDate; here it goes back to a typed null, so
    // an untouched empty date can be compared with the stored one.
    if (v.typeId() == QMetaType::QDate && !v.toDate().isValid())
        return QVariant(QMetaType::fromType<QDate>());
    return v;
}

}  // namespace

// The database is kept as a pointer and must outlive this object. The definition is looked up
// through the member table_, since the parameter has been moved from by then; table_ must
// therefore stay declared before def_.
RegisterTable::RegisterTable(Database &db, QString table, QString codeField, int codeWidth)
    : db_(&db), table_(std::move(table)), codeField_(std::move(codeField)), codeWidth_(codeWidth),
      def_(db.schema().at(table_))
{
    // Without a code field a width passed in is dropped, and the checks below, which need a field
    // to look up, are skipped.
    if (codeField_.isEmpty()) {
        codeWidth_ = 0;
        return;
    }
    const Field *code = def_.field(codeField_);
    if (!code)
        throw core::AppError(QStringLiteral("Tabela %1 nema polje %2").arg(table_, codeField_));
    // insertWithNextCode and insertWithCode learn of a taken code from the key refusing the row,
    // so a code field without a unique key is turned down here.
    if (!def_.uniqueKey({codeField_}))
        throw core::AppError(QStringLiteral("Sifra %2 tabele %1 nije jedinstven kljuc").arg(table_, codeField_));
    if (codeWidth_ <= 0)
        codeWidth_ = code->width;
}

// The map's keys become column names in the SQL text, so the writing methods call this before they
// build a statement. The first unknown name throws; an empty map passes.
void RegisterTable::checkFields(const QVariantMap &values) const
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (!def_.field(it.key()))
            throw core::AppError(QStringLiteral("Tabela %1 nema polje %2").arg(table_, it.key()));
}

QVariant readValue(const Field &f, const QVariant &v)
{
    switch (f.type) {
    case FieldType::Numeric:
        return core::Decimal::fromVariant(v).toString(f.scale);
    // A null date becomes an invalid QDate, and a null logical reads as false because its number
    // is 0.
    case FieldType::Date:
        return v.isNull() ? QDate() : v.toDate();
    case FieldType::Logical:
        return v.toInt() != 0;
    case FieldType::Char:
    case FieldType::Memo:
        break;
    }
    return v.toString();
}

void RegisterTable::needsCode() const
{
    if (!hasCode())
        throw core::AppError(QStringLiteral("Tabela %1 nema sifru").arg(table_));
}

RegisterRecord RegisterTable::record(const QSqlQuery &q) const
{
    RegisterRecord r;
    r.id = q.value(0).toLongLong();
    // Field i sits in result column i + 1, because columns() puts id first and then the fields in
    // this same order. Changing one side without the other would put values under wrong names.
    for (qsizetype i = 0; i < def_.fields.size(); ++i)
        r.values.insert(def_.fields[i].name, readValue(def_.fields[i], q.value(int(i) + 1)));
    return r;
}

QString RegisterTable::columns() const
{
    QStringList cols{QStringLiteral("id")};
    for (const Field &f : def_.fields)
        cols << quoted(f.name);
    return cols.join(QStringLiteral(", "));
}

QList<RegisterRecord> RegisterTable::rows(const QString &tag) const
{
    QSqlQuery q = db_->exec(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(columns(), quoted(table_), db_->orderBy(table_, tag)));
    QList<RegisterRecord> out;
    while (q.next())
        out << record(q);
    return out;
}

QList<RegisterRecord> RegisterTable::rows(const QString &tag, int offset, int limit) const
{
    QSqlQuery q = db_->exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT ? OFFSET ?")
                                .arg(columns(), quoted(table_), db_->orderBy(table_, tag)),
                            {limit, offset});
    QList<RegisterRecord> out;
    out.reserve(limit);
    while (q.next())
        out << record(q);
    return out;
}

int RegisterTable::count() const
{
    return db_->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(table_))).toInt();
}

std::optional<RegisterRecord> RegisterTable::row(qint64 id) const
{
    QSqlQuery q = db_->exec(QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(columns(), quoted(table_)), {id});
    if (!q.next())
        return std::nullopt;
    return record(q);
}

std::optional<RegisterRecord> RegisterTable::withCode(const QString &code) const
{
    needsCode();
    QSqlQuery q = db_->exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY id LIMIT 1")
                                .arg(columns(), quoted(table_), quoted(codeField_)),
                            {code});
    if (!q.next())
        return std::nullopt;
    return record(q);
}

// Reads the row afresh, so the key reflects what is stored now. For a tag on naziv ascending and
// row 7 named ANA, the columns are naziv, id and the values ANA, 7.
std::optional<RegisterTable::RowKey> RegisterTable::keyOf(qint64 id, const QString &tag) const
{
    const std::optional<RegisterRecord> r = row(id);
    if (!r)
        return std::nullopt;
    // The tag's key in one direction compares as a row of values, through
    // the index; a key of mixed directions or with a date (which may be
    // empty, and an empty one compares as unknown) is numbered instead.
    RowKey k;
    // Tells whether the tag itself names id. If it doesn't, id is added at the end, so that rows
    // with equal tag values still have distinct keys.
    bool storedOrder = false;
    const Tag &t = db_->schema().tag(table_, tag);
    for (qsizetype i = 0; i < t.parts.size(); ++i) {
        const TagPart &p = t.parts[i];
        // The first part sets the direction; a later part that runs the other way makes the key
        // numbered.
        if (i == 0)
            k.desc = p.desc;
        k.numbered = k.numbered || p.desc != k.desc;
        if (p.field == u"id") {
            storedOrder = true;
            k.columns << QStringLiteral("id");
            k.values << id;
            continue;
        }
        // A part that is no field of the table also forces numbering. Column and value are added
        // even then, which keeps both lists the same length.
        const Field *f = def_.field(p.field);
        k.numbered = k.numbered || !f || f->type == FieldType::Date;
        k.columns << quoted(p.field);
        k.values << comparable(r->values.value(p.field));
    }
    if (!storedOrder) {
        // The added id runs upwards, so after a descending tag the directions are mixed and one
        // row comparison would misplace equal values.
        k.numbered = k.numbered || k.desc;
        k.columns << QStringLiteral("id");
        k.values << id;
    }
    return k;
}

QString RegisterTable::numberedRows(const QString &tag) const
{
    // Numbering happens in the subquery, over the whole table; callers filter outside it, since a
    // condition inside would renumber the rows that remain.
    return QStringLiteral("(SELECT id, ROW_NUMBER() OVER (ORDER BY %1) AS n FROM %2) r")
        .arg(db_->orderBy(table_, tag), quoted(table_));
}

// The place is the number of rows standing before this one: with three smaller keys the result is
// 3. For a descending key the rows before it are the greater ones.
std::optional<int> RegisterTable::position(qint64 id, const QString &tag) const
{
    const std::optional<RowKey> k = keyOf(id, tag);
    if (!k)
        return std::nullopt;
    if (k->numbered) {
        // ROW_NUMBER starts at 1 and positions at 0. A row deleted since its key was read has no
        // number and yields nothing.
        const QVariant n = db_->scalar(QStringLiteral("SELECT n FROM %1 WHERE id = ?").arg(numberedRows(tag)), {id});
        return n.isValid() ? std::optional<int>(n.toInt() - 1) : std::nullopt;
    }
    return db_->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE (%2) %3 (%4)")
                           .arg(quoted(table_), k->columns.join(QStringLiteral(", ")),
                                k->desc ? QStringLiteral(">") : QStringLiteral("<"),
                                QStringList(k->columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                       k->values)
        .toInt();
}

std::optional<RegisterRecord> RegisterTable::findNextContaining(const QString &field, const QString &text,
                                                                const QString &tag, qint64 after) const
{
    const std::optional<RowKey> k = keyOf(after, tag);
    if (!k)  // the row found last is gone: from the first match again
        return findContaining(field, text, tag);
    if (!def_.field(field))
        throw core::AppError(QStringLiteral("Tabela %1 nema polje %2").arg(table_, field));
    QString where = db_->dialect().containsText(quoted(field));
    // The search text is bound first because its placeholder comes first in the condition; the
    // place to go on from follows.
    QVariantList binds{core::searchFolded(text)};
    if (k->numbered) {
        const std::optional<int> at = position(after, tag);
        where += QStringLiteral(" AND id IN (SELECT id FROM %1 WHERE n > ?)").arg(numberedRows(tag));
        // Back from position to number: the row at position 4 has n = 5, so the search takes rows
        // with n above 5.
        binds << at.value_or(0) + 1;
    } else {
        where += QStringLiteral(" AND (%1) %2 (%3)")
                     .arg(k->columns.join(QStringLiteral(", ")), k->desc ? QStringLiteral("<") : QStringLiteral(">"),
                          QStringList(k->columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        binds << k->values;
    }
    QSqlQuery q = db_->exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                                .arg(columns(), quoted(table_), where, db_->orderBy(table_, tag)),
                            binds);
    if (!q.next())
        return std::nullopt;
    return record(q);
}

// `after` is compared with the field's value, so rows whose value equals it are skipped.
// findNextContaining goes by the row's place instead.
std::optional<RegisterRecord> RegisterTable::findContaining(const QString &field, const QString &text,
                                                            const QString &tag, const std::optional<QString> &after) const
{
    if (!def_.field(field))
        throw core::AppError(QStringLiteral("Tabela %1 nema polje %2").arg(table_, field));
    QString where = db_->dialect().containsText(quoted(field));
    QVariantList binds{core::searchFolded(text)};
    if (after) {
        where += QStringLiteral(" AND %1 > ?").arg(quoted(field));
        binds << *after;
    }
    QSqlQuery q = db_->exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                                .arg(columns(), quoted(table_), where, db_->orderBy(table_, tag)),
                            binds);
    if (!q.next())
        return std::nullopt;
    return record(q);
}

// The comparison is on `field` but the choice among matches follows `tag`; the nearest value comes
// first when the tag sorts by that field.
std::optional<RegisterRecord> RegisterTable::firstFrom(const QString &field, const QString &value, const QString &tag) const
{
    if (!def_.field(field))
        throw core::AppError(QStringLiteral("Tabela %1 nema polje %2").arg(table_, field));
    QSqlQuery q = db_->exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 >= ? ORDER BY %4 LIMIT 1")
                                .arg(columns(), quoted(table_), quoted(field), db_->orderBy(table_, tag)),
                            {value});
    if (!q.next())
        return std::nullopt;
    return record(q);
}

std::optional<qint64> RegisterTable::idOf(const QString &code) const
{
    const QVariant id =
        db_->scalar(QStringLiteral("SELECT id FROM %1 WHERE %2 = ?").arg(quoted(table_), quoted(codeField_)), {code});
    return id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
}

QString RegisterTable::lastCode() const
{
    if (!hasCode())
        return {};
    // Codes sort as text in binary order on both engines, as the code tag does.
    return db_->scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 DESC, id DESC LIMIT 1")
                           .arg(quoted(codeField_), quoted(table_)))
        .toString();
}

QString RegisterTable::nextCode() const
{
    if (!hasCode())
        return {};
    const QString next = core::formsif(lastCode(), codeWidth_);
    // A code that outgrew its width is given as empty: at width 4, a five-character 10000 doesn't
    // fit. insertWithNextCode takes that as the end of the codes.
    return next.size() > codeWidth_ ? QString() : next;
}

std::optional<qint64> RegisterTable::insertRow(const QString &code, const QVariantMap &values)
{
    QVariantMap row = values;
    // Set after copying, so `code` replaces any value the caller passed for the code field.
    row.insert(codeField_, code);
    return db_->insertOrIgnore(table_, row);
}

// Draws a code, tries it, and draws again when refused. If 0042 is refused and the last code has
// become 0042, the next try is 0043; if 0042 is drawn a second time, the loop ends, as repeating
// it would never finish.
RegisterTable::Insert RegisterTable::insertWithNextCode(const QVariantMap &values)
{
    needsCode();
    checkFields(values);
    Transaction tx(*db_);
    Insert result;
    // A code another workstation takes meanwhile is refused by the key; the
    // next one is drawn then.
    for (QString tried;;) {
        result.code = nextCode();
        if (result.code.isEmpty() || result.code == tried) {
            // No code is left, or the last code plus one is taken already
            // (codes out of their order).
            result.outcome = Insert::Outcome::NoFreeCode;
            break;
        }
        if (const std::optional<qint64> id = insertRow(result.code, values)) {
            result.id = *id;
            break;
        }
        tried = result.code;
    }
    tx.commit();
    return result;
}

RegisterTable::Insert RegisterTable::insertWithCode(const QString &code, const QVariantMap &values)
{
    needsCode();
    checkFields(values);
    Transaction tx(*db_);
    Insert result;
    result.code = code;
    if (const std::optional<qint64> id = insertRow(code, values)) {
        result.id = *id;
    } else {
        result.outcome = Insert::Outcome::CodeTaken;
        // Id of the row holding the code, or 0 if the lookup finds none.
        result.id = idOf(code).value_or(0);
    }
    tx.commit();
    return result;
}

qint64 RegisterTable::insert(const QVariantMap &values)
{
    checkFields(values);
    Transaction tx(*db_);
    // a table without codes has no key an insert could meet
    const std::optional<qint64> id = db_->insertOrIgnore(table_, values);
    if (!id)
        throw core::AppError(QStringLiteral("Slog tabele %1 nije upisan").arg(table_));
    tx.commit();
    return *id;
}

// Writes whatever the row holds by now, so the later save wins; the overload taking `loaded`
// guards against that.
bool RegisterTable::update(qint64 id, const QVariantMap &values)
{
    checkFields(values);
    Transaction tx(*db_);
    QStringList sets;
    QVariantList binds;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sets << quoted(it.key()) + QStringLiteral(" = ?");
        binds << it.value();
    }
    bool found = false;
    // With no fields there is no valid UPDATE to build, so only the row's existence is checked.
    if (sets.isEmpty()) {
        found = db_->scalar(QStringLiteral("SELECT id FROM %1 WHERE id = ?").arg(quoted(table_)), {id}).isValid();
    } else {
        binds << id;
        found = db_->exec(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(quoted(table_), sets.join(QStringLiteral(", "))),
                          binds)
                    .numRowsAffected()
                > 0;
    }
    tx.commit();
    return found;
}

// The old values are tested in the UPDATE itself, leaving no gap between check and write. Only
// fields in `values` are compared: saving naziv succeeds even if another workstation changed a
// different field meanwhile.
RegisterTable::Update RegisterTable::update(qint64 id, const QVariantMap &values, const RegisterRecord &loaded)
{
    checkFields(values);
    if (values.isEmpty())
        return row(id) ? Update::Written : Update::Gone;
    Transaction tx(*db_);
    QStringList sets, same;
    QVariantList binds, was;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sets << quoted(it.key()) + QStringLiteral(" = ?");
        binds << comparable(it.value());
        same << db_->dialect().sameValue(quoted(it.key()));
        was << comparable(loaded.values.value(it.key()));
    }
    // Binds follow the placeholders: new values, the id, then the loaded values in the same map
    // order as the conditions.
    binds << id << was;
    const bool written = db_->exec(QStringLiteral("UPDATE %1 SET %2 WHERE id = ? AND %3")
                                       .arg(quoted(table_), sets.join(QStringLiteral(", ")), same.join(QStringLiteral(" AND "))),
                                   binds)
                             .numRowsAffected()
                         > 0;
    Update result = Update::Written;
    // No row affected has two readings: an id still present means its values differ, a missing one
    // means the row was deleted.
    if (!written)
        result = db_->scalar(QStringLiteral("SELECT id FROM %1 WHERE id = ?").arg(quoted(table_)), {id}).isValid()
                     ? Update::Changed
                     : Update::Gone;
    tx.commit();
    return result;
}

bool RegisterTable::remove(qint64 id)
{
    Transaction tx(*db_);
    const bool found =
        db_->exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(quoted(table_)), {id}).numRowsAffected() > 0;
    tx.commit();
    return found;
}

}  // namespace data
