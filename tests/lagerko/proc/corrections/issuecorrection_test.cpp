/*
 * Checks the issue-side corrections of the kinds Vrk, Kalo and Revers, from the first line typed
 * to the prints and specifications. An entry moves stock as soon as a line is added, changed or
 * deleted and notes each move in neupisano; save() makes the moves final, while close() takes back
 * whatever was not saved. The tests follow the issued figures through that cycle, through a killed
 * workstation and through the handover of a loan to an internal note. Several of them end by
 * running azuriraj(), which must arrive at the same figures from the stored lines alone.
 */
#include "../sales/invoicefixture.h"
#include "common/core/texts.h"
#include "common/trade/recompute.h"
#include "lagerko/proc/corrections/issuecorrection.h"
#include "lagerko/proc/corrections/issueprints.h"
#include "lagerko/proc/corrections/loans.h"
#include "lagerko/proc/sales/internalnote.h"

using namespace lagerko;
using namespace Qt::StringLiterals;

namespace {

class IssueCorrectionTest : public InvoiceFixture {
protected:
    IssueCorrectionTest()
    {
        // The row of warehouse 00 holds the counters, and a new document gets the next number:
        // 000042 for Vrk and 000008 for Kalo.
        insert("brojac", {{"magacin", txt("00")}, {"vrk", txt("000041")}, {"kalo", txt("000007")}, {"revers", txt("000001")}});
        for (const char *m : {"01", "03"}) {
            insert("magacin", {{"magacin", txt(m)}});
            insert("brojac", {{"magacin", txt(m)}});
        }
        insert("tarife", {{"sifra", txt("03")}, {"zbir", txt("20")}});
        insert("tarife", {{"sifra", txt("10")}, {"zbir", txt("10")}});
        article("A", "FILTER ULJA");
        article("B", "SVECICA", "10");
        received("01", "A", "10", "8", "10");
        received("01", "B", "10", "20", "50");
        received("03", "A", "10", "8", "10");
        partner("K1", "AUTO KUCA");
    }
    // Stock received by a costing line, as its save posted it.
    void received(const char *magacin, const char *sifra, const char *kolicina, const char *ncena, const char *pcena)
    {
        // Writes the costing line and the matching stock row together. The recompute builds the
        // receipt side from lines, so a stock row without its line would be reset and
        // recomputeChangesNothing() would fail. For A in 01 that is 10 x 8 = 80 in both places.
        insert("kalkstav", {{"magacin", txt(magacin)}, {"sifrob", txt(sifra)}, {"datum", QDate(2024, 1, 2)},
                            {"kolicina", txt(kolicina)}, {"ncena", txt(ncena)}, {"pcena", txt(pcena)}, {"mpcena", 0}});
        insert("zalihe", {{"magacin", txt(magacin)}, {"sifra", txt(sifra)}, {"ukol", txt(kolicina)},
                          {"uvrednost", (dec(kolicina) * dec(ncena)).toString()}, {"nabcen", txt(ncena)},
                          {"procen", txt(pcena)}, {"mpcena", 0}});
    }
    // Every stock row's figures.
    QStringList figures()
    {
        QStringList out;
        QSqlQuery q = db().exec(QStringLiteral("SELECT magacin, sifra, ukol, uvrednost, ikol, ivrednost, nabcen, procen FROM zalihe "
                                               "ORDER BY magacin, sifra"));
        while (q.next()) {
            QStringList r{q.value(0).toString(), q.value(1).toString()};
            // The four quantities and values are shown with 2 decimals, the two prices after them
            // with 5.
            for (int i = 2; i < 8; ++i)
                r << core::Decimal::fromVariant(q.value(i)).toString(i < 6 ? 2 : 5);
            out << r.join(u' ');
        }
        return out;
    }
    // "sifrob magacin kolicina pcena" of the stored lines of a document.
    QStringList storedLines(const char *table, const QString &brdok)
    {
        QStringList out;
        QSqlQuery q = db().exec(
            QStringLiteral("SELECT sifrob, magacin, kolicina, pcena FROM %1 WHERE brdok = ? ORDER BY id").arg(QString::fromLatin1(table)),
            {brdok});
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(q.value(0).toString(), q.value(1).toString(), core::Decimal::fromVariant(q.value(2)).toString(),
                            core::Decimal::fromVariant(q.value(3)).toString());
        return out;
    }
    // The noted moves of the open entries: "sifra kolicina/vrednost".
    QStringList notes()
    {
        QStringList out;
        QSqlQuery q = db().exec(QStringLiteral("SELECT sifra, kolicina, vrednost FROM neupisano ORDER BY id"));
        while (q.next())
            out << q.value(0).toString() + u' ' + core::Decimal::fromVariant(q.value(1)).toString(3) + u'/'
                       + core::Decimal::fromVariant(q.value(2)).toString(2);
        return out;
    }
    static LineInput at(const char *sifrob, const char *kolicina, const char *pcena, const char *stopa = "20",
                        const char *rabat = "0")
    {
        // Mind the order of the last two arguments: at() takes the tax rate before the rabat,
        // line() the rabat before the rate. The tariff code stays 03 whatever rate is passed.
        LineInput in = line(sifrob, kolicina, pcena, rabat, stopa);
        in.tarifa = QStringLiteral("03");
        return in;
    }
    std::unique_ptr<IssueCorrectionEntry> open(IssueKind kind, const char *magacin = "01")
    {
        auto e = IssueCorrectionEntry::openNew(s, kind, QString::fromLatin1(magacin));
        EXPECT_TRUE(e);
        if (e) {
            e->header().kupdob = QStringLiteral("K1");
            // Today's date keeps the document within the recomputes that run up to the current
            // day.
            e->header().datum = QDate::currentDate();
        }
        return e;
    }
    // Compares the stock table before and after a recompute of both warehouses up to today. Call
    // it with no unsaved entry open, since the recompute knows stored lines only and would drop
    // moves that exist just in an entry. A failure in here does not end the calling test.
    void recomputeChangesNothing()
    {
        const QStringList before = figures();
        for (const char *m : {"01", "03"})
            ASSERT_TRUE(azuriraj(s, QString::fromLatin1(m), QDate::currentDate()));
        EXPECT_EQ(figures(), before);
    }
};

const IssueKind kKinds[] = {IssueKind::Vrk, IssueKind::Kalo, IssueKind::Revers};

}  // namespace

