/*
 * Checks how the prices of a costing line follow from one another, without a database. Leaving a
 * box puts the typed value into the chain's LinePrices and runs that box's step, which works out
 * the next boxes, so the order of the steps matters. Further tests cover the header's VAT classes,
 * whose sums give the dependent cost coefficient, the rounding of a line at its commit, the
 * totals, and the buffer that numbers the lines.
 */
#include "lagerko/proc/receipts/costingline.h"
#include "lagerko/proc/receipts/pricechain.h"
#include "common/data/entrylines.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lagerko;

namespace {

// An unreadable number is reported with its text, and the test goes on with whatever was parsed.
Decimal d(const char *s)
{
    bool ok = false;
    const Decimal v = Decimal::fromString(QString::fromLatin1(s), &ok);
    EXPECT_TRUE(ok) << s;
    return v;
}

// The boxes of the lines page, in the order the chain passes them.
enum class Box { Kolicina, Strana, Dobavljac, Iznos, Rabat, Fakturna, Zavisni, Nabavna, Marza, Mp, Vp };

// Gives a reference into the prices. Dobavljac and Iznos share dobcen: the older entry's amount is
// typed there and the step turns it into a unit price in the same place.
Decimal &field(LinePrices &p, Box b)
{
    switch (b) {
    case Box::Kolicina: return p.kolicina;
    case Box::Strana: return p.ceneur;
    case Box::Dobavljac: case Box::Iznos: return p.dobcen;
    case Box::Rabat: return p.rabat;
    case Box::Fakturna: return p.fakcena;
    case Box::Zavisni: return p.zavtros;
    case Box::Nabavna: return p.ncena;
    case Box::Marza: return p.marza;
    case Box::Mp: return p.mpcena;
    case Box::Vp: return p.pcena;
    }
    return p.kolicina;
}

// The line box a step leaves: the older entry's amount is typed into the
// supplier's price box.
QString boxField(Box b)
{
    // Indexed by the value of Box, so the names must stay in the order of the enum; dobcen stands
    // twice, for Dobavljac and Iznos.
    static const char *const names[] = {"kolicina", "ceneur", "dobcen", "dobcen", "rabat", "fakcena",
                                        "zavtros",  "ncena",  "marza",  "mpcena", "pcena"};
    return QString::fromLatin1(names[int(b)]);
}

// Leaving a box, as the entry does: what was typed goes in, then the step
// the chain's table gives the box runs.
void leave(PriceChain &chain, const ChainContext &c, Box b, const char *typed)
{
    // With nothing typed the map stays empty and the step works from the value the chain already
    // holds, as when the user only passes through the box.
    QVariantMap typedOver;
    if (typed)
        typedOver.insert(boxField(b), QVariant::fromValue(d(typed)));
    EXPECT_TRUE(chain.leave(boxField(b), typedOver, c)) << boxField(b).toStdString();
}

struct Expect {
    Box box;
    const char *value;
};
struct Step {
    Box box;
    const char *typed;  // nullptr: left as it stands
    // Only the boxes named here are compared after the step; an empty list means the step just
    // prepares a later one.
    std::vector<Expect> then;
};
struct ChainCase {
    const char *name;
    CostingKind kind;
    const char *uvecanje, *stopa, *carinski;
    const char *proposedVp;  // the article's wholesale price, proposed into "VP cena:"
    std::vector<Step> steps;
    const char *storedMargin;  // the margin the commit stores
};

}  // namespace

