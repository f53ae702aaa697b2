/*
 * Types into the company and euro rate dialogs with simulated keys and clicks, then reads the row
 * of parame back by SQL. In both tests of competing saves the form first reads the row, then a
 * second connection writes it through the program's own save routine, and only then is "Prihvati"
 * pressed. That order makes the form's values out of date: the first press reports and shows the
 * other save, the next one writes.
 */
#include "../workshop.h"
#include "formhelpers.h"

#include "common/app/application.h"
#include "common/appcore/passwords.h"
#include "common/ui/numberbox.h"
#include "zuzaro/forms/core/firma.h"
#include "zuzaro/forms/core/kurs.h"
#include "zuzaro/proc/core/company.h"

#include <QLineEdit>

using namespace formtesting;
using zuzarotest::Workshop;

namespace {

// The user of the workstation logged in at `level`.
void loggedIn(zuzaro::Session &s, int level = 11)
{
    // The level is held both in the user record and in m.prio, so both are set and code that reads
    // either sees the same level.
    s.user = {QStringLiteral("0001"), QStringLiteral("ADMIN"), level};
    s.m.prio = level;
}

QString text(const Workshop &w, const QString &sql, const QVariantList &binds = {})
{
    // A NULL result becomes an empty string here, so the two can't be told apart in a comparison.
    return w.servis(sql, binds).toString();
}

// In SQL one NULL operand makes the whole || result NULL, so a matching text also proves that none
// of the five columns is NULL. An empty column shows as two bars side by side.
const QString kSome = QStringLiteral("SELECT naziv || '|' || naziv1 || '|' || tel1 || '|' || email || '|' || pib FROM parame");

QLineEdit *box(const QWidget &form, const char *field)
{
    // The name is the widget's objectName. findChild gives null for a name the form doesn't have,
    // so a box renamed in the form must be renamed in these tests too.
    return form.findChild<QLineEdit *>(QString::fromLatin1(field));
}

}  // namespace

