#include "common/trade/valuation.h"
#include "workshopfixture.h"
#include "workstations.h"
#include "zuzaro/proc/workorders/orderstore.h"

#include <QSqlQuery>

#include <map>
#include <set>
#include <thread>

using core::Decimal;
using namespace zuzaro;

namespace {

Decimal d(const char *s)
{
    return Decimal::fromString(QString::fromLatin1(s));
}

QString t(const char *s)
{
    return QString::fromLatin1(s);
}

// What one save of the order holds.
struct Save {
    struct Line {
        const char *sifra, *kolicina, *pcena = "100.00";
    };
    std::vector<Line> lines;
    const char *dalipdv = "D";
    const char *kurs = "1";
    const char *kupdob = "00012";
};

// A posted invoice line as the case expects it.
struct Posted {
    const char *sifra, *kolicina, *pcena, *cenasapor, *pvrednost;
};

class OrderStoreTest : public WorkshopFixture {
protected:
    OrderStoreTest()
    {
        for (const char *code : {"00012", "00013"})
            trade().exec(QStringLiteral("INSERT INTO kupdob (kupdob, naziv) VALUES (?, ?)"),
                         {t(code), t(code) == u"00012" ? t("AGRO DOO") : t("DRUGI DOO")});
        for (const char *article : {"A", "B"})
            trade().exec(QStringLiteral("INSERT INTO zalihe (magacin, sifra, ukol, ikol, nabcen, procen) "
                                        "VALUES ('02', ?, 100, 0, 60, 100)"),
                         {t(article)});
        service().exec(QStringLiteral("INSERT INTO parame (kurs) VALUES (1)"));
    }

    // Writes `save` into the open order and saves it.
    void store(OpenOrder &open, const Save &save)
    {
        WorkOrder &o = open.order();
        o.header.kupdob = t(save.kupdob);
        o.header.dalipdv = t(save.dalipdv);
        o.header.kurs = d(save.kurs);
        o.materijal.clear();
        for (const Save::Line &l : save.lines) {
            MaterialLine m;
            m.sifra = t(l.sifra);
            m.kolicina = d(l.kolicina);
            m.pcena = d(l.pcena);
            m.ncena = d("60");
            o.materijal << m;
        }
        ASSERT_TRUE(open.save());
    }

    // The order `broj` saved as each of `saves` in turn, opened anew for each.
    void saveEach(const QString &broj, const std::vector<Save> &saves)
    {
        for (const Save &save : saves) {
            std::unique_ptr<OpenOrder> open = OpenOrder::openStored(s, broj);
            ASSERT_TRUE(open);
            store(*open, save);
            open->close();
        }
    }

    QString newOrder()
    {
        std::unique_ptr<OpenOrder> open = OpenOrder::openNew(s);
        EXPECT_TRUE(open);
        return open ? open->order().header.broj : QString();
    }

    Decimal ikol(const char *sifra)
    {
        return Decimal::fromVariant(trade().scalar(QStringLiteral("SELECT ikol FROM zalihe WHERE magacin = '02' AND sifra = ?"), {t(sifra)}));
    }
    Decimal ivrednost(const char *sifra)
    {
        return Decimal::fromVariant(
            trade().scalar(QStringLiteral("SELECT ivrednost FROM zalihe WHERE magacin = '02' AND sifra = ?"), {t(sifra)}));
    }

    std::vector<std::vector<QString>> invoiceLines(const QString &broj)
    {
        std::vector<std::vector<QString>> rows;
        QSqlQuery q = trade().exec(QStringLiteral("SELECT sifrob, kolicina, pcena, cenasapor, pvrednost, kupdob FROM fakstav "
                                                  "WHERE magacin = '02' AND brdok = ? ORDER BY id"),
                                   {broj});
        while (q.next())
            rows.push_back({q.value(0).toString(), Decimal::fromVariant(q.value(1)).toString(3),
                            Decimal::fromVariant(q.value(2)).toString(2), Decimal::fromVariant(q.value(3)).toString(2),
                            Decimal::fromVariant(q.value(4)).toString(2), q.value(5).toString()});
        return rows;
    }

