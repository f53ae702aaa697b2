#include "korvanfixture.h"
#include "lagerko/proc/editclaim.h"
#include "workstation.h"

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

INSTANTIATE_TEST_SUITE_P(Engines, EditClaimTest, testing::ValuesIn(testsupport::kDrivers), engineName);
