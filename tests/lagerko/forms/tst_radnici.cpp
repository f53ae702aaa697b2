/*
 * Works through the users register as a user would, by buttons, keys and typed text, and checks
 * the radnici table, the session and the state of the form after each step. Fixture adds two users
 * and opens the form on the first of them; tests that need other users or another level build a
 * Workstation and the form themselves. Most of the tests run once per engine through their _data
 * slots. A recurring rule is that passwords are stored as hashes, which the form does not show,
 * and that a refused or dropped entry leaves the table as it was.
 */
#include "formtesting.h"
#include "common/app/application.h"
#include "lagerko/forms/core/radnici.h"
#include "lagerko/proc/login.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

#include <sodium.h>

using namespace lagerko;
using namespace formtesting;

namespace {

// A workstation with two users and its users form open.
struct Fixture : Workstation {
    // Built after the Workstation base and destroyed before it, so the session and the connection
    // outlive the form.
    Radnici form{s};
    explicit Fixture(data::Driver d) : Workstation(d)
    {
        // Added with the higher code first, so a list in code order cannot be mistaken for one in
        // the order of insertion.
        addUser(QStringLiteral("0002"), QStringLiteral("PERA"), QStringLiteral("TAJNA"), 10);
        addUser(QStringLiteral("0001"), QStringLiteral("MIKA"), QStringLiteral("M"), 0);
        form.show();
        if (!QTest::qWaitForWindowActive(&form))
            qWarning("users form not active");
    }
    QLineEdit *box(const char *field) const { return form.findChild<QLineEdit *>(QString::fromLatin1(field)); }
    QTableView *grid() const { return form.findChild<QTableView *>(QStringLiteral("grid")); }
    void press(const char *caption) { QTest::mouseClick(button(&form, QString::fromLatin1(caption)), Qt::LeftButton); }
    // Asks whether the button itself was hidden. isVisible() would also be false whenever the
    // window around it is not on screen.
    bool shown(const char *caption) const { return !button(&form, QString::fromLatin1(caption))->isHidden(); }
    QString hashOf(const char *sifra) const
    {
        return value(QStringLiteral("SELECT lozinka FROM radnici WHERE sifra = ?"), {QString::fromLatin1(sifra)});
    }
};

// Checks the stored text with libsodium directly instead of the program's own comparison. The
// match is exact, so callers pass the password in upper case, as it was hashed.
bool sodiumVerifies(const QString &hash, const char *password)
{
    return crypto_pwhash_str_verify(hash.toLatin1().constData(), password, strlen(password)) == 0;
}

}  // namespace

