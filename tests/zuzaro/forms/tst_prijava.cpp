/*
 * Logs users in through the real login dialog, first by calling prijava with a window, then by
 * running the whole program. answerModal queues the user's part before the dialog opens, and
 * typeLogin plays the clerk at the keyboard. The first test checks what a login leaves in the
 * session and which menu entries it enables. The second prepares an installation with one user,
 * starts runProgram on its folder and leaves it by cancelling or through the menu.
 */
#include "../workshop.h"
#include "common/app/application.h"
#include "common/appcore/passwords.h"
#include "zuzaro/forms/core/lozinka.h"
#include "zuzaro/forms/core/program.h"

#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Lets the enum travel through QTest's data columns and QFETCH. The macro specialises a Qt
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(data::Driver)

using namespace zuzaro;

namespace {

// Runs `open`, which shows a modal dialog, and lets `user` answer it.
void answerModal(const std::function<void()> &open, const std::function<void(QDialog *)> &user)
{
    // The timer is queued before open() blocks and fires inside the dialog's own event loop. If no
    // dialog is active by then, `user` is not called, and the test notices by its later checks.
    QTimer::singleShot(0, [user] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            user(d);
    });
    open();
}

// Types the user name, Enter, the password, Enter, as a clerk does.
void typeLogin(QDialog *d, const QString &korisnik, const QString &lozinka)
{
    // A failing QVERIFY here records the failure but returns from this helper alone; the calling
    // test carries on.
    QVERIFY(QTest::qWaitForWindowActive(d));
    auto *name = d->findChild<QLineEdit *>(QStringLiteral("korisnik"));
    QTest::keyClicks(name, korisnik);
    QTest::keyClick(name, Qt::Key_Return);
    auto *password = d->findChild<QLineEdit *>(QStringLiteral("lozinka"));
    // Enter in the name box must have moved the focus, otherwise the password would not be entered
    // the way a clerk does it.
    QVERIFY(password->hasFocus());
    QTest::keyClicks(password, lozinka);
    QTest::keyClick(password, Qt::Key_Return);
}

