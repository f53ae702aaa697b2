/*
 * Opens, saves, re-saves, deletes and loads transfers between warehouses, and checks that stock,
 * header, lines and counter agree after each step. A test opens a transfer out of warehouse 01,
 * hands it to saveTransfer or deleteTransfer, then reads the tables back as text, with header()
 * giving the mszagkalk row as one string. The steps inside a test build on each other, because
 * they share one transfer and one database. The whole suite runs once per database engine.
 */
#include "receiptsfixture.h"

using namespace lagerko;

namespace {

class TransferSaveTest : public ReceiptsFixture {
protected:
    // The header of a transfer out of 01: destination, partner, values, ui.
    QString header(const char *brdok)
    {
        QSqlQuery q = db().exec(QStringLiteral("SELECT magacinz, kupdob, nvred, pvred, marza, rabat, porez, ui, valuta FROM mszagkalk "
                                               "WHERE magacin = '01' AND brdok = ?"),
                                {txt(brdok)});
        if (!q.next())
            return QStringLiteral("none");
        QStringList out{q.value(0).toString(), q.value(1).toString()};
        // The five amounts go through Decimal, so the text compared does not hang on how an engine
        // hands back a number.
        for (int i = 2; i < 7; ++i)
            out << Decimal::fromVariant(q.value(i)).toString();
        // valuta shows only whether a valid date is stored, so no expected text depends on a day.
        // An empty partner leaves two spaces in a row, as in the header after a deletion.
        out << q.value(7).toString() << (q.value(8).toDate().isValid() ? QStringLiteral("valuta") : QStringLiteral("-"));
        return out.join(u' ');
    }
};

}  // namespace

// Opening alone takes the number from the medjusklad counter and stores the header, before any
// save. The kalkulacij counter of the same warehouse stays at 000041, so the two kinds of document
// are numbered apart.
TEST_P(TransferSaveTest, ANewTransferHasItsNumberAndHeaderAtOnce)
{
    s.m.kurs = dec("117.2");
    const std::optional<TransferHeader> h = openNewTransfer(s, QStringLiteral("01"));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->brdok, QStringLiteral("000042"));
    EXPECT_EQ(h->euro, dec("117.2"));
    EXPECT_TRUE(h->magacinz.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT medjusklad FROM brojac WHERE magacin = '01'")), QStringLiteral("000042"));
    EXPECT_EQ(count("mszagkalk", "01", "000042"), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT kalkulacij FROM brojac WHERE magacin = '01'")), QStringLiteral("000041"));
}

// Save, re-save unchanged, with a changed quantity, to another destination,
// and delete: both warehouses as one save of the final state would leave them.
// The destination takes the transfer's prices; the source keeps its own.
TEST_P(TransferSaveTest, SaveResaveAndDeleteMoveBothWarehouses)
{
    stockRow("01", "A", "50", "4000");
    Transfer t = newTransfer("01", "02", {transferLine("A", "10", "80", "100")});
    t.header.kupdob = QStringLiteral("000007");
    ASSERT_EQ(saveTransfer(s, t), WriteResult::Written);
    EXPECT_EQ(stock("01", "A"), QStringLiteral("50.000 4000.00 10.000 800.00 0.00000 0.00000 0.00"));
    EXPECT_EQ(stock("02", "A"), QStringLiteral("10.000 800.00 0.000 0.00 80.00000 100.00000 0.00"));
    // nvred is 10 × 80 = 800, pvred 10 × 100 = 1000 and marza the 200 between them. The tax 133.33
    // is 800 × 20 / 120, the part held in an amount that includes 20 percent.
    EXPECT_EQ(header("000042"), QStringLiteral("02 000007 800 1000 200 0 133.33 I valuta"));
    EXPECT_EQ(text(QStringLiteral("SELECT magacinz FROM mskalkstav")), QStringLiteral("02"));  // the line keeps the destination
    EXPECT_EQ(Decimal::fromVariant(db().scalar(QStringLiteral("SELECT ceneur FROM mskalkstav"))), Decimal(80));

    // The stored lines have to be taken back before the new ones count: adding alone would show 20
    // pieces and 1600 issued from 01.
    ASSERT_EQ(saveTransfer(s, t), WriteResult::Written);  // unchanged
    EXPECT_EQ(stock("01", "A"), QStringLiteral("50.000 4000.00 10.000 800.00 0.00000 0.00000 0.00"));
    EXPECT_EQ(stock("02", "A"), QStringLiteral("10.000 800.00 0.000 0.00 80.00000 100.00000 0.00"));

    t.lines[0] = transferLine("A", "7", "80", "100");
    ASSERT_EQ(saveTransfer(s, t), WriteResult::Written);
    EXPECT_EQ(stock("01", "A"), QStringLiteral("50.000 4000.00 7.000 560.00 0.00000 0.00000 0.00"));
    EXPECT_EQ(stock("02", "A"), QStringLiteral("7.000 560.00 0.000 0.00 80.00000 100.00000 0.00"));

    // t now names only 03, so clearing 02 depends on the destination kept by the earlier save. The
    // row in 02 falls to zero but keeps the prices 80 and 100.
    t.header.magacinz = QStringLiteral("03");
    ASSERT_EQ(saveTransfer(s, t), WriteResult::Written);
    EXPECT_EQ(stock("02", "A"), QStringLiteral("0.000 0.00 0.000 0.00 80.00000 100.00000 0.00"));
    EXPECT_EQ(stock("03", "A"), QStringLiteral("7.000 560.00 0.000 0.00 80.00000 100.00000 0.00"));

    ASSERT_EQ(deleteTransfer(s, QStringLiteral("01"), QStringLiteral("000042")), WriteResult::Written);
    EXPECT_EQ(stock("01", "A"), QStringLiteral("50.000 4000.00 0.000 0.00 0.00000 0.00000 0.00"));
    EXPECT_EQ(stock("03", "A"), QStringLiteral("0.000 0.00 0.000 0.00 80.00000 100.00000 0.00"));
    // The partner, pvred and valuta are emptied, while nvred 560, marza 700 - 560 = 140 and tax
    // 560 / 6 = 93.33 stay from the last save.
    EXPECT_EQ(header("000042"), QStringLiteral("03  560 0 140 0 93.33 I -"));  // number and destination stay
    EXPECT_EQ(count("mskalkstav", "01", "000042"), 0);
    EXPECT_TRUE(ui.messages.empty());
}

// One stock row is both source and destination and takes both movements: 5 + 4 = 9 received for
// 500 + 200 = 700, and 4 issued for 200. On hand that is still 5 pieces worth 500. The row also
// takes the transfer's price of 50, which the deletion leaves in place.
TEST_P(TransferSaveTest, ATransferWithinOneWarehouseLeavesItsStockOnHand)
{
    stockRow("01", "A", "5", "500");
    Transfer t = newTransfer("01", "01", {transferLine("A", "4", "50", "50")});
    ASSERT_EQ(saveTransfer(s, t), WriteResult::Written);
    EXPECT_EQ(stock("01", "A"), QStringLiteral("9.000 700.00 4.000 200.00 50.00000 50.00000 0.00"));
    ASSERT_EQ(deleteTransfer(s, QStringLiteral("01"), t.header.brdok), WriteResult::Written);
    EXPECT_EQ(stock("01", "A"), QStringLiteral("5.000 500.00 0.000 0.00 50.00000 50.00000 0.00"));
}

TEST_P(TransferSaveTest, ALockedTransferOrOneWithoutDestinationIsNotWritten)
{
    Transfer t = newTransfer("01", "02", {transferLine("A", "4", "50", "50")});
    ASSERT_EQ(saveTransfer(s, t), WriteResult::Written);
    db().exec(QStringLiteral("UPDATE mszagkalk SET zakljucan = 1"));
    // The snapshot is taken after the first save, so a refusal that had already taken the old
    // lines back would show up as a difference.
    const auto before = allStock();
    t.lines[0] = transferLine("A", "1", "50", "50");
    EXPECT_EQ(saveTransfer(s, t), WriteResult::Locked);
    EXPECT_EQ(deleteTransfer(s, QStringLiteral("01"), t.header.brdok), WriteResult::Locked);
    EXPECT_EQ(allStock(), before);
    EXPECT_EQ(count("mskalkstav", "01", "000042"), 1);

    Transfer n = newTransfer("01", "", {transferLine("A", "1", "1", "1")});
    // An empty destination and a warehouse number that does not exist are refused alike. The
    // messages are cleared on each pass, so the single one found belongs to that pass.
    for (const char *to : {"", "09"}) {
        n.header.magacinz = QString::fromLatin1(to);
        ui.messages.clear();
        EXPECT_EQ(saveTransfer(s, n), WriteResult::NoDestination);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].second, QStringLiteral("Zao mi je ali takav magacin ne postoji"));
    }
    EXPECT_EQ(allStock(), before);
    EXPECT_EQ(count("mskalkstav", "01", "000043"), 0);
}

