// The payments register "Uplate", typed as a clerk types it.

#include "workshopforms.h"
#include "zuzaro/forms/core/programforms.h"
#include "zuzaro/forms/receipts/uplate.h"

#include <QApplication>
#include <QSqlQuery>

using namespace Qt::StringLiterals;
using namespace workshopforms;

namespace {

// Puts in the partner, the rate and the pick lists before the form is built, then shows it.
// Waiting for the window to become active is left to the test.
struct Fixture : Workshop {
    std::unique_ptr<zuzaro::Uplate> form;
    explicit Fixture(data::Driver d) : Workshop(d)
    {
        // The name is longer than 30 characters on purpose, so that storing it has something to
        // cut.
        s.korvan->exec(u"INSERT INTO kupdob (kupdob, naziv) VALUES "
                       "('00012', 'POLJOPRIVREDNA ZADRUGA ZITOPRODUKT BACKA PALANKA')"_s);
        // A new payment shows this rate in "euro" without it being typed.
        s.m.kurs = core::Decimal::fromString(u"117.50");
        zuzaro::registerPickLists(s);
        form = std::make_unique<zuzaro::Uplate>(s);
        form->show();
    }
    QLineEdit *box(const char *name) const { return form->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    void press(const char *caption) { QTest::mouseClick(button(form.get(), QString::fromLatin1(caption)), Qt::LeftButton); }
    // Counts in the table itself, so a cancelled entry that still wrote a row would show.
    int rows() { return s.servis->scalar(u"SELECT COUNT(*) FROM uplate"_s).toInt(); }
};

}  // namespace

class TestUplate : public QObject {
    Q_OBJECT
private slots:
    // A new payment starts from today, the bank and the rate of the moment;
    // an unknown partner is refused, a long name is stored cut to 30.
    void aPaymentTypedAndStored_data() { engines(); }
    void aPaymentTypedAndStored()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        QVERIFY(zuzaro::programForms().has(u"uplate"_s));
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QVERIFY(fitsTheScreen(f.form.get()));
        QVERIFY(button(f.form.get(), u"Izlaz"_s));

        f.press("Unos");
        QVERIFY(f.box("kupdob")->hasFocus());
        QCOMPARE(f.box("datum")->text(), QDate::currentDate().toString(u"dd.MM.yyyy"_s));
        QCOMPARE(f.box("banka")->text(), u"D"_s);
        QCOMPARE(f.box("euro")->text(), u"117.50"_s);
        // A refusal keeps the focus in the partner box, so the next type() replaces the code
        // there.
        type(u"00099"_s);
        QCOMPARE(f.messages(), QStringList{u"Zao mi je ali takav komitent ne postoji"_s});
        QVERIFY(f.box("kupdob")->hasFocus());
        type(u"00012"_s);
        QVERIFY(f.box("naziv")->text().startsWith(u"POLJOPRIVREDNA ZADRUGA"_s));
        QVERIFY(f.box("naziv")->isReadOnly());
        type(QString());  // today
        // Lower case on purpose: the row must hold K1 and U7.
        type(u"k1"_s);
        type(u"u7"_s);
        type(u"60"_s);
        // Bank and rate were not typed, so the stored D and 117.50 are the values the entry
        // started with.
        f.press("Prihvati");
        QVERIFY(f.form->mode() == zuzaro::Uplate::Mode::Browse);
        QVERIFY(f.box("euro")->isReadOnly());

        QSqlQuery q = f.s.servis->exec(u"SELECT kupdob, naziv, zadok, podok, iznos, banka, euro, datum FROM uplate"_s);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), u"00012"_s);
        // The cut falls inside the third word: 14 + 1 + 7 + 1 letters and spaces leave 7 for
        // ZITOPRO, 30 in all.
        QCOMPARE(q.value(1).toString(), u"POLJOPRIVREDNA ZADRUGA ZITOPRO"_s);
        QCOMPARE(q.value(2).toString(), u"K1"_s);
        QCOMPARE(q.value(3).toString(), u"U7"_s);
        QCOMPARE(core::Decimal::fromVariant(q.value(4)), core::Decimal(60));
        QCOMPARE(q.value(5).toString(), u"D"_s);
        QCOMPARE(core::Decimal::fromVariant(q.value(6)), core::Decimal::fromString(u"117.50"));
        QCOMPARE(q.value(7).toDate(), QDate::currentDate());

        // "Unos" and "Odustani" write nothing and show the row again, its name included
        f.press("Unos");
        // Enter on the still empty partner box, so the cancelled entry has been worked in and not
        // just opened.
        type(QString());
        f.press("Odustani");
        QCOMPARE(f.rows(), 1);
        // The cut name shows that the box is filled from the payment's row; kupdob still holds the
        // full one.
        QCOMPARE(f.box("naziv")->text(), u"POLJOPRIVREDNA ZADRUGA ZITOPRO"_s);
        QCOMPARE(f.box("zadok")->text(), u"K1"_s);

        f.press("Izlaz");
        QVERIFY(!f.form->isVisible());
    }
};

QTEST_MAIN(TestUplate)
#include "tst_uplate.moc"