QPushButton *button(QWidget *in, const QString &text)
{
    for (QPushButton *b : in->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

void addUser(data::Database &db, const char *sifra, const char *korisnik, const char *password, int prio)
{
    // The password goes in as its hash, in the letter case given. The tests store "MIKA" and "M"
    // but type "mika" and "m", so a successful login also covers the change to capitals.
    db.exec(QStringLiteral("INSERT INTO radnici (sifra, korisnik, lozinka, prio) VALUES (?, ?, ?, ?)"),
            {QString::fromLatin1(sifra), QString::fromLatin1(korisnik), app::hashPassword(QString::fromLatin1(password)),
             prio});
}

QStringList enabledPads(app::MainWindow &w)
{
    QStringList pads;
    for (QAction *a : w.menuBar()->actions())
        if (a->isEnabled())
            pads << a->text().remove(u'&');
    return pads;
}

void engines()
{
    QTest::addColumn<data::Driver>("driver");
    QTest::newRow("sqlite") << data::Driver::Sqlite;
    QTest::newRow("postgres") << data::Driver::Postgres;
}

}  // namespace

class TestPrijava : public QObject {
    Q_OBJECT
private slots:
    // The workshop's users log in, the trade program's do not; the login sets
    // m.prio, leaves m.radnik and puts up the desktop and the menu.
    void theWorkshopsUsersLogIn_data() { engines(); }
    void theWorkshopsUsersLogIn()
    {
        QFETCH(data::Driver, driver);
        zuzarotest::Workshop w(driver);
        addUser(w.s.service(), "0003", "MIKA", "M", 10);
        addUser(w.s.trade(), "0001", "PERA", "P", 99);
        // A code that belongs to neither user, so a login that overwrote it with "0001" or "0003"
        // would show.
        w.s.m.radnik = QStringLiteral("0042");
        app::MainWindow window(QStringLiteral("zuzaro"), w.title, QSize(1200, 845));
        window.show();
        bool loggedIn = false;
        answerModal([&] { loggedIn = prijava(w.s, window, programForms()); },
                    [&](QDialog *d) {
                        QCOMPARE(d->windowTitle(), QStringLiteral("Provera identiteta"));
                        // PERA exists in the trade database alone, so this login is refused. The
                        // dialog stays open with the focus back on the name, and the same `d`
                        // takes the second attempt.
                        typeLogin(d, QStringLiteral("pera"), QStringLiteral("p"));
                        QCOMPARE(w.prompts.messages.size(), size_t(1));
                        QCOMPARE(w.prompts.messages[0].second, QStringLiteral("Zao mi je, ali ne postoji takav korisnik!!!!"));
                        QVERIFY(d->findChild<QLineEdit *>(QStringLiteral("korisnik"))->hasFocus());
                        // With the text selected, typing replaces it; otherwise "mika" could be
                        // added to what the first attempt left.
                        d->findChild<QLineEdit *>(QStringLiteral("korisnik"))->selectAll();
                        typeLogin(d, QStringLiteral("mika"), QStringLiteral("m"));
                    });
        QVERIFY(loggedIn);
        QCOMPARE(w.s.m.prio, 10);
        QCOMPARE(w.s.m.radnik, QStringLiteral("0042"));
        QCOMPARE(w.s.user.sifra, QStringLiteral("0003"));
        QCOMPARE(w.s.user.korisnik, QStringLiteral("MIKA"));
        QCOMPARE(window.centralWidget()->objectName(), QStringLiteral("osnova"));
        QVERIFY(enabledPads(window).contains(QStringLiteral("Kraj rada")));
        // the registers add themselves to the program's forms: their bars enable
        QMap<QString, bool> sifrarnici;
        // Collects the entries of one menu by caption. Separators are passed over because they
        // have no caption to serve as a key.
        for (QAction *pad : window.menuBar()->actions())
            if (pad->menu() && pad->text().remove(u'&') == u"Sifrarnici")
                for (QAction *a : pad->menu()->actions())
                    if (!a->isSeparator())
                        sifrarnici.insert(a->text(), a->isEnabled());
        QCOMPARE(sifrarnici.value(QStringLiteral("Komitenti")), true);
        QCOMPARE(sifrarnici.value(QStringLiteral("Vozila")), true);
        QCOMPARE(sifrarnici.value(QStringLiteral("Radnici")), false);  // from level 11
    }

    // The whole run: "Odustani" ends the program with exit code 0; a good
    // login leads into the event loop until "Kraj rada".
    void theRunStartsWithTheLogin_data()
    {
        QTest::addColumn<data::Driver>("driver");
        QTest::addColumn<bool>("login");
        QTest::newRow("sqlite odustani") << data::Driver::Sqlite << false;
        QTest::newRow("sqlite login") << data::Driver::Sqlite << true;
        QTest::newRow("postgres login") << data::Driver::Postgres << true;
    }
    void theRunStartsWithTheLogin()
    {
        QFETCH(data::Driver, driver);
        QFETCH(bool, login);
        testsupport::WorkshopInstallation inst(driver);
        {
            // The inner block ends this session, and closeData closes its databases, before
            // runProgram opens the same start folder with a session of its own.
            Session s;  // an earlier run made the first user
            startData(s, inst.startFolder());
            addUser(s.service(), "0001", "ADMIN", "A", 11);
            closeData(s);
        }
        bool menuSeen = false;
        answerModal(
            [&] { QCOMPARE(runProgram(*static_cast<app::Application *>(qApp), inst.startFolder()), 0); },
            [&](QDialog *d) {
                QCOMPARE(d->objectName(), QStringLiteral("lozinka"));
                if (!login) {
                    QTest::mouseClick(button(d, QStringLiteral("Odustani")), Qt::LeftButton);
                    return;
                }
                typeLogin(d, QStringLiteral("admin"), QStringLiteral("a"));
                // runProgram cannot go on to the menu until this handler has returned and the
                // dialog has closed, so the look at the main window is queued. Triggering "Kraj
                // rada" ends the event loop; without it runProgram would not come back.
                QTimer::singleShot(0, [&] {
                    for (QWidget *top : QApplication::topLevelWidgets())
                        if (auto *main = qobject_cast<app::MainWindow *>(top)) {
                            QCOMPARE(main->maximumSize(), QSize(1200, 845));
                            for (QAction *a : main->menuBar()->actions())
                                if (a->text().remove(u'&') == u"Kraj rada") {
                                    menuSeen = main->centralWidget()->objectName() == u"osnova";
                                    a->trigger();
                                }
                        }
                });
            });
        // The cancelled row never reaches the queued step, so menuSeen stays false there; the
        // login rows must have found the desktop in place.
        QCOMPARE(menuSeen, login);
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    // Set before the first test runs, because addUser hashes a password for each user it makes and
    // every login has to check one.
    app::setHashCost(app::HashCost::Minimal);
    TestPrijava t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_prijava.moc"
