/*
 * Drives the recompute form with simulated keys and clicks on a real test database, then reads the
 * stock row back to tell whether a recompute ran. Fixture fills the tables before the form is
 * shown, and the tests work through its helpers for the warehouse box, the date box and "Kreni".
 * The seeded stock figures cannot result from the seeded costing lines, so 99/999/9 means
 * untouched and 5/50/10 means recomputed. Messages are collected in the workstation's prompts, and
 * the accepted warehouse code is read from the session's m.magacin.
 */
#include "formtesting.h"
#include "common/app/application.h"
#include "lagerko/forms/core/azuriraj.h"

#include "common/ui/datebox.h"
#include "common/ui/picklists.h"

#include <QLineEdit>

using namespace lagerko;
using namespace formtesting;

namespace {

// A workstation with warehouse 01, article A with a stock row and its costing
// lines, and the recompute form open.
struct Fixture : Workstation {
    // The base class is built first, so s exists when the form takes it; the form in turn is built
    // before the constructor body inserts the rows.
    Azuriraj form{s};
    explicit Fixture(data::Driver d) : Workstation(d)
    {
        s.korvan->exec(QStringLiteral("INSERT INTO magacin (magacin) VALUES ('01')"));
        s.korvan->exec(QStringLiteral("INSERT INTO roba (sifrob) VALUES ('A')"));
        // These figures are deliberately out of step with the costing lines, which at price 10
        // give 5/50/10 for the first line or 12/120/10 for both.
        s.korvan->exec(QStringLiteral("INSERT INTO zalihe (magacin, sifra, ukol, uvrednost, nabcen) VALUES ('01', 'A', 99, 999, 9)"));
        const QString line = QStringLiteral("INSERT INTO kalkstav (magacin, sifrob, datum, kolicina, ncena, pcena, mpcena) "
                                            "VALUES ('01', 'A', ?, ?, 10, 12, 15)");
        s.korvan->exec(line, {QDate(2024, 3, 1), 5});
        // The two dates lie on either side of the cut-off dates typed in the tests, so a run that
        // ignored its date would count 12 pieces instead of 5.
        s.korvan->exec(line, {QDate(2024, 9, 1), 7});
        form.show();
        // An inactive window gives just a warning here; the focus checks in the tests are what
        // fail then.
        if (!QTest::qWaitForWindowActive(&form))
            qWarning("recompute form not active");
    }
    QLineEdit *warehouse() const { return form.findChild<QLineEdit *>(QStringLiteral("magacin")); }
    ui::DateBox *date() const { return form.findChild<ui::DateBox *>(QStringLiteral("dodatuma")); }
    // Selecting the whole text first makes the keys replace the date already shown. The tests pass
    // the digits with dots and without, and both forms are understood.
    void typeDate(const char *typed)
    {
        date()->setFocus();
        date()->selectAll();
        QTest::keyClicks(date(), QString::fromLatin1(typed));
    }
    void kreni() { QTest::mouseClick(button(&form, QStringLiteral("Kreni")), Qt::LeftButton); }
    QString stock() const
    {
        // The casts drop the decimals, so both engines give the same text. There is no WHERE
        // because the fixture holds a single stock row.
        return value(QStringLiteral("SELECT CAST(ukol AS INTEGER) || '/' || CAST(uvrednost AS INTEGER) || '/' || "
                                    "CAST(nabcen AS INTEGER) FROM zalihe"));
    }
};

const QString kRefused = QStringLiteral("Zao mi je ali takav magacin ne postoji");

}  // namespace

class TestAzuriraj : public QObject {
    Q_OBJECT
private slots:
    void aWarehouseThatIsNotThereIsRefused_data() { engines(); }
    void aWarehouseThatIsNotThereIsRefused()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        QCOMPARE(f.form.objectName(), QStringLiteral("azuriraj"));
        // Captions and messages are compared letter for letter, so a changed wording in the form
        // has to be changed here too.
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Azuriranje zaliha na dan"));
        // the whole title fits beside the title bar's buttons
        QVERIFY(f.form.width() > f.form.fontMetrics().horizontalAdvance(f.form.windowTitle()) + 100);
        QCOMPARE(f.date()->date(), QDate::currentDate());
        QVERIFY(f.warehouse()->hasFocus());
        QVERIFY(f.warehouse()->text().isEmpty());

        f.kreni();  // with the box empty
        QCOMPARE(f.prompts.messages.size(), size_t(1));
        QCOMPARE(f.prompts.messages[0].first, QStringLiteral("Poruka!!!!"));
        QCOMPARE(f.prompts.messages[0].second, kRefused);
        QVERIFY(f.form.isVisible());
        QVERIFY(f.warehouse()->hasFocus());