// Each chain's worked examples, typed box by box.
TEST(PriceChain, BoxByBox)
{
    using enum Box;
    const CostingKind D = CostingKind::Domestic, U = CostingKind::Import, S = CostingKind::Older;
    // The first case in full: 100 less 10 % is 90, 5 % of that is 4.5, and together they make a
    // purchase price of 94.5. The proposed 100 is only 5.82 % above it, so the margin becomes 10,
    // the wholesale price 94.5 x 1.10 = 103.95 and the retail price 103.95 x 1.20 = 124.74.
    // Leaving the retail price divides by 1.20 and comes back to 103.95.
    const ChainCase cases[] = {
        {"domestic worked line", D, "0.05", "20", "0", "100",
         {{Kolicina, "10", {}},
          {Dobavljac, "100", {{Nabavna, "10"}}},
          {Rabat, "10", {{Fakturna, "90"}}},
          {Fakturna, nullptr, {{Zavisni, "4.5"}}},
          {Zavisni, nullptr, {{Nabavna, "94.5"}}},
          {Nabavna, nullptr, {{Marza, "10"}}},  // 5.82 raised to the floor
          {Marza, nullptr, {{Mp, "124.74"}, {Vp, "103.95"}}},
          {Mp, nullptr, {{Vp, "103.95"}}}},
         "10"},
        {"domestic margin floor then the margin", D, "0", "20", "0", "104",
         {{Nabavna, "100", {{Marza, "10"}}}, {Marza, nullptr, {{Vp, "110"}, {Mp, "132"}}}}, "10"},
        {"domestic margin typed", D, "0", "20", "0", "0",
         {{Nabavna, "100", {}}, {Marza, "25", {{Mp, "150"}, {Vp, "125"}}}}, "25"},
        {"domestic wholesale typed over", D, "0", "20", "0", "0",
         {{Nabavna, "100", {}}, {Marza, "25", {}}, {Vp, "118", {{Mp, "150"}}}}, "18"},
        {"domestic below the purchase price", D, "0", "20", "0", "0", {{Nabavna, "100", {}}, {Vp, "90", {}}}, "-10"},
        {"domestic without purchase price", D, "0", "20", "0", "50", {{Nabavna, "0", {{Marza, "100"}}}}, "100"},
        {"domestic no quantity keeps the purchase price", D, "0", "20", "0", "0",
         {{Nabavna, "7", {}}, {Kolicina, "0", {}}, {Dobavljac, "100", {{Nabavna, "7"}}}}, "-100"},
        {"import worked line", U, "0.125", "20", "0", "42",
         {{Dobavljac, "40", {}},
          {Rabat, "10", {{Fakturna, "36"}}},
          {Fakturna, nullptr, {{Zavisni, "4.5"}}},
          {Zavisni, nullptr, {{Nabavna, "40.5"}}},
          {Nabavna, nullptr, {{Marza, "10"}}},  // 3.70 raised
          {Marza, nullptr, {{Vp, "44.55"}}}},
         "10"},
        {"import foreign price at the customs rate", U, "0", "20", "117.5", "0",
         {{Strana, "2", {{Dobavljac, "235"}}}, {Strana, "0", {{Dobavljac, "235"}}}, {Rabat, "0", {{Fakturna, "235"}}},
          {Fakturna, nullptr, {{Zavisni, "0"}}}, {Zavisni, nullptr, {{Nabavna, "235"}}}},
         "-100"},
        {"import margin raised, wholesale typed below", U, "0", "20", "0", "42",
         {{Nabavna, "40", {{Marza, "10"}}}, {Marza, nullptr, {{Vp, "44"}}}, {Vp, "41", {}}}, "2.5"},
        {"import NC 0, margin 0 keeps the wholesale price", U, "0", "20", "0", "42",
         {{Nabavna, "0", {{Marza, "100"}}}, {Marza, "0", {{Vp, "42"}}}}, "100"},
        {"older: the supplier's amount of the line is turned into a unit price", S, "0", "20", "0", "95",
         {{Kolicina, "10", {}},
          {Iznos, "1000", {{Dobavljac, "100"}, {Nabavna, "100"}}},
          {Rabat, "10", {{Fakturna, "90"}}},
          {Fakturna, nullptr, {{Zavisni, "0"}}},
          {Zavisni, "3", {{Nabavna, "93"}}},
          {Nabavna, nullptr, {{Marza, "2.1505376"}}},  // no floor in this entry
          {Marza, "20", {{Vp, "111.6"}}}},
         "20"},
        {"older: with no quantity the amount stays the price", S, "0", "20", "0", "0",
         {{Nabavna, "5", {}}, {Iznos, "500", {{Dobavljac, "500"}, {Nabavna, "5"}}}}, "-100"},
        {"older: the dependent cost from the coefficient", S, "0.05", "20", "0", "0",
         {{Kolicina, "4", {}}, {Iznos, "400", {}}, {Rabat, "0", {}}, {Fakturna, nullptr, {{Zavisni, "5"}}},
          {Zavisni, nullptr, {{Nabavna, "105"}}}, {Nabavna, nullptr, {{Marza, "-100"}}}},
         "-100"},
    };
    // Some rules the cases hold: a wholesale price typed last may go below the margin floor (41
    // over 40 stores 2.5) and leaves the retail price as it was. A foreign price of 0 does not
    // wipe out the supplier's price. With no quantity nothing is divided and the purchase price
    // stays. A purchase price of 0 gives a margin of 100, and a wholesale price of 0 over a real
    // purchase price gives -100.
    for (const ChainCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ChainContext ctx{c.kind, d(c.uvecanje), d(c.stopa), d(c.carinski)};
        PriceChain chain(c.kind);
        LinePrices &p = chain.prices();
        // Set before the first step, because leaving the purchase price works out the margin from
        // this price.
        p.pcena = d(c.proposedVp);
        for (const Step &step : c.steps) {
            leave(chain, ctx, step.box, step.typed);
            // The comparison is made at nine places, while the older entry's margin is expected as
            // 2.1505376. (95 - 93) / 93 is 2.150537634 %, so the chain itself has to round the
            // margin to seven places.
            for (const Expect &e : step.then)
                EXPECT_EQ(field(p, e.box).rounded(9), d(e.value)) << "after box " << int(step.box) << ", box " << int(e.box);
        }
        // The stored margin is worked out from the final purchase and wholesale prices, not taken
        // from the margin box: with 25 typed and then a wholesale price of 118 over 100, it is 18.
        EXPECT_EQ(committedMargin(p).rounded(2), d(c.storedMargin).rounded(2));
    }
}

