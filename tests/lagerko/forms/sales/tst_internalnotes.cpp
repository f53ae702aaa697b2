/*
 * Tests the internal delivery notes: the list, the entry form opened beside it and the
 * specification by warehouse. The fixture seeds warehouses, articles, stock and a number counter,
 * and its helpers type through the entry form box by box as a user does. A line moves the stock as
 * soon as it is written, before the note is saved, so the tests follow the issued quantity at each
 * stage: typing, changing, saving, leaving unsaved and deleting. Lines imported from a loan are
 * the exception and move none. Most tests repeat for the engines that the harness supplies.
 */
#include "../formtesting.h"
#include "common/app/application.h"
#include "common/print/layout.h"
#include "common/ui/numberbox.h"
#include "lagerko/forms/sales/ifakt.h"
#include "lagerko/forms/sales/specifak.h"
#include "lagerko/forms/sales/uiifak.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

struct Fixture : Workstation {
    // The pointer turns null if the list is destroyed elsewhere, so the delete in the destructor
    // can't hit it twice.
    QPointer<lagerko::Ifakt> list;

    explicit Fixture(data::Driver d) : Workstation(d)
    {
        for (const char *code : {"01", "02", "03"})
            exec(u"INSERT INTO magacin (magacin, naziv) VALUES (?, '')"_s, {QString::fromLatin1(code)});
        exec(u"INSERT INTO tarife (sifra, zbir) VALUES ('03', 20)"_s);
        for (const char *code : {"A", "B", "C"})
            exec(u"INSERT INTO roba (sifrob, naziv, jm, tarifa) VALUES (?, ?, 'KOM', '03')"_s,
                 {QString::fromLatin1(code), u"ROBA "_s + QString::fromLatin1(code)});
        // Ten pieces of A and of B came into warehouse 01 and none went out, at a price of 100
        // before VAT. Article C has no stock row, and neither have the other warehouses.
        for (const char *code : {"A", "B"})
            exec(u"INSERT INTO zalihe (magacin, sifra, ukol, ikol, nabcen, procen) VALUES ('01', ?, 10, 0, 80, 100)"_s,
                 {QString::fromLatin1(code)});
        exec(u"INSERT INTO kupdob (kupdob, naziv) VALUES ('K2', 'POLJOPRIVREDNIK')"_s);
        // The last number used is 40, so the first new note of a test is 000041 and the next one
        // 000042.
        exec(u"INSERT INTO brojac (magacin, interna) VALUES ('01', '000040')"_s);
    }
    ~Fixture()
    {
        // The entry forms are top-level windows that deleting the list might leave behind, so they
        // go first, while the session still exists. topLevelWidgets() returns its own list, so
        // deleting inside the loop doesn't disturb it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"uiifak"_s)
                delete w;
        delete list;
    }
    void exec(const QString &sql, const QVariantList &binds = {}) { s.korvan->exec(sql, binds); }
    // A stored note of warehouse 01 whose line issued 3 of A.
    void storedNote()
    {
        // The value 360 is 3 pieces at 120, the price with VAT.
        exec(u"INSERT INTO zagifak (brdok, magacin, datum, pvred) VALUES ('000010', '01', ?, 360)"_s, {QDate(2026, 3, 1)});
        exec(u"INSERT INTO ifakstav (brdok, magacin, sifrob, kolicina, pcena, cenasapor, stopa) "
             "VALUES ('000010', '01', 'A', 3, 100, 120, 20)"_s);
        // The stock must agree with the line put in by hand: 3 issued, worth 3 x 100 = 300 before
        // VAT. Deleting the note is later expected to bring the 3 back to 0.
        exec(u"UPDATE zalihe SET ikol = 3, ivrednost = 300 WHERE magacin = '01' AND sifra = 'A'"_s);
    }
    // A loan of warehouse 03 with three lines there and one elsewhere.
    void loan()
    {
        exec(u"INSERT INTO zagrev (brdok, magacin, kupdob) VALUES ('000012', '03', 'K2')"_s);
        // The fields are warehouse, article, quantity and rebate. The line of warehouse 04 sits in
        // the middle, so an import that took it would show in both the count and the numbering.
        for (const char *line : {"03,A,1,10", "03,B,2,0", "04,A,9,0", "03,C,3,5"}) {
            const QStringList f = QString::fromLatin1(line).split(u',');
            exec(u"INSERT INTO revstav (brdok, magacin, sifrob, kolicina, pcena, rabat, stopa) VALUES ('000012', ?, ?, ?, 100, ?, 20)"_s,
                 {f[0], f[1], f[2], f[3]});
        }
    }
    // Gives the quantity issued (ikol), not the quantity left: 0 means that nothing went out.
    // Going through Decimal turns the database value into one plain text form, such as "6".
    QString stock(const char *magacin, const char *sifra) const
    {
        return core::Decimal::fromVariant(s.korvan->scalar(u"SELECT ikol FROM zalihe WHERE magacin = ? AND sifra = ?"_s,
                                                            {QString::fromLatin1(magacin), QString::fromLatin1(sifra)}))
            .toString();
    }
    void openList()
    {
        list = new lagerko::Ifakt(s);
        list->show();
        // A failed QVERIFY leaves this helper but not the test that called it, so the test carries
        // on with a list that is not up.
        QVERIFY(cameUp(list));
    }
    // Looks for the number in the first column, ignoring padding. If no row has it, the current
    // row stays where it was.
    void standOn(const QString &brdok)
    {
        auto *g = list->findChild<QTableView *>(u"grid"_s);
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, 0).data().toString().trimmed() == brdok)
                g->setCurrentIndex(g->model()->index(r, 0));
    }
    static void press(QWidget *w, const QString &caption) { QTest::mouseClick(button(w, caption), Qt::LeftButton); }
    // "Nova" from the list: the entry that came up beside it.
    lagerko::Uiifak *newNote()
    {
        // Returns null if no entry form came up or it didn't become active, so callers check the
        // result before they use it.
        press(list, u"Nova"_s);
        lagerko::Uiifak *e = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"uiifak"_s && w->isVisible() && !static_cast<lagerko::Uiifak *>(w)->saved())
                e = static_cast<lagerko::Uiifak *>(w);
        if (e)
            e->activateWindow();
        // Keys go to the form's focused box, so the form must be the active window before anything
        // is typed.
        return e && QTest::qWaitFor([e] { return QApplication::activeWindow() == e; }) ? e : nullptr;
    }
    // Types into whichever box of the form has the focus, then presses Enter. An empty text is
    // Enter alone, which keeps what the box holds.
    static void enter(QWidget *form, const QString &text) { formtesting::typeAndEnter(form, text); }
    // A line typed box by box; Enter passes rebate, tariff and final price,
    // then Enter on "Upisi stavku" writes it.
    static void typeLine(lagerko::Uiifak *e, const QString &code, const QString &qty)
    {
        // Fits an article without a pack size, where Enter on the code leads straight to the
        // quantity. With a pack size the packages box comes in between, and the steps would be off
        // by one.
        enter(e, code);
        enter(e, qty);
        enter(e, {});
        enter(e, {});
        enter(e, {});
        // Checks the focus before the last Enter, so a change in the order of boxes fails here and
        // not as a missing line later.
        QCOMPARE(e->focusWidget()->objectName(), u"upisistavku"_s);
        enter(e, {});
    }
    static void addLine(lagerko::Uiifak *e, const QString &code, const QString &qty)
    {
        // "UNOS" stands on the lines page, so that page has to be shown before the button can be
        // clicked.
        e->showLines();
        press(e, u"UNOS"_s);
        typeLine(e, code, qty);
    }
    // Article code and quantity of each grid row, as displayed: 6 pieces of A read "A 6.000".
    static QStringList shown(const QWidget *e)
    {
        QStringList rows;
        const QAbstractItemModel *m = e->findChild<QTableView *>(u"grid"_s)->model();
        for (int r = 0; r < m->rowCount(); ++r)
            rows << m->index(r, 1).data().toString().trimmed() + u' ' + m->index(r, 3).data().toString();
        return rows;
    }
    QStringList storedLines(const QString &brdok) const
    {
        // One text per line: article, warehouse, quantity and price with VAT, in the order the
        // lines were stored. "A 01 10 120" is 10 pieces of A from warehouse 01 at 120.
        QStringList out;
        QSqlQuery q = s.korvan->exec(u"SELECT sifrob, magacin, kolicina, cenasapor FROM ifakstav WHERE brdok = ? ORDER BY id"_s, {brdok});
        while (q.next())
            out << QStringList{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                               core::Decimal::fromVariant(q.value(2)).toString(), core::Decimal::fromVariant(q.value(3)).toString()}
                       .join(u' ');
        return out;
    }
};

}  // namespace

