/*
 * Turns the schema's description of a table into dBase columns, then passes the rows in id order
 * to a writer that is committed after the last one. One loop fills both the dBase field list and
 * the SELECT's column list, so value i of a row belongs to field i.
 */
#include "lagerko/proc/dbfcopy.h"

#include "common/exchange/dbf.h"

#include <QStringList>

namespace lagerko {

void copyToDbf(const data::Database &db, const QString &table, const QString &folder, const QString &fileName)
{
    const data::Table &t = db.schema().at(table);
    QList<exchange::DbfField> fields;
    QStringList columns;
    for (const data::Field &f : t.fields) {
        exchange::DbfField d{f.name, exchange::DbfField::Type::Char, f.width, f.scale};
        switch (f.type) {
        case data::FieldType::Char: break;
        case data::FieldType::Numeric: d.type = exchange::DbfField::Type::Numeric; break;
        case data::FieldType::Date: d.type = exchange::DbfField::Type::Date; break;
        case data::FieldType::Logical: d.type = exchange::DbfField::Type::Logical; break;
        // Thrown while the field list is still being built, before the writer exists, so a refused
        // table never reaches the folder.
        case data::FieldType::Memo:
            throw core::AppError(QStringLiteral("Tabela %1 ima memo polje %2 i ne moze se predati kao dBase tabela")
                                     .arg(table, f.name));
        }
        fields << d;
        columns << data::quoted(f.name);
    }

    exchange::DbfWriter out(folder, fileName, fields);
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(columns.join(u", "), data::quoted(t.name)));
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < fields.size(); ++i)
            row << q.value(i);
        out.append(row);
    }
    // An exception in the loop leaves before this call, and the writer is then dropped
    // uncommitted.
    out.commit();
}

}  // namespace lagerko
