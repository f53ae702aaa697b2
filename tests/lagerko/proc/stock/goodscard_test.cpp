/*
 * Checks how the movements of one article become a goods card. buildCard takes lines in any order,
 * keeps those of the warehouse and period, walks them by date with a running stock and value, and
 * inserts a levelling row wherever the price changes. The table of cases feeds it lines made in
 * memory. CardReadTest stores documents in the database instead, and compares the card of a single
 * article with one built from a read of the whole warehouse.
 */
#include "../receipts/receiptsfixture.h"
#include "lagerko/proc/stock/goodscard.h"

using namespace lagerko;
using namespace Qt::StringLiterals;

namespace {

// Prices come from text, so they are exact decimals; a double could not hold every five-decimal
// price.
Decimal dec(const char *s)
{
    return Decimal::fromString(QString::fromLatin1(s));
}

// The card's period. Lines dated in February or April fall outside it.
const QDate kOd(2024, 3, 1), kDo(2024, 3, 31);

// Purchase and selling price are set equal and the article is A throughout. For a transfer,
// magacin is the warehouse that gives and magacinz the one that receives; other kinds leave
// magacinz empty.
CardLine line(CardKind kind, qint64 id, const QDate &datum, const char *brdok, const char *kolicina, const char *pcena,
              const char *rabat = "0", const char *magacin = "01", const char *magacinz = "")
{
    CardLine l;
    l.kind = kind;
    l.id = id;
    l.sifrob = QStringLiteral("A");
    l.datum = datum;
    l.brdok = QString::fromLatin1(brdok);
    l.kolicina = dec(kolicina);
    l.pcena = dec(pcena);
    l.ncena = dec(pcena);
    l.rabat = dec(rabat);
    l.magacin = QString::fromLatin1(magacin);
    l.magacinz = QString::fromLatin1(magacinz);
    return l;
}

// A row as "dokument brdok ulaz izlaz cena duguje potrazuje stanje saldo".
QString shown(const GoodsCardRow &r)
{
    // Quantities are shown whole and money with two decimals, which keeps the expected rows short.
    // Substituting all nine texts in one call leaves a percent sign inside one of them alone.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
        .arg(r.dokument, r.brdok, r.ukolicina.toString(0), r.ikolicina.toString(0), r.pcena.toString(2),
             r.duguje.toString(2), r.potrazuje.toString(2), r.stanje.toString(0), r.saldo.toString(2));
}

// An empty procen stands for an article without a stock row. The expected rows include the
// levelling and closing rows that buildCard adds.
struct Case {
    const char *name;
    QList<CardLine> lines;
    CardOptions options;
    std::optional<Decimal> procen;
    QStringList rows;
    const char *totals;  // ulaz izlaz stanje duguje potrazuje saldo
};

// A levelling row's number tells what caused it: K- before a receipt, R- before an issue, Z-
// before the closing row. The prefix counts towards the nine characters of the column, so
// LONGNUMBER appears as LONGNUMBE in its own row and as R-LONGNUM in the levelling.
TEST(GoodsCard, Cases)
{
    using K = CardKind;
    // The cards differ in their edges. With no stock row, the screen card closes at price 0 and
    // levels the whole value away, while the levelling card has no closing row. A transfer out is
    // a negative receipt on the screen card and an issue on the regeneration card. A line of
    // quantity 0 is dropped from the first and kept on the second.
    const QDate d5(2024, 3, 5), d9(2024, 3, 9);
    // The second case in numbers: 5 at 10 make 50. The invoice sells at 10 less 10 % = 9, so the 5
    // in stock are levelled by -1 each, leaving 45. Selling 2 takes 18 and leaves 27. The closing
    // price of 10 lifts the remaining 3 by 1 each to 30. Debits are 50 - 5 + 3 = 48, and 48 - 18 =
    // 30 is the balance. The invoice is listed first in the input, so the walk has to sort by
    // date.
    const Case cases[] = {
        {"no line in the period: only the closing row",
         {line(K::Costing, 1, QDate(2024, 2, 1), "000001", "5", "10"), line(K::Invoice, 2, QDate(2024, 4, 1), "000002", "1", "10")},
         screenCard(CardKinds::All),
         dec("12"),
         {u"Stanje STANJE 0 0 12.00 0.00 0.00 0 0.00"_s},
         "0 0 0 0.00 0.00 0.00"},
        {"a costing at 10, an invoice at 10 less 10 %, closing at 10",
         {line(K::Invoice, 7, d9, "000031", "2", "10", "10"), line(K::Costing, 3, d5, "000041", "5", "10")},
         screenCard(CardKinds::All),
         dec("10"),
         {u"Kalkulacij 000041 5 0 10.00 50.00 0.00 5 50.00"_s, u"Nivelacija R-000031 5 0 -1.00 -5.00 0.00 5 45.00"_s,
          u"Faktura 000031 0 2 9.00 0.00 18.00 3 27.00"_s, u"Nivelacija Z-STANJE 3 0 1.00 3.00 0.00 3 30.00"_s,
          u"Stanje STANJE 0 0 10.00 0.00 0.00 3 30.00"_s},
         "5 2 3 48.00 18.00 30.00"},
        {"two rows of one date at different prices: kind order, the levelling between them",
         {line(K::Vrd, 1, d5, "000002", "1", "12"), line(K::Costing, 9, d5, "000001", "2", "10")},
         screenCard(CardKinds::Receipts),
         dec("12"),
         {u"Kalkulacij 000001 2 0 10.00 20.00 0.00 2 20.00"_s, u"Nivelacija K-000002 2 0 2.00 4.00 0.00 2 24.00"_s,
          u"VRD 000002 1 0 12.00 12.00 0.00 3 36.00"_s, u"Stanje STANJE 0 0 12.00 0.00 0.00 3 36.00"_s},
         "3 0 3 36.00 0.00 36.00"},
        {"transfers out of and into the warehouse; others' pass",
         {line(K::Transfer, 1, d5, "000003", "3", "10", "0", "02", "01"), line(K::Transfer, 2, d9, "000004", "1", "10", "0", "01", "03"),
          line(K::Transfer, 3, d9, "000005", "1", "10", "0", "02", "03"), line(K::Invoice, 4, d9, "000006", "1", "10", "0", "02")},
         screenCard(CardKinds::All),
         std::nullopt,
         {u"Medjusklad 000003 3 0 10.00 30.00 0.00 3 30.00"_s, u"Medjusklad 000004 -1 0 10.00 -10.00 0.00 2 20.00"_s,
          u"Nivelacija Z-STANJE 2 0 -10.00 -20.00 0.00 2 0.00"_s, u"Stanje STANJE 0 0 0.00 0.00 0.00 2 0.00"_s},
         "2 0 2 0.00 0.00 0.00"},
        {"receipts only: the issues are absent from the walk and the stock",
         {line(K::Costing, 1, d5, "000001", "4", "10"), line(K::Invoice, 2, d9, "000031", "1", "8")},
         screenCard(CardKinds::Receipts),
         dec("10"),
         {u"Kalkulacij 000001 4 0 10.00 40.00 0.00 4 40.00"_s, u"Stanje STANJE 0 0 10.00 0.00 0.00 4 40.00"_s},
         "4 0 4 40.00 0.00 40.00"},
        {"a long source number is cut to nine characters; a loan moves no value",
         {line(K::Costing, 1, d5, "000001", "4", "10"), line(K::Loan, 2, d9, "LONGNUMBER", "1", "8")},
         screenCard(CardKinds::All),
         dec("8"),
         {u"Kalkulacij 000001 4 0 10.00 40.00 0.00 4 40.00"_s, u"Nivelacija R-LONGNUM 4 0 -2.00 -8.00 0.00 4 32.00"_s,
          u"Int.otprre LONGNUMBE 0 1 8.00 0.00 0.00 3 32.00"_s, u"Stanje STANJE 0 0 8.00 0.00 0.00 3 32.00"_s},
         "4 1 3 32.00 0.00 32.00"},
        {"a costing of quantity 0 stays off the card",
         {line(K::Costing, 1, d5, "000001", "0", "99"), line(K::Costing, 2, d9, "000002", "1", "10")},
         screenCard(CardKinds::All),
         dec("10"),
         {u"Kalkulacij 000002 1 0 10.00 10.00 0.00 1 10.00"_s, u"Stanje STANJE 0 0 10.00 0.00 0.00 1 10.00"_s},
         "1 0 1 10.00 0.00 10.00"},
        {"regeneration: every date, a transfer out issued, prices before the rabat, no closing row",
         {line(K::Costing, 1, QDate(2020, 1, 1), "000001", "0", "10"), line(K::Transfer, 2, d5, "000007", "1", "12", "0", "01", "02"),
          line(K::Invoice, 3, d9, "000031", "1", "12", "50")},
         regenerationCard(),
         dec("99"),
         {u"Kalkulacij 000001 0 0 10.00 0.00 0.00 0 0.00"_s, u"Nivelacija R-000007 0 0 2.00 0.00 0.00 0 0.00"_s,
          u"Medjusklad 000007 0 1 12.00 0.00 12.00 -1 -12.00"_s, u"Faktura 000031 0 1 12.00 0.00 12.00 -2 -24.00"_s},
         "0 2 -2 0.00 24.00 -24.00"},
        {"levelling card: W's stock before the period at its last price; a change at the first row",
         {line(K::Costing, 1, QDate(2024, 1, 5), "000001", "5", "10"), line(K::Invoice, 2, QDate(2024, 2, 5), "000031", "1", "11"),
          line(K::Costing, 3, QDate(2024, 1, 9), "000002", "0", "50"), line(K::Costing, 4, d5, "000003", "2", "12")},
         levellingCard(),
         dec("12"),
         {u"Poc.stanje POCETNO 4 0 11.00 44.00 0.00 4 44.00"_s, u"Nivelacija K-000003 4 0 1.00 4.00 0.00 4 48.00"_s,
          u"Kalkulacij 000003 2 0 12.00 24.00 0.00 6 72.00"_s, u"Stanje STANJE 0 0 12.00 0.00 0.00 6 72.00"_s},
         "2 0 6 72.00 0.00 72.00"},
        {"levelling card without a stock row: no closing levelling",
         {line(K::Costing, 1, d5, "000001", "5", "10")},
         levellingCard(),
         std::nullopt,
         {u"Kalkulacij 000001 5 0 10.00 50.00 0.00 5 50.00"_s},
         "5 0 5 50.00 0.00 50.00"},
    };
    for (const Case &c : cases) {
        // Puts the case's name into the failure message, since all cases share the same checks.
        SCOPED_TRACE(c.name);
        const GoodsCard card = buildCard(c.lines, {QStringLiteral("01"), kOd, kDo, c.options, c.procen});
        QStringList rows;
        for (const GoodsCardRow &r : card.rows)
            rows << shown(r);
        EXPECT_EQ(rows, c.rows);
        // A levelling row shows the stock it revalues in the receipt column, but the quantity
        // total leaves it out: in the second case 5 and not 5 + 5 + 3. The opening row of the
        // levelling card is left out too, though its value counts in the debits: 44 + 4 + 24 = 72.
        EXPECT_EQ(QStringLiteral("%1 %2 %3 %4 %5 %6")
                      .arg(card.ulaz.toString(0), card.izlaz.toString(0), card.stanje.toString(0), card.duguje.toString(2),
                           card.potrazuje.toString(2), card.saldo.toString(2)),
                  QString::fromLatin1(c.totals));
        // Numbering runs from 1 without gaps, over levelling and closing rows as well.
        for (qsizetype i = 0; i < card.rows.size(); ++i)
            EXPECT_EQ(card.rows[i].rb, i + 1);
    }
}

TEST(GoodsCard, LevellingRowHoldsBothPrices)
{
    // The raw prices differ at three points, but at five decimals the second costing and the
    // closing price agree. Only one levelling is due, which gives four rows: costing, levelling,
    // costing, closing.
    const GoodsCard card = buildCard({line(CardKind::Costing, 1, QDate(2024, 3, 2), "000001", "1", "10.000004"),
                                 line(CardKind::Costing, 2, QDate(2024, 3, 3), "000002", "1", "10.000006")},
                                {QStringLiteral("01"), kOd, kDo, screenCard(CardKinds::All), dec("10.00001")});
    // prices compared as stored, at five decimals: 10.00000, 10.00001, 10.00001
    ASSERT_EQ(card.rows.size(), 4);
    // The levelling stands before the document that brings the new price and takes over its date.
    // brdok carries the prefix, pravdok the document's own number.
    const GoodsCardRow &n = card.rows[1];
    EXPECT_TRUE(n.levelling());
    EXPECT_EQ(n.brdok, u"K-000002"_s);
    EXPECT_EQ(n.pravdok, u"000002"_s);
    // nivscen is the price before the change, nivncen the one after it.
    EXPECT_EQ(n.nivscen, dec("10"));
    EXPECT_EQ(n.nivncen, dec("10.00001"));
    EXPECT_EQ(n.datum, QDate(2024, 3, 3));
}

// The reader against the stored tables.
class CardReadTest : public ReceiptsFixture {};

TEST_P(CardReadTest, ReadsTheLinesOfTheWarehouseWithPartners)
{
    const QDate d(2024, 3, 5);
    insert("kalkstav", {{"magacin", txt("01")}, {"brdok", txt("000041")}, {"sifrob", txt("A")}, {"datum", d},
                        {"kupdob", txt("000007")}, {"kolicina", 5}, {"ncena", 8}, {"pcena", 10}});
    // Same document number in another warehouse: its 50 pieces must not reach the card of 01.
    insert("kalkstav", {{"magacin", txt("02")}, {"brdok", txt("000041")}, {"sifrob", txt("A")}, {"datum", d},
                        {"kolicina", 50}, {"ncena", 8}, {"pcena", 10}});
    // Stored under the giving warehouse 02, so the reader must also look for 01 as the receiver.
    insert("mskalkstav", {{"magacin", txt("02")}, {"magacinz", txt("01")}, {"brdok", txt("000003")}, {"sifrob", txt("A")},
                          {"datum", d}, {"kolicina", 2}, {"ncena", 8}, {"pcena", 10}});
    insert("fakstav", {{"magacin", txt("01")}, {"brdok", txt("000031")}, {"sifrob", txt("A")}, {"datum", d.addDays(1)},
                       {"kupdob", txt("000008")}, {"kolicina", 1}, {"pcena", 10}, {"rabat", 10}});
    // a loan an internal note took over holds no stock; another does
    insert("zagrev", {{"brdok", txt("000001")}, {"oznaka", txt("D")}});
    insert("zagrev", {{"brdok", txt("000002")}});
    for (const char *n : {"000001", "000002"})
        insert("revstav", {{"magacin", txt("01")}, {"brdok", txt(n)}, {"sifrob", txt("A")}, {"datum", d.addDays(2)},
                           {"kolicina", 1}, {"pcena", 10}});
    // Differs from the last document's price of 10, which forces the closing levelling.
    insert("zalihe", {{"magacin", txt("01")}, {"sifra", txt("A")}, {"procen", 9}});

    const GoodsCard card = goodsCard(db(), QStringLiteral("01"), QStringLiteral("A"), QDate(2024, 3, 1), QDate(2024, 3, 31),
                                screenCard(CardKinds::All));
    QStringList rows;
    for (const GoodsCardRow &r : card.rows)
        rows << r.dokument + u' ' + r.brdok + u' ' + r.nazdob;
    // The price goes from 10 to 9 with the invoice's rabat, back to 10 with the loan and to 9 at
    // the close, hence three levellings. Rows without a partner end in a blank because the name is
    // empty.
    EXPECT_EQ(rows, (QStringList{u"Kalkulacij 000041 DOBAVLJAC DOO"_s, u"Medjusklad 000003 "_s, u"Nivelacija R-000031 "_s,
                                 u"Faktura 000031 ZANATLIJA"_s, u"Nivelacija R-000002 "_s, u"Int.otprre 000002 "_s, u"Nivelacija Z-STANJE "_s,
                                 u"Stanje STANJE "_s}));
    // 5 from the costing and 2 from the transfer, less 1 invoiced and 1 on loan; the loan that was
    // taken over is not subtracted.
    EXPECT_EQ(card.stanje, dec("5"));

    // every article of the warehouse in one read gives the same lines
    const QHash<QString, QList<CardLine>> all = warehouseCardLines(db(), QStringLiteral("01"), QDate(), QDate(2024, 3, 31));
    // This read starts from a null date, so the period is applied by buildCard alone. The price
    // comes from warehousePrices instead of the single article's stock row.
    const GoodsCard same = buildCard(all.value(QStringLiteral("A")), {QStringLiteral("01"), QDate(2024, 3, 1), QDate(2024, 3, 31),
                                                                screenCard(CardKinds::All), warehousePrices(db(), u"01"_s).value(u"A"_s)});
    EXPECT_EQ(same.rows.size(), card.rows.size());
    // The closing levelling is part of the balance, so equal balances also mean that both ways
    // found the same price.
    EXPECT_EQ(same.saldo, card.saldo);
}

INSTANTIATE_TEST_SUITE_P(Engines, CardReadTest, testing::ValuesIn(testsupport::kDrivers), engineName);

}  // namespace