// Each line moves the issue side at once, at kolicina x pcena, for all three kinds.
TEST_P(IssueCorrectionTest, LinesMoveTheirStockAsTheyAreWritten)
{
    for (const IssueKind kind : kKinds) {
        SCOPED_TRACE(int(kind));
        auto e = open(kind);
        ASSERT_TRUE(e);
        // 5 -> 7 at pcena 10: the change gives back 5 / 50 and issues 7 / 70
        ASSERT_TRUE(e->addLine(at("A", "5", "10")));
        ASSERT_TRUE(e->changeLine(0, at("A", "7", "10")));
        EXPECT_EQ(notes(), (QStringList{u"A 5.000/50.00"_s, u"A -5.000/-50.00"_s, u"A 7.000/70.00"_s}));
        EXPECT_EQ(issued("01", "A"), u"7.000/70.00"_s);
        // article A -> B: A gets its quantity back at its stored price, B is issued at its own
        ASSERT_TRUE(e->changeLine(0, at("B", "2", "50")));
        EXPECT_EQ(issued("01", "A"), u"0.000/0.00"_s);
        EXPECT_EQ(issued("01", "B"), u"2.000/100.00"_s);
        // three lines, the second deleted: renumbered, given back at its pcena
        ASSERT_TRUE(e->addLine(at("A", "3", "12.5")));
        // A now has 3 x 12.5 + 1 x 10 = 47.50 issued. Deleting the middle line gives back 37.50 at
        // that line's own price, so 10.00 remains, and the last line moves up to index 1 with rb
        // 2.
        ASSERT_TRUE(e->addLine(at("A", "1", "10")));
        ASSERT_TRUE(e->deleteLine(1));
        ASSERT_EQ(e->lines().size(), 2);
        EXPECT_EQ(e->lines()[1].rb, 2);
        EXPECT_EQ(e->lines()[1].kolicina, dec("1"));
        EXPECT_EQ(issued("01", "A"), u"1.000/10.00"_s);
        // Nothing was saved, so closing gives everything back, and the next kind starts from an
        // untouched stock.
        ASSERT_TRUE(e->close());
        EXPECT_EQ(issued("01", "A"), u"0.000/0.00"_s);
        EXPECT_EQ(issued("01", "B"), u"0.000/0.00"_s);
    }
}