// Each kind's boxes in the order they are passed; a box of another kind's
// chain is not in it.
TEST(PriceChain, TheTableOfEachKind)
{
    const auto fields = [](CostingKind k) {
        QStringList f;
        for (const ChainStep &s : priceChain(k))
            f << s.field;
        return f.join(u' ').toStdString();
    };
    // The domestic chain has the retail price and no foreign price; the other two have it the
    // other way round.
    EXPECT_EQ(fields(CostingKind::Domestic), "paketa kolicina dobcen rabat fakcena zavtros ncena marza mpcena pcena");
    EXPECT_EQ(fields(CostingKind::Import), "paketa kolicina ceneur dobcen rabat fakcena zavtros ncena marza pcena");
    EXPECT_EQ(fields(CostingKind::Older), "paketa kolicina ceneur dobcen rabat fakcena zavtros ncena marza pcena");
    PriceChain chain(CostingKind::Import);
    // A field outside the chain is refused with false, be it another kind's box or no price box at
    // all.
    EXPECT_FALSE(chain.leave(QStringLiteral("mpcena"), {}, {}));
    EXPECT_FALSE(chain.leave(QStringLiteral("sifrob"), {}, {}));

    // the older entry's amount box shows the foreign price at the customs rate
    PriceChain older(CostingKind::Older);
    // The supplier's price is not typed here: leaving the foreign price works it out as 2 x 117.5
    // = 235.
    older.leave(QStringLiteral("ceneur"), {{QStringLiteral("ceneur"), QVariant::fromValue(d("2"))}},
                {CostingKind::Older, {}, {}, d("117.5")});
    EXPECT_EQ(older.values().value(QStringLiteral("dobcen")).value<Decimal>(), d("235"));
}

TEST(PriceChain, PackagesGiveTheQuantity)
{
    PriceChain chain(CostingKind::Domestic);
    LinePrices &p = chain.prices();
    // Set straight through the reference, without running a step, so that only the package box is
    // under test.
    p.kolicina = 3;
    const auto packages = [&](int n) {
        chain.leave(QStringLiteral("paketa"), {{QStringLiteral("paketa"), QVariant::fromValue(Decimal(n))}}, {});
    };
    packages(4);  // no package quantity: the quantity as typed
    EXPECT_EQ(p.kolicina, Decimal(3));
    // From here the quantity is packages times ambkol, 4 x 5 = 20, and it replaces the typed 3.
    p.ambkol = 5;
    packages(4);
    EXPECT_EQ(p.kolicina, Decimal(20));
    p.ambkol = d("12");
    packages(5);
    EXPECT_EQ(p.kolicina, Decimal(60));
}

