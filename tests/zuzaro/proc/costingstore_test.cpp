/*
 * Runs the storing of costings against a trade and a service container on each engine, and reads
 * the tables back with plain SQL. A costing goes in through saveCosting, which writes the header
 * to zagkalk, the lines to kalkstav and the quantities and prices to zalihe; loadCosting,
 * costingPrint and deleteCosting then work from those rows. The last argument of saveCosting is
 * true for a new number and false for a costing already stored. The tests also cover refusals, two
 * workstations on one number, the payments and the claim held while a costing is open for change.
 */
#include "common/trade/editclaim.h"
#include "common/trade/recompute.h"
#include "workshopfixture.h"
#include "zuzaro/proc/receipts/costingsession.h"
#include "zuzaro/proc/receipts/costingstore.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <atomic>

using core::Decimal;
using namespace zuzaro;
using namespace Qt::StringLiterals;

namespace {

Decimal d(const char *s)
{
    return Decimal::fromString(QString::fromLatin1(s));
}

// The tests share the fixture's session `s`, and its messages are collected in `ui`, so a test can
// check both the tables and what the user was told.
class CostingStoreTest : public WorkshopFixture {
protected:
    // No stock row is seeded here: a save makes the missing zalihe row itself, and a test that
    // needs a retail price inserts its own row first.
    CostingStoreTest()
    {
        trade().exec(u"INSERT INTO roba (sifrob, naziv, jm) VALUES ('A1', 'ULJE MOTORNO', 'L')"_s);
        trade().exec(u"INSERT INTO magacin (magacin, naziv) VALUES ('01', 'CENTRALA'), ('02', 'SERVIS')"_s);
        trade().exec(u"INSERT INTO kupdob (kupdob, naziv, adresa, mesto) VALUES ('00012', 'AGRO DOO', 'PUT 1', 'SOMBOR')"_s);
    }

    // The example's costing: two units at a euro price of 100, 20 %, rabat 10, margin 25.
    static Costing example(const QString &brdok = u"K1"_s, const QString &magacin = u"01"_s)
    {
        // The line's ncena is the price before the rabat with VAT in it, 100 * 1.1 * 1.2 = 132,
        // where 0.1 is zavisni 50 over danska 500. The stock price is 132 less 10 % and plus 25 %,
        // 148.5. Nothing is recalculated for a test that changes these fields later, so it has to
        // set each one it relies on.
        Costing c;
        c.header.brdok = brdok;
        c.header.magacin = magacin;
        c.header.datum = c.header.valuta = QDate(2024, 3, 1);
        c.header.kupdob = u"00012"_s;
        c.header.nazdob = u"AGRO DOO"_s;
        c.header.euro = d("117.2");
        c.header.zavisni = d("50");
        c.header.danska = d("500");
        c.header.banka = d("100");
        c.header.dobavljac = d("150");
        LinePrices p;
        p.ceneur = d("100");
        p.kolicina = d("2");
        p.ncena = d("132");
        p.rabat = d("10");
        p.marza = d("25");
        p.pcena = d("148.5");
        c.lines << costingLine(u"A1"_s, u"ULJE MOTORNO"_s, u"L"_s, u"20"_s, d("20"), p);
        c.lines.back().rb = 1;
        return c;
    }

    // Gives the first record as field name to value, and an empty map when the query finds none.
    // Further records are ignored, so the query has to name a single row.
    QVariantMap row(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q = trade().exec(sql, binds);
        QVariantMap r;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                r.insert(q.record().fieldName(i), q.value(i));
        return r;
    }
    QVariantMap stock(const char *magacin = "01")
    {
        return row(u"SELECT ukol, uvrednost, nabcen, procen, mpcena FROM zalihe WHERE magacin = ? AND sifra = 'A1'"_s,
                   {QString::fromLatin1(magacin)});
    }
    Decimal number(const QVariantMap &r, const char *field) { return Decimal::fromVariant(r.value(QString::fromLatin1(field))); }
    int count(const QString &sql) { return trade().scalar(sql).toInt(); }
};

}  // namespace