TEST_P(IssueCorrectionTest, AQuantityUpToTheStockPassesNegativeOnesToo)
{
    auto e = open(IssueKind::Vrk);
    ASSERT_TRUE(e);
    struct Case {
        const char *kolicina;
        bool written;
        const char *issued;
    };
    // The cases build on each other: each one starts from the issue the previous ones left, and
    // only the two accepted ones add a line.
    const Case cases[] = {
        {"10.001", false, "0.000/0.00"},   // above "Kolicina na lageru:"
        {"10", true, "10.000/100.00"},     // all there is
        {"-4", true, "6.000/60.00"},       // back into stock
        {"0", false, "6.000/60.00"},       // nothing to write
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kolicina);
        ui.messages.clear();
        EXPECT_EQ(e->addLine(at("A", c.kolicina, "10")), c.written);
        EXPECT_EQ(issued("01", "A"), QString::fromLatin1(c.issued));
    }
    EXPECT_EQ(e->lines().size(), 2);
    // a changed line counts its own quantity; the stock is checked again as it is written
    EXPECT_EQ(e->available(u"A"_s, 0), dec("14"));
    // With 8 more gone the stock stands at -4; the line's own 10 brings that to 6, so 6.5 is
    // refused. The check must use the stock at the moment of writing and not the 14 read before.
    ASSERT_TRUE(zizlaz(s, u"ifakstav", u"01"_s, u"A"_s, 8, 0, 10));  // sold elsewhere meanwhile
    EXPECT_FALSE(e->changeLine(0, at("A", "6.5", "10")));
    EXPECT_EQ(ui.messages.back(), std::make_pair(u"Poruka"_s, u"Nema dovoljno robe na lageru!"_s));
    ASSERT_TRUE(e->close());
}

// The save writes header and lines at once; the close box undoes what the entry moved since.
TEST_P(IssueCorrectionTest, SavedLinesKeepTheirStockAndTheCloseBoxUndoesTheRest)
{
    auto e = open(IssueKind::Kalo);
    ASSERT_TRUE(e);
    const QString brdok = e->header().brdok;
    EXPECT_EQ(brdok, u"000008"_s);
    EXPECT_EQ(e->header().krr, 1);
    e->header().krr = 2;
    e->header().rokpla = 15;
    ASSERT_TRUE(e->addLine(at("A", "2", "10", "20", "10")));  // 9 + 20 %: 10.8 a unit
    ASSERT_TRUE(e->addLine(at("B", "1", "50", "10")));
    ASSERT_TRUE(e->save());
    // Once the document is saved its moves are final, so no note may remain that a later close or
    // restart would undo.
    EXPECT_TRUE(notes().isEmpty());
    EXPECT_EQ(storedLines("kalostav", brdok), (QStringList{u"A 01 2 10"_s, u"B 01 1 50"_s}));
    EXPECT_EQ(text(u"SELECT nazkom FROM zagkalo WHERE brdok = ?"_s, {brdok}), u"AUTO KUCA"_s);
    // The rabat of 2.00 is 10 % of 2 x 10. It lowers the amounts of the document but not the issue
    // value, which stays at kolicina x pcena, 20.00 for A.
    QSqlQuery h = db().exec(u"SELECT krr, pvred, nvred, rabat, valuta FROM zagkalo WHERE brdok = ?"_s, {brdok});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toInt(), 2);
    EXPECT_EQ(core::Decimal::fromVariant(h.value(1)).toString(2), u"76.60"_s);  // sum of pvrednost: 21.6 + 55
    EXPECT_EQ(core::Decimal::fromVariant(h.value(2)).toString(2), u"240.00"_s);  // 3 x ncena 80
    EXPECT_EQ(core::Decimal::fromVariant(h.value(3)).toString(2), u"2.00"_s);
    EXPECT_EQ(h.value(4).toDate(), QDate::currentDate().addDays(15));
    // Ends the query before the entry goes on writing, so no open read remains on the connection.
    h.finish();
    ASSERT_TRUE(e->close());
    EXPECT_EQ(issued("01", "A"), u"2.000/20.00"_s);

    // Opened again: a stored line changed and another deleted, then left by the close box.
    auto again = IssueCorrectionEntry::openStored(s, IssueKind::Kalo, brdok);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->header().krr, 2);
    ASSERT_EQ(again->lines().size(), 2);
    // The entry that is open holds the document, so a second one cannot be opened and the deletion
    // further down is refused as well.
    EXPECT_FALSE(IssueCorrectionEntry::openStored(s, IssueKind::Kalo, brdok));  // claimed
    ASSERT_TRUE(again->changeLine(0, at("A", "5", "10")));
    ASSERT_TRUE(again->deleteLine(1));
    ASSERT_TRUE(again->addLine(at("B", "3", "50")));
    EXPECT_FALSE(deleteIssueCorrection(s, IssueKind::Kalo, brdok));  // open for change
    // Undoes three kinds of move at once: the change of A from 2 to 5, the deleted line of B and
    // the new line of B. Figures and stored lines must both be those of the last save.
    ASSERT_TRUE(again->close());
    EXPECT_EQ(issued("01", "A"), u"2.000/20.00"_s);
    EXPECT_EQ(issued("01", "B"), u"1.000/50.00"_s);
    EXPECT_EQ(storedLines("kalostav", brdok), (QStringList{u"A 01 2 10"_s, u"B 01 1 50"_s}));

    // A killed workstation leaves nothing moved after its next start.
    auto killed = IssueCorrectionEntry::openStored(s, IssueKind::Kalo, brdok);
    ASSERT_TRUE(killed);
    ASSERT_TRUE(killed->deleteLine(0));
    ASSERT_TRUE(killed->addLine(at("A", "4", "10")));
    // Dropping the entry without close() imitates the crash: nobody has given the moves back, and
    // the figures are checked only after restart().
    killed.reset();
    restart();
    EXPECT_EQ(issued("01", "A"), u"2.000/20.00"_s);
    EXPECT_EQ(issued("01", "B"), u"1.000/50.00"_s);
    recomputeChangesNothing();

    // Deleting a saved document returns its stock and removes the header along with the lines.
    ASSERT_TRUE(deleteIssueCorrection(s, IssueKind::Kalo, brdok));
    EXPECT_EQ(issued("01", "A"), u"0.000/0.00"_s);
    EXPECT_EQ(issued("01", "B"), u"0.000/0.00"_s);
    EXPECT_EQ(rows("kalostav"), 0);
    EXPECT_EQ(rows("zagkalo"), 0);
}

