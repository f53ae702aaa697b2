/*
 * Runs the same typing through the windows of three kinds of stock issue, VRK, KALO and revers,
 * and adds tests of the loan list and of the KALO specification. The Fixture carries the kind and
 * derives from it the list class, the entry's object name and the line table, so one test body
 * serves them all. In these entries a line moves stock when it is written, not at the save, so
 * stock is read back after the steps and again after saving or closing. KALO differs in the price
 * it issues at.
 */
#include "../formtesting.h"
#include "entryhelpers.h"
#include "common/app/application.h"
#include "common/print/layout.h"
#include "common/ui/picklists.h"
#include "lagerko/forms/corrections/specvrk.h"
#include "lagerko/forms/corrections/uivrk.h"
#include "lagerko/forms/corrections/vrk.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

using namespace formtesting;
using namespace Qt::StringLiterals;
using lagerko::IssueKind;

// Lets IssueKind travel as a column of test data and come back through QFETCH. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(lagerko::IssueKind)

namespace {

// The articles have different prices in different places: 100 to sell, 80 in the stock row, and 60
// for A or 40 for B in kalkstav. The value issued therefore shows which price was used.
struct Fixture : Workstation {
    // Kalo and Revers are kept here as Vrk, their common base.
    QPointer<lagerko::Vrk> list;
    IssueKind kind;