// A save posts the net price, a second save of the same costing changes no
// stock figure, and the delete takes back exactly what was posted.
TEST_P(CostingStoreTest, SaveResaveAndDeleteMoveTheStockOnce)
{
    // The stock row exists beforehand with a retail price, so that the save can be seen to update
    // the row and leave mpcena alone.
    trade().exec(u"INSERT INTO zalihe (magacin, sifra, mpcena) VALUES ('01', 'A1', 199)"_s);
    ASSERT_EQ(saveCosting(s, example(), true), CostingWrite::Written);

    // Used after the first save and again after the second. The value is 2 * 118.8 = 237.6; a
    // second save that did not take back its first posting would show a quantity of 4.
    const auto expectPosted = [&] {
        const QVariantMap z = stock();
        EXPECT_EQ(number(z, "ukol"), d("2"));
        EXPECT_EQ(number(z, "uvrednost"), d("237.6"));
        EXPECT_EQ(number(z, "nabcen"), d("118.8"));
        EXPECT_EQ(number(z, "procen"), d("148.5"));
        EXPECT_EQ(number(z, "mpcena"), d("199"));  // the retail price stays
    };
    expectPosted();
    // The stored line carries the price after the rabat, 132 - 13.2 = 118.8, and the VAT contained
    // in it, 118.8 * 20 / 120 = 19.80, unlike the entry with its 132 and 22.
    const QVariantMap line = row(u"SELECT ncena, porez, pcena, rabat, marza, zavtros FROM kalkstav WHERE brdok = 'K1'"_s);
    EXPECT_EQ(number(line, "ncena"), d("118.8"));
    EXPECT_EQ(number(line, "porez"), d("19.80"));
    const QVariantMap header = row(u"SELECT nvred, rabat, pvred, marza, porez, banka, dobavljac, danska, zavisni, uvoz "
                                   "FROM zagkalk WHERE brdok = 'K1'"_s);
    // The header holds totals for two units: rabat 2 * 13.2 = 26.4, stock value 2 * 148.5 = 297,
    // margin 297 - 237.6 = 59.4 and VAT 2 * 19.80 = 39.60.
    EXPECT_EQ(number(header, "nvred"), d("237.6"));
    EXPECT_EQ(number(header, "rabat"), d("26.4"));
    EXPECT_EQ(number(header, "pvred"), d("297"));
    EXPECT_EQ(number(header, "marza"), d("59.4"));
    EXPECT_EQ(number(header, "porez"), d("39.60"));
    EXPECT_EQ(number(header, "danska"), d("500"));
    EXPECT_EQ(header.value(u"uvoz"_s).toString().trimmed(), QString());

    // loaded again, the entry shows the price before the rabat
    const std::optional<Costing> loaded = loadCosting(trade(), u"01"_s, u"K1"_s);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->lines.size(), 1);
    // The table holds 118.8, so loading has to divide by 0.9 to get 132 back. If it did not, the
    // save below would take the rabat off a second time.
    EXPECT_EQ(loaded->lines[0].ncena, d("132"));
    EXPECT_EQ(loaded->lines[0].porez, d("22"));
    EXPECT_EQ(loaded->lines[0].naziv, u"ULJE MOTORNO"_s);
    // The example never sets the town; it comes from the partner row the fixture inserted.
    EXPECT_EQ(loaded->header.mesto, u"SOMBOR"_s);
    ASSERT_EQ(saveCosting(s, *loaded, false), CostingWrite::Written);
    expectPosted();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM kalkstav"_s), 1);

    ASSERT_EQ(deleteCosting(s, u"01"_s, u"K1"_s), CostingWrite::Written);
    EXPECT_EQ(number(stock(), "ukol"), d("0"));
    EXPECT_EQ(number(stock(), "uvrednost"), d("0"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM kalkstav"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM zagkalk"_s), 0);
    EXPECT_TRUE(ui.messages.empty());
}

// The trade program's recompute finds the stock as the saves left it: two
// costings, the later-dated one stored first, one of them saved again.
TEST_P(CostingStoreTest, TheTradeRecomputeChangesNothing)
{
    trade().exec(u"INSERT INTO zalihe (magacin, sifra, mpcena) VALUES ('01', 'A1', 199)"_s);
    // K2 has the later date but is stored before K1, so the order of saving and the order of dates
    // differ. Its own quantity, rabat and stock price make a mix-up of the two visible.
    Costing later = example(u"K2"_s);
    later.header.datum = QDate(2024, 4, 1);
    later.lines[0].kolicina = d("3");
    later.lines[0].rabat = d("5");
    later.lines[0].pcena = d("160");
    ASSERT_EQ(saveCosting(s, later, true), CostingWrite::Written);
    ASSERT_EQ(saveCosting(s, example(), true), CostingWrite::Written);
    // K2 is saved again as it was loaded, which makes it both the later-dated costing and the one
    // stored last.
    ASSERT_EQ(saveCosting(s, *loadCosting(trade(), u"01"_s, u"K2"_s), false), CostingWrite::Written);

    const QVariantMap saved = stock();
    // The closing date lies well after both costings, so the recompute takes in both of them.
    ASSERT_TRUE(trade::azuriraj(s, u"01"_s, QDate(2030, 12, 31)));
    const QVariantMap recomputed = stock();
    for (const char *field : {"ukol", "uvrednost", "nabcen", "procen", "mpcena"})
        EXPECT_EQ(number(recomputed, field), number(saved, field)) << field;
    // 2 units of K1 and 3 of K2; the repeated save of K2 adds nothing.
    EXPECT_EQ(number(saved, "ukol"), d("5"));
    EXPECT_EQ(number(saved, "procen"), d("160"));  // the costing stored last
}

