/*
 * Two report windows, Kuprob and Robkup, are driven here by typed fields, clicks and keys, and
 * their grids, totals and prints are compared with figures that follow from one small fixture.
 * Each test builds its own Workstation for the driver of the current data row, fills it, shows the
 * form, types the period and clicks "Napravi" before it reads the grid. Kept stands in for the
 * plain form and collects the text of its prints, so the newest one is read from the end of the
 * list. Steps within a test lean on the earlier ones, since marks and the shared w.s.m carry over.
 */
#include "../formtesting.h"
#include "common/print/layout.h"
#include "lagerko/forms/reports/partnergoods.h"

#include <QLineEdit>
#include <QTableView>
#include <QTextDocument>

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// Eight articles, a customer who bought three of them (one only last year),
// and the prices of "01".
void goodsAndACustomer(Workstation &w, const QDate &today)
{
    data::Database &db = *w.s.korvan;
    db.exec(u"INSERT INTO kupdob (kupdob, naziv) VALUES ('K1', 'PRVI KUPAC'), ('K2', 'DRUGI KUPAC')"_s);
    for (int i = 1; i <= 8; ++i) {
        const QString a = u"A"_s + QString::number(i);
        db.exec(u"INSERT INTO roba (sifrob, naziv, jm) VALUES (?, ?, 'KOM')"_s, {a, u"ROBA "_s + a});
        // The price is 10 + i, so a printed price tells which article it came from: A2 costs 12
        // and A6 costs 16.
        db.exec(u"INSERT INTO zalihe (magacin, sifra, procen, nabcen) VALUES ('01', ?, ?, 10)"_s, {a, 10 + i});
    }
    // The selling price is fixed at 100, so an expected value is the quantity times 100.
    auto line = [&](const char *brdok, const char *kupdob, const char *sifrob, QDate datum, int kolicina) {
        db.exec(u"INSERT INTO fakstav (magacin, brdok, kupdob, sifrob, datum, kolicina, pcena) VALUES ('01', ?, ?, ?, ?, ?, 100)"_s,
                {QString::fromLatin1(brdok), QString::fromLatin1(kupdob), QString::fromLatin1(sifrob), datum, kolicina});
    };
    line("000001", "K1", "A3", today.addYears(-1), 2);
    line("000002", "K1", "A6", today, 1);
    line("000003", "K1", "A8", today, 4);
    line("000004", "K2", "A3", today, 5);
}

// The cells are read through the model, so the list follows its row order; a cell without data
// gives an empty string, and an empty grid an empty list.
QStringList column(const QTableView *grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

// The window with its prints kept instead of previewed.
template <class W>
class Kept : public W {
public:
    using W::W;
    QStringList prints;

protected:
    // The plain text is taken during the call, so it can be read even after the document is gone.
    void showPrint(QTextDocument &doc) override { prints << doc.toPlainText(); }
};

}  // namespace

