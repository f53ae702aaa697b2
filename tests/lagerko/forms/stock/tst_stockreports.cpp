/*
 * Runs the stock reports and the two levelling runs over one small history: a costing and an
 * invoice for the same article on the same day. The expected figures all follow from the fixture,
 * 5 pieces in at 10 and 2 out at 10 less 10 percent, which is 9 each. Each test fills in the
 * screen, starts it with its button and reads rows, totals, print or tables; changing a number in
 * the fixture therefore changes expectations in several tests.
 */
#include "../formtesting.h"
#include "common/print/layout.h"
#include "common/ui/reportwindow.h"
#include "lagerko/forms/stock/kepu.h"
#include "lagerko/forms/stock/nivelisi1.h"
#include "lagerko/forms/stock/nivprob.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

struct Fixture : Workstation {
    // Initialised before the constructor body, which dates both documents with it; the tests use
    // the same value for the periods they type.
    const QDate today = QDate::currentDate();

    Fixture() : Workstation(data::Driver::Sqlite)
    {
        exec(u"INSERT INTO magacin (magacin, naziv) VALUES ('01', 'MAGACIN 01')"_s);
        exec(u"INSERT INTO roba (sifrob, naziv, jm, tarifa) VALUES ('A', 'KLIPOVI', 'kom', '20')"_s);
        // Has to agree with the documents below: ukol 5 is the costing's quantity and ikol 2 the
        // invoice's, so 3 remain.
        exec(u"INSERT INTO zalihe (magacin, sifra, ukol, ikol, procen) VALUES ('01', 'A', 5, 2, 10)"_s);
        exec(u"INSERT INTO zagkalk (magacin, brdok, datum) VALUES ('01', '000041', ?)"_s, {today});
        exec(u"INSERT INTO kalkstav (magacin, brdok, sifrob, datum, kolicina, ncena, pcena) VALUES ('01', '000041', 'A', ?, 5, 8, 10)"_s,
             {today});
        exec(u"INSERT INTO zagfak (magacin, brdok, datum, nazkom) VALUES ('01', '000031', ?, 'KUPAC')"_s, {today});
        exec(u"INSERT INTO fakstav (magacin, brdok, sifrob, datum, kolicina, pcena, rabat) VALUES ('01', '000031', 'A', ?, 2, 10, 10)"_s,
             {today});
        // Padded with blanks to five characters. The levelling test checks that this form is still
        // there after "01" has been typed.
        s.m.magacin = u"01   "_s;
    }
    void exec(const QString &sql, const QVariantList &binds = {}) const { s.korvan->exec(sql, binds); }
};

}  // namespace

