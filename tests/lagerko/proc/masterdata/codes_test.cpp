#include "../korvanfixture.h"
#include "lagerko/proc/masterdata/codes.h"

using lagerko::codeFamily;
using lagerko::proposedCode;

namespace {

class CodesTest : public KorvanFixture {};

}  // namespace

// What "Unos" proposes in each register family, read from the table.
TEST_P(CodesTest, ProposalFollowsTheFamilyRule)
{
    struct {
        const char *table;
        std::vector<const char *> stored;
        const char *proposal;  // "" when no code fits any more
    } cases[] = {
        {"grupa", {}, "0001"},
        {"grupa", {"0007", "0041", "0002"}, "0042"},
        {"grupa", {"0100", "5"}, "0006"},    // codes sort as text: "5" is the last
        {"grupa", {"0001", "AB"}, "0001"},   // no leading digits: 0; the user may overtype, the save refuses it
        {"grupa", {"0001", "9999"}, ""},
        {"proizvod", {}, "000001"},
        {"banke", {"0003"}, "0004"},
        {"textpla", {}, "01"},
        {"textpla", {"01", "02", "AB"}, "03"},  // the code box is read-only: the first free code
        {"textpla", {"04", "3"}, "05"},         // "3" sorts last, "04" is taken
        {"napomena", {"000009"}, "000010"},
        {"tarife", {"99"}, ""},
        {"vozila", {}, "000001"},
        {"vrstezav", {"5", "12"}, "13"},       // numeric codes by their value
        {"grupe", {"99"}, ""},
        {"kupdob", {}, "00001"},
        {"kupdob", {"00041", "00007"}, "00042"},
        {"kupdob", {"99999"}, "100000"},
        {"kupdob", {"99999", "100000"}, "100001"},  // by value, though "99999" sorts last as text
        {"kupdob", {"00007", "ABC"}, "00008"},
        {"kupdob", {"999999"}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " -> " + c.proposal);
        const lagerko::CodeFamily &f = codeFamily(QString::fromLatin1(c.table));
        db().exec(QStringLiteral("DELETE FROM %1").arg(f.table));
        for (const char *code : c.stored)
            db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(f.table, f.field), {QString::fromLatin1(code)});
        EXPECT_EQ(proposedCode(db(), f), QString::fromLatin1(c.proposal));
    }
}

TEST_P(CodesTest, DrawnCodeSkipsATakenOneAndHoldsTheTable)
{
    const lagerko::CodeFamily &f = codeFamily(u"textpla");
    for (const char *code : {"01", "04", "3"})
        db().exec(QStringLiteral("INSERT INTO textpla (textpla) VALUES (?)"), {QString::fromLatin1(code)});
    lagerko::UnitOfWork uow = lagerko::pripremi(s);
    QString code;
    ASSERT_TRUE(uow.retrying([&] { code = lagerko::drawCode(uow, f); }));
    EXPECT_EQ(code, QStringLiteral("05"));
}

INSTANTIATE_TEST_SUITE_P(Engines, CodesTest, testing::ValuesIn(testsupport::kDrivers), engineName);
