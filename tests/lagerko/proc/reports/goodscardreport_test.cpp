/*
 * Checks the card of one article in one warehouse: which documents stand on it, in what order, and
 * how quantity and money run from row to row. The fixture's constructor stores lines of article A
 * in every source table through line(), level() and transfer(); robkar then builds the card, and
 * shown() and totals() turn it into text. The expected figures all come from that one set of rows,
 * so a row added or changed there moves the running balances in both tests. The second test
 * compares the card with the stock azuriraj computes from the same documents.
 */
#include "../receipts/receiptsfixture.h"
#include "common/trade/recompute.h"
#include "lagerko/proc/reports/goodscardreport.h"

using namespace lagerko;
using namespace Qt::StringLiterals;

namespace {

const QDate kOd(2026, 3, 1), kDo(2026, 3, 31);
const QDate d1(2026, 3, 2), d2(2026, 3, 5), d3(2026, 3, 9);

// "dokument brdok ulaz izlaz pcena duguje potrazuje stanje saldo"
QStringList shown(const GoodsCard &card)
{
    // Quantities are shown without decimals and money with two. The partner's name and the
    // purchase price are not in this text and are checked on single rows instead.
    QStringList out;
    for (const GoodsCardRow &r : card.rows)
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                   .arg(r.dokument, r.brdok, r.ukolicina.toString(0), r.ikolicina.toString(0), r.pcena.toString(2),
                        r.duguje.toString(2), r.potrazuje.toString(2), r.stanje.toString(0), r.saldo.toString(2));
    return out;
}

QString totals(const GoodsCard &c)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(c.ulaz.toString(0), c.izlaz.toString(0), c.stanje.toString(0), c.duguje.toString(2), c.potrazuje.toString(2),
             c.saldo.toString(2));
}

}  // namespace

