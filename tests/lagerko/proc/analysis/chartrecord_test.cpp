/*
 * Checks the chart's data text, the record that stores it with the chart kind, and the table of
 * chart points. Points are turned into text and parsed back, fed to a record up to the row limit,
 * and written to and read from a temporary folder. The table test runs on a scratch SQLite
 * database instead.
 */
#include "lagerko/proc/analysis/chartrecord.h"
#include "common/core/apperror.h"
#include "testdb.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using lagerko::ChartKind;
using lagerko::ChartPoint;
using lagerko::Decimal;
using namespace Qt::StringLiterals;

Decimal n(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

TEST(ChartRecordTest, TheDataTextByteForByte)
{
    EXPECT_EQ(lagerko::chartDataText({}), QByteArray(" \tVrednost\r\n"));
    // Labels are padded to 30 characters before the tab, and values are rounded to whole numbers
    // with halves away from zero: 12.5 gives 13, -12.5 gives -13.
    EXPECT_EQ(lagerko::chartDataText({{u"2021"_s, n("12.5")}, {u"2022"_s, n("-12.5")}, {u"2023"_s, n("1234567.499")}}),
              QByteArray(" \tVrednost\r\n"
                         "2021                          \t13\r\n"
                         "2022                          \t-13\r\n"
                         "2023                          \t1234567\r\n"));
    // A negative value that rounds to zero must lose its minus sign.
    EXPECT_EQ(lagerko::chartDataText({{u"-0.4"_s, n("-0.4")}}).split('\t').last(), QByteArray("0\r\n"));
    // a label is cut at its field's 30 characters
    const QByteArray longLabel = lagerko::chartDataText({{QString(40, u'X'), 1}});
    EXPECT_EQ(longLabel, QByteArray(" \tVrednost\r\n") + QByteArray(30, 'X') + "\t1\r\n");

    // Reading back drops the label padding but can't restore decimals, so 12.5 returns as 13.
    const QList<ChartPoint> back = lagerko::chartDataRows(lagerko::chartDataText({{u"2021"_s, n("12.5")}, {u"ŠKODA"_s, 7}}));
    EXPECT_EQ(back, (QList<ChartPoint>{{u"2021"_s, 13}, {u"ŠKODA"_s, 7}}));
}

// 255 rows are taken, 256 refused with the data fed before kept; the record
// (kind and data) is read back as written, as at the next start.
TEST(ChartRecordTest, TheRecordKeepsKindAndLastData)
{
    QTemporaryDir folder;
    // A folder without a record gives the defaults, a bar chart with only the heading line, and no
    // error.
    lagerko::ChartRecord fresh = lagerko::readChartRecord(folder.path());
    EXPECT_EQ(fresh.kind, ChartKind::Bar);
    EXPECT_EQ(fresh.data, lagerko::chartDataText({}));

    QList<ChartPoint> rows;
    for (int i = 0; i < lagerko::kMaxChartRows; ++i)
        rows.append({QString::number(i), i});
    lagerko::ChartRecord r;
    ASSERT_TRUE(lagerko::feedChart(r, rows));
    const QByteArray fed = r.data;
    EXPECT_EQ(lagerko::chartDataRows(fed).size(), 255);
    rows.append({u"256"_s, 256});
    EXPECT_FALSE(lagerko::feedChart(r, rows));
    EXPECT_EQ(r.data, fed);

    r.kind = ChartKind::Pie;
    lagerko::writeChartRecord(folder.path(), r);
    const lagerko::ChartRecord again = lagerko::readChartRecord(folder.path());
    EXPECT_EQ(again.kind, ChartKind::Pie);
    EXPECT_EQ(again.data, fed);

    // The parent folder exists but the subfolder doesn't: writing must throw.
    QTemporaryDir gone;
    const QString missing = gone.path() + u"/nema"_s;
    EXPECT_THROW(lagerko::writeChartRecord(missing, r), core::AppError);
}

TEST(ChartRecordTest, ProbaInTheOrderAppended)
{
    testsupport::TestDatabase scratch{data::Driver::Sqlite};
    auto db = scratch.connect(u"scratch"_s);
    lagerko::fillProba(*db, {{u"2021"_s, n("1.5")}, {u"2020"_s, n("-2")}});
    // The second fill replaces the first one's rows, and B stays ahead of A because nothing is
    // sorted. Decimals survive here, unlike in the data text.
    lagerko::fillProba(*db, {{u"B"_s, n("3.25")}, {u"A"_s, 4}});
    EXPECT_EQ(lagerko::probaRows(*db), (QList<ChartPoint>{{u"B"_s, n("3.25")}, {u"A"_s, 4}}));
}

}  // namespace
