#include "common/trade/invoicelines.h"
#include "lagerko/proc/sales/servicelines.h"

#include <gtest/gtest.h>

using core::Decimal;
using namespace lagerko;
using namespace trade;

namespace {

Decimal dec(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

LineInput article(const char *kolicina, const char *ncena, const char *pcena, const char *rabat, const char *stopa)
{
    LineInput in;
    in.sifrob = QStringLiteral("A1");
    in.kolicina = dec(kolicina);
    in.ncena = dec(ncena);
    in.npcena = dec(pcena);
    in.pcena = dec(pcena);
    in.rabat = dec(rabat);
    in.stopa = dec(stopa);
    return in;
}

}  // namespace

TEST(GoodsLine, StoresTheValuesOfTheLineBoxes)
{
    // Stock row nabcen 80, procen 100; rabat 10, rate 20, two pieces.
    struct {
        const char *name;
        bool vat;
        const char *typed;  // final price typed over the computed one, or none
        const char *ncena;
        const char *cenasapor, *porez, *pvrednost, *marza, *storedNcena;
    } cases[] = {
        {"with VAT, on the discounted price", true, nullptr, "80", "108", "36", "216", "12.5", "80"},
        {"without VAT", false, nullptr, "80", "90", "0", "180", "12.5", "80"},
        {"typed final price: the VAT it holds", true, "100", "80", "100", "33.33", "200", "12.5", "80"},
        {"no purchase price stays 0", true, nullptr, "0", "108", "36", "216", "100", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LineInput in = article("2", c.ncena, "100", "10", "20");
        if (c.typed)
            in.cenasapor = dec(c.typed);
        const std::optional<InvoiceLine> l = goodsLine(in, c.vat);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->cenasapor, dec(c.cenasapor));
        EXPECT_EQ(l->porez, dec(c.porez));
        EXPECT_EQ(l->pvrednost, dec(c.pvrednost));
        EXPECT_EQ(l->marza, dec(c.marza));
        EXPECT_EQ(l->ncena, dec(c.storedNcena));
        EXPECT_EQ(l->pcena, dec("100"));
        EXPECT_EQ(l->rabat, dec("10"));
    }
}

TEST(GoodsLine, NothingIsWrittenWithoutArticleQuantityOrFinalPrice)
{
    LineInput noArticle = article("2", "80", "100", "0", "20");
    noArticle.sifrob = QStringLiteral("  ");
    LineInput typedZero = article("2", "80", "100", "0", "20");
    typedZero.cenasapor = Decimal();
    for (const LineInput &in : {noArticle, article("0", "80", "100", "0", "20"), article("1", "80", "0", "0", "20"), typedZero})
        EXPECT_FALSE(goodsLine(in, true));
}

TEST(GoodsLine, RoundsToTheColumns)
{
    const std::optional<InvoiceLine> l = goodsLine(article("3", "0.3", "0.333333333", "0", "20"), true);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->pcena, dec("0.333333"));
    EXPECT_EQ(l->cenasapor, dec("0.4"));  // 0.3333336 at six decimals
    EXPECT_EQ(l->porez, dec("0.2"));
    EXPECT_EQ(l->marza, dec("11.11"));
}

TEST(LineTotals, AreTheSumsOfTheStoredLines)
{
    // A typed final price of 100 on 2 x 100 less 10 %: the value is the line's 200, not 216,
    // and its VAT the 33.33 that 200 holds at 20 %.
    LineInput typed = article("2", "80", "100", "10", "20");
    typed.cenasapor = dec("100");
    const QList<InvoiceLine> lines{*goodsLine(typed, true), *goodsLine(article("1", "50", "60", "0", "10"), true)};
    EXPECT_EQ(lines[0].porez, dec("33.33"));
    const LineTotals t = lineTotals(lines, true);
    EXPECT_EQ(t.nabavna, dec("210"));
    EXPECT_EQ(t.rabat, dec("20"));
    EXPECT_EQ(t.prodajna, dec("266"));
    EXPECT_EQ(t.porez, dec("39.33"));
    EXPECT_EQ(t.marza, dec("16.67"));
    EXPECT_EQ(t.amounts.osn18, dec("166.67"));
    EXPECT_EQ(t.amounts.osn8, dec("60"));
}

