/*
 * Checks how costings are numbered, saved, loaded and deleted, and what that does to the stock in
 * zalihe. A costing first gets its number and an almost empty header; saveCosting then fills the
 * header, replaces the lines in kalkstav and moves the stock, taking back what an earlier save had
 * added. deleteCosting takes the lines back and keeps the header row. The tests compare the stored
 * rows as text, with sums that can be followed by hand. The last one runs several sessions against
 * the same database.
 */
#include "receiptsfixture.h"

#include <set>
#include <thread>

using namespace lagerko;

namespace {

class CostingSaveTest : public ReceiptsFixture {
protected:
    // Header fields of a costing of 01: dates ISO ("-" for none), amounts as few decimals as they need.
    QString header(const char *brdok, const char *fields = "uvoz, datum, valuta, kupdob, nazdob, nvred, pvred, marza, rabat, porez")
    {
        // The names serve twice: joined as the columns of the SELECT and, at the same index, to
        // choose the format of each value.
        const QStringList names = QString::fromLatin1(fields).split(QStringLiteral(", "));
        QSqlQuery q = db().exec(QStringLiteral("SELECT %1 FROM zagkalk WHERE magacin = '01' AND brdok = ?").arg(names.join(u',')),
                                {txt(brdok)});
        if (!q.next())
            return QStringLiteral("none");
        QStringList out;
        for (int i = 0; i < names.size(); ++i) {
            // A further text column has to be added to the second condition, since a field named
            // in neither is turned into a Decimal.
            const QString &n = names[i];
            const QVariant v = q.value(i);
            if (n == u"datum" || n == u"valuta")
                out << (v.toDate().isValid() ? v.toDate().toString(Qt::ISODate) : QStringLiteral("-"));
            else if (n == u"uvoz" || n == u"kupdob" || n == u"nazdob")
                out << v.toString();
            else
                out << Decimal::fromVariant(v).toString();
        }
        // An empty text keeps its place between the blanks: "N - " is uvoz N, no date and an empty
        // partner.
        return out.join(u' ');
    }
    // The stored lines of a costing of 01: "article quantity ncena pcena mpcena datum kupdob".
    QStringList lines(const char *brdok)
    {
        QStringList out;
        // Ordered by id, so the lines come back in the order they were inserted.
        QSqlQuery q = db().exec(QStringLiteral("SELECT sifrob, kolicina, ncena, pcena, mpcena, datum, kupdob FROM kalkstav "
                                               "WHERE magacin = '01' AND brdok = ? ORDER BY id"),
                                {txt(brdok)});
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                       .arg(q.value(0).toString(), Decimal::fromVariant(q.value(1)).toString(),
                            Decimal::fromVariant(q.value(2)).toString(), Decimal::fromVariant(q.value(3)).toString(),
                            Decimal::fromVariant(q.value(4)).toString(), q.value(5).toDate().toString(Qt::ISODate),
                            q.value(6).toString());
        return out;
    }
};

}  // namespace

