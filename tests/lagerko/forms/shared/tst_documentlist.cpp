/*
 * Works the document list through its boxes, buttons, grid and shortcut menu, over four stored
 * transfers that each Fixture writes before opening a fake::List. The list has no rows until
 * show() enters a warehouse; standOn() then chooses the row that the next button acts on. Results
 * are checked in three places: the rows of the list, the table itself through stored(), and the
 * session's shared values such as s.m.brdok. An entry opened from the list is deleted through the
 * event queue after it closes, so settle() has to run before a test can see it gone.
 */
#include "fakedocument.h"

#include "common/app/application.h"
#include "common/ui/picklists.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableView>

using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// Deletes the windows closed meanwhile.
void settle()
{
    // A window closed with deferred deletion lives on until this event is handled. Sending just
    // this kind, for all objects, makes list->entry null at once without running other pending
    // events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Warehouses 01 and 02 with transfers out of both; 000002 of 01 is locked.
struct Fixture : Workstation {
    // Destroyed before the Workstation base, so the list goes while its session still exists.
    std::unique_ptr<fake::List> list;

    explicit Fixture(data::Driver d) : Workstation(d)
    {
        for (const char *code : {"01", "02"})
            s.korvan->exec(u"INSERT INTO magacin (magacin, naziv) VALUES (?, ?)"_s,
                           {QString::fromLatin1(code), u"MAGACIN "_s + QString::fromLatin1(code)});
        // The counter stands at the highest stored number of warehouse 01, so the next new
        // document there is 000004.
        s.korvan->exec(u"INSERT INTO brojac (magacin, medjusklad) VALUES ('01', '000003')"_s);
        // The order of insertion is 3, 1, 2, by number it is 1, 2, 3 and by date 3, 2, 1, so a
        // test can tell from the rows which order the list is using.
        header("01", "000003", QDate(2024, 1, 3), "1500.00", 0);
        header("01", "000001", QDate(2024, 1, 5), "100.00", 0);
        header("01", "000002", QDate(2024, 1, 4), "200.00", 1);
        header("02", "000001", QDate(2024, 1, 1), "50.00", 0);
        // The list is opened without a parent, so the unique_ptr is its owner. The cast goes back
        // to the type that open() was asked to create.
        list.reset(static_cast<fake::List *>(lagerko::ProgramDocumentList::open<fake::List>(s, nullptr)));
        list->show();
        if (!QTest::qWaitForWindowActive(list.get()))
            qWarning("list not active");
    }
    void header(const char *magacin, const char *brdok, const QDate &datum, const char *pvred, int zakljucan) const
    {
        s.korvan->exec(u"INSERT INTO mszagkalk (magacin, brdok, datum, kupdob, nazdob, pvred, zakljucan, knjizen) "
                       "VALUES (?, ?, ?, 'K1', 'KUPAC', ?, ?, 0)"_s,
                       {QString::fromLatin1(magacin), QString::fromLatin1(brdok), datum, QString::fromLatin1(pvred), zakljucan});
    }
    QLineEdit *warehouseBox() const { return list->findChild<QLineEdit *>(u"magacin"_s); }
    QTableView *grid() const { return list->findChild<QTableView *>(u"grid"_s); }
    void press(const QString &caption) const { QTest::mouseClick(button(list.get(), caption), Qt::LeftButton); }
    void show(const char *warehouse) const
    {
        warehouseBox()->setFocus();
        // The typed digits replace the warehouse already in the box; without the selection they
        // would be added to it.
        warehouseBox()->selectAll();
        QTest::keyClicks(warehouseBox(), QString::fromLatin1(warehouse));
        QTest::keyClick(warehouseBox(), Qt::Key_Return);  // Enter leaves the box and shows the list
    }
    QStringList numbers() const
    {
        // rows() follows the order on the screen, also after a sort, so a position in this list is
        // also the row in the grid. standOn() depends on that.
        QStringList n;
        for (const QVariantMap &r : list->rows())
            n << r.value(u"brdok"_s).toString();
        return n;
    }
    // A dash stands for no current row, which keeps that case apart from a row with an empty
    // number.
    QString current() const { return list->currentRow() ? list->currentRow()->value(u"brdok"_s).toString() : u"-"_s; }
    void standOn(const char *brdok) const
    {
        // The number has to be among the rows: for one that is missing, indexOf() gives -1 and the
        // index is invalid, so no row would be chosen.
        grid()->setCurrentIndex(grid()->model()->index(int(numbers().indexOf(QString::fromLatin1(brdok))), 0));
    }
    int stored(const char *field, const char *brdok) const
    {
        // Asks the table and not the list, to show that a change was stored. A column name cannot
        // be a bound value, so it is put into the text, while the number is bound. The warehouse
        // is fixed at 01.
        return s.korvan->scalar(u"SELECT %1 FROM mszagkalk WHERE magacin = '01' AND brdok = ?"_s.arg(QString::fromLatin1(field)),
                                {QString::fromLatin1(brdok)})
            .toInt();
    }
    // Needs a current row, since the result of currentRow() is used without a check.
    QString shown(const char *field) const { return list->currentRow()->value(QString::fromLatin1(field)).toString(); }
};

}  // namespace

