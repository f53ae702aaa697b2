/*
 * Drives the goods invoice list and its entry form through real key presses and mouse clicks, then
 * checks the result in the form, the database and the captured prints. A test builds a fixture,
 * which fills a small warehouse and opens the list, and then opens or stores invoices from there.
 * The running measure is the issued quantity and value on an article's stock row, since stock
 * moves when a line is written and not when the invoice is saved. Invoices a test needs beforehand
 * are stored before the list is shown, and closed forms must be flushed before their deletion can
 * be checked.
 */
#include "../formtesting.h"

#include "common/core/texts.h"
#include "common/print/layout.h"
#include "common/ui/documententry.h"
#include "common/ui/numberbox.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/sales/fakt.h"
#include "lagerko/forms/sales/specfak.h"
#include "lagerko/forms/sales/uifak.h"
#include "common/trade/editclaim.h"
#include "lagerko/proc/documents/entrystock.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTextDocument>

using namespace formtesting;
using namespace Qt::StringLiterals;
using core::Decimal;

namespace {

// Deletes the objects waiting on deleteLater now. A closed form is destroyed by such a posted
// event, so a QPointer to it turns null only after this call.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The goods invoice list with its prints kept as text instead of previewed.
class PrintingFakt : public lagerko::Fakt {
public:
    // One entry for each print: the title, a newline, then the plain text. The text is copied out,
    // so it stays readable after the document is gone.
    QStringList printed;
    using Fakt::Fakt;

protected:
    void showPrint(QTextDocument &doc, const QString &title) override { printed << title + u'\n' + doc.toPlainText(); }
};

// Warehouse 01 with articles A1 and B2 (5 in stock each at purchase price 80,
// price 100, tariff 20) and customer 000001.
struct Fixture : Workstation {
    // Owned here and therefore destroyed before the Workstation base, whose session the list works
    // on.
    std::unique_ptr<PrintingFakt> list;