TEST_P(IssueCorrectionTest, AnUnknownWarehouseIsRefusedAndLinesFollowTheHeaders)
{
    auto e = open(IssueKind::Vrk);
    ASSERT_TRUE(e);
    const QString brdok = e->header().brdok;
    EXPECT_EQ(brdok, u"000042"_s);
    ASSERT_TRUE(e->addLine(at("A", "2", "10")));
    e->header().magacin = u"77"_s;
    EXPECT_FALSE(e->warehouseExists());
    EXPECT_FALSE(e->save());
    EXPECT_EQ(ui.messages.back().second, u"Zao mi je ali takav magacin ne postoji"_s);
    // The refused save must not leave a stock row behind for the warehouse that does not exist.
    EXPECT_EQ(rows("zalihe", u"magacin = '77'"_s), 0);
    // The line was issued from 01 when it was added. Saving under 03 has to give it back there and
    // issue it here, and the stored line carries the new warehouse.
    e->header().magacin = u"03"_s;
    ASSERT_TRUE(e->save());
    EXPECT_EQ(storedLines("vrkstav", brdok), QStringList{u"A 03 2 10"_s});
    EXPECT_EQ(issued("01", "A"), u"0.000/0.00"_s);
    EXPECT_EQ(issued("03", "A"), u"2.000/20.00"_s);
    ASSERT_TRUE(e->close());

    // a header deleted meanwhile: nothing is stored without it
    auto other = open(IssueKind::Vrk);
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->addLine(at("A", "1", "10")));
    // Removes the header behind the entry's back. The save must then fail as a whole, since lines
    // without a header would belong to no document, and closing still has to return the stock.
    db().exec(u"DELETE FROM zagvrk WHERE brdok = ?"_s, {other->header().brdok});
    EXPECT_FALSE(other->save());
    EXPECT_EQ(rows("vrkstav", u"brdok = ?"_s, {other->header().brdok}), 0);
    ASSERT_TRUE(other->close());
    EXPECT_EQ(issued("01", "A"), u"0.000/0.00"_s);
}

