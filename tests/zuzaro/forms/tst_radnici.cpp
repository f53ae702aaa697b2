/*
 * Works the list of workers as a user does: browsing and picking, adding a worker with a generated
 * password, and deleting one. Fixture logs a user in at a chosen level and stores two workers, so
 * the next free code is 0003. Each test opens a Radnici form on that session, presses buttons by
 * their captions and then compares three things: the form's boxes, the session's m fields and the
 * rows in the database.
 */
#include "../workshop.h"
#include "formhelpers.h"

#include "common/app/application.h"
#include "common/appcore/passwords.h"
#include "zuzaro/forms/core/radnici.h"

#include <QLineEdit>
#include <QTableView>

using namespace formtesting;
using zuzarotest::Workshop;
using zuzaro::Radnici;

namespace {

// The user of the workstation logged in at `level`.
void loggedIn(zuzaro::Session &s, int level = 11)
{
    // The level is kept in two places, the user and m.prio, and both are set together so that code
    // reading either one sees the same level.
    s.user = {QStringLiteral("0001"), QStringLiteral("ADMIN"), level};
    s.m.prio = level;
}

QString text(const Workshop &w, const QString &sql, const QVariantList &binds = {})
{
    // Values of any type come back as text, so a count of two is compared with "2".
    return w.servis(sql, binds).toString();
}

// Worker 0001 is also a user, with a name and a password; 0002 has neither. The tests rely on both
// kinds and on 0002 being the highest code.
struct Fixture : Workshop {
    explicit Fixture(data::Driver d, int level = 11) : Workshop(d)
    {
        loggedIn(s, level);
        addWorker(QStringLiteral("0001"), QStringLiteral("MIKA"), QStringLiteral("12345"));
        addWorker(QStringLiteral("0002"), QString(), QString());
    }
    void addWorker(const QString &sifra, const QString &korisnik, const QString &password)
    {
        s.servis->exec(QStringLiteral("INSERT INTO radnici (sifra, ime, korisnik, lozinka, prio) VALUES (?, ?, ?, ?, 5)"),
                       {sifra, QStringLiteral("IME ") + sifra, korisnik,
                        password.isEmpty() ? QString() : app::hashPassword(password)});
    }
};

QLineEdit *box(const QWidget &form, const char *field)
{
    return form.findChild<QLineEdit *>(QString::fromLatin1(field));
}
QTableView *grid(const QWidget &form)
{
    return form.findChild<QTableView *>(QStringLiteral("grid"));
}
void press(QWidget &form, const char *caption)
{
    QTest::mouseClick(button(&form, QString::fromLatin1(caption)), Qt::LeftButton);
}

}  // namespace

