/*
 * Throws an error out of a button's click handler and checks that the program survives it, with
 * one log row and one window per error. The error goes from the slot to the handler set on the
 * application, and from there to zuzaro::greska with this test's session. The handler must be set
 * before the first click and removed before the workshop it refers to is destroyed.
 */
#include "../workshop.h"
#include "common/app/application.h"
#include "common/app/errorwindow.h"
#include "zuzaro/forms/core/greska.h"

#include <QPushButton>
#include <QTest>

// Lets the enum travel in a QVariant, which the test's data column needs.
Q_DECLARE_METATYPE(data::Driver)

class TestGreska : public QObject {
    Q_OBJECT
private:
    // Looks at visible error windows only, so the test's own button, also a top-level widget, is
    // not counted.
    static int errorWindows()
    {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<app::ErrorWindow *>(w) && w->isVisible())
                ++n;
        return n;
    }

private slots:
    void aHandlerErrorGivesOneLogRowAndAWindow_data()
    {
        QTest::addColumn<data::Driver>("driver");
        QTest::newRow("sqlite") << data::Driver::Sqlite;
        QTest::newRow("postgres") << data::Driver::Postgres;
    }

    void aHandlerErrorGivesOneLogRowAndAWindow()
    {
        QFETCH(data::Driver, driver);
        zuzarotest::Workshop w(driver);
        // The cast holds because main creates an app::Application.
        auto *application = static_cast<app::Application *>(qApp);
        application->setErrorHandler([&](const core::AppError &e) { zuzaro::greska(w.s, e, [] {}); });

        int clicks = 0;
        QPushButton button(QStringLiteral("Snimi"));
        connect(&button, &QPushButton::clicked, [&] {
            // Counted before the throw, so the count proves that the slot ran even though it never
            // returns normally.
            ++clicks;
            throw core::AppError(QStringLiteral("Tabela nije otvorena"), 13, QStringLiteral("SELECT nalozi"));
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        // in the service container's log, not the trade program's
        QCOMPARE(w.servis(QStringLiteral("SELECT COUNT(*) FROM greska")).toInt(), 1);
        QCOMPARE(w.korvan(QStringLiteral("SELECT COUNT(*) FROM greska")).toInt(), 0);
        QCOMPARE(w.servis(QStringLiteral("SELECT por FROM greska")).toString(), QStringLiteral("Tabela nije otvorena"));
        QCOMPARE(w.servis(QStringLiteral("SELECT por1 FROM greska")).toString(), QStringLiteral("SELECT nalozi"));
        QCOMPARE(w.servis(QStringLiteral("SELECT greska FROM greska")).toInt(), 13);
        QCOMPARE(w.s.m.merror, 13);
        QCOMPARE(w.s.m.mess, QStringLiteral("Tabela nije otvorena"));
        QCOMPARE(errorWindows(), 1);

        // the program goes on: two errors in a row, two rows and two windows
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(w.servis(QStringLiteral("SELECT COUNT(*) FROM greska")).toInt(), 2);
        QCOMPARE(errorWindows(), 2);

        // The handler holds w by reference, and w ends with this function.
        application->setErrorHandler({});
        // Windows left open here would be counted again in the next engine's run.
        for (QWidget *win : QApplication::topLevelWidgets())
            if (qobject_cast<app::ErrorWindow *>(win))
                win->deleteLater();
    }
};

int main(int argc, char **argv)
{
    app::Application a(argc, argv);
    TestGreska t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_greska.moc"