class TestRadnici : public QObject {
    Q_OBJECT
private slots:
    void pickListOffersEditingOnlyToUsersWhoOpenTheRegister_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("editing");
        QTest::newRow("level 3 browses and chooses") << 3 << false;
        QTest::newRow("level 10 also edits") << 10 << true;
    }
    void pickListOffersEditingOnlyToUsersWhoOpenTheRegister()
    {
        QFETCH(int, level);
        QFETCH(bool, editing);
        Workstation w(data::Driver::Sqlite);
        w.s.user = {QStringLiteral("0001"), QStringLiteral("PERA"), level};
        // No main menu is installed here, and that is what otherwise copies the user's level to
        // m.prio, so the test sets both.
        w.s.m.prio = level;
        Radnici pick(w.s, nullptr, Radnici::Opened::AsPickList);
        pick.show();
        QCOMPARE(button(&pick, QStringLiteral("Unos"))->isVisible(), editing);
        QCOMPARE(button(&pick, QStringLiteral("Brisanje"))->isVisible(), editing);
        QVERIFY(button(&pick, QStringLiteral("Preuzmi"))->isVisible());
        Radnici fromMenu(w.s);  // the menu opens it only for users at its level
        fromMenu.show();
        // This must hold on the level 3 row too: the same user sees the button here but not in the
        // pick-list, so the way of opening decides.
        QVERIFY(button(&fromMenu, QStringLiteral("Unos"))->isVisible());
    }

    void browsing_data() { engines(); }
    void browsing()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        QCOMPARE(f.form.objectName(), QStringLiteral("radnici"));
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Radnici"));
        QCOMPARE(f.grid()->model()->rowCount(), 2);
        QCOMPARE(f.grid()->model()->index(0, 0).data().toString(), QStringLiteral("0001"));  // code order
        QCOMPARE(f.grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Korisnik"));
        // The session follows the current row from the moment the form opens, before any key is
        // pressed.
        QCOMPARE(f.s.m.radnik, QStringLiteral("0001"));
        QCOMPARE(f.box("korisnik")->text(), QStringLiteral("MIKA"));
        QVERIFY(f.box("ime")->isReadOnly());
        QVERIFY(f.box("lozinka")->text().isEmpty());
        QCOMPARE(f.box("lozinka")->echoMode(), QLineEdit::Password);
        // The form has two sets of buttons, one for browsing and one for an open entry, and swaps
        // them when an entry starts or ends.
        for (const char *b : {"Unos", "Ispravka", "Brisanje", "Preuzmi"})
            QVERIFY(f.shown(b));
        QVERIFY(!f.shown("Prihvati") && !f.shown("Odustani"));

        QTest::keyClick(f.grid(), Qt::Key_Down);
        QCOMPARE(f.s.m.radnik, QStringLiteral("0002"));
        QCOMPARE(f.box("korisnik")->text(), QStringLiteral("PERA"));
        QVERIFY(f.box("lozinka")->text().isEmpty());  // never the stored hash
        QCOMPARE(f.s.user.sifra, QString());           // browsing does not change who is logged in
    }

    void newUserIsStoredWithAHashedPassword_data() { engines(); }
    void newUserIsStoredWithAHashedPassword()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.press("Unos");
        // One above the highest code in the table, 0002. It is a proposal until the row is
        // written.
        QCOMPARE(f.box("sifra")->text(), QStringLiteral("0003"));
        QVERIFY(f.box("sifra")->isReadOnly());
        QVERIFY(f.box("ime")->hasFocus());
        QVERIFY(f.shown("Prihvati") && !f.shown("Unos"));
        QCOMPARE(f.box("prio")->text(), QStringLiteral("0"));
        QTest::keyClicks(f.box("ime"), QStringLiteral("jovan"));
        QTest::keyClicks(f.box("korisnik"), QStringLiteral("jova"));
        QTest::keyClicks(f.box("lozinka"), QStringLiteral("tajna"));
        QTest::keyClicks(f.box("telefon"), QStringLiteral("0111234567"));
        // The box opens with "0", so it is emptied before typing.
        f.box("prio")->clear();
        QTest::keyClicks(f.box("prio"), QStringLiteral("123"));  // two digits at most
        f.press("Prihvati");
        QCOMPARE(f.prompts.messages.size(), size_t(1));
        QCOMPARE(f.prompts.messages[0].second, QStringLiteral("Broj je prevelik, najveci je 99!"));
        QVERIFY(f.box("prio")->hasFocus());
        // The refused save wrote nothing, and the typed values stay in the boxes for the second
        // attempt.
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM radnici")), QStringLiteral("2"));
        // Takes the 3 off "123", which leaves 12, the value expected in the table below.
        QTest::keyClick(f.box("prio"), Qt::Key_Backspace);
        f.press("Prihvati");

        // Names are stored in upper case and the digits 0111234567 as 011/123-4567. The untouched
        // mobilni must be stored as empty text, since a NULL would turn the whole joined string
        // into NULL.
        QCOMPARE(f.value(QStringLiteral("SELECT ime || '/' || korisnik || '/' || telefon || '/' || mobilni FROM radnici WHERE sifra = '0003'")),
                 QStringLiteral("JOVAN/JOVA/011/123-4567/"));
        // Compared as a decimal number, so it does not matter in which type or notation the engine
        // returns the column.
        QCOMPARE(Decimal::fromVariant(f.s.korvan->scalar(QStringLiteral("SELECT prio FROM radnici WHERE sifra = '0003'"))), Decimal(12));
        const QString hash = f.hashOf("0003");
        QVERIFY(!hash.contains(QStringLiteral("TAJNA")));
        QVERIFY(sodiumVerifies(hash, "TAJNA"));
        // The new user can log in with name and password in lower case, just as they were typed.
        QCOMPARE(checkLogin(*f.s.korvan, QStringLiteral("jova"), QStringLiteral("tajna")).user.sifra, QStringLiteral("0003"));

        QVERIFY(f.shown("Unos") && !f.shown("Prihvati"));
        QVERIFY(f.box("ime")->isReadOnly());
        QCOMPARE(f.box("sifra")->text(), QStringLiteral("0003"));  // the new row is current
        QVERIFY(f.box("lozinka")->text().isEmpty());
    }

    // Two workstations press "Unos" at once: the code is drawn when the row is written.
    void codeIsDrawnWhenTheRowIsWritten_data() { engines(); }
    void codeIsDrawnWhenTheRowIsWritten()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        // The form proposes 0003 now, and the row added below takes that code while the entry is
        // still open.
        f.press("Unos");
        QCOMPARE(f.box("sifra")->text(), QStringLiteral("0003"));
        f.addUser(QStringLiteral("0003"), QStringLiteral("DRUGI"), QString(), 0);  // the other workstation was first
        QTest::keyClicks(f.box("korisnik"), QStringLiteral("treci"));
        QTest::keyClicks(f.box("lozinka"), QStringLiteral("t"));
        f.press("Prihvati");
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM radnici WHERE sifra = '0003'")), QStringLiteral("1"));
        // The save moved on to the next free code instead of failing or overwriting the other row,
        // and the box then shows the code really used.
        QCOMPARE(f.value(QStringLiteral("SELECT sifra FROM radnici WHERE korisnik = 'TRECI'")), QStringLiteral("0004"));
        QCOMPARE(f.box("sifra")->text(), QStringLiteral("0004"));
    }

    void editKeepsOrReplacesThePassword_data() { engines(); }
    void editKeepsOrReplacesThePassword()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        // Hashes carry a random salt, so hashing the same password again would give another text.
        // An equal text later means the hash was left alone.
        const QString before = f.hashOf("0001");
        f.press("Ispravka");
        QVERIFY(f.box("ime")->hasFocus());
        QVERIFY(f.box("sifra")->isReadOnly());
        QVERIFY(f.box("lozinka")->text().isEmpty());
        // An edit starts with the stored values in the boxes, so the old name is removed before
        // typing.
        f.box("ime")->clear();
        QTest::keyClicks(f.box("ime"), QStringLiteral("miodrag"));
        f.press("Prihvati");
        QCOMPARE(f.value(QStringLiteral("SELECT ime FROM radnici WHERE sifra = '0001'")), QStringLiteral("MIODRAG"));
        // An empty password box in an edit means keep the password, since the stored one is not
        // shown there.
        QCOMPARE(f.hashOf("0001"), before);
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM radnici")), QStringLiteral("2"));

        f.press("Ispravka");
        QTest::keyClicks(f.box("lozinka"), QStringLiteral("nova"));
        f.press("Prihvati");
        QVERIFY(f.hashOf("0001") != before);
        QVERIFY(sodiumVerifies(f.hashOf("0001"), "NOVA"));
        QVERIFY(sodiumVerifies(f.hashOf("0002"), "TAJNA"));  // the other row untouched
    }

    // A row without a user name or a password is not saved: the user is told
    // and the entry stays open at the box to fill in.
    void rowNeedsANameAndAPassword_data()
    {
        QTest::addColumn<data::Driver>("driver");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("korisnik");  // typed over what the box holds
        QTest::addColumn<QString>("lozinka");
        QTest::addColumn<QString>("message");
        const QString name = QStringLiteral("Morate uneti korisnicko ime!");
        const QString password = QStringLiteral("Morate uneti lozinku!");
        for (const auto &[engine, driver] : {std::pair{"sqlite", data::Driver::Sqlite}, {"postgres", data::Driver::Postgres}}) {
            // Opens a row named after engine and case, such as "sqlite new without a name", with
            // the driver already filled in. The caller streams the other four columns in the order
            // they were added.
            const auto row = [&](const char *n) -> QTestData & { return QTest::addRow("%s %s", engine, n) << driver; };
            row("new without a name") << QStringLiteral("Unos") << QString() << QStringLiteral("x") << name;
            row("new without a password") << QStringLiteral("Unos") << QStringLiteral("novi") << QString() << password;
            // Two blanks count as no name. The password is missing as well, so this row also shows
            // that the name is checked first.
            row("edit emptying the name") << QStringLiteral("Ispravka") << QStringLiteral("  ") << QString() << name;
            // The name is fine here. An empty box would keep a stored password, but this row has
            // none to keep.
            row("edit of a row saved without a password") << QStringLiteral("Ispravka") << QStringLiteral("ZIKA") << QString()
                                                          << password;
        }
    }
    void rowNeedsANameAndAPassword()
    {
        QFETCH(data::Driver, driver);
        QFETCH(QString, button);
        QFETCH(QString, korisnik);
        QFETCH(QString, lozinka);
        QFETCH(QString, message);
        Workstation w(driver);
        w.addUser(QStringLiteral("0001"), QStringLiteral("ZIKA"), QString(), 0);  // stored before names and passwords were required
        w.addUser(QStringLiteral("0002"), QStringLiteral("PERA"), QStringLiteral("TAJNA"), 10);
        Radnici form(w.s);
        form.show();
        const auto box = [&](const char *field) { return form.findChild<QLineEdit *>(QString::fromLatin1(field)); };
        // Puts the number of rows, the lowest name and the lowest hash into one text, so a single
        // comparison before and after covers them together.
        const QString stored = QStringLiteral("SELECT COUNT(*) || '/' || MIN(korisnik) || '/' || MIN(lozinka) FROM radnici");
        const QString before = w.value(stored);
        // Written with its namespace, because the fetched column named button hides the function
        // of that name in this slot.
        QTest::mouseClick(formtesting::button(&form, button), Qt::LeftButton);
        box("korisnik")->clear();
        QTest::keyClicks(box("korisnik"), korisnik);
        QTest::keyClicks(box("lozinka"), lozinka);
        QTest::mouseClick(formtesting::button(&form, QStringLiteral("Prihvati")), Qt::LeftButton);

        QCOMPARE(w.prompts.messages.size(), size_t(1));
        QCOMPARE(w.prompts.messages[0].first, QStringLiteral("Obratite paznju"));
        QCOMPARE(w.prompts.messages[0].second, message);
        QCOMPARE(w.value(stored), before);
        QVERIFY(!formtesting::button(&form, QStringLiteral("Prihvati"))->isHidden());  // still entering
        // Asks the form for its focus widget, not the application, so the check does not depend on
        // the window being active. The message tells which box is due.
        QCOMPARE(form.focusWidget(), box(message == u"Morate uneti lozinku!" ? "lozinka" : "korisnik"));
    }

    void odustaniDropsTheEditAndGoesToTheFirstRow_data() { engines(); }
    void odustaniDropsTheEditAndGoesToTheFirstRow()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        // Starts from the second row, so ending on 0001 proves that "Odustani" goes to the first
        // row and does not stay on the edited one.
        QTest::keyClick(f.grid(), Qt::Key_Down);
        f.press("Ispravka");
        QTest::keyClicks(f.box("ime"), QStringLiteral("X"));
        f.press("Odustani");
        // The X typed into the box is gone; this is the name addUser gave the row.
        QCOMPARE(f.value(QStringLiteral("SELECT ime FROM radnici WHERE sifra = '0002'")), QStringLiteral("IME 0002"));
        QCOMPARE(f.box("sifra")->text(), QStringLiteral("0001"));
        QCOMPARE(f.s.m.radnik, QStringLiteral("0001"));
        QVERIFY(f.box("ime")->isReadOnly() && f.shown("Unos"));
    }

    void deleteOnlyAfterDa_data() { engines(); }
    void deleteOnlyAfterDa()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        answerModal([&] { f.press("Brisanje"); }, [](QDialog *d) { d->close(); });  // the window box: no
        // Closing the question without choosing counts as no, and both rows are still there.
        QCOMPARE(f.s.m.oli, QStringLiteral("N"));
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM radnici")), QStringLiteral("2"));
        f.form.activateWindow();  // back from the question, as the window system does
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        answerModal([&] { QTest::keyClick(f.grid(), Qt::Key_F8); },  // F8 as the button
                    [](QDialog *d) { QTest::mouseClick(button(d, QStringLiteral("Da")), Qt::LeftButton); });
        // The form was on its first row, so 0001 is the one deleted and 0002 remains.
        QCOMPARE(f.value(QStringLiteral("SELECT sifra FROM radnici")), QStringLiteral("0002"));
        QCOMPARE(f.grid()->model()->rowCount(), 1);
        // The focus returns to the list, so the keyboard can go on from there without the mouse.
        QCOMPARE(f.form.focusWidget(), f.grid());
    }

    // The keyboard alone: Enter moves from box to box and presses "Prihvati".
    void enterGoesThroughTheBoxesAndSaves()
    {
        Fixture f(data::Driver::Sqlite);
        f.press("Unos");
        QStringList order;
        // Follows the focus from box to box and stops at prio, which gets a number of its own
        // below. A "1" in each box also fills the required name and password.
        for (QWidget *at = QApplication::focusWidget(); at && at->objectName() != u"prio"; at = QApplication::focusWidget()) {
            order << at->objectName();
            QTest::keyClicks(at, QStringLiteral("1"));
            QTest::keyClick(at, Qt::Key_Return);
            // Ends the walk if Enter fails to move the focus; otherwise the loop would type into
            // the same box for good.
            if (order.size() > 20)
                break;
        }
        QCOMPARE(order, (QStringList{QStringLiteral("ime"), QStringLiteral("prezime"), QStringLiteral("korisnik"),
                                     QStringLiteral("lozinka"), QStringLiteral("adresa"), QStringLiteral("mesto"),
                                     QStringLiteral("ptt"), QStringLiteral("telefon"), QStringLiteral("mobilni")}));
        QTest::keyClicks(f.box("prio"), QStringLiteral("5"));
        QTest::keyClick(f.box("prio"), Qt::Key_Return);
        auto *accept = qobject_cast<QPushButton *>(QApplication::focusWidget());
        QVERIFY(accept && accept->text() == u"Prihvati");
        QTest::keyClick(accept, Qt::Key_Return);
        QCOMPARE(f.form.mode(), ui::RegisterForm::Mode::Browse);
        // The cast writes prio as a whole number, so the joined text ends in 5 without decimals.
        QCOMPARE(f.value(QStringLiteral("SELECT ime || '/' || ptt || '/' || CAST(prio AS INTEGER) FROM radnici WHERE sifra = '0003'")),
                 QStringLiteral("1/1/5"));
        QVERIFY(f.prompts.messages.empty());
    }

    // Every column of the list and every box with its caption fit in the window as it opens.
    void opensShowingEveryBox()
    {
        Fixture f(data::Driver::Sqlite);
        // A scroll bar whose maximum is 0 has nothing to scroll, so the columns fit the width of
        // the list.
        QVERIFY(f.grid()->horizontalScrollBar()->maximum() == 0);
        const QRect window = f.form.rect();
        for (QWidget *w : f.form.findChildren<QWidget *>()) {
            if (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QLabel *>(w))
                continue;
            // A box can lie inside nested containers, so its corner is translated into the form's
            // coordinates before it is compared with the form's area.
            const QRect at(w->mapTo(&f.form, QPoint(0, 0)), w->size());
            QVERIFY2(window.contains(at), qPrintable(w->objectName()));
        }
        auto *label = f.form.findChild<QLabel *>();
        // Without at least one caption the loop below would pass with nothing checked.
        QVERIFY(label);
        // A caption can lie inside the window and still be cut off, so its width is also compared
        // with the width its text asks for.
        for (QLabel *l : f.form.findChildren<QLabel *>())
            QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));  // "Prezime:" whole
    }

    void preuzmiAndEscClose_data() { engines(); }
    void preuzmiAndEscClose()
    {
        QFETCH(data::Driver, driver);
        {
            // Lives in its own block, so this form and its workstation are gone before the second
            // fixture is set up.
            Fixture f(driver);
            QTest::keyClick(f.grid(), Qt::Key_Down);
            f.press("Preuzmi");
            // "Preuzmi" hands the chosen code over in m.sifrad and closes the form; m.radnik just
            // follows the current row.
            QCOMPARE(f.s.m.sifrad, QStringLiteral("0002"));
            QCOMPARE(f.s.m.radnik, QStringLiteral("0002"));
            QVERIFY(!f.form.isVisible());
        }
        Fixture f(driver);
        f.press("Unos");
        // Esc during an entry closes the whole form, not just the entry, and the unfinished user
        // is not stored.
        QTest::keyClick(f.box("ime"), Qt::Key_Escape);
        QVERIFY(!f.form.isVisible());
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM radnici")), QStringLiteral("2"));
    }
};

int main(int argc, char **argv)
{
    // Created before the hash cost is set and before the tests run, since they open windows
    // straight away.
    app::Application application(argc, argv);
    app::setHashCost(app::HashCost::Minimal);  // the users these tests make need no interactive cost
    TestRadnici t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_radnici.moc"
