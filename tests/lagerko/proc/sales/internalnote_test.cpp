#include "lagerko/proc/sales/internalnote.h"
#include "lagerko/proc/stock.h"
#include "invoicefixture.h"

using namespace lagerko;

namespace {

class InternalNoteTest : public InvoiceFixture {
protected:
    InternalNoteTest()
    {
        article("A", "FILTER ULJA");
        article("B", "SVECICA");
        stock("01", "A", "10");
        stock("02", "A", "10");
        stock("01", "B", "10", "20", "50");
        partner("K2", "POLJOPRIVREDNIK");
        insert("brojac", {{"magacin", txt("01")}, {"interna", txt("000040")}});
        insert("brojac", {{"magacin", txt("02")}, {"interna", txt("000099")}});
    }
    // "sifrob magacin kolicina" of the stored lines of a note, in stored order.
    QStringList storedLines(const QString &brdok)
    {
        QStringList out;
        QSqlQuery q = db().exec(QStringLiteral("SELECT sifrob, magacin, kolicina, cenasapor FROM ifakstav WHERE brdok = ? ORDER BY id"),
                                {brdok});
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(q.value(0).toString(), q.value(1).toString(), core::Decimal::fromVariant(q.value(2)).toString(),
                            core::Decimal::fromVariant(q.value(3)).toString());
        return out;
    }
    QString mark(const char *table, const QString &brdok)
    {
        return text(QStringLiteral("SELECT oznaka FROM %1 WHERE brdok = ?").arg(QString::fromLatin1(table)), {brdok});
    }
    void loan()
    {
        insert("zagrev", {{"brdok", txt("000012")}, {"magacin", txt("03")}, {"kupdob", txt("K2")}});
        const struct {
            const char *magacin, *sifrob, *kolicina, *rabat, *stopa, *radnik;
        } lines[] = {{"03", "A", "1", "10", "20", "0001"}, {"03", "B", "2", "0", "10", "0001"},
                     {"04", "A", "9", "0", "20", "0009"}, {"03", "A", "3", "5", "20", "0002"}};
        for (const auto &l : lines)
            insert("revstav", {{"brdok", txt("000012")}, {"magacin", txt(l.magacin)}, {"sifrob", txt(l.sifrob)},
                               {"kolicina", txt(l.kolicina)}, {"pcena", txt("100")}, {"rabat", txt(l.rabat)},
                               {"stopa", txt(l.stopa)}, {"radnik", txt(l.radnik)}, {"razduz", txt("N")},
                               {"pvrednost", txt("123.45")}, {"cenasapor", txt("108")}});
        stock("03", "A", "20");
        db().exec(QStringLiteral("UPDATE zalihe SET ikol = 4 WHERE magacin = '03'"));  // the loan's issue
    }
};

}  // namespace

TEST_P(InternalNoteTest, NumbersAreProgramWideAndATypedNumberMustBeFree)
{
    insert("zagifak", {{"brdok", txt("000041")}, {"magacin", txt("02")}});
    auto e = InternalNoteEntry::openNew(s, QStringLiteral("02"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->header().brdok, QStringLiteral("000042"));
    EXPECT_EQ(text(QStringLiteral("SELECT interna FROM brojac WHERE magacin = '01'")), QStringLiteral("000042"));
    EXPECT_EQ(text(QStringLiteral("SELECT interna FROM brojac WHERE magacin = '02'")), QStringLiteral("000099"));

    e->header().brdok = QStringLiteral("000041");
    EXPECT_FALSE(e->save());
    EXPECT_EQ(ui.messages.back().second, QStringLiteral("Broj otpremnice 000041 je vec zauzet!"));
    e->header().brdok = QStringLiteral("000500");
    ASSERT_TRUE(e->addLine(line("A", "1", "100")));
    ASSERT_TRUE(e->save());
    EXPECT_EQ(storedLines(QStringLiteral("000500")), QStringList{QStringLiteral("A 02 1 120")});
    EXPECT_EQ(rows("zagifak", QStringLiteral("brdok = '000042'")), 1);  // the drawn number stays used
    e->close();
    auto next = InternalNoteEntry::openNew(s, QStringLiteral("02"));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->header().brdok, QStringLiteral("000043"));
}

