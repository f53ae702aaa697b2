/*
 * Drives the login dialog by simulated keys and measures how long each attempt takes, to check
 * that refusals lengthen the wait before the next answer. The dialog gets a test database, a
 * recorder in place of message boxes and a callback for the accepted user. One timer runs through
 * the attempts, each call of attempt() reading it and starting it again, so every figure counts
 * from the end of the attempt before.
 */
#include "common/app/lozinka.h"
#include "common/appcore/passwords.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Lets QTest carry the driver in a data column and fetch it back.
Q_DECLARE_METATYPE(data::Driver)

namespace {

// Keeps each message as "title: text" and returns at once, so no box stops the test and reading
// time does not enter the measured waits.
struct Recorded : app::Prompts {
    QStringList messages;
    void message(const QString &title, const QString &text) override { messages << title + QStringLiteral(": ") + text; }
    bool retryLock(const QString &) override { return false; }
};

// Types the name, Enter, the password, Enter, as a user does; the time
// since `since` was started, which starts it again.
qint64 attempt(QDialog &d, const QString &korisnik, const QString &lozinka, QElapsedTimer &since)
{
    auto *name = d.findChild<QLineEdit *>(QStringLiteral("korisnik"));
    auto *password = d.findChild<QLineEdit *>(QStringLiteral("lozinka"));
    // Selecting first makes the typed text replace the old one. An empty text types nothing, so
    // the field is then submitted with whatever it still holds.
    name->selectAll();
    QTest::keyClicks(name, korisnik);
    QTest::keyClick(name, Qt::Key_Return);
    password->selectAll();
    QTest::keyClicks(password, lozinka);
    QTest::keyClick(password, Qt::Key_Return);
    // The wait is measured only because it has to be over before the last keyClick returns.
    return since.restart();
}

}  // namespace

// The shared login "Provera identiteta" over a users table.
class TestLogin : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this before every test and data row, so the cost is set before any password is
    // hashed and hashing adds little to the measured times.
    void init() { app::setHashCost(app::HashCost::Minimal); }

    void refusalsMakeTheNextAttemptWaitLonger_data()
    {
        QTest::addColumn<data::Driver>("driver");
        QTest::newRow("sqlite") << data::Driver::Sqlite;
        QTest::newRow("postgres") << data::Driver::Postgres;
    }
    void refusalsMakeTheNextAttemptWaitLonger()
    {
        QFETCH(data::Driver, driver);
        testsupport::TestDatabase tdb(driver);
        const auto db = tdb.connect(QStringLiteral("korvan"));
        // Name and password are stored in capitals while the test types them in small letters, so
        // the login must accept "pera" and "tajna" for them.
        db->exec(QStringLiteral("INSERT INTO radnici (sifra, korisnik, lozinka, prio) VALUES ('0007', 'PERA', ?, 11)"),
                 {app::hashPassword(QStringLiteral("TAJNA"))});
        Recorded prompts;
        // Declared before the dialog, whose callback holds a reference to it, so it outlives the
        // dialog.
        std::optional<app::LoggedUser> user;
        app::Lozinka d(*db, prompts, [&user](const app::LoggedUser &u) { user = u; });
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(d.windowTitle(), QStringLiteral("Provera identiteta"));

        // each time from the end of the attempt before
        QElapsedTimer t;
        t.start();
        QVERIFY(attempt(d, QStringLiteral("pera"), QStringLiteral("tajn"), t) < 400);  // the first one waits for nothing
        // The lower bounds 490, 990 and 1990 ms about double with each refusal, whether the name
        // or the password was wrong.
        QVERIFY(attempt(d, QStringLiteral("niko"), QStringLiteral("x"), t) >= 490);    // an unknown name counts as well
        QVERIFY(attempt(d, QStringLiteral("pera"), QString(), t) >= 990);
        QCOMPARE(prompts.messages,
                 QStringList({QStringLiteral("Obavestenje: Zao mi je, ali lozinka nije ispravna!!!!"),
                              QStringLiteral("Obavestenje: Zao mi je, ali ne postoji takav korisnik!!!!"),
                              QStringLiteral("Obavestenje: Zao mi je, ali lozinka nije ispravna!!!!")}));
        QVERIFY(d.findChild<QLineEdit *>(QStringLiteral("korisnik"))->hasFocus());
        QVERIFY(!user);
        QVERIFY(d.isVisible());

        QVERIFY(attempt(d, QStringLiteral("pera"), QStringLiteral("tajna"), t) >= 1990);  // a good one waits too
        QVERIFY(user);
        QCOMPARE(user->sifra, QStringLiteral("0007"));
        QCOMPARE(user->korisnik, QStringLiteral("PERA"));
        QCOMPARE(user->prio, 11);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // Still the three refusals: a successful login shows no message.
        QCOMPARE(prompts.messages.size(), 3);
    }

    // A user who reads the message before trying again has waited already.
    void theWaitCountsFromTheRefusal()
    {
        testsupport::TestDatabase tdb(data::Driver::Sqlite);
        const auto db = tdb.connect(QStringLiteral("korvan"));
        Recorded prompts;
        app::Lozinka d(*db, prompts, {});
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QElapsedTimer t;
        t.start();
        attempt(d, QStringLiteral("niko"), QStringLiteral("x"), t);
        // Longer than the wait of about 500 ms that one refusal brings.
        QTest::qWait(600);
        // Started again so that the pause is not measured; a wait counted from the new attempt
        // would then exceed the 400 ms limit.
        t.start();
        QVERIFY(attempt(d, QStringLiteral("niko"), QStringLiteral("x"), t) < 400);
        QCOMPARE(prompts.messages.size(), 2);
    }
};

int main(int argc, char **argv)
{
    // The application object must exist before the tests create any widget.
    QApplication application(argc, argv);
    TestLogin t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_login.moc"
