/*
 * Drives the VRD and LOM windows by clicks and keys, as a clerk would, then compares the boxes,
 * the printed text and the stored rows with figures worked out by hand. A Fixture seeds the tables
 * through its session, the list window is opened on that session, and the entry is picked up from
 * the top-level windows once a button has opened it. Results are read back by SQL over the same
 * session. Typing follows the focus, so the boxes must be named in the order in which Enter walks
 * through them.
 */
#include "../formtesting.h"
#include "entryhelpers.h"
#include "common/app/application.h"
#include "common/print/layout.h"
#include "common/ui/documententry.h"
#include "common/ui/picklists.h"
#include "common/ui/reportwindow.h"
#include "lagerko/forms/corrections/vrd.h"
#include "lagerko/proc/corrections/receiptcorrection.h"
#include "common/trade/editclaim.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// Warehouse 01 starts with counters and 20 pieces of A worth 2000. The expected numbers and
// amounts in the tests are worked out from these rows, so a changed seed changes them too.
struct Fixture : Workstation {
    // Also holds a Lom, which is a Vrd. The QPointer turns null if the window is deleted
    // elsewhere, so the delete in the destructor then does nothing.
    QPointer<lagerko::Vrd> list;

    explicit Fixture(data::Driver d) : Workstation(d)
    {
        for (const char *m : {"01", "02"})
            exec(u"INSERT INTO magacin (magacin, naziv) VALUES (?, ?)"_s, {txt(m), u"MAGACIN "_s + txt(m)});
        // The next VRD of 01 is therefore 000042, and the first LOM is 000008.
        exec(u"INSERT INTO brojac (magacin, vrd, lom) VALUES ('01', '000041', '000007')"_s);
        exec(u"INSERT INTO brojac (magacin) VALUES ('02')"_s);
        exec(u"INSERT INTO roba (sifrob, naziv, jm, tarifa) VALUES ('A', 'KLIPOVI', 'kom', '20')"_s);
        // This article has no row in zalihe, so a receipt of it has to create one. Its code is 13
        // characters long, to show that the box takes them all.
        exec(u"INSERT INTO roba (sifrob, naziv, jm, tarifa) VALUES ('B1234567890XY', 'FILTER ULJA', 'kom', '20')"_s);
        exec(u"INSERT INTO tarife (sifra, opis, zbir) VALUES ('20', 'OPSTA STOPA', 20)"_s);
        exec(u"INSERT INTO kupdob (kupdob, naziv, adresa, mesto, pdv) VALUES ('000007', 'DOBAVLJAC DOO', 'GLAVNA 1', 'NIS', 'D')"_s);
        // 20 pieces at 100 make the value 2000. The price 100 is what a new line of A is offered,
        // and 120 is its selling price.
        exec(u"INSERT INTO zalihe (magacin, sifra, ukol, uvrednost, nabcen, procen) VALUES ('01', 'A', 20, 2000, 100, 120)"_s);
    }
    // This body runs before the Workstation base is destroyed, so the windows go while the session
    // they work on still exists.
    ~Fixture()
    {
        // topLevelWidgets() gives back a list by value, so deleting a window does not disturb the
        // loop. Entries are separate top-level windows and are looked up by object name.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"uivrd"_s)
                delete w;
        delete list;
    }
    static QString txt(const char *t) { return QString::fromLatin1(t); }
    void exec(const QString &sql, const QVariantList &binds = {}) const { s.korvan->exec(sql, binds); }
    void openList()
    {
        list = new lagerko::Vrd(s);
        list->show();
        // A failed QVERIFY returns from this helper, not from the test that called it.
        QVERIFY(cameUp(list));
    }
    static void press(QWidget *w, const QString &caption) { QTest::mouseClick(button(w, caption), Qt::LeftButton); }
    // The entry open beside the list, come to the front.
    static ui::DocumentEntry *entry() { return correctiontesting::openEntry(u"uivrd"_s); }
    static void typeHere(QWidget *form, const char *box, const QString &text) { correctiontesting::typeHere(form, box, text); }
    void standOn(const QString &brdok) const
    {
        // The row index in rows() is used as the row of the grid's model, so both must be in the
        // same order. A number that is not in the list leaves the current row as it was.
        auto *g = list->findChild<QTableView *>(u"grid"_s);
        for (int r = 0; r < list->rows().size(); ++r)
            if (list->rows().at(r).value(u"brdok"_s).toString().trimmed() == brdok)
                g->setCurrentIndex(g->model()->index(r, 0));
    }
    QString stock(const char *sifra) const
    {
        // Gives quantity and value of the article in warehouse 01, such as "20 2000", or "none"
        // where there is no stock row. Going through Decimal gives the same text whichever type
        // the driver returns.
        QSqlQuery q = s.korvan->exec(u"SELECT ukol, uvrednost FROM zalihe WHERE magacin = '01' AND sifra = ?"_s, {txt(sifra)});
        if (!q.next())
            return u"none"_s;
        return core::Decimal::fromVariant(q.value(0)).toString() + u' ' + core::Decimal::fromVariant(q.value(1)).toString();
    }
    QStringList storedLines() const
    {
        QStringList out;
        // Takes the lines of all documents in the order they were written, so a test that expects
        // one line also proves that no other was stored.
        QSqlQuery q = s.korvan->exec(u"SELECT sifrob, magacin, kolicina, ncena, marza, pcena, dobcen, porez, zavtros FROM vrdstav ORDER BY id"_s);
        while (q.next()) {
            QStringList f{q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
            for (int i = 2; i < 9; ++i)
                f << core::Decimal::fromVariant(q.value(i)).toString();
            out << f.join(u' ');
        }
        return out;
    }
    // A LOM of 01 saved as its entry saves it: -1 of A at 100, VAT 20 %.
    QString savedLom(const QDate &datum)
    {
        // Takes the next LOM number from the counter, so repeated calls in one test give 000008,
        // 000009 and 000010.
        std::optional<lagerko::CorrectionHeader> h = lagerko::openNewCorrection(s, lagerko::CorrectionKind::Lom, u"01"_s);
        lagerko::CorrectionLineEntry e{.sifrob = u"A"_s, .tarifa = u"20"_s, .stopa = 20, .kolicina = -1, .ncena = 100, .pcena = 120};
        // The line is computed from the header as it was opened; date and supplier are filled in
        // afterwards, before the save.
        lagerko::Correction c{*h, {*lagerko::correctionLine(*h, e)}};
        c.header.datum = datum;
        c.header.kupdob = u"000007"_s;
        lagerko::saveCorrection(s, c);
        return c.header.brdok;
    }
    QString current() const
    {
        // "none" means that the list has no current row, which is how a failed search shows
        // itself.
        const std::optional<QVariantMap> row = list->currentRow();
        return row ? row->value(u"brdok"_s).toString().trimmed() : u"none"_s;
    }
    // A stored VRD 000050 of 01 with one line of -2 of A at 100.
    void storedDocument()
    {
        // The header's nvred of -200 is the line's -2 times 100.
        exec(u"INSERT INTO zagvrd (brdok, magacin, datum, kupdob, nazdob, nvred) VALUES ('000050', '01', ?, '000007', 'DOBAVLJAC DOO', -200)"_s,
             {QDate(2024, 3, 1)});
        exec(u"INSERT INTO vrdstav (brdok, magacin, sifrob, datum, kolicina, ncena, pcena) VALUES ('000050', '01', 'A', ?, -2, 100, 120)"_s,
             {QDate(2024, 3, 1)});
        // Stock is set as if the document had already been posted: 20 - 2 = 18 pieces and 2000 -
        // 200 = 1800. Without this, saving it again unchanged could not be checked against the
        // right figures.
        exec(u"UPDATE zalihe SET ukol = 18, uvrednost = 1800 WHERE sifra = 'A'"_s);
    }
};

}  // namespace