class TestInternalNotes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // Two lines typed, the first rewritten with a quantity its own issue
    // allows, a quantity above the stock refused; the save stores the lines
    // and the totals, and the stock holds what the lines issued.
    void aNoteIsTypedChangedAndSaved_data() { engines(); }
    void aNoteIsTypedChangedAndSaved()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.openList();
        lagerko::Uiifak *e = f.newNote();
        QVERIFY(e);
        // Number 41 follows the counter's 40. The warehouse is still blank in the title because
        // none has been typed yet.
        QCOMPARE(e->windowTitle(), u"Interna otpremnica:000041 , magacin:"_s);
        QCOMPARE(e->focusWidget()->objectName(), u"magacin"_s);
        Fixture::enter(e, u"01"_s);
        Fixture::enter(e, u"01.03.2026"_s);
        // Typed in small letters here and for the articles below; the stored and displayed codes
        // are expected in capitals.
        Fixture::enter(e, u"k2"_s);
        Fixture::addLine(e, u"a"_s, u"6"_s);
        Fixture::addLine(e, u"b"_s, u"3"_s);
        QCOMPARE(Fixture::shown(e), (QStringList{u"A 6.000"_s, u"B 3.000"_s}));
        // The 6 pieces count as issued although the note isn't saved yet.
        QCOMPARE(f.stock("01", "A"), u"6"_s);

        // 6 issued and 4 left: 10 passes, 10.001 not
        auto *g = e->findChild<QTableView *>(u"grid"_s);
        g->setCurrentIndex(g->model()->index(0, 1));
        Fixture::press(e, u"Izmena"_s);
        Fixture::enter(e, {});  // the article stays
        // While a line is being changed, its own 6 pieces count as available again: 10 in stock -
        // 6 issued + 6 of this line = 10. That makes 10.001 the first quantity refused at three
        // decimals.
        Fixture::enter(e, u"10.001"_s);
        QCOMPARE(f.prompts.messages.back().second, u"Nema dovoljno robe na lageru!"_s);
        // The focus stays on the quantity after the refusal, so the next value can be typed at
        // once.
        QCOMPARE(e->focusWidget()->objectName(), u"kolicina"_s);
        Fixture::enter(e, u"10"_s);
        for (int i = 0; i < 4; ++i)  // rebate, tariff, final price, "Upisi stavku"
            Fixture::enter(e, {});
        QCOMPARE(Fixture::shown(e), (QStringList{u"A 10.000"_s, u"B 3.000"_s}));
        // The change replaces the earlier issue: 10 and not 6 + 10.
        QCOMPARE(f.stock("01", "A"), u"10"_s);
        // 10 x 120 + 3 x 120 = 1,560.00, the total with VAT.
        QCOMPARE(e->findChild<QLineEdit *>(u"prodajna"_s)->text(), u"1,560.00"_s);

        Fixture::press(e, u"Upisi int.otp."_s);
        QVERIFY(e->saved());
        QCOMPARE(f.storedLines(u"000041"_s), (QStringList{u"A 01 10 120"_s, u"B 01 3 120"_s}));
        QCOMPARE(f.value(u"SELECT kupdob FROM zagifak WHERE brdok = '000041'"_s).trimmed(), u"K2"_s);
        QCOMPARE(core::Decimal::fromVariant(f.s.korvan->scalar(u"SELECT pvred FROM zagifak WHERE brdok = '000041'"_s)).toString(),
                 u"1560"_s);
        // Same figures as before the save: storing the note must not issue its lines a second
        // time.
        QCOMPARE(f.stock("01", "A"), u"10"_s);
        QCOMPARE(f.stock("01", "B"), u"3"_s);
        // No row may remain in zauzet once the note is saved.
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM zauzet"_s), u"0"_s);
    }

    // Tab goes through the header's boxes in their order on the page.
    void theHeaderIsTypedInItsOrder()
    {
        Fixture f(data::Driver::Sqlite);
        f.openList();
        lagerko::Uiifak *e = f.newNote();
        QVERIFY(e);
        QCOMPARE(e->focusWidget()->objectName(), u"magacin"_s);
        // Six Tab presses from the warehouse box, and the names of the boxes they land on. A new
        // box in the header changes this list.
        QCOMPARE(tabStops(e, 6), (QStringList{u"datum"_s, u"kupdob"_s, u"obrpor"_s, u"rokpla"_s, u"radnik"_s, u"Licno"_s}));
        e->close();
    }

    // A line is written by "Upisi stavku", shown only while a line is
    // typed, not by leaving the final price; a line without a quantity
    // writes nothing and the buttons come back. The margin boxes show to a
    // user below the purchase-price level too.
    void aLineIsWrittenByUpisiStavku_data() { engines(); }
    void aLineIsWrittenByUpisiStavku()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.s.m.prio = 3;
        f.openList();
        lagerko::Uiifak *e = f.newNote();
        QVERIFY(e);
        Fixture::enter(e, u"01"_s);
        Fixture::enter(e, u"01.03.2026"_s);
        Fixture::enter(e, u"k2"_s);
        // The label is found through the parent of the rokpla box, which holds the box and its
        // unit side by side.
        QCOMPARE(e->findChild<QWidget *>(u"rokpla"_s)->parentWidget()->findChild<QLabel *>()->text(), u"dana."_s);
        e->showLines();
        // With no line being typed, the page offers its four buttons and hides "Upisi stavku".
        for (const QString &caption : {u"Izmena"_s, u"Brisanje"_s, u"UNOS"_s, u"Upisi int.otp."_s})
            QVERIFY2(button(e, caption)->isVisible(), qPrintable(caption));
        auto *upisi = e->findChild<QPushButton *>(u"upisistavku"_s);
        QVERIFY(upisi && !upisi->isVisible());

        Fixture::press(e, u"UNOS"_s);
        QVERIFY(upisi->isVisible());
        Fixture::enter(e, u"a"_s);
        for (const char *name : {"marzalager", "marza", "marzaiznos"}) {
            QLineEdit *box = nullptr;
            // More than one box can carry the same name, so the one sharing a parent with "Upisi
            // stavku" is picked. A plain findChild could return one from elsewhere in the form.
            for (QLineEdit *b : e->findChildren<QLineEdit *>(QString::fromLatin1(name)))
                if (b->parentWidget() == upisi->parentWidget())
                    box = b;
            QVERIFY2(box && box->isVisible(), name);
        }
        Fixture::enter(e, u"2"_s);
        Fixture::enter(e, u"10"_s);
        Fixture::enter(e, {});
        // 100 less 10 % rebate is 90, and with 20 % VAT that makes 108.
        QCOMPARE(e->findChild<ui::NumberBox *>(u"cenasapor"_s)->value(), core::Decimal(108));
        Fixture::enter(e, {});
        QCOMPARE(e->focusWidget(), upisi);
        // Focus has reached the button but it hasn't been pressed, so neither the note nor the
        // stock may have changed.
        QCOMPARE(e->note()->lines().size(), 0);  // leaving the price wrote nothing
        QCOMPARE(f.stock("01", "A"), u"0"_s);
        Fixture::enter(e, {});
        QCOMPARE(Fixture::shown(e), QStringList{u"A 2.000"_s});
        // 2 x 108 = 216.00.
        QCOMPARE(e->note()->lines().at(0).pvrednost.toString(2), u"216.00"_s);
        QCOMPARE(f.stock("01", "A"), u"2"_s);
        QVERIFY(!upisi->isVisible());
        // Focus returns to "UNOS", so the next line can be started from the keyboard.
        QCOMPARE(e->focusWidget(), button(e, u"UNOS"_s));

        // no quantity: nothing written, the buttons are back
        Fixture::press(e, u"UNOS"_s);
        // The code, then five times Enter alone: quantity, rebate, tariff, final price and "Upisi
        // stavku".
        for (const QString &text : {u"b"_s, QString(), QString(), QString(), QString(), QString()})
            Fixture::enter(e, text);
        QCOMPARE(Fixture::shown(e), QStringList{u"A 2.000"_s});
        QCOMPARE(f.stock("01", "B"), u"0"_s);
        QVERIFY(!upisi->isVisible());
        QVERIFY(button(e, u"UNOS"_s)->isEnabled());
        QCOMPARE(e->focusWidget(), button(e, u"UNOS"_s));
        e->close();
    }

    // A note open beside the list keeps its lines through the list's print
    // of another note, and left unsaved gives back what its lines issued.
    void anOpenNoteKeepsItsLinesAndGivesItsStockBack_data() { engines(); }
    void anOpenNoteKeepsItsLinesAndGivesItsStockBack()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        // The stored note issues A and the open one will issue B, so the stock shows which of the
        // two gave something back.
        f.storedNote();
        f.openList();
        lagerko::Uiifak *e = f.newNote();
        QVERIFY(e);
        Fixture::enter(e, u"01"_s);
        Fixture::addLine(e, u"b"_s, u"4"_s);
        QCOMPARE(f.stock("01", "B"), u"4"_s);

        // The print is asked for from the list, so its window has to be active again; the entry
        // stays open behind it.
        f.list->activateWindow();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == f.list; }));
        f.standOn(u"000010"_s);
        bool previewed = false;
        // The preview is handled as a window, not as a dialog, and closed from the callback. The
        // flag shows that it really appeared.
        answerModalWindow([&] { Fixture::press(f.list, u"Stampanje"_s); }, [&](QWidget *w) {
            previewed = true;
            w->close();
        });
        QVERIFY(previewed);
        // Both the grid and the note's own lines are checked, since a print that shared their
        // storage could disturb either one.
        QCOMPARE(Fixture::shown(e), QStringList{u"B 4.000"_s});
        QCOMPARE(e->note()->lines().size(), 1);

        e->close();
        // Closing without a save takes the 4 pieces of B off the issued quantity again.
        QCOMPARE(f.stock("01", "B"), u"0"_s);
        QCOMPARE(f.stock("01", "A"), u"3"_s);  // the stored note's issue stays
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM ifakstav WHERE brdok = '000041'"_s), u"0"_s);
    }

    // The loan's lines of its own warehouse come in numbered 1 to 3 at the
    // price after rebate; nothing is marked until the save, a second import
    // is refused, and no stock moves.
    void aLoanIsImportedOnce_data() { engines(); }
    void aLoanIsImportedOnce()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.loan();
        f.openList();
        // Presses the import button, checks that the loan number box has the focus and types the
        // number. Each new note in this test goes through the same steps.
        auto import = [&](lagerko::Uiifak *e) {
            Fixture::press(e, u"Import sa reversa"_s);
            QCOMPARE(e->focusWidget()->objectName(), u"brrev"_s);
            Fixture::enter(e, u"000012"_s);
        };
        lagerko::Uiifak *e = f.newNote();
        QVERIFY(e);
        import(e);
        // A reference into the open note, so it is used just up to the close below.
        const QList<lagerko::InvoiceLine> &lines = e->note()->lines();
        // The loan has four lines, and the one of warehouse 04 is left out.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].rb, 1);
        QCOMPARE(lines[2].rb, 3);
        // 100 less 10 % rebate gives 90.
        QCOMPARE(lines[0].cenasapor.toString(), u"90"_s);
        QCOMPARE(e->findChild<QLineEdit *>(u"magacin"_s)->text(), u"03"_s);
        QCOMPARE(e->findChild<QLineEdit *>(u"kupdob"_s)->text(), u"K2"_s);
        QCOMPARE(e->focusWidget()->objectName(), u"magacin"_s);
        e->close();
        // The import alone leaves no mark on the loan, so a note given up here doesn't block a
        // later import.
        QCOMPARE(f.value(u"SELECT oznaka FROM zagrev"_s).trimmed(), QString());
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM zagifak WHERE oznaka = 'D'"_s), u"0"_s);

        e = f.newNote();
        QVERIFY(e);
        import(e);
        Fixture::press(e, u"Upisi int.otp."_s);
        QVERIFY(e->saved());
        QCOMPARE(f.value(u"SELECT oznaka FROM zagrev"_s).trimmed(), u"D"_s);
        // The abandoned note used up 000041, so this one is 000042. Loan and note both carry the
        // mark D once the save is done.
        QCOMPARE(f.value(u"SELECT oznaka FROM zagifak WHERE brdok = '000042'"_s).trimmed(), u"D"_s);
        // Rebates of 10, 0 and 5 % on 100 give 90, 100 and 95, and the lines keep the loan's
        // warehouse 03.
        QCOMPARE(f.storedLines(u"000042"_s), (QStringList{u"A 03 1 90"_s, u"B 03 2 100"_s, u"C 03 3 95"_s}));
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM zalihe WHERE ikol <> 0"_s), u"0"_s);

        e = f.newNote();
        QVERIFY(e);
        import(e);
        QCOMPARE(f.prompts.messages.back().second, u"Taj revers je vec prenet u internu otpremnicu!"_s);
        // The refused loan must not leave a part of its lines in the note.
        QVERIFY(e->note()->lines().isEmpty());
        e->close();
    }

    // Looking an article up shows the customer's earlier notes with it, and
    // packages times the pack size give the quantity.
    void theLinesPageShowsEarlierNotesAndCountsPackages_data() { engines(); }
    void theLinesPageShowsEarlierNotesAndCountsPackages()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        // Same article for two customers. The note of K2 is in another warehouse than the one
        // typed below, so it is found by customer and not by warehouse.
        f.exec(u"INSERT INTO ifakstav (brdok, magacin, sifrob, kupdob, datum, kolicina, pcena, rabat) "
               "VALUES ('000010', '02', 'A', 'K2', ?, 4, 100, 10)"_s, {QDate(2026, 2, 1)});
        f.exec(u"INSERT INTO ifakstav (brdok, magacin, sifrob, kupdob, datum, kolicina, pcena, rabat) "
               "VALUES ('000011', '01', 'A', 'K9', ?, 7, 100, 0)"_s, {QDate(2026, 2, 2)});
        // The header's value matches its line: 4 x 100 less 10 % = 360.
        f.exec(u"INSERT INTO zagifak (brdok, magacin, datum, kupdob, pvred) VALUES ('000010', '02', ?, 'K2', 360)"_s,
               {QDate(2026, 2, 1)});
        f.exec(u"UPDATE roba SET ambkol = 12 WHERE sifrob = 'B'"_s);
        // Three packages of 12 are 36 pieces, more than the 10 in the fixture, so the stock is
        // raised to 50.
        f.exec(u"UPDATE zalihe SET ukol = 50 WHERE sifra = 'B'"_s);
        f.openList();
        lagerko::Uiifak *e = f.newNote();
        QVERIFY(e);
        Fixture::enter(e, u"01"_s);
        Fixture::enter(e, u"01.03.2026"_s);
        Fixture::enter(e, u"k2"_s);
        e->showLines();
        Fixture::press(e, u"UNOS"_s);
        Fixture::enter(e, u"a"_s);
        const QAbstractItemModel *sales = e->findChild<QTableView *>(u"karrob"_s)->model();
        QCOMPARE(sales->rowCount(), 1);  // not K9's note
        QCOMPARE(sales->index(0, 1).data().toString().trimmed(), u"000010"_s);
        // The value of K2's earlier sale of A, 4 x 90. The 700 of K9 is not in it.
        QCOMPARE(e->findChild<QLineEdit *>(u"prodatavrednost"_s)->text(), u"360.00"_s);
        for (const QString &text : {u"2"_s, QString(), QString(), QString(), QString()})
            Fixture::enter(e, text);

        Fixture::press(e, u"UNOS"_s);
        Fixture::enter(e, u"b"_s);
        // B has a pack size, so Enter on the code stops at the packages first. A has none and took
        // its quantity directly.
        QCOMPARE(e->focusWidget()->objectName(), u"paketi"_s);
        Fixture::enter(e, u"3"_s);
        QCOMPARE(e->focusWidget()->objectName(), u"kolicina"_s);
        // Enter alone on the quantity accepts the 3 x 12 = 36 already worked out from the
        // packages.
        for (int i = 0; i < 5; ++i)  // quantity, rebate, tariff, final price, "Upisi stavku"
            Fixture::enter(e, {});
        QCOMPARE(Fixture::shown(e).last(), u"B 36.000"_s);
        // Only the stored note of K2 counts; the open one isn't saved and adds nothing to the 360.
        QCOMPARE(e->card().fakturisano.toString(), u"360"_s);  // the hidden card of K2's notes
        e->close();
    }

    // "Vrh liste" and "Kraj liste" stand on the first and last note of the order.
    void theListGoesToItsFirstAndLastRow_data() { engines(); }
    void theListGoesToItsFirstAndLastRow()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        // Numbers 10 to 12 become 1 to 3 March (10 - 9 = 1), so number order and date order agree.
        for (const char *n : {"000010", "000011", "000012"})
            f.exec(u"INSERT INTO zagifak (brdok, magacin, datum) VALUES (?, '01', ?)"_s,
                   {QString::fromLatin1(n), QDate(2026, 3, QString::fromLatin1(n).toInt() - 9)});
        f.openList();
        auto *g = f.list->findChild<QTableView *>(u"grid"_s);
        auto current = [&] { return g->currentIndex().siblingAtColumn(0).data().toString().trimmed(); };
        // Starts in the middle, so both jumps have to move the row.
        f.standOn(u"000011"_s);
        Fixture::press(f.list, u"Vrh liste"_s);
        QCOMPARE(current(), u"000010"_s);
        Fixture::press(f.list, u"Kraj liste"_s);
        QCOMPARE(current(), u"000012"_s);
        // The click on a button must not keep the focus: it goes back to the grid, ready for the
        // arrow keys.
        QCOMPARE(f.list->focusWidget(), g);
    }

    // The hidden "Export u excel" writes the note's lines as a sheet named
    // after its number; "Stampanje gotovinskog racuna" previews the receipt.
    void theHiddenExportAndCashReceipt()
    {
        Fixture f(data::Driver::Sqlite);
        f.storedNote();
        f.openList();
        f.standOn(u"000010"_s);
        const QString folder = QDir(f.inst.startFolder()).filePath(u"izvoz"_s);
        f.s.settings.izvozFolder = folder;
        // The button is hidden, so it is triggered with click() instead of a mouse event. The test
        // asks for the file's existence, not its content.
        button(f.list, u"Export u excel"_s)->click();
        QVERIFY(QFileInfo::exists(QDir(folder).filePath(u"000010.xlsx"_s)));
        bool previewed = false;
        answerModalWindow([&] { button(f.list, u"Stampanje gotovinskog racuna"_s)->click(); }, [&](QWidget *w) {
            previewed = true;
            w->close();
        });
        QVERIFY(previewed);
    }

    // "Brisanje" from the list, after "Da", removes the note and gives its stock back.
    void deletingANoteGivesItsStockBack_data() { engines(); }
    void deletingANoteGivesItsStockBack()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.storedNote();
        f.openList();
        f.standOn(u"000010"_s);
        answerModal([&] { Fixture::press(f.list, u"Brisanje"_s); },
                    [](QDialog *d) { QTest::mouseClick(button(d, u"Da"_s), Qt::LeftButton); });
        // Header and lines go together, and the 3 pieces of A return to stock.
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM zagifak"_s), u"0"_s);
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM ifakstav"_s), u"0"_s);
        QCOMPARE(f.stock("01", "A"), u"0"_s);
        QVERIFY(f.list->rows().isEmpty());
    }
    // The specification takes its own warehouse box: "01" lists only the
    // notes of 01, an emptied box every warehouse; an unknown partner is
    // refused in its box.
    void theSpecificationListsTheNotesOfItsWarehouse_data() { engines(); }
    void theSpecificationListsTheNotesOfItsWarehouse()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        const QDate today = QDate::currentDate();
        for (const char *note : {"000010,01", "000011,02"}) {
            const QStringList n = QString::fromLatin1(note).split(u',');
            f.exec(u"INSERT INTO zagifak (brdok, magacin, datum, kupdob) VALUES (?, ?, ?, 'K2')"_s, {n[0], n[1], today});
            f.exec(u"INSERT INTO ifakstav (brdok, magacin, sifrob, kolicina, pcena, rabat) VALUES (?, ?, 'A', 2, 100, 10)"_s,
                   {n[0], n[1]});
        }
        // The form must not take its warehouse from the session: the first result below lists the
        // note of 01 although the session says 02.
        f.s.m.magacin = u"02   "_s;  // another form's warehouse
        lagerko::Specifak spec(f.s);
        spec.show();
        QVERIFY(cameUp(&spec));
        // Reads the form's rows afresh at each call, as number, partner name and value.
        auto brojevi = [&] {
            QStringList out;
            for (const QVariantMap &r : spec.rows())
                out << r.value(u"brdok"_s).toString().trimmed() + u' ' + r.value(u"naziv"_s).toString().trimmed() + u' '
                           + core::Decimal::fromVariant(r.value(u"pvrednost"_s)).toString();
            return out;
        };
        Fixture::press(&spec, u"Napravi"_s);
        // 2 x 100 less 10 % rebate = 180.
        QCOMPARE(brojevi(), QStringList{u"000010 POLJOPRIVREDNIK 180"_s});

        auto *magacin = spec.findChild<QLineEdit *>(u"magacin"_s);
        magacin->setFocus();
        magacin->selectAll();
        // Deletes the selected "01", so the box is empty when Enter commits it.
        QTest::keyClick(magacin, Qt::Key_Backspace);
        QTest::keyClick(magacin, Qt::Key_Return);
        spec.findChild<QLineEdit *>(u"kupdob"_s)->setFocus();
        Fixture::enter(&spec, u"X9"_s);
        QCOMPARE(f.prompts.messages.back().second, u"Zao mi je ali takav komitent ne postoji"_s);
        // The focus stays in the partner box after the refusal, so K2 is typed there next.
        QCOMPARE(spec.focusWidget()->objectName(), u"kupdob"_s);
        Fixture::enter(&spec, u"K2"_s);
        Fixture::press(&spec, u"Napravi"_s);
        QCOMPARE(brojevi(), (QStringList{u"000010 POLJOPRIVREDNIK 180"_s, u"000011 POLJOPRIVREDNIK 180"_s}));
    }
};

// Builds the application before the test object and returns QtTest's result as the exit code.
int main(int argc, char **argv)
{
    app::Application a(argc, argv);
    TestInternalNotes t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_internalnotes.moc"