// Every source in warehouses 01 and 02 (and a transfer between 02 and 03):
// only the chosen warehouse's lines stand on its card.
class GoodsCardReportTest : public ReceiptsFixture {
protected:
    GoodsCardReportTest()
    {
        line("kalkstav", "01", "000030", QDate(2026, 2, 20), "5", "10", "000007");  // before the period
        level("01", "NV000001", d1, "3");                                         // before any movement
        line("vrdstav", "01", "000003", d2, "1", "12", "000007");
        // Costing 000060 is stored before 000041 on the same day, yet the card must list 000041
        // first, so the order of insertion cannot stand in for the document order.
        line("kalkstav", "01", "000060", d2, "4", "11", "000007");
        line("fakstav", "01", "000050", d2, "2", "15", "000008", "N");  // not taken off stock; rabat 10
        line("kalkstav", "01", "000041", d2, "10", "10", "000007");
        level("01", "NV000041", d2, "2.5");  // just before costing 000041
        // Warehouse 01 sees the first transfer as an issue of 3 and the second as a receipt of 2;
        // the third does not touch it and must stay off its card.
        transfer("000007", "01", "02", "3");
        transfer("000008", "02", "01", "2");
        transfer("000009", "02", "03", "1");
        for (const char *m : {"01", "02"}) {
            // m[1] is the last digit of the warehouse, so 01 and 02 get different document numbers
            // and a line on the wrong card can be recognised.
            for (const char *t : {"lomstav", "ifakstav", "vrkstav", "kalostav", "revstav"})
                line(t, m, m[1] == '1' ? "000001" : "000011", d3, "1", "9", "000008");
            // In 01 this line has quantity 0 and still gets a row on the card, with the balance
            // unchanged.
            line("vrdstav", m, "000012", d3.addDays(1), m[1] == '1' ? "0" : "1", "9", "000008");
        }
        line("kalkstav", "02", "000041", d2, "7", "10", "000007");
        line("fakstav", "02", "000051", d2, "1", "15", "000008");
        level("02", "NV000099", d3, "1");
        level("01", "NV000099", d3, "2.5");
        // a loan an internal note took over by then holds no stock
        insert("zagrev", {{"brdok", txt("000002")}, {"oznaka", txt("D")}, {"datint", QDate(2026, 3, 10)}});
        line("revstav", "01", "000002", d3, "1", "9", "000008");
        // The second test reads the recomputed quantities from these two rows.
        for (const char *m : {"01", "02"})
            insert("zalihe", {{"magacin", txt(m)}, {"sifra", txt("A")}});
    }
    void line(const char *table, const char *magacin, const char *brdok, QDate datum, const char *kolicina, const char *pcena,
              const char *kupdob, const char *razduz = "D")
    {
        // razduz is not part of this insert; it is written below for fakstav alone, so the
        // argument has no effect for other tables.
        const qint64 id = insert(table, {{"magacin", txt(magacin)}, {"brdok", txt(brdok)}, {"sifrob", txt("A")}, {"datum", datum},
                                         {"kolicina", txt(kolicina)}, {"pcena", txt(pcena)}, {"kupdob", txt(kupdob)}});
        // The comparison needs std::string, since == on two const char pointers would compare
        // addresses and not text.
        if (std::string(table) == "kalkstav")
            db().exec(u"UPDATE kalkstav SET ncena = 8 WHERE id = ?"_s, {id});
        if (std::string(table) == "fakstav")
            db().exec(u"UPDATE fakstav SET rabat = 10, razduz = ? WHERE id = ?"_s, {txt(razduz), id});
    }
    void level(const char *magacin, const char *brdok, QDate datum, const char *marza)
    {
        // The stored quantity of 100 must not reach the card: a levelling is valued on the stock
        // held at its place in the order, as the 0, 1 and 9 in the expected rows show.
        insert("nivstav", {{"magacin", txt(magacin)}, {"brdok", txt(brdok)}, {"sifrob", txt("A")}, {"datum", datum},
                           {"kolicina", txt("100")}, {"marza", txt(marza)}});
    }
    void transfer(const char *brdok, const char *from, const char *to, const char *kolicina)
    {
        insert("mskalkstav", {{"magacin", txt(from)}, {"magacinz", txt(to)}, {"brdok", txt(brdok)}, {"sifrob", txt("A")},
                              {"datum", d3}, {"kolicina", txt(kolicina)}, {"pcena", txt("10")}, {"ncena", txt("8")}});
    }
};