class TestVrd : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so the layouts can be found by the time a test prints.
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // "Nova" typed as a clerk does: the header with its dates, F1 for the
    // article, Enter through the boxes; two lines written, one deleted, saved.
    void aNewVrdIsTypedAndSaved_data() { engines(); }
    void aNewVrdIsTypedAndSaved()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.openList();
        Fixture::press(f.list, u"Nova"_s);
        ui::DocumentEntry *e = Fixture::entry();
        QVERIFY(e);
        // The counter stood at 000041, so opening the entry has already taken 000042.
        QCOMPARE(e->windowTitle(), u"VRD - storno ulaza:000042 , magacin:01"_s);
        // The header is stored as soon as the entry opens, before anything is typed. That is what
        // holds the number.
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM zagvrd WHERE brdok = '000042'"_s), u"1"_s);
        Fixture::typeHere(e, "magacin", u"01"_s);
        Fixture::typeHere(e, "datum", u"05.03.2024"_s);
        Fixture::typeHere(e, "kupdob", u"000007"_s);
        // Leaving the kupdob box looks the supplier up and fills in the name.
        QCOMPARE(e->findChild<QLineEdit *>(u"nazdob"_s)->text(), u"DOBAVLJAC DOO"_s);
        Fixture::typeHere(e, "valuta", u"05.04.2024"_s);
        Fixture::typeHere(e, "zavisni", u"12.5"_s);
        Fixture::typeHere(e, "danska", u"1000"_s);
        Fixture::typeHere(e, "brdoki", u"F-17/24"_s);
        Fixture::typeHere(e, "datrac", u"04.03.2024"_s);
        // Enter on the last header box turns to the lines page and puts the focus on the new-line
        // button, so the next Return presses that button.
        QCOMPARE(e->currentPage(), e->linesPage());
        QCOMPARE(e->focusWidget(), static_cast<QWidget *>(e->newLineButton()));

        // the first line: A through F1, its prices from the stock row
        QTest::keyClick(e->focusWidget(), Qt::Key_Return);
        // F1 asks the registered pick list, which here answers at once with article A and opens no
        // window. It is taken out again right after the key, so that it does not answer in later
        // tests.
        ui::PickLists::program().add(u"roba"_s, u"sifrob"_s, [](QWidget *) {
            return std::optional(data::RegisterRecord{1, {{u"sifrob"_s, u"A"_s}}});
        });
        QTest::keyClick(e->focusWidget(), Qt::Key_F1);
        ui::PickLists::program().remove(u"roba"_s);
        QCOMPARE(e->findChild<QLineEdit *>(u"sifrob"_s)->text().trimmed(), u"A"_s);
        // Empty text just presses Enter: the picked code stays, and leaving the box fills in the
        // name.
        Fixture::typeHere(e, "sifrob", {});
        QCOMPARE(e->findChild<QLineEdit *>(u"naziv"_s)->text(), u"KLIPOVI"_s);
        Fixture::typeHere(e, "kolicina", u"-5"_s);
        // Enter alone accepts what each box offers. The purchase price becomes the stock row's
        // 100, so the line is worth -5 x 100 = -500.
        for (const char *box : {"dobcen", "rabat", "ncena", "nabvre", "tarifa", "pcena"})
            Fixture::typeHere(e, box, {});
        // Focus is back on the button after the last box, so the line has been written and another
        // can follow.
        QCOMPARE(e->focusWidget(), static_cast<QWidget *>(e->newLineButton()));

        // the second: all 13 characters typed, the purchase price from the invoice price less the rabat
        QTest::keyClick(e->focusWidget(), Qt::Key_Return);
        // Typed in small letters; the stored line further down has the code in capitals.
        Fixture::typeHere(e, "sifrob", u"b1234567890xy"_s);
        Fixture::typeHere(e, "kolicina", u"2"_s);
        Fixture::typeHere(e, "dobcen", u"200"_s);
        Fixture::typeHere(e, "rabat", u"10"_s);
        // 200 less 10 % is 180, worked out when the rabat box is left.
        QCOMPARE(e->findChild<QLineEdit *>(u"ncena"_s)->text(), u"180.0000000"_s);
        for (const char *box : {"ncena", "nabvre", "tarifa"})
            Fixture::typeHere(e, box, {});
        // The selling price is typed here, as this article has no stock row with a price of its
        // own.
        Fixture::typeHere(e, "pcena", u"270"_s);
        auto *grid = e->lineGrid();
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(e->total(u"snvre"_s), core::Decimal(-140));  // -500 + 360

        // the first line deleted with F8, after upitaj
        grid->setCurrentIndex(grid->model()->index(0, 0));
        // F8 is sent to the grid, and it deletes the current row, so both row and focus are set
        // first.
        grid->setFocus();
        // The key opens a modal question that blocks until it is answered, so the answer is handed
        // over together with the action.
        answerModal([&] { QTest::keyClick(grid, Qt::Key_F8); },
                    [](QDialog *d) { QTest::mouseClick(button(d, u"Da"_s), Qt::LeftButton); });
        QCOMPARE(grid->model()->rowCount(), 1);

        Fixture::press(e, u"Upisi vrd"_s);
        QVERIFY(e->saved());
        // One line is left: 2 pieces at 180, with a margin of 50 % giving 270. The final 12.5
        // equals the zavisni typed in the header.
        QCOMPARE(f.storedLines(), QStringList{u"B1234567890XY 01 2 180 50 270 200 30 12.5"_s});
        // The save created the missing stock row: 2 x 180 = 360.
        QCOMPARE(f.stock("B1234567890XY"), u"2 360"_s);
        // The line of A was deleted before the save, so its stock is as seeded.
        QCOMPARE(f.stock("A"), u"20 2000"_s);
        QSqlQuery h = f.s.korvan->exec(u"SELECT kupdob, nazdob, nvred, pvred, porez, zavisni, danska, brdoki FROM zagvrd WHERE brdok = '000042'"_s);
        QVERIFY(h.next());
        QCOMPARE(h.value(0).toString().trimmed() + u' ' + h.value(1).toString().trimmed(), u"000007 DOBAVLJAC DOO"_s);
        QStringList amounts;
        for (int i = 2; i < 7; ++i)
            amounts << core::Decimal::fromVariant(h.value(i)).toString();
        // 360 is 2 x 180, 540 is 2 x 270 and 72 is 20 % of 360; the last two amounts are as typed.
        QCOMPARE(amounts.join(u' '), u"360 540 72 12.5 1000"_s);
        QCOMPARE(h.value(7).toString().trimmed(), u"F-17/24"_s);
        // zauzet holds the claims on open documents, so an empty table means that the save gave
        // the claim back.
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM zauzet"_s), u"0"_s);
    }

    // Left with Esc at once: no stock moves, the number stays used by its bare header.
    void aNewEntryLeftWithEscKeepsItsBareHeader()
    {
        Fixture f(data::Driver::Sqlite);
        f.openList();
        Fixture::press(f.list, u"Nova"_s);
        ui::DocumentEntry *e = Fixture::entry();
        QVERIFY(e);
        QTest::keyClick(e->focusWidget(), Qt::Key_Escape);
        // Retried until no visible unsaved entry is found, as the window need not be gone the
        // moment the key returns.
        QTRY_VERIFY(!Fixture::entry());
        // COALESCE lets the warehouse be either NULL or blank; the date must be NULL.
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM zagvrd WHERE brdok = '000042' AND COALESCE(magacin, '') = '' AND datum IS NULL"_s), u"1"_s);
        // The counter does not go back, so the next document would get 000043.
        QCOMPARE(f.value(u"SELECT vrd FROM brojac WHERE magacin = '01'"_s), u"000042"_s);
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM vrdstav"_s), u"0"_s);
        QCOMPARE(f.stock("A"), u"20 2000"_s);
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM zauzet"_s), u"0"_s);
        // The bare header still shows as a row in the list.
        QCOMPARE(f.list->rows().size(), 1);
    }

    // "Izmena" and "Brisanje" with a wrong master password open, claim and
    // delete nothing; a document open on another workstation is refused.
    void changesAskTheMasterPasswordAndTheClaim_data() { engines(); }
    void changesAskTheMasterPasswordAndTheClaim()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        // Stored before the list is opened, so that the list has it among its rows.
        f.storedDocument();
        f.openList();
        f.standOn(u"000050"_s);
        // onMasterPassword is not set yet, and the password counts as wrong.
        Fixture::press(f.list, u"Izmena"_s);
        QVERIFY(!Fixture::entry());
        QCOMPARE(f.prompts.masterPasswordAsked, 1);
        QCOMPARE(f.prompts.messages.back(), std::make_pair(u"Upozorenje!!!!"_s, u"Niste ovlasceni da radite izmenu VRD-a!"_s));
        Fixture::press(f.list, u"Brisanje"_s);
        // The counter runs on through the test, so 2 means that deleting asked again and did not
        // rely on the earlier question.
        QCOMPARE(f.prompts.masterPasswordAsked, 2);
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM vrdstav"_s), u"1"_s);
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM zauzet"_s), u"0"_s);

        // A second session on the same installation, with a workstation id of its own, plays the
        // colleague who has the document open.
        lagerko::Session other;
        lagerko::startData(other, f.inst.addWorkstation(u"druga"_s));
        RecordingPrompts otherPrompts;
        other.prompts = &otherPrompts;
        // The claim names the table and the number. It comes back empty when it cannot be had,
        // hence the check before it is used.
        std::optional<lagerko::EditClaim> held = lagerko::EditClaim::take(other, u"zagvrd"_s, QString(), u"000050"_s);
        QVERIFY(held);
        // From here the password is right, so a refusal can come from the claim alone.
        f.prompts.onMasterPassword = [] { return true; };
        Fixture::press(f.list, u"Izmena"_s);
        QVERIFY(!Fixture::entry());
        // The refusal has to tell the clerk which workstation holds the document.
        QVERIFY2(f.prompts.messages.back().second.contains(lagerko::workstationId(other)),
                 qPrintable(f.prompts.messages.back().second));
        // Must come before the next "Izmena", which would otherwise be refused again.
        held->release();

        // free again: it opens with its stored line, and its save moves nothing
        f.standOn(u"000050"_s);
        Fixture::press(f.list, u"Izmena"_s);
        ui::DocumentEntry *e = Fixture::entry();
        QVERIFY(e);
        QCOMPARE(e->lineGrid()->model()->rowCount(), 1);
        Fixture::press(e, u"Upisi vrd"_s);
        QVERIFY(e->saved());
        // The line of -2 is already in these figures, so a second posting would show as 16 1600.
        QCOMPARE(f.stock("A"), u"18 1800"_s);
        // The second session is closed while the installation inside `f` still exists.
        lagerko::closeData(other);
    }

    // The LOM list in number order: "Nadji dokument" stands on the number
    // typed and stays so; "Stampanje rashoda" prints the write-off record;
    // "Specifikacija" opens the breakage of a period.
    void theLomListFindsPrintsAndSpecifies()
    {
        Fixture f(data::Driver::Sqlite);
        // The numbers run against the dates on purpose: 000008 is of 9 March, 000009 of 5 March
        // and 000010 of 2 April.
        f.savedLom(QDate(2024, 3, 9));
        f.savedLom(QDate(2024, 3, 5));
        f.savedLom(QDate(2024, 4, 2));
        // Opened by hand, because openList() makes a Vrd.
        f.list = new lagerko::Lom(f.s);
        f.list->show();
        QVERIFY(cameUp(f.list));
        QCOMPARE(f.list->windowTitle(), u"LOM - storno ulaza"_s);
        QCOMPARE(f.current(), u"000010"_s);  // the last number
        // Presses the button, then types the number into the dialog's box and confirms it there.
        const auto find = [&f](const QString &typed) {
            answerModal([&] { Fixture::press(f.list, u"Nadji dokument"_s); }, [&](QDialog *d) {
                QTest::keyClicks(d->findChild<QLineEdit *>(), typed);
                QTest::mouseClick(button(d, u"Nadji"_s), Qt::LeftButton);
            });
        };
        find(u"000008"_s);
        QCOMPARE(f.current(), u"000008"_s);
        // 000008 is the lowest of the three numbers, so in number order it stays the first row.
        QCOMPARE(f.list->rows().first().value(u"brdok"_s).toString().trimmed(), u"000008"_s);
        find(u"000077"_s);
        // An unknown number leaves no current row, not the one found before.
        QCOMPARE(f.current(), u"none"_s);
        // Printing works on the current row, so the list must stand on a real document again.
        find(u"000009"_s);

        const QString text = previewedText([&] { Fixture::press(f.list, u"Stampanje rashoda"_s); });
        QVERIFY2(text.contains(u"Zapisnik o rashodu robe - lom broj 000009"_s), qPrintable(text));
        // The amount is -1 piece at 100.
        QVERIFY2(text.contains(u"KLIPOVI"_s) && text.contains(u"-100.00"_s), qPrintable(text));

        Fixture::press(f.list, u"Specifikacija"_s);
        ui::ReportWindow *spec = nullptr;
        // The specification is a top-level window of its own and is found by its object name.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"speclom"_s && w->isVisible())
                spec = static_cast<ui::ReportWindow *>(w);
        QVERIFY(spec && cameUp(spec));
        QCOMPARE(spec->windowTitle(), u"Specifikacija loma"_s);
        // The focus has to start in this box, or the first typeHere below would fail.
        QCOMPARE(spec->focusWidget()->objectName(), u"magacin"_s);
        Fixture::typeHere(spec, "magacin", u"01"_s);
        Fixture::typeHere(spec, "oddat", u"01.03.2024"_s);
        Fixture::typeHere(spec, "dodat", u"31.03.2024"_s);
        QTest::mouseClick(button(spec, u"Napravi"_s), Qt::LeftButton);
        QStringList rows;
        for (const QVariantMap &r : spec->rows())
            rows << r.value(u"brdok"_s).toString() + u' ' + core::Decimal::fromVariant(r.value(u"ncena"_s)).toString() + u' '
                        + core::Decimal::fromVariant(r.value(u"porez"_s)).toString();
        // Ordered by date, so 000009 of 5 March comes before 000008 of 9 March, and 000010 of
        // April falls outside the period. The tax is 20 % of -100.
        QCOMPARE(rows, (QStringList{u"000009 -100 -20"_s, u"000008 -100 -20"_s}));
        // The fixture deletes its list and the uivrd windows, not this one.
        delete spec;
    }
};

// The application object must exist before a widget is made, so it is built first and outlives the
// tests. qExec returns the number of failures, which becomes the exit code. The .moc include below
// is needed because the class with Q_OBJECT stands in this source file.
int main(int argc, char **argv)
{
    app::Application a(argc, argv);
    TestVrd t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_vrd.moc"