        // Leaving the box with an unknown code brings the refusal at once, without "Kreni".
        QTest::keyClicks(f.warehouse(), QStringLiteral("09"));
        QTest::keyClick(f.warehouse(), Qt::Key_Tab);
        QCOMPARE(f.prompts.messages.size(), size_t(2));
        QCOMPARE(f.prompts.messages[1].second, kRefused);
        QVERIFY(f.warehouse()->hasFocus());  // the focus stays in the box
        QCOMPARE(f.warehouse()->text(), QStringLiteral("09"));
        // A refused code stays in the box for correction but does not reach the session, where the
        // variable is still five blanks.
        QCOMPARE(f.s.m.magacin, QStringLiteral("     "));
        QCOMPARE(f.stock(), QStringLiteral("99/999/9"));

        // Esc closes the form even while the box holds a refused code.
        QTest::keyClick(&f.form, Qt::Key_Escape);
        QVERIFY(!f.form.isVisible());
        QCOMPARE(f.stock(), QStringLiteral("99/999/9"));
    }

    // Enter from the warehouse to the date to "Kreni", which runs; the date
    // typed with its dots is the date used.
    void enterRunsTheRecomputeToTheTypedDate()
    {
        Fixture f(data::Driver::Sqlite);
        QTest::keyClicks(f.warehouse(), QStringLiteral("01"));
        QTest::keyClick(f.warehouse(), Qt::Key_Return);
        QVERIFY(f.date()->hasFocus());
        f.typeDate("15.03.2024");
        QTest::keyClick(f.date(), Qt::Key_Return);
        QCOMPARE(f.date()->date(), QDate(2024, 3, 15));
        QVERIFY(QApplication::focusWidget() == button(&f.form, QStringLiteral("Kreni")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(f.prompts.messages.empty());
        QVERIFY(!f.form.isVisible());
        // Up to 15 March just the first line counts: 5 pieces at 10 make a value of 50 and an
        // average price of 10.
        QCOMPARE(f.stock(), QStringLiteral("5/50/10"));
    }

    void anImpossibleDateIsRefused()
    {
        Fixture f(data::Driver::Sqlite);
        QTest::keyClicks(f.warehouse(), QStringLiteral("01"));
        // The warehouse is a good one, so the year 3104 is the sole reason for the refusal, and
        // the focus goes to the date box.
        f.typeDate("26.02.3104");
        f.kreni();
        QCOMPARE(f.prompts.messages.size(), size_t(1));
        QCOMPARE(f.prompts.messages[0].second, QStringLiteral("Godina mora biti izmedju 1900 i 2100!"));
        QVERIFY(f.date()->hasFocus());
        QVERIFY(f.form.isVisible());
        QCOMPARE(f.stock(), QStringLiteral("99/999/9"));  // nothing ran
    }

    // F1 in "Magacin:" opens the pick-list named magacin; the choice comes into the box and m.magacin.
    void f1PicksTheWarehouse()
    {
        Fixture f(data::Driver::Sqlite);
        QTest::keyClick(f.warehouse(), Qt::Key_F1);  // no warehouse pick-list yet: nothing happens
        QVERIFY(f.warehouse()->text().isEmpty());
        QVERIFY(f.prompts.messages.empty());

        ui::PickLists::program().add(QStringLiteral("magacin"), QStringLiteral("magacin"), [](QWidget *) {
            return std::optional(data::RegisterRecord{1, {{QStringLiteral("magacin"), QStringLiteral("01")}}});
        });
        QTest::keyClick(f.warehouse(), Qt::Key_F1);
        // The registry is shared by the whole program. Removing the entry before the checks
        // matters, because a failed QCOMPARE returns from the test and would leave it registered.
        ui::PickLists::program().remove(QStringLiteral("magacin"));
        QCOMPARE(f.warehouse()->text(), QStringLiteral("01"));
        // Session variables have a fixed width: "01" is stored with three blanks to make five
        // characters, while the box shows it without them.
        QCOMPARE(f.s.m.magacin, QStringLiteral("01   "));
        QVERIFY(f.warehouse()->hasFocus());
        QTest::keyClick(f.warehouse(), Qt::Key_Return);  // the code is looked up as it is left
        QVERIFY(f.prompts.messages.empty());
        QVERIFY(f.date()->hasFocus());
    }

    void aGoodRunRecomputesAndCloses_data() { engines(); }
    void aGoodRunRecomputesAndCloses()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        QTest::keyClicks(f.warehouse(), QStringLiteral("01"));
        QTest::keyClick(f.warehouse(), Qt::Key_Tab);
        QCOMPARE(f.s.m.magacin, QStringLiteral("01   "));
        f.typeDate("30062024");
        QCOMPARE(f.date()->date(), QDate(2024, 6, 30));
        f.kreni();
        QVERIFY(f.prompts.messages.empty());
        QVERIFY(!f.form.isVisible());
        QCOMPARE(f.form.result(), int(QDialog::Accepted));
        QCOMPARE(f.stock(), QStringLiteral("5/50/10"));  // the September costing is after the date
    }
};

// main is written out because the tests need app::Application, which QTEST_MAIN would not create.
// qExec returns the number of failures, so exit code 0 means success.
int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestAzuriraj t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_azuriraj.moc"
