/*
 * Checks how the form fills two derived figures, the sum in zbir and the recalculated rate in
 * ppstopa. The first pass adds a row without entering those boxes, so saving has to supply both.
 * The second edits the same row, goes into zbir and overtypes it, and then the typed sum and the
 * rate that follows from it must be stored.
 */
#include "registerfixture.h"
#include "common/app/application.h"
#include "lagerko/forms/masterdata/tarife.h"

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

class TestTarife : public QObject {
    Q_OBJECT
private slots:
    // The rate is the sum of its components and the recalculated rate follows
    // the rate, whether or not the cursor went through their boxes; what the
    // user overtypes there is kept.
    void rateFollowsItsComponents_data() { engines(); }
    void rateFollowsItsComponents()
    {
        QFETCH(data::Driver, driver);
        RegisterFixture<Tarife> f(driver);
        Tarife &form = f.open();
        QCOMPARE(form.windowTitle(), u"Tarifne stope"_s);
        QVERIFY(!(form.windowFlags() & Qt::WindowMinMaxButtonsHint));
        // Return moves the focus on, and a derived box is filled as the cursor enters it, so the
        // order of these calls matters.
        const auto type = [&](const char *box, const QString &text) {
            f.box(box)->selectAll();
            QTest::keyClicks(f.box(box), text);
            QTest::keyClick(f.box(box), Qt::Key_Return);
        };

        f.press("Unos");
        QCOMPARE(f.box("sifra")->text(), u"01"_s);
        QCOMPARE(f.s.m.tarifa, u"01"_s);
        QVERIFY(f.box("sifra")->isReadOnly() && f.box("opis")->hasFocus());
        type("opis", u"opsta"_s);
        type("osnovni", u"20"_s);
        f.press("Prihvati");  // the cursor never entered the rate boxes
        QCOMPARE(Decimal::fromString(f.value(u"SELECT zbir FROM tarife WHERE sifra = '01'"_s)), Decimal(20));
        // 20 / (100 + 20) = 0.16667, rounded to five places.
        QCOMPARE(Decimal::fromString(f.value(u"SELECT ppstopa FROM tarife WHERE sifra = '01'"_s)),
                 Decimal::fromString(u"0.16667"_s));
        QCOMPARE(f.s.m.tarifa + u'/' + f.s.m.stopa.toString(2), u"01/20.00"_s);

        f.press("Ispravka");
        QVERIFY(f.box("opis")->hasFocus());
        QTest::keyClick(f.box("opis"), Qt::Key_Return);
        type("osnovni", u"18"_s);
        // With both other components at zero the sum is 18 + 0 + 0.
        type("prvi", u"0"_s);
        type("drugi", u"0"_s);
        QVERIFY(f.box("zbir")->hasFocus());
        QCOMPARE(f.box("zbir")->text(), u"18.00"_s);  // filled as the cursor entered it
        type("zbir", u"10"_s);                         // overtyped by hand
        // Follows the overtyped 10 and not the components: 10 / (100 + 10) = 0.09091.
        QCOMPARE(f.box("ppstopa")->text(), u"0.09091"_s);
        f.press("Prihvati");
        QCOMPARE(Decimal::fromString(f.value(u"SELECT zbir FROM tarife WHERE sifra = '01'"_s)), Decimal(10));
        // The component keeps its 18; the typed sum is not carried back into it.
        QCOMPARE(Decimal::fromString(f.value(u"SELECT osnovni FROM tarife WHERE sifra = '01'"_s)), Decimal(18));
        QCOMPARE(Decimal::fromString(f.value(u"SELECT ppstopa FROM tarife WHERE sifra = '01'"_s)),
                 Decimal::fromString(u"0.09091"_s));
        QVERIFY(f.messages().isEmpty());
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestTarife t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_tarife.moc"
