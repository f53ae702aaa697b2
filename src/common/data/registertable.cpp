#include "common/data/registertable.h"

#include "common/core/decimal.h"
#include "common/core/texts.h"

#include <QDate>

namespace data {

RegisterTable::RegisterTable(Database &db, QString table, QString codeField, int codeWidth)
    : db_(&db), table_(std::move(table)), codeField_(std::move(codeField)), codeWidth_(codeWidth),
      def_(db.schema().at(table_))
{
    if (!def_.field(codeField_))
        throw core::AppError(QStringLiteral("Tabela %1 nema polje %2").arg(table_, codeField_));
    if (!def_.uniqueKey({codeField_}))
        throw core::AppError(QStringLiteral("Sifra %2 tabele %1 nije jedinstven kljuc").arg(table_, codeField_));
}

void RegisterTable::checkFields(const QVariantMap &values) const
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (!def_.field(it.key()))
            throw core::AppError(QStringLiteral("Tabela %1 nema polje %2").arg(table_, it.key()));
}

RegisterRecord RegisterTable::record(const QSqlQuery &q) const
{
    RegisterRecord r;
    r.id = q.value(0).toLongLong();
    for (qsizetype i = 0; i < def_.fields.size(); ++i) {
        const Field &f = def_.fields[i];
        const QVariant v = q.value(int(i) + 1);
        switch (f.type) {
        case FieldType::Numeric:
            r.values.insert(f.name, core::Decimal::fromVariant(v).toString(f.scale));
            break;
        case FieldType::Date:
            r.values.insert(f.name, v.isNull() ? QDate() : v.toDate());
            break;
        case FieldType::Logical:
            r.values.insert(f.name, v.toInt() != 0);
            break;
        default:
            r.values.insert(f.name, v.toString());
        }
    }
    return r;
}

QList<RegisterRecord> RegisterTable::rows(const QString &tag) const
{
    QStringList cols{QStringLiteral("id")};
    for (const Field &f : def_.fields)
        cols << quoted(f.name);
    QSqlQuery q = db_->exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                .arg(cols.join(QStringLiteral(", ")), quoted(table_), db_->orderBy(table_, tag)));
    QList<RegisterRecord> out;
    while (q.next())
        out << record(q);
    return out;
}

std::optional<RegisterRecord> RegisterTable::row(qint64 id) const
{
    QStringList cols{QStringLiteral("id")};
    for (const Field &f : def_.fields)
        cols << quoted(f.name);
    QSqlQuery q = db_->exec(
        QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(cols.join(QStringLiteral(", ")), quoted(table_)), {id});
    if (!q.next())
        return std::nullopt;
    return record(q);
}

QString RegisterTable::lastCode() const
{
    // Codes sort as text in binary order on both engines, as the code tag does.
    return db_->scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 DESC, id DESC LIMIT 1")
                           .arg(quoted(codeField_), quoted(table_)))
        .toString();
}

QString RegisterTable::nextCode() const
{
    const QString next = core::formsif(lastCode(), codeWidth_);
    return next.size() > codeWidth_ ? QString() : next;
}

std::optional<qint64> RegisterTable::insertRow(const QString &code, const QVariantMap &values)
{
    QVariantMap row = values;
    row.insert(codeField_, code);
    return db_->insertOrIgnore(table_, row);
}

RegisterTable::Insert RegisterTable::insertWithNextCode(const QVariantMap &values)
{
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
    checkFields(values);
    Transaction tx(*db_);
    Insert result;
    result.code = code;
    if (const std::optional<qint64> id = insertRow(code, values)) {
        result.id = *id;
    } else {
        result.outcome = Insert::Outcome::CodeTaken;
        result.id = db_->scalar(QStringLiteral("SELECT id FROM %1 WHERE %2 = ?").arg(quoted(table_), quoted(codeField_)),
                                {code})
                        .toLongLong();
    }
    tx.commit();
    return result;
}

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

bool RegisterTable::remove(qint64 id)
{
    Transaction tx(*db_);
    const bool found =
        db_->exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(quoted(table_)), {id}).numRowsAffected() > 0;
    tx.commit();
    return found;
}

}  // namespace data