// Qt Test calls the slot ending in _data first, then runs its partner once for each row added
// there.
class TestPartnerGoods : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // "Kupci robe": an unknown article refused with the focus kept, then the
    // customers of the article with the totals by "Saldo:"; Esc closes.
    void theCustomersOfAnArticle_data() { engines(); }
    void theCustomersOfAnArticle()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        const QDate today = QDate::currentDate();
        goodsAndACustomer(w, today);
        Kept<Kuprob> r(w.s);
        r.show();
        QVERIFY(cameUp(&r));
        typeHere(&r, "magacin", u"01"_s);
        typeHere(&r, "sifrob", u"X9"_s);
        QCOMPARE(w.prompts.messages.back().second, u"Zao mi je ali takva roba ne postoji"_s);
        QCOMPARE(r.focusWidget()->objectName(), u"sifrob"_s);
        // Lower case on purpose: the form must still find A3 and keep the stored spelling in
        // w.s.m.sifrob. No field is named, so the text relies on the focus checked just above.
        typeAndEnter(&r, u"a3"_s);
        QCOMPARE(r.findChild<QLineEdit *>(u"nazrob"_s)->text(), u"ROBA A3"_s);
        QCOMPARE(w.s.m.sifrob, u"A3"_s);
        // Two years back takes in last year's sale to K1; without it only K2 would be listed for
        // A3.
        typeHere(&r, "oddat", today.addYears(-2).toString(u"dd.MM.yyyy"_s));
        typeHere(&r, "dodat", today.toString(u"dd.MM.yyyy"_s));
        QTest::mouseClick(button(&r, u"Napravi"_s), Qt::LeftButton);
        auto *grid = r.findChild<QTableView *>(u"grid"_s);
        QCOMPARE(column(grid, 1), (QStringList{u"K1"_s, u"K2"_s}));
        QCOMPARE(column(grid, 2), (QStringList{u"PRVI KUPAC"_s, u"DRUGI KUPAC"_s}));
        // K1 took 2 and K2 took 5, which makes 7, and 700 at the price of 100.
        QCOMPARE(r.findChild<QLineEdit *>(u"kolicina"_s)->text(), u"7.00"_s);
        QCOMPARE(r.findChild<QLineEdit *>(u"vrednost"_s)->text(), u"700.00"_s);
        QTest::mouseClick(button(&r, u"Stampanje kartice"_s), Qt::LeftButton);
        QCOMPARE(r.prints.size(), 1);
        QVERIFY2(r.prints[0].contains(u"PRVI KUPAC"_s) && r.prints[0].contains(u"700.00"_s), qPrintable(r.prints[0]));
        QCOMPARE(w.s.m.saliz, core::Decimal(7));
        QTest::keyClick(r.focusWidget(), Qt::Key_Escape);
        QVERIFY(!r.isVisible());
    }

    // "Roba po kupcima": three bought beside five not bought; Space in the
    // not-bought side's name marks the row (blue), a bought cell does not;
    // the offer of the marked and of the bought goods, the prints' switches.
    void theGoodsOfACustomerAndItsOffers_data() { engines(); }
    void theGoodsOfACustomerAndItsOffers()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        const QDate today = QDate::currentDate();
        goodsAndACustomer(w, today);
        Kept<Robkup> r(w.s);
        r.show();
        QVERIFY(cameUp(&r));
        typeHere(&r, "magacin", u"01"_s);
        typeHere(&r, "oddat", today.addYears(-2).toString(u"dd.MM.yyyy"_s));
        typeHere(&r, "dodat", today.toString(u"dd.MM.yyyy"_s));
        typeHere(&r, "kupdob", u"K1"_s);
        QTest::mouseClick(button(&r, u"Napravi"_s), Qt::LeftButton);
        auto *grid = r.findChild<QTableView *>(u"grid"_s);
        // K1 bought 3 of the 8 articles, so the other side has 5 and sets the number of rows; the
        // shorter side is filled up with empty codes.
        QCOMPARE(column(grid, 0), (QStringList{u"A3"_s, u"A6"_s, u"A8"_s, QString(), QString()}));
        // Last year's sale of A3 counts in this column and today's sales in the next one; the
        // filler rows show 0.000, not blanks.
        QCOMPARE(column(grid, 3), (QStringList{u"2.000"_s, u"0.000"_s, u"0.000"_s, u"0.000"_s, u"0.000"_s}));
        QCOMPARE(column(grid, 4), (QStringList{u"0.000"_s, u"1.000"_s, u"4.000"_s, u"0.000"_s, u"0.000"_s}));
        QCOMPARE(column(grid, 5), (QStringList{u"A1"_s, u"A2"_s, u"A4"_s, u"A5"_s, u"A7"_s}));

        grid->setFocus();
        // Column 6 is the name on the not-bought side, where row 1 is A2.
        grid->setCurrentIndex(grid->model()->index(1, 6));
        QTest::keyClick(grid, Qt::Key_Space);
        grid->setCurrentIndex(grid->model()->index(2, 1));  // the bought side marks nothing
        QTest::keyClick(grid, Qt::Key_Space);
        // The mark is a "D" in column 11. Row 2 stays empty, so Space on the bought cell changed
        // nothing.
        QCOMPARE(column(grid, 11), (QStringList{QString(), u"D"_s, QString(), QString(), QString()}));
        QCOMPARE(grid->model()->index(1, 6).data(Qt::BackgroundRole).value<QColor>(), QColor(7, 164, 197));
        QCOMPARE(grid->model()->index(0, 6).data(Qt::BackgroundRole).value<QColor>(), QColor(248, 157, 135));
        QVERIFY(!grid->model()->index(1, 1).data(Qt::BackgroundRole).isValid());

        QTest::mouseClick(button(&r, u"Ponuda selektovanog"_s), Qt::LeftButton);
        QCOMPARE(r.offer().size(), 1);
        QVERIFY2(r.prints.last().contains(u"ROBA A2"_s) && r.prints.last().contains(u"12.00"_s), qPrintable(r.prints.last()));
        // The price changes after the list was built. The next offer prints 99.00 and not the
        // earlier 16, so it must read zalihe when the button is clicked.
        w.s.korvan->exec(u"UPDATE zalihe SET procen = 99 WHERE sifra = 'A6'"_s);
        QTest::mouseClick(button(&r, u"Ponuda prodate robe"_s), Qt::LeftButton);
        // The count is 3 and not 4: a new offer replaces the one made from the marked row.
        QCOMPARE(r.offer().size(), 3);
        QVERIFY2(r.prints.last().contains(u"ROBA A6"_s) && r.prints.last().contains(u"99.00"_s), qPrintable(r.prints.last()));

        QTest::mouseClick(button(&r, u"Stampa nekupljene robe"_s), Qt::LeftButton);
        // The two switches in w.s.m follow the button clicked, and A3 and A7 each stand for one
        // side in the printed text.
        QVERIFY(!w.s.m.kupljeno && w.s.m.nekupljeno);
        QVERIFY2(!r.prints.last().contains(u"ROBA A3"_s) && r.prints.last().contains(u"ROBA A7"_s), qPrintable(r.prints.last()));
        QTest::mouseClick(button(&r, u"Kompletna lista"_s), Qt::LeftButton);
        QVERIFY(w.s.m.kupljeno && w.s.m.nekupljeno);
        QVERIFY2(r.prints.last().contains(u"ROBA A3"_s) && r.prints.last().contains(u"ROBA A7"_s), qPrintable(r.prints.last()));
        QTest::mouseClick(button(&r, u"Stampa kupljene robe"_s), Qt::LeftButton);
        QVERIFY(w.s.m.kupljeno && !w.s.m.nekupljeno);
        QVERIFY2(r.prints.last().contains(u"ROBA A3"_s) && !r.prints.last().contains(u"ROBA A7"_s), qPrintable(r.prints.last()));

        // "Napravi" again clears the marks
        QTest::mouseClick(button(&r, u"Napravi"_s), Qt::LeftButton);
        // A2 was still marked up to this point, so the empty list comes from the rebuild.
        QVERIFY(r.markedRows().isEmpty());
    }
};

QTEST_MAIN(TestPartnerGoods)
#include "tst_partnergoods.moc"
