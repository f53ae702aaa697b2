/*
 * Types a service invoice into the entry form as a user would and checks the boxes, the messages
 * and the rows stored at the end. Fixture fills the registers and keeps the form, which open()
 * creates and starts; enter() works on whichever box has the focus, so a series of calls follows
 * the form's own order. The main test goes from the header to the lines, deletes one, saves and
 * then closes the form to see its claim released. A second test checks the Tab order of the
 * header.
 */
#include "../formtesting.h"
#include "common/app/application.h"
#include "common/ui/codebox.h"
#include "common/ui/numberbox.h"
#include "lagerko/forms/sales/uiofak.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// Warehouse 01 whose last service invoice is 000041, tariffs 20 and 10, and
// the bank B1.
struct Fixture : Workstation {
    // Held by pointer so that a test can end the form while the database stays open for checks. As
    // a member of the derived type it is destroyed before the workstation it uses.
    std::unique_ptr<Uiofak> entry;

    explicit Fixture(data::Driver d) : Workstation(d)
    {
        s.korvan->exec(u"INSERT INTO magacin (magacin, naziv) VALUES ('01', 'CENTRALA')"_s);
        // The last number used; a new invoice in this warehouse gets the next one, 000042.
        s.korvan->exec(u"INSERT INTO brojac (magacin, fakturao) VALUES ('01', '000041')"_s);
        s.korvan->exec(u"INSERT INTO tarife (sifra, opis, zbir) VALUES ('20', 'OPSTA', 20), ('10', 'POSEBNA', 10)"_s);
        s.korvan->exec(u"INSERT INTO banke (banka, opis, tr, glavni) VALUES ('B1', 'KOMERCIJALNA', '205-123-45', 0)"_s);
        s.korvan->exec(u"INSERT INTO kupdob (kupdob, naziv, adresa, mesto) VALUES ('K1', 'POLJOPRIVREDNIK', 'NJIVSKA 1', 'SENTA')"_s);
        // A payment of 500 against the goods invoice of 800 below gives the balance of -300. The
        // service invoice of 900 belongs to the same customer but must not enter the balance or
        // the card.
        s.korvan->exec(u"INSERT INTO uplate (kupdob, datum, zadok, iznos) VALUES ('K1', ?, '000007', 500)"_s, {QDate(2024, 2, 1)});
        s.korvan->exec(u"INSERT INTO zagfak (magacin, brdok, datum, kupdob, pvred) VALUES ('01', '000007', ?, 'K1', 800)"_s,
                       {QDate(2024, 1, 1)});
        s.korvan->exec(u"INSERT INTO zagofak (magacin, brdok, datum, kupdob, pvred) VALUES ('01', '000003', ?, 'K1', 900)"_s,
                       {QDate(2024, 1, 2)});
    }
    // Starts a new invoice for warehouse 01 with the number left empty, since the form assigns it.
    // Returns null when start() refuses, so the caller checks the result before using any box.
    Uiofak *open()
    {
        entry = std::make_unique<Uiofak>(s, ui::DocumentContext{ui::DocumentContext::Mode::New, {u"zagofak"_s, u"01"_s, {}}, {}});
        if (!entry->start())
            return nullptr;
        entry->show();
        if (!QTest::qWaitForWindowActive(entry.get()))
            qWarning("entry not active");
        return entry.get();
    }
    // Without a type argument this finds any widget by name, enough for focus checks; the content
    // needs the real box type. An unknown name or a wrong type gives null.
    template <class Box = QWidget>
    Box *box(const char *name) const { return entry->findChild<Box *>(QString::fromLatin1(name)); }
    // Types into the box that has the focus and presses Enter.
    void enter(const QString &text) const
    {
        // Asks the form for its focused widget each time, because Enter moves the focus on. Line
        // boxes are selected first so that the text replaces what they show.
        QWidget *at = entry->focusWidget();
        if (auto *line = qobject_cast<QLineEdit *>(at))
            line->selectAll();
        QTest::keyClicks(at, text);
        QTest::keyClick(at, Qt::Key_Return);
    }
    // "Unos", the text, then Enter from box to box up to "Upisi stavku".
    void addLine(const QString &text, const QString &qty, const QString &jm, const QString &price) const
    {
        // The lines have to be brought up before their button can be clicked.
        entry->showLines();
        QTest::mouseClick(button(entry.get(), u"Unos"_s), Qt::LeftButton);
        auto *stavka = box<QPlainTextEdit>("stavka");
        stavka->selectAll();
        QTest::keyClicks(stavka, text);
        // Enter in a multi-line text box starts a new line, so this box is left with Tab.
        QTest::keyClick(stavka, Qt::Key_Tab);
        enter(qty);
        enter(jm);
        enter(price);
        QTest::keyClick(entry->focusWidget(), Qt::Key_Return);  // the tariff it shows
        QTest::keyClick(entry->focusWidget(), Qt::Key_Return);  // the price with VAT
        QTest::keyClick(entry->focusWidget(), Qt::Key_Return);  // "Upisi stavku"
    }
    QString shownTotal() const { return box<QLineEdit>("pvred")->text(); }
    QString stored(const QString &sql) const { return value(sql); }
};

}  // namespace