TEST_P(TransferSaveTest, AStoredTransferOpensWithItsLinesAndMarks)
{
    // B is saved before A, and loading must keep that order, with rb counted from 1. The margin is
    // a percentage of the purchase price: (6 - 5) / 5 gives 20 for B, while A has nothing to
    // divide by and gets 100.
    Transfer t = newTransfer("01", "02", {transferLine("B", "2", "5", "6"), transferLine("A", "1", "0", "9")});
    t.header.ui = QStringLiteral("U");
    ASSERT_EQ(saveTransfer(s, t), WriteResult::Written);
    insert("mskalkstav", {{"magacin", txt("02")}, {"brdok", txt("000042")}, {"sifrob", txt("C")}});  // another warehouse's transfer
    const std::optional<Transfer> loaded = loadTransfer(s, QStringLiteral("01"), QStringLiteral("000042"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->header.magacinz, QStringLiteral("02"));
    EXPECT_EQ(loaded->header.ui, QStringLiteral("U"));  // a stored "U" stays
    ASSERT_EQ(loaded->lines.size(), 2);
    EXPECT_EQ(loaded->lines[0].naziv, QStringLiteral("Roba B"));
    EXPECT_EQ(loaded->lines[0].marza, Decimal(20));
    EXPECT_EQ(loaded->lines[1].marza, Decimal(100));  // no purchase price
    EXPECT_EQ(loaded->lines[1].rb, 2);
}

// GoogleTest runs TEST_P bodies only through an instantiation; engineName supplies the suffix that
// tells the engines apart in the test names.
INSTANTIATE_TEST_SUITE_P(Engines, TransferSaveTest, testing::ValuesIn(testsupport::kDrivers), engineName);
