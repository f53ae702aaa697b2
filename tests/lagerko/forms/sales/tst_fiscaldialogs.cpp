/*
 * Checks two small fiscal dialogs: one that stores a typed receipt number in an invoice, and one
 * that sends a report period to the fiscal printer driver as a file. The fixture puts the
 * document's keys in the shared session, where the first dialog finds its invoice, and points the
 * driver's folder at a temporary directory. The tests type and click as a user would, then compare
 * the database, the session, the recorded messages and that directory. A last test opens both
 * through the form registry.
 */
#include "../formtesting.h"
#include "common/app/application.h"
#include "common/ui/datebox.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/sales/brfiskala.h"
#include "lagerko/forms/sales/period.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace lagerko;
using namespace formtesting;

namespace {

// A workstation with goods invoice 01/000123 whose fiscal receipt number is
// 12, and the fiscal printer driver's folder on this workstation.
struct Fixture : Workstation {
    // A fresh folder for each fixture, deleted with it, so a command file from one test can't be
    // found by another.
    QTemporaryDir exchange;

    explicit Fixture(data::Driver d) : Workstation(d)
    {
        s.settings.fiskalLokalFolder = exchange.path();
        s.korvan->exec(QStringLiteral("INSERT INTO zagfak (magacin, brdok, fiskal) VALUES ('01', '000123', '12')"));
        s.m.tipfak = 1;
        // The session values carry trailing blanks while the stored row has none. The dialog must
        // still find invoice 000123 and show "12" without them.
        s.m.magacin = QStringLiteral("01   ");
        s.m.brdok = QStringLiteral("000123   ");
        s.m.fiskal = QStringLiteral("12    ");
    }
    QString fiskal() const { return value(QStringLiteral("SELECT fiskal FROM zagfak WHERE brdok = '000123'")); }
    // The text of the latest message, or an empty string when nothing was told. Comparing with
    // QString() therefore checks that there was no message.
    QString told() const { return prompts.messages.empty() ? QString() : prompts.messages.back().second; }
    QString command() const { return QDir(exchange.path()).filePath(QStringLiteral("CMD_100.dbf")); }
};

// The tests check which box has the focus, and that needs an active window. If activation fails,
// it is just logged.
void show(QDialog &d)
{
    d.show();
    if (!QTest::qWaitForWindowActive(&d))
        qWarning("dialog not active");
}

// Replaces the old content by selecting it first. The text goes in key by key, so the box's limits
// on input apply as they would for a user.
void type(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

}  // namespace

class TestFiscalDialogs : public QObject {
    Q_OBJECT
private slots:
    // The six digits typed are stored whole, in the invoice and in m.fiskal;
    // Enter in the box accepts.
    void theTypedNumberIsStoredWhole_data() { engines(); }
    void theTypedNumberIsStoredWhole()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        // Declared after the fixture, so the dialog is destroyed before the session it refers to.
        Brfiskala d(f.s);
        show(d);
        QCOMPARE(d.objectName(), QStringLiteral("brfiskala"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Fiskalni isecak"));
        auto *box = d.findChild<QLineEdit *>(QStringLiteral("fiskal"));
        QVERIFY(box->hasFocus());
        QCOMPARE(box->text(), QStringLiteral("12"));
        // Seven digits are typed and the box keeps the first six.
        type(box, QStringLiteral("1234567"));
        QCOMPARE(box->text(), QStringLiteral("123456"));  // no seventh character
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!d.isVisible());
        QCOMPARE(f.told(), QString());
        QCOMPARE(f.fiskal(), QStringLiteral("123456"));
        // The session now holds the new number without the blanks that the old value had.
        QCOMPARE(f.s.m.fiskal, QStringLiteral("123456"));
    }

