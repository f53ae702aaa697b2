/*
 * Tests the register of customers' payments, the Uplate form, from typing a payment to finding one
 * again. RegisterFixture takes a seeding function, partners or payments, and the tests then work
 * through its buttons, boxes and grid. The form switches between browsing and editing: "Unos" or
 * "Ispravka" starts an edit, and "Prihvati" stores it or, when the partner is unknown, leaves it
 * open. What was stored is read back from the uplate table, and once also through the card of an
 * invoice entry.
 */
#include "../masterdata/registerfixture.h"
#include "common/app/application.h"
#include "common/ui/datebox.h"
#include "common/ui/picklists.h"
#include "common/ui/searchbox.h"
#include "lagerko/forms/offers/uplate.h"
#include "lagerko/forms/sales/uifak.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QSqlQuery>

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// Two partners and an invoice of 4000 for the first one; the invoice is what the payment typed
// later is set against.
void partners(data::Database &db)
{
    db.exec(u"INSERT INTO kupdob (kupdob, naziv, adresa, mesto) VALUES ('000007', 'KUPAC DOO', 'GLAVNA 1', 'NIS')"_s);
    db.exec(u"INSERT INTO kupdob (kupdob, naziv) VALUES ('000008', 'DRUGI KUPAC')"_s);
    db.exec(u"INSERT INTO zagfak (brdok, magacin, datum, kupdob, nazkom, pvred) VALUES ('000123', '01', ?, '000007', 'KUPAC DOO', 4000)"_s,
            {QDate(2026, 3, 1)});
}

// Adds three payments on top of the partners, 600 in all. They are stored as 000123, 000200,
// 000124, and the last two share a date, so date order and document order differ and a test can
// tell which one is in force.
void payments(data::Database &db)
{
    partners(db);
    // The first element names std::tuple, and the bare braces after it take their type from there.
    for (const auto &[kupdob, naziv, datum, zadok, iznos] :
         {std::tuple{"000007", "KUPAC DOO", QDate(2026, 3, 2), "000123", 100}, {"000008", "DRUGI KUPAC", QDate(2026, 3, 5), "000200", 300},
          {"000007", "KUPAC DOO", QDate(2026, 3, 5), "000124", 200}})
        db.exec(u"INSERT INTO uplate (kupdob, naziv, datum, zadok, podok, iznos, banka, euro) VALUES (?, ?, ?, ?, 'IZV', ?, 'D', 117)"_s,
                {QString::fromLatin1(kupdob), QString::fromLatin1(naziv), datum, QString::fromLatin1(zadok), iznos});
}

// Gives one text line per payment in the order of storing, fields divided by a bar, with fixed
// formats for date and amounts so that the engines compare alike. An empty table gives an empty
// string, which is how a test checks that nothing was written.
QString stored(const Workstation &w)
{
    QStringList out;
    QSqlQuery q = w.s.korvan->exec(u"SELECT kupdob, naziv, datum, zadok, podok, iznos, banka, euro FROM uplate ORDER BY id"_s);
    while (q.next())
        out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toDate().toString(u"dd.MM.yyyy"_s),
                           q.value(3).toString(), q.value(4).toString(), core::Decimal::fromVariant(q.value(5)).toString(2),
                           q.value(6).toString(), core::Decimal::fromVariant(q.value(7)).toString(2)}
                   .join(u'|');
    return out.join(u'\n');
}

}  // namespace

