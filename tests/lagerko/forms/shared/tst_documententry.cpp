/*
 * Takes the entry window through its life with simulated keys and clicks: typing, saving, being
 * refused, leaving and claiming. Each test makes a Fixture, gets an Entry from open(), works it,
 * and compares the grid, totals, prompts and tables. The Fixture keeps the entries it opened until
 * it is destroyed, so a closed entry can still be asked about its session. Keys go to whichever
 * box has the focus, so the window has to be active before anything is typed. Tests with a _data()
 * companion run once for each row that engines() supplies.
 */
#include "fakedocument.h"

#include "common/app/application.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>

using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

struct Fixture : Workstation {
    // Destroyed before the Workstation base, so the entries and their sessions go while the
    // session s they refer to still exists.
    std::vector<std::unique_ptr<fake::Entry>> entries;

    explicit Fixture(data::Driver d) : Workstation(d)
    {
        for (const char *code : {"01", "02"})
            s.korvan->exec(u"INSERT INTO magacin (magacin, naziv) VALUES (?, '')"_s, {QString::fromLatin1(code)});
    }
    static ui::DocumentContext newDocument(const char *magacin)
    {
        return {ui::DocumentContext::Mode::New, {u"mszagkalk"_s, QString::fromLatin1(magacin), {}}, {}};
    }
    // The warehouse is fixed at 01, so a test that opens a stored document has to put it there.
    static ui::DocumentContext stored(const char *brdok)
    {
        return {ui::DocumentContext::Mode::Change, {u"mszagkalk"_s, u"01"_s, QString::fromLatin1(brdok)}, {}};
    }
    // The entry started and shown, or nullptr when it did not start.
    fake::Entry *open(const ui::DocumentContext &c)
    {
        auto e = std::make_unique<fake::Entry>(s, c);
        // When the start fails, the unique_ptr destroys the entry on return and nothing is added
        // to entries.
        if (!e->start())
            return nullptr;
        e->show();
        if (!fake::activate(e.get()))
            qWarning("entry not active");
        entries.push_back(std::move(e));
        return entries.back().get();
    }
    static void enter(QWidget *form, const QString &text) { formtesting::typeAndEnter(form, text); }
    // "Unos stavke" and a line typed box by box; leaving the price writes it.
    static void addLine(fake::Entry *e, const QString &code, const QString &qty, const QString &price)
    {
        if (!fake::activate(e))
            qWarning("entry not active");
        e->showLines();
        // Return on the button starts a line, and lineStarted() puts the focus into the code box.
        // Each Enter then moves one box on, and the one in the price box leaves it, which commits
        // the line.
        QTest::keyClick(e->newLineButton(), Qt::Key_Return);
        enter(e, code);
        enter(e, qty);
        enter(e, price);
    }
    static QTableView *grid(const QWidget *e) { return e->findChild<QTableView *>(u"grid"_s); }
    static void clickLine(const QWidget *e, int row)
    {
        QTableView *g = grid(e);
        // visualRect() is in the coordinates of the viewport, so the click has to go to the
        // viewport and not to the table view.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, 1)).center());
    }
    static QStringList shown(const QWidget *e)
    {
        // The cells are read as the grid formats them, so the expected texts carry the decimals:
        // "1 A1 10.000 94.50000".
        QStringList rows;
        const QAbstractItemModel *m = grid(e)->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            rows << cells.join(u' ');
        }
        return rows;
    }
    static QString totalShown(const QWidget *e) { return e->findChild<QLineEdit *>(u"snvre"_s)->text(); }
    static void answer(const std::function<void()> &open, const QString &button)
    {
        // A modal question holds up the action that raised it, so the reply is handed over
        // together with the action and not given after it.
        answerModal(open, [button](QDialog *d) { QTest::mouseClick(formtesting::button(d, button), Qt::LeftButton); });
    }
    int storedLines() const { return s.korvan->scalar(u"SELECT COUNT(*) FROM mskalkstav"_s).toInt(); }
};

}  // namespace

class TestDocumentEntry : public QObject {
    Q_OBJECT
private slots:
    // The header typed box by box hands over to the lines page; lines are
    // added, changed and deleted (F8) with the totals following.
    void linesAreAddedChangedAndDeleted_data() { engines(); }
    void linesAreAddedChangedAndDeleted()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        fake::Entry *e = f.open(Fixture::newDocument("01"));
        QVERIFY(e);
        // The number is there before anything is typed, because openDocument() draws it and stores
        // the header.
        QCOMPARE(e->windowTitle(), u"Probni dokument:000001 , magacin:01"_s);
        e->showHeader();
        QCOMPARE(e->focusWidget()->objectName(), u"datum"_s);
        Fixture::enter(e, u"15.03.2026"_s);
        Fixture::enter(e, u"k1"_s);
        Fixture::enter(e, u"16.03.2026"_s);  // leaving "Od datuma:" goes to the lines
        QCOMPARE(e->currentPage(), e->linesPage());
        QCOMPARE(e->focusWidget(), e->newLineButton());