    // A number for an invoice that is not there is told and the dialog stays;
    // a document without an invoice header closes it, storing nothing.
    void aNumberWithoutItsInvoiceIsNotStored()
    {
        Fixture f(data::Driver::Sqlite);
        // The table holds just 000123, so the update has no invoice to go to.
        f.s.m.brdok = QStringLiteral("000999   ");
        Brfiskala d(f.s);
        show(d);
        type(d.findChild<QLineEdit *>(QStringLiteral("fiskal")), QStringLiteral("77"));
        QTest::mouseClick(button(&d, QStringLiteral("Prihvati")), Qt::LeftButton);
        QCOMPARE(f.told(), QStringLiteral("Zao mi je ali takva faktura ne postoji"));
        QVERIFY(d.isVisible());

        // Changed while the dialog is open: the next press must go by the current tipfak, not by
        // the one at opening.
        f.s.m.tipfak = 0;
        QTest::mouseClick(button(&d, QStringLiteral("Prihvati")), Qt::LeftButton);
        QVERIFY(!d.isVisible());
        // Still the single message from the first press, so the second one closed the dialog
        // silently.
        QCOMPARE(f.prompts.messages.size(), size_t(1));
        QCOMPARE(f.fiskal(), QStringLiteral("12"));
        // The old value with its blanks shows that the session was not written either.
        QCOMPARE(f.s.m.fiskal, QStringLiteral("12    "));
    }

    // Both dates are today at opening; a first date after the last is
    // refused, a good period goes to the driver as CMD_100 and closes.
    void thePeriodGoesToTheDriver()
    {
        Fixture f(data::Driver::Sqlite);
        Period d(f.s);
        show(d);
        QCOMPARE(d.objectName(), QStringLiteral("period"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Periodicni izvestaj"));
        auto *od = d.findChild<ui::DateBox *>(QStringLiteral("od"));
        auto *doDatuma = d.findChild<ui::DateBox *>(QStringLiteral("do"));
        QCOMPARE(od->date(), QDate::currentDate());
        QCOMPARE(doDatuma->date(), QDate::currentDate());
        QVERIFY(od->hasFocus());

        // 2 March to 1 March, a period that ends before it starts. Enter leads from the first date
        // to the second and then to the button.
        type(od, QStringLiteral("02.03.2024"));
        QTest::keyClick(od, Qt::Key_Return);
        QVERIFY(doDatuma->hasFocus());
        type(doDatuma, QStringLiteral("01.03.2024"));
        QTest::keyClick(doDatuma, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // on "Stampanje"
        QCOMPARE(f.told(), QStringLiteral("Pocetni datum perioda ne moze biti posle krajnjeg"));
        QVERIFY(d.isVisible());
        // The refusal must come before anything is written to the driver's folder.
        QVERIFY(!QFileInfo::exists(f.command()));

        // Two more ways to type a date: without leading zeros, and as eight digits without dots.
        type(od, QStringLiteral("1.3.2024"));
        type(doDatuma, QStringLiteral("31032024"));
        QTest::mouseClick(button(&d, QStringLiteral("Stampanje")), Qt::LeftButton);
        QCOMPARE(f.prompts.messages.size(), size_t(1));
        QVERIFY(!d.isVisible());
        QFile table(f.command());
        QVERIFY(table.open(QIODevice::ReadOnly));
        // The raw bytes are searched without parsing the table. The dates appear as day, month and
        // two-digit year: 1 March 2024 is 010324 and 31 March 2024 is 310324.
        QVERIFY(table.readAll().contains("100010324-310324"));
    }

    void theDialogsAreOpenedByName()
    {
        Fixture f(data::Driver::Sqlite);
        FormRegistry &forms = programForms();
        QString opened;
        // This dialog is modal, so it is answered from a callback. A failed QVERIFY inside the
        // lambda leaves just the lambda; the comparison of the opened name after it still runs.
        answerModal([&] { QVERIFY(forms.open(QStringLiteral("brfiskala"), f.s, nullptr)); },
                    [&](QDialog *d) {
                        opened = d->objectName();
                        QTest::keyClick(d, Qt::Key_Escape);
                    });
        QCOMPARE(opened, QStringLiteral("brfiskala"));
        QCOMPARE(f.fiskal(), QStringLiteral("12"));  // Esc stores nothing

        // The period form is opened without an answering callback, so the call returns while the
        // form stays up. It is then looked up by name and closed.
        QVERIFY(forms.open(QStringLiteral("period"), f.s, nullptr));
        QWidget *period = forms.openForm(QStringLiteral("period"));
        QVERIFY(period);
        period->close();
    }
};

// The application object comes first because the tests create widgets. The process returns
// QtTest's result.
int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestFiscalDialogs t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_fiscaldialogs.moc"