    QString header(const QString &broj, const char *field)
    {
        return trade()
            .scalar(QStringLiteral("SELECT %1 FROM zagfak WHERE magacin = '02' AND brdok = ?").arg(t(field)), {broj})
            .toString();
    }

    // Every article's ikol in "02" equals the issues its line tables hold,
    // as the trade recompute counts them (at the quantities, by the table of
    // valuations), so a recompute of "02" would change no ikol.
    void expectStockAsTheRecomputeCountsIt()
    {
        std::map<QString, Decimal> issued;
        for (const trade::LineValuation &v : trade::lineValuations()) {
            if (v.side != trade::StockSide::Issue)
                continue;
            QSqlQuery q = trade().exec(QStringLiteral("SELECT sifrob, kolicina FROM %1 WHERE %2 = '02'").arg(v.table, v.warehouse));
            while (q.next())
                issued[q.value(0).toString()] += Decimal::fromVariant(q.value(1));
        }
        QSqlQuery q = trade().exec(QStringLiteral("SELECT sifra, ikol FROM zalihe WHERE magacin = '02'"));
        while (q.next())
            EXPECT_EQ(Decimal::fromVariant(q.value(1)), issued[q.value(0).toString()]) << q.value(0).toString().toStdString();
    }
};

// One order saved as each case says; its invoice of "02", its lines and the
// stock of the articles after the last save.
TEST_P(OrderStoreTest, PostingFollowsTheLastSave)
{
    struct Case {
        const char *name;
        std::vector<Save> saves;
        std::vector<Posted> lines;
        const char *ikolA, *ikolB;
        int materialRows;
    };
    const std::vector<Case> cases{
        {"without material", {{}}, {}, "0", "0", 0},
        {"saved twice", {{{{"A", "5"}}}, {{{"A", "5"}}}}, {{"A", "5", "100.00", "120.00", "600.00"}}, "5", "0", 1},
        {"5 to 3", {{{{"A", "5"}}}, {{{"A", "3"}}}}, {{"A", "3", "100.00", "120.00", "360.00"}}, "3", "0", 1},
        {"a line deleted", {{{{"A", "5"}, {"B", "2"}}}, {{{"A", "5"}}}}, {{"A", "5", "100.00", "120.00", "600.00"}}, "5", "0", 1},
        {"2 to 0", {{{{"A", "2"}}}, {{{"A", "0"}}}}, {}, "0", "0", 1},
        {"two lines of one article",
         {{{{"A", "2"}, {"A", "3"}}}},
         {{"A", "2", "100.00", "120.00", "240.00"}, {"A", "3", "100.00", "120.00", "360.00"}},
         "5", "0", 2},
        {"VAT N", {{{{"A", "2"}}, "N"}}, {{"A", "2", "100.00", "100.00", "200.00"}}, "2", "0", 1},
        {"rate 117.5", {{{{"A", "2"}}, "D", "117.5"}}, {{"A", "2", "100.00", "120.00", "240.00"}}, "2", "0", 1},
        {"price 0 still issues", {{{{"B", "4", "0"}}}}, {{"B", "4", "0.00", "0.00", "0.00"}}, "0", "4", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        trade().exec(QStringLiteral("UPDATE zalihe SET ikol = 0, ivrednost = 0"));
        trade().exec(QStringLiteral("DELETE FROM fakstav"));
        const QString broj = newOrder();
        saveEach(broj, c.saves);
        const std::vector<std::vector<QString>> lines = invoiceLines(broj);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i][0], t(c.lines[i].sifra));
            EXPECT_EQ(lines[i][1], d(c.lines[i].kolicina).toString(3));
            EXPECT_EQ(lines[i][2], t(c.lines[i].pcena));
            EXPECT_EQ(lines[i][3], t(c.lines[i].cenasapor));
            EXPECT_EQ(lines[i][4], t(c.lines[i].pvrednost));
            EXPECT_EQ(lines[i][5], t("00012"));
        }
        EXPECT_EQ(ikol("A"), d(c.ikolA));
        EXPECT_EQ(ikol("B"), d(c.ikolB));
        // the stock value issued is the lines' at their purchase price
        EXPECT_EQ(ivrednost("A"), d(c.ikolA) * d("60"));
        EXPECT_EQ(service().scalar(QStringLiteral("SELECT COUNT(*) FROM nalmat WHERE broj = ?"), {broj}).toInt(), c.materialRows);
        const Save &last = c.saves.back();
        EXPECT_EQ(header(broj, "nalog"), broj);
        EXPECT_EQ(header(broj, "kupdob"), t("00012"));
        EXPECT_EQ(header(broj, "nazkom"), t("AGRO DOO"));
        EXPECT_EQ(header(broj, "obrpor"), t(last.dalipdv));
        EXPECT_EQ(header(broj, "izjava"), t("N"));
        EXPECT_EQ(header(broj, "razduz"), t("D"));
        EXPECT_EQ(Decimal::fromVariant(header(broj, "euro")), d(last.kurs));
        EXPECT_EQ(QDate::fromString(header(broj, "datum").left(10), Qt::ISODate), QDate::currentDate());
        EXPECT_EQ(service().scalar(QStringLiteral("SELECT COUNT(*) FROM nalknj")).toInt(), 0);
        expectStockAsTheRecomputeCountsIt();
    }
    EXPECT_TRUE(ui.messages.empty());
}

