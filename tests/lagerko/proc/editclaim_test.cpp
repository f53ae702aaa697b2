#include "korvanfixture.h"
#include "common/trade/editclaim.h"
#include "lagerko/proc/documents/entrystock.h"
#include "workstation.h"

#include <QDir>
#include <QTemporaryDir>

using lagerko::EditClaim;

namespace {

class EditClaimTest : public KorvanFixture {
protected:
    EditClaimTest() { s.settings.glavni = QStringLiteral("/robno/radna1"); }
    std::optional<EditClaim> claim(lagerko::Session &on, const char *brdok = "000041")
    {
        return EditClaim::take(on, QStringLiteral("zagfak"), QStringLiteral("02"), QString::fromLatin1(brdok));
    }
};

}  // namespace

TEST_P(EditClaimTest, ADocumentOpenElsewhereIsRefusedUntilItCloses)
{
    s.user.korisnik = QStringLiteral("PERA");
    std::optional<EditClaim> mine = claim(s);
    ASSERT_TRUE(mine);
    EXPECT_EQ(db().transactionDepth(), 0);  // a claim keeps no transaction open

    Workstation second(tdb, QStringLiteral("/robno/radna2"));
    // The other workstation writes while the claim is held.
    second.s.korvan->exec(QStringLiteral("INSERT INTO zalihe (magacin, sifra) VALUES ('02', 'A')"));
    EXPECT_FALSE(claim(second.s));
    ASSERT_EQ(second.ui.messages.size(), 1u);
    EXPECT_TRUE(second.ui.messages[0].second.contains(u"PERA")) << second.ui.messages[0].second.toStdString();
    EXPECT_TRUE(second.ui.messages[0].second.contains(lagerko::workstationId(s)));
    EXPECT_TRUE(claim(second.s, "000042"));  // another document is free
    EXPECT_FALSE(claim(s, "000042"));        // and now held by the second workstation

    ASSERT_TRUE(mine->release());
    EXPECT_TRUE(claim(second.s));
}

TEST_P(EditClaimTest, AKilledWorkstationsClaimEndsAtItsNextStart)
{
    Workstation second(tdb, QStringLiteral("/robno/radna2"));
    { std::optional<EditClaim> dropped = claim(s); }  // the copy is killed with the entry open
    ASSERT_TRUE(claim(second.s, "000050"));
    EXPECT_FALSE(claim(second.s));

    Workstation restarted(tdb, QStringLiteral("/robno/radna1"));  // the same working folder starts again
    lagerko::releaseStaleClaims(restarted.s);
    EXPECT_TRUE(claim(second.s));
    EXPECT_FALSE(claim(s, "000050"));  // the other workstation's claims stay
}

// A workstation that does not come back: its claim and the stock its open
// entry issued end once it has not been seen for the setting odsutnost, or
// when a level-10 user, told who holds it and since when, ends it; the stock
// comes back once.
TEST_P(EditClaimTest, AClaimOfAWorkstationThatDoesNotComeBackEnds)
{
    QTemporaryDir folders;
    db().exec(QStringLiteral("INSERT INTO zalihe (magacin, sifra, ukol) VALUES ('02', 'A', 10)"));
    const auto issued = [&] { return core::Decimal::fromVariant(db().scalar(QStringLiteral("SELECT ikol FROM zalihe"))).toString(0); };
    for (const bool byTime : {true, false}) {
        SCOPED_TRACE(byTime ? "not seen for long" : "ended by a level-10 user");
        const QString brdok = byTime ? QStringLiteral("000051") : QStringLiteral("000052");
        const QString gone = folders.filePath(brdok);
        QDir().mkpath(gone);
        {
            Workstation left(tdb, gone);
            left.s.user.korisnik = QStringLiteral("MIKA");
            lagerko::markSeen(left.s);
            std::optional<EditClaim> held = EditClaim::take(left.s, QStringLiteral("zagfak"), QStringLiteral("02"), brdok);
            ASSERT_TRUE(held);
            lagerko::EntryStock open(left.s, QStringLiteral("fakstav"), brdok);
            ASSERT_TRUE(open.post({{QStringLiteral("02"), QStringLiteral("A"), 3, 1}}));
        }  // the machine is gone
        EXPECT_EQ(issued(), QStringLiteral("3"));
        EXPECT_NE(lagerko::workstationId(Workstation(tdb, gone).s), lagerko::workstationId(s));

        Workstation here(tdb, folders.filePath(QStringLiteral("here")));
        QDir().mkpath(folders.filePath(QStringLiteral("here")));
        here.s.user.prio = byTime ? 1 : 10;
        here.ui.onQuestion = [] { return true; };
        if (byTime)
            db().exec(QStringLiteral("UPDATE stanice SET videno = videno - 3601"));
        std::optional<EditClaim> mine = EditClaim::take(here.s, QStringLiteral("zagfak"), QStringLiteral("02"), brdok);
        ASSERT_TRUE(mine);
        EXPECT_EQ(here.ui.questions.size(), byTime ? 0u : 1u);
        if (!byTime)
            EXPECT_TRUE(here.ui.questions[0].second.contains(u"korisnik MIKA, radno mesto ")) << here.ui.questions[0].second.toStdString();
        EXPECT_EQ(issued(), QStringLiteral("0"));
        EXPECT_EQ(lagerko::endAbsentWorkstations(here.s), 0);  // nothing is given back twice
        EXPECT_EQ(issued(), QStringLiteral("0"));
        ASSERT_TRUE(mine->release());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, EditClaimTest, testing::ValuesIn(testsupport::kDrivers), engineName);