TEST_P(IssueCorrectionTest, KaloTakesTheNewestPurchasePrice)
{
    article("C", "REMEN");
    article("D", "LEZAJ");
    article("E", "SIJALICA");
    // A: costing 8 (2024-01-02) and a later transfer; B: a transfer on the costing's date
    insert("mskalkstav", {{"magacin", txt("03")}, {"magacinz", txt("01")}, {"sifrob", txt("A")}, {"datum", QDate(2024, 2, 1)},
                          {"kolicina", 1}, {"ncena", txt("9.5")}});
    insert("mskalkstav", {{"magacin", txt("03")}, {"magacinz", txt("01")}, {"sifrob", txt("B")}, {"datum", QDate(2024, 1, 2)},
                          {"kolicina", 1}, {"ncena", txt("30")}});
    insert("mskalkstav", {{"magacin", txt("03")}, {"magacinz", txt("01")}, {"sifrob", txt("C")}, {"datum", QDate(2023, 5, 1)},
                          {"kolicina", 1}, {"ncena", txt("4.25")}});
    insert("kalkstav", {{"magacin", txt("03")}, {"sifrob", txt("D")}, {"datum", QDate(2030, 1, 1)}, {"kolicina", 1},
                        {"ncena", txt("7")}});
    // A takes 9.5 because the transfer is later than its costing. B has both on the same day, and
    // the costing's 20 wins over the transfer's 30. C has a transfer alone, D a costing dated far
    // ahead that counts all the same, and E has neither, which gives 0.
    const struct {
        const char *sifrob, *price;
    } cases[] = {{"A", "9.5"}, {"B", "20"}, {"C", "4.25"}, {"D", "7"}, {"E", "0"}};
    for (const auto &c : cases)
        EXPECT_EQ(kaloPrice(db(), QString::fromLatin1(c.sifrob)), dec(c.price)) << c.sifrob;
}

// A loan's goods are issued once: its lines hold them until a saved note takes them over.
TEST_P(IssueCorrectionTest, ALoanHandsItsIssueToTheNoteThatTakesItOver)
{
    auto loan = open(IssueKind::Revers, "03");
    ASSERT_TRUE(loan);
    const QString brdok = loan->header().brdok;
    loan->header().datum = QDate::currentDate().addDays(-10);
    ASSERT_TRUE(loan->addLine(at("A", "4", "10")));
    ASSERT_TRUE(loan->save());
    ASSERT_TRUE(loan->close());
    EXPECT_EQ(issued("03", "A"), u"4.000/40.00"_s);

    auto note = InternalNoteEntry::openNew(s, u"01"_s);
    ASSERT_TRUE(note);
    // Taking the loan over leaves the issue as it is: the goods are out already and may not be
    // issued a second time.
    ASSERT_TRUE(note->importLoan(brdok));
    EXPECT_FALSE(IssueCorrectionEntry::openStored(s, IssueKind::Revers, brdok));  // the note holds it
    EXPECT_EQ(issued("03", "A"), u"4.000/40.00"_s);
    note->header().magacin = u"01"_s;  // the note keeps the loan's warehouse
    note->header().datum = QDate::currentDate().addDays(-3);
    ASSERT_TRUE(note->save());
    ASSERT_TRUE(note->close());
    EXPECT_EQ(text(u"SELECT magacin FROM zagifak WHERE brdok = ?"_s, {note->header().brdok}), u"03"_s);
    EXPECT_EQ(issued("03", "A"), u"4.000/40.00"_s);
    recomputeChangesNothing();  // 4, not 8
    // before the note's date the loan's lines hold the stock
    ASSERT_TRUE(azuriraj(s, u"03"_s, QDate::currentDate().addDays(-5)));
    EXPECT_EQ(issued("03", "A"), u"4.000/40.00"_s);
    ASSERT_TRUE(azuriraj(s, u"03"_s, QDate::currentDate().addDays(-20)));
    EXPECT_EQ(issued("03", "A"), u"0.000/0.00"_s);
    // The recomputes for past dates have overwritten the stock row, so it is brought back to today
    // before the test goes on.
    ASSERT_TRUE(azuriraj(s, u"03"_s, QDate::currentDate()));

    // The loan's lines now move nothing, and deleting the loan gives nothing back.
    auto changed = IssueCorrectionEntry::openStored(s, IssueKind::Revers, brdok);
    ASSERT_TRUE(changed);
    // From here on the note alone holds the issue. The change from 4 to 6 and the deletion of the
    // loan must leave 4.000/40.00, and only deleting the note returns the goods.
    EXPECT_FALSE(changed->holdsStock());
    ASSERT_TRUE(changed->changeLine(0, at("A", "6", "10")));
    ASSERT_TRUE(changed->save());
    ASSERT_TRUE(changed->close());
    EXPECT_EQ(issued("03", "A"), u"4.000/40.00"_s);
    ASSERT_TRUE(deleteIssueCorrection(s, IssueKind::Revers, brdok));
    EXPECT_EQ(issued("03", "A"), u"4.000/40.00"_s);
    recomputeChangesNothing();
    ASSERT_TRUE(deleteInternalNote(s, note->header().brdok));
    EXPECT_EQ(issued("03", "A"), u"0.000/0.00"_s);
    recomputeChangesNothing();
}

