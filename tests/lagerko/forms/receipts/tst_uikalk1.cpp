/*
 * Types costings into the entry form box by box and follows them into the stock. The Fixture
 * supplies the warehouse, its counter, the article, the tariff and the supplier; open() starts the
 * form on a new or an existing costing, and type() always works on the box that has the focus. The
 * sequences of type() calls therefore depend on the form's own order of boxes: one box more or
 * less shifts each value after it into the wrong place. The first test goes on to saving, locking,
 * recomputing and deleting, while the second stays in the form and saves nothing.
 */
#include "../formtesting.h"
#include "lagerko/forms/receipts/uikalk1.h"
#include "common/trade/recompute.h"

#include <QLineEdit>

using namespace formtesting;
using namespace Qt::StringLiterals;
using core::Decimal;

namespace {

// Warehouse 01 with article A1 (tariff 03 at 20 %) and its empty stock row,
// supplier K1.
struct Fixture : Workstation {
    explicit Fixture(data::Driver d) : Workstation(d)
    {
        s.korvan->exec(u"INSERT INTO magacin (magacin, naziv) VALUES ('01', 'MAGACIN')"_s);
        // The counter stands at zero, so the first costing opened gets the number 000001.
        s.korvan->exec(u"INSERT INTO brojac (magacin, kalkulacij) VALUES ('01', '000000')"_s);
        s.korvan->exec(u"INSERT INTO tarife (sifra, zbir) VALUES ('03', 20)"_s);
        s.korvan->exec(u"INSERT INTO roba (sifrob, naziv, jm, tarifa, ambkol) VALUES ('A1', 'FILTER', 'KOM', '03', 0)"_s);
        s.korvan->exec(u"INSERT INTO kupdob (kupdob, naziv) VALUES ('K1', 'DOBAVLJAC')"_s);
        // The stock row starts empty, so the figures checked after a save come from the costing
        // alone.
        s.korvan->exec(u"INSERT INTO zalihe (magacin, sifra, ukol, uvrednost, ikol, ivrednost) VALUES ('01', 'A1', 0, 0, 0, 0)"_s);
    }
    std::unique_ptr<lagerko::Uikalk1> open(const QString &brdok = {})
    {
        // No number means a new costing; a number opens the stored one for changing.
        auto mode = brdok.isEmpty() ? ui::DocumentContext::Mode::New : ui::DocumentContext::Mode::Change;
        auto e = std::make_unique<lagerko::Uikalk1>(s, ui::DocumentContext{mode, {u"zagkalk"_s, u"01"_s, brdok}, {}});
        // A form that refuses to start comes back as null, which the tests check before using it.
        // Otherwise the caller owns the form and has to let it go before the Fixture; declaring it
        // after the Fixture does that.
        if (!e->start())
            return nullptr;
        e->show();
        if (!QTest::qWaitForWindowActive(e.get()))
            qWarning("entry not active");
        return e;
    }
    static void type(const QString &text)
    {
        // Needs a focused widget. Empty text presses just Enter, which accepts the box's present
        // value and moves on.
        QWidget *w = QApplication::focusWidget();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->selectAll();
        if (!text.isEmpty())
            QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Return);
    }
    QString stock(const char *field) const
    {
        // The column name is spliced into the statement because a name cannot be bound; callers
        // pass fixed names.
        return value(u"SELECT %1 FROM zalihe WHERE magacin = '01' AND sifra = 'A1'"_s.arg(QString::fromLatin1(field)));
    }
};

}  // namespace

class TestUikalk1 : public QObject {
    Q_OBJECT
private slots:
    // A line typed through the chain: 10 pieces for 1,000.00 in all, 10 %
    // rabat, 20 % margin; leaving "VP cena:" twice keeps one line, and the
    // line changed to 12 pieces for 1,200.00. The save posts 12 at 90.00, a
    // locked costing is not written, saving it again changes nothing, the
    // recompute agrees with the save and the delete takes it all back.
    void chainSaveResaveDelete_data() { engines(); }
    void chainSaveResaveDelete()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        auto e = f.open();
        QVERIFY(e);
        const QString brdok = e->costing().header.brdok;
        QCOMPARE(brdok, u"000001"_s);
        // Looks a box up by its object name within this form.
        auto box = [&](const char *name) { return e->findChild<QLineEdit *>(QString::fromLatin1(name)); };

