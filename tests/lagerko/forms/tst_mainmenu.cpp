/*
 * Checks the main menu that installMainMenu builds on a window: which entries a user's level
 * enables, which bars need a registered form, and what the keyboard and the till bars do. A test
 * prepares a Session and a FormRegistry before installing the menu, because both decide what ends
 * up enabled. Helpers turn the menu into sorted path strings such as Izlazi/Reversi, which are
 * compared with lists built up level by level. Tests that press keys first show the window and
 * wait until it is active.
 */
#include "lagerko/forms/core/mainmenu.h"
#include "lagerko/proc/meni.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace lagerko;

namespace {

// Keeps the text of each message and drops its title, so a test can check that nothing was
// reported. The two questions are answered with no at once, so no test waits for a user.
class RecordingPrompts : public UserPrompts {
public:
    QStringList messages;
    void message(const QString &, const QString &text) override { messages << text; }
    bool retryLock(const QString &) override { return false; }
    bool askMasterPassword() override { return false; }
};

// Drops the ampersand that marks the Alt key, so that an action written as "&Izlazi" compares
// equal to "Izlazi".
QString caption(const QAction *a)
{
    return QString(a->text()).remove(u'&');
}

// Every entry the user can choose: "Pad", "Pad/Bar", a further list as "Pad/List/".
QStringList choosable(QMenuBar *bar)
{
    QStringList out;
    // A std::function, because the lambda calls itself for nested menus and has to capture its own
    // name by reference.
    const std::function<void(QMenu *, const QString &)> walk = [&](QMenu *menu, const QString &path) {
        for (QAction *a : menu->actions()) {
            // A disabled list is skipped before the descent, so whatever lies beneath it is left
            // out as well, even if enabled itself.
            if (a->isSeparator() || !a->isEnabled())
                continue;
            if (a->menu()) {
                // A further list is entered once for itself, with the closing slash, and then once
                // for each choosable entry below it. The slash keeps the list "Top lista robe/"
                // apart from the plain bar "Top lista robe" in the same pad.
                out << path + caption(a) + u'/';
                walk(a->menu(), path + caption(a) + u'/');
            } else {
                out << path + caption(a);
            }
        }
    };
    for (QAction *pad : bar->actions()) {
        if (!pad->isEnabled())
            continue;
        out << caption(pad);
        if (pad->menu())
            walk(pad->menu(), caption(pad) + u'/');
    }
    // Sorting takes the menu order out of the comparison but keeps duplicates, so an entry that
    // appears twice still shows up as a difference.
    out.sort();
    return out;
}

// Follows the path one caption per menu level and returns null as soon as a part is not found.
// Disabled actions are found too, so callers can ask about their state. If two actions on a level
// share a caption, the last one wins.
QAction *findBar(QMenuBar *bar, const QString &path)
{
    const QStringList parts = path.split(u'/');
    QList<QAction *> actions = bar->actions();
    QAction *found = nullptr;
    for (const QString &part : parts) {
        found = nullptr;
        for (QAction *a : actions)
            if (caption(a) == part)
                found = a;
        if (!found)
            return nullptr;
        // An action without a menu leaves an empty list, so a path that goes on below it ends in
        // null on the next pass.
        actions = found->menu() ? found->menu()->actions() : QList<QAction *>{};
    }
    return found;
}

// A registry in which every form of the menu opens.
FormRegistry everyForm(int *opened)
{
    // The targets are collected from meni() instead of being listed here, so a form bar added
    // there is registered without a change to the test.
    FormRegistry forms;
    const std::function<void(const QList<MenuBar> &)> walk = [&](const QList<MenuBar> &bars) {
        for (const MenuBar &b : bars) {
            // Bars of another kind get no opener, but their own bars are still walked, since forms
            // can sit inside a further list.
            if (b.kind == MenuBar::Kind::Form)
                forms.add(b.target, [opened](Session &, QWidget *) -> QWidget * {
                    // The opener holds the pointer, not the number, so the caller's counter has to
                    // live as long as the registry is used. Returning null means no window is
                    // made.
                    ++*opened;
                    return nullptr;
                });
            walk(b.bars);
        }
    };
    for (const MenuPad &pad : meni())
        walk(pad.bars);
    return forms;
}

// Puts the pad before each caption in the form choosable() writes: "Izlazi" and "Reversi" give
// "Izlazi/Reversi".
QStringList prefixed(const QString &pad, const QStringList &bars)
{
    QStringList out;
    for (const QString &b : bars)
        out << pad + u'/' + b;
    return out;
}

}  // namespace

