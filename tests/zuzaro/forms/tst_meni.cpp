/*
 * Follows the enabled state of menu entries in a main window while forms are opened, closed and
 * added to the registry. installMainMenu ties together a session, a window and a FormRegistry; the
 * test then presses Alt+R, closes the form it gets and presses again. The local Nalog cuts the
 * register down to the m.aktivan flag, which it sets on construction and clears on closing. The
 * helpers find entries by caption, so the checks read like the menu itself.
 */
#include "zuzaro/forms/core/lozinka.h"
#include "zuzaro/proc/core/meni.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace zuzaro;

namespace {

QString caption(const QAction *a)
{
    // text() returns a copy, so dropping the mnemonic mark here leaves the action alone: "&Radni
    // nalog" compares as "Radni nalog" while the menu keeps its Alt+R.
    return a->text().remove(u'&');
}

// The action of "Pad" or "Pad/Bar" in the menu bar.
QAction *entry(QMenuBar *bar, const QString &path)
{
    // "Sifrarnici/Vozila" splits into two parts, and the second is looked up in the pad's menu, so
    // a two-part path needs a pad that has one. No match gives nullptr.
    const QStringList parts = path.split(u'/');
    for (QAction *pad : bar->actions()) {
        if (caption(pad) != parts[0])
            continue;
        if (parts.size() == 1)
            return pad;
        for (QAction *a : pad->menu()->actions())
            if (caption(a) == parts[1])
                return a;
    }
    return nullptr;
}

// The work-order register as far as the menu sees it: m.aktivan while open.
class Nalog : public QWidget {
public:
    Nalog(Session &s, QWidget *parent) : QWidget(parent, Qt::Window), s_(s)
    {
        setObjectName(QStringLiteral("nalog"));
        s_.m.aktivan = true;
    }

protected:
    void closeEvent(QCloseEvent *e) override
    {
        s_.m.aktivan = false;
        QWidget::closeEvent(e);
    }

private:
    Session &s_;
};

}  // namespace

class TestMeni : public QObject {
    Q_OBJECT
private slots:
    // "Radni nalog" opens the register and stays greyed while it is open; a
    // bar whose form is added later enables as the list opens.
    void padsFollowTheRegisterAndTheRegistry()
    {
        // Locals are destroyed in reverse order, so the session and the registry outlive the
        // window, and with it the forms that hold a reference to the session.
        Session s;
        s.user.prio = 10;
        FormRegistry forms;
        int made = 0;
        forms.add(QStringLiteral("nalog"), [&made](Session &s, QWidget *parent) {
            // Counting the factory's runs is how the test tells a newly built form from one that
            // was merely found again.
            ++made;
            return new Nalog(s, parent);
        });
        app::MainWindow w(QStringLiteral("zuzaro"), QStringLiteral("ZUZARO :"), QSize(1200, 845));
        installMainMenu(s, w, forms);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.maximumSize(), QSize(1200, 845));

        QStringList pads;
        for (QAction *pad : w.menuBar()->actions())
            pads << pad->text();
        QCOMPARE(pads, (QStringList{QStringLiteral("&Radni nalog"), QStringLiteral("&Izvestaji"),
                                    QStringLiteral("&Sifrarnici"), QStringLiteral("&Fiskalni izvestaji"),
                                    QStringLiteral("&Kraj rada")}));
        QAction *pad = entry(w.menuBar(), QStringLiteral("Radni nalog"));
        QVERIFY(pad->isEnabled());

        QTest::keyClick(&w, Qt::Key_R, Qt::AltModifier);
        QTRY_VERIFY(forms.openForm(QStringLiteral("nalog")));
        QWidget *form = forms.openForm(QStringLiteral("nalog"));
        QVERIFY(s.m.aktivan);
        QTRY_VERIFY(!pad->isEnabled());

        // from the register's own window Alt+R opens no second one
        form->activateWindow();
        QVERIFY(QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }));
        QTest::keyClick(form, Qt::Key_R, Qt::AltModifier);
        QCOMPARE(made, 1);

        form->close();
        // close() delivers closeEvent before it returns, so the flag is checked at once; the pad's
        // state is polled because it may follow later.
        QVERIFY(!s.m.aktivan);
        QTRY_VERIFY(pad->isEnabled());
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(made, 2);
        QTRY_VERIFY(!pad->isEnabled());

        QAction *vozila = entry(w.menuBar(), QStringLiteral("Sifrarnici/Vozila"));
        QVERIFY(!vozila->isEnabled());
        forms.add(QStringLiteral("vozila"), [](Session &, QWidget *parent) { return new QWidget(parent, Qt::Window); });
        QMenu *sifrarnici = entry(w.menuBar(), QStringLiteral("Sifrarnici"))->menu();
        // Emitting the signal by hand refreshes the entries without popping up the menu, which
        // would need input to close again.
        emit sifrarnici->aboutToShow();
        QVERIFY(vozila->isEnabled());
        QVERIFY(!entry(w.menuBar(), QStringLiteral("Sifrarnici/Radnici"))->isEnabled());  // from level 11
    }
};

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    TestMeni t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_meni.moc"
