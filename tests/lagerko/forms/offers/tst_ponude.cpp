/*
 * Plays a clerk's work with offers: typing a new one, changing, copying and printing it. The
 * Ponude list opens the entry window, the entry works its totals out from the typed boxes, and
 * saving writes a header to zagpon and its lines to ponstav, where the tests read them back. One
 * article with purchase price 80, price 100, rebate 10 % and tax 20 % runs through all the tests,
 * so the same figures return: 90 net, 108 with tax, 216 for two pieces. An offer open for change
 * is claimed in the database, and the claim is gone after the save.
 */
#include "../formtesting.h"
#include "common/app/application.h"
#include "common/print/layout.h"
#include "common/ui/boxpanel.h"
#include "common/ui/documententry.h"
#include "common/ui/picklists.h"
#include "lagerko/forms/offers/ponude.h"
#include "common/trade/editclaim.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QTableView>

using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// Holds the session with its seeded tables and the list window. Entry windows are not kept here
// but looked up by their object name when a test needs them.
struct Fixture : Workstation {
    // A QPointer turns null when the window is destroyed elsewhere, so the delete in the
    // destructor cannot hit the same window twice.
    QPointer<lagerko::Ponude> list;

    explicit Fixture(data::Driver d) : Workstation(d)
    {
        // Level 10 is the lowest that still sees purchase prices; the test of the lower clerk sets
        // 5 before it opens the list.
        s.m.prio = 10;
        s.m.kurs = core::Decimal::fromString(u"117.25"_s);
        exec(u"INSERT INTO magacin (magacin, naziv) VALUES ('01', 'MAGACIN 01')"_s);
        exec(u"INSERT INTO roba (sifrob, naziv, jm, tarifa) VALUES ('A', 'FILTER ULJA', 'kom', '20')"_s);
        exec(u"INSERT INTO tarife (sifra, opis, zbir) VALUES ('20', 'OPSTA STOPA', 20)"_s);
        exec(u"INSERT INTO kupdob (kupdob, naziv, adresa, mesto, rangk) VALUES ('000007', 'KUPAC DOO', 'GLAVNA 1', 'NIS', 10)"_s);
        exec(u"INSERT INTO zalihe (magacin, sifra, ukol, nabcen, procen) VALUES ('01', 'A', 20, 80, 100)"_s);
        // The payment of 500 is what the customer's card later shows in the placeno box.
        exec(u"INSERT INTO uplate (kupdob, naziv, datum, zadok, iznos) VALUES ('000007', 'KUPAC DOO', ?, '000123', 500)"_s,
             {QDate(2024, 3, 1)});
    }
    // Runs before the Workstation base is destroyed, so windows built on the session go while it
    // still exists. Entry windows left open by a test that failed halfway are removed too, and
    // would otherwise be found by entry() in the next test.
    ~Fixture()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"uipon"_s)
                delete w;
        delete list;
    }
    void exec(const QString &sql, const QVariantList &binds = {}) const { s.korvan->exec(sql, binds); }
    // Opening is separate from the constructor so that a test can add offers or change the level
    // before the list is built.
    void openList()
    {
        list = new lagerko::Ponude(s);
        list->show();
        QVERIFY(cameUp(list));
    }
    static void press(QWidget *w, const QString &caption) { QTest::mouseClick(button(w, caption), Qt::LeftButton); }
    // Finds the entry window anew at each call and gives null when there is none, which is how the
    // tests notice that a save has closed it.
    static ui::DocumentEntry *entry() { return frontWindow<ui::DocumentEntry>(u"uipon"_s); }
    // Registers a stub that returns the given code, presses F1 in the focused box and takes the
    // stub away again. The key is handled before keyClick returns, so the removal comes after the
    // pick. The caller must have the right box in focus, and field and code must outlive the key
    // press, as only their pointers are captured.
    static void pickWithF1(QWidget *form, const char *list, const char *field, const char *code)
    {
        ui::PickLists::program().add(QString::fromLatin1(list), QString::fromLatin1(field), [field, code](QWidget *) {
            return std::optional(data::RegisterRecord{1, {{QString::fromLatin1(field), QString::fromLatin1(code)}}});
        });
        QTest::keyClick(form->focusWidget(), Qt::Key_F1);
        ui::PickLists::program().remove(QString::fromLatin1(list));
    }
    QString text(QWidget *form, const char *box) const
    {
        return form->findChild<QLineEdit *>(QString::fromLatin1(box))->text();
    }
};

}  // namespace