TEST_P(InternalNoteTest, ALineTakesNoMoreThanTheStockOnHand)
{
    auto e = InternalNoteEntry::openNew(s, QStringLiteral("01"));
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->addLine(line("A", "10.001", "100")));
    EXPECT_EQ(ui.messages.back(), std::make_pair(QStringLiteral("Poruka"), QStringLiteral("Nema dovoljno robe na lageru!")));
    EXPECT_EQ(issued("01", "A"), QStringLiteral("0.000/0.00"));
    ASSERT_TRUE(e->addLine(line("A", "5", "100")));
    ASSERT_TRUE(zizlaz(s, u"ifakstav", QStringLiteral("01"), QStringLiteral("A"), 2, 0, 100));  // sold meanwhile: 3 on hand
    EXPECT_EQ(e->available(QStringLiteral("A"), 0), dec("8"));
    ASSERT_TRUE(e->changeLine(0, line("A", "7", "100")));  // counts its own 5
    EXPECT_EQ(issued("01", "A"), QStringLiteral("9.000/900.00"));
    EXPECT_FALSE(e->changeLine(0, line("A", "8.001", "100")));
    ASSERT_TRUE(e->addLine(line("B", "10", "50")));  // all there is
    EXPECT_EQ(e->available(QStringLiteral("B")), dec("0"));

    ASSERT_TRUE(e->close());
    EXPECT_EQ(issued("01", "A"), QStringLiteral("2.000/200.00"));
    EXPECT_EQ(issued("01", "B"), QStringLiteral("0.000/0.00"));
}

TEST_P(InternalNoteTest, AChangedWarehouseTakesTheLinesStockAlong)
{
    auto e = InternalNoteEntry::openNew(s, QStringLiteral("01"));
    ASSERT_TRUE(e);
    const QString brdok = e->header().brdok;
    ASSERT_TRUE(e->addLine(line("A", "2", "100")));
    e->header().magacin = QStringLiteral("02");
    ASSERT_TRUE(e->addLine(line("A", "1", "100")));
    ASSERT_TRUE(e->save());
    EXPECT_EQ(storedLines(brdok), (QStringList{QStringLiteral("A 02 2 120"), QStringLiteral("A 02 1 120")}));
    EXPECT_EQ(issued("01", "A"), QStringLiteral("0.000/0.00"));
    EXPECT_EQ(issued("02", "A"), QStringLiteral("3.000/300.00"));
    e->close();

    // A stored note moved back: its stored lines under the old warehouse go, none is left behind.
    auto again = InternalNoteEntry::openStored(s, brdok);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->lines().size(), 2);
    again->header().magacin = QStringLiteral("01");
    ASSERT_TRUE(again->save());
    EXPECT_EQ(storedLines(brdok), (QStringList{QStringLiteral("A 01 2 120"), QStringLiteral("A 01 1 120")}));
    EXPECT_EQ(issued("01", "A"), QStringLiteral("3.000/300.00"));
    EXPECT_EQ(issued("02", "A"), QStringLiteral("0.000/0.00"));
    again->close();

    ASSERT_TRUE(deleteInternalNote(s, brdok));
    EXPECT_EQ(issued("01", "A"), QStringLiteral("0.000/0.00"));
    EXPECT_EQ(rows("zagifak", QStringLiteral("brdok = ?"), {brdok}), 0);
    EXPECT_EQ(storedLines(brdok), QStringList());
    EXPECT_FALSE(deleteInternalNote(s, brdok));  // gone already
}

TEST_P(InternalNoteTest, DeleteTakesOnlyTheLinesOfTheNotesWarehouse)
{
    insert("zagifak", {{"brdok", txt("000007")}, {"magacin", txt("01")}});
    for (const char *magacin : {"01", "02"})
        insert("ifakstav", {{"brdok", txt("000007")}, {"magacin", txt(magacin)}, {"sifrob", txt("A")}, {"kolicina", 2},
                            {"pcena", txt("100")}, {"rabat", 10}});
    db().exec(QStringLiteral("UPDATE zalihe SET ikol = 2, ivrednost = 200 WHERE sifra = 'A'"));
    ASSERT_TRUE(deleteInternalNote(s, QStringLiteral("000007")));
    EXPECT_EQ(issued("01", "A"), QStringLiteral("0.000/0.00"));
    EXPECT_EQ(issued("02", "A"), QStringLiteral("2.000/200.00"));
    EXPECT_EQ(storedLines(QStringLiteral("000007")), QStringList{QStringLiteral("A 02 2 0")});
}

