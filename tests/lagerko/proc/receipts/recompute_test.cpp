#include "common/trade/recompute.h"
#include "lagerko/proc/documents/entrystock.h"
#include "lagerko/proc/sales/goodsinvoice.h"
#include "lagerko/proc/sales/internalnote.h"
#include "lagerko/proc/sales/serviceinvoice.h"
#include "../workstation.h"
#include "receiptsfixture.h"

#include <random>

using namespace lagerko;

namespace {

class RecomputeTest : public ReceiptsFixture {
protected:
    // The recompute of every warehouse to today changes no stock figure.
    void recomputeChangesNothing()
    {
        const std::map<QString, QString> before = allStock();
        for (const char *m : {"01", "02", "03"})
            ASSERT_TRUE(trade::azuriraj(s, QString::fromLatin1(m), QDate::currentDate()));
        EXPECT_EQ(allStock(), before);
    }
};

// Quantities of every stock row, and the values of the rows that only costings moved.
std::map<QString, QString> figures(std::map<QString, QString> rows)
{
    for (auto &[key, row] : rows) {
        const QStringList f = row.split(u' ');
        row = key.endsWith(u"/C") ? QStringList{f[0], f[1], f[2], f[3]}.join(u' ') : f[0] + u' ' + f[2];
    }
    return rows;
}

}  // namespace

// After a mix of costings, transfers and deletes, the stock recompute to
// today finds the stock where the saves left it.
TEST_P(RecomputeTest, AgreesWithTheSaves)
{
    Costing first = newCosting(CostingKind::Domestic, "01",
                               {costingLine("A", "10", "5", "7", "10"), costingLine("B", "5", "3", "4"),
                                costingLine("C", "8", "2.33333", "3", "25", "3.6")});
    ASSERT_EQ(saveCosting(s, first), WriteResult::Written);
    first.lines[0].kolicina = 12;
    ASSERT_EQ(saveCosting(s, first), WriteResult::Written);
    Costing imported = newCosting(CostingKind::Import, "01", {costingLine("A", "4", "6", "8"), costingLine("C", "3", "1.11111", "2")});
    ASSERT_EQ(saveCosting(s, imported), WriteResult::Written);
    ASSERT_EQ(saveCosting(s, newCosting(CostingKind::Domestic, "02", {costingLine("B", "7", "2", "3")})), WriteResult::Written);
    Costing dropped = newCosting(CostingKind::Older, "01", {costingLine("B", "2", "3", "4"), costingLine("C", "1", "9", "9")});
    ASSERT_EQ(saveCosting(s, dropped), WriteResult::Written);
    ASSERT_EQ(deleteCosting(s, QStringLiteral("01"), dropped.header.brdok), WriteResult::Written);

    Transfer out = newTransfer("01", "02", {transferLine("A", "3", "5", "7"), transferLine("B", "1", "3", "4")});
    ASSERT_EQ(saveTransfer(s, out), WriteResult::Written);
    out.lines[0] = transferLine("A", "5", "5", "7.5");
    ASSERT_EQ(saveTransfer(s, out), WriteResult::Written);
    ASSERT_EQ(saveTransfer(s, newTransfer("01", "01", {transferLine("A", "2", "5", "7")})), WriteResult::Written);
    Transfer back = newTransfer("02", "03", {transferLine("B", "4", "2", "3")});
    ASSERT_EQ(saveTransfer(s, back), WriteResult::Written);
    ASSERT_EQ(deleteTransfer(s, QStringLiteral("02"), back.header.brdok), WriteResult::Written);
    Transfer moved = newTransfer("01", "03", {transferLine("A", "1", "5", "7")});
    ASSERT_EQ(saveTransfer(s, moved), WriteResult::Written);
    moved.header.magacinz = QStringLiteral("02");
    ASSERT_EQ(saveTransfer(s, moved), WriteResult::Written);

    const std::map<QString, QString> saved = figures(allStock());
    EXPECT_EQ(saved.at(QStringLiteral("01/A")), QStringLiteral("18.000 8.000"));
    EXPECT_EQ(saved.at(QStringLiteral("02/A")), QStringLiteral("6.000 0.000"));
    for (const char *m : {"01", "02", "03"})
        ASSERT_TRUE(azuriraj(s, QString::fromLatin1(m), QDate::currentDate()));
    EXPECT_EQ(figures(allStock()), saved);
}