TEST(LineTotals, OfTheStoredNoteLineOfTheExample)
{
    InvoiceLine l;
    l.kolicina = 2;
    l.pcena = 100;
    l.rabat = 10;
    l.ncena = 80;
    l.stopa = 20;
    l.porez = 36;
    l.cenasapor = 108;
    // The VAT is the 36 that 2 x 90 carries at 20 %, the amount the print shows.
    const LineTotals t = lineTotals({l}, true);
    EXPECT_EQ(t.nabavna, dec("160"));
    EXPECT_EQ(t.rabat, dec("20"));
    EXPECT_EQ(t.prodajna, dec("216"));
    EXPECT_EQ(t.porez, dec("36"));
    EXPECT_EQ(t.marza, dec("20"));
}

TEST(ShortageCheck, CountsTheLinesOwnEarlierQuantity)
{
    struct {
        const char *onHand, *earlier, *kolicina;
        bool passes;
    } cases[] = {
        {"10", "0", "10", true},
        {"10", "0", "10.001", false},
        {"3", "5", "7", true},  // a line of 5 rewritten to 7
        {"3", "5", "8.001", false},
        {"0", "0", "0.001", false},  // no stock row
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.onHand) + "+" + c.earlier + " for " + c.kolicina);
        EXPECT_EQ(enoughStock(dec(c.kolicina), availableForLine(dec(c.onHand), dec(c.earlier))), c.passes);
    }
    EXPECT_EQ(shortageText(), QStringLiteral("Nema dovoljno robe na lageru!"));
}

TEST(VatClasses, LowerAndHigher)
{
    for (const char *r : {"8", "10"})
        EXPECT_TRUE(lowerVatRate(dec(r)) && !higherVatRate(dec(r))) << r;
    for (const char *r : {"18", "20"})
        EXPECT_TRUE(higherVatRate(dec(r)) && !lowerVatRate(dec(r))) << r;
    for (const char *r : {"0", "5", "19"})
        EXPECT_FALSE(lowerVatRate(dec(r)) || higherVatRate(dec(r))) << r;
}

TEST(PurchasePrices, ShowFromLevelTenOn)
{
    for (const auto &[prio, shown] : {std::pair{3, false}, {9, false}, {10, true}, {12, true}})
        EXPECT_EQ(showsPurchasePrices(prio), shown) << prio;
}

TEST(ServiceLines, PriceWithVatValuesAndTotals)
{
    const auto line = [](const char *kolicina, const char *pcena, const char *stopa, const char *typed = nullptr) {
        ServiceLineInput in;
        in.stavka = QStringLiteral("Servis\nzamena ulja");
        in.kolicina = dec(kolicina);
        in.pcena = dec(pcena);
        in.stopa = dec(stopa);
        if (typed)
            in.cenasapor = dec(typed);
        return serviceLine(in);
    };
    EXPECT_EQ(line("1", "100.000", "20").cenasapor, dec("120"));
    const ServiceLine typed = line("2", "100", "20", "118");
    EXPECT_EQ(typed.cenasapor, dec("118"));
    EXPECT_EQ(typed.pvrednost, dec("236"));
    EXPECT_EQ(typed.porez, dec("40"));
    EXPECT_EQ(typed.stavka, QStringLiteral("Servis\nzamena ulja"));

    QList<ServiceLine> lines{line("2", "100", "20")};
    EXPECT_EQ(lines[0].pvrednost, dec("240"));
    EXPECT_EQ(serviceNetValue(lines), dec("200"));  // "Prodajna vrednost:" is the net value
    lines.append(line("1", "50", "10"));
    lines.removeLast();
    EXPECT_EQ(serviceNetValue(lines), dec("200.00"));
    EXPECT_EQ(serviceValue(lines), dec("240.00"));
}