// 100.00 × 2 at rate 117.5 with VAT: the invoice times its rate is worth
// what the order is.
TEST_P(OrderStoreTest, InvoiceAtItsRateIsWorthTheOrder)
{
    const QString broj = newOrder();
    saveEach(broj, {{{{"A", "2"}}, "D", "117.5"}});
    const Decimal pvred = Decimal::fromVariant(header(broj, "pvred"));
    EXPECT_EQ(pvred, d("240.00"));
    EXPECT_EQ((pvred * Decimal::fromVariant(header(broj, "euro"))).rounded(2), d("28200.00"));
    const std::optional<WorkOrder> o = loadOrder(service(), broj);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->header.materijal, d("23500.00"));
    EXPECT_EQ(o->header.porez, d("4700.00"));
    EXPECT_EQ(o->header.ukupno, d("28200.00"));
    EXPECT_EQ(o->header.kurs, d("117.5"));
}

TEST_P(OrderStoreTest, PartnerChangedOrUnknown)
{
    const QString broj = newOrder();
    saveEach(broj, {{{{"A", "1"}}}, {{{"A", "1"}}, "D", "1", "00013"}});
    EXPECT_EQ(header(broj, "kupdob"), t("00013"));
    EXPECT_EQ(header(broj, "nazkom"), t("DRUGI DOO"));
    EXPECT_EQ(invoiceLines(broj).at(0)[5], t("00013"));
    EXPECT_TRUE(ui.messages.empty());

    // an owner not in kupdob: told, and the invoice takes the code with a blank name
    saveEach(broj, {{{{"A", "1"}}, "D", "1", "99999"}});
    EXPECT_EQ(header(broj, "kupdob"), t("99999"));
    EXPECT_EQ(header(broj, "nazkom"), QString());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].second, t("Zao mi je ali takav kupac ne postoji"));
}

// A deleted order takes its stock back; its header of "02" stays, blanked
// and marked, holding the number, so no order or invoice gets it again.
TEST_P(OrderStoreTest, DeletedOrderKeepsItsNumber)
{
    const QString broj = newOrder();
    saveEach(broj, {{{{"A", "5"}, {"B", "1"}}}});
    ASSERT_TRUE(deleteOrder(s, broj));
    EXPECT_EQ(ikol("A"), d("0"));
    EXPECT_EQ(ikol("B"), d("0"));
    EXPECT_TRUE(invoiceLines(broj).empty());
    EXPECT_FALSE(loadOrder(service(), broj));
    for (const char *table : {"nalmat", "nalusl", "nalrad", "nalost", "nalprim", "nalbod", "nalknj"})
        EXPECT_EQ(service().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t(table))).toInt(), 0) << table;
    EXPECT_EQ(header(broj, "nalog"), broj);
    EXPECT_EQ(header(broj, "kupdob"), QString());
    EXPECT_EQ(Decimal::fromVariant(header(broj, "pvred")), d("0"));
    EXPECT_EQ(newOrder(), t("000002"));
}

