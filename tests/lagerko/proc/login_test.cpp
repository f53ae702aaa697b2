/*
 * Checks how a typed user name and password become a login, on each engine in kDrivers. The tests
 * put rows straight into radnici, hand the typed text to checkLogin and compare the outcome, the
 * message and the user in the returned LoginAttempt. Only the last test goes on to logIn, which
 * carries the user of a successful attempt into the session.
 */
#include "korvanfixture.h"
#include "lagerko/proc/login.h"
#include "common/appcore/passwords.h"

using lagerko::checkLogin;
using lagerko::LoginAttempt;
using Outcome = lagerko::LoginAttempt::Outcome;

namespace {

class LoginTest : public KorvanFixture {
protected:
    // Stores the hash of the password, since checkLogin refuses a row that holds clear text. The
    // password is read as UTF-8 because one case has letters outside Latin-1.
    void addUser(const char *sifra, const char *korisnik, const char *password, int prio)
    {
        db().exec(QStringLiteral("INSERT INTO radnici (sifra, korisnik, lozinka, prio) VALUES (?, ?, ?, ?)"),
                  {QString::fromLatin1(sifra), QString::fromLatin1(korisnik),
                   app::hashPassword(QString::fromUtf8(password)), prio});
    }
};

}  // namespace

TEST_P(LoginTest, EmptyTableKnowsNobody)
{
    const LoginAttempt a = checkLogin(db(), QString(), QString());
    EXPECT_EQ(a.outcome, Outcome::UnknownUser);
    EXPECT_EQ(a.message(), QStringLiteral("Zao mi je, ali ne postoji takav korisnik!!!!"));
}

TEST_P(LoginTest, FindsTheUserAndChecksThePassword)
{
    // Code 0002 goes in before 0001, so a lookup that went by sifra instead of stored order would
    // pick the wrong row and fail the cases for this name.
    addUser("0002", "PERA", "TAJNA", 5);
    addUser("0001", "PERA", "DRUGA", 7);  // same name, later in stored order
    addUser("0003", "MIKA", "", 0);
    addUser("0004", "", "PRAZNO", 3);
    addUser("0005", "ANA", "ŠIFRA Č", 10);

    // A refused attempt expects an empty sifra and prio 0: nothing of the row that was found may
    // reach the caller.
    struct {
        const char *korisnik, *lozinka;
        Outcome outcome;
        const char *sifra;
        int prio;
    } cases[] = {
        {"PERA", "TAJNA", Outcome::LoggedIn, "0002", 5},
        {"pera", "tajna", Outcome::LoggedIn, "0002", 5},      // typed in lower case
        {"PERA  ", "TAJNA  ", Outcome::LoggedIn, "0002", 5},  // trailing blanks do not count
        {"PERA", "DRUGA", Outcome::WrongPassword, "", 0},     // only the first row of the name is tried
        {"PERA", "", Outcome::WrongPassword, "", 0},
        {"PER", "TAJNA", Outcome::UnknownUser, "", 0},        // the beginning of a name is no name
        {" PERA", "TAJNA", Outcome::UnknownUser, "", 0},
        {"MIKA", "", Outcome::WrongPassword, "", 0},          // saved with an empty password
        {"MIKA", "  ", Outcome::WrongPassword, "", 0},
        {"MIKA", "X", Outcome::WrongPassword, "", 0},
        {"", "PRAZNO", Outcome::UnknownUser, "", 0},          // an empty user name is nobody's
        {"   ", "PRAZNO", Outcome::UnknownUser, "", 0},
        {"ana", "šifra č", Outcome::LoggedIn, "0005", 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.korisnik) + "/" + c.lozinka);
        const LoginAttempt a = checkLogin(db(), QString::fromUtf8(c.korisnik), QString::fromUtf8(c.lozinka));
        EXPECT_EQ(a.outcome, c.outcome);
        EXPECT_EQ(a.user.sifra, QString::fromLatin1(c.sifra));
        EXPECT_EQ(a.user.prio, c.prio);
    }
    EXPECT_EQ(checkLogin(db(), QStringLiteral("PERA"), QStringLiteral("X")).message(),
              QStringLiteral("Zao mi je, ali lozinka nije ispravna!!!!"));
}

TEST_P(LoginTest, AStoredClearPasswordNeverLogsIn)
{
    // The typed text equals the stored text exactly, and the answer is still WrongPassword rather
    // than UnknownUser, because the name itself was found.
    db().exec(QStringLiteral("INSERT INTO radnici (sifra, korisnik, lozinka) VALUES ('0001', 'PERA', 'TAJNA')"));
    EXPECT_EQ(checkLogin(db(), QStringLiteral("PERA"), QStringLiteral("TAJNA")).outcome, Outcome::WrongPassword);
}

TEST_P(LoginTest, AGoodLoginRecordsTheUserApartFromTheSalesPerson)
{
    addUser("0007", "ADMIN", "A", 10);
    const LoginAttempt a = checkLogin(db(), QStringLiteral("ADMIN"), QStringLiteral("A"));
    ASSERT_EQ(a.outcome, Outcome::LoggedIn);
    // logIn fills both s.user and the publics m.prio and m.radnik, so the two start out equal and
    // only the overwrite below can tell them apart.
    lagerko::logIn(s, a.user);
    EXPECT_TRUE(s.user.known());
    EXPECT_EQ(s.user.sifra, QStringLiteral("0007"));
    EXPECT_EQ(s.m.prio, 10);
    EXPECT_EQ(s.m.radnik, QStringLiteral("0007"));
    s.m.radnik = QStringLiteral("0003");  // a document form reuses m.radnik
    EXPECT_EQ(s.user.sifra, QStringLiteral("0007"));
}

INSTANTIATE_TEST_SUITE_P(Engines, LoginTest, testing::ValuesIn(testsupport::kDrivers), engineName);
