/*
 * Drives the list of warehouse transfers through its own buttons and checks the effect in the
 * database. A Fixture saves two transfers through the normal save, locks the second and opens the
 * list on warehouse 01. The tests then stand on a row by its number, press a button and read the
 * stock, line and header tables back. Each test builds its own Fixture for the engine that its
 * _data function hands over, so no test relies on what another one deleted or locked.
 */
#include "../formtesting.h"
#include "lagerko/forms/receipts/medju1.h"
#include "lagerko/forms/shared/programentries.h"
#include "lagerko/proc/receipts/transfersave.h"

#include <QLineEdit>
#include <QTableView>

using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// Warehouses 01 and 02 holding article A1; two transfers of it out of 01
// into 02, 5 and 3 pieces at 10.00, the second one locked.
struct Fixture : Workstation {
    // The list is opened without a parent widget, so this pointer owns it. As a member of the
    // derived struct it is destroyed before the Workstation base, whose session it was opened on.
    std::unique_ptr<lagerko::Medju1> list;
    QString first, second;

    explicit Fixture(data::Driver d) : Workstation(d)
    {
        for (const QString code : {u"01"_s, u"02"_s})
            s.korvan->exec(u"INSERT INTO magacin (magacin, naziv) VALUES (?, ?)"_s, {code, u"MAGACIN "_s + code});
        s.korvan->exec(u"INSERT INTO brojac (magacin, medjusklad) VALUES ('01', '000000')"_s);
        s.korvan->exec(u"INSERT INTO roba (sifrob, naziv, jm, tarifa) VALUES ('A1', 'FILTER', 'KOM', '03')"_s);
        s.korvan->exec(u"INSERT INTO zalihe (magacin, sifra, ukol, uvrednost, ikol, ivrednost) VALUES ('01', 'A1', 20, 200, 0, 0)"_s);
        s.korvan->exec(u"INSERT INTO zalihe (magacin, sifra, ukol, uvrednost, ikol, ivrednost) VALUES ('02', 'A1', 0, 0, 0, 0)"_s);
        // Both transfers are saved and the lock is set before the list opens, so its rows are
        // already in their final state when it loads them.
        first = transfer(5);
        second = transfer(3);
        s.korvan->exec(u"UPDATE mszagkalk SET zakljucan = 1 WHERE brdok = ?"_s, {second});
        list.reset(static_cast<lagerko::Medju1 *>(lagerko::ProgramDocumentList::open<lagerko::Medju1>(s, nullptr)));
        list->show();
        if (!QTest::qWaitForWindowActive(list.get()))
            qWarning("list not active");
        auto *box = list->findChild<QLineEdit *>(u"magacin"_s);
        box->setFocus();
        QTest::keyClicks(box, u"01"_s);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QString transfer(int kolicina)
    {
        lagerko::Transfer t;
        t.header = *lagerko::openNewTransfer(s, u"01"_s);
        t.header.magacinz = u"02"_s;
        // The stock moves at the 8, not at the 10: the 3 pieces of the second transfer stand at 3
        // x 8 = 24 in both warehouses, which the value checks below count on.
        t.lines << lagerko::TransferLine{1, u"A1"_s, u"FILTER"_s, u"KOM"_s, core::Decimal(kolicina), core::Decimal(8),
                                         core::Decimal(25), core::Decimal(10), u"03"_s, core::Decimal(0), core::Decimal(0)};
        if (lagerko::saveTransfer(s, t) != lagerko::WriteResult::Written)
            qWarning("transfer not saved");
        return t.header.brdok;
    }
    void standOn(const QString &brdok) const
    {
        // A number that is not in the list leaves the current row as it was, and a button pressed
        // next would act on that row.
        auto *grid = list->findChild<QTableView *>(u"grid"_s);
        for (int r = 0; r < list->rows().size(); ++r)
            if (list->rows()[r].value(u"brdok"_s).toString().trimmed() == brdok)
                grid->setCurrentIndex(grid->model()->index(r, 0));
    }
    void press(const QString &caption) const { QTest::mouseClick(button(list.get(), caption), Qt::LeftButton); }
    void deleteShown(const QString &brdok) const
    {
        standOn(brdok);
        // The press is handed over as a callback together with the answer, because the question it
        // opens is modal and has to be answered while the press is still running.
        answerModal([&] { press(u"Brisanje"_s); }, [](QDialog *d) { QTest::mouseClick(button(d, u"Da"_s), Qt::LeftButton); });
    }
    // Stock on hand of A1 in `magacin` and its value received minus issued.
    QString stock(const char *magacin) const
    {
        // Pieces received minus pieces issued: 20 - (5 + 3) = 12 for 01 once the fixture is built.
        return value(u"SELECT ukol - ikol FROM zalihe WHERE magacin = ? AND sifra = 'A1'"_s, {QString::fromLatin1(magacin)});
    }
    int lines(const QString &brdok) const
    {
        return value(u"SELECT COUNT(*) FROM mskalkstav WHERE magacin = '01' AND brdok = ?"_s, {brdok}).toInt();
    }
};

}  // namespace