TEST_P(OrderStoreTest, FinishedOrInvoicedOrderIsNotDeleted)
{
    for (const char *set : {"zavrsen = 1", "faktura = 12", "racun = 3"}) {
        SCOPED_TRACE(set);
        ui.messages.clear();
        const QString broj = newOrder();
        saveEach(broj, {{{{"A", "1"}}}});
        service().exec(QStringLiteral("UPDATE nalozi SET %1 WHERE broj = ?").arg(t(set)), {broj});
        EXPECT_FALSE(deleteOrder(s, broj));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].first, t("Obratite paznju"));
        EXPECT_TRUE(loadOrder(service(), broj));
        EXPECT_EQ(invoiceLines(broj).size(), 1u);
    }
    EXPECT_EQ(ui.messages[0].second, invoicedOrderText());
}

// The order's invoice is found by warehouse and number exactly: a longer
// number of "02" and an older header of the number that is not the order's
// stay untouched.
TEST_P(OrderStoreTest, OtherInvoicesOfTheNumberAreNotTouched)
{
    trade().exec(QStringLiteral("INSERT INTO zagfak (magacin, brdok, kupdob) VALUES ('02', '0000011', '00013')"));
    trade().exec(QStringLiteral("INSERT INTO fakstav (magacin, brdok, sifrob, kolicina) VALUES ('02', '0000011', 'B', 7)"));
    const QString first = newOrder();
    EXPECT_EQ(first, t("000001"));
    saveEach(first, {{{{"A", "2"}}}});
    EXPECT_EQ(trade().scalar(QStringLiteral("SELECT COUNT(*) FROM fakstav WHERE brdok = '0000011'")).toInt(), 1);
    EXPECT_EQ(trade().scalar(QStringLiteral("SELECT kupdob FROM zagfak WHERE brdok = '0000011'")).toString(), t("00013"));

    // an older order whose number carries an unmarked header of "02"
    service().exec(QStringLiteral("INSERT INTO nalozi (broj, datum) VALUES ('000900', ?)"), {QDate::currentDate()});
    trade().exec(QStringLiteral("INSERT INTO zagfak (magacin, brdok, kupdob, pvred) VALUES ('02', '000900', '00013', 55)"));
    trade().exec(QStringLiteral("INSERT INTO fakstav (magacin, brdok, sifrob, kolicina) VALUES ('02', '000900', 'B', 3)"));
    ui.messages.clear();
    saveEach(t("000900"), {{{{"A", "1"}}}});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].second.contains(u"000900"));
    EXPECT_EQ(header(t("000900"), "kupdob"), t("00013"));
    EXPECT_EQ(Decimal::fromVariant(header(t("000900"), "pvred")), d("55"));
    EXPECT_EQ(invoiceLines(t("000900")).size(), 1u);
    EXPECT_EQ(ikol("A"), d("2"));
    // no record is left to tell it again at every start
    EXPECT_EQ(service().scalar(QStringLiteral("SELECT COUNT(*) FROM nalknj")).toInt(), 0);
    // the next order goes on above both
    EXPECT_EQ(newOrder(), t("000901"));
}

TEST_P(OrderStoreTest, NoNumberAfter999999)
{
    trade().exec(QStringLiteral("INSERT INTO zagfak (magacin, brdok) VALUES ('02', '999998')"));
    EXPECT_EQ(newOrder(), t("999999"));
    EXPECT_FALSE(OpenOrder::openNew(s));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].second, noNumberLeftText());
}