namespace {

core::Decimal amount(const char *text)
{
    return core::Decimal::fromString(QString::fromLatin1(text));
}

lagerko::LineInput invoiceLine(const char *sifrob, const char *kolicina, const char *ncena, const char *pcena,
                               const char *rabat = "0")
{
    lagerko::LineInput in;
    in.sifrob = QString::fromLatin1(sifrob);
    in.kolicina = amount(kolicina);
    in.ncena = amount(ncena);
    in.npcena = in.pcena = amount(pcena);
    in.rabat = amount(rabat);
    in.stopa = 20;
    in.tarifa = QStringLiteral("20");
    return in;
}

}  // namespace

// Every document kind that moves stock, saved, saved again changed, partly
// deleted line by line, left unsaved and deleted: the recompute of each
// warehouse to today then changes no figure of any stock row, values and
// prices included (the sales of the recompute, prodato, are its own).
TEST_P(RecomputeTest, ChangesNoFigureAfterAMixOfDocuments)
{
    const QDate today = QDate::currentDate();
    Costing first = newCosting(CostingKind::Domestic, "01",
                               {costingLine("A", "10", "80.33333", "100", "10", "120"), costingLine("B", "20", "2.5", "3.125"),
                                costingLine("C", "7.5", "1.11111", "1.5")});
    first.header.datum = today.addDays(-3);
    ASSERT_EQ(saveCosting(s, first), WriteResult::Written);
    Costing other = newCosting(CostingKind::Domestic, "02", {costingLine("A", "4", "79", "101")});
    other.header.datum = today.addDays(-3);
    ASSERT_EQ(saveCosting(s, other), WriteResult::Written);

    // Out of 01 and into 02 at 01's prices; then back at the prices 02 then has.
    Transfer out = newTransfer("01", "02", {transferLine("A", "3", "80.33333", "100"), transferLine("C", "1.5", "1.11111", "1.5")});
    out.header.datum = today.addDays(-2);
    ASSERT_EQ(saveTransfer(s, out), WriteResult::Written);
    out.lines[0] = transferLine("A", "2.5", "80.33333", "100");
    ASSERT_EQ(saveTransfer(s, out), WriteResult::Written);
    Transfer in = newTransfer("02", "01", {transferLine("A", "1", "80.33333", "100")});
    in.header.datum = today.addDays(-2);
    ASSERT_EQ(saveTransfer(s, in), WriteResult::Written);

    // A goods invoice: lines written, one changed, one deleted, saved.
    auto invoice = GoodsInvoiceEntry::openNew(s, QStringLiteral("01"));
    ASSERT_TRUE(invoice);
    ASSERT_TRUE(invoice->addLine(invoiceLine("A", "3", "80.33333", "131.25", "5")));
    ASSERT_TRUE(invoice->addLine(invoiceLine("B", "4.5", "2.5", "3.33333")));
    ASSERT_TRUE(invoice->addLine(invoiceLine("C", "1", "1.11111", "2")));
    ASSERT_TRUE(invoice->changeLine(1, invoiceLine("B", "5.5", "2.5", "3.33333", "10")));
    ASSERT_TRUE(invoice->deleteLine(2));
    ASSERT_TRUE(invoice->save());
    invoice->close();
    // An internal note of 02, saved.
    auto note = InternalNoteEntry::openNew(s, QStringLiteral("02"));
    ASSERT_TRUE(note);
    ASSERT_TRUE(note->addLine(invoiceLine("A", "1.25", "79", "101.33333")));
    ASSERT_TRUE(note->save());
    note->close();
    // A service invoice moves no stock.
    auto service = ServiceInvoiceEntry::openNew(s, QStringLiteral("01"));
    ASSERT_TRUE(service);
    lagerko::ServiceLineInput work{QStringLiteral("Servis"), QStringLiteral("h"), QStringLiteral("20"), 2, 1500, 20, {}};
    service->addLine(work);
    ASSERT_TRUE(service->save());
    // An invoice left unsaved, and one saved and deleted.
    auto left = GoodsInvoiceEntry::openNew(s, QStringLiteral("01"));
    ASSERT_TRUE(left);
    ASSERT_TRUE(left->addLine(invoiceLine("A", "1", "80.33333", "131.25")));
    ASSERT_TRUE(left->close());
    auto dropped = GoodsInvoiceEntry::openNew(s, QStringLiteral("02"));
    ASSERT_TRUE(dropped);
    ASSERT_TRUE(dropped->addLine(invoiceLine("A", "0.5", "79", "140")));
    ASSERT_TRUE(dropped->save());
    const QString droppedNumber = dropped->header().brdok;
    dropped->close();
    ASSERT_TRUE(deleteGoodsInvoice(s, QStringLiteral("02"), droppedNumber));

    const std::map<QString, QString> saved = allStock();
    EXPECT_EQ(saved.at(QStringLiteral("01/A")), QStringLiteral("11.000 883.66 5.500 441.83 80.33333 100.00000 120.00"));
    for (const char *m : {"01", "02", "03"})
        ASSERT_TRUE(azuriraj(s, QString::fromLatin1(m), today));
    EXPECT_EQ(allStock(), saved);
}