TEST_P(InternalNoteTest, ALoansLinesComeInAndBothAreMarkedByTheSave)
{
    loan();
    auto e = InternalNoteEntry::openNew(s, QStringLiteral("01"));
    ASSERT_TRUE(e);
    const QString brdok = e->header().brdok;
    e->header().kupdob = QStringLiteral("K1");
    ASSERT_TRUE(e->addLine(line("A", "2", "100")));  // replaced by the loan's lines, its stock given back
    ASSERT_TRUE(e->importLoan(QStringLiteral("000012")));
    EXPECT_EQ(issued("01", "A"), QStringLiteral("0.000/0.00"));
    EXPECT_EQ(issued("03", "A"), QStringLiteral("4.000/0.00"));  // the loan's lines move no stock
    ASSERT_EQ(e->lines().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e->lines()[i].rb, i + 1);
        EXPECT_EQ(e->lines()[i].brdok, brdok);
        EXPECT_EQ(e->lines()[i].magacin, QStringLiteral("03"));
    }
    EXPECT_EQ(e->lines()[0].cenasapor, dec("90"));
    EXPECT_EQ(e->lines()[0].pvrednost, dec("123.45"));
    EXPECT_EQ(e->lines()[2].cenasapor, dec("95"));
    EXPECT_EQ(e->lines()[1].naziv, QStringLiteral("SVECICA"));
    EXPECT_EQ(e->header().magacin, QStringLiteral("03"));
    EXPECT_EQ(e->header().kupdob, QStringLiteral("K2"));
    EXPECT_EQ(e->header().radnik, QStringLiteral("0002"));
    EXPECT_EQ(mark("zagrev", QStringLiteral("000012")), QString());  // not before the save
    EXPECT_EQ(mark("zagifak", brdok), QString());

    ASSERT_TRUE(e->save());
    EXPECT_EQ(mark("zagrev", QStringLiteral("000012")), QStringLiteral("D"));
    EXPECT_EQ(mark("zagifak", brdok), QStringLiteral("D"));
    EXPECT_EQ(storedLines(brdok),
              (QStringList{QStringLiteral("A 03 1 90"), QStringLiteral("B 03 2 100"), QStringLiteral("A 03 3 95")}));
    EXPECT_EQ(text(QStringLiteral("SELECT kupdob FROM zagifak WHERE brdok = ?"), {brdok}), QStringLiteral("K2"));
    e->close();
    EXPECT_EQ(issued("03", "A"), QStringLiteral("4.000/0.00"));

    auto second = InternalNoteEntry::openNew(s, QStringLiteral("01"));
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->importLoan(QStringLiteral("000012")));
    EXPECT_EQ(ui.messages.back().second, QStringLiteral("Taj revers je vec prenet u internu otpremnicu!"));
    EXPECT_FALSE(second->importLoan(QStringLiteral("000099")));
    EXPECT_EQ(ui.messages.back().second, QStringLiteral("Ne postoji taj broj reversa"));
}

TEST_P(InternalNoteTest, ALoanImportLeftUnsavedMarksNothing)
{
    loan();
    auto e = InternalNoteEntry::openNew(s, QStringLiteral("01"));
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->importLoan(QStringLiteral("000012")));
    ASSERT_TRUE(e->close());
    EXPECT_EQ(mark("zagrev", QStringLiteral("000012")), QString());
    EXPECT_EQ(rows("ifakstav"), 0);
    EXPECT_EQ(issued("03", "A"), QStringLiteral("4.000/0.00"));

    // Two entries import the same loan: the first holds it until it closes.
    auto first = InternalNoteEntry::openNew(s, QStringLiteral("01"));
    auto other = InternalNoteEntry::openNew(s, QStringLiteral("01"));
    ASSERT_TRUE(first && other);
    ASSERT_TRUE(first->importLoan(QStringLiteral("000012")));
    EXPECT_FALSE(other->importLoan(QStringLiteral("000012")));
    EXPECT_EQ(ui.messages.back().first, QStringLiteral("Upozorenje"));
    ASSERT_TRUE(first->save());
    EXPECT_FALSE(other->importLoan(QStringLiteral("000012")));
    EXPECT_EQ(ui.messages.back().second, QStringLiteral("Taj revers je vec prenet u internu otpremnicu!"));
    EXPECT_EQ(rows("ifakstav"), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, InternalNoteTest, testing::ValuesIn(testsupport::kDrivers), engineName);