class TestZuzaroRadnici : public QObject {
    Q_OBJECT
private slots:
    // F1 from a work order opens the list for everyone; from level 11 it is edited too.
    void pickListEditedOnlyFromLevel11_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("editing");
        // Levels 10 and 11 lie on either side of the limit, so a limit shifted by one would fail
        // one of the rows.
        QTest::newRow("level 10 browses and picks") << 10 << false;
        QTest::newRow("level 11 edits") << 11 << true;
    }
    void pickListEditedOnlyFromLevel11()
    {
        QFETCH(int, level);
        QFETCH(bool, editing);
        Fixture f(data::Driver::Sqlite, level);
        Radnici form(f.s, nullptr, Radnici::Opened::AsPickList);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (const char *b : {"Unos", "Ispravka", "Brisanje", "RND"})
            QCOMPARE(button(&form, QString::fromLatin1(b))->isVisible(), editing);
        QVERIFY(button(&form, QStringLiteral("Preuzmi"))->isVisible());
        if (!editing) {
            // Hiding the button would not be enough if the key still worked, so F8 is tried too
            // and both workers must remain.
            QTest::keyClick(grid(form), Qt::Key_F8);  // no delete either
            QCOMPARE(text(f, QStringLiteral("SELECT COUNT(*) FROM radnici")), QStringLiteral("2"));
        }

        // a row change already picks the worker; Enter takes him and closes the list
        QCOMPARE(f.s.m.radnik, QStringLiteral("0001"));
        // Down and Up move the choice from 0001 to 0002 and back, with m.radnik following each
        // time. Enter is then pressed on 0001, whose user name MIKA ends up in m.korisnik.
        QTest::keyClick(grid(form), Qt::Key_Down);
        QCOMPARE(f.s.m.radnik, QStringLiteral("0002"));
        QTest::keyClick(grid(form), Qt::Key_Up);
        QTest::keyClick(grid(form), Qt::Key_Return);
        QVERIFY(!form.isVisible());
        QCOMPARE(f.s.m.radnik, QStringLiteral("0001"));
        QCOMPARE(f.s.m.korisnik, QStringLiteral("MIKA"));
    }

    // A new user: his code proposed, refused without a password, "RND" gives
    // one that is shown once and stored as its hash.
    void newUserWithRndPassword_data() { engines(); }
    void newUserWithRndPassword()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        Radnici form(f.s);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        press(form, "Unos");
        QCOMPARE(box(form, "sifra")->text(), QStringLiteral("0003"));
        QVERIFY(box(form, "ime")->hasFocus());
        QTest::keyClicks(box(form, "ime"), QStringLiteral("jovan"));
        QTest::keyClick(box(form, "ime"), Qt::Key_Return);
        QTest::keyClick(form.focusWidget(), Qt::Key_Return);  // past "Prezime:"
        QVERIFY(box(form, "korisnik")->hasFocus());
        // Already taken by worker 0001, but the first "Prihvati" complains about the password
        // alone. The clash is reported once a password is there, so the two checks have a fixed
        // order.
        QTest::keyClicks(box(form, "korisnik"), QStringLiteral("mika"));
        press(form, "Prihvati");
        QCOMPARE(f.prompts.messages.size(), size_t(1));
        QCOMPARE(f.prompts.messages.back().second, QStringLiteral("Korisnik mora imati lozinku!"));
        QVERIFY(box(form, "lozinka")->hasFocus());

        press(form, "RND");
        // Has to be read now: saving empties the box, and the database keeps a hash from which the
        // number cannot be read back.
        const QString number = box(form, "lozinka")->text();
        QCOMPARE(number.size(), 5);
        // Five digits from 10000 up means no leading zero is lost in toInt(). 12345 is excluded
        // because it is the password the fixture gave worker 0001.
        QVERIFY(number.toInt() >= 10000 && number != u"12345");
        QCOMPARE(box(form, "lozinka")->echoMode(), QLineEdit::Normal);
        QTRY_VERIFY(box(form, "lozinka")->hasFocus());
        press(form, "Prihvati");  // MIKA is a user already
        QCOMPARE(f.prompts.messages.back().second, QStringLiteral("Korisnicko ime MIKA vec ima radnik 0001!"));
        QVERIFY(box(form, "korisnik")->hasFocus());
        box(form, "korisnik")->selectAll();
        QTest::keyClicks(box(form, "korisnik"), QStringLiteral("jova"));
        press(form, "Prihvati");
        // Still the two earlier messages, so the third "Prihvati" was accepted without complaint.
        QCOMPARE(f.prompts.messages.size(), size_t(2));
        QCOMPARE(text(f, QStringLiteral("SELECT ime || '/' || korisnik FROM radnici WHERE sifra = '0003'")),
                 QStringLiteral("JOVAN/JOVA"));
        // The stored text is a hash, so it is checked with verifyPassword against the number read
        // earlier, not compared as a string.
        QVERIFY(app::verifyPassword(text(f, QStringLiteral("SELECT lozinka FROM radnici WHERE sifra = '0003'")), number));
        QVERIFY(box(form, "lozinka")->text().isEmpty());
        QCOMPARE(box(form, "lozinka")->echoMode(), QLineEdit::Password);
        QCOMPARE(f.s.m.radnik, QStringLiteral("0003"));  // the new worker is shown
    }

    // The code of a deleted worker is not given again.
    void deletedCodeNotProposedAgain()
    {
        Fixture f(data::Driver::Sqlite);
        Radnici form(f.s);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        press(form, "Unos");
        // No user name is typed, so this worker is saved without a password, unlike the user in
        // the test above.
        QTest::keyClicks(box(form, "ime"), QStringLiteral("treci"));
        press(form, "Prihvati");
        QCOMPARE(text(f, QStringLiteral("SELECT ime FROM radnici WHERE sifra = '0003'")), QStringLiteral("TRECI"));
        QCOMPARE(f.s.m.radnik, QStringLiteral("0003"));
        // The press blocks in a confirmation window until it is answered, so the click on "Da" is
        // handed over beforehand. The answer shows up afterwards as "D" in m.oli.
        answerModalWindow([&] { press(form, "Brisanje"); },
                    [](QWidget *w) { QTest::mouseClick(button(w, QStringLiteral("Da")), Qt::LeftButton); });
        QCOMPARE(f.s.m.oli, QStringLiteral("D"));
        QCOMPARE(text(f, QStringLiteral("SELECT COUNT(*) FROM radnici WHERE sifra = '0003'")), QStringLiteral("0"));
        // With 0003 gone the highest code left in the table is 0002, and counting on from there
        // would propose 0003 again. Getting 0004 shows that the used code is remembered apart from
        // the remaining rows.
        press(form, "Unos");
        QCOMPARE(box(form, "sifra")->text(), QStringLiteral("0004"));
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    app::setHashCost(app::HashCost::Minimal);  // the workers these tests make need no interactive cost
    TestZuzaroRadnici t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_radnici.moc"
