#include "common/appcore/login.h"
#include "common/appcore/passwords.h"

#include <gtest/gtest.h>

using app::LoginWait;
using namespace std::chrono_literals;

// Each refused attempt in a row makes the next one wait longer, up to a
// few seconds; a good login starts again from nothing.
TEST(LoginWait, GrowsWithEachRefusalUpToALimit)
{
    LoginWait wait;
    EXPECT_EQ(wait.next(), 0ms);
    const LoginWait::Duration expected[] = {500ms, 1000ms, 2000ms, 4000ms, 4000ms, 4000ms};
    for (const LoginWait::Duration d : expected) {
        wait.refused();
        EXPECT_EQ(wait.next(), d);
    }
    for (int i = 0; i < 100; ++i)
        wait.refused();
    EXPECT_EQ(wait.next(), LoginWait::kLongest);
    wait.loggedIn();
    EXPECT_EQ(wait.next(), 0ms);
    wait.refused();
    EXPECT_EQ(wait.next(), 500ms);
}

// The users register saves a row only with a user name and a password; an
// edit that leaves the password box empty keeps the stored one.
TEST(UserRow, NeedsANameAndAPassword)
{
    app::setHashCost(app::HashCost::Minimal);
    const QString stored = app::hashPassword(QStringLiteral("TAJNA"));
    const QString storedEmpty = app::hashPassword(QString());
    const QString name = QStringLiteral("Morate uneti korisnicko ime!");
    const QString password = QStringLiteral("Morate uneti lozinku!");
    struct {
        const char *korisnik, *typed;
        const QString &stored;
        const char *field;  // "" accepted
        const QString &message;
    } cases[] = {
        {"PERA", "TAJNA", QString(), "", QString()},
        {"", "TAJNA", QString(), "korisnik", name},
        {"   ", "TAJNA", stored, "korisnik", name},
        {"PERA", "", QString(), "lozinka", password},
        {"PERA", "   ", QString(), "lozinka", password},
        {"PERA", "", stored, "", QString()},             // an edit keeps the stored password
        {"PERA", "", storedEmpty, "lozinka", password},  // an older row saved without one
        {"PERA", "NOVA", storedEmpty, "", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.korisnik) + "/" + c.typed);
        const auto refusal = app::refuseUserRow(QString::fromLatin1(c.korisnik), QString::fromLatin1(c.typed), c.stored);
        EXPECT_EQ(refusal ? refusal->field : QString(), QString::fromLatin1(c.field));
        EXPECT_EQ(refusal ? refusal->message : QString(), c.message);
    }
}