class TestPonude : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // "Nova" typed as a clerk does: the customer through F1 with its card,
    // the article through F1, the customer's rebate proposed, the tariff
    // through F1; leaving "Cena sa P/P:" writes the line, leaving it again
    // writes the same line; "Prihvati" saves the offer.
    void aNewOfferIsTypedAndSaved_data() { engines(); }
    // The order of the boxes matters: each typeHere leaves its box with Enter, and the next step
    // counts on the focus having moved on.
    void aNewOfferIsTypedAndSaved()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.openList();
        Fixture::press(f.list, u"Nova"_s);
        ui::DocumentEntry *e = Fixture::entry();
        QVERIFY(e);
        // The number 000001 is proposed at once, while the warehouse in the title stays empty
        // because none has been entered.
        QCOMPARE(e->windowTitle(), u"Ponuda:000001 , magacin:"_s);
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM zagpon"_s), u"0"_s);  // nothing is written before the save
        typeHere(e, "magacin", u"01"_s);
        typeHere(e, "datum", u"10.03.2024"_s);
        Fixture::pickWithF1(e, "komitenti", "kupdob", "000007");
        // An empty text means that nothing is typed: the box is only left, keeping the code that
        // F1 put there.
        typeHere(e, "kupdob", {});
        QCOMPARE(f.text(e, "nazkupdob"), u"KUPAC DOO"_s);
        QCOMPARE(f.text(e, "rangk"), u"10.00"_s);
        QCOMPARE(f.text(e, "placeno"), u"500.00"_s);
        typeHere(e, "valuta", {});
        QCOMPARE(f.text(e, "euro"), u"117.25"_s);
        typeHere(e, "euro", {});
        typeHere(e, "obrpor", u"x"_s);  // only D or N
        QCOMPARE(f.text(e, "obrpor"), u"D"_s);
        typeHere(e, "rokpla", u"15"_s);
        // The due date is worked out from the date and the days of payment: 10.03.2024 and 15 days
        // give 25.03.2024.
        QCOMPARE(e->findChild<QLineEdit *>(u"valuta"_s)->text(), u"25.03.2024"_s);
        QTest::keyClick(e->focusWidget(), Qt::Key_Return);  // "Komercijalista:"
        typeHere(e, "izjava", u"iz-1"_s);
        typeHere(e, "datizj", {});
        typeHere(e, "razduz", {});
        // Leaving the last header box turns to the page of the lines by itself.
        QCOMPARE(e->currentPage(), e->linesPage());

        QTest::keyClick(e->focusWidget(), Qt::Key_Return);  // "UNOS"
        Fixture::pickWithF1(e, "roba", "sifrob", "A");
        typeHere(e, "sifrob", {});
        QCOMPARE(f.text(e, "naziv"), u"FILTER ULJA"_s);
        typeHere(e, "kolicina", u"2"_s);
        typeHere(e, "pcena", {});  // the stock price, 100
        QCOMPARE(f.text(e, "rabat"), u"10.00"_s);  // the customer's
        typeHere(e, "rabat", {});
        QCOMPARE(e->focusWidget()->objectName(), u"tarifa"_s);
        Fixture::pickWithF1(e, "tarife", "tarifa", "20");
        typeHere(e, "tarifa", {});
        // 100 less 10 % is 90, and 20 % tax on that brings 108, shown with six decimals.
        QCOMPARE(f.text(e, "cenasapor"), u"108.000000"_s);
        typeHere(e, "cenasapor", {});
        auto *grid = e->lineGrid();
        QCOMPARE(grid->model()->rowCount(), 1);
        // Two pieces: 2 x 108 = 216 with tax, 2 x 18 = 36 of tax, and 2 x 80 = 160 at purchase
        // price.
        QCOMPARE(e->total(u"spvre"_s), core::Decimal(216));
        QCOMPARE(e->total(u"spor"_s), core::Decimal(36));
        QCOMPARE(e->total(u"snvre"_s), core::Decimal(160));

        // left once more: the same line again, not a second one
        e->lineBoxes().widget(u"cenasapor"_s)->setFocus();
        typeHere(e, "cenasapor", {});
        QCOMPARE(grid->model()->rowCount(), 1);

        Fixture::press(e, u"Prihvati"_s);
        // The window may close only after events are handled, so the check is repeated until it is
        // gone or the time runs out.
        QTRY_VERIFY(!Fixture::entry());
        // Read from the table and not from the form: the statement typed as iz-1 is stored in
        // capitals, and the customer's name is kept in the offer beside the code.
        QSqlQuery h = f.s.korvan->exec(u"SELECT brdok, magacin, kupdob, nazkom, pvred, rokpla, izjava, obrpor FROM zagpon"_s);
        QVERIFY(h.next());
        QCOMPARE(QStringList({h.value(0).toString(), h.value(1).toString(), h.value(2).toString(), h.value(3).toString(),
                              core::Decimal::fromVariant(h.value(4)).toString(2), h.value(5).toString(), h.value(6).toString(),
                              h.value(7).toString()})
                     .join(u' '),
                 u"000001 01 000007 KUPAC DOO 216.00 15 IZ-1 D"_s);
        // The tax is stored for the whole line, 36, and not for one piece, 18.
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM ponstav WHERE brdok = '000001' AND magacin = '01' AND porez = 36"_s), u"1"_s);
        // The list picks up the new offer without being reopened.
        QTRY_COMPARE(f.list->rows().size(), 1);
    }

    // "Izmena" claims the offer: "Brisanje" elsewhere is refused meanwhile;
    // a change of "Racunam porez:" reprices the line already there.
    void anOpenOfferIsRepricedAndNotDeleted_data() { engines(); }
    // Two windows compete for offer 000004: the entry that holds the claim and the list that tries
    // to delete it.
    void anOpenOfferIsRepricedAndNotDeleted()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        // The stored figures agree with each other, 2 x 108 = 216 with 36 of tax, so a later
        // difference comes from the repricing alone.
        f.exec(u"INSERT INTO zagpon (brdok, magacin, datum, kupdob, nazkom, obrpor, razduz, euro) VALUES ('000004', '01', ?, '000007', 'KUPAC DOO', 'D', 'N', 117)"_s,
               {QDate(2024, 3, 10)});
        f.exec(u"INSERT INTO ponstav (brdok, magacin, sifrob, kupdob, kolicina, ncena, pcena, rabat, tarifa, stopa, porez, cenasapor, obrpor) "
               "VALUES ('000004', '01', 'A', '000007', 2, 80, 100, 10, '20', 20, 36, 108, 'D')"_s);
        f.openList();
        Fixture::press(f.list, u"Izmena"_s);
        ui::DocumentEntry *e = Fixture::entry();
        QVERIFY(e);
        QCOMPARE(e->windowTitle(), u"Ponuda:000004 , magacin:01"_s);
        QCOMPARE(e->total(u"spvre"_s), core::Decimal(216));
        e->headerBoxes().widget(u"obrpor"_s)->setFocus();
        typeHere(e, "obrpor", u"N"_s);
        // With no tax to count, the line falls to its net price: 2 x 90 = 180.
        QCOMPARE(e->total(u"spvre"_s), core::Decimal(180));
        QCOMPARE(e->total(u"spor"_s), core::Decimal());

        // The claim is read from the database by table and offer number, so it is there for other
        // workstations to see as well.
        QVERIFY(lagerko::claimHolder(*f.s.korvan, u"zagpon"_s, QString(), u"000004"_s));
        f.list->activateWindow();
        // The question is answered with "Da" on purpose: the refusal has to come from the claim
        // and not from the clerk's answer. The offer stays, and a message tells why.
        answerModal([&] { Fixture::press(f.list, u"Brisanje"_s); },
                    [](QDialog *d) { QTest::mouseClick(button(d, u"Da"_s), Qt::LeftButton); });
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM zagpon"_s), u"1"_s);
        QVERIFY(!f.prompts.messages.empty());

        ui::DocumentEntry *again = Fixture::entry();
        QVERIFY(again);
        again->showLines();  // the save is on the lines page
        Fixture::press(again, u"Prihvati"_s);
        QTRY_VERIFY(!Fixture::entry());
        // The repriced line reaches the table only now, with the net price 90, no tax and the new
        // mark N.
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM ponstav WHERE brdok = '000004' AND cenasapor = 90 AND porez = 0 AND obrpor = 'N'"_s),
                 u"1"_s);
        QVERIFY(!lagerko::claimHolder(*f.s.korvan, u"zagpon"_s, QString(), u"000004"_s));
    }

    // Below level 10 no purchase price shows in the margin boxes and the
    // grid; an emptied customer box leaves the offer without a customer.
    void aClerkBelowTenAndAnEmptiedCustomer_data() { engines(); }
    // Starts from an offer that has a customer in its header and in its line, so that emptying the
    // box has something to clear in both tables.
    void aClerkBelowTenAndAnEmptiedCustomer()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.s.m.prio = 5;
        f.exec(u"INSERT INTO zagpon (brdok, magacin, datum, kupdob, nazkom, obrpor, razduz) VALUES ('000004', '01', ?, '000007', 'KUPAC DOO', 'D', 'D')"_s,
               {QDate(2024, 3, 10)});
        f.exec(u"INSERT INTO ponstav (brdok, magacin, sifrob, kupdob, kolicina, ncena, pcena, rabat, tarifa, stopa, porez, cenasapor, obrpor) "
               "VALUES ('000004', '01', 'A', '000007', 2, 80, 100, 10, '20', 20, 36, 108, 'D')"_s);
        f.openList();
        Fixture::press(f.list, u"Izmena"_s);
        ui::DocumentEntry *e = Fixture::entry();
        QVERIFY(e);
        QCOMPARE(f.text(e, "nazkupdob"), u"KUPAC DOO"_s);
        for (int c : {5, 6})  // "NabCena", "Marza"
            QVERIFY(e->lineGrid()->isColumnHidden(c));
        QVERIFY(!e->lineGrid()->isColumnHidden(7));
        // isHidden asks whether the box itself was hidden; isVisible would also be false for a box
        // on a page that is not in front.
        for (const char *box : {"marzalager", "marza", "marzaiznos"})
            QVERIFY(e->findChild<QWidget *>(QString::fromLatin1(box))->isHidden());
        QVERIFY(!e->findChild<QWidget *>(u"procenti"_s)->isHidden());

        auto *kupdob = e->findChild<QLineEdit *>(u"kupdob"_s);
        kupdob->setFocus();
        kupdob->selectAll();
        // The code is deleted with keys and the box left with Return, as a clerk would do it; name
        // and rebate level must vanish with the code.
        QTest::keyClick(kupdob, Qt::Key_Backspace);
        QTest::keyClick(kupdob, Qt::Key_Return);
        QCOMPARE(f.text(e, "nazkupdob"), QString());
        QCOMPARE(f.text(e, "rangk"), QString());
        e->showLines();
        Fixture::press(e, u"Prihvati"_s);
        QTRY_VERIFY(!Fixture::entry());
        // COALESCE lets NULL and an empty text count alike, so the single slash means that neither
        // code nor name is left.
        QCOMPARE(f.value(u"SELECT COALESCE(kupdob, '') || '/' || COALESCE(nazkom, '') FROM zagpon"_s), u"/"_s);
        QCOMPARE(f.value(u"SELECT COALESCE(kupdob, '') FROM ponstav"_s), QString());
    }

    // "Kopiranje ponude" to the customer typed into its box: the list then
    // stands on the copy; a print of it shows the customer and its total.
    void aCopyGoesToTheCustomerOfItsBox_data() { engines(); }
    // The source offer has no customer, so any customer found on the copy must come from the copy
    // window's box.
    void aCopyGoesToTheCustomerOfItsBox()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.exec(u"INSERT INTO zagpon (brdok, magacin, datum, obrpor, razduz, euro) VALUES ('000004', '01', ?, 'D', 'D', 100)"_s,
               {QDate(2024, 3, 10)});
        f.exec(u"INSERT INTO ponstav (brdok, magacin, sifrob, kolicina, ncena, pcena, rabat, tarifa, stopa, porez, cenasapor, obrpor) "
               "VALUES ('000004', '01', 'A', 2, 80, 100, 10, '20', 20, 36, 108, 'D')"_s);
        f.openList();
        // This code is not in kupdob; if the copy took it instead of the box's own, the checks on
        // 000007 below would fail.
        f.s.m.sifkupdob = u"000099"_s;  // left by another window
        Fixture::press(f.list, u"Kopiranje ponude"_s);
        auto *copy = frontWindow<QWidget>(u"kopipon"_s);
        QVERIFY(copy);
        QVERIFY(copy->findChild<QLabel *>()->text().endsWith(u"000004"_s));
        typeHere(copy, "kupdob", u"999999"_s);
        // An unknown code is answered with a message and the window stays open, so the right code
        // can be typed next.
        QCOMPARE(f.prompts.messages.back().second, u"Zao mi je ali takav komitent ne postoji"_s);
        typeHere(copy, "kupdob", u"000007"_s);
        QCOMPARE(f.text(copy, "nazkupdob"), u"KUPAC DOO"_s);
        Fixture::press(copy, u"Uradi"_s);
        QTRY_VERIFY(!frontWindow<QWidget>(u"kopipon"_s));
        // The copy takes the number after the highest one here, 000005 after 000004, and its line
        // gets the customer as well.
        QCOMPARE(f.value(u"SELECT kupdob || '/' || nazkom FROM zagpon WHERE brdok = '000005'"_s), u"000007/KUPAC DOO"_s);
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM ponstav WHERE brdok = '000005' AND kupdob = '000007'"_s), u"1"_s);
        const std::optional<QVariantMap> at = f.list->currentRow();
        QVERIFY(at);
        QCOMPARE(at->value(u"brdok"_s).toString(), u"000005"_s);

        const QString printed = previewedText([&] { Fixture::press(f.list, u"Stampa ponude DIN"_s); });
        QVERIFY2(printed.contains(u"KUPAC DOO"_s), qPrintable(printed));
        // 216 at the offer's own rate of 100 makes 21,600, not the 25,326 that the rate 117.25 set
        // in the fixture would give. Either style of separators is accepted.
        QVERIFY2(printed.contains(u"21,600.00"_s) || printed.contains(u"21.600,00"_s), qPrintable(printed));
    }
};

// The tests need a running application for windows, focus and events, so it is created first and
// outlives the test object.
int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestPonude t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ponude.moc"
