/*
 * Tests zakotk, which switches the zakljucan flag of a document header and brings the row of the
 * list into line with it. The header lives in the database and the list row in the session's
 * scratch database, so each test sets the two separately and reads both back. Locking needs no
 * password, while unlocking asks for the master password. Further tests cover an empty list, a
 * missing header and a header locked by another connection.
 */
#include "documentfixture.h"
#include "lagerko/proc/zakotk.h"

using lagerko::zakotk;

namespace {

class ZakotkTest : public DocumentFixture {
protected:
    ZakotkTest() { s.m.magacin = QStringLiteral("02   "); }

    qint64 document(const char *table, const char *magacin, const char *brdok, int zakljucan)
    {
        return insert(table, {{"magacin", txt(magacin)}, {"brdok", txt(brdok)}, {"zakljucan", zakljucan}});
    }
    qint64 row(const char *brdok, int zakljucan)
    {
        return listRow({{"brdok", txt(brdok)}, {"magacin", txt("02")}, {"zakljucan", zakljucan}});
    }
    int stored(const char *table, const char *magacin, const char *brdok)
    {
        // The table name goes in through arg because a placeholder can bind only values. The
        // warehouse and the number are bound.
        return intValue(db(), QStringLiteral("SELECT zakljucan FROM %1 WHERE magacin = ? AND brdok = ?").arg(QString::fromLatin1(table)),
                        {txt(magacin), txt(brdok)});
    }
    int inList(qint64 id) { return intValue(*s.scratch, QStringLiteral("SELECT zakljucan FROM pregled WHERE id = ?"), {id}); }
};

}  // namespace

// The stored header decides; the list's copy may be stale.
TEST_P(ZakotkTest, TheStoredHeaderDecidesAndTheListFollowsIt)
{
    // The expected flag follows from stored alone: 0 becomes 1 without a question, and 1 becomes 0
    // only with the right password. With stored 0 and listCopy 1, for example, both end at 1 and
    // nothing is asked.
    struct Case {
        const char *name;
        int stored, listCopy;
        bool rightPassword;
        int expected;
        bool asked;
    } cases[] = {
        {"unlocked", 0, 0, false, 1, false},
        {"unlocked elsewhere, list stale", 0, 1, false, 1, false},
        {"locked, wrong password", 1, 1, false, 1, true},
        {"locked elsewhere, list stale, wrong password", 1, 0, false, 1, true},
        {"locked, right password", 1, 1, true, 0, true},
        {"locked elsewhere, list stale, right password", 1, 0, true, 0, true},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own number, 000001 to 000006, so a header left by an earlier case is
        // not matched again.
        const QByteArray brdok = QByteArray::number(++n).rightJustified(6, '0');
        for (const char *table : {"zagfak", "zagofak", "zagkalk", "mszagkalk"}) {
            SCOPED_TRACE(table);
            document(table, "02", brdok.constData(), c.stored);
            const qint64 id = row(brdok.constData(), c.listCopy);
            // The prompts outlive the loop, so the counter starts afresh for each call.
            ui.masterPasswordAsked = 0;
            ui.onMasterPassword = [&] { return c.rightPassword; };
            // A permission left over from before must not unlock anything: the wrong password
            // cases start with true here and still expect the flag to stay 1.
            s.m.masterpass = true;
            // The name is padded with blanks to ten characters, so zakotk has to accept it with
            // trailing blanks.
            zakotk(s, QString::fromLatin1(table).leftJustified(10, u' '), id);
            EXPECT_EQ(stored(table, "02", brdok.constData()), c.expected);
            EXPECT_EQ(inList(id), c.expected);
            EXPECT_EQ(ui.masterPasswordAsked, c.asked ? 1 : 0);
            if (c.asked)
                EXPECT_FALSE(s.m.masterpass);  // cleared before the dialog
            EXPECT_EQ(s.m.brdok, QString::fromLatin1(brdok) + QStringLiteral("   "));
        }
    }
}

TEST_P(ZakotkTest, OnlyTheHeaderOfTheListsWarehouseChanges)
{
    document("zagfak", "01", "000015", 0);
    document("zagfak", "02", "000015", 0);
    zakotk(s, QStringLiteral("zagfak"), row("000015", 0));
    EXPECT_EQ(stored("zagfak", "01", "000015"), 0);
    EXPECT_EQ(stored("zagfak", "02", "000015"), 1);
}

TEST_P(ZakotkTest, EmptyListOrMissingHeader)
{
    document("zagfak", "02", "000001", 0);
    // No list row is selected, so the header has to stay as it was.
    zakotk(s, QStringLiteral("zagfak"), std::nullopt);
    EXPECT_EQ(stored("zagfak", "02", "000001"), 0);

    // A header that is gone: only the list row changes, unlocking still needs the password.
    const qint64 id = row("000099", 0);
    // The first call takes the list row from 0 to 1 without asking. The second finds 1, asks once
    // and leaves it locked.
    zakotk(s, QStringLiteral("zagfak"), id);
    EXPECT_EQ(inList(id), 1);
    zakotk(s, QStringLiteral("zagfak"), id);
    EXPECT_EQ(inList(id), 1);
    EXPECT_EQ(ui.masterPasswordAsked, 1);
    EXPECT_EQ(intValue(db(), QStringLiteral("SELECT COUNT(*) FROM zagfak")), 1);

    EXPECT_THROW(zakotk(s, QStringLiteral("zagifak"), id), core::AppError);
}

TEST_P(ZakotkTest, AHeaderHeldElsewhereKeepsItsFlagWhenTheUserGivesUp)
{
    document("zagkalk", "02", "000003", 0);
    // The list copy starts at 1 against a stored 0, so the later check for 0 shows that the row
    // was refreshed even though the lock was refused.
    const qint64 id = row("000003", 1);
    auto other = this->other();
    data::Transaction held(*other);
    held.lockRows(QStringLiteral("zagkalk"), QStringLiteral("brdok = ?"), {txt("000003")});
    if (GetParam() == data::Driver::Sqlite)
        db().exec(QStringLiteral("PRAGMA busy_timeout = 50"));
    // Giving up at the first question ends the attempt, hence exactly one lock text.
    ui.onRetryLock = [] { return false; };
    zakotk(s, QStringLiteral("zagkalk"), id);
    EXPECT_EQ(ui.lockTexts.size(), 1u);
    EXPECT_EQ(inList(id), 0);  // the list shows the stored flag
    held.commit();
    EXPECT_EQ(stored("zagkalk", "02", "000003"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ZakotkTest, testing::ValuesIn(testsupport::kDrivers), engineName);
