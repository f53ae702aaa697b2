/*
 * Checks how the form registry opens things by name: a window that stays open is reused, a
 * procedure that returns no window runs on every call, and an unregistered name is refused. Each
 * test takes a fresh registry and a Context whose counters the factories raise, so the counts show
 * whether a factory really ran.
 */
#include "common/app/formregistry.h"

#include <QApplication>
#include <QTest>

namespace {

struct Context {
    int made = 0;
    int ran = 0;
};

using Registry = app::FormRegistry<Context>;

Registry registry()
{
    Registry forms;
    // The lambda keeps only the pointer, which stays valid after the loop because it points to a
    // string literal.
    for (const char *name : {"roba", "komitenti"})
        forms.add(QString::fromLatin1(name), [name](Context &c, QWidget *parent) {
            ++c.made;
            auto *form = new QWidget(parent, Qt::Window);
            form->setObjectName(QString::fromLatin1(name));
            return form;
        });
    // Returning no widget marks a procedure: open() must still report success, yet there is
    // nothing to bring up next time.
    forms.add(QStringLiteral("fenix"), [](Context &c, QWidget *) -> QWidget * {
        ++c.ran;
        return nullptr;
    });
    return forms;
}

}  // namespace

class TestFormRegistry : public QObject {
    Q_OBJECT
private slots:
    void anOpenFormIsBroughtUpNotOpenedTwice()
    {
        Registry forms = registry();
        Context c;
        // Declared last, so destroyed first: it deletes its child forms while the registry and the
        // context still exist.
        QWidget main;
        main.show();
        QVERIFY(forms.open(QStringLiteral("roba"), c, &main));
        QWidget *roba = forms.openForm(QStringLiteral("roba"));
        QVERIFY(roba && roba->isVisible());
        QCOMPARE(roba->parentWidget(), &main);

        QVERIFY(forms.open(QStringLiteral("komitenti"), c, &main));
        QWidget *komitenti = forms.openForm(QStringLiteral("komitenti"));
        komitenti->activateWindow();  // the user works in another form
        // The window system activates windows in its own time, hence the retrying compare.
        QTRY_COMPARE(QApplication::activeWindow(), komitenti);

        QVERIFY(forms.open(QStringLiteral("roba"), c, &main));  // from the menu again
        // One roba and one komitenti; a second roba would make it 3.
        QCOMPARE(c.made, 2);
        QCOMPARE(main.findChildren<QWidget *>(QStringLiteral("roba")).size(), 1);
        QTRY_COMPARE(QApplication::activeWindow(), roba);
        roba->showMinimized();
        QVERIFY(forms.open(QStringLiteral("roba"), c, &main));
        QVERIFY(!roba->isMinimized());
        QCOMPARE(c.made, 2);

        // closed, it goes; the next opening makes a new one
        QPointer<QWidget> closed = roba;
        roba->close();
        // The QPointer turns null once the widget is destroyed, so this waits for deletion and not
        // just hiding. The factory does not ask for deletion on close, so the registry has to
        // bring it about.
        QTRY_VERIFY(!closed);
        QVERIFY(!forms.openForm(QStringLiteral("roba")));
        QVERIFY(forms.open(QStringLiteral("roba"), c, &main));
        QCOMPARE(c.made, 3);
        QVERIFY(forms.openForm(QStringLiteral("roba")));
    }

    void aProcedureRunsEachTimeAndAnUnknownNameOpensNothing()
    {
        Registry forms = registry();
        Context c;
        QVERIFY(forms.open(QStringLiteral("fenix"), c, nullptr));
        QVERIFY(forms.open(QStringLiteral("fenix"), c, nullptr));
        QCOMPARE(c.ran, 2);
        // The unknown name must fail in both has() and open(), without any factory running.
        QVERIFY(!forms.has(QStringLiteral("kurs")));
        QVERIFY(!forms.open(QStringLiteral("kurs"), c, nullptr));
        QCOMPARE(c.made, 0);
    }
};

QTEST_MAIN(TestFormRegistry)
#include "tst_formregistry.moc"