// A delete whose stock row is missing says so and removes the line all the same.
TEST_P(CostingStoreTest, DeleteWithoutAStockRowIsTold)
{
    ASSERT_EQ(saveCosting(s, example(), true), CostingWrite::Written);
    // Takes away the stock row that the save has just made, so the delete finds nothing to
    // subtract from.
    trade().exec(u"DELETE FROM zalihe"_s);
    ASSERT_EQ(deleteCosting(s, u"01"_s, u"K1"_s), CostingWrite::Written);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].second, u"Nesto nije u redu sa bazom zaliha"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM kalkstav"_s), 0);
    // The delete does not put a row with negative figures in place of the missing one.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM zalihe"_s), 0);
}

// A costing the trade program has locked or posted is neither changed nor deleted.
TEST_P(CostingStoreTest, LockedOrPostedCostingIsRefused)
{
    for (const char *flag : {"zakljucan", "knjizen"}) {
        // Both rounds use the number K1, so the tables are emptied first: otherwise the second
        // save would be refused as a taken number and the stock would carry over.
        trade().exec(u"DELETE FROM zagkalk"_s);
        trade().exec(u"DELETE FROM kalkstav"_s);
        trade().exec(u"DELETE FROM zalihe"_s);
        ASSERT_EQ(saveCosting(s, example(), true), CostingWrite::Written);
        // A column name cannot be bound as a value, so it is put into the statement's text.
        trade().exec(u"UPDATE zagkalk SET %1 = 1"_s.arg(QString::fromLatin1(flag)));
        Costing changed = example();
        changed.lines[0].kolicina = d("5");
        EXPECT_EQ(saveCosting(s, changed, false), CostingWrite::Refused) << flag;
        EXPECT_EQ(deleteCosting(s, u"01"_s, u"K1"_s), CostingWrite::Refused) << flag;
        // Still the 2 units of the first save: neither the change to 5 nor the delete has touched
        // the stock.
        EXPECT_EQ(number(stock(), "ukol"), d("2")) << flag;
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM kalkstav"_s), 1) << flag;
        // Comparing with a std::string compares the text; two const char pointers would be
        // compared by address. Each round passes exactly one true.
        EXPECT_FALSE(costingRefusal(flag == std::string("zakljucan"), flag == std::string("knjizen")).isEmpty());
    }
}

// A number is one costing's in every warehouse and kind, tested again at the save.
TEST_P(CostingStoreTest, NumberOfAnotherWarehouseOrKindIsTaken)
{
    // The stored K1 differs from the example in both warehouse and uvoz, and is still found, also
    // when the number is asked for with blanks around it.
    trade().exec(u"INSERT INTO zagkalk (brdok, magacin, uvoz) VALUES ('K1', '02', 'D')"_s);
    EXPECT_TRUE(costingNumberTaken(trade(), u" K1 "_s));
    EXPECT_EQ(saveCosting(s, example(), true), CostingWrite::NumberTaken);
    // The refused save leaves no header and no stock behind.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM zagkalk"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM zalihe"_s), 0);
}

// Two workstations save one new number at once, in two warehouses: the
// second is refused and the stock moves once.
TEST_P(CostingStoreTest, TwoWorkstationsSavingOneNewNumber)
{
    // Atomic, because both workstations' callbacks change these counters while running at once.
    std::atomic<int> written{0}, taken{0}, turn{0};
    atOnce(2, [&](Session &w) {
        // Whichever callback comes first gets warehouse 01 and the other 02, so the two saves
        // never share a warehouse and only the number can clash.
        const QString magacin = turn++ == 0 ? u"01"_s : u"02"_s;
        switch (saveCosting(w, example(u"K7"_s, magacin), true)) {
        case CostingWrite::Written: ++written; break;
        case CostingWrite::NumberTaken: ++taken; break;
        // Another outcome is counted nowhere, so the sums below then fail.
        default: break;
        }
    });
    EXPECT_EQ(written, 1);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM zagkalk WHERE brdok = 'K7'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM kalkstav"_s), 1);
    // Summed over both warehouses: 2 units, where two successful saves would give 4.
    EXPECT_EQ(Decimal::fromVariant(trade().scalar(u"SELECT SUM(ukol) FROM zalihe"_s)), d("2"));
}