class TestZuzaroFirma : public QObject {
    Q_OBJECT
private slots:
    // Typed as a clerk: capitals but the e-mail, the phone in its pattern.
    void companyDataTypedAndStored_data() { engines(); }
    void companyDataTypedAndStored()
    {
        // Reads the "driver" column of the current data row; the test runs once for each row that
        // engines() adds.
        QFETCH(data::Driver, driver);
        Workshop w(driver);
        loggedIn(w.s);
        zuzaro::Firma form(w.s);
        QCOMPARE(form.windowTitle(), QStringLiteral("Podaci o firmi"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::keyClicks(box(form, "naziv"), QStringLiteral("auto servis"));
        QTest::keyClick(box(form, "naziv"), Qt::Key_Return);
        QVERIFY(box(form, "naziv1")->hasFocus());
        box(form, "tel1")->setFocus(Qt::TabFocusReason);
        // Only the ten digits are typed; the box sets the slash and the dash itself, so 0111234567
        // reads 011/123-4567.
        QTest::keyClicks(box(form, "tel1"), QStringLiteral("0111234567"));
        QCOMPARE(box(form, "tel1")->text(), QStringLiteral("011/123-4567"));
        QTest::keyClicks(box(form, "email"), QStringLiteral("Servis@Primer.rs"));
        QTest::keyClicks(box(form, "pib"), QStringLiteral("ab123"));
        QTest::mouseClick(button(&form, QStringLiteral("Prihvati")), Qt::LeftButton);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // naziv1 was passed over with nothing typed, hence the two bars after the name. The tax
        // number typed as ab123 is stored in capitals, the e-mail keeps its mixed case.
        QCOMPARE(text(w, kSome), QStringLiteral("AUTO SERVIS||011/123-4567|Servis@Primer.rs|AB123"));
    }

    // Another workstation stored the company meanwhile: its save stands and is
    // shown, what was typed stays, and the second "Prihvati" writes it.
    void companyNotOverwritingAnotherSave_data() { engines(); }
    void companyNotOverwritingAnotherSave()
    {
        QFETCH(data::Driver, driver);
        Workshop w(driver);
        loggedIn(w.s);
        // The row has to be there before the form is built, so that the form starts from STARA and
        // 101.
        w.s.servis->exec(QStringLiteral("INSERT INTO parame (naziv, pib) VALUES ('STARA', '101')"));
        zuzaro::Firma form(w.s);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        box(form, "naziv")->selectAll();
        QTest::keyClicks(box(form, "naziv"), QStringLiteral("nova"));

        // A connection of its own to the same service container plays the other workstation.
        auto other = w.inst.connectService();
        other->install(data::Schema::load(QStringLiteral("zuzaro")));
        app::PodaciFirme theirs = app::podaciFirme(*other);
        // Copied before pib is changed: upisiFirmu is given the new values together with the
        // values they started from.
        const app::PodaciFirme read = theirs;
        theirs.pib = QStringLiteral("202");
        // The other workstation gets its own prompts, so that the count of messages below covers
        // this form alone.
        zuzarotest::RecordingPrompts otherUi;
        QCOMPARE(app::upisiFirmu(*other, otherUi, theirs, read).outcome, app::FirmWritten::Outcome::Written);

        QTest::mouseClick(button(&form, QStringLiteral("Prihvati")), Qt::LeftButton);
        QVERIFY(form.isVisible());
        // The refused save has written nothing: the name is still STARA beside the other
        // workstation's 202.
        QCOMPARE(text(w, kSome), QStringLiteral("STARA||||202"));
        QCOMPARE(w.prompts.messages.size(), size_t(1));
        QVERIFY(w.prompts.messages[0].second.contains(QStringLiteral("(Pib)")));
        // The two edits are merged box by box: pib, not touched here, takes the stored 202, while
        // the typed name stays.
        QCOMPARE(box(form, "pib")->text(), QStringLiteral("202"));
        QCOMPARE(box(form, "naziv")->text(), QStringLiteral("NOVA"));
        QTest::mouseClick(button(&form, QStringLiteral("Prihvati")), Qt::LeftButton);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // Both changes survive, the name from this form and the tax number from the other
        // workstation.
        QCOMPARE(text(w, kSome), QStringLiteral("NOVA||||202"));
    }

    // "Kurs eura" shows this workstation's rate, refuses 0 and closes only by "Prihvati".
    void rate_data() { engines(); }
    void rate()
    {
        QFETCH(data::Driver, driver);
        Workshop w(driver);
        loggedIn(w.s);
        w.s.servis->exec(QStringLiteral("INSERT INTO parame (kurs) VALUES (117.2)"));
        // The rate is held in the table and in the session. Both start at 117.2, and the checks
        // below follow them separately.
        w.s.m.kurs = core::Decimal::fromString(u"117.2");
        zuzaro::Kurs form(w.s);
        QCOMPARE(form.windowTitle(), QStringLiteral("Kurs eura"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *kurs = form.findChild<ui::NumberBox *>(QStringLiteral("kurs"));
        QCOMPARE(kurs->text(), QStringLiteral("117.2000"));
        // Neither Esc nor a close request may hide the form; both are tried before the one check.
        QTest::keyClick(kurs, Qt::Key_Escape);
        form.close();
        QVERIFY(form.isVisible());

        kurs->selectAll();
        QTest::keyClicks(kurs, QStringLiteral("0"));
        QTest::keyClick(kurs, Qt::Key_Return);
        QVERIFY(form.isVisible());
        QCOMPARE(w.prompts.messages.size(), size_t(1));
        QCOMPARE(w.prompts.messages[0].second, QStringLiteral("Kurs ne moze biti 0!"));
        QVERIFY(kurs->hasFocus());
        // Compared as a number, so it doesn't matter whether an engine returns 117.2 or 117.2000.
        // The refused 0 hasn't reached the table.
        QCOMPARE(text(w, QStringLiteral("SELECT kurs FROM parame")).toDouble(), 117.2);

        // another workstation stores its rate meanwhile: "Prihvati" without a
        // change shows it instead of writing the old rate over it
        auto other = w.inst.connectService();
        other->install(data::Schema::load(QStringLiteral("zuzaro")));
        zuzarotest::RecordingPrompts otherUi;
        // The last argument is the rate this writer started from. The table still holds 117.2, so
        // 118.5 is written.
        QCOMPARE(zuzaro::upisiKurs(*other, otherUi, core::Decimal::fromString(u"118.5"), core::Decimal::fromString(u"117.2")).outcome,
                 zuzaro::KursWritten::Outcome::Written);
        kurs->selectAll();
        // The comma is taken as the decimal sign, so this is the same 117.2 the form opened with
        // and counts as no change.
        QTest::keyClicks(kurs, QStringLiteral("117,2"));
        QTest::mouseClick(button(&form, QStringLiteral("Prihvati")), Qt::LeftButton);
        QVERIFY(form.isVisible());
        QCOMPARE(w.prompts.messages.size(), size_t(2));
        QVERIFY(w.prompts.messages[1].second.contains(QStringLiteral("118.5000")));
        QCOMPARE(kurs->text(), QStringLiteral("118.5000"));
        QCOMPARE(text(w, QStringLiteral("SELECT kurs FROM parame")).toDouble(), 118.5);
        // The session keeps its old rate while the box shows 118.5; it moves only when this form's
        // own save goes through, as the last check shows.
        QCOMPARE(w.s.m.kurs, core::Decimal::fromString(u"117.2"));

        kurs->selectAll();
        // The form has now shown 118.5, so a rate that differs from it is a change and is written
        // at the first press.
        QTest::keyClicks(kurs, QStringLiteral("117,3"));
        QTest::mouseClick(button(&form, QStringLiteral("Prihvati")), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(text(w, QStringLiteral("SELECT kurs FROM parame")).toDouble(), 117.3);
        QCOMPARE(w.s.m.kurs, core::Decimal::fromString(u"117.3"));
    }
};

// QTEST_MAIN would create a plain application object and leave no place to set the hash cost
// before the tests run. The result of qExec becomes the exit code, which is not 0 when a test
// fails.
int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    app::setHashCost(app::HashCost::Minimal);  // the workers these tests make need no interactive cost
    TestZuzaroFirma t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_firma.moc"
