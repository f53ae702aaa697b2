/*
 * Tests the two windows around the master password: the question that unlocks a document and the
 * form that changes the password. The question is asked through FormPrompts, and its answer must
 * come back both as the return value and in m.masterpass. The change form is run on both engines
 * against a parame row and a session that start with the same hash. Passwords are matched without
 * regard to case or surrounding blanks, and what is stored is checked with libsodium itself.
 */
#include "formtesting.h"
#include "common/app/application.h"
#include "lagerko/forms/core/mlozinka.h"
#include "lagerko/forms/core/prompts.h"
#include "lagerko/proc/masterpassword.h"

#include <QLineEdit>

#include <sodium.h>

using namespace lagerko;
using namespace formtesting;

class TestMasterPassword : public QObject {
    Q_OBJECT
private slots:
    // "Otkljucavanje dokumenta" asked through the procedures' prompts.
    void unoslozinke_data()
    {
        QTest::addColumn<QString>("password");  // the master password set, "" for none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("leave");          // the key that leaves the box; 0: the window box
        QTest::addColumn<bool>("answer");
        const QString tajna = QStringLiteral("TAJNA");
        // With no master password set, an empty entry is accepted, but anything typed is refused.
        QTest::newRow("none set, empty") << QString() << QString() << int(Qt::Key_Return) << true;
        QTest::newRow("none set, typed") << QString() << QStringLiteral("x") << int(Qt::Key_Return) << false;
        QTest::newRow("right, lower case") << tajna << QStringLiteral("tajna") << int(Qt::Key_Return) << true;
        // The blanks around the word are ignored, and Tab leaves the box with the same effect as
        // Enter.
        QTest::newRow("right, blanks, tab") << tajna << QStringLiteral("  tajna ") << int(Qt::Key_Tab) << true;
        QTest::newRow("wrong") << tajna << QStringLiteral("tajn") << int(Qt::Key_Return) << false;
        QTest::newRow("empty") << tajna << QString() << int(Qt::Key_Return) << false;
        // The right password is typed, but closing the window still counts as a refusal.
        QTest::newRow("window box") << tajna << tajna << 0 << false;
    }
    void unoslozinke()
    {
        QFETCH(QString, password);
        QFETCH(QString, typed);
        QFETCH(int, leave);
        QFETCH(bool, answer);
        Session s;
        // The session holds the hash, and an empty string stands for no password set.
        s.m.mpassword = password.isEmpty() ? QString() : app::hashPassword(password);
        s.m.masterpass = true;  // left over from an earlier question
        FormPrompts prompts(s);
        // Starts as the opposite of the expected answer, so the comparison fails if the question
        // returns nothing.
        bool answered = !answer;
        bool closedAtOnce = false;
        answerModal([&] { answered = prompts.askMasterPassword(); },
                    [&](QDialog *d) {
                        QCOMPARE(d->objectName(), QStringLiteral("unoslozinke"));
                        QCOMPARE(d->windowTitle(), QStringLiteral("Otkljucavanje dokumenta"));
                        auto *box = d->findChild<QLineEdit *>();
                        QCOMPARE(box->echoMode(), QLineEdit::Password);
                        QTest::keyClicks(box, typed);
                        if (leave)
                            QTest::keyClick(box, Qt::Key(leave));
                        else
                            d->close();
                        // Taken while the question is still being handled, so it shows that the
                        // key itself closed the box and no button was needed.
                        closedAtOnce = !d->isVisible();
                    });
        QVERIFY(closedAtOnce);
        QCOMPARE(answered, answer);
        QCOMPARE(s.m.masterpass, answer);
    }