class TestUplate : public QObject {
    Q_OBJECT
private slots:
    // "Unos" typed as a clerk does: F1 for the partner, the date with its
    // dots, Enter through the boxes; the payment is what the invoice
    // entries' card then shows as paid.
    void aPaymentIsTyped_data() { engines(); }
    void aPaymentIsTyped()
    {
        QFETCH(data::Driver, driver);
        RegisterFixture<Uplate> f(driver, partners);
        f.s.m.kurs = core::Decimal::fromString(u"117.25"_s);
        // A code left from elsewhere; it must be gone once the form is open.
        f.s.m.sifkupdob = u"000008"_s;
        f.open();
        QCOMPARE(f.s.m.sifkupdob.trimmed(), QString());  // cleared on opening
        QVERIFY(!f.shown("Preuzmi"));
        f.press("Unos");
        // The buttons show the state of the form: during an entry those for browsing disappear and
        // "Prihvati" appears, and after the save it is the other way round.
        QVERIFY(!f.shown("Unos") && !f.shown("Izlaz") && f.shown("Prihvati"));
        // A new payment starts with today's date, D for the bank and the current rate, so the
        // clerk can pass over those boxes.
        QCOMPARE(f.box<ui::DateBox>("datum")->date(), QDate::currentDate());
        QCOMPARE(f.box("banka")->text(), u"D"_s);
        QCOMPARE(f.box("euro")->text(), u"117.25"_s);

        ui::PickLists::program().add(u"komitenti"_s, u"kupdob"_s, [](QWidget *) {
            return std::optional(data::RegisterRecord{1, {{u"kupdob"_s, u"000007"_s}}});
        });
        QTest::keyClick(f.form->focusWidget(), Qt::Key_F1);
        // Called as soon as the stub has answered, because the pick-lists belong to the whole
        // program and outlive this test.
        lagerko::registerPickLists(f.s);
        QCOMPARE(f.box("kupdob")->text(), u"000007"_s);
        QCOMPARE(f.box("nazkupdob")->text(), u"KUPAC DOO"_s);
        typeHere(f.form.get(), "kupdob", {});
        typeHere(f.form.get(), "datum", u"15.03.2026"_s);
        typeHere(f.form.get(), "zadok", u"000123"_s);
        typeHere(f.form.get(), "podok", u"izv-17"_s);
        typeHere(f.form.get(), "iznos", u"1500.5"_s);
        typeHere(f.form.get(), "banka", {});
        typeHere(f.form.get(), "euro", {});
        f.press("Prihvati");
        QVERIFY(f.messages().isEmpty());
        // The document typed as izv-17 is stored in capitals, and the partner's name is written
        // along with the code.
        QCOMPARE(stored(f), u"000007|KUPAC DOO|15.03.2026|000123|IZV-17|1500.50|D|117.25"_s);
        QVERIFY(f.shown("Unos") && !f.shown("Prihvati"));
        QCOMPARE(f.s.m.sifkupdob, u"000007"_s);

        // the goods invoice entry's card of the customer
        lagerko::Uifak invoice(f.s, {ui::DocumentContext::Mode::Change, {u"zagfak"_s, u"01"_s, u"000123"_s}, {}});
        QVERIFY(invoice.start());
        invoice.show();
        QVERIFY(cameUp(&invoice));
        QCOMPARE(invoice.findChild<QLineEdit *>(u"placeno"_s)->text(), u"1,500.50"_s);
        // Paid less invoiced: 1,500.50 - 4,000 = -2,499.50, so a debt shows as a negative balance.
        QCOMPARE(invoice.findChild<QLineEdit *>(u"saldo"_s)->text(), u"-2,499.50"_s);
        invoice.close();
    }