        // The code is typed in lower case and expected as A1. The amount is 10 * 94.5 = 945.00,
        // and the second line adds 2 * 10 for 965.00.
        Fixture::addLine(e, u"a1"_s, u"10"_s, u"94.5"_s);
        QCOMPARE(Fixture::shown(e), QStringList{u"1 A1 10.000 94.50000"_s});
        QCOMPARE(Fixture::totalShown(e), u"945.00"_s);
        QCOMPARE(e->focusWidget(), e->newLineButton());
        Fixture::addLine(e, u"b2"_s, u"2"_s, u"10"_s);
        QCOMPARE(Fixture::totalShown(e), u"965.00"_s);

        // leaving the price again writes the same line again, not a third one
        auto *price = e->findChild<QLineEdit *>(u"ncena"_s);
        price->setFocus();
        QTest::keyClick(price, Qt::Key_Tab);
        QCOMPARE(Fixture::shown(e).size(), 2);

        Fixture::clickLine(e, 0);
        QTest::mouseClick(button(e, u"Izmena stavke"_s), Qt::LeftButton);
        QCOMPARE(e->focusWidget()->objectName(), u"sifrob"_s);
        QCOMPARE(e->findChild<QLineEdit *>(u"kolicina"_s)->text(), u"10.000"_s);
        // Return leaves the code as it was, 12 replaces the quantity, and Return in the price box
        // commits with 94.5 unchanged. The total becomes 12 * 94.5 + 20 = 1,154.00.
        QTest::keyClick(e->focusWidget(), Qt::Key_Return);
        Fixture::enter(e, u"12"_s);
        QTest::keyClick(e->focusWidget(), Qt::Key_Return);
        QCOMPARE(Fixture::shown(e), (QStringList{u"1 A1 12.000 94.50000"_s, u"2 B2 2.000 10.00000"_s}));
        QCOMPARE(Fixture::totalShown(e), u"1,154.00"_s);