class TestDocumentList : public QObject {
    Q_OBJECT
private slots:
    // One document list at a time: a second one is refused until the first closes.
    void aSecondListIsRefusedUntilTheFirstCloses()
    {
        Fixture f(data::Driver::Sqlite);
        // Set while a list is open and cleared when it closes; this flag in the session shows
        // whether another list may open.
        QVERIFY(f.s.m.aktivnost);
        QCOMPARE(lagerko::ProgramDocumentList::open<fake::List>(f.s, nullptr), nullptr);
        QCOMPARE(f.prompts.messages.back(), std::pair(u"Poruka!"_s, u"Morate prvo zatvoriti tekuci posao!"_s));
        f.list->close();
        QVERIFY(!f.s.m.aktivnost);
        // Declared after f, so this list is destroyed before the session it uses.
        std::unique_ptr<QWidget> again(lagerko::ProgramDocumentList::open<fake::List>(f.s, nullptr));
        QVERIFY(again);
        QVERIFY(f.s.m.aktivnost);
    }

    // The warehouse box, "Prikaži", the order by a header and the row colours.
    void showsTheDocumentsOfTheWarehouse_data() { engines(); }
    void showsTheDocumentsOfTheWarehouse()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        // Until a warehouse is shown there is nowhere to put a new document, and the button for
        // one is hidden; the posting button is visible from the start.
        QVERIFY(!button(f.list.get(), u"Nova"_s)->isVisible());
        QVERIFY(button(f.list.get(), u"Proknjiži u GK"_s)->isVisible());

        // The Fixture has no warehouse 99. The refusal has to leave the focus in the box for
        // another try and the list empty.
        f.show("99");
        QCOMPARE(f.prompts.messages.back().second, u"Zao mi je ali takav magacin ne postoji"_s);
        QVERIFY(f.warehouseBox()->hasFocus());
        QVERIFY(f.list->rows().isEmpty());

        f.show("01");
        QCOMPARE(f.list->warehouse(), u"01"_s);
        // The shared values are padded with blanks to a fixed width: the warehouse to five
        // characters, the document number to nine.
        QCOMPARE(f.s.m.magacin, u"01   "_s);
        QCOMPARE(f.numbers(), (QStringList{u"000001"_s, u"000002"_s, u"000003"_s}));
        // After filling, the list stands on its last row, and the shared document number follows
        // that row.
        QCOMPARE(f.current(), u"000003"_s);
        QCOMPARE(f.s.m.brdok, u"000003   "_s);
        QVERIFY(button(f.list.get(), u"Nova"_s)->isVisible());
        QCOMPARE(f.shown("nazkom"), u"KUPAC"_s);
        // Row 2 is 000003 and column 5 is pvred. Its 1,500.00 is above the limit of 1,000, so the
        // row is coloured, while row 0 with 100.00 has no background at all.
        QCOMPARE(f.grid()->model()->index(2, 5).data().toString(), u"1,500.00"_s);
        QCOMPARE(f.grid()->model()->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(208, 232, 232));
        QVERIFY(!f.grid()->model()->index(0, 0).data(Qt::BackgroundRole).isValid());

