#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

namespace formtesting {

// The column `field` of a spreadsheet export as a spreadsheet program reads
// it (READ_XLSX_SCRIPT), its first row being the field names.
inline QStringList sheetColumn(const QString &path, const QString &field)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(READ_XLSX_SCRIPT), path});
    p.waitForFinished(120000);
    const QJsonArray rows = QJsonDocument::fromJson(p.readAllStandardOutput()).object()[u"rows"].toArray();
    int at = -1;
    const QJsonArray names = rows.at(0).toArray();
    for (qsizetype c = 0; c < names.size(); ++c)
        if (names.at(c).toArray().at(1).toString() == field)
            at = int(c);
    QStringList out;
    for (qsizetype r = 1; r < rows.size(); ++r)
        out << rows.at(r).toArray().at(at).toArray().at(1).toString();
    return out;
}

}  // namespace formtesting