        Fixture::clickLine(e, 0);
        QVERIFY(Fixture::grid(e)->hasFocus());
        Fixture::answer([&] { QTest::keyClick(Fixture::grid(e), Qt::Key_F8); }, u"NE"_s);
        QCOMPARE(Fixture::shown(e).size(), 2);
        QVERIFY(fake::activate(e));  // again after the question
        // With the first line gone, B2 moves up and its number changes from 2 to 1.
        Fixture::answer([&] { QTest::keyClick(Fixture::grid(e), Qt::Key_F8); }, u"Da"_s);
        QCOMPARE(Fixture::shown(e), QStringList{u"1 B2 2.000 10.00000"_s});
        QCOMPARE(Fixture::totalShown(e), u"20.00"_s);
        QCOMPARE(e->lines().mode(), data::EntryLines::Mode::None);  // the line being changed is gone
        QCOMPARE(f.storedLines(), 0);  // nothing is written before the save
    }

    // A save the procedure refuses keeps the entry open with its lines;
    // the next save writes them and closes it.
    void aRefusedSaveKeepsTheEntryOpen_data() { engines(); }
    void aRefusedSaveKeepsTheEntryOpen()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        fake::Entry *e = f.open(Fixture::newDocument("01"));
        QSignalSpy finished(e, &ui::DocumentEntry::finished);
        Fixture::addLine(e, u"A1"_s, u"10"_s, u"94.5"_s);
        // Makes saveDocument() return its refusal; the text of that outcome is what the warning
        // has to show.
        e->document().failSave = true;
        QTest::mouseClick(button(e, u"Upisi dokument"_s), Qt::LeftButton);
        QCOMPARE(f.prompts.messages.back(), std::pair(u"Upozorenje"_s, u"Dokument nije upisan"_s));
        QVERIFY(e->isVisible());
        QCOMPARE(Fixture::shown(e).size(), 1);
        QCOMPARE(finished.count(), 0);

        e->document().failSave = false;
        QTest::mouseClick(button(e, u"Upisi dokument"_s), Qt::LeftButton);
        QVERIFY(!e->isVisible());
        QCOMPARE(finished.count(), 1);
        // The second argument of finished tells how the entry ended: true after a save, false when
        // it was left.
        QCOMPARE(finished[0][1].toBool(), true);
        QCOMPARE(e->document().closed, 1);
        QCOMPARE(f.storedLines(), 1);
        // saveDocument() writes the total into the header along with the lines: 10 * 94.5 = 945.
        QCOMPARE(core::Decimal::fromVariant(f.s.korvan->scalar(u"SELECT pvred FROM mszagkalk WHERE brdok = '000001'"_s)), core::Decimal(945));
    }

    // Esc and "Odustani" with an unsaved line ask first: "Ne" keeps the
    // entry, "Da" leaves it and closes its session once.
    void leavingUnsavedAsksFirst_data() { engines(); }
    void leavingUnsavedAsksFirst()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        fake::Entry *e = f.open(Fixture::newDocument("01"));
        QSignalSpy finished(e, &ui::DocumentEntry::finished);
        // A line committed to the buffer is enough for the entry to count as unsaved, although no
        // box holds unfinished input.
        Fixture::addLine(e, u"A1"_s, u"1"_s, u"5"_s);
        Fixture::answer([&] { QTest::keyClick(e->focusWidget(), Qt::Key_Escape); }, u"Ne"_s);
        QVERIFY(e->isVisible());
        // Staying must leave the session open, or the claim on the document would be gone while it
        // is still being edited.
        QCOMPARE(e->document().closed, 0);

        Fixture::answer([&] { QTest::mouseClick(button(e, u"Odustani"_s), Qt::LeftButton); }, u"Da"_s);
        QVERIFY(!e->isVisible());
        QCOMPARE(e->document().closed, 1);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished[0][1].toBool(), false);
        QCOMPARE(f.storedLines(), 0);
    }

    // Two entries open at once keep each its own document and lines.
    void eachEntryKeepsItsOwnDocument()
    {
        Fixture f(data::Driver::Sqlite);
        fake::Entry *first = f.open(Fixture::newDocument("01"));
        fake::Entry *second = f.open(Fixture::newDocument("01"));
        fake::Entry *other = f.open(Fixture::newDocument("02"));
        // Numbers run separately for each warehouse: 01 gives 000001 and 000002, while 02 begins
        // with 000001.
        QCOMPARE(first->context().key.number, u"000001"_s);
        QCOMPARE(second->context().key.number, u"000002"_s);
        QCOMPARE(other->windowTitle(), u"Probni dokument:000001 , magacin:02"_s);
        Fixture::addLine(first, u"A1"_s, u"1"_s, u"5"_s);
        QCOMPARE(Fixture::shown(second), QStringList());
        // The second entry has no lines, so a count of 0 after its save shows that the line typed
        // into the first was not written with it.
        QTest::mouseClick(button(second, u"Upisi dokument"_s), Qt::LeftButton);
        QVERIFY(!second->isVisible());
        QCOMPARE(f.storedLines(), 0);
        QTest::mouseClick(button(first, u"Upisi dokument"_s), Qt::LeftButton);
        QCOMPARE(f.value(u"SELECT brdok FROM mskalkstav"_s), u"000001"_s);
    }

    // The entry's session claims its document for as long as it is open; a
    // second entry on it is refused and told who holds it. A stored
    // document opens with its lines.
    void theDocumentIsClaimedWhileOpen_data() { engines(); }
    void theDocumentIsClaimedWhileOpen()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        // The header and two lines are put straight into the tables, so opening has something to
        // read: 2 * 3 + 1 * 4 gives the total of 10.00 expected below.
        f.s.korvan->exec(u"INSERT INTO mszagkalk (magacin, brdok, datum) VALUES ('01', '000005', ?)"_s, {QDate(2024, 2, 1)});
        f.s.korvan->exec(u"INSERT INTO mskalkstav (magacin, brdok, sifrob, kolicina, ncena) VALUES "
                         "('01', '000005', 'A1', 2, 3), ('01', '000005', 'B2', 1, 4)"_s);
        const auto claims = [&] { return f.value(u"SELECT COUNT(*) FROM zauzet"_s); };

        fake::Entry *e = f.open(Fixture::stored("000005"));
        QVERIFY(e);
        QCOMPARE(claims(), u"1"_s);
        // The claim in openDocument() fails, so open() returns nullptr. The count of 1 afterwards
        // shows that the refused attempt neither added a claim nor removed the first one's.
        QVERIFY(!f.open(Fixture::stored("000005")));
        QVERIFY(f.prompts.messages.back().second.startsWith(u"Dokument je vec otvoren za izmenu"_s));
        QCOMPARE(claims(), u"1"_s);

        QCOMPARE(Fixture::shown(e), (QStringList{u"1 A1 2.000 3.00000"_s, u"2 B2 1.000 4.00000"_s}));
        e->showLines();
        QCOMPARE(Fixture::totalShown(e), u"10.00"_s);
        QCOMPARE(e->findChild<QLineEdit *>(u"datum"_s)->text(), u"01.02.2024"_s);
        // Nothing was changed, so closing needs no answer to a question, and the claim has to go
        // with the entry.
        e->close();
        QCOMPARE(claims(), u"0"_s);

        // A new document is claimed too, right after its number has been drawn.
        fake::Entry *fresh = f.open(Fixture::newDocument("01"));
        QCOMPARE(claims(), u"1"_s);
        fresh->close();
        QCOMPARE(claims(), u"0"_s);
        QCOMPARE(fresh->document().closed, 1);
    }
};

int main(int argc, char **argv)
{
    // Widgets need an application object, so it is made before the tests run and outlives them
    // all.
    app::Application application(argc, argv);
    TestDocumentEntry t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_documententry.moc"