TEST_P(IssueCorrectionTest, AChangeInTheNoteMovesOnlyTheDifference)
{
    insert("zagrev", {{"brdok", txt("000005")}, {"magacin", txt("03")}, {"kupdob", txt("K1")},
                      {"datum", QDate::currentDate()}});
    insert("revstav", {{"brdok", txt("000005")}, {"magacin", txt("03")}, {"sifrob", txt("A")}, {"kolicina", 4},
                       {"pcena", 10}, {"datum", QDate::currentDate()}});
    // The loan is written straight into the tables, so its issue has to be posted by hand for the
    // stock to agree with its lines.
    ASSERT_TRUE(zizlaz(s, u"revstav", u"03"_s, u"A"_s, 4, 0, 10));
    auto note = InternalNoteEntry::openNew(s, u"01"_s);
    ASSERT_TRUE(note);
    ASSERT_TRUE(note->importLoan(u"000005"_s));
    LineInput three = at("A", "3", "10");
    three.cenasapor = dec("10");
    ASSERT_TRUE(note->changeLine(0, three));
    EXPECT_EQ(issued("03", "A"), u"3.000/30.00"_s);
    // Closing an unsaved note has two duties: it puts the one piece back on the issue side, from 3
    // to 4, and it releases the loan so that it can be opened again.
    ASSERT_TRUE(note->close());  // left unsaved: the loan holds its 4 again, and is free
    EXPECT_EQ(issued("03", "A"), u"4.000/40.00"_s);
    auto loan = IssueCorrectionEntry::openStored(s, IssueKind::Revers, u"000005"_s);
    ASSERT_TRUE(loan);
    EXPECT_TRUE(loan->holdsStock());
    ASSERT_TRUE(loan->close());

    auto saved = InternalNoteEntry::openNew(s, u"01"_s);
    ASSERT_TRUE(saved);
    ASSERT_TRUE(saved->importLoan(u"000005"_s));
    ASSERT_TRUE(saved->changeLine(0, three));
    ASSERT_TRUE(saved->save());
    ASSERT_TRUE(saved->close());
    // After the save the note's 3 pieces count and the loan's 4 no longer do. The recompute must
    // see it the same way, not as 7 and not as 4.
    EXPECT_EQ(issued("03", "A"), u"3.000/30.00"_s);
    recomputeChangesNothing();
}

// After a mix of all three kinds, saved, changed, left and deleted, the recompute moves no figure.
TEST_P(IssueCorrectionTest, TheRecomputeAgreesWithWhatTheEntriesIssued)
{
    for (const IssueKind kind : kKinds) {
        auto e = open(kind, kind == IssueKind::Kalo ? "03" : "01");
        ASSERT_TRUE(e);
        ASSERT_TRUE(e->addLine(at("A", "2", "10.333", "20", "5")));
        ASSERT_TRUE(e->addLine(at("B", "-1.5", "50")));
        ASSERT_TRUE(e->save());
        // Changes the article of a line that is already stored and saves a second time, so the
        // stored lines have to be replaced and not added to. The price of 10.333 used above makes
        // the line value need rounding, 20.666 to 20.67.
        ASSERT_TRUE(e->changeLine(1, at("A", "1", "11")));
        ASSERT_TRUE(e->save());
        ASSERT_TRUE(e->close());
        auto left = open(kind);
        ASSERT_TRUE(left);
        ASSERT_TRUE(left->addLine(at("B", "3", "50")));
        ASSERT_TRUE(left->close());
        auto gone = open(kind);
        ASSERT_TRUE(gone);
        ASSERT_TRUE(gone->addLine(at("A", "1", "9")));
        ASSERT_TRUE(gone->save());
        ASSERT_TRUE(gone->close());
        ASSERT_TRUE(deleteIssueCorrection(s, kind, gone->header().brdok));
    }
    // Makes sure there is something to compare: Vrk and Revers each leave 2 + 1 pieces of A issued
    // from 01. With empty figures the recompute check would pass without proving anything.
    EXPECT_NE(issued("01", "A"), u"0.000/0.00"_s);
    recomputeChangesNothing();
}