// Prices follow the stored receipts after every save and delete: deleting
// the latest costing brings back the one before; a transfer priced unlike
// its source leaves the source's prices; a transfer dated on the
// destination's last costing date sets none; the recompute then changes nothing.
TEST_P(RecomputeTest, PricesFollowTheStoredReceipts)
{
    const QDate today = QDate::currentDate();
    const auto prices = [&](const char *m, const char *a) { return stock(m, a).section(u' ', 4); };
    const auto check = [&] { recomputeChangesNothing(); };

    Costing older = newCosting(CostingKind::Domestic, "01", {costingLine("A", "10", "10", "12", "0", "14.40")});
    older.header.datum = today.addDays(-5);
    ASSERT_EQ(saveCosting(s, older), WriteResult::Written);
    Costing latest = newCosting(CostingKind::Domestic, "01", {costingLine("A", "5", "20", "24", "0", "28.80")});
    latest.header.datum = today.addDays(-6);  // older, but stored last: its prices count
    ASSERT_EQ(saveCosting(s, latest), WriteResult::Written);
    EXPECT_EQ(prices("01", "A"), QStringLiteral("20.00000 24.00000 28.80"));
    ASSERT_EQ(deleteCosting(s, QStringLiteral("01"), latest.header.brdok), WriteResult::Written);
    EXPECT_EQ(prices("01", "A"), QStringLiteral("10.00000 12.00000 14.40"));
    check();

    // Out of 01 at other prices: 01 keeps its own, 02 takes the transfer's (no retail price).
    Transfer out = newTransfer("01", "02", {transferLine("A", "2", "11", "13")});
    out.header.datum = today.addDays(-3);
    ASSERT_EQ(saveTransfer(s, out), WriteResult::Written);
    EXPECT_EQ(prices("01", "A"), QStringLiteral("10.00000 12.00000 14.40"));
    EXPECT_EQ(prices("02", "A"), QStringLiteral("11.00000 13.00000 0.00"));
    check();

    // A costing of 02 after the transfer's date sets 02's prices; a transfer
    // dated on that costing's date, and one before it saved later, set none.
    Costing at02 = newCosting(CostingKind::Domestic, "02", {costingLine("A", "1", "30", "36", "0", "43.20")});
    at02.header.datum = today.addDays(-2);
    ASSERT_EQ(saveCosting(s, at02), WriteResult::Written);
    Transfer onTheDate = newTransfer("01", "02", {transferLine("A", "1", "12", "15")});
    onTheDate.header.datum = today.addDays(-2);
    ASSERT_EQ(saveTransfer(s, onTheDate), WriteResult::Written);
    Transfer before = newTransfer("03", "02", {transferLine("A", "1", "9", "10")});
    before.header.datum = today.addDays(-4);
    ASSERT_EQ(saveTransfer(s, before), WriteResult::Written);
    EXPECT_EQ(prices("02", "A"), QStringLiteral("30.00000 36.00000 43.20"));
    check();

    // Without 02's costing the transfer in stored last sets 02's prices; an
    // import costing sets no retail price.
    ASSERT_EQ(deleteCosting(s, QStringLiteral("02"), at02.header.brdok), WriteResult::Written);
    EXPECT_EQ(prices("02", "A"), QStringLiteral("9.00000 10.00000 0.00"));
    Costing imported = newCosting(CostingKind::Import, "01", {costingLine("A", "1", "50", "60")});
    imported.header.datum = today;
    ASSERT_EQ(saveCosting(s, imported), WriteResult::Written);
    EXPECT_EQ(prices("01", "A"), QStringLiteral("50.00000 60.00000 0.00"));
    // Everything received taken back: the prices stay.
    for (const Costing *c : {&older, &imported})
        ASSERT_EQ(deleteCosting(s, QStringLiteral("01"), c->header.brdok), WriteResult::Written);
    EXPECT_EQ(stock("01", "A"), QStringLiteral("0.000 0.00 3.000 34.00 50.00000 60.00000 0.00"));
    check();
}