// Opening alone takes the number from the counter and stores a header; no save is needed for
// either.
TEST_P(CostingSaveTest, ANewCostingHasItsNumberAndHeaderAtOnce)
{
    // The newer rates go in first, so taking the row inserted last would give the wrong ones.
    insert("kurs", {{"datum", QDate(2024, 3, 18)}, {"euro", txt("117.2")}, {"dolar", txt("108.1")}});
    insert("kurs", {{"datum", QDate(2024, 3, 14)}, {"euro", txt("117.1")}, {"dolar", txt("108")}});
    s.m.sifkupdob = QStringLiteral("000008");
    // The warehouse comes with trailing blanks, yet the counter and the header are found under
    // "01".
    const std::optional<CostingHeader> domestic = openNewCosting(s, CostingKind::Domestic, QStringLiteral("01   "));
    ASSERT_TRUE(domestic);
    EXPECT_EQ(domestic->brdok, QStringLiteral("000042"));
    EXPECT_EQ(domestic->euro, dec("117.2"));  // the newest rates
    EXPECT_EQ(domestic->dolar, dec("108.1"));
    EXPECT_EQ(domestic->kupdob, QString());  // no supplier, whichever partner was chosen last
    // Today's date is only offered in the returned header; the stored one still has none, as the
    // "-" below shows.
    EXPECT_EQ(domestic->datum, QDate::currentDate());
    EXPECT_EQ(text(QStringLiteral("SELECT kalkulacij FROM brojac WHERE magacin = '01'")), QStringLiteral("000042"));
    EXPECT_EQ(header("000042", "uvoz, datum, kupdob"), QStringLiteral("N - "));  // number and warehouse only

    // Import and older costings draw from the same counter.
    EXPECT_EQ(openNewCosting(s, CostingKind::Import, QStringLiteral("01"))->brdok, QStringLiteral("000043"));
    EXPECT_EQ(openNewCosting(s, CostingKind::Older, QStringLiteral("01"))->brdok, QStringLiteral("000044"));
    // uvoz tells the kinds apart: "N" is domestic, "D" import, and an older costing has it empty.
    EXPECT_EQ(header("000043", "uvoz"), QStringLiteral("D"));
    EXPECT_EQ(header("000044", "uvoz"), QString());
    // Each warehouse counts for itself, so 02 gives out 000042 as well.
    EXPECT_EQ(openNewCosting(s, CostingKind::Domestic, QStringLiteral("02"))->brdok, QStringLiteral("000042"));

    // An unknown warehouse gives no header, only the message.
    EXPECT_FALSE(openNewCosting(s, CostingKind::Domestic, QStringLiteral("09")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].second, QStringLiteral("Zao mi je ali takav magacin ne postoji"));
    // Three in 01 and one in 02; the refused opening stored nothing.
    EXPECT_EQ(intValue(db(), QStringLiteral("SELECT COUNT(*) FROM zagkalk")), 4);
}