TEST_P(IssueCorrectionTest, PrintsCountTheStoredLinesAndOweVatOnlyWhereItIsCharged)
{
    for (const IssueKind kind : {IssueKind::Vrk, IssueKind::Revers}) {
        SCOPED_TRACE(int(kind));
        auto e = open(kind);
        ASSERT_TRUE(e);
        e->header().obrpor = u"N"_s;
        e->header().euro = dec("2");
        // Line A comes to 31.125 and line B to 50 less 10 % = 45, together 76.125 and shown as
        // 76.13. The two rates fall into different VAT groups, the 10 % line into osn8 and pdv8,
        // the 20 % line into osn18 and pdv18.
        ASSERT_TRUE(e->addLine(at("A", "3", "10.375", "10", "0")));  // 31.125 at 10 %
        ASSERT_TRUE(e->addLine(at("B", "1", "50", "20", "10")));     // 45 at 20 %
        ASSERT_TRUE(e->save());
        ASSERT_TRUE(e->close());
        const PrintData p = issueCorrectionPrint(db(), kind, e->header().brdok);
        ASSERT_EQ(p.rows.size(), 2);
        EXPECT_EQ(p.rows[1].value(u"rb"_s).toInt(), 2);
        const auto value = [&](const char *name) { return core::Decimal::fromVariant(p.values.value(QString::fromLatin1(name))).toString(2); };
        const bool vrk = kind == IssueKind::Vrk;  // the VRK at its rate 2, the loan at 1
        EXPECT_EQ(value("koef"), vrk ? u"2.00"_s : u"1.00"_s);
        EXPECT_EQ(value("spvre"), u"76.13"_s);
        EXPECT_EQ(value("suku"), u"76.13"_s);  // no VAT charged
        // The rate is applied before rounding: 31.125 x 2 is 62.25, whereas the rounded 31.13 x 2
        // would give 62.26. The VAT of 6.225 then becomes 6.23.
        EXPECT_EQ(value("osn8"), vrk ? u"62.25"_s : u"31.13"_s);
        EXPECT_EQ(value("pdv8"), vrk ? u"6.23"_s : u"3.11"_s);
        EXPECT_EQ(value("osn18"), vrk ? u"90.00"_s : u"45.00"_s);
        EXPECT_EQ(value("pdv18"), vrk ? u"18.00"_s : u"9.00"_s);
        EXPECT_EQ(value("msuma1"), vrk ? u"152.25"_s : u"76.13"_s);  // owed without VAT
        EXPECT_EQ(p.values.value(u"slovima"_s).toString(), core::slovima(dec(vrk ? "152.25" : "76.13")));
        EXPECT_EQ(p.values.value(u"otprema"_s).toString(), u"Lično"_s);
        EXPECT_EQ(p.values.value(u"nazkupdob"_s).toString(), u"AUTO KUCA"_s);
    }
}

TEST_P(IssueCorrectionTest, SpecificationsSumTheirDocuments)
{
    const QDate day = QDate::currentDate();
    for (const IssueKind kind : kKinds) {
        auto e = open(kind);
        ASSERT_TRUE(e);
        e->header().obrpor = u"N"_s;  // the VAT counts all the same
        ASSERT_TRUE(e->addLine(at("A", "3", "10.375", "10")));
        ASSERT_TRUE(e->addLine(at("B", "1", "50", "20", "10")));
        ASSERT_TRUE(e->save());
        ASSERT_TRUE(e->close());
    }
    for (const auto &spec : {specvrk(db(), u"01"_s, day, day), specrev(db(), u"01"_s, day, day)}) {
        ASSERT_EQ(spec.rows.size(), 1);
        EXPECT_EQ(spec.rows[0].ncena.toString(2), u"76.13"_s);
        EXPECT_EQ(spec.rows[0].porez.toString(2), u"12.11"_s);  // 3.1125 + 9
        EXPECT_EQ(spec.rows[0].pvrednost.toString(2), u"88.24"_s);
        EXPECT_EQ(spec.rows[0].naziv, u"AUTO KUCA"_s);
        EXPECT_EQ(spec.prodajna.toString(2), u"88.24"_s);
    }
    EXPECT_TRUE(specvrk(db(), u"03"_s, day, day).rows.isEmpty());
    // A start later than the end gives an empty list, not a swapped period.
    EXPECT_TRUE(specvrk(db(), u"01"_s, day.addDays(1), day).rows.isEmpty());
    // KALO: purchase value (ncena 80 and 80), value at stock price (npcena), VAT on the purchase value
    const CostingSpecification kalo = speckalo(db(), u"01"_s, day, day);
    ASSERT_EQ(kalo.rows.size(), 1);
    const SpecificationRow &r = kalo.rows[0];
    EXPECT_EQ(r.ncena.toString(2), u"320.00"_s);      // 3 x 80 + 1 x 80
    EXPECT_EQ(r.pvrednost.toString(2), u"81.13"_s);   // 3 x 10.375 + 50, each rounded
    // The difference between the value at stock price and the purchase value, 81.13 - 320.00, so
    // it is negative when the goods are written off below their purchase price. The last figure
    // adds the VAT to the purchase value: 320 + 40 = 360.
    EXPECT_EQ(r.npcena.toString(2), u"-238.87"_s);
    EXPECT_EQ(r.porez.toString(2), u"40.00"_s);       // 24 + 16
    EXPECT_EQ(r.cenasapor.toString(2), u"360.00"_s);
}