    explicit Fixture(data::Driver d) : Workstation(d)
    {
        // The rows must be in place before the list opens on the session.
        seed(s);
        s.m.prio = 10;
        // The downcast is valid because open is instantiated with PrintingFakt, the type that
        // keeps its prints.
        list.reset(static_cast<PrintingFakt *>(lagerko::ProgramDocumentList::open<PrintingFakt>(s, nullptr)));
        list->show();
        // An inactive window only gives a warning; the test carries on, and later checks of focus
        // may then fail.
        if (!QTest::qWaitForWindowActive(list.get()))
            qWarning("list not active");
    }
    static void seed(lagerko::Session &s)
    {
        data::Database &db = *s.korvan;
        db.exec(u"INSERT INTO magacin (magacin, naziv) VALUES ('01', 'VELEPRODAJA')"_s);
        // The last number used, so the first invoice a test makes is 000041.
        db.exec(u"INSERT INTO brojac (magacin, faktura) VALUES ('01', '000040')"_s);
        db.exec(u"INSERT INTO tarife (sifra, opis, zbir) VALUES ('20', 'OPSTA', 20)"_s);
        // The main account, marked by glavni = 1, which a new invoice is expected to take.
        db.exec(u"INSERT INTO banke (banka, opis, tr, glavni) VALUES ('B1', 'BANKA', '160-1-11', 1)"_s);
        db.exec(u"INSERT INTO kupdob (kupdob, naziv, mesto) VALUES ('000001', 'AGRO MARKO', 'RUMA')"_s);
        for (const auto *code : {"A1", "B2"}) {
            db.exec(u"INSERT INTO roba (sifrob, naziv, jm, tarifa) VALUES (?, ?, 'KOM', '20')"_s,
                    {QString::fromLatin1(code), u"ROBA "_s + QString::fromLatin1(code)});
            // The 5 pieces are entered at 500, which is 5 x 100, but issues are valued at nabcen:
            // 2 pieces go out as 2 x 80 = 160.00.
            db.exec(u"INSERT INTO zalihe (magacin, sifra, ukol, uvrednost, nabcen, procen) VALUES ('01', ?, 5, 500, 80, 100)"_s,
                    {QString::fromLatin1(code)});
        }
    }
    // ikol/ivrednost of the article's stock row in 01.
    static QString issued(const lagerko::Session &s, const char *sifra)
    {
        // The result reads like "2.000/160.00", quantity with three decimals and value with two.
        // An article with no stock row gives "none", which differs from a row whose issue has gone
        // back to "0.000/0.00".
        QSqlQuery q = s.korvan->exec(u"SELECT ikol, ivrednost FROM zalihe WHERE magacin = '01' AND sifra = ?"_s,
                                     {QString::fromLatin1(sifra)});
        return q.next() ? Decimal::fromVariant(q.value(0)).toString(3) + u'/' + Decimal::fromVariant(q.value(1)).toString(2)
                        : u"none"_s;
    }
    QString issued(const char *sifra) const { return issued(s, sifra); }
    QLineEdit *warehouseBox() const { return list->findChild<QLineEdit *>(u"magacin"_s); }
    void press(const QString &caption) const { QTest::mouseClick(button(list.get(), caption), Qt::LeftButton); }
    // Types the warehouse and loads its invoices. Tests that need a stored invoice in the list
    // write it before calling this.
    void show() const
    {
        warehouseBox()->setFocus();
        QTest::keyClicks(warehouseBox(), u"01"_s);
        QTest::keyClick(warehouseBox(), Qt::Key_Return);
        press(u"Prikaži"_s);
    }
    // Null when no entry form exists, which is how a refused opening is recognised. A form that is
    // closed but not yet deleted is still a child and can still be found, so call settle() before
    // looking for the next one.
    lagerko::Uifak *entry() const { return list->findChild<lagerko::Uifak *>(); }
    // Counts the whole table, across all warehouses and invoices. It is above zero while written
    // lines await the save, and back at zero after a save or an abandoned change.
    int neupisano() const { return s.korvan->scalar(u"SELECT COUNT(*) FROM neupisano"_s).toInt(); }

    // Types into the box that has the focus and presses Enter.
    static void enter(QWidget *form, const QString &text = {})
    {
        // Taken once, before typing, so that Enter goes to the same box as the text even if typing
        // were to move the focus. Some child of the form must already have the focus.
        QWidget *at = form->focusWidget();
        // Selecting first makes the typed text replace the old value. With empty text nothing is
        // selected or typed, and Enter accepts what the box holds.
        if (auto *line = qobject_cast<QLineEdit *>(at); line && !text.isEmpty())
            line->selectAll();
        if (!text.isEmpty())
            QTest::keyClicks(at, text);
        QTest::keyClick(at, Qt::Key_Return);
    }
    // "UNOS" and a line typed box by box: article, quantity, the price as
    // offered, discount, the tariff and final price as found, then Enter on
    // "Upisi stavku".
    static void addLine(QWidget *e, const QString &code, const QString &qty, const QString &rabat = u"0"_s)
    {
        // Works for articles without packing only. With a pack size the focus goes from the
        // article to the package box, and each later value would land one box too early.
        QTest::mouseClick(button(e, u"UNOS"_s), Qt::LeftButton);
        enter(e, code);
        enter(e, qty);
        enter(e);
        enter(e, rabat);
        enter(e);
        enter(e);
        // Guards the count of Enters above. On a mismatch QCOMPARE leaves this helper alone: the
        // line stays unwritten and the calling test runs on to its own checks.
        QCOMPARE(e->focusWidget()->objectName(), u"upisistavku"_s);
        enter(e);
    }
    static QTableView *lineGrid(const QWidget *e) { return e->findChild<QTableView *>(u"grid"_s); }
    static void clickLine(const QWidget *e, int row)
    {
        QTableView *g = lineGrid(e);
        // The click goes to the viewport because that is the widget receiving an item view's mouse
        // events, and visualRect gives its coordinates. Column 1, the article code, stays visible
        // at the lower level where the purchase columns are hidden.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, 1)).center());
    }
    static QString total(const QWidget *e, const char *name)
    {
        return e->findChild<QLineEdit *>(QString::fromLatin1(name))->text();
    }
    // A saved invoice of warehouse 01 written through the procedure, its number.
    QString savedInvoice(const char *rabat = "10")
    {
        // Goes past the form, straight to the procedure that the form's invoices also use. With
        // the default discount: 2 x 100 less 10 percent is 180, plus 20 percent tax is 216, while
        // the stock is issued at 2 x 80 = 160.
        auto e = lagerko::GoodsInvoiceEntry::openNew(s, u"01"_s);
        e->header().kupdob = u"000001"_s;
        e->header().datum = QDate(2024, 3, 1);
        lagerko::LineInput in;
        in.sifrob = u"A1"_s;
        in.tarifa = u"20"_s;
        in.kolicina = Decimal(2);
        in.ncena = Decimal(80);
        in.npcena = in.pcena = Decimal(100);
        in.rabat = Decimal::fromString(QString::fromLatin1(rabat));
        in.stopa = Decimal(20);
        e->addLine(in);
        e->save();
        // Closing lets the invoice be opened for change afterwards; while it is held open, another
        // workstation is refused.
        e->close();
        return e->header().brdok;
    }
};

}  // namespace

