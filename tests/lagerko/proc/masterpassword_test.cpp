/*
 * Checks the master password: how an entry is compared with the stored hash, how the answer sets
 * the session flag, and how a change is written to parame. Entries are trimmed and put in capitals
 * before hashing or comparing. A change goes to the first parame row and to s.m.mpassword
 * together, and the tests look at both, since a refused change must leave both alone.
 */
#include "korvanfixture.h"
#include "lagerko/proc/masterpassword.h"
#include "common/appcore/passwords.h"

#include <QSqlQuery>

#include <sodium.h>

using lagerko::changeMasterPassword;
using lagerko::masterPasswordMatches;

TEST(MasterPassword, EntryMatchesTrimmedInCapitals)
{
    // Set before the first hash is made, to keep the many hash computations of these tests cheap.
    app::setHashCost(app::HashCost::Minimal);
    const QString stored = app::hashPassword(QStringLiteral("TAJNA"));
    struct {
        const char *hash;  // "" none set, "*" the hash of TAJNA
        const char *typed;
        bool matches;
    } cases[] = {
        {"", "", true},   {"", "   ", true},       {"", "X", false},
        {"*", "TAJNA", true}, {"*", "  tajna ", true}, {"*", "TAJN", false},
        {"*", "", false}, {"*", "TAJNA X", false},
    };
    // With no password set, only a blank entry passes; "X" fails. With one set, "  tajna " becomes
    // TAJNA and passes, while a blank entry fails.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.hash) + "/" + c.typed);
        EXPECT_EQ(masterPasswordMatches(*c.hash ? stored : QString(), QString::fromLatin1(c.typed)), c.matches);
    }
}

namespace {

class MasterPasswordTest : public KorvanFixture {
protected:
    // The password column of every parame row in id order; a NULL comes out as an empty string.
    QStringList stored()
    {
        QStringList out;
        QSqlQuery q = db().exec(QStringLiteral("SELECT mpassword FROM parame ORDER BY id"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

// Asks libsodium directly and not the application's own check, so hashing and checking cannot
// agree on a wrong format. The password must be given in the form that was hashed, in capitals.
bool sodiumVerifies(const QString &hash, const char *password)
{
    return crypto_pwhash_str_verify(hash.toLatin1().constData(), password, strlen(password)) == 0;
}

}  // namespace

TEST_P(MasterPasswordTest, AnswerSetsMasterpass)
{
    // The hash is put into the session alone, which is where the answer is checked against.
    s.m.mpassword = app::hashPassword(QStringLiteral("TAJNA"));
    EXPECT_TRUE(lagerko::answerMasterPassword(s, QStringLiteral("tajna")));
    EXPECT_TRUE(s.m.masterpass);
    // A wrong answer also takes back a flag set by an earlier right one.
    EXPECT_FALSE(lagerko::answerMasterPassword(s, QStringLiteral("")));
    EXPECT_FALSE(s.m.masterpass);
}

TEST_P(MasterPasswordTest, ChangeStoresOnlyTheHashInTheFirstRow)
{
    db().exec(QStringLiteral("INSERT INTO parame (naziv) VALUES ('PRVA')"));
    db().exec(QStringLiteral("INSERT INTO parame (naziv) VALUES ('DRUGA')"));
    ASSERT_TRUE(changeMasterPassword(s, QStringLiteral(" nova ")));
    const QStringList rows = stored();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_NE(rows[0], QStringLiteral("NOVA"));
    EXPECT_TRUE(sodiumVerifies(rows[0], "NOVA"));
    // The second row stays without a password.
    EXPECT_EQ(rows[1], QString());
    EXPECT_EQ(s.m.mpassword, rows[0]);
    EXPECT_TRUE(masterPasswordMatches(s.m.mpassword, QStringLiteral("NOVA")));

    // an empty new password keeps the old one: once set, it cannot be removed
    EXPECT_TRUE(changeMasterPassword(s, QStringLiteral("   ")));
    // Comparing the hash text shows that nothing was hashed anew.
    EXPECT_EQ(stored(), rows);
    EXPECT_EQ(s.m.mpassword, rows[0]);
}

TEST_P(MasterPasswordTest, ChangeWithoutACompanyRowMakesOne)
{
    ASSERT_TRUE(changeMasterPassword(s, QStringLiteral("NOVA")));
    const QStringList rows = stored();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(sodiumVerifies(rows[0], "NOVA"));
}

TEST_P(MasterPasswordTest, ChangeRefusedByALockWritesNothing)
{
    db().exec(QStringLiteral("INSERT INTO parame (naziv) VALUES ('PRVA')"));
    // this workstation waits only briefly before it is refused
    db().exec(GetParam() == data::Driver::Postgres ? QStringLiteral("SET lock_timeout = '50ms'")
                                                   : QStringLiteral("PRAGMA busy_timeout = 50"));
    auto second = other();
    data::Transaction held(*second);
    // The condition 1 = 1 locks every row of parame from the second connection, so the change runs
    // into the lock.
    held.lockRows(QStringLiteral("parame"), QStringLiteral("1 = 1"));
    ui.onRetryLock = [] { return false; };  // the user gives up
    EXPECT_FALSE(changeMasterPassword(s, QStringLiteral("NOVA")));
    EXPECT_EQ(s.m.mpassword, QString());
    held.commit();
    // One row is still there, and its password is still unset.
    EXPECT_EQ(stored(), QStringList{QString()});
}

INSTANTIATE_TEST_SUITE_P(Engines, MasterPasswordTest, testing::ValuesIn(testsupport::kDrivers), engineName);