    // "Lozinka za izmene i brisanje ulaza".
    void mlozinka_data()
    {
        QTest::addColumn<data::Driver>("driver");
        QTest::addColumn<QString>("password");  // set before, "" for none
        QTest::addColumn<QString>("stara");
        QTest::addColumn<QString>("nova");
        QTest::addColumn<QString>("after");     // the password that then matches
        // The first pair is written with its type so that the second, a bare braced list, can take
        // it over.
        for (const auto &[engine, driver] : {std::pair{"sqlite", data::Driver::Sqlite}, {"postgres", data::Driver::Postgres}}) {
            QTest::addRow("%s none set, new", engine) << driver << QString() << QString() << QStringLiteral("nova") << QStringLiteral("NOVA");
            QTest::addRow("%s none set, typed old", engine) << driver << QString() << QStringLiteral("x") << QStringLiteral("nova") << QString();
            QTest::addRow("%s right old, new", engine) << driver << QStringLiteral("TAJNA") << QStringLiteral(" tajna") << QStringLiteral("druga") << QStringLiteral("DRUGA");
            // An empty new password is not a way to remove the old one: TAJNA still matches
            // afterwards.
            QTest::addRow("%s right old, empty new", engine) << driver << QStringLiteral("TAJNA") << QStringLiteral("tajna") << QString() << QStringLiteral("TAJNA");
            QTest::addRow("%s wrong old", engine) << driver << QStringLiteral("TAJNA") << QStringLiteral("tajn") << QStringLiteral("druga") << QStringLiteral("TAJNA");
        }
    }
    void mlozinka()
    {
        QFETCH(data::Driver, driver);
        QFETCH(QString, password);
        QFETCH(QString, stara);
        QFETCH(QString, nova);
        QFETCH(QString, after);
        Workstation w(driver);
        const QString before = password.isEmpty() ? QString() : app::hashPassword(password);
        // Table and session start with the same hash, because both are compared after the form has
        // closed.
        w.s.korvan->exec(QStringLiteral("INSERT INTO parame (naziv, mpassword) VALUES ('FIRMA', ?)"), {before});
        w.s.m.mpassword = before;  // as the opening of the data loads it

        Mlozinka form(w.s);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.objectName(), QStringLiteral("mlozinka"));
        auto *old = form.findChild<QLineEdit *>(QStringLiteral("stara"));
        auto *fresh = form.findChild<QLineEdit *>(QStringLiteral("nova"));
        QVERIFY(old->hasFocus());
        QCOMPARE(fresh->echoMode(), QLineEdit::Password);
        QTest::keyClicks(old, stara);
        QTest::keyClick(old, Qt::Key_Tab);
        // Decides which way the form must go: "tajn" against TAJNA gives false, and the new
        // password is then not typed at all.
        const bool allowed = masterPasswordMatches(before, stara);
        QCOMPARE(form.isVisible(), allowed);  // a wrong old password closes the form at once
        if (allowed) {
            QTest::keyClicks(fresh, nova);
            QTest::keyClick(fresh, Qt::Key_Return);  // on to "Prihvati"
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QVERIFY(!form.isVisible());
        }

        const QString stored = w.value(QStringLiteral("SELECT mpassword FROM parame"));
        // Holds for refused changes as well as for accepted ones: the session must not run ahead
        // of the table.
        QCOMPARE(w.s.m.mpassword, stored);
        if (after.isEmpty()) {
            QCOMPARE(stored, QString());
        } else {
            QVERIFY(stored != after);
            // Verified in upper case, the form in which passwords are hashed: "druga" typed is
            // stored as the hash of DRUGA. The libsodium call returns 0 on a match.
            const QByteArray clear = after.toLatin1();
            QCOMPARE(crypto_pwhash_str_verify(stored.toLatin1().constData(), clear.constData(), clear.size()), 0);
        }
        // The stored text may change exactly when the password does. For TAJNA to DRUGA both sides
        // are false; for a refused change both are true.
        QCOMPARE(stored == before, after == password);
    }
};

int main(int argc, char **argv)
{
    // Has to come first, since the tests create widgets as soon as qExec runs them.
    app::Application application(argc, argv);
    app::setHashCost(app::HashCost::Minimal);  // the users these tests make need no interactive cost
    TestMasterPassword t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_masterpassword.moc"