    Fixture(data::Driver d, IssueKind k) : Workstation(d), kind(k)
    {
        for (const char *m : {"01", "02"})
            exec(u"INSERT INTO magacin (magacin, naziv) VALUES (?, '')"_s, {txt(m)});
        // The next numbers are therefore 000042 for VRK, 000008 for KALO and 000012 for revers.
        exec(u"INSERT INTO brojac (magacin, vrk, kalo, revers) VALUES ('01', '000041', '000007', '000011')"_s);
        // Tariff 03 is 20 % and tariff 10 is 10 %. Article A has 10 as its own, so the tariff
        // stored with a line of A tells whether the entry kept it.
        exec(u"INSERT INTO tarife (sifra, zbir) VALUES ('03', 20)"_s);
        exec(u"INSERT INTO tarife (sifra, zbir) VALUES ('10', 10)"_s);
        exec(u"INSERT INTO roba (sifrob, naziv, jm, tarifa) VALUES ('A', 'ROBA A', 'KOM', '10')"_s);
        exec(u"INSERT INTO roba (sifrob, naziv, jm, tarifa) VALUES ('B', 'ROBA B', 'KOM', '03')"_s);
        // 10 pieces received and none issued, so 10 can be issued in all.
        for (const char *code : {"A", "B"})
            exec(u"INSERT INTO zalihe (magacin, sifra, ukol, ikol, nabcen, procen) VALUES ('01', ?, 10, 0, 80, 100)"_s, {txt(code)});
        // KALO's newest purchase price of A
        exec(u"INSERT INTO kalkstav (magacin, sifrob, datum, kolicina, ncena) VALUES ('02', 'A', '2024-01-01', 1, 60)"_s);
        // The same for B, at 40.
        exec(u"INSERT INTO kalkstav (magacin, sifrob, datum, kolicina, ncena) VALUES ('02', 'B', '2024-01-01', 1, 40)"_s);
        exec(u"INSERT INTO kupdob (kupdob, naziv) VALUES ('K2', 'POLJOPRIVREDNIK')"_s);
    }
    ~Fixture()
    {
        // The entry names of all three kinds begin with "ui", so one prefix finds whichever is
        // open. They go before the list, and both go before the base closes down.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(u"ui"_s))
                delete w;
        delete list;
    }
    static QString txt(const char *t) { return QString::fromLatin1(t); }
    QString entryName() const
    {
        // These must be the object names the entry windows carry, as openEntry() finds the window
        // by them.
        return kind == IssueKind::Vrk ? u"uivrk"_s : kind == IssueKind::Kalo ? u"uikalo"_s : u"uirev"_s;
    }
    QString lineTable() const { return lagerko::issueTables(kind).lines; }
    void exec(const QString &sql, const QVariantList &binds = {}) const { s.korvan->exec(sql, binds); }
    void openList()
    {
        // The cast gives the branches of the conditional a common pointer type, which new Kalo and
        // new Revers would not have by themselves.
        list = kind == IssueKind::Vrk ? new lagerko::Vrk(s) : kind == IssueKind::Kalo ? static_cast<lagerko::Vrk *>(new lagerko::Kalo(s))
                                                                                      : new lagerko::Revers(s);
        list->show();
        QVERIFY(cameUp(list));
    }
    static void press(QWidget *w, const QString &caption) { QTest::mouseClick(button(w, caption), Qt::LeftButton); }
    ui::DocumentEntry *entry() const { return correctiontesting::openEntry(entryName()); }
    static void typeHere(QWidget *form, const char *box, const QString &text) { correctiontesting::typeHere(form, box, text); }
    // A line typed box by box, then written by Enter on "Upisi stavku".
    static void typeLine(ui::DocumentEntry *e, const QString &code, const QString &qty)
    {
        // The calls follow the way Enter walks through the line. Boxes given empty text keep what
        // the entry offers, and the last name is a button, on which Enter writes the line.
        typeHere(e, "sifrob", code);
        typeHere(e, "kolicina", qty);
        for (const char *box : {"rabat", "tarifa", "cenasapor", "upisistavku"})
            typeHere(e, box, {});
    }
    static void addLine(ui::DocumentEntry *e, const QString &code, const QString &qty)
    {
        // Turns to the lines page first, so a line can be added while the header page is still in
        // front.
        e->showLines();
        press(e, u"UNOS"_s);
        typeLine(e, code, qty);
    }
    QString stock(const char *sifra) const
    {
        // Reads what has been issued, not what is left: "5/500" is 5 pieces issued for 500.
        QSqlQuery q = s.korvan->exec(u"SELECT ikol, ivrednost FROM zalihe WHERE magacin = '01' AND sifra = ?"_s, {txt(sifra)});
        return q.next() ? core::Decimal::fromVariant(q.value(0)).toString() + u'/' + core::Decimal::fromVariant(q.value(1)).toString()
                        : u"none"_s;
    }
    QStringList storedLines() const
    {
        QStringList out;
        // The table name comes from the kind. A stored line reads as code, quantity, price and
        // tariff, such as "A 7 100 03".
        QSqlQuery q = s.korvan->exec(u"SELECT sifrob, kolicina, pcena, tarifa FROM %1 ORDER BY id"_s.arg(lineTable()));
        while (q.next())
            out << q.value(0).toString().trimmed() + u' ' + core::Decimal::fromVariant(q.value(1)).toString() + u' '
                       + core::Decimal::fromVariant(q.value(2)).toString() + u' ' + q.value(3).toString().trimmed();
        return out;
    }
    void standOn(const QString &brdok) const
    {
        auto *g = list->findChild<QTableView *>(u"grid"_s);
        // As in the grid's model, rows are counted from 0 in the order of rows(). An unknown
        // number changes nothing.
        for (int r = 0; r < list->rows().size(); ++r)
            if (list->rows().at(r).value(u"brdok"_s).toString().trimmed() == brdok)
                g->setCurrentIndex(g->model()->index(r, 0));
    }
};

// All kinds run on SQLite, and VRK runs on Postgres as well. A new kind needs a row here and a
// branch in the Fixture's choices.
void kinds()
{
    QTest::addColumn<data::Driver>("driver");
    QTest::addColumn<IssueKind>("kind");
    QTest::newRow("VRK SQLite") << data::Driver::Sqlite << IssueKind::Vrk;
    QTest::newRow("KALO SQLite") << data::Driver::Sqlite << IssueKind::Kalo;
    QTest::newRow("revers SQLite") << data::Driver::Sqlite << IssueKind::Revers;
    QTest::newRow("VRK postgres") << data::Driver::Postgres << IssueKind::Vrk;
}

}  // namespace