        box("kupdob")->setFocus();
        f.type(u"K1"_s);
        QCOMPARE(box("nazdob")->text(), u"DOBAVLJAC"_s);
        // Enter in this box turns to the lines page, so the boxes between are skipped by setting
        // the focus directly.
        box("datrac")->setFocus();
        f.type({});  // on to the lines page
        QTest::mouseClick(button(e.get(), u"Unos stavke"_s), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), box("sifrob"));
        f.type(u"A1"_s);
        QCOMPARE(box("naziv")->text(), u"FILTER"_s);
        f.type({});         // tariff 03
        f.type({});         // packages
        f.type(u"10"_s);    // quantity
        f.type({});         // foreign price
        f.type(u"1000"_s);  // the line's amount
        // 1000 for 10 pieces makes 100 a piece.
        QCOMPARE(box("ncena")->text(), u"100.000"_s);
        f.type(u"10"_s);    // rabat
        // 100 less 10 % rabat.
        QCOMPARE(box("fakcena")->text(), u"90.000"_s);
        f.type({});  // invoice price: no dependent cost on a new costing
        QCOMPARE(box("zavtros")->text(), u"0.000"_s);
        f.type({});
        // Having passed through the invoice price and the cost, ncena has gone from 100 down to
        // 90, the price after rabat with no cost added.
        QCOMPARE(box("ncena")->text(), u"90.000"_s);
        f.type({});
        f.type(u"20"_s);  // margin
        QCOMPARE(QApplication::focusWidget(), box("pcena"));
        // 90 plus 20 % = 108.
        QCOMPARE(box("pcena")->text(), u"108.00"_s);
        f.type({});
        // Goes back to the box that writes the line and leaves it a second time; the line must be
        // overwritten, not added again.
        box("pcena")->setFocus();
        f.type({});
        QCOMPARE(e->lines().size(), 1);
        QCOMPARE(e->lines().row(0).value(u"ncena"_s).value<Decimal>(), Decimal(90));

        // "Izmena stavke" shows the line's amount again; 12 pieces for 1,200.00
        QTest::mouseClick(button(e.get(), u"Izmena stavke"_s), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), box("sifrob"));
        // Three bare Enters accept the article, the tariff and the packages, which brings the
        // focus to the quantity.
        f.type({});
        f.type({});
        f.type({});
        f.type(u"12"_s);
        f.type({});
        // Still the amount of the old line, 10 x 100, although the quantity already reads 12; the
        // new amount has to be typed.
        QCOMPARE(box("dobcen")->text(), u"1000.000"_s);
        f.type(u"1200"_s);
        // The rabat stays at 10 % this way, so 1200 / 12 = 100 becomes 90 a piece again.
        for (int i = 0; i < 4; ++i)  // rabat, invoice price, dependent cost, purchase price
            f.type({});
        f.type(u"20"_s);
        f.type({});
        QCOMPARE(e->lines().size(), 1);
        QCOMPARE(e->lines().row(0).value(u"kolicina"_s).value<Decimal>(), Decimal(12));

        QTest::mouseClick(button(e.get(), u"Upisi kalkulaciju"_s), Qt::LeftButton);
        QVERIFY(e->saved());
        // 12 pieces at 90 make 1080; the sale price in stock is the 108 worked out above.
        QCOMPARE(f.stock("ukol").toDouble(), 12.0);
        QCOMPARE(f.stock("uvrednost").toDouble(), 1080.0);
        QCOMPARE(f.stock("nabcen").toDouble(), 90.0);
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM kalkstav WHERE brdok = ?"_s, {brdok}).toInt(), 1);
        QCOMPARE(f.stock("procen").toDouble(), 108.0);
        // Stored per piece, 1200 / 12 = 100, while the box of the same name shows the amount of
        // the whole line.
        QCOMPARE(f.value(u"SELECT dobcen FROM kalkstav WHERE brdok = ?"_s, {brdok}).toDouble(), 100.0);
        QCOMPARE(f.value(u"SELECT kupdob FROM zagkalk WHERE brdok = ?"_s, {brdok}).trimmed(), u"K1"_s);

        // locked meanwhile: not written; unlocked: the same stock again
        auto again = f.open(brdok);
        QVERIFY(again);
        QCOMPARE(again->lines().size(), 1);
        // The lock is set behind the back of a form that is already open, so it is the save that
        // has to notice it.
        f.s.korvan->exec(u"UPDATE zagkalk SET zakljucan = 1 WHERE brdok = ?"_s, {brdok});
        QTest::mouseClick(button(again.get(), u"Upisi kalkulaciju"_s), Qt::LeftButton);
        QVERIFY(!again->saved());
        QCOMPARE(f.prompts.messages.back().second, lagerko::costingLockedText());
        f.s.korvan->exec(u"UPDATE zagkalk SET zakljucan = 0 WHERE brdok = ?"_s, {brdok});
        QTest::mouseClick(button(again.get(), u"Upisi kalkulaciju"_s), Qt::LeftButton);
        QVERIFY(again->saved());
        // 12 and not 24: saving a stored costing again replaces its earlier posting.
        QCOMPARE(f.stock("ukol").toDouble(), 12.0);
        QCOMPARE(f.stock("uvrednost").toDouble(), 1080.0);
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM kalkstav WHERE brdok = ?"_s, {brdok}).toInt(), 1);

        // Recomputing the stock has to arrive at the figures that the save posted.
        QVERIFY(trade::azuriraj(f.s, u"01"_s, QDate::currentDate()));
        QCOMPARE(f.stock("ukol").toDouble(), 12.0);
        QCOMPARE(f.stock("uvrednost").toDouble(), 1080.0);

        // With this one costing gone, quantity and value fall back to the zeros the fixture
        // started from.
        QCOMPARE(lagerko::deleteCosting(f.s, u"01"_s, brdok), lagerko::WriteResult::Written);
        QCOMPARE(f.stock("ukol").toDouble(), 0.0);
        QCOMPARE(f.stock("uvrednost").toDouble(), 0.0);
    }

    // "Unos stavke" after a written line clears the article, its quantities
    // and stock, and keeps the foreign, purchase and wholesale prices, the
    // margin and the tariff for the next line.
    void aNewLineKeepsThePrices_data() { engines(); }
    void aNewLineKeepsThePrices()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        auto e = f.open();
        QVERIFY(e);
        auto box = [&](const char *name) { return e->findChild<QLineEdit *>(QString::fromLatin1(name)); };
        // The supplier is left blank, as nothing here is saved.
        box("datrac")->setFocus();
        f.type({});
        QTest::mouseClick(button(e.get(), u"Unos stavke"_s), Qt::LeftButton);
        // In the order of the boxes: article, tariff, packages, quantity 10, foreign price 5,
        // amount 1000, then rabat, invoice price, cost and purchase price accepted as they are,
        // and margin 20. That gives 1000 / 10 = 100 and, with the margin, 120.
        for (const QString &typed : {u"A1"_s, QString(), QString(), u"10"_s, u"5"_s, u"1000"_s, QString(), QString(),
                                     QString(), QString(), u"20"_s})
            f.type(typed);
        QCOMPARE(box("pcena")->text(), u"120.00"_s);
        // This Enter writes the line; the next "Unos stavke" then starts from a written one.
        f.type({});
        QCOMPARE(e->lines().size(), 1);

        QTest::mouseClick(button(e.get(), u"Unos stavke"_s), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), box("sifrob"));
        for (const char *cleared : {"sifrob", "naziv", "jm"})
            QVERIFY2(box(cleared)->text().trimmed().isEmpty(), cleared);
        QCOMPARE(box("kolicina")->text(), u"0.000"_s);
        // Cleared along with the quantity, since it holds the amount of the line and not a price.
        QCOMPARE(box("dobcen")->text(), u"0.000"_s);
        QCOMPARE(box("tarifa")->text(), u"03"_s);
        QCOMPARE(box("ceneur")->text(), u"5.000"_s);
        QCOMPARE(box("ncena")->text(), u"100.000"_s);
        QCOMPARE(box("marza")->text(), u"20.000"_s);
        QCOMPARE(box("pcena")->text(), u"120.00"_s);
    }
};

QTEST_MAIN(TestUikalk1)
#include "tst_uikalk1.moc"