// Save, save again with a changed quantity, delete: each leaves the stock
// where one save of the final state would.
TEST_P(CostingSaveTest, SaveResaveAndDeleteLeaveTheStockOfTheFinalState)
{
    stockRow("01", "A", "5", "400");
    Costing c = newCosting(CostingKind::Domestic, "01",
                           {costingLine("A", "10", "94.5", "103.95", "10", "124.74"), costingLine("B", "3", "10", "12")});
    c.header.valuta = QDate(2024, 4, 4);
    // carinski is set on the header and euro on B's line; the new stock row must take each from
    // its place.
    c.header.carinski = dec("1.5");
    c.lines[1].euro = dec("117.2");
    ASSERT_EQ(saveCosting(s, c), WriteResult::Written);
    // 5 + 10 pieces, and 400 + 10 x 94.5 = 1345 in value. The prices are those of the line.
    EXPECT_EQ(stock("01", "A"), QStringLiteral("15.000 1345.00 0.000 0.00 94.50000 103.95000 124.74"));
    EXPECT_EQ(stock("01", "B"), QStringLiteral("3.000 30.00 0.000 0.00 10.00000 12.00000 0.00"));
    QSqlQuery rates = db().exec(QStringLiteral("SELECT euro, carinski FROM zalihe WHERE sifra = 'B'"));
    ASSERT_TRUE(rates.next());  // a row made by the save carries the rates
    EXPECT_EQ(Decimal::fromVariant(rates.value(0)), dec("117.2"));
    EXPECT_EQ(Decimal::fromVariant(rates.value(1)), dec("1.5"));
    // nvred is 945 + 30 = 975, pvred 1039.5 + 36 = 1075.5, and marza their difference. porez 162.5
    // agrees with 975 - 975 / 1.2.
    EXPECT_EQ(header("000042"), QStringLiteral("N 2024-03-05 2024-04-04 000007 DOBAVLJAC DOO 975 1075.5 100.5 0 162.5"));
    EXPECT_EQ(lines("000042"), (QStringList{QStringLiteral("A 10 94.5 103.95 124.74 2024-03-05 000007"),
                                            QStringLiteral("B 3 10 12 0 2024-03-05 000007")}));

    c.lines[0].kolicina = 12;
    c.lines.removeAt(1);
    ASSERT_EQ(saveCosting(s, c), WriteResult::Written);
    // The first save is taken back before the new one counts: 15 - 10 + 12 = 17 and 1345 - 945 +
    // 1134 = 1534. Adding without the take-back would give 27 pieces.
    EXPECT_EQ(stock("01", "A"), QStringLiteral("17.000 1534.00 0.000 0.00 94.50000 103.95000 124.74"));
    // The dropped line's quantity and value are gone, but the stock row stays, with its prices.
    EXPECT_EQ(stock("01", "B"), QStringLiteral("0.000 0.00 0.000 0.00 10.00000 12.00000 0.00"));
    EXPECT_EQ(lines("000042").size(), 1);

    ASSERT_EQ(deleteCosting(s, QStringLiteral("01"), QStringLiteral("000042")), WriteResult::Written);
    // Quantity and value return to the 5 and 400 from before the costing; the prices do not, they
    // stay those of the last save.
    EXPECT_EQ(stock("01", "A"), QStringLiteral("5.000 400.00 0.000 0.00 94.50000 103.95000 124.74"));
    // valuta, partner and pvred are emptied, while nvred, marza and porez keep the sums of the
    // last save: 12 x 94.5 = 1134.
    EXPECT_EQ(header("000042"), QStringLiteral("N 2024-03-05 -   1134 0 113.4 0 189"));  // number, date and amounts stay
    EXPECT_TRUE(lines("000042").isEmpty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_P(CostingSaveTest, TwoLinesOfOneArticleAddUpAndTheLastSetsThePrices)
{
    Costing c = newCosting(CostingKind::Domestic, "01", {costingLine("A", "3", "8", "10"), costingLine("A", "2", "9", "12")});
    ASSERT_EQ(saveCosting(s, c), WriteResult::Written);
    // 3 + 2 pieces and 24 + 18 = 42 in value, with the prices of the second line.
    EXPECT_EQ(stock("01", "A"), QStringLiteral("5.000 42.00 0.000 0.00 9.00000 12.00000 0.00"));
}

// Import costings store no retail price, so the stock's is that of the
// costing stored last: none (as the recompute sets it); the older entry
// leaves the header's class amounts and invoice amount as stored.
TEST_P(CostingSaveTest, ImportAndOlderCostingsKeepWhatTheyDoNotOwn)
{
    // A retail price already in stock, so that the save can be seen to clear it and not just to
    // leave a zero.
    insert("zalihe", {{"magacin", txt("01")}, {"sifra", txt("A")}, {"mpcena", txt("99")}});
    Costing u = newCosting(CostingKind::Import, "01", {costingLine("A", "10", "40.5", "44.55", "10", "50")});
    // From this one amount the stored header gets ip18 = 180, which is 18 % of 1000, and dobavljac
    // = 1000.
    u.header.leaveClassBox(ClassBox::io18, dec("1000"));
    ASSERT_EQ(saveCosting(s, u), WriteResult::Written);
    EXPECT_EQ(stock("01", "A"), QStringLiteral("10.000 405.00 0.000 0.00 40.50000 44.55000 0.00"));
    // The line was entered with a retail price of 50 and is stored with 0.
    EXPECT_EQ(lines("000042"), QStringList{QStringLiteral("A 10 40.5 44.55 0 2024-03-05 000007")});
    EXPECT_EQ(header("000042", "uvoz, io18, ip18, dobavljac"), QStringLiteral("D 1000 180 1000"));

    Costing o = newCosting(CostingKind::Older, "01", {costingLine("B", "1", "5", "6")});
    // Changed after o was made, so o knows nothing of the 500. The 700 differs from the sum of the
    // classes on purpose: a load that summed them would be noticed.
    db().exec(QStringLiteral("UPDATE zagkalk SET zo18 = 500, dobavljac = 700 WHERE brdok = '000043'"));
    const std::optional<Costing> loaded = loadCosting(s, CostingKind::Older, QStringLiteral("01"), QStringLiteral("000043"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->header.dobavljac, Decimal(700));  // shown as stored, not summed
    o.header.dobavljac = loaded->header.dobavljac;
    ASSERT_EQ(saveCosting(s, o), WriteResult::Written);
    // zo18 survived a save that did not carry it, while nvred was written. The leading blank is
    // the empty uvoz.
    EXPECT_EQ(header("000043", "uvoz, zo18, dobavljac, nvred"), QStringLiteral(" 500 700 5"));
}

TEST_P(CostingSaveTest, AStoredCostingOpensWithItsLines)
{
    // Z is not in the article register, yet its line has to be saved and loaded like the other.
    Costing c = newCosting(CostingKind::Domestic, "01", {costingLine("B", "2", "7", "9"), costingLine("Z", "1", "1", "1")});
    c.header.leaveClassBox(ClassBox::zo18, dec("14"));
    c.header.zavisni = dec("3");
    c.lines[0].euro = dec("117.5");
    ASSERT_EQ(saveCosting(s, c), WriteResult::Written);
    // Spoils the stored amount, so the 14 expected below can only come from summing the classes on
    // loading.
    db().exec(QStringLiteral("UPDATE zagkalk SET dobavljac = 1 WHERE brdok = '000042'"));

    const std::optional<Costing> loaded = loadCosting(s, CostingKind::Domestic, QStringLiteral("01"), QStringLiteral("000042"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->header.dobavljac, Decimal(14));  // summed from the classes again
    EXPECT_EQ(loaded->header.zavisni, Decimal(3));     // as stored
    EXPECT_EQ(loaded->header.datum, QDate(2024, 3, 5));
    EXPECT_EQ(loaded->header.kupdob, QStringLiteral("000007"));
    ASSERT_EQ(loaded->lines.size(), 2);
    EXPECT_EQ(loaded->lines[0].rb, 1);
    EXPECT_EQ(loaded->lines[0].naziv, QStringLiteral("Roba B"));
    EXPECT_EQ(loaded->lines[0].jm, QStringLiteral("kom"));
    EXPECT_EQ(loaded->lines[0].euro, dec("117.5"));
    EXPECT_EQ(loaded->lines[1].naziv, QString());  // an article no longer in the register
    // A number without a header gives an empty result.
    EXPECT_FALSE(loadCosting(s, CostingKind::Domestic, QStringLiteral("01"), QStringLiteral("000099")));
}

TEST_P(CostingSaveTest, ACostingLockedMeanwhileIsNeitherSavedNorDeleted)
{
    Costing c = newCosting(CostingKind::Domestic, "01", {costingLine("A", "10", "5", "6")});
    ASSERT_EQ(saveCosting(s, c), WriteResult::Written);
    // c was filled before the lock and does not know of it, so the save has to look at the stored
    // header.
    db().exec(QStringLiteral("UPDATE zagkalk SET zakljucan = 1"));  // locked on another workstation
    const auto before = allStock();
    c.lines[0].kolicina = 3;
    EXPECT_EQ(saveCosting(s, c), WriteResult::Locked);
    EXPECT_EQ(deleteCosting(s, QStringLiteral("01"), QStringLiteral("000042")), WriteResult::Locked);
    EXPECT_EQ(allStock(), before);
    EXPECT_EQ(lines("000042").size(), 1);
    // pvred is still 10 x 6 = 60, not the 18 that three pieces would give.
    EXPECT_EQ(header("000042", "kupdob, pvred"), QStringLiteral("000007 60"));
    // A number that does not exist is told apart from a locked one.
    EXPECT_EQ(deleteCosting(s, QStringLiteral("01"), QStringLiteral("000099")), WriteResult::NotFound);
}

TEST_P(CostingSaveTest, ASaveThatFailsHalfWayChangesNothing)
{
    Costing c = newCosting(CostingKind::Domestic, "01", {costingLine("A", "10", "5", "6")});
    ASSERT_EQ(saveCosting(s, c), WriteResult::Written);
    const auto stockBefore = allStock();
    const QString headerBefore = header("000042");
    // The trigger has to be written in each engine's own way: Postgres wants a function for it,
    // the other takes the body in place.
    const bool pg = GetParam() == data::Driver::Postgres;
    // The third line's insert fails, after the header, the take-back and two lines.
    if (pg) {
        db().exec(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF NEW.sifrob = 'C' THEN "
                                 "RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON kalkstav FOR EACH ROW EXECUTE FUNCTION refuse()"));
    } else {
        // ABORT undoes only the failing statement and leaves the transaction open, so the earlier
        // steps vanish only if the save itself rolls back.
        db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON kalkstav WHEN NEW.sifrob = 'C' "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    c.lines = {costingLine("A", "20", "5", "6"), costingLine("B", "1", "1", "1"), costingLine("C", "1", "1", "1")};
    // The header changes too, so its return to the old state can be checked along with the stock
    // and the lines.
    c.header.kupdob = QStringLiteral("000008");
    // The database error reaches the caller and is not turned into a WriteResult.
    EXPECT_THROW(saveCosting(s, c), data::DbError);
    EXPECT_EQ(allStock(), stockBefore);
    EXPECT_EQ(header("000042"), headerBefore);
    EXPECT_EQ(lines("000042"), QStringList{QStringLiteral("A 10 5 6 0 2024-03-05 000007")});
}

TEST_P(CostingSaveTest, ADeleteTellsAMissingStockRowAndStillRemovesItsLine)
{
    stockRow("01", "A", "1", "1");
    Costing c = newCosting(CostingKind::Domestic, "01", {costingLine("A", "5", "100", "100"), costingLine("B", "3", "20", "20")});
    ASSERT_EQ(saveCosting(s, c), WriteResult::Written);
    // Removes the row that the delete will want to take 3 pieces from.
    db().exec(QStringLiteral("DELETE FROM zalihe WHERE sifra = 'B'"));
    ASSERT_EQ(deleteCosting(s, QStringLiteral("01"), QStringLiteral("000042")), WriteResult::Written);
    // A is taken back as usual: 6 - 5 = 1 piece and 501 - 500 = 1 in value.
    EXPECT_EQ(stock("01", "A"), QStringLiteral("1.000 1.00 0.000 0.00 100.00000 100.00000 0.00"));
    // The missing row is not created again with a negative quantity.
    EXPECT_EQ(stock("01", "B"), QStringLiteral("none"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], std::make_pair(QStringLiteral("Poruka!!!!"), QStringLiteral("Nesto nije u redu sa bazom zaliha")));
    EXPECT_EQ(count("kalkstav", "01", "000042"), 0);
}

// Costings of one article saved on several workstations at once: every one
// counts, and no number is given twice.
TEST_P(CostingSaveTest, WorkstationsSavingAtOnceAllCount)
{
    // The stock row exists before the threads start, so they all add to the same one.
    stockRow("01", "A", "0", "0");
    std::vector<std::thread> threads;
    // Sized before the threads start, and each thread writes only its own element, so no lock is
    // needed.
    std::vector<QStringList> numbers(3);
    // w is captured by value because the loop goes on changing it; everything else is shared by
    // reference and outlives the threads, which are joined below.
    for (int w = 0; w < 3; ++w)
        threads.emplace_back([&, w] {
            // An exception that left the thread's function would end the whole program, so it is
            // caught and reported as a failure.
            try {
                // Declared before the session that points to it, and so destroyed after it.
                RecordingPrompts prompts;
                Session other;
                // Qt allows a database connection to be used only in the thread that opened it,
                // hence one for each thread.
                other.korvan = tdb.connect(QStringLiteral("korvan"));
                other.prompts = &prompts;
                for (int i = 0; i < 4; ++i) {
                    // Carries no number: enterCosting draws it and returns it.
                    Costing c;
                    c.header.magacin = QStringLiteral("01");
                    c.header.datum = QDate(2024, 3, 5);
                    c.lines << costingLine("A", "1", "10", "12");
                    const std::optional<QString> n = enterCosting(other, c);
                    if (n)
                        numbers[w] << *n;
                }
            } catch (const std::exception &e) {
                ADD_FAILURE() << e.what();
            }
        });
    // The numbers and the stock may be read only when every thread has finished.
    for (std::thread &t : threads)
        t.join();
    std::set<QString> distinct;
    for (const QStringList &l : numbers) {
        EXPECT_EQ(l.size(), 4);
        distinct.insert(l.begin(), l.end());
    }
    // 3 x 4 costings; a number given out twice would make the set smaller.
    EXPECT_EQ(distinct.size(), 12u);
    // 12 pieces at 10 make 120. A lost update would leave less.
    EXPECT_EQ(stock("01", "A"), QStringLiteral("12.000 120.00 0.000 0.00 10.00000 12.00000 0.00"));
}

// Runs each test once for every driver in kDrivers, with engineName naming the runs.
INSTANTIATE_TEST_SUITE_P(Engines, CostingSaveTest, testing::ValuesIn(testsupport::kDrivers), engineName);