class TestMainMenu : public QObject {
    Q_OBJECT
private slots:
    // The levels as the access-level table of the users gives them.
    void choosableEntriesFollowTheUsersLevel_data()
    {
        const QString izv = QString::fromUtf16(u"Izveštaji");
        const QString odr = QStringLiteral("Odrzavanje maticnih podataka");
        // The pads themselves are entries too, which is why the pad names stand beside their
        // prefixed bars. Each later list starts from the one before it, so a level adds entries
        // and takes none away.
        const QStringList level0 = QStringList{izv, QStringLiteral("Kraj rada")}
            + prefixed(izv, {QStringLiteral("KEPU knjiga"), QStringLiteral("Lager lista"), QStringLiteral("Lager lista na dan"),
                             QStringLiteral("Top lista robe/"), QStringLiteral("Top lista robe/Top lista robe po kupcu"),
                             QStringLiteral("Top lista robe/Top lista robe po proizvodjacu"),
                             QStringLiteral("Top lista robe/Top lista robe po grupama"),
                             QStringLiteral("Top lista robe/Top lista robnih grupa"),
                             QStringLiteral("Top lista robe/Top lista robe po kupcima"),
                             QStringLiteral("Top lista robe/Top lista robnih grupa po kupcima"),
                             QStringLiteral("Ponuda po robnim grupama"), QStringLiteral("Promet artikla za period"),
                             QStringLiteral("Top lista robe za kalo rastur i lom"), QStringLiteral("Nova roba za period"),
                             QStringLiteral("Trazena roba"), QStringLiteral(" Promet po proizvodjacima")});
        const QStringList level2 = level0 + QStringList{odr}
            + prefixed(odr, {QStringLiteral("Artikli - roba"), QStringLiteral("Vrste zavisnih troskova"),
                             QStringLiteral("Tekuci racuni")});
        // From level 3 a whole new pad opens, and the two pads already open gain further bars.
        const QStringList level3 = level2 + QStringList{QStringLiteral("Izlazi")}
            + prefixed(QStringLiteral("Izlazi"),
                       {QStringLiteral("Fakturisanje robe"), QStringLiteral("Fakturisanje usluga"), QStringLiteral("Interne otpremnice"),
                        QStringLiteral("VRK - storno izlaz"), QStringLiteral("Reperzentacija - sopstvena potrosnja"),
                        QStringLiteral("Kontakt sa kupcima"), QStringLiteral("Ponude - Profakture"), QStringLiteral("Reversi")})
            + prefixed(izv, {QStringLiteral("Azuriranje zaliha na dan"), QStringLiteral("Popisne liste"), QStringLiteral("Kartica robe"),
                             QStringLiteral("Kartica komitenta"), QStringLiteral("Kupci robe"), QStringLiteral("Kupci koji nisu kupovali"),
                             QStringLiteral("Kupci koji su kupovali"), QStringLiteral("Kupci po robi"), QStringLiteral("Roba po kupcima"),
                             QStringLiteral("Roba na paragonima"), QStringLiteral("Porucivanje"),
                             QStringLiteral("Roba koja nije imala kretanje")})
            + prefixed(odr, {QStringLiteral("Komitenti"), QStringLiteral("Dnevni fiskalni izvestaj"),
                             QStringLiteral("Brisanje artikala iz kase")});
        const QStringList level5 = level3 + QStringList{QStringLiteral("Ulazi")}
            + prefixed(QStringLiteral("Ulazi"),
                       {QStringLiteral("Kalkulacije - uvoz"), QStringLiteral("Kalkulacije - domace"), QStringLiteral("VRD - Storno ulaz"),
                        QStringLiteral("Lom - storno ulaz"), QStringLiteral("Nivelacije pregled"), QStringLiteral("Nivelacije automatske"),
                        QStringLiteral("Kartica robe sa nivelacijom"), QStringLiteral("Medjuskladisnice")});
        // "Top lista robe" here is a plain bar; the list of the same name, with its slash, is
        // already in level0.
        const QStringList level10 = level5
            + prefixed(izv, {QStringLiteral("Promet robe po kolicinama"), QStringLiteral("Roba na izlazu"), QStringLiteral("Knjiga faktura"),
                             QStringLiteral("Kartica svih kupaca"), QStringLiteral("Top lista kupaca"),
                             QStringLiteral("Top lista robe"), QStringLiteral("Promet po danima")})
            + prefixed(odr, {QStringLiteral("Radnici"), QStringLiteral("Tarife"), QStringLiteral("Poslovne jedinice"), QStringLiteral("Kurs"),
                             QStringLiteral("Podaci o firmi"), QStringLiteral("Text napomene"), QStringLiteral("Text placanja"),
                             QStringLiteral("Indexiranje"), QStringLiteral("Parametri za paragone"), QStringLiteral("Robne grupe"),
                             QStringLiteral("Proizvodjaci"), QStringLiteral("Lozinka za izmene")});

        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("expected");
        // The rows sit on both sides of the steps: 1 still sees what 0 sees, 4 what 3 sees, 9 what
        // 5 sees, and 99 no more than 10.
        QTest::newRow("0") << 0 << level0;
        QTest::newRow("1") << 1 << level0;
        QTest::newRow("2") << 2 << level2;
        QTest::newRow("3") << 3 << level3;
        QTest::newRow("4") << 4 << level3;
        QTest::newRow("5") << 5 << level5;
        QTest::newRow("9") << 9 << level5;
        QTest::newRow("10") << 10 << level10;
        QTest::newRow("99") << 99 << level10;
    }

