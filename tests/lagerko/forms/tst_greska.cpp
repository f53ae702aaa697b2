/*
 * Checks what happens when a button's handler throws: greska logs the error, lowers the busy flag
 * and opens an error window, and the program keeps running. The error travels from the click
 * through app::Application to the handler the test installs, which is why main creates that class.
 * Busy windows are closed not by deaktiviraj itself but at their next tick, when they find the
 * flag down, so the tests call tick by hand instead of waiting for timers.
 */
#include "common/app/application.h"
#include "common/app/errorwindow.h"
#include "common/ui/busywindow.h"
#include "installation.h"
#include "lagerko/forms/core/greska.h"
#include "lagerko/proc/startup.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace lagerko;

Q_DECLARE_METATYPE(data::Driver)

class TestGreska : public QObject {
    Q_OBJECT
private:
    // Hidden windows are left out, since a closed one can remain among the top-level widgets until
    // it is deleted.
    QList<app::ErrorWindow *> errorWindows()
    {
        QList<app::ErrorWindow *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<app::ErrorWindow *>(w); e && e->isVisible())
                out << e;
        return out;
    }

    // Busy windows are recognised by their object name, so renaming it would make these checks see
    // none.
    static bool busyWindowShown()
    {
        const QWidgetList all = QApplication::topLevelWidgets();
        return std::any_of(all.begin(), all.end(), [](QWidget *w) { return w->objectName() == u"aktivan" && w->isVisible(); });
    }

    static int busyWindows()
    {
        const QWidgetList all = QApplication::topLevelWidgets();
        return int(std::count_if(all.begin(), all.end(), [](QWidget *w) { return w->objectName() == u"aktivan" && w->isVisible(); }));
    }

    // One tick of every open busy window, as their timers would give it.
    static void tick()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *busy = qobject_cast<ui::BusyWindow *>(w); busy && busy->isVisible())
                busy->tick();
    }

private slots:
    void oneDeaktivirajClosesEveryBusyWindow()
    {
        // The busy flag needs no database, so the session is used here without startData.
        Session s;
        aktiviraj(s);
        aktiviraj(s);
        QCOMPARE(busyWindows(), 2);
        tick();  // the windows stay while the flag is up
        QCOMPARE(busyWindows(), 2);
        deaktiviraj(s);
        // The flag is up again by the time the windows look at it, so the two old ones stay and
        // the new one makes three.
        aktiviraj(s);  // raised again before any tick: all stay
        tick();
        QCOMPARE(busyWindows(), 3);
        // The flag is a plain yes or no and not a count: lowered once, it closes three windows.
        deaktiviraj(s);
        tick();
        QCOMPARE(busyWindows(), 0);
    }

    void errorInAHandlerIsLoggedShownAndTheProgramGoesOn_data()
    {
        QTest::addColumn<data::Driver>("driver");
        QTest::newRow("sqlite") << data::Driver::Sqlite;
        QTest::newRow("postgres") << data::Driver::Postgres;
    }

    void errorInAHandlerIsLoggedShownAndTheProgramGoesOn()
    {
        QFETCH(data::Driver, driver);
        testsupport::Installation inst(driver);
        Session s;
        startData(s, inst.startFolder());
        int aborts = 0;
        // The cast is valid because main creates an app::Application.
        auto *application = static_cast<app::Application *>(qApp);
        // The handler refers to the local session and counter, so it has to be removed before this
        // function ends. The inner function is what "PREKINI PROGRAM" calls; here it counts
        // instead of ending the program.
        application->setErrorHandler([&](const core::AppError &e) { greska(s, e, [&] { ++aborts; }); });

        aktiviraj(s);  // a busy window is up when the error comes
        int clicks = 0;
        QPushButton button(QStringLiteral("Racunaj"));
        connect(&button, &QPushButton::clicked, [&] {
            ++clicks;
            // The exception leaves the slot and ends in the handler above, while mouseClick
            // returns as usual.
            throw core::AppError(QStringLiteral("Deljenje nulom"), 1307, QStringLiteral("x = a / b"));
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QCOMPARE(s.korvan->scalar(QStringLiteral("SELECT COUNT(*) FROM greska")).toInt(), 1);
        QCOMPARE(s.korvan->scalar(QStringLiteral("SELECT por FROM greska")).toString(), QStringLiteral("Deljenje nulom"));
        // The message is also left in the session, and the busy flag is down although nobody
        // called deaktiviraj.
        QCOMPARE(s.m.mess, QStringLiteral("Deljenje nulom"));
        QVERIFY(!s.m.aktivan);
        tick();
        QVERIFY(!busyWindowShown());
        QCOMPARE(errorWindows().size(), 1);
        QCOMPARE(errorWindows().first()->findChild<QLineEdit *>(QStringLiteral("broj"))->text(), QStringLiteral("1307"));

        // the program goes on: the next error opens its own window and row
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(errorWindows().size(), 2);
        QCOMPARE(s.korvan->scalar(QStringLiteral("SELECT COUNT(*) FROM greska")).toInt(), 2);

        // "NASTAVLJATE DALJE" closes that window only
        app::ErrorWindow *first = errorWindows().first();
        for (QPushButton *b : first->findChildren<QPushButton *>())
            if (b->text() == u"NASTAVLJATE DALJE")
                QTest::mouseClick(b, Qt::LeftButton);
        // Closing may need the event loop, so the count is retried until it fits.
        QTRY_COMPARE(errorWindows().size(), 1);
        QCOMPARE(aborts, 0);
        for (QPushButton *b : errorWindows().first()->findChildren<QPushButton *>())
            if (b->text() == u"PREKINI PROGRAM")
                QTest::mouseClick(b, Qt::LeftButton);
        QTRY_COMPARE(aborts, 1);

        // a log that cannot be written still shows the window
        closeData(s);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(errorWindows().size(), 1);
        // The application object outlives s and aborts, so the handler that refers to them is
        // taken out here.
        application->setErrorHandler({});
        for (app::ErrorWindow *w : errorWindows())
            w->close();
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestGreska t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_greska.moc"