    // A partner no register row has is refused and nothing is stored; an
    // empty partner is kept (the reversals find it by its document).
    void anUnknownPartnerIsRefused_data() { engines(); }
    // Goes through three partners in one entry that stays open: an unknown code, one picked with
    // the right button, and none at all.
    void anUnknownPartnerIsRefused()
    {
        QFETCH(data::Driver, driver);
        RegisterFixture<Uplate> f(driver, partners);
        f.open();
        f.press("Unos");
        typeHere(f.form.get(), "kupdob", u"999999"_s);
        QCOMPARE(f.messages(), QStringList{u"Zao mi je ali takav kupac ne postoji"_s});
        // The focus stays in the box, so the clerk can correct the code straight away.
        QCOMPARE(f.form->focusWidget()->objectName(), u"kupdob"_s);
        f.press("Prihvati");
        QCOMPARE(stored(f), QString());
        // "Prihvati" still showing means that the entry was not ended by the refused save.
        QVERIFY(f.shown("Prihvati"));

        // a right click opens the partner pick-list as F1 does
        ui::PickLists::program().add(u"komitenti"_s, u"kupdob"_s, [](QWidget *) {
            return std::optional(data::RegisterRecord{1, {{u"kupdob"_s, u"000008"_s}}});
        });
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2));
        // sendEvent delivers the event directly and returns after it is handled, so the stub has
        // already filled the box when the lists are registered again.
        QApplication::sendEvent(f.box("kupdob"), &click);
        lagerko::registerPickLists(f.s);
        QCOMPARE(f.box("kupdob")->text(), u"000008"_s);
        QCOMPARE(f.box("nazkupdob")->text(), u"DRUGI KUPAC"_s);

        f.box("kupdob")->clear();
        QTest::keyClick(f.box("kupdob"), Qt::Key_Return);
        typeHere(f.form.get(), "datum", u"01.03.2026"_s);
        typeHere(f.form.get(), "zadok", u"000050"_s);
        f.press("Prihvati");
        // Boxes left alone are stored as they stand: no name, no second document, the amount 0.00,
        // the proposed D, and the rate 0.00, as this test sets none.
        QCOMPARE(stored(f), u"||01.03.2026|000050||0.00|D|0.00"_s);
    }

    // An edit stays on the payment it loaded while the list is clicked.
    void anEditKeepsItsRow_data() { engines(); }
    // If the click could move the list during an edit, "Prihvati" might write the typed amount to
    // another payment.
    void anEditKeepsItsRow()
    {
        QFETCH(data::Driver, driver);
        RegisterFixture<Uplate> f(driver, payments);
        f.open();
        QCOMPARE(f.cell(0, 3), u"000123"_s);
        f.press("Ispravka");
        // Row 2 is clicked, yet the current row has to remain 0, the payment being edited.
        QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {}, f.grid()->visualRect(f.grid()->model()->index(2, 0)).center());
        QCOMPARE(f.grid()->currentIndex().row(), 0);
        typeHere(f.form.get(), "kupdob", {});
        typeHere(f.form.get(), "datum", {});
        typeHere(f.form.get(), "zadok", {});
        typeHere(f.form.get(), "podok", {});
        typeHere(f.form.get(), "iznos", u"150"_s);
        f.press("Prihvati");
        QCOMPARE(f.value(u"SELECT iznos FROM uplate WHERE zadok = '000123'"_s).toDouble(), 150.0);
        // 150 + 300 + 200 = 650: only the edited payment changed, and no new row was added.
        QCOMPARE(f.value(u"SELECT SUM(iznos) FROM uplate"_s).toDouble(), 650.0);
    }

    // "Nadji uplatu" stands on the payment of the document in document
    // order; "Datum" brings date order back at the first payment of that date.
    void findAndDateOrder_data() { engines(); }
    // Uses the two payments of 05.03.2026, which stand as 000200, 000124 by date but as 000124,
    // 000200 by document.
    void findAndDateOrder()
    {
        QFETCH(data::Driver, driver);
        RegisterFixture<Uplate> f(driver, payments);
        f.open();
        f.press("Nadji uplatu");
        auto *finder = f.form->findChild<ui::SearchBox *>(u"nadjiup"_s);
        QVERIFY(finder);
        QTest::keyClicks(finder->findChild<QLineEdit *>(), u"000124"_s);
        QTest::keyClick(finder->findChild<QLineEdit *>(), Qt::Key_Return);
        // The list may move only after events are handled, so the position is polled and not read
        // once.
        QTRY_COMPARE(f.cell(f.grid()->currentIndex().row(), 3), u"000124"_s);
        QCOMPARE(f.grid()->currentIndex().row(), 1);  // 000123, 000124, 000200
        // The click lands five pixels inside the first header section, clear of its left edge.
        QTest::mouseClick(f.grid()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(f.grid()->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
        // The row number is 1 again, but the payment is another: by date row 1 holds 000200, while
        // 000124, found before, moves to row 2.
        QCOMPARE(f.grid()->currentIndex().row(), 1);
        QCOMPARE(f.cell(1, 3), u"000200"_s);  // the first payment of 05.03.2026
        // The partner code follows the current row, so it now names the payer of 000200.
        QCOMPARE(f.s.m.sifkupdob, u"000008"_s);
    }
};

// The result of qExec becomes the exit code, which lets a test runner see a failure.
int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestUplate t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_uplate.moc"