    void choosableEntriesFollowTheUsersLevel()
    {
        QFETCH(int, level);
        QFETCH(QStringList, expected);
        int opened = 0;
        // With an opener for each form, a disabled entry can be put down to the level and not to a
        // missing form.
        FormRegistry forms = everyForm(&opened);
        Session s;
        // The level must be set before installMainMenu, which settles what is enabled and copies
        // the level to m.prio, as compared below.
        s.user.prio = level;
        app::MainWindow w(QStringLiteral("lagerko"), QStringLiteral("Robno poslovanje :"));
        installMainMenu(s, w, forms);

        expected.sort();
        QCOMPARE(choosable(w.menuBar()), expected);
        QCOMPARE(s.m.prio, level);
        QStringList pads;
        // Disabled pads are included and the order is kept: the bar shows the same five pads at
        // each level, and the level changes just what is enabled.
        for (QAction *pad : w.menuBar()->actions())
            pads << caption(pad);
        QCOMPARE(pads, (QStringList{QStringLiteral("Ulazi"), QStringLiteral("Izlazi"), QString::fromUtf16(u"Izveštaji"),
                                    QStringLiteral("Odrzavanje maticnih podataka"), QStringLiteral("Kraj rada")}));
    }

    void aBarOpensItsRegisteredFormAndIsDisabledWithoutOne()
    {
        int opened = 0;
        FormRegistry forms;
        // The one registered form. As a Qt::Window with a parent it opens as a window of its own,
        // yet findChild on the main window still reaches it. The opener does not show it, so the
        // visibility checked below comes from the menu.
        forms.add(QStringLiteral("roba"), [&opened](Session &, QWidget *parent) {
            ++opened;
            auto *form = new QWidget(parent, Qt::Window);
            form->setObjectName(QStringLiteral("roba"));
            return form;
        });
        Session s;
        s.user.prio = 10;
        app::MainWindow w(QStringLiteral("lagerko"), QStringLiteral("Robno poslovanje :"));
        installMainMenu(s, w, forms);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        // At level 10 this bar is open to the user, as the lists above say, so what disables it
        // here is the missing form alone.
        QVERIFY(!findBar(w.menuBar(), QStringLiteral("Odrzavanje maticnih podataka/Komitenti"))->isEnabled());
        QVERIFY(findBar(w.menuBar(), QStringLiteral("Odrzavanje maticnih podataka/Artikli - roba"))->isEnabled());

        // Alt+O opens the pad; Enter chooses its first bar, "Artikli - roba"
        QTest::keyClick(&w, Qt::Key_O, Qt::AltModifier);
        // The popup may come up a little after the key press, so the test polls for it before
        // using it.
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QMenu *pad = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QCOMPARE(caption(pad->menuAction()), QStringLiteral("Odrzavanje maticnih podataka"));
        QTest::keyClick(pad, Qt::Key_Return);
        QCOMPARE(opened, 1);
        QWidget *form = w.findChild<QWidget *>(QStringLiteral("roba"));
        QVERIFY(form && form->isVisible());

        // from the form's own window Alt+O reaches the same pad
        form->activateWindow();
        // The key has to start from the form's own window, so that window must be the active one
        // first.
        QVERIFY(QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }));
        QTest::keyClick(form, Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        pad = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QCOMPARE(caption(pad->menuAction()), QStringLiteral("Odrzavanje maticnih podataka"));
        QTest::keyClick(pad, Qt::Key_Escape);
        form->close();
    }

    void tillBarsHandTheirOwnCommandToTheTill_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("daily report") << QStringLiteral("Dnevni fiskalni izvestaj") << QByteArray("cmd3");
        QTest::newRow("delete articles") << QStringLiteral("Brisanje artikala iz kase") << QByteArray("cmd7");
    }

    // Sets up a folder with two command files and triggers one till bar. Each command should
    // arrive in the till's folder as mainin.dat, with the content of the matching file.
    void tillBarsHandTheirOwnCommandToTheTill()
    {
        QFETCH(QString, bar);
        QFETCH(QByteArray, command);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("korvan"));
        QDir(dir.path()).mkpath(QStringLiteral("kolmar"));
        for (const char *name : {"cmd3", "cmd7"}) {
            // The file holds its own name as content, so what arrives at the till tells which
            // command was taken. The object goes out of scope on each pass, which closes and
            // flushes the file before the bar is triggered.
            QFile f(dir.filePath(QStringLiteral("korvan/%1.txt").arg(QString::fromLatin1(name))));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(name);
        }
        RecordingPrompts prompts;
        Session s;
        s.prompts = &prompts;
        // The two folder settings are names below this directory: commands are read from korvan
        // and delivered to kolmar.
        s.settings.glavni = dir.path();
        s.settings.komandeFolder = QStringLiteral("korvan");
        s.settings.kasaFolder = QStringLiteral("kolmar");
        // Level 3 is the lowest of the tested levels at which both till bars can be chosen.
        s.user.prio = 3;
        app::MainWindow w(QStringLiteral("lagerko"), QStringLiteral("Robno poslovanje :"));
        // The registry is empty on purpose: triggering a disabled action does nothing, so a
        // delivered file also proves that till bars need no registered form.
        FormRegistry none;
        installMainMenu(s, w, none);

        findBar(w.menuBar(), QStringLiteral("Odrzavanje maticnih podataka/") + bar)->trigger();
        // Read straight after trigger() without waiting, so the delivery has to be finished by the
        // time the call returns.
        QFile mainin(dir.filePath(QStringLiteral("kolmar/mainin.dat")));
        QVERIFY(mainin.open(QIODevice::ReadOnly));
        QCOMPARE(mainin.readAll(), command);
        QVERIFY(prompts.messages.isEmpty());
    }

    // "Izlazi" and "Izveštaji" share Alt+I: it reaches the first enabled one, and
    // pressed again the other.
    void altIReachesEachEnabledPadInTurn_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("pads");
        const QString izv = QString::fromUtf16(u"Izveštaji");
        // At level 0 "Izlazi" is disabled, so both presses reach "Izveštaji". At level 3 the third
        // press must come round to "Izlazi" again.
        QTest::newRow("0") << 0 << QStringList{izv, izv};
        QTest::newRow("3") << 3 << QStringList{QStringLiteral("Izlazi"), izv, QStringLiteral("Izlazi")};
    }

    void altIReachesEachEnabledPadInTurn()
    {
        QFETCH(int, level);
        QFETCH(QStringList, pads);
        Session s;
        s.user.prio = level;
        app::MainWindow w(QStringLiteral("lagerko"), QStringLiteral("Robno poslovanje :"));
        FormRegistry none;
        installMainMenu(s, w, none);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QStringList reached;
        for (qsizetype i = 0; i < pads.size(); ++i) {
            // Sent to the focus widget, as a real key press would be, because closing a popup can
            // move the focus.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
            QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
            auto *pad = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            reached << caption(pad->menuAction());
            QTest::keyClick(pad, Qt::Key_Escape);  // closes the list
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // leaves the menu bar
            // Without this wait the next pass could find the popup that is still closing and
            // record the same pad again.
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
        QCOMPARE(reached, pads);
    }

    // No level is set, since "Kraj rada" is open from level 0. The pad has no bars, so Alt+K acts
    // at once instead of opening a list.
    void krajRadaClosesTheMainWindow()
    {
        Session s;
        app::MainWindow w(QStringLiteral("lagerko"), QStringLiteral("Robno poslovanje :"));
        FormRegistry none;
        installMainMenu(s, w, none);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_K, Qt::AltModifier);
        QTRY_VERIFY(!w.isVisible());
    }
};

// The plain QApplication made by this macro is enough here; it also runs the private slots as
// tests.
QTEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