TEST(PriceChain, CoefficientOfDependentCosts)
{
    // Dependent costs divided by the invoice amount, kept to nine places: 500 / 10000 = 0.05 and 1
    // / 3 = 0.333333333. An invoice amount of 0 gives 0 instead of a division by zero.
    struct Case { const char *faktura, *zavisni, *koef; } cases[] = {
        {"10000", "500", "0.05"}, {"10000", "1250", "0.125"}, {"0", "500", "0"}, {"10000", "0", "0"}, {"3", "1", "0.333333333"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dependentCostCoefficient(d(c.faktura), d(c.zavisni)), d(c.koef)) << c.faktura << " " << c.zavisni;
}

// The header's VAT classes: proposals at each class's rate, a typed VAT kept
// until its base is left again, and the sums and coefficient of this costing.
TEST(CostingHeaderClasses, ProposeTheVatAndSum)
{
    using enum ClassBox;
    // The number in a box name is not always its rate: the z classes named 8 and 18 propose 10 %
    // and 20 %, while the i classes do use 8 % and 18 %.
    struct Case { ClassBox base; const char *amount; ClassBox vat; const char *proposed; } cases[] = {
        {zo5, "1000", zp5, "50"},     {zo8, "1000", zp8, "100"},     {zo18, "1000", zp18, "200"},
        {zto18, "500", ztp18, "100"}, {io5, "1000", ip5, "50"},      {io8, "1000", ip8, "80"},
        {io18, "1000", ip18, "180"},  {ito18, "1000", itp18, "180"},
    };
    for (const Case &c : cases) {
        CostingHeader h;
        h.leaveClassBox(c.base, d(c.amount));
        EXPECT_EQ(h.amount(c.vat), d(c.proposed)) << classField(c.base).toStdString();
        EXPECT_EQ(h.pdv(), d(c.proposed));
    }

    // The z and zt amounts go into different sums: zo8 and zo0 make the supplier's 10000, zto0 and
    // zto18 make the dependent 500, and 500 / 10000 is the coefficient 0.05. The VAT is the typed
    // 99.99 plus 20 % of 200, that is 139.99.
    CostingHeader h;
    h.leaveClassBox(zo8, d("1000"));
    h.leaveClassBox(zp8, d("99.99"));  // typed over the proposal
    h.leaveClassBox(zo0, d("9000"));
    h.leaveClassBox(zto0, d("300"));
    h.leaveClassBox(zto18, d("200"));
    h.leaveClassBox(io0, d("0"));
    EXPECT_EQ(h.amount(zp8), d("99.99"));
    EXPECT_EQ(h.pdv(), d("139.99"));
    EXPECT_EQ(h.dobavljac, d("10000"));
    EXPECT_EQ(h.zavisni, d("500"));
    EXPECT_EQ(h.uvecanje(), d("0.05"));
    h.leaveClassBox(zo8, d("1000"));  // the base left again proposes again
    EXPECT_EQ(h.amount(zp8), d("100"));
    EXPECT_EQ(CostingHeader{}.uvecanje(), Decimal());  // another costing starts from its own amounts
}

TEST(CostingLineCommit, RoundsEachValueToItsField)
{
    CostingHeader h;
    h.euro = d("117.12345");
    h.dolar = d("108.5");
    // The blank after the code is there on purpose: the committed line must carry it trimmed.
    CostingLineEntry e{QStringLiteral("1001 "), QStringLiteral("Filter ulja"), QStringLiteral("kom"), QStringLiteral("20"), d("20"), {}};
    e.prices.kolicina = 10;
    e.prices.dobcen = 100;
    e.prices.rabat = 10;
    e.prices.zavtros = d("4.5");
    e.prices.ncena = d("94.5");
    // The wrong 5 must not reach the line: (103.95 - 94.5) / 94.5 gives 10.
    e.prices.marza = 5;  // worked out again at the commit
    e.prices.mpcena = d("124.74");
    e.prices.pcena = d("103.95");
    e.prices.ceneur = 7;
    const std::optional<CostingLine> l = costingLine(h, e);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->sifrob, QStringLiteral("1001"));
    EXPECT_EQ(l->marza, Decimal(10));
    EXPECT_EQ(l->pcena, d("103.95"));
    EXPECT_EQ(l->mpcena, d("124.74"));
    EXPECT_EQ(l->ncena, d("94.5"));
    // The tax contained in the purchase price, not added on top of it: 94.5 x 20 / 120 = 15.75.
    EXPECT_EQ(l->porez, d("15.75"));
    EXPECT_EQ(l->zavtros, d("4.5"));
    EXPECT_EQ(l->dobcen, Decimal(100));
    // Rates are kept to four places, with the half rounded up.
    EXPECT_EQ(l->euro, d("117.1235"));
    EXPECT_EQ(l->ceneur, Decimal());  // the domestic entry has no foreign price

    // The same entry is committed under another kind, so the retail price still in it has to be
    // dropped and the foreign price, dropped before, is now kept.
    h.kind = CostingKind::Import;
    e.prices.ncena = 120;
    e.prices.pcena = d("133.333333");
    const std::optional<CostingLine> u = costingLine(h, e);
    EXPECT_EQ(u->porez, Decimal(20));
    EXPECT_EQ(u->mpcena, Decimal());  // import lines carry no retail price
    EXPECT_EQ(u->ceneur, Decimal(7));
    // The wholesale price is kept to five places and the margin to two: 13.33333 / 120 is 11.11 %.
    EXPECT_EQ(u->pcena, d("133.33333"));
    EXPECT_EQ(u->marza, d("11.11"));

    e.sifrob = QStringLiteral("   ");
    EXPECT_FALSE(costingLine(h, e));  // no article: nothing to commit
}

