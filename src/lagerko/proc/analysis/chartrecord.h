#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QList>
#include <QString>

namespace lagerko {

using core::Decimal;

// One row of the chart's data: a category's label and its value (proba's
// prvo and drugo).
struct ChartPoint {
    QString prvo;
    Decimal drugo;
    friend bool operator==(const ChartPoint &, const ChartPoint &) = default;
};

// The chart takes at most this many rows.
inline constexpr int kMaxChartRows = 255;

// The data text the chart is fed: " ", TAB, "Vrednost", then per row its
// label blank-padded to 30, TAB and its value rounded half away from zero
// (no separators, a sign only below 0); every line ends in CR LF. UTF-8.
QByteArray chartDataText(const QList<ChartPoint> &rows);
// The rows of a data text, as the chart draws them.
QList<ChartPoint> chartDataRows(const QByteArray &text);

enum class ChartKind { Bar, Line, Pie };

// The chart record: the kind the chart is drawn as and the data it was last
// fed, kept in the working folder from one run to the next.
struct ChartRecord {
    ChartKind kind = ChartKind::Bar;
    QByteArray data = chartDataText({});
};

// The record of the working folder; a new one (bars, no rows) when there is
// none yet or it cannot be read.
ChartRecord readChartRecord(const QString &workFolder);
// Replaces the record once the new one is whole. Throws core::AppError when
// it cannot be written.
void writeChartRecord(const QString &workFolder, const ChartRecord &record);

// Feeds the chart `rows`: false (the record as it was) when they are more
// than it takes.
bool feedChart(ChartRecord &record, const QList<ChartPoint> &rows);

// The chart's input table proba of the scratch tables: its rows in the order
// appended, and a new set of rows in place of the old.
QList<ChartPoint> probaRows(const data::Database &scratch);
void fillProba(data::Database &scratch, const QList<ChartPoint> &rows);

}  // namespace lagerko