TEST_P(IssueCorrectionTest, TheDateChangeKeepsEachLoansTerm)
{
    const QDate old(2024, 3, 1), moved(2024, 3, 20);
    insert("zagrev", {{"brdok", txt("000001")}, {"magacin", txt("01")}, {"datum", old}, {"rokpla", 15}});
    insert("zagrev", {{"brdok", txt("000002")}, {"magacin", txt("03")}, {"datum", old}, {"rokpla", 0}});
    // Dated one day later than the others, so it shows that the change picks its loans by the
    // exact date.
    insert("zagrev", {{"brdok", txt("000003")}, {"magacin", txt("01")}, {"datum", QDate(2024, 3, 2)}});
    insert("zagrev", {{"brdok", txt("000004")}});  // drawn, never saved
    insert("revstav", {{"brdok", txt("000001")}, {"magacin", txt("01")}, {"sifrob", txt("A")}, {"datum", old}});
    insert("revstav", {{"brdok", txt("000001")}, {"magacin", txt("03")}, {"sifrob", txt("A")}, {"datum", old}});

    // An empty old date must be refused and not matched against the loan that has no date yet; the
    // count of null dates below shows that this loan kept its state.
    EXPECT_FALSE(changeLoanDate(s, QDate(), moved));
    EXPECT_EQ(ui.messages.back().second, u"Datum nije unet!"_s);
    EXPECT_FALSE(changeLoanDate(s, old, QDate()));
    EXPECT_EQ(rows("zagrev", u"datum IS NULL"_s), 1);

    {
        auto open = IssueCorrectionEntry::openStored(s, IssueKind::Revers, u"000002"_s);
        ASSERT_TRUE(open);
        // One open loan blocks the whole change, including loan 000001, which nobody has open. The
        // same call succeeds once the entry is closed.
        EXPECT_FALSE(changeLoanDate(s, old, moved));  // one of them is open
        ASSERT_TRUE(open->close());
    }
    EXPECT_EQ(changeLoanDate(s, old, moved), 2);
    // The due date is worked out again from the new date and the loan's own term: 20 March plus 15
    // days is 4 April, and a term of 0 falls on the new date itself.
    EXPECT_EQ(text(u"SELECT valuta FROM zagrev WHERE brdok = '000001'"_s), u"2024-04-04"_s);
    EXPECT_EQ(text(u"SELECT valuta FROM zagrev WHERE brdok = '000002'"_s), u"2024-03-20"_s);
    // Both lines belong to loan 000001, and they move together although they name different
    // warehouses.
    EXPECT_EQ(rows("revstav", u"datum = ?"_s, {moved}), 2);
    EXPECT_EQ(text(u"SELECT datum FROM zagrev WHERE brdok = '000003'"_s), u"2024-03-02"_s);
    EXPECT_EQ(changeLoanDate(s, QDate(2024, 1, 1), moved), 0);

    // the disputed mark turns on and off; "Proveri" finds header and lines
    EXPECT_EQ(toggleDisputed(s, u"000001"_s), u"D"_s);
    EXPECT_EQ(toggleDisputed(s, u"000001"_s), QString());
    EXPECT_FALSE(toggleDisputed(s, u"000099"_s));
    const LoanCheck both = checkLoan(db(), u"000001"_s), header = checkLoan(db(), u"000004"_s),
                    none = checkLoan(db(), u"000099"_s);
    EXPECT_TRUE(both.header && both.lines);
    EXPECT_TRUE(header.header && !header.lines);
    EXPECT_FALSE(none.header || none.lines);
}

INSTANTIATE_TEST_SUITE_P(Engines, IssueCorrectionTest, testing::ValuesIn(testsupport::kDrivers), engineName);
