/*
 * Tests the login at three depths: the Lozinka dialog alone, prijava with a main window behind it,
 * and runProgram from start to exit. In the first, the dialog is shown without exec(), so the test
 * types into it directly and reads its result afterwards. The other two block until the dialog
 * closes, so their input comes from a callback given to answerModal. What counts as proof is the
 * session: its user and the publics radnik and prio change with a good login and stay blank or
 * zero after a refused one.
 */
#include "formtesting.h"
#include "common/app/application.h"
#include "lagerko/forms/core/lozinka.h"
#include "lagerko/forms/core/program.h"

#include <QLineEdit>
#include <QMenuBar>

using namespace lagerko;
using namespace formtesting;

class TestLozinka : public QObject {
    Q_OBJECT

    static void type(Lozinka &dialog, const QString &korisnik, const QString &lozinka)
    {
        // Both boxes are cleared first because onlyAGoodLoginOrOdustaniEnds calls this several
        // times on one dialog.
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("korisnik"));
        auto *password = dialog.findChild<QLineEdit *>(QStringLiteral("lozinka"));
        name->clear();
        password->clear();
        QTest::keyClicks(name, korisnik);
        QTest::keyClick(name, Qt::Key_Return);  // on to the password
        // A failed check here returns from this helper only. It marks the test as failed, but the
        // calling test goes on.
        QVERIFY(password->hasFocus());
        QTest::keyClicks(password, lozinka);
        // Return in the password box submits the attempt, with no need for the button.
        QTest::keyClick(password, Qt::Key_Return);
    }