// The payments of a stored costing: 60 through the bank of 100, 50 direct
// (a blank flag) of 150 owed; another costing's payment does not count.
TEST_P(CostingStoreTest, PaymentsOfAStoredCosting)
{
    service().exec(u"INSERT INTO uplate (zadok, banka, iznos, datum) VALUES ('K1', 'D', 60, '2024-03-02'), "
                   "('K1', '', 50, '2024-03-03'), ('K2', 'D', 999, '2024-03-04')"_s);
    // The number is passed with a trailing blank and still matches K1.
    const CostingPayments p = costingPayments(service(), u"K1 "_s, d("100"), d("150"));
    ASSERT_EQ(p.banka.size(), 1);
    ASSERT_EQ(p.direkt.size(), 1);
    EXPECT_EQ(p.direkt[0].datum, QDate(2024, 3, 3));
    EXPECT_EQ(p.placenoBanci, d("60"));
    // Money paid through the bank counts for the partner too: 60 + 50 = 110, which leaves 150 -
    // 110 = 40, while the bank is left with 100 - 60 = 40.
    EXPECT_EQ(p.placenoKomitentu, d("110"));
    EXPECT_EQ(p.razlikaBanci, d("40"));
    EXPECT_EQ(p.razlikaKomitentu, d("40"));
    EXPECT_EQ(p.razlika, d("0"));
}

// "Stampanje SCD" adds the dependent costs and the VAT on the net purchase value.
TEST_P(CostingStoreTest, PrintWithAndWithoutCosts)
{
    ASSERT_EQ(saveCosting(s, example(), true), CostingWrite::Written);
    const std::optional<CostingPrint> scd = costingPrint(trade(), u"01"_s, u"K1"_s, true);
    ASSERT_TRUE(scd);
    ASSERT_EQ(scd->rows.size(), 1);
    // 20 % of the net purchase value, 237.6 * 0.2 = 47.52, and not the 39.60 stored in the header.
    EXPECT_EQ(Decimal::fromVariant(scd->values.value(u"ukupor"_s)), d("47.52"));
    EXPECT_EQ(Decimal::fromVariant(scd->values.value(u"zavisni"_s)), d("50"));
    EXPECT_EQ(Decimal::fromVariant(scd->values.value(u"snvre"_s)), d("237.6"));
    const std::optional<CostingPrint> e = costingPrint(trade(), u"01"_s, u"K1"_s, false);
    ASSERT_TRUE(e);
    // The print without costs leaves the field out altogether instead of giving it as zero.
    EXPECT_FALSE(e->values.contains(u"ukupor"_s));
    EXPECT_FALSE(costingPrint(trade(), u"01"_s, u"K9"_s, true));
}

// A costing open for change in another entry (of either program) is not
// opened here: the user is told who holds it.
TEST_P(CostingStoreTest, ACostingOpenElsewhereIsNotOpenedForChange)
{
    ASSERT_EQ(saveCosting(s, example(), true), CostingWrite::Written);
    // Each workstation gets a working folder of its own, so the claim has to be seen through
    // something other than a shared folder.
    QTemporaryDir here, there;
    s.settings.glavni = here.path();
    const std::unique_ptr<Workstation> other = workstation();
    other->s.settings.glavni = there.path();
    // The second workstation takes the claim on the same table, warehouse and number that the
    // session below wants to open.
    std::optional<trade::EditClaim> held = trade::EditClaim::take(other->s, u"zagkalk"_s, u"01"_s, u"K1"_s);
    ASSERT_TRUE(held);

    CostingSession refused(s, u"01"_s, u"K1"_s);
    EXPECT_FALSE(refused.open().isDone());
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_TRUE(ui.messages.back().second.startsWith(u"Dokument je vec otvoren za izmenu"_s));

    // The claim has to be given back first; a new session then opens the costing that was just
    // refused.
    ASSERT_TRUE(held->release());
    CostingSession opened(s, u"01"_s, u"K1"_s);
    ASSERT_TRUE(opened.open().isDone());
    EXPECT_EQ(opened.costingLines().size(), 1);
    // The ratio is worked out from the stored header: 50 / 500.
    EXPECT_EQ(opened.uvecanje(), d("0.1"));
    opened.close();
}

// The tests above run only through this line, once for every driver in kDrivers.
INSTANTIATE_TEST_SUITE_P(Engines, CostingStoreTest, testing::ValuesIn(testsupport::kDrivers), engineName);