TEST_P(GoodsCardReportTest, EverySourceOfTheWarehouseInTheDaysOrder)
{
    const GoodsCard card = robkar(db(), u"01"_s, u"A"_s, kOd, kDo, CardKinds::All);
    EXPECT_EQ(shown(card), (QStringList{
                               u"Nivelacija NV000001 0 0 3.00 0.00 0.00 0 0.00"_s,
                               // a VRD before the costings; a levelling before the costing it names; the invoice
                               // after the lower-numbered costing, before the higher one
                               u"VRD 000003 1 0 12.00 0.00 0.00 1 0.00"_s,
                               u"Nivelacija NV000041 1 0 2.50 2.50 0.00 1 2.50"_s,
                               u"Kalkulacij 000041 10 0 10.00 100.00 0.00 11 102.50"_s,
                               u"Faktura 000050 0 2 15.00 0.00 30.00 9 72.50"_s,
                               u"Kalkulacij 000060 4 0 11.00 44.00 0.00 13 116.50"_s,
                               u"Medjusklad 000007 0 3 10.00 0.00 0.00 10 116.50"_s,
                               u"Medjusklad 000008 2 0 10.00 0.00 0.00 12 116.50"_s,
                               u"LOM 000001 1 0 9.00 0.00 0.00 13 116.50"_s,
                               u"Int.otpre. 000001 0 1 9.00 0.00 0.00 12 116.50"_s,
                               u"Int.otprre 000001 0 1 9.00 0.00 0.00 11 116.50"_s,
                               u"VRK 000001 0 1 9.00 0.00 0.00 10 116.50"_s,
                               u"KALO 000001 0 1 9.00 0.00 0.00 9 116.50"_s,
                               u"Nivelacija NV000099 9 0 2.50 22.50 0.00 9 139.00"_s,
                               u"VRD 000012 0 0 9.00 0.00 0.00 9 139.00"_s,
                           }));
    // Receipts are 1 + 10 + 4 + 2 + 1 = 18, less the 3 transferred out, which gives 15. Issues are
    // the invoice's 2, counted although its razduz is N and without its rabat, and four single
    // pieces. Money is 2.50 + 100 + 44 + 22.50 = 169 against 2 × 15 = 30.
    EXPECT_EQ(totals(card).toStdString(), "15 6 9 169.00 30.00 139.00");
    EXPECT_EQ(card.rows[4].nazdob, u"ZANATLIJA"_s);
    EXPECT_EQ(card.rows[3].ncena, dec("8"));
    EXPECT_TRUE(card.rows[6].nazdob.isEmpty());  // transfers and levellings carry no partner

    // receipts: the transfer out under "Izlaz", taken from the received total
    const GoodsCard in = robkar(db(), u"01"_s, u"A"_s, kOd, kDo, CardKinds::Receipts);
    EXPECT_EQ(in.rows.size(), 10);
    // With no issues taken off, NV000099 finds 15 pieces and adds 37.50 where the full card has
    // 22.50, so 2.50 + 100 + 44 + 37.50 = 184.
    EXPECT_EQ(totals(in).toStdString(), "15 0 15 184.00 0.00 184.00");  // the last levelling on 15 held
    // issues: the stock runs negative
    const GoodsCard out = robkar(db(), u"01"_s, u"A"_s, kOd, kDo, CardKinds::Issues);
    // The 3 pieces transferred out belong to the receipts and are missing here, otherwise the
    // stock would end at -9.
    EXPECT_EQ(shown(out).last().toStdString(), "KALO 000001 0 1 9.00 0.00 0.00 -6 -30.00");
    EXPECT_EQ(totals(out).toStdString(), "0 6 -6 0.00 30.00 -30.00");

    // An empty article code and a period that ends before it starts both give a card without rows.
    EXPECT_TRUE(robkar(db(), u"01"_s, QString(), kOd, kDo, CardKinds::All).rows.isEmpty());
    EXPECT_TRUE(robkar(db(), u"01"_s, u"A"_s, kDo, kOd, CardKinds::All).rows.isEmpty());
}

// From the first movement to today the card of each warehouse ends on the
// recomputed stock.
TEST_P(GoodsCardReportTest, FromTheFirstMovementItEndsOnTheRecomputedStock)
{
    // The stored documents run to 10 March 2026, so the figures below count on a system date no
    // earlier than that.
    const QDate today = QDate::currentDate();
    for (const char *m : {"01", "02"}) {
        ASSERT_TRUE(azuriraj(s, QString::fromLatin1(m), today));
        const Decimal stock = Decimal::fromVariant(db().scalar(u"SELECT ukol - ikol FROM zalihe WHERE magacin = ? AND sifra = 'A'"_s,
                                                               {QString::fromLatin1(m)}));
        const GoodsCard card = robkar(db(), QString::fromLatin1(m), u"A"_s, QDate(2026, 1, 1), today, CardKinds::All);
        EXPECT_EQ(card.stanje, stock) << m;
        // This holds with transfers out as well, because they lower ulaz and do not raise izlaz.
        EXPECT_EQ(card.stanje, card.ulaz - card.izlaz) << m;
    }
    // The costing of 5 from February joins the 9 of the March card. That card started from zero
    // and carried nothing over from before its first day.
    EXPECT_EQ(robkar(db(), u"01"_s, u"A"_s, QDate(2026, 1, 1), today, CardKinds::All).stanje, dec("14"));
}

INSTANTIATE_TEST_SUITE_P(Engines, GoodsCardReportTest, testing::ValuesIn(testsupport::kDrivers), engineName);