TEST(CostingLineCommit, TotalsCountTheQuantities)
{
    // The tax per line is left unset, so the total has to come from the purchase value and the
    // rate: 1890 x 20 / 120 = 315. The margin total is 2079 - 1890 = 189.
    CostingLine a;
    a.kolicina = 10;
    a.ncena = d("94.5");
    a.pcena = d("103.95");
    a.stopa = 20;
    CostingLine b = a;
    b.kolicina = 10;
    const CostingTotals t = lineTotals(QList<CostingLine>{a, b});
    EXPECT_EQ(t.snvre, Decimal(1890));
    EXPECT_EQ(t.srab, Decimal());
    EXPECT_EQ(t.spvre, Decimal(2079));
    EXPECT_EQ(t.smar, Decimal(189));
    EXPECT_EQ(t.ukupor, Decimal(315));

    // 10 x 40 stays 400; taking the 10 % off once more would give 360.
    CostingLine r;  // purchase value at ncena, which is already after the rabat
    r.kolicina = 10;
    r.ncena = 40;
    r.rabat = 10;
    EXPECT_EQ(lineTotals(QList<CostingLine>{r}).snvre, Decimal(400));
}

TEST(LineBuffer, ACommitTwiceIsOneLine)
{
    // A commit needs startNew or startChange before it and returns the index of the line it wrote,
    // or -1 when neither was called. Indexes count from 0, the numbers in rb from 1.
    data::LineBuffer<CostingLine> b;
    CostingLine l;
    l.sifrob = QStringLiteral("A");
    EXPECT_EQ(b.commit(l), -1);  // before "Unos stavke": nothing
    EXPECT_TRUE(b.isEmpty());

    b.startNew();
    EXPECT_EQ(b.currentRb(), 1);
    EXPECT_EQ(b.commit(l), 0);
    l.kolicina = 5;
    EXPECT_EQ(b.commit(l), 0);  // leaving "VP cena:" again rewrites the line
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b.lines()[0].kolicina, Decimal(5));

    for (const char *code : {"B", "C"}) {
        b.startNew();
        l.sifrob = QString::fromLatin1(code);
        b.commit(l);
    }
    ASSERT_TRUE(b.startChange(1));
    l.sifrob = QStringLiteral("B2");
    b.commit(l);
    EXPECT_EQ(b.lines()[1].sifrob, QStringLiteral("B2"));
    EXPECT_EQ(b.lines()[1].rb, 2);

    b.remove(1);  // the changed line goes: its change ends, the others are numbered again
    EXPECT_EQ(b.mode(), data::EntryLines::Mode::None);
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b.lines()[1].sifrob, QStringLiteral("C"));
    EXPECT_EQ(b.lines()[1].rb, 2);
    // Two lines are left, so the new one gets number 3, and index 2 is past the end and cannot be
    // changed.
    b.startNew();
    EXPECT_EQ(b.currentRb(), 3);
    EXPECT_FALSE(b.startChange(2));
}