// The tests share no fields; each one builds its own Fixture. A slot ending in _data supplies the
// rows for the test of the same name, which then runs once for each row.
class TestFakt : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests, as the prints need their layouts. ROBNO_LAYOUTS_DIR must come
    // from the build as a string literal.
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // A new invoice from the list: two lines, one changed, one deleted, then
    // saved; the stock follows every step, and the list shows the invoice.
    void linesIssueStockAsTheyAreWritten_data() { engines(); }
    void linesIssueStockAsTheyAreWritten()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.s.m.radnik = u"ADM"_s;  // the logged-in user is not the sales person
        f.show();
        f.press(u"Nova"_s);
        // A QPointer, since the form deletes itself after closing and the test later checks for
        // exactly that.
        QPointer<lagerko::Uifak> e = f.entry();
        QVERIFY(e && e->isVisible());
        QCOMPARE(e->windowTitle(), u"Račun:000041 , magacin:01"_s);
        QVERIFY(cameUp(e));
        QCOMPARE(e->focusWidget()->objectName(), u"kupdob"_s);
        Fixture::enter(e, u"000001"_s);
        QVERIFY(e->findChild<QLineEdit *>(u"nazkupdob"_s)->text().startsWith(u"AGRO MARKO"_s));

        QCOMPARE(e->findChild<QWidget *>(u"rokpla"_s)->parentWidget()->findChild<QLabel *>()->text(), u"dana."_s);
        e->showLines();
        // The code is typed in lower case and still finds A1. The totals below follow from 2 x 100
        // - 10 percent = 180, tax 36, together 216.
        Fixture::addLine(e, u"a1"_s, u"2"_s, u"10"_s);
        QCOMPARE(f.issued("A1"), u"2.000/160.00"_s);
        QCOMPARE(Fixture::total(e, "spvre"), u"216.00"_s);
        QCOMPARE(Fixture::total(e, "spor"), u"36.00"_s);
        Fixture::addLine(e, u"b2"_s, u"1"_s);
        QCOMPARE(f.issued("B2"), u"1.000/80.00"_s);
        // The lines have already moved stock but the invoice is not saved, so there must be
        // records of them to undo it from.
        QCOMPARE(f.neupisano() > 0, true);
        {
            const QAbstractItemModel *m = Fixture::lineGrid(e)->model();
            QStringList captions;
            for (int c = 0; c < m->columnCount(); ++c)
                captions << m->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(captions, (QStringList{u"Redni broj"_s, u"Sifra robe"_s, u"Naziv"_s, u"Kolicina"_s, u"Jm"_s,
                                            u"Ncena"_s, u"Marza %"_s, u"Rabat %"_s, u"Porez"_s, u"Pcena"_s,
                                            u"Cena sa porezom"_s, u"Prodajna vrednost"_s}));
            QCOMPARE(m->index(0, 0).data().toString(), u"1"_s);
            QCOMPARE(m->index(1, 0).data().toString(), u"2"_s);
            QCOMPARE(m->index(1, 1).data().toString().trimmed(), u"B2"_s);
        }

        // line 1 from 2 to 3: its 2 come back, 3 go out
        Fixture::clickLine(e, 0);
        QTest::mouseClick(button(e, u"Izmena"_s), Qt::LeftButton);
        QCOMPARE(e->focusWidget()->objectName(), u"sifrob"_s);
        Fixture::enter(e);
        QCOMPARE(e->findChild<QLineEdit *>(u"stanje"_s)->text(), u"5.000"_s);  // 3 left plus the line's 2
        Fixture::enter(e, u"3"_s);
        // The Enters are empty, so the price and the 10 percent discount of the line stay as they
        // were.
        for (int i = 0; i < 5; ++i)  // price, discount, tariff, final price, "Upisi stavku"
            Fixture::enter(e);
        // 3 x 80 = 240. Had the old 2 not been returned first, the row would show 5 pieces.
        QCOMPARE(f.issued("A1"), u"3.000/240.00"_s);
        QCOMPARE(e->invoice()->lines().size(), 2);

        Fixture::clickLine(e, 1);
        // F8 acts on the clicked line and asks first. After "Da" the piece of B2 is back in stock
        // at once, before the invoice is saved.
        answerModal([&] { QTest::keyClick(Fixture::lineGrid(e), Qt::Key_F8); },
                    [](QDialog *d) { QTest::mouseClick(button(d, u"Da"_s), Qt::LeftButton); });
        QCOMPARE(f.issued("B2"), u"0.000/0.00"_s);
        QCOMPARE(e->invoice()->lines().size(), 1);

        QTest::mouseClick(button(e, u"Upisi fakturu"_s), Qt::LeftButton);
        settle();
        QVERIFY(!e);
        // Unchanged by the save: the stock was issued when the lines were written, and saving must
        // not issue it again.
        QCOMPARE(f.issued("A1"), u"3.000/240.00"_s);
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM fakstav WHERE magacin = '01' AND brdok = '000041'"_s), u"1"_s);
        QCOMPARE(f.value(u"SELECT kupdob FROM zagfak WHERE magacin = '01' AND brdok = '000041'"_s), u"000001"_s);
        // The sales person was left blank, and ADM, the logged-in user, must not have been filled
        // in instead.
        QCOMPARE(f.value(u"SELECT COALESCE(radnik, '') FROM zagfak WHERE magacin = '01' AND brdok = '000041'"_s).trimmed(),
                 QString());
        QCOMPARE(f.neupisano(), 0);
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM zauzet"_s), u"0"_s);
        // The list was not reloaded by hand; it has to pick up the new invoice itself and stand on
        // it.
        QCOMPARE(f.list->currentRow()->value(u"brdok"_s).toString(), u"000041"_s);
    }

    // An article packed by 4: two packages make the quantity 8; the line is
    // written only by "Upisi stavku", which shows only while a line is typed.
    void packagesSetTheQuantity_data() { engines(); }
    void packagesSetTheQuantity()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        // Set before the line is typed, because the pack size is what brings the package box into
        // the order of entry.
        f.s.korvan->exec(u"UPDATE roba SET ambkol = 4 WHERE sifrob = 'B2'"_s);
        f.s.m.prio = 5;  // below the purchase-price level
        f.show();
        f.press(u"Nova"_s);
        QPointer<lagerko::Uifak> e = f.entry();
        QVERIFY(e && cameUp(e));
        e->showLines();
        {
            // The model keeps all its columns whatever the level; the view hides the two that
            // reveal the purchase price.
            QTableView *g = Fixture::lineGrid(e);
            QStringList hidden;
            for (int c = 0; c < g->model()->columnCount(); ++c)
                if (g->isColumnHidden(c))
                    hidden << g->model()->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(hidden, (QStringList{u"Ncena"_s, u"Marza %"_s}));
        }
        auto *upisi = e->findChild<QPushButton *>(u"upisistavku"_s);
        QVERIFY(upisi && !upisi->isVisible());
        QTest::mouseClick(button(e, u"UNOS"_s), Qt::LeftButton);
        QVERIFY(upisi->isVisible());
        Fixture::enter(e, u"B2"_s);
        QCOMPARE(e->focusWidget()->objectName(), u"paketa"_s);
        QCOMPARE(e->findChild<ui::NumberBox *>(u"ambkol"_s)->value(), Decimal(4));
        Fixture::enter(e, u"2"_s);
        QCOMPARE(e->focusWidget()->objectName(), u"kolicina"_s);
        QCOMPARE(e->findChild<ui::NumberBox *>(u"kolicina"_s)->value(), Decimal(8));
        // The fifth Enter only brings the focus to the button. The stock check that follows shows
        // that nothing has been written yet.
        for (int i = 0; i < 5; ++i)  // quantity, price, discount, tariff, final price
            Fixture::enter(e);
        QCOMPARE(f.issued("B2"), u"0.000/0.00"_s);
        QTest::mouseClick(upisi, Qt::LeftButton);
        // 2 packages x 4 = 8 pieces, 8 x 80 = 640. That is more than the 5 in stock, and the line
        // is written all the same.
        QCOMPARE(f.issued("B2"), u"8.000/640.00"_s);
        QVERIFY(!upisi->isVisible());

        // an article without packing goes straight on to the quantity
        QTest::mouseClick(button(e, u"UNOS"_s), Qt::LeftButton);
        Fixture::enter(e, u"A1"_s);
        QCOMPARE(e->focusWidget()->objectName(), u"kolicina"_s);
        answerModal([&] { QTest::keyClick(e->focusWidget(), Qt::Key_Escape); },
                    [](QDialog *d) { QTest::mouseClick(button(d, u"Da"_s), Qt::LeftButton); });  // unsaved: asked first
        settle();
    }

    // A new invoice takes the main account, whatever bank the invoice
    // opened before it chose.
    void aNewInvoiceTakesTheMainAccount()
    {
        Fixture f(data::Driver::Sqlite);
        // A second account with glavni = 0, so choosing it differs visibly from the main one.
        f.s.korvan->exec(u"INSERT INTO banke (banka, opis, tr, glavni) VALUES ('B2', 'DRUGA', '205-2-22', 0)"_s);
        {
            // Stored and closed inside its own block, so that nothing holds the invoice when the
            // list opens it for change.
            auto stored = lagerko::GoodsInvoiceEntry::openNew(f.s, u"01"_s);
            stored->header().kupdob = u"000001"_s;
            stored->header().datum = QDate(2024, 3, 1);
            stored->header().banka = u"B2"_s;
            QVERIFY(stored->save());
            stored->close();
        }
        f.show();
        f.press(u"Izmena"_s);
        QPointer<lagerko::Uifak> e = f.entry();
        QVERIFY(e && cameUp(e));
        auto *banka = e->findChild<QLineEdit *>(u"banka"_s);
        QCOMPARE(banka->text(), u"B2"_s);
        banka->setFocus();
        QTest::keyClick(banka, Qt::Key_Return);  // the bank box left: B2 is the bank chosen last
        // Makes sure the session really remembers B2; without that, the check on the new invoice
        // would prove nothing.
        QCOMPARE(f.s.m.sifban.trimmed(), u"B2"_s);
        e->close();
        // The old form has to be gone before entry() is asked again, or it could be returned in
        // place of the new one.
        settle();

        f.press(u"Nova"_s);
        e = f.entry();
        QVERIFY(e && cameUp(e));
        QCOMPARE(e->findChild<QLineEdit *>(u"banka"_s)->text(), u"B1"_s);
        QCOMPARE(e->findChild<QLineEdit *>(u"banktext"_s)->text(), u"160-1-11 BANKA"_s);
        // The remembered bank follows the new invoice back to B1, so the earlier choice does not
        // linger in the session.
        QCOMPARE(f.s.m.sifban.trimmed(), u"B1"_s);
        e->close();
    }

    // Tab goes through the header's boxes in their order on the page.
    void theHeaderIsTypedInItsOrder()
    {
        Fixture f(data::Driver::Sqlite);
        f.show();
        f.press(u"Nova"_s);
        QPointer<lagerko::Uifak> e = f.entry();
        QVERIFY(e && cameUp(e));
        QCOMPARE(e->focusWidget()->objectName(), u"kupdob"_s);
        // The list starts after kupdob, which already has the focus, and covers the nine boxes
        // that follow it.
        QCOMPARE(tabStops(e, 9), (QStringList{u"obrpor"_s, u"rokpla"_s, u"radnik"_s, u"vozac"_s, u"vozilo"_s, u"banka"_s,
                                              u"datprom"_s, u"mprometa"_s, u"Napomena"_s}));
        e->close();
    }

    // Leaving a changed invoice with Esc gives back what its unsaved lines
    // issued; its stored lines keep theirs.
    void escapeGivesBackEveryUnsavedIssue_data() { engines(); }
    void escapeGivesBackEveryUnsavedIssue()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.savedInvoice();
        QCOMPARE(f.issued("A1"), u"2.000/160.00"_s);
        f.show();
        f.press(u"Izmena"_s);
        QPointer<lagerko::Uifak> e = f.entry();
        QVERIFY(e && cameUp(e));
        // Opening a stored invoice has to show its total again, 180 + 36, before anything is
        // changed.
        QCOMPARE(Fixture::total(e, "spvre"), u"216.00"_s);
        e->showLines();
        Fixture::addLine(e, u"A1"_s, u"1"_s);
        Fixture::addLine(e, u"B2"_s, u"4"_s);
        // The stored 2 pieces plus 1 new one make 3 x 80 = 240, so stored and unsaved issues of A1
        // share one stock row. Leaving must take back just the 1.
        QCOMPARE(f.issued("A1"), u"3.000/240.00"_s);
        QCOMPARE(f.issued("B2"), u"4.000/320.00"_s);
        answerModal([&] { QTest::keyClick(e->focusWidget(), Qt::Key_Escape); },
                    [](QDialog *d) { QTest::mouseClick(button(d, u"Da"_s), Qt::LeftButton); });  // unsaved: asked first
        settle();
        QVERIFY(!e);
        QCOMPARE(f.issued("A1"), u"2.000/160.00"_s);
        QCOMPARE(f.issued("B2"), u"0.000/0.00"_s);
        QCOMPARE(f.neupisano(), 0);
        // The stored line remains and neither of the two typed ones was kept.
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM fakstav"_s), u"1"_s);
    }

    // An invoice open for change on one workstation is refused on another
    // until the first closes it.
    void anotherWorkstationWaitsForTheClose_data() { engines(); }
    void anotherWorkstationWaitsForTheClose()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        const QString brdok = f.savedInvoice();
        lagerko::Session other;
        // A second session on the same installation under its own workstation name, with its own
        // recorder so that its messages do not mix with the first one's.
        lagerko::startData(other, f.inst.addWorkstation(u"druga"_s));
        RecordingPrompts otherPrompts;
        other.prompts = &otherPrompts;
        // Names the invoice by table, warehouse and number, and is used for both attempts, so only
        // the state of the first workstation differs between them.
        const ui::DocumentContext c{ui::DocumentContext::Mode::Change, {u"zagfak"_s, u"01"_s, brdok}, {}};

        f.show();
        f.press(u"Izmena"_s);
        QPointer<lagerko::Uifak> e = f.entry();
        QVERIFY(e && e->isVisible());

        auto refused = std::make_unique<lagerko::Uifak>(other, c);
        // start() decides whether the form may open. A refusal returns false with one message,
        // which must name the workstation holding the invoice.
        QVERIFY(!refused->start());
        QCOMPARE(otherPrompts.messages.size(), size_t(1));
        QVERIFY2(otherPrompts.messages[0].second.contains(lagerko::workstationId(f.s)),
                 qPrintable(otherPrompts.messages[0].second));

        QVERIFY(cameUp(e));
        answerModal([&] { QTest::keyClick(e->focusWidget(), Qt::Key_Escape); },
                    [](QDialog *d) { QTest::mouseClick(button(d, u"Da"_s), Qt::LeftButton); });  // unsaved: asked first
        settle();
        QVERIFY(!e);
        auto allowed = std::make_unique<lagerko::Uifak>(other, c);
        QVERIFY(allowed->start());
        allowed->close();
        // The form works on the second session, so it is destroyed before that session's data is
        // closed.
        allowed.reset();
        lagerko::closeData(other);
    }

    // Deleting a discounted invoice from the list gives its stock back at the
    // amounts it issued; the print of an invoice words what the customer owes.
    void deleteRestoresStockAndPrintWordsTheAmount_data() { engines(); }
    void deleteRestoresStockAndPrintWordsTheAmount()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.savedInvoice("10");
        f.show();
        f.press(u"Račun"_s);
        QCOMPARE(f.list->printed.size(), 1);
        const QString printed = f.list->printed[0];
        QVERIFY2(printed.startsWith(u"RAČUN broj "_s), qPrintable(printed));  // the document's name, not its layout's
        // The amount in words is that of the discounted total with tax, 216, and not the 240
        // before discount.
        QVERIFY2(printed.contains(core::slovima(Decimal(216))), qPrintable(printed));
        QVERIFY2(printed.contains(u"AGRO MARKO"_s), qPrintable(printed));

        QCOMPARE(f.issued("A1"), u"2.000/160.00"_s);
        answerModal([&] { f.press(u"Brisanje"_s); }, [](QDialog *d) { QTest::mouseClick(button(d, u"Da"_s), Qt::LeftButton); });
        // The full 160.00 comes back, since the issue was booked at purchase price and the
        // customer's discount never entered it.
        QCOMPARE(f.issued("A1"), u"0.000/0.00"_s);
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM fakstav"_s), u"0"_s);
        // With its only invoice deleted, the list still yields a current row, and its customer is
        // blank.
        QCOMPARE(f.list->currentRow()->value(u"kupdob"_s).toString().trimmed(), QString());
    }

    // The list shown in full stays on the screen; the fiscal printer gets
    // the invoice's lines at their prices with VAT under the article's fiscal
    // number, and the list is read again after the receipt screen.
    void fiscalHandOverOfAListOnTheScreen()
    {
        Fixture f(data::Driver::Sqlite);
        const QString brdok = f.savedInvoice("10");
        f.s.korvan->exec(u"UPDATE roba SET sifra2 = '000123' WHERE sifrob = 'A1'"_s);
        f.show();
        const QRect room = f.list->screen()->availableGeometry();
        // Compares the outer frame, title bar included, with the screen area left free by panels
        // and docks.
        QVERIFY2(room.contains(f.list->frameGeometry()), qPrintable(u"%1x%2"_s.arg(f.list->frameGeometry().width())
                                                                       .arg(f.list->frameGeometry().height())));
        answerModal([&] { button(f.list.get(), u"Fiskalni štampač"_s)->click(); }, [&](QDialog *d) {
            // Stands in for the printer: the invoice is marked as fiscalised while the receipt
            // screen is open. The screen is then rejected, so the list must read again whatever
            // the screen's outcome.
            f.s.korvan->exec(u"UPDATE zagfak SET fiskal = '77', stfis = 1 WHERE brdok = ?"_s, {brdok});
            d->reject();
        });
        // The handed-over line sits in the scratch database, with the fiscal number in sifrob and
        // the article code in sifrar. Its price is 100 + 20 percent = 120.00 and its value 2 x 120
        // = 240.00, without the invoice's 10 percent discount.
        QSqlQuery q = f.s.scratch->exec(u"SELECT sifrob, sifrar, kolicina, pcena, pvrednost FROM pfakstav ORDER BY rb"_s);
        QVERIFY(q.next());
        QCOMPARE(u"%1 %2 %3 %4 %5"_s.arg(q.value(0).toString(), q.value(1).toString(),
                                         Decimal::fromVariant(q.value(2)).toString(0), Decimal::fromVariant(q.value(3)).toString(2),
                                         Decimal::fromVariant(q.value(4)).toString(2)),
                 u"000123 A1 2 120.00 240.00"_s);
        QCOMPARE(f.s.m.tipfak, Decimal(1));
        const QAbstractItemModel *rows = f.list->findChild<QTableView *>(u"grid"_s)->model();
        // This colour can only come from a fresh read, because the row was marked fiscalised after
        // the list had been loaded.
        QCOMPARE(rows->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(208, 232, 232));
    }

    // A fiscalised invoice shows on its colour; a locked one does not open.
    void fiscalisedColourAndLockedRefusal()
    {
        Fixture f(data::Driver::Sqlite);
        const QString brdok = f.savedInvoice();
        // Both states are set before the list is shown, so one load is enough to check the colour
        // and the refusal.
        f.s.korvan->exec(u"UPDATE zagfak SET fiskal = '123', stfis = 1, zakljucan = 1 WHERE brdok = ?"_s, {brdok});
        f.show();
        const QAbstractItemModel *rows = f.list->findChild<QTableView *>(u"grid"_s)->model();
        QCOMPARE(rows->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(208, 232, 232));
        f.press(u"Izmena"_s);
        QCOMPARE(f.prompts.messages.back(), std::pair(u"Upozorenje!!!!"_s, u"Faktura je zakljucana!"_s));
        QVERIFY(!f.entry());
    }

    // "Specifikacija" opens the period specification of the list's warehouse.
    void specificationOfTheListsWarehouse()
    {
        Fixture f(data::Driver::Sqlite);
        f.savedInvoice("10");
        f.savedInvoice("0");
        f.show();
        f.press(u"Specifikacija"_s);
        // The form is fetched from the program's forms by name; the cast gives null if something
        // else is open under it.
        auto *spec = qobject_cast<lagerko::Specfak *>(lagerko::programForms().openForm(u"specfak"_s));
        QVERIFY(spec && cameUp(spec));
        QCOMPARE(spec->focusWidget()->objectName(), u"oddat"_s);
        // Both invoices are dated 1 March 2024, so the first day of the period has to count as
        // part of it.
        Fixture::enter(spec, u"01.03.2024"_s);
        Fixture::enter(spec, u"31.03.2024"_s);
        QTest::mouseClick(button(spec, u"Napravi"_s), Qt::LeftButton);
        QCOMPARE(spec->rows().size(), 2);
        QCOMPARE(spec->total(u"svre"_s), Decimal::fromString(u"456.00"));  // 180 + 36 and 200 + 40
        spec->close();
    }
};

QTEST_MAIN(TestFakt)
#include "tst_fakt.moc"
