/*
 * Checks how stock lines are valued. The first test compares the rows of lineValuations, in order,
 * with a literal list and values a sample line of each table through stockValue. The second pins
 * down the rounding of single values, their reversal and the refusal of an unknown table name.
 */
#include "common/trade/valuation.h"

#include "common/core/apperror.h"

#include <gtest/gtest.h>

using namespace trade;

// Every line table that moves stock, the side of each warehouse it moves,
// and the value of a line of 3 at ncena 80, pcena 100 and rabat 10 (a
// costing's and a transfer's ncena is already after their rabat).
TEST(Valuation, OneTableOfEveryLineTable)
{
    struct Case {
        const char *table;
        StockSide side;
        const char *warehouse;
        bool sold;
        const char *value;
    };
    const Case cases[] = {
        {"kalkstav", StockSide::Receipt, "magacin", false, "240.00"},
        {"mskalkstav", StockSide::Receipt, "magacinz", false, "240.00"},
        {"vrdstav", StockSide::Receipt, "magacin", false, "240.00"},
        {"lomstav", StockSide::Receipt, "magacin", false, "240.00"},
        {"fakstav", StockSide::Issue, "magacin", true, "240.00"},
        {"ifakstav", StockSide::Issue, "magacin", true, "300.00"},
        {"revstav", StockSide::Issue, "magacin", true, "300.00"},
        {"vrkstav", StockSide::Issue, "magacin", true, "300.00"},
        {"mskalkstav", StockSide::Issue, "magacin", false, "240.00"},
        {"kalostav", StockSide::Issue, "magacin", true, "300.00"},
    };
    const auto table = lineValuations();
    // Stops the test on a size mismatch, since the loop indexes cases by the size of the other
    // table and would read past its end.
    ASSERT_EQ(table.size(), std::size(cases));
    for (size_t i = 0; i < table.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.table);
        EXPECT_EQ(table[i].table, QString::fromLatin1(c.table));
        EXPECT_EQ(table[i].side, c.side);
        EXPECT_EQ(table[i].warehouse, QString::fromLatin1(c.warehouse));
        EXPECT_EQ(table[i].sold, c.sold);
        EXPECT_EQ(stockValue(table[i].table, 3, 80, 100).toString(2), QString::fromLatin1(c.value));
    }
}

TEST(Valuation, ALineIsRoundedToTheValueAndTakenBackExactly)
{
    const Decimal kolicina = Decimal::fromString(u"1.5"), ncena = Decimal::fromString(u"0.01"),
                  pcena = Decimal::fromString(u"0.33333");
    // 1.5 x 0.01 = 0.015, which has to become 0.02.
    EXPECT_EQ(stockValue(u"fakstav", kolicina, ncena, pcena).toString(2), QStringLiteral("0.02"));
    // The negated line must give exactly the opposite, -0.02. Rounding -0.015 upwards would give
    // -0.01 and leave 0.01 behind after a reversal.
    EXPECT_EQ(stockValue(u"fakstav", -kolicina, ncena, pcena).toString(2), QStringLiteral("-0.02"));
    // This table is valued at pcena: 1.5 x 0.33333 = 0.499995, so 0.50.
    EXPECT_EQ(stockValue(u"ifakstav", kolicina, ncena, pcena).toString(2), QStringLiteral("0.50"));
    EXPECT_THROW(stockValue(u"fakostav", kolicina, ncena, pcena), core::AppError);
}