class TestMedju1 : public QObject {
    Q_OBJECT
private slots:
    // Deleting a transfer gives the source back its pieces and takes them
    // from the destination; the locked one is neither deleted nor opened.
    void deleteRestoresBothWarehouses_data() { engines(); }
    void deleteRestoresBothWarehouses()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        QCOMPARE(f.list->rows().size(), 2);
        QCOMPARE(f.stock("01").toDouble(), 12.0);
        QCOMPARE(f.stock("02").toDouble(), 8.0);

        f.deleteShown(f.first);
        // The 5 pieces travel back: 12 + 5 = 17 in 01 and 8 - 5 = 3 in 02.
        QCOMPARE(f.stock("01").toDouble(), 17.0);
        QCOMPARE(f.stock("02").toDouble(), 3.0);
        // What is left is the second transfer's value, 3 x 8, on the issue side of 01 and on the
        // receipt side of 02.
        QCOMPARE(f.value(u"SELECT ivrednost FROM zalihe WHERE magacin = '01'"_s).toDouble(), 24.0);
        QCOMPARE(f.value(u"SELECT uvrednost FROM zalihe WHERE magacin = '02'"_s).toDouble(), 24.0);
        QCOMPARE(f.lines(f.first), 0);
        QCOMPARE(f.list->rows().size(), 2);  // the header stays, blanked
        QCOMPARE(f.value(u"SELECT pvred FROM mszagkalk WHERE brdok = ?"_s, {f.first}).toDouble(), 0.0);

        f.standOn(f.second);
        // Pressed without answerModal, since a locked transfer is refused by a message before any
        // question is asked.
        f.press(u"Brisanje"_s);
        QCOMPARE(f.prompts.messages.back().second, u"Medjuskladisnica je zakljucana!"_s);
        f.press(u"Izmena"_s);
        // One message for each refused button; the deletion of the first transfer added none.
        QCOMPARE(f.prompts.messages.size(), size_t(2));
        QCOMPARE(f.lines(f.second), 1);
        QCOMPARE(f.stock("01").toDouble(), 17.0);
        QCOMPARE(f.stock("02").toDouble(), 3.0);
    }

    // "Nova" opens the transfer entry by name; "Otklj/Zaklj" locks at once.
    void opensEntryAndLocks_data() { engines(); }
    void opensEntryAndLocks()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        // Static because the registered callback outlives a single run of this test and still
        // writes here on the next engine.
        static std::optional<ui::DocumentContext> opened;
        // Decided once for the whole program: asked again on the second engine, has() would find
        // the callback added on the first one and the check of "Nova" would be skipped.
        static const bool own = [] {  // a stand-in until the transfer entry is registered
            if (lagerko::programEntries().has(u"uimskalk"_s))
                return false;
            lagerko::programEntries().add(u"uimskalk"_s, [](lagerko::Session &, const ui::DocumentContext &c, QWidget *) {
                opened = c;
                return static_cast<ui::DocumentEntry *>(nullptr);
            });
            return true;
        }();
        // Drops the context left by the previous engine, so that the check below can only pass on
        // a fresh call.
        opened.reset();
        if (own) {
            f.press(u"Nova"_s);
            QVERIFY(opened);
            QCOMPARE(opened->key.warehouse, u"01"_s);
            QVERIFY(opened->key.number.isEmpty());
        }
        // The fixture locks only the second transfer, so this one goes from open to locked.
        f.standOn(f.first);
        f.press(u"Otklj/Zaklj"_s);
        QCOMPARE(f.value(u"SELECT zakljucan FROM mszagkalk WHERE brdok = ?"_s, {f.first}).toInt(), 1);
    }
};

QTEST_MAIN(TestMedju1)
#include "tst_medju1.moc"
