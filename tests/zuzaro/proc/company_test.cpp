#include "servicefixture.h"

#include "zuzaro/proc/core/company.h"

namespace {

using app::FirmWritten;
using zuzaro::KursWritten;
using core::Decimal;

class CompanyTest : public ServiceFixture {};

}  // namespace

// "Podaci o firmi" writes only over what it read: a save another workstation
// made meanwhile stands, and comes back to be shown; the next save over it writes.
TEST_P(CompanyTest, CompanyDataNeverOverwriteAnotherSave)
{
    const app::PodaciFirme empty = app::podaciFirme(db());
    EXPECT_EQ(empty.naziv, QString());

    app::PodaciFirme first = empty;
    first.naziv = QStringLiteral("AUTO SERVIS");
    first.email = QStringLiteral("servis@primer.rs");
    ASSERT_EQ(app::upisiFirmu(db(), ui, first, empty).outcome, FirmWritten::Outcome::Written);
    EXPECT_EQ(app::podaciFirme(db()), first);

    // Two workstations opened the form on `first`; the other one saves first.
    auto otherDb = other();
    ServicePrompts otherUi;
    app::PodaciFirme theirs = first;
    theirs.tel1 = QStringLiteral("011/222-333");
    ASSERT_EQ(app::upisiFirmu(*otherDb, otherUi, theirs, first).outcome, FirmWritten::Outcome::Written);

    app::PodaciFirme mine = first;
    mine.naziv1 = QStringLiteral("DOO");
    const FirmWritten refused = app::upisiFirmu(db(), ui, mine, first);
    EXPECT_EQ(refused.outcome, FirmWritten::Outcome::Changed);
    EXPECT_EQ(refused.now, theirs);
    EXPECT_EQ(app::podaciFirme(db()), theirs);

    mine.tel1 = refused.now.tel1;
    ASSERT_EQ(app::upisiFirmu(db(), ui, mine, refused.now).outcome, FirmWritten::Outcome::Written);
    EXPECT_EQ(app::podaciFirme(db()), mine);
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM parame")), QStringLiteral("1"));
}

// The rate is written only while the stored one is the rate this workstation
// works with.
TEST_P(CompanyTest, RateNeverOverwritesAnotherSave)
{
    EXPECT_EQ(zuzaro::storedKurs(db()), Decimal(0));
    ASSERT_EQ(zuzaro::upisiKurs(db(), ui, Decimal::fromString(u"117.1234"), 0).outcome, KursWritten::Outcome::Written);
    EXPECT_EQ(zuzaro::storedKurs(db()), Decimal::fromString(u"117.1234"));

    const KursWritten stale = zuzaro::upisiKurs(db(), ui, Decimal::fromString(u"118"), 0);
    EXPECT_EQ(stale.outcome, KursWritten::Outcome::Changed);
    EXPECT_EQ(stale.now, Decimal::fromString(u"117.1234"));
    EXPECT_EQ(zuzaro::storedKurs(db()), Decimal::fromString(u"117.1234"));

    ASSERT_EQ(zuzaro::upisiKurs(db(), ui, Decimal::fromString(u"118"), stale.now).outcome, KursWritten::Outcome::Written);
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM parame")), QStringLiteral("1"));
    EXPECT_EQ(zuzaro::storedKurs(db()), Decimal(118));
}

INSTANTIATE_TEST_SUITE_P(Engines, CompanyTest, testing::ValuesIn(testsupport::kDrivers), engineName);