class TestStockReports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // The trade book of today: a payment typed in the grid counts in its
    // total and reaches the print.
    void paymentsTypedInTheBookReachItsPrint()
    {
        Fixture f;
        lagerko::Kepu r(f.s);
        r.show();
        QVERIFY(cameUp(&r));
        // Only the warehouse is typed, so finding both documents rests on the period the window
        // starts with.
        typeHere(&r, "magacin", u"01"_s);
        QTest::mouseClick(button(&r, u"Napravi"_s), Qt::LeftButton);
        QCOMPARE(r.rows().size(), 2);
        // The invoice is 2 * 10 less 10 percent = 18; the costing brings in 5 * 10 = 50, so 50 -
        // 18 = 32 remains.
        QCOMPARE(r.total(u"razduzenje"_s), core::Decimal(18));
        QCOMPARE(r.total(u"saldo"_s), core::Decimal(32));
        auto *grid = r.findChild<QTableView *>();
        grid->setFocus();
        // Row 1 is the invoice and column 6 the payment; 18 pays it in full.
        grid->setCurrentIndex(grid->model()->index(1, 6));
        for (Qt::Key k : {Qt::Key_1, Qt::Key_8})
            QTest::keyClick(QApplication::focusWidget(), k);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(r.total(u"uplata"_s), core::Decimal(18));
        const QString text = r.document()->toPlainText();
        QVERIFY2(text.contains(u"Faktura 000031/KUPAC."_s), qPrintable(text));
        // The count takes substrings, so an amount such as 118.00 would be counted too if the
        // fixture ever produced one.
        QCOMPARE(text.count(u"18.00"_s), 4);  // the credit and the payment, each with its total
    }

    // "Kartica robe" of all documents: the code typed, an unknown one
    // refused with the focus kept; the levelling rows and the totals.
    void theCardOfAllDocuments()
    {
        Fixture f;
        lagerko::Nivprob r(f.s);
        r.show();
        QVERIFY(cameUp(&r));
        typeHere(&r, "magacin", u"01"_s);
        typeHere(&r, "sifrob", u"X"_s);
        QCOMPARE(f.prompts.messages.back().second, u"Zao mi je ali takva roba ne postoji"_s);
        QCOMPARE(r.focusWidget()->objectName(), u"sifrob"_s);
        // The focus was kept, so the code goes into the same box; the small letter still finds
        // article A.
        typeAndEnter(&r, u"a"_s);
        QCOMPARE(r.findChild<QLineEdit *>(u"nazrob"_s)->text(), u"KLIPOVI"_s);
        for (QRadioButton *b : r.findChildren<QRadioButton *>())
            if (b->text() == u"Svi dokumenti"_s)
                b->click();
        QTest::mouseClick(button(&r, u"Napravi"_s), Qt::LeftButton);
        QStringList rows;
        for (const QVariantMap &row : r.rows())
            rows << row.value(u"dokument"_s).toString() + u' ' + row.value(u"brdok"_s).toString();
        // The levellings stand around the invoice: R- brings the price from 10 down to the
        // invoice's 9 before it, and Z-STANJE takes it back to 10 before the closing stock row.
        QCOMPARE(rows, (QStringList{u"Kalkulacij 000041"_s, u"Nivelacija R-000031"_s, u"Faktura 000031"_s,
                                    u"Nivelacija Z-STANJE"_s, u"Stanje STANJE"_s}));
        QCOMPARE(r.total(u"stanje"_s), core::Decimal(3));
        // Traced by value: 5 * 10 = 50, less 5 at the first levelling = 45, less the invoice 2 * 9
        // = 27, plus 3 for the 3 pieces going back to 10 = 30.
        QCOMPARE(r.total(u"saldo"_s), core::Decimal(30));
        // the purchase price of the costing row
        auto *grid = r.findChild<QTableView *>();
        // Making a row current is enough to fill the box below the grid; 8 is the ncena of the
        // costing line.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QCOMPARE(r.findChild<QLineEdit *>(u"ncena"_s)->text(), u"8.00"_s);
    }

    // "Nivelacija" typed as a clerk does: the period with its dots, an
    // unknown warehouse refused with the focus kept, then the run.
    void theAutomaticLevellingIsRunFromItsScreen()
    {
        Fixture f;
        lagerko::Nivelisi1 d(f.s);
        d.show();
        QVERIFY(cameUp(&d));
        // The first day of the month: on the 15th, 14 days are taken off.
        const QString od = f.today.addDays(-f.today.day() + 1).toString(u"dd.MM.yyyy"_s);
        typeHere(&d, "oddat", od);
        typeHere(&d, "dodat", f.today.toString(u"dd.MM.yyyy"_s));
        typeHere(&d, "magacin", u"09"_s);
        QCOMPARE(f.prompts.messages.back().second, u"Zao mi je ali takav magacin ne postoji"_s);
        QCOMPARE(d.focusWidget()->objectName(), u"magacin"_s);
        typeAndEnter(&d, u"01"_s);
        QTest::mouseClick(button(&d, u"Nivelisi"_s), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // the invoice after the costing: "R-" at 9, "Z-STANJE" back to 10
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM vpzagniv WHERE magacin = '01'"_s), u"2"_s);
        // The lowest id is the line written first, so this also checks that the levelling for the
        // invoice precedes the one that restores the price.
        QCOMPARE(f.value(u"SELECT brdok FROM vpnivstav WHERE magacin = '01' ORDER BY id LIMIT 1"_s), u"R-000031"_s);
        QCOMPARE(f.s.m.magacin, u"01   "_s);
    }

    // "Automatska nivelacija": the run, then "Zavrseno!" closing by itself.
    void theRegenerationEndsWithItsNotice()
    {
        Fixture f;
        lagerko::Anivel d(f.s);
        d.show();
        QVERIFY(cameUp(&d));
        QCOMPARE(d.focusWidget()->objectName(), u"magacin"_s);
        QCOMPARE(static_cast<QLineEdit *>(d.focusWidget())->text(), u"01"_s);
        bool noticed = false;
        // Must be armed before the click: "Zavrseno!" is open only while the click is being
        // handled, and 200 ms has to fall within that time. The flag is checked straight after the
        // click, with no further wait.
        QTimer::singleShot(200, [&noticed] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                    noticed = box->text() == u"Zavrseno!"_s && box->windowTitle().isEmpty();
        });
        QTest::mouseClick(button(&d, u"Napravi"_s), Qt::LeftButton);
        QVERIFY(noticed);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // the invoice at its price before the rabat: no change, no levelling
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM nivstav WHERE magacin = '01'"_s), u"0"_s);
    }
};

QTEST_MAIN(TestStockReports)
#include "tst_stockreports.moc"