private slots:
    void attempt_data()
    {
        QTest::addColumn<data::Driver>("driver");
        QTest::addColumn<QString>("korisnik");
        QTest::addColumn<QString>("lozinka");
        QTest::addColumn<QString>("message");  // empty: logged in
        QTest::addColumn<QString>("sifra");
        QTest::addColumn<int>("prio");
        const QString unknown = QStringLiteral("Zao mi je, ali ne postoji takav korisnik!!!!");
        const QString wrong = QStringLiteral("Zao mi je, ali lozinka nije ispravna!!!!");
        for (const auto &[engine, driver] : {std::pair{"sqlite", data::Driver::Sqlite}, {"postgres", data::Driver::Postgres}}) {
            // The return type is spelled out because a plain lambda would return a copy, and the
            // values must be streamed into the row that the table keeps. Rows get names such as
            // "sqlite wrong password".
            auto row = [engine](const char *name) -> QTestData & {
                return QTest::addRow("%s %s", engine, name);
            };
            row("unknown user") << driver << QStringLiteral("NIKO") << QStringLiteral("X") << unknown << QString() << 0;
            // The whole name has to match; the beginning of PERA is not enough, even with PERA's
            // right password.
            row("beginning of a name") << driver << QStringLiteral("PE") << QStringLiteral("TAJNA") << unknown << QString() << 0;
            row("wrong password") << driver << QStringLiteral("PERA") << QStringLiteral("TAJN") << wrong << QString() << 0;
            row("empty password") << driver << QStringLiteral("PERA") << QString() << wrong << QString() << 0;
            // Both texts are typed in small letters and still match what was stored in capitals.
            row("lower case") << driver << QStringLiteral("pera") << QStringLiteral("tajna") << QString() << QStringLiteral("0002") << 10;
            // Two users are called PERA. The one stored first, 0002, is the one compared, so the
            // password of 0001 is refused although it belongs to that name.
            row("second row of a name") << driver << QStringLiteral("PERA") << QStringLiteral("DRUGA") << wrong << QString() << 0;
            // Level 0 is a valid level, so prio alone does not tell a login from a refusal; radnik
            // and known() do.
            row("level 0") << driver << QStringLiteral("MIKA") << QStringLiteral("M") << QString() << QStringLiteral("0003") << 0;
            // A user stored with an empty password cannot get in by leaving the box empty.
            row("saved without password") << driver << QStringLiteral("ZIKA") << QString() << wrong << QString() << 0;
            // User 0005 has an empty name and the password X, and even this exact pair is answered
            // as an unknown user.
            row("empty name") << driver << QString() << QStringLiteral("X") << unknown << QString() << 0;
        }
    }

    void attempt()
    {
        QFETCH(data::Driver, driver);
        QFETCH(QString, korisnik);
        QFETCH(QString, lozinka);
        QFETCH(QString, message);
        QFETCH(QString, sifra);
        QFETCH(int, prio);
        Workstation w(driver);
        w.addUser(QStringLiteral("0002"), QStringLiteral("PERA"), QStringLiteral("TAJNA"), 10);
        w.addUser(QStringLiteral("0001"), QStringLiteral("PERA"), QStringLiteral("DRUGA"), 5);  // stored after 0002
        w.addUser(QStringLiteral("0003"), QStringLiteral("MIKA"), QStringLiteral("M"), 0);
        w.addUser(QStringLiteral("0004"), QStringLiteral("ZIKA"), QString(), 3);
        w.addUser(QStringLiteral("0005"), QString(), QStringLiteral("X"), 3);

        Lozinka dialog(w.s);
        dialog.show();
        // The checks on focus below need the window to be active first.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("korisnik"));
        auto *password = dialog.findChild<QLineEdit *>(QStringLiteral("lozinka"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(password->maxLength(), 20);
        type(dialog, korisnik, lozinka);
        // The box shows capitals whatever was typed, for example PERA for "pera".
        QCOMPARE(name->text(), korisnik.toUpper());

        if (message.isEmpty()) {
            QVERIFY(w.prompts.messages.empty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(!dialog.isVisible());
        } else {
            // Exactly one message for one attempt; after it the dialog stays open with the cursor
            // back in the name, ready for the next try.
            QCOMPARE(w.prompts.messages.size(), size_t(1));
            QCOMPARE(w.prompts.messages[0].first, QStringLiteral("Obavestenje"));
            QCOMPARE(w.prompts.messages[0].second, message);
            QVERIFY(dialog.isVisible());
            QVERIFY(name->hasFocus());
        }
        QCOMPARE(w.s.m.prio, prio);
        // Without a login the public radnik is four blanks, while the session's user has an empty
        // code. The two ways of saying "nobody" differ and are checked apart.
        QCOMPARE(w.s.m.radnik, sifra.isEmpty() ? QString(4, u' ') : sifra);
        QCOMPARE(w.s.user.sifra, sifra);
        QCOMPARE(w.s.user.prio, prio);
        QCOMPARE(w.s.user.known(), !sifra.isEmpty());
    }

    // Neither Esc nor the window box closes the login; attempts are not limited.
    void onlyAGoodLoginOrOdustaniEnds_data() { engines(); }
    void onlyAGoodLoginOrOdustaniEnds()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);  // no users at all
        Lozinka dialog(w.s);
        QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Both ways of closing are tried one after the other, and the dialog must survive the two.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.close();
        QVERIFY(dialog.isVisible());
        // Each empty attempt is refused with its own message, so three attempts give three, and
        // the dialog is still there to take more.
        for (int i = 0; i < 3; ++i)
            type(dialog, QString(), QString());
        QCOMPARE(w.prompts.messages.size(), size_t(3));
        QVERIFY(dialog.isVisible());
        QTest::mouseClick(button(&dialog, QStringLiteral("Odustani")), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }

    // A good login puts up the desktop and the main menu of the user's level.
    void loginPutsUpDesktopAndMenu_data() { engines(); }
    void loginPutsUpDesktopAndMenu()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        // Level 0 is chosen because it leaves the shortest menu, which makes the effect of the
        // level easy to see.
        w.addUser(QStringLiteral("0001"), QStringLiteral("MIKA"), QStringLiteral("M"), 0);
        app::MainWindow window(QStringLiteral("lagerko"), QStringLiteral("Robno poslovanje :"));
        window.show();
        bool loggedIn = false;
        // prijava returns only after the dialog is closed, so the callback fills it in meanwhile
        // and the result is read afterwards.
        answerModal([&] { loggedIn = prijava(w.s, window); },
                    [](QDialog *d) {
                        QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("korisnik")), QStringLiteral("mika"));
                        QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("lozinka")), QStringLiteral("m"));
                        QTest::mouseClick(button(d, QStringLiteral("Prihvati")), Qt::LeftButton);
                    });
        QVERIFY(loggedIn);
        QCOMPARE(window.centralWidget()->objectName(), QStringLiteral("osnova"));
        // The button exists on the desktop but is hidden at this level, so both are checked: a
        // null pointer would mean that it was never made.
        QPushButton *card = button(window.centralWidget(), QStringLiteral("Kartica komitenta"));
        QVERIFY(card && card->isHidden());
        // Collects the menu titles that are enabled, without the & that marks the shortcut letter.
        // Two are left for level 0.
        QStringList pads;
        for (QAction *a : window.menuBar()->actions())
            if (a->isEnabled())
                pads << a->text().remove(u'&');
        QCOMPARE(pads, (QStringList{QString::fromUtf16(u"Izveštaji"), QStringLiteral("Kraj rada")}));
        QCOMPARE(w.s.m.radnik, QStringLiteral("0001"));
    }

    // The whole start: "Odustani" ends the program with exit code 0, and a good
    // login leads into the event loop until "Kraj rada".
    void programStartsWithTheLogin_data()
    {
        QTest::addColumn<data::Driver>("driver");
        QTest::addColumn<bool>("login");
        QTest::newRow("sqlite odustani") << data::Driver::Sqlite << false;
        QTest::newRow("sqlite login") << data::Driver::Sqlite << true;
        QTest::newRow("postgres odustani") << data::Driver::Postgres << false;
        QTest::newRow("postgres login") << data::Driver::Postgres << true;
    }
    void programStartsWithTheLogin()
    {
        QFETCH(data::Driver, driver);
        QFETCH(bool, login);
        testsupport::Installation inst(driver);
        {
            // The inner block closes the data and ends this session before runProgram opens the
            // same folder with its own.
            Session s;  // an earlier run made the first user
            startData(s, inst.startFolder());
            // The password is stored as a hash of the capital letter, while the callback types a
            // small one.
            s.korvan->exec(QStringLiteral("INSERT INTO radnici (sifra, korisnik, lozinka, prio) VALUES ('0001', 'ADMIN', ?, 10)"),
                           {app::hashPassword(QStringLiteral("A"))});
            closeData(s);
        }
        bool menuSeen = false;
        // runProgram comes back only when the program ends, so everything the user would do
        // happens in the callback. It must return 0 on both paths.
        answerModal(
            [&] { QCOMPARE(runProgram(*static_cast<app::Application *>(qApp), inst.startFolder()), 0); },
            [&](QDialog *d) {
                QCOMPARE(d->objectName(), QStringLiteral("lozinka"));
                QCOMPARE(d->windowTitle(), QStringLiteral("Provera identiteta"));
                if (!login) {
                    QTest::mouseClick(button(d, QStringLiteral("Odustani")), Qt::LeftButton);
                    return;
                }
                QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("korisnik")), QStringLiteral("admin"));
                QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("lozinka")), QStringLiteral("a"));
                QTest::mouseClick(button(d, QStringLiteral("Prihvati")), Qt::LeftButton);
                // The main menu does not exist while the dialog is still open. A timer of 0 puts
                // this off until the event loop runs again after the login.
                QTimer::singleShot(0, [&] {
                    for (QWidget *top : QApplication::topLevelWidgets())
                        if (auto *main = qobject_cast<app::MainWindow *>(top))
                            for (QAction *a : main->menuBar()->actions())
                                if (a->text().remove(u'&') == u"Kraj rada") {
                                    // The desktop is looked at before the trigger, because "Kraj
                                    // rada" ends the event loop and lets runProgram return.
                                    menuSeen = main->centralWidget()->objectName() == u"osnova";
                                    a->trigger();
                                }
                });
            });
        // After "Odustani" the timer was never set and the flag stays false; after a login it is
        // true only if the menu was found with the desktop in place.
        QCOMPARE(menuSeen, login);
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    app::setHashCost(app::HashCost::Minimal);  // the users these tests make need no interactive cost
    TestLozinka t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_lozinka.moc"
