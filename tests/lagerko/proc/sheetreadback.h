#pragma once

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

// A spreadsheet export as a spreadsheet program reads it (see read_xlsx.py,
// READ_XLSX_SCRIPT): the first row's names joined by commas, then each row
// as "name=value" of its non-empty cells.
inline QStringList readBack(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(READ_XLSX_SCRIPT), path});
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(p.readAllStandardOutput()).object()[u"rows"].toArray();
    QStringList names, out;
    for (const QJsonValue &cell : rows.at(0).toArray())
        names << cell.toArray().at(1).toString();
    out << names.join(u',');
    for (qsizetype r = 1; r < rows.size(); ++r) {
        QStringList cells;
        const QJsonArray row = rows.at(r).toArray();
        for (qsizetype c = 0; c < row.size(); ++c) {
            const QJsonValue v = row.at(c).toArray().at(1);
            if (!v.isNull() && !v.toString().isEmpty())
                cells << names.value(c) + u'=' + v.toString();
        }
        out << cells.join(u' ');
    }
    return out;
}