class TestUiofak : public QObject {
    Q_OBJECT
private slots:
    // Two lines typed, one deleted, the invoice saved with the bank: the
    // header's total is that of the stored line.
    void typedLinesAreSavedWithTheirTotal_data() { engines(); }
    void typedLinesAreSavedWithTheirTotal()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        Uiofak *e = f.open();
        QVERIFY(e);
        QCOMPARE(e->context().key.number, u"000042"_s);
        QCOMPARE(e->windowTitle(), u"Račun za usluge:000042 , magacin:01"_s);

        // the customer and the card of its payments and goods invoices
        QVERIFY(f.box("kupdob")->hasFocus());
        // A code that is not in the register brings a message and keeps the cursor in the box, so
        // the next call types over it.
        f.enter(u"K9"_s);
        QCOMPARE(f.prompts.messages.back().second, u"Zao mi je ali ne postoji takav komitent!"_s);
        QVERIFY(f.box("kupdob")->hasFocus());
        f.enter(u"K1"_s);
        QCOMPARE(f.box<QLineEdit>("nazkom")->text(), u"POLJOPRIVREDNIK"_s);
        QCOMPARE(f.box<ui::NumberBox>("saldo")->value(), core::Decimal(-300));
        QCOMPARE(f.box<QTableView>("karkom")->model()->rowCount(), 2);

        f.box<ui::CodeBox>("banka")->setFocus();
        f.enter(u"B9"_s);
        QCOMPARE(f.prompts.messages.back().second, u"Zao mi je ali ne postoji takva banka!"_s);
        QVERIFY(f.box("banka")->hasFocus());
        f.enter(u"B1"_s);
        QCOMPARE(f.box<QLineEdit>("nazban")->text(), u"205-123-45 KOMERCIJALNA"_s);

        // browsing, every line box is read-only and "Upisi stavku" hidden
        const auto browsing = [&] {
            const QList<const char *> boxes{"kolicina", "jm", "pcena", "tarifa", "cenasapor"};
            bool readOnly = f.box<QPlainTextEdit>("stavka")->isReadOnly();
            for (const char *name : boxes)
                readOnly = readOnly && f.box<QLineEdit>(name)->isReadOnly();
            return readOnly && f.box("upisistavku")->isHidden();
        };
        QVERIFY(browsing());
        QCOMPARE(f.box("rokpla")->parentWidget()->findChild<QLabel *>()->text(), u"dana."_s);
        f.addLine(u"Servis traktora"_s, u"2"_s, u"kom"_s, u"100"_s);
        QVERIFY(browsing());
        // 100 plus 20 percent of the offered tariff makes 120.
        QCOMPARE(f.box<ui::NumberBox>("cenasapor")->value(), core::Decimal(120));
        QTableView *grid = e->findChild<QTableView *>(u"grid"_s);
        QCOMPARE(grid->model()->rowCount(), 1);
        // 2 x 100: the total shown here is without VAT, whereas the one stored in the header below
        // includes it.
        QCOMPARE(f.shownTotal(), u"200.00"_s);

