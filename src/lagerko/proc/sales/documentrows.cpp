#include "lagerko/proc/sales/documentrows.h"

#include "common/core/texts.h"

namespace lagerko {

QVariant dateValue(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

void updateRow(const data::Database &db, const QString &table, qint64 id, const RowValues &values)
{
    QStringList sets;
    QVariantList binds;
    for (const auto &[field, value] : values) {
        sets << data::quoted(field) + QStringLiteral(" = ?");
        binds << value;
    }
    binds << id;
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(data::quoted(table), sets.join(QStringLiteral(", "))),
            binds);
}

qint64 insertRow(const data::Database &db, const QString &table, const RowValues &values)
{
    QStringList names, marks;
    QVariantList binds;
    for (const auto &[field, value] : values) {
        names << data::quoted(field);
        marks << QStringLiteral("?");
        binds << value;
    }
    return db.scalar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                         .arg(data::quoted(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                     binds)
        .toLongLong();
}

QString RowReader::text(const char *name) const
{
    return core::trimmedRight(q_.value(QString::fromLatin1(name)).toString());
}

Decimal RowReader::dec(const char *name, int scale) const
{
    return Decimal::fromVariant(q_.value(QString::fromLatin1(name))).rounded(scale);
}

int RowReader::integer(const char *name) const
{
    return q_.value(QString::fromLatin1(name)).toInt();
}

QDate RowReader::date(const char *name) const
{
    const QVariant v = q_.value(QString::fromLatin1(name));
    return v.isNull() ? QDate() : v.toDate();
}

QString partnerName(const data::Database &db, const QString &kupdob)
{
    if (kupdob.trimmed().isEmpty())
        return {};
    QSqlQuery q = db.exec(QStringLiteral("SELECT naziv FROM kupdob WHERE kupdob = ? ORDER BY ") + db.orderBy(u"kupdob", u"kupdob"),
                          {kupdob.trimmed()});
    return q.next() ? core::trimmedRight(q.value(0).toString().left(30)) : QString();
}

std::optional<Decimal> tariffRate(const data::Database &db, const QString &tarifa)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT zbir FROM tarife WHERE sifra = ? ORDER BY ") + db.orderBy(u"tarife", u"sifra"),
                          {tarifa.trimmed()});
    if (!q.next())
        return std::nullopt;
    return Decimal::fromVariant(q.value(0)).rounded(2);
}

std::optional<QString> appendNewHeader(UnitOfWork &uow, Counter counter, const QString &tabela, const QString &magacin,
                                       bool perWarehouse)
{
    data::Database &db = uow.db();
    // Every writer of headers waits here for the others, so no header can
    // take the number between its check and its insert.
    const QString guard = db.dialect().guardInsert(tabela);
    if (!guard.isEmpty() && !uow.retrying([&] { db.exec(guard); }))
        return std::nullopt;
    const QString taken = perWarehouse
                              ? QStringLiteral("SELECT COUNT(*) FROM %1 WHERE magacin = ? AND brdok = ?").arg(data::quoted(tabela))
                              : QStringLiteral("SELECT COUNT(*) FROM %1 WHERE brdok = ?").arg(data::quoted(tabela));
    for (;;) {
        const std::optional<QString> number = nextNumber(uow, counter, magacin.trimmed());
        if (!number)
            return std::nullopt;
        const QVariantList key = perWarehouse ? QVariantList{magacin.trimmed(), *number} : QVariantList{*number};
        if (db.scalar(taken, key).toInt() > 0)
            continue;
        if (perWarehouse)
            insertRow(db, tabela, {{QStringLiteral("brdok"), *number}, {QStringLiteral("magacin"), magacin.trimmed()}});
        else
            insertRow(db, tabela, {{QStringLiteral("brdok"), *number}});
        return number;
    }
}

}  // namespace lagerko
