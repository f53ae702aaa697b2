/*
 * Gives document tests a session `s` whose finance and scratch connections lead to databases made
 * for the test, with helpers that append rows and read numbers back. The finance database runs on
 * the engine the test is parameterised with, the scratch one on SQLite in every run.
 */
#pragma once

#include "korvanfixture.h"

#include <QSqlQuery>

#include <initializer_list>
#include <utility>

// A session with the trade container and the finance database on the engine
// under test, and this workstation's scratch tables.
class DocumentFixture : public KorvanFixture {
protected:
    testsupport::TestDatabase finDb{GetParam()};
    testsupport::TestDatabase scratchDb{data::Driver::Sqlite};

    DocumentFixture()
    {
        s.fin = finDb.connect(QStringLiteral("fin"));
        s.scratch = scratchDb.connect(QStringLiteral("scratch"));
    }

    using Fields = std::initializer_list<std::pair<const char *, QVariant>>;

    // Appends a row; returns its id.
    static qint64 insert(data::Database &db, const char *table, Fields fields)
    {
        // Names, marks and values grow in step, so the nth mark binds the nth value. Table and
        // column names go into the SQL text as they are, and `fields` must not be empty.
        QStringList names, marks;
        QVariantList values;
        for (const auto &[name, value] : fields) {
            names << QString::fromLatin1(name);
            marks << QStringLiteral("?");
            values << value;
        }
        return db.scalar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                             .arg(QString::fromLatin1(table), names.join(u','), marks.join(u',')),
                         values)
            .toLongLong();
    }
    qint64 insert(const char *table, Fields fields) { return insert(db(), table, fields); }
    qint64 listRow(Fields fields) { return insert(*s.scratch, "pregled", fields); }

    int intValue(data::Database &d, const QString &sql, const QVariantList &binds = {})
    {
        return d.scalar(sql, binds).toInt();
    }
};

inline QVariant txt(const char *text)
{
    return QString::fromLatin1(text);
}