        QHeaderView *header = f.grid()->horizontalHeader();
        // Column 2 is the date, and the click falls five pixels inside its header. The order by
        // date turns the rows round; the list stays on 000003, though that moves from row 2 to row
        // 0.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionPosition(2) + 5, 5));
        QCOMPARE(f.numbers(), (QStringList{u"000003"_s, u"000002"_s, u"000001"_s}));
        QCOMPARE(f.current(), u"000003"_s);

        // an emptied box keeps the warehouse
        f.warehouseBox()->setFocus();
        f.warehouseBox()->clear();
        QTest::keyClick(f.warehouseBox(), Qt::Key_Tab);
        QCOMPARE(f.list->warehouse(), u"01"_s);

        // the warehouse chosen with F1 is shown at once
        ui::PickLists::program().add(u"magacin"_s, u"magacin"_s, [](QWidget *) {
            // Answers at once with warehouse 02, so F1 opens no window that the test would have to
            // operate.
            return std::optional(data::RegisterRecord{1, {{u"magacin"_s, u"02"_s}}});
        });
        f.warehouseBox()->setFocus();
        QTest::keyClick(f.warehouseBox(), Qt::Key_F1);
        // The register of pick lists is shared by the whole program, so an entry left behind would
        // still answer in later tests.
        ui::PickLists::program().remove(u"magacin"_s);
        f.press(u"Prikaži"_s);
        QCOMPARE(f.numbers(), QStringList{u"000001"_s});
        QCOMPARE(f.shown("magacin"), u"02"_s);
    }

    // "Nova" and "Izmena" open the entry; when it has closed the list shows
    // its document. A locked document does not open.
    void refillsAfterTheEntryCloses_data() { engines(); }
    void refillsAfterTheEntryCloses()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.show("01");
        f.press(u"Nova"_s);
        QVERIFY(f.list->entry && f.list->entry->isVisible());
        QVERIFY(f.list->entry->isModal());
        QCOMPARE(f.list->entry->context().key.number, u"000004"_s);
        QCOMPARE(f.list->entry->windowTitle(), u"Probni dokument:000004 , magacin:01"_s);
        // The header of 000004 is already stored, but the list reads its rows again when the entry
        // has closed.
        QCOMPARE(f.numbers().size(), 3);  // not before the entry closes
        QVERIFY(fake::activate(f.list->entry));
        // No line was written, so Esc leaves without a question; the entry is modal and has to go
        // before the list can be used again.
        QTest::keyClick(f.list->entry->focusWidget(), Qt::Key_Escape);
        settle();
        QVERIFY(!f.list->entry);
        QCOMPARE(f.numbers().size(), 4);
        QCOMPARE(f.current(), u"000004"_s);  // left unsaved, its number stays used

        f.standOn("000002");
        // The lock is checked before an entry is made: the message comes, no entry exists, and the
        // list stays on its row.
        f.press(u"Izmena"_s);
        QCOMPARE(f.prompts.messages.back(), std::pair(u"Upozorenje!!!!"_s, u"Dokument je zakljucan!"_s));
        QVERIFY(!f.list->entry);
        QCOMPARE(f.current(), u"000002"_s);

        f.standOn("000001");
        f.press(u"Izmena"_s);
        QVERIFY(f.list->entry);
        QCOMPARE(f.list->entry->context().mode, ui::DocumentContext::Mode::Change);
        QCOMPARE(f.list->entry->context().key.number, u"000001"_s);
        // The entry is given the whole list row with its key, so it can use header fields without
        // reading them again.
        QCOMPARE(f.list->entry->context().listRow.value(u"kupdob"_s).toString(), u"K1"_s);
        f.list->entry->close();
        settle();
        QVERIFY(!f.list->entry);
        QCOMPARE(f.current(), u"000001"_s);
    }

    // "Brisanje" asks first and leaves a locked document alone; the row then
    // shows the header as the delete left it. "Nadji dokument" finds by the
    // beginning of the number. "Stampanje" hands over the row's document.
    void deletesFindsAndPrints_data() { engines(); }
    void deletesFindsAndPrints()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.show("01");
        f.standOn("000001");
        answerModal([&] { f.press(u"Brisanje"_s); }, [](QDialog *d) { QTest::mouseClick(button(d, u"NE"_s), Qt::LeftButton); });
        // Shows that removeDocument() was not called, since it records each document it is given.
        QVERIFY(f.list->removed.isEmpty());
        answerModal([&] { f.press(u"Brisanje"_s); }, [](QDialog *d) { QTest::mouseClick(button(d, u"Da"_s), Qt::LeftButton); });
        QCOMPARE(f.list->removed.size(), 1);
        QCOMPARE(f.list->removed[0].key.number, u"000001"_s);
        QCOMPARE(f.list->removed[0].key.warehouse, u"01"_s);
        QCOMPARE(f.current(), u"000001"_s);
        // removeDocument() changed the table and not the list, so these values show that the row
        // was read again afterwards.
        QCOMPARE(f.shown("pvred"), u"0.00"_s);
        QCOMPARE(f.shown("kupdob"), QString());

        f.standOn("000002");
        answerModal([&] { f.press(u"Brisanje"_s); }, [](QDialog *d) { QTest::mouseClick(button(d, u"Da"_s), Qt::LeftButton); });
        // Still one, although the answer was "Da": the locked document did not reach
        // removeDocument().
        QCOMPARE(f.list->removed.size(), 1);

        auto find = [&](const QString &typed) {
            answerModal([&] { f.press(u"Nadji dokument"_s); }, [typed](QDialog *d) {
                QTest::keyClicks(d->findChild<QLineEdit *>(), typed);
                QTest::mouseClick(button(d, u"Nadji"_s), Qt::LeftButton);
            });
            return f.current();
        };
        QCOMPARE(find(u"000003"_s), u"000003"_s);
        // The numbers are filled with leading zeros, so none of them begins with 3, and a search
        // without a match leaves no current row.
        QCOMPARE(find(u"3"_s), u"-"_s);

        f.standOn("000002");
        // Set to a different number so that the check means something: print() has to find
        // 01/000002, which requires the list to set the shared values from the current row before
        // the call.
        f.s.m.brdok = u"000009   "_s;
        f.press(u"Stampanje"_s);
        QCOMPARE(f.list->printed.size(), 1);
        QCOMPARE(f.list->printedPublics, QStringList{u"01/000002"_s});
    }

    // The lock toggle and the posting, from the buttons and from the shortcut
    // menu of the lock column; the row shows the stored flags.
    void locksAndPosts_data() { engines(); }
    void locksAndPosts()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.show("01");
        f.standOn("000001");
        f.press(u"Otključaj Zaključaj"_s);
        // The document starts unlocked, so one press stores 1. The row is then expected to show
        // the same flag, still standing on that document.
        QCOMPARE(f.stored("zakljucan", "000001"), 1);
        QCOMPARE(f.current(), u"000001"_s);
        QCOMPARE(f.shown("zakljucan"), u"1"_s);

        f.press(u"Proknjiži u GK"_s);
        QCOMPARE(f.stored("knjizen", "000001"), 1);
        QCOMPARE(f.shown("knjizen"), u"1"_s);

        // a right click on the lock check of another row
        QTimer::singleShot(0, [] {
            // The menu holds up the sendEvent() below while it is open, so these keys have to be
            // queued beforehand and arrive once it is up. Down moves to its first entry and Return
            // chooses it.
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
            }
        });
        // Column 6 is the lock check. The row is looked up by number, because its place depends on
        // the order of the list.
        const QRect cell = f.grid()->visualRect(f.grid()->model()->index(int(f.numbers().indexOf(u"000003"_s)), 6));
        // The event carries the point twice, within the viewport to find the cell and on the
        // screen to place the menu.
        QContextMenuEvent click(QContextMenuEvent::Mouse, cell.center(), f.grid()->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(f.grid()->viewport(), &click);
        QCOMPARE(f.stored("zakljucan", "000003"), 1);
        // The list stood on 000001 before, so the right click has to move it to the clicked row,
        // or the wrong document would be locked.
        QCOMPARE(f.current(), u"000003"_s);
        QCOMPARE(f.shown("zakljucan"), u"1"_s);
    }
};

int main(int argc, char **argv)
{
    // Has to exist before the first Fixture creates a window, and stays until the last test is
    // done.
    app::Application application(argc, argv);
    TestDocumentList t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_documentlist.moc"