// Random costings and transfers, saved, saved again changed and deleted, at
// prices and dates of their own, with levellings, goods invoices (lines
// changed and deleted, left, saved, deleted) and internal notes among them:
// the recompute then changes no figure, prices included.
TEST_P(RecomputeTest, ChangesNoPriceAfterRandomReceipts)
{
    const QDate today = QDate::currentDate();
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rnd(seed);
        auto pick = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
        const char *warehouses[] = {"01", "02", "03"};
        const char *articles[] = {"A", "B", "C"};
        auto price = [&] {
            static const char *p[] = {"0", "10", "12.5", "20.33333", "7.12345", "99"};
            return p[pick(6)];
        };
        auto date = [&] { return today.addDays(-pick(8)); };
        // Levellings, stored before (no levelling document is entered yet),
        // move the reference date.
        for (int i = 0; i < 3; ++i)
            insert("nivstav", {{"magacin", txt(warehouses[pick(3)])}, {"sifrob", txt(articles[pick(3)])}, {"datum", date()}});
        std::vector<Costing> costings;
        std::vector<Transfer> transfers;
        for (int step = 0; step < 36; ++step) {
            switch (pick(8)) {
            case 0: {
                QList<CostingLine> lines;
                for (int i = 0, n = 1 + pick(3); i < n; ++i)
                    lines << costingLine(articles[pick(3)], pick(5) ? "3" : "1.5", price(), price(), "0", price());
                Costing c = newCosting(pick(3) ? CostingKind::Domestic : CostingKind::Import, warehouses[pick(3)], lines);
                c.header.datum = date();
                ASSERT_EQ(saveCosting(s, c), WriteResult::Written);
                costings.push_back(c);
                break;
            }
            case 1:
            case 2: {
                QList<TransferLine> lines;
                for (int i = 0, n = 1 + pick(2); i < n; ++i)
                    lines << transferLine(articles[pick(3)], pick(4) ? "1" : "0.5", price(), price());
                Transfer t = newTransfer(warehouses[pick(3)], warehouses[pick(3)], lines);
                t.header.datum = date();
                ASSERT_EQ(saveTransfer(s, t), WriteResult::Written);
                transfers.push_back(t);
                break;
            }
            case 3:  // saved again, changed
                if (!costings.empty()) {
                    Costing &c = costings[pick(int(costings.size()))];
                    c.header.datum = date();
                    c.lines[0] = costingLine(articles[pick(3)], "2", price(), price(), "0", price());
                    ASSERT_EQ(saveCosting(s, c), WriteResult::Written);
                }
                if (!transfers.empty()) {
                    Transfer &t = transfers[pick(int(transfers.size()))];
                    t.header.magacinz = QString::fromLatin1(warehouses[pick(3)]);
                    t.lines[0] = transferLine(articles[pick(3)], "1", price(), price());
                    ASSERT_EQ(saveTransfer(s, t), WriteResult::Written);
                }
                break;
            case 4:
            case 5:  // deleted
                if (pick(2) && !costings.empty()) {
                    const std::size_t i = pick(int(costings.size()));
                    ASSERT_EQ(deleteCosting(s, costings[i].header.magacin, costings[i].header.brdok), WriteResult::Written);
                    costings.erase(costings.begin() + std::ptrdiff_t(i));
                } else if (!transfers.empty()) {
                    const std::size_t i = pick(int(transfers.size()));
                    ASSERT_EQ(deleteTransfer(s, transfers[i].header.magacin, transfers[i].header.brdok), WriteResult::Written);
                    transfers.erase(transfers.begin() + std::ptrdiff_t(i));
                }
                break;
            case 6: {  // a goods invoice: lines written, changed, deleted; left, saved, or saved and deleted
                const QString w = QString::fromLatin1(warehouses[pick(3)]);
                auto e = GoodsInvoiceEntry::openNew(s, w);
                ASSERT_TRUE(e);
                for (int i = 0, n = 1 + pick(2); i < n; ++i)
                    e->addLine(invoiceLine(articles[pick(3)], "1.5", price(), "25"));
                if (!e->lines().isEmpty() && pick(2))
                    e->changeLine(0, invoiceLine(articles[pick(3)], "2", price(), "30", "5"));
                if (e->lines().size() > 1 && pick(2))
                    e->deleteLine(1);
                const int end = pick(3);
                if (end > 0)
                    ASSERT_TRUE(e->save());
                const QString brdok = e->header().brdok;
                e->close();
                if (end == 1)
                    ASSERT_TRUE(deleteGoodsInvoice(s, w, brdok));
                break;
            }
            case 7: {  // an internal note
                auto e = InternalNoteEntry::openNew(s, QString::fromLatin1(warehouses[pick(3)]));
                ASSERT_TRUE(e);
                e->addLine(invoiceLine(articles[pick(3)], "1", price(), "20"));
                ASSERT_TRUE(e->save());
                e->close();
                break;
            }
            }
        }
        recomputeChangesNothing();
        if (HasFailure())
            return;
        for (const char *t : {"zagkalk", "kalkstav", "mszagkalk", "mskalkstav", "nivstav", "zagfak", "fakstav", "zagifak",
                              "ifakstav", "neupisano", "zalihe"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    }
}

// An entry open while the recompute runs: its issues count as the live
// stock counts them, so its save, its leaving, and its workstation's restart
// after a kill each leave the stock as the stored lines say.
TEST_P(RecomputeTest, CountsTheIssuesOfOpenEntries)
{
    const QDate today = QDate::currentDate();
    Costing c = newCosting(CostingKind::Domestic, "01", {costingLine("A", "10", "80", "100")});
    c.header.datum = today;
    ASSERT_EQ(saveCosting(s, c), WriteResult::Written);
    const QString afterCosting = stock("01", "A");
    const QString afterTwo = QStringLiteral("10.000 800.00 2.000 160.00 80.00000 100.00000 0.00");

    enum class End { Saved, Left, Killed };
    for (End end : {End::Saved, End::Left, End::Killed}) {
        SCOPED_TRACE(int(end));
        Workstation other(tdb, QStringLiteral("/robno/radna2"));
        auto e = GoodsInvoiceEntry::openNew(other.s, QStringLiteral("01"));
        ASSERT_TRUE(e);
        ASSERT_TRUE(e->addLine(invoiceLine("A", "2", "80", "125")));
        ASSERT_TRUE(azuriraj(s, QStringLiteral("01"), today));
        EXPECT_EQ(stock("01", "A"), afterTwo);
        switch (end) {
        case End::Saved:
            ASSERT_TRUE(e->save());
            e->close();
            EXPECT_EQ(stock("01", "A"), afterTwo);
            ASSERT_TRUE(azuriraj(s, QStringLiteral("01"), today));
            EXPECT_EQ(stock("01", "A"), afterTwo);
            ASSERT_TRUE(deleteGoodsInvoice(s, QStringLiteral("01"), e->header().brdok));
            break;
        case End::Left:
            ASSERT_TRUE(e->close());
            break;
        case End::Killed: {
            e.release();  // the workstation dies with the entry open
            Workstation again(tdb, QStringLiteral("/robno/radna2"));
            ASSERT_TRUE(lagerko::recoverPendingIssues(again.s));
            break;
        }
        }
        EXPECT_EQ(stock("01", "A"), afterCosting);
        ASSERT_TRUE(azuriraj(s, QStringLiteral("01"), today));
        EXPECT_EQ(stock("01", "A"), afterCosting);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RecomputeTest, testing::ValuesIn(testsupport::kDrivers), engineName);