        // a tariff not in the register keeps the cursor
        QTest::mouseClick(button(e, u"Unos"_s), Qt::LeftButton);
        QVERIFY(!f.box<QPlainTextEdit>("stavka")->isReadOnly() && !f.box<QLineEdit>("kolicina")->isReadOnly());
        QCOMPARE(f.box<QPlainTextEdit>("stavka")->toPlainText(), u"Servis traktora"_s);  // offered again
        // The new line opens with the values of the previous one, so changing the tariff is enough
        // to make a second, different line.
        f.box<ui::CodeBox>("tarifa")->setFocus();
        f.enter(u"99"_s);
        QCOMPARE(f.prompts.messages.back().second, u"Zao mi je ali takva tarifa ne postoji"_s);
        QVERIFY(f.box("tarifa")->hasFocus());
        f.enter(u"10"_s);
        QTest::mouseClick(button(e, u"Upisi stavku"_s), Qt::LeftButton);
        QCOMPARE(grid->model()->rowCount(), 2);

        // Row 1 is the second line, the one with tariff 10. Once the question is answered with
        // "Da", the total must fall back to that of the first line.
        grid->setCurrentIndex(grid->model()->index(1, 1));
        answerModal([&] { QTest::mouseClick(button(e, u"Brisanje"_s), Qt::LeftButton); },
                    [](QDialog *d) { QTest::mouseClick(button(d, u"Da"_s), Qt::LeftButton); });
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(f.shownTotal(), u"200.00"_s);

        QTest::mouseClick(button(e, u"Upisi fakturu"_s), Qt::LeftButton);
        QVERIFY(e->saved());
        // 2 x 120 = 240, with VAT, and without any trace of the deleted line.
        QCOMPARE(core::Decimal::fromVariant(f.stored(u"SELECT pvred FROM zagofak WHERE brdok = '000042'"_s)), core::Decimal(240));
        QCOMPARE(f.stored(u"SELECT banka FROM zagofak WHERE brdok = '000042'"_s), u"B1"_s);
        QCOMPARE(f.stored(u"SELECT otprema FROM zagofak WHERE brdok = '000042'"_s).toInt(), 3);
        QCOMPARE(f.stored(u"SELECT nazkom FROM zagofak WHERE brdok = '000042'"_s), u"POLJOPRIVREDNIK"_s);
        QCOMPARE(f.stored(u"SELECT COUNT(*) FROM fakostav WHERE magacin = '01' AND brdok = '000042'"_s).toInt(), 1);
        // No condition is needed: the fixture stores no invoice lines, so the table holds just the
        // one saved here.
        QCOMPARE(f.stored(u"SELECT stavka FROM fakostav"_s), u"Servis traktora"_s);
        // Typed as "kom", stored in capitals.
        QCOMPARE(f.stored(u"SELECT jm FROM fakostav"_s), u"KOM"_s);
        QCOMPARE(core::Decimal::fromVariant(f.stored(u"SELECT pvrednost FROM fakostav"_s)), core::Decimal(240));
        // Tariff 20 confirms that the first line survived and the second, with 10, was deleted.
        QCOMPARE(f.stored(u"SELECT tarifa FROM fakostav"_s), u"20"_s);
        // Destroys the form while the database remains, so that the claim table can be read
        // afterwards.
        f.entry.reset();
        QCOMPARE(f.stored(u"SELECT COUNT(*) FROM zauzet"_s).toInt(), 0);  // the claim ended with the entry
    }

    // Tab goes through the header's boxes in their order on the page.
    void theHeaderIsTypedInItsOrder()
    {
        Fixture f(data::Driver::Sqlite);
        Uiofak *e = f.open();
        QVERIFY(e);
        // The walk starts from this box, and the list holds the six stops that come after it.
        f.box("rokpla")->setFocus();
        QCOMPARE(tabStops(e, 6), (QStringList{u"radnik"_s, u"Usluge zuzaroa"_s, u"napomena"_s, u"banka"_s, u"datprom"_s,
                                              u"mprometa"_s}));
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestUiofak t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_uiofak.moc"
