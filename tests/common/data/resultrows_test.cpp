#include "common/data/resultrows.h"

#include <gtest/gtest.h>

using core::Decimal;

// The rows come in the items' order whether they are made on one thread or
// on several, each with the values of its own item.
TEST(RowsMadeAtOnce, KeepTheItemsOrderOnOneThreadAndOnSeveral)
{
    for (const qsizetype count : {qsizetype(0), qsizetype(3), qsizetype(45'001)}) {
        SCOPED_TRACE(count);
        const QList<QVariantMap> rows = data::rowsMadeAtOnce(count, [](qsizetype i, data::SharedDecimals &shared) {
            return data::rowOf({{QStringLiteral("broj"), QString::number(i)}, {QStringLiteral("iznos"), shared(Decimal(i % 3))}});
        });
        ASSERT_EQ(rows.size(), count);
        for (qsizetype i = 0; i < count; ++i) {
            ASSERT_EQ(rows[i].value(QStringLiteral("broj")).toString(), QString::number(i));
            ASSERT_EQ(rows[i].value(QStringLiteral("iznos")).value<Decimal>(), Decimal(i % 3));
        }
    }
}