class TestVrk : public QObject {
    Q_OBJECT
private slots:
    // Needed by the test that prints a loan; runs once, ahead of the tests.
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // "Nova" typed as a clerk does: the warehouse, the date with its dots,
    // the customer by F1; lines written, changed, deleted, each moving its
    // stock at once; the save stores what the lines issued.
    void aDocumentIsTypedChangedAndSaved_data() { kinds(); }
    void aDocumentIsTypedChangedAndSaved()
    {
        QFETCH(data::Driver, driver);
        QFETCH(IssueKind, kind);
        Fixture f(driver, kind);
        f.openList();
        Fixture::press(f.list, u"Nova"_s);
        ui::DocumentEntry *e = f.entry();
        QVERIFY(e);
        QVERIFY(e->isMaximized());
        // Each is the seeded counter plus one.
        const QString number = kind == IssueKind::Vrk ? u"000042"_s : kind == IssueKind::Kalo ? u"000008"_s : u"000012"_s;
        // The caption ends after "magacin:" because no warehouse has been chosen yet.
        QCOMPARE(e->windowTitle(), lagerko::issueTables(kind).caption + number + u" , magacin:"_s);
        // The header row is there before anything is typed, which keeps the number taken.
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM %1 WHERE brdok = ?"_s.arg(lagerko::issueTables(kind).headers), {number}), u"1"_s);
        // button() finds nothing under this caption: the entry has no such way out.
        QVERIFY(!button(e, u"Odustani"_s));

        // The refusal must leave the focus in this box, or the next typeHere would fail on its
        // name check.
        Fixture::typeHere(e, "magacin", u"77"_s);  // no such warehouse
        QCOMPARE(f.prompts.messages.back().second, u"Zao mi je ali takav magacin ne postoji"_s);
        Fixture::typeHere(e, "magacin", u"01"_s);
        Fixture::typeHere(e, "datum", u"05.03.2024"_s);
        // Answers F1 with customer K2 without opening a window, and is taken out after the key so
        // that later tests do not meet it.
        ui::PickLists::program().add(u"komitenti"_s, u"kupdob"_s, [](QWidget *) {
            return std::optional(data::RegisterRecord{1, {{u"kupdob"_s, u"K2"_s}}});
        });
        QTest::keyClick(e->focusWidget(), Qt::Key_F1);
        ui::PickLists::program().remove(u"komitenti"_s);
        // The pick brings the customer's name along with the code.
        QCOMPARE(e->findChild<QLineEdit *>(u"nazkupdob"_s)->text(), u"POLJOPRIVREDNIK"_s);

        // Nothing is saved yet: the stock read below has moved just by writing the lines.
        Fixture::addLine(e, u"a"_s, u"5"_s);
        Fixture::addLine(e, u"b"_s, u"2"_s);
        const bool kalo = kind == IssueKind::Kalo;
        QCOMPARE(f.stock("A"), kalo ? u"5/300"_s : u"5/500"_s);  // KALO at the newest purchase price 60
        // 2 x 100 = 200 at the selling price, or 2 x 40 = 80 for KALO.
        QCOMPARE(f.stock("B"), kalo ? u"2/80"_s : u"2/200"_s);
        auto *grid = e->lineGrid();
        QCOMPARE(grid->model()->rowCount(), 2);

        // the first line 5 -> 7
        grid->setCurrentIndex(grid->model()->index(0, 0));
        Fixture::press(e, u"Izmena"_s);
        // Enter alone keeps the article, so the change is one of quantity.
        Fixture::typeHere(e, "sifrob", {});
        // 10 pieces came in, so 10.5 is too many even when the 5 of this very line are counted
        // back.
        Fixture::typeHere(e, "kolicina", u"10.5"_s);  // more than there is
        QCOMPARE(f.prompts.messages.back(), std::make_pair(u"Poruka"_s, u"Nema dovoljno robe na lageru!"_s));
        // After the message the focus is still in the quantity box, ready for another number.
        Fixture::typeHere(e, "kolicina", u"7"_s);
        for (const char *box : {"rabat", "tarifa", "cenasapor", "upisistavku"})
            Fixture::typeHere(e, box, {});
        // The old 5 came back before the new 7 went out, so the total is 7 and not 12: 7 x 100 =
        // 700, or 7 x 60 = 420 for KALO.
        QCOMPARE(f.stock("A"), kalo ? u"7/420"_s : u"7/700"_s);
        // Row 1 is the line of B.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        answerModal([&] { Fixture::press(e, u"Brisanje"_s); },
                    [](QDialog *d) { QTest::mouseClick(button(d, u"Da"_s), Qt::LeftButton); });
        QCOMPARE(grid->model()->rowCount(), 1);
        // Deleting the line gave back both quantity and value at once.
        QCOMPARE(f.stock("B"), u"0/0"_s);
        // The caption of the save button differs by kind and is taken from issueTables.
        Fixture::press(e, lagerko::issueTables(kind).save);
        QVERIFY(e->saved());
        // VRK and revers store A at 100 under tariff 03, though the article has 10 of its own.
        // KALO stores the purchase price 60 and keeps 10.
        QCOMPARE(f.storedLines(), QStringList{kalo ? u"A 7 60 10"_s : u"A 7 100 03"_s});
        // The stock is the same as before the save, so saving does not issue the lines a second
        // time.
        QCOMPARE(f.stock("A"), kalo ? u"7/420"_s : u"7/700"_s);
        // No claim on the document is left behind, and below, no row in neupisano.
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM zauzet"_s), u"0"_s);
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM neupisano"_s), u"0"_s);
    }

    // A stored document changed and left by the close box: every move the
    // entry made comes back, its stored lines issue again as stored.
    void theCloseBoxUndoesEveryMove_data() { kinds(); }
    void theCloseBoxUndoesEveryMove()
    {
        QFETCH(data::Driver, driver);
        QFETCH(IssueKind, kind);
        Fixture f(driver, kind);
        const lagerko::IssueTables &t = lagerko::issueTables(kind);
        f.exec(u"INSERT INTO %1 (brdok, magacin, datum, kupdob, obrpor) VALUES ('000005', '01', ?, 'K2', 'D')"_s.arg(t.headers),
               {QDate(2024, 3, 1)});
        // Each text is "code,quantity", split at the comma by section(). The price is 100 for KALO
        // too, unlike the 60 or 40 it would take for a new line.
        for (const char *l : {"A,3", "B,2"})
            f.exec(u"INSERT INTO %1 (brdok, magacin, sifrob, kolicina, pcena, tarifa, stopa) VALUES ('000005', '01', ?, ?, 100, '03', 20)"_s
                       .arg(t.lines),
                   {Fixture::txt(l).section(u',', 0, 0), Fixture::txt(l).section(u',', 1)});
        // Stock is set as if the document had issued its lines: 3 x 100 for A and 2 x 100 for B.
        // These are the figures that closing has to bring back.
        f.exec(u"UPDATE zalihe SET ikol = CASE sifra WHEN 'A' THEN 3 ELSE 2 END, "
               "ivrednost = CASE sifra WHEN 'A' THEN 300 ELSE 200 END"_s);
        f.openList();
        // The list has to stand on the document, as "Izmena" opens the current row.
        f.standOn(u"000005"_s);
        Fixture::press(f.list, u"Izmena"_s);
        ui::DocumentEntry *e = f.entry();
        QVERIFY(e);
        auto *grid = e->lineGrid();
        // "Izmena" and "Brisanje" on the entry work on its lines, so the lines page is brought to
        // the front.
        e->showLines();
        QCOMPARE(grid->model()->rowCount(), 2);
        grid->setCurrentIndex(grid->model()->index(0, 0));
        Fixture::press(e, u"Izmena"_s);
        Fixture::typeHere(e, "sifrob", u"b"_s);  // A -> B: A gets its 3 back
        // Row 0 now issues 1 of B in place of 3 of A.
        Fixture::typeHere(e, "kolicina", u"1"_s);
        for (const char *box : {"rabat", "tarifa", "cenasapor", "upisistavku"})
            Fixture::typeHere(e, box, {});
        QCOMPARE(f.stock("A"), u"0/0"_s);
        // Row 1 is the stored line of 2 B, not the one just changed.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        answerModal([&] { Fixture::press(e, u"Brisanje"_s); },
                    [](QDialog *d) { QTest::mouseClick(button(d, u"Da"_s), Qt::LeftButton); });
        // For KALO, B went from 2/200 to 3/240 with the new piece at 40, and the deleted line took
        // back 2 at its stored 100, leaving 1/40.
        QCOMPARE(f.stock("B"), kind == IssueKind::Kalo ? u"1/40"_s : u"1/100"_s);  // KALO at B's newest purchase price
        QTest::keyClick(e, Qt::Key_Escape);  // no Esc
        QVERIFY(e->isVisible());
        // close() is what the close box calls. Leaving this way has to undo the moves already
        // made, since nothing was saved.
        e->close();
        QVERIFY(!e->isVisible());
        QCOMPARE(f.stock("A"), u"3/300"_s);
        // B is back at its stored 100 a piece for KALO as well, not at the newest purchase price.
        QCOMPARE(f.stock("B"), u"2/200"_s);
        // The stored lines are as they were: neither the change of article nor the deletion
        // reached them.
        QCOMPARE(f.storedLines(), (QStringList{u"A 3 100 03"_s, u"B 2 100 03"_s}));
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM zauzet"_s), u"0"_s);
    }

    // The loan list: yellow while disputed, a right click turns the mark on
    // and off, pink once a note took the loan over; "Proveri" tells what a
    // number still has; "Promena datuma" keeps each loan's term; the print
    // reads the stored lines.
    void theLoanListMarksChecksAndMovesDates()
    {
        Fixture f(data::Driver::Sqlite, IssueKind::Revers);
        const QDate old(2024, 3, 1);
        // The first loan has both marks and a term of 15 days but no lines. The second has no
        // marks, a term of 0 and one line. The checks below rest on these differences.
        f.exec(u"INSERT INTO zagrev (brdok, magacin, datum, kupdob, rokpla, oznaka, sporno) VALUES ('000001', '01', ?, 'K2', 15, 'D', 'D')"_s,
               {old});
        f.exec(u"INSERT INTO zagrev (brdok, magacin, datum, kupdob, rokpla) VALUES ('000002', '01', ?, 'K2', 0)"_s, {old});
        f.exec(u"INSERT INTO revstav (brdok, magacin, sifrob, datum, kolicina, pcena, rabat, stopa) "
               "VALUES ('000002', '01', 'A', ?, 2, 100, 10, 20)"_s,
               {old});
        f.openList();
        QCOMPARE(f.list->windowTitle(), u"Reversi"_s);
        auto *grid = f.list->findChild<QTableView *>(u"grid"_s);
        // Stands on the loan first, so calling it also changes the current row. A cell without a
        // background gives an invalid colour.
        const auto colour = [&](const QString &brdok) {
            f.standOn(brdok);
            return grid->currentIndex().siblingAtColumn(3).data(Qt::BackgroundRole).value<QColor>();
        };
        // This loan carries oznaka too, so yellow goes before pink.
        QCOMPARE(colour(u"000001"_s), QColor(248, 250, 171));
        f.standOn(u"000001"_s);
        // The point is in the viewport's coordinates, which is why the event is sent to the
        // viewport and not to the grid.
        const QPoint cell = grid->visualRect(grid->currentIndex().siblingAtColumn(2)).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, cell, grid->viewport()->mapToGlobal(cell));
        QApplication::sendEvent(grid->viewport(), &click);
        // COALESCE and trimmed() let the cleared mark be NULL or blank.
        QCOMPARE(f.value(u"SELECT COALESCE(sporno, '') FROM zagrev WHERE brdok = '000001'"_s).trimmed(), QString());
        // With the dispute off, the oznaka mark shows through.
        QCOMPARE(colour(u"000001"_s), QColor(255, 196, 196));
        QVERIFY(!colour(u"000002"_s).isValid());

        // The messages are cleared first, so the list returned holds just what this one check
        // told.
        const auto check = [&](const QString &typed) {
            f.prompts.messages.clear();
            answerModal([&] { Fixture::press(f.list, u"Proveri"_s); }, [&](QDialog *d) {
                QTest::keyClicks(d->findChild<QLineEdit *>(), typed);
                QTest::mouseClick(button(d, u"Nadji"_s), Qt::LeftButton);
            });
            QStringList told;
            for (const auto &[title, text] : f.prompts.messages)
                told << title + u": "_s + text;
            return told;
        };
        QCOMPARE(check(u"000002"_s), (QStringList{u"Poruka: Ima zaglavlje"_s, u"Poruka: Ima stavke"_s}));
        // It has a header but no lines, so one message comes and not two.
        QCOMPARE(check(u"000001"_s), QStringList{u"Poruka: Ima zaglavlje"_s});
        // A number that is not stored brings no message at all.
        QCOMPARE(check(u"000077"_s), QStringList());

        answerModal([&] { Fixture::press(f.list, u"Promena datuma"_s); }, [&](QDialog *d) {
            QCOMPARE(d->windowTitle(), u"Promena datuma na reversu"_s);
            // The dialog must be active before typing, as typeHere goes by the focus inside it.
            QVERIFY(QTest::qWaitForWindowActive(d));
            // The first date picks the loans to move, and the second is the date they get. Both
            // seeded loans are of 1 March.
            Fixture::typeHere(d, "stari", u"01.03.2024"_s);
            Fixture::typeHere(d, "novi", u"20.03.2024"_s);
            QTest::mouseClick(button(d, u"Prihvati"_s), Qt::LeftButton);
        });
        // The due date is worked out anew from the term: 20 March plus 15 days is 4 April.
        QCOMPARE(f.value(u"SELECT valuta FROM zagrev WHERE brdok = '000001'"_s), u"2024-04-04"_s);
        // With a term of 0 the loan falls due on its new date.
        QCOMPARE(f.value(u"SELECT valuta FROM zagrev WHERE brdok = '000002'"_s), u"2024-03-20"_s);
        // The lines carry a date of their own and have to move with the header.
        QCOMPARE(f.value(u"SELECT datum FROM revstav WHERE brdok = '000002'"_s), u"2024-03-20"_s);

        f.standOn(u"000002"_s);
        const QString text = previewedText([&] { Fixture::press(f.list, u"Stampanje"_s); });
        // The stored line is 2 x 100 less 10 %, which makes 180.00.
        QVERIFY2(text.contains(u"REVERS broj 000002"_s) && text.contains(u"ROBA A"_s) && text.contains(u"180.00"_s),
                 qPrintable(text));
    }

    // "Specifikacija KALA/ISTEKA/REPREZENTACIJE": the period typed with its
    // dots, "Napravi", its five totals.
    void theKaloSpecificationShowsItsFiveTotals()
    {
        Fixture f(data::Driver::Sqlite, IssueKind::Kalo);
        // Each text is "number,date". The third document is of 1 April, a day past the period
        // typed below, so it must not be counted.
        for (const char *doc : {"000001,2024-03-05", "000002,2024-03-09", "000003,2024-04-01"}) {
            const QStringList d = Fixture::txt(doc).split(u',');
            f.exec(u"INSERT INTO zagkalo (brdok, magacin, datum, kupdob) VALUES (?, '01', ?, 'K2')"_s, {d[0], QDate::fromString(d[1], Qt::ISODate)});
            // 3 x 10.005 = 30.015 is chosen to need rounding: rounded for each document the two
            // make 60.04, while rounding just the sum would give 60.03.
            f.exec(u"INSERT INTO kalostav (brdok, magacin, sifrob, kolicina, ncena, npcena, stopa) VALUES (?, '01', 'A', 3, 10.005, 12, 20)"_s,
                   {d[0]});
        }
        // Declared after `f`, so it is destroyed before the session it reads from.
        lagerko::Speckalo w(f.s);
        w.show();
        QVERIFY(cameUp(&w));
        QCOMPARE(w.windowTitle(), u"Specifikacija KALA/ISTEKA/REPREZENTACIJE"_s);
        int i = 0;
        // The counter steps through the box names together with the texts, so both lists must keep
        // the same order.
        for (const QString &text : {u"01"_s, u"01.03.2024"_s, u"31.03.2024"_s}) {
            auto *box = w.findChild<QLineEdit *>(QStringList{u"magacin"_s, u"oddat"_s, u"dodat"_s}[i++]);
            // The focus is set by hand here, so this test does not check the order in which Enter
            // walks the boxes.
            box->setFocus();
            Fixture::typeHere(&w, qPrintable(box->objectName()), text);
        }
        QTest::mouseClick(button(&w, u"Napravi"_s), Qt::LeftButton);
        QCOMPARE(w.rows().size(), 2);
        // per document: 30.02 purchase (30.015 rounded), 36 at stock price, VAT 6.00, 36.02 with VAT
        QCOMPARE(w.total(u"snab"_s), core::Decimal::fromString(u"60.04"_s));
        // 3 x 12 = 36 for each of the two documents.
        QCOMPARE(w.total(u"sprod"_s), core::Decimal(72));
        // The difference between the two totals: 72 - 60.04 = 11.96.
        QCOMPARE(w.total(u"sraz"_s), core::Decimal::fromString(u"11.96"_s));
        // 20 % of 30.02 is 6.004, rounded to 6.00 for each document.
        QCOMPARE(w.total(u"spdv"_s), core::Decimal::fromString(u"12.00"_s));
        // 30.02 + 6.00 = 36.02, taken twice.
        QCOMPARE(w.total(u"ssapdv"_s), core::Decimal::fromString(u"72.04"_s));
    }
};

// Builds the application before the tests, as widgets need it, and hands the number of failures
// back as the exit code.
int main(int argc, char **argv)
{
    app::Application a(argc, argv);
    TestVrk t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_vrk.moc"
