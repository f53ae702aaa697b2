/*
 * Turns chart rows into the data text and back, and keeps that text with the chart's kind in a
 * JSON file. Rows go through feedChart() into the record and writeChartRecord() stores it; the
 * next run reads it back, and chartDataRows() recovers the rows. The round trip is not exact,
 * since labels are cut and values rounded.
 */
#include "lagerko/proc/analysis/chartrecord.h"

#include "common/core/apperror.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSqlQuery>

namespace lagerko {

namespace {

using namespace Qt::StringLiterals;

const QString kFile = u"graph.json"_s;

// These names are what the file holds, so kindNamed() must know the same ones, and changing one
// makes stored records read as bars.
QString kindName(ChartKind k)
{
    switch (k) {
    case ChartKind::Line:
        return u"line"_s;
    case ChartKind::Pie:
        return u"pie"_s;
    case ChartKind::Bar:
        break;
    }
    return u"bar"_s;
}

ChartKind kindNamed(const QString &name)
{
    if (name == u"line")
        return ChartKind::Line;
    if (name == u"pie")
        return ChartKind::Pie;
    return ChartKind::Bar;
}

}  // namespace

QByteArray chartDataText(const QList<ChartPoint> &rows)
{
    // The heading line is written even without rows, and chartDataRows() counts on it. A label
    // "Beograd" with 1234.5 becomes the 7 letters, 23 blanks, a TAB and 1235.
    QString text = u" \tVrednost\r\n"_s;
    for (const ChartPoint &p : rows)
        text += p.prvo.left(30).leftJustified(30, u' ') + u'\t' + p.drugo.rounded(0).toString(0) + u"\r\n"_s;
    return text.toUtf8();
}

QList<ChartPoint> chartDataRows(const QByteArray &text)
{
    QList<ChartPoint> rows;
    const QStringList lines = QString::fromUtf8(text).split(u"\r\n"_s);
    // Starts at 1 to pass over the heading.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The last TAB is the separator, since a label may hold one itself. The empty piece after
        // the final CR LF has none and is skipped.
        const qsizetype tab = lines.at(i).lastIndexOf(u'\t');
        if (tab < 0)
            continue;
        rows.append({lines.at(i).left(tab).trimmed(), Decimal::fromString(lines.at(i).mid(tab + 1))});
    }
    return rows;
}

ChartRecord readChartRecord(const QString &workFolder)
{
    ChartRecord r;
    QFile f(QDir(workFolder).filePath(kFile));
    if (!f.open(QIODevice::ReadOnly))
        return r;
    // Text that is not valid JSON gives an empty object, so the kind falls back to bars and the
    // data keeps its default.
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    r.kind = kindNamed(o.value(u"vrsta").toString());
    if (o.contains(u"podaci"))
        r.data = o.value(u"podaci").toString().toUtf8();
    return r;
}

void writeChartRecord(const QString &workFolder, const ChartRecord &record)
{
    const QString path = QDir(workFolder).filePath(kFile);
    QSaveFile f(path);
    const QJsonObject o{{u"vrsta"_s, kindName(record.kind)}, {u"podaci"_s, QString::fromUtf8(record.data)}};
    // QSaveFile writes to a temporary file and commit() puts it in place, so a failure at any of
    // the three steps leaves the previous record standing.
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(o).toJson()) < 0 || !f.commit())
        throw core::AppError(u"Ne mogu da upisem grafik u "_s + QDir::toNativeSeparators(path) + u": "_s + f.errorString());
}

bool feedChart(ChartRecord &record, const QList<ChartPoint> &rows)
{
    // 255 rows are taken, 256 refused before the record is touched.
    if (rows.size() > kMaxChartRows)
        return false;
    record.data = chartDataText(rows);
    return true;
}

QList<ChartPoint> probaRows(const data::Database &scratch)
{
    QList<ChartPoint> rows;
    QSqlQuery q = scratch.exec(u"SELECT prvo, drugo FROM proba ORDER BY id"_s);
    while (q.next())
        rows.append({q.value(0).toString(), Decimal::fromVariant(q.value(1))});
    return rows;
}

void fillProba(data::Database &scratch, const QList<ChartPoint> &rows)
{
    scratch.exec(u"DELETE FROM proba"_s);
    // Values keep three decimals here; the rounding to whole numbers comes only with the data
    // text.
    for (const ChartPoint &p : rows)
        scratch.exec(u"INSERT INTO proba (prvo, drugo) VALUES (?, ?)"_s, {p.prvo.left(30), p.drugo.toVariant(3)});
}

}  // namespace lagerko