// A posting cut off after the order was stored (the trade container refused
// it) is completed at the next start of another workstation; the stock then
// is what the trade recompute counts.
TEST_P(OrderStoreTest, CutOffPostingIsCompletedAtTheNextStart)
{
    const QString broj = newOrder();
    saveEach(broj, {{{{"A", "5"}}}});
    std::unique_ptr<OpenOrder> open = OpenOrder::openStored(s, broj);
    ASSERT_TRUE(open);
    open->order().materijal[0].kolicina = d("3");
    open->order().materijal << open->order().materijal[0];
    open->order().materijal[1].sifra = t("B");
    {
        // another workstation holds the invoice's header; this one gives up waiting
        const std::unique_ptr<data::Database> other = tradeDb.connect(QStringLiteral("korvan"));
        ServicePrompts otherUi;
        data::UnitOfWork hold = data::pripremi(*other, otherUi);
        ASSERT_TRUE(data::rolock(hold, t("zagfak"), t("magacin = '02' AND brdok = ?"), {broj}));
        ui.onRetryLock = [] { return false; };
        EXPECT_TRUE(open->save());
        ui.onRetryLock = [] { return true; };
    }
    open->close();
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_TRUE(ui.messages.back().second.startsWith(u"Nalog je upisan, ali materijal nije proknjizen"));
    EXPECT_EQ(loadOrder(service(), broj)->materijal.size(), 2);
    EXPECT_EQ(ikol("A"), d("5"));  // as the earlier save posted
    EXPECT_EQ(service().scalar(QStringLiteral("SELECT COUNT(*) FROM nalknj")).toInt(), 1);

    const std::unique_ptr<Workstation> next = workstation();
    EXPECT_EQ(completePendingPostings(next->s), 1);
    EXPECT_EQ(ikol("A"), d("3"));
    EXPECT_EQ(ikol("B"), d("3"));
    EXPECT_EQ(invoiceLines(broj).size(), 2u);
    EXPECT_EQ(service().scalar(QStringLiteral("SELECT COUNT(*) FROM nalknj")).toInt(), 0);
    expectStockAsTheRecomputeCountsIt();
    EXPECT_EQ(completePendingPostings(next->s), 0);
}

// An order open in an entry is refused to a second one, and its claim ends
// when the entry closes.
TEST_P(OrderStoreTest, OneEntryAtATime)
{
    const QString broj = newOrder();
    std::unique_ptr<OpenOrder> open = OpenOrder::openStored(s, broj);
    ASSERT_TRUE(open);
    const std::unique_ptr<Workstation> other = workstation();
    EXPECT_FALSE(OpenOrder::openStored(other->s, broj));
    EXPECT_FALSE(deleteOrder(other->s, broj));
    EXPECT_EQ(other->ui.messages.size(), 2u);
    open->close();
    EXPECT_TRUE(OpenOrder::openStored(other->s, broj));
}

// Workstations of both programs drawing numbers of "02" at once: new work
// orders and the trade program's new invoices never share a number, and a
// trade invoice ahead of the orders is skipped, never changed.
TEST_P(OrderStoreTest, BothProgramsDrawNumbersOfOneSequence)
{
    constexpr int kProcesses = 3, kEach = 8;
    trade().exec(QStringLiteral("INSERT INTO zagfak (magacin, brdok, kupdob, nazkom) VALUES ('02', '000005', '00013', 'DRUGI DOO')"));
    QStringList invoices;
    std::thread tradeSide([&] { invoices = workstationsAtOnce(tradeDb.params(), t("tradeinvoices"), kProcesses, kEach); });
    const QStringList orders =
        workstationsAtOnce(tradeDb.params(), t("orders"), kProcesses, kEach, connectionArguments(serviceDb.params()));
    tradeSide.join();
    ASSERT_EQ(orders.size(), kProcesses * kEach);
    ASSERT_EQ(invoices.size(), kProcesses * kEach);
    std::set<QString> all;
    for (const QString &n : orders + invoices) {
        EXPECT_EQ(n.size(), 6) << n.toStdString();
        all.insert(n);
    }
    EXPECT_EQ(all.size(), size_t(2 * kProcesses * kEach));
    EXPECT_EQ(all.count(t("000005")), 0u);
    for (const QString &n : orders) {
        EXPECT_GT(n, t("000005"));
        EXPECT_EQ(header(n, "nalog"), n);
        EXPECT_TRUE(loadOrder(service(), n)) << n.toStdString();
    }
    for (const QString &n : invoices)
        EXPECT_EQ(header(n, "nalog"), QString());
    EXPECT_EQ(header(t("000005"), "kupdob"), t("00013"));
    EXPECT_EQ(header(t("000005"), "nalog"), QString());
    EXPECT_EQ(trade().scalar(QStringLiteral("SELECT COUNT(*) FROM zagfak")).toInt(), 2 * kProcesses * kEach + 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderStoreTest, testing::ValuesIn(testsupport::kDrivers), engineName);

}  // namespace
