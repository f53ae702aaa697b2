/*
 * Checks the price arithmetic of a costing on plain values, with no database or form. A LinePrices
 * is filled box by box and each "after" function derives further figures from those already set,
 * so the order of the calls matters. costingLine then turns the prices into a line and
 * costingTotals sums the lines. Nearly every expected figure follows from one worked line.
 */
#include "common/trade/costing.h"
#include "zuzaro/proc/receipts/costing.h"

#include <gtest/gtest.h>

using core::Decimal;
using namespace zuzaro;
using namespace Qt::StringLiterals;

namespace {

Decimal d(const char *s)
{
    return Decimal::fromString(QString::fromLatin1(s));
}

// The line of the example: euro price 100 at a ratio of 0.1 and 20 %,
// rabat 10 and margin 25, two units.
LinePrices typedLine(const char *kolicina = "2")
{
    LinePrices p;
    p.ceneur = d("100");
    p.kolicina = d(kolicina);
    // The ratio is 50 / 500 = 0.1, so the purchase price is 100 * 1.1 * 1.2 = 132, VAT included.
    // Rabat and margin have to be set before afterMargin, which goes from 132 to 118.8 and on to
    // 148.5.
    afterTariff(p, trade::dependentCostCoefficient(d("500"), d("50")), d("20"));
    p.rabat = d("10");
    p.marza = d("25");
    afterMargin(p);
    return p;
}

}  // namespace

// Each step of the chain as its box is left, and the figures of a line and
// of its costing.
TEST(CostingPrices, FollowTheChainFromTheEuroPriceToTheStockPrice)
{
    struct Case {
        const char *what;
        Decimal got, expected;
    };
    // The chain backwards: 150 / 118.8 = 1.2626..., a margin of 26.26 %.
    LinePrices typed150 = typedLine();
    typed150.pcena = d("150");
    afterStockPrice(typed150);
    const CostingLine line = costingLine(u"A1"_s, u"ULJE"_s, u"KOM"_s, u"20"_s, d("20"), typedLine());
    const CostingTotals t = costingTotals({line});
    // The entry shows the VAT contained in the price before the rabat, 132 * 20 / 120 = 22, not
    // multiplied by the two units. The stored VAT comes from the posted price: 118.8 * 20 / 120 =
    // 19.80 a unit, 39.60 for both.
    const Case cases[] = {
        {"ratio 50 / 500", trade::dependentCostCoefficient(d("500"), d("50")), d("0.1")},
        {"ratio without an invoice amount", trade::dependentCostCoefficient(d("0"), d("50")), d("0")},
        {"ratio without dependent costs", trade::dependentCostCoefficient(d("500"), d("0")), d("0")},
        {"purchase price", typedLine().ncena, d("132")},
        {"stock price", typedLine().pcena, d("148.5")},
        {"margin from a typed stock price", typed150.marza.rounded(2), d("26.26")},
        {"margin stored", costingLine({}, {}, {}, {}, d("20"), typed150).marza, d("26.26")},
        {"line VAT on the gross price", line.porez, d("22")},
        {"net purchase value", t.snvre, d("237.6")},
        {"rabat value", t.srab, d("26.4")},
        {"value at stock price", t.spvre, d("297")},
        {"margin value", t.smar, d("59.4")},
        {"VAT total as the entry shows it", t.ukupor, d("22")},
        {"posted price", postedPrice(line), d("118.8")},
        {"stored VAT of a unit", storedVat(line), d("19.80")},
        {"stored VAT of the header", t.porez, d("39.60")},
        {"VAT on the net purchase value", purchaseValueVat({line}), d("47.52")},
        {"price before the rabat read back", priceBeforeRabat(d("118.8"), d("10")), d("132")},
        {"price before a rabat of 100", priceBeforeRabat(d("0"), d("100")), d("0")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what << ": " << c.got.toString().toStdString();
}

// With ncena at zero there is nothing to divide by, so the margin is set to 100.
TEST(CostingPrices, MarginWithoutAPurchasePriceIsAHundred)
{
    LinePrices p;
    p.pcena = d("50");
    afterStockPrice(p);
    EXPECT_EQ(p.marza, d("100"));
}

