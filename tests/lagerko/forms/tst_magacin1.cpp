/*
 * Drives the warehouse register and the F1 pick-lists with key presses and mouse clicks, then
 * compares what the database and the session hold. Fixture seeds articles and warehouses on the
 * chosen engine and opens the register, so a test starts at warehouse 01. One test saves a new
 * warehouse on each engine, one tries to delete a warehouse, and one closes the register and picks
 * codes from two other windows. The session keeps codes padded with blanks to five characters,
 * while the boxes show them without the padding.
 */
#include "formtesting.h"
#include "common/app/application.h"
#include "common/ui/codebox.h"
#include "common/ui/picklists.h"
#include "lagerko/forms/core/azuriraj.h"
#include "lagerko/forms/masterdata/magacin1.h"

#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace lagerko;
using namespace formtesting;

namespace {

// A workstation with three articles, warehouses 01 and 02 and the warehouse register open.
struct Fixture : Workstation {
    // As a member, the form is built after the Workstation base and destroyed before it, so the
    // session it refers to outlives it.
    Magacin1 form{s, Magacin1::Twin::Magacin};
    explicit Fixture(data::Driver d) : Workstation(d)
    {
        for (const char *sifrob : {"A1", "B2", "C3"})
            s.korvan->exec(QStringLiteral("INSERT INTO roba (sifrob) VALUES (?)"), {QString::fromLatin1(sifrob)});
        // The form is already constructed when this body runs, so the rows have to be in before
        // show() for the register to open on 01.
        s.korvan->exec(QStringLiteral("INSERT INTO magacin (magacin, naziv) VALUES ('01', 'PRODAVNICA'), ('02', 'SERVIS')"));
        form.show();
        if (!QTest::qWaitForWindowActive(&form))
            qWarning("warehouse register not active");
    }
    QLineEdit *box(const char *name) const { return form.findChild<QLineEdit *>(QString::fromLatin1(name)); }
    void press(const char *caption) { QTest::mouseClick(button(&form, QString::fromLatin1(caption)), Qt::LeftButton); }
    int count(const char *sql) const { return value(QString::fromLatin1(sql)).toInt(); }
};

// F1 in `box`, then Down and Enter in the pick-list's list.
void pickSecondRow(QWidget *box)
{
    // The first callable opens the list, the second works in it while it is up.
    answerModalWindow([box] { QTest::keyClick(box, Qt::Key_F1); },
                      [](QWidget *pick) {
                          if (!cameUp(pick))
                              return;
                          auto *grid = pick->findChild<QTableView *>(QStringLiteral("grid"));
                          // The list opens on its first row, so with 01 and 02 seeded one Down
                          // lands on 02.
                          QTest::keyClick(grid, Qt::Key_Down);
                          QTest::keyClick(grid, Qt::Key_Return);
                      });
}

}  // namespace

class TestMagacin1 : public QObject {
    Q_OBJECT
private slots:
    // A new warehouse is typed and saved with a stock row per article and its counter row.
    void newWarehouseGetsItsStockAndCounterRows_data() { engines(); }
    void newWarehouseGetsItsStockAndCounterRows()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        QCOMPARE(f.form.objectName(), QStringLiteral("magacin"));
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Magacini"));
        // Opening the register already makes its first row current: "01" plus three blanks.
        QCOMPARE(f.s.m.magacin, QStringLiteral("01   "));
        f.press("Unos");
        QVERIFY(f.box("magacin")->hasFocus() && !f.box("magacin")->isReadOnly());
        QVERIFY(f.box("magacin")->text().isEmpty());
        for (const QString &typed : {QStringLiteral("03"), QStringLiteral("centralni"), QStringLiteral("glavna 1"),
                                     QStringLiteral("22400"), QStringLiteral("ruma")}) {
            // Keys go to whatever has the focus, so the loop also proves that Enter moves through
            // code, name, address, postal code and town in that order.
            QTest::keyClicks(QApplication::focusWidget(), typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCOMPARE(qobject_cast<QPushButton *>(QApplication::focusWidget()), button(&f.form, QStringLiteral("Prihvati")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(f.prompts.messages.empty());

        QCOMPARE(f.value(QStringLiteral("SELECT naziv || '/' || adresa || '/' || ptt || '/' || mesto FROM magacin WHERE magacin = '03'")),
                 QStringLiteral("CENTRALNI/GLAVNA 1/22400/RUMA"));
        QCOMPARE(f.count("SELECT COUNT(*) FROM zalihe WHERE magacin = '03'"), 3);
        // Three rows above and three distinct articles here mean exactly one row per article, each
        // starting with zero quantities.
        QCOMPARE(f.count("SELECT COUNT(DISTINCT sifra) FROM zalihe WHERE magacin = '03' AND ukol = 0 AND ikol = 0"), 3);
        QCOMPARE(f.count("SELECT COUNT(*) FROM brojac WHERE magacin = '03'"), 1);
        QCOMPARE(f.count("SELECT COUNT(*) FROM zalihe"), 3);  // no other warehouse touched
        QCOMPARE(f.form.mode(), ui::RegisterForm::Mode::Browse);
        QCOMPARE(f.box("magacin")->text(), QStringLiteral("03"));
        QCOMPARE(f.s.m.magacin, QStringLiteral("03   "));

        // a code in use is refused; the entry stays open at the code
        f.press("Unos");
        QTest::keyClicks(f.box("magacin"), QStringLiteral("03"));
        f.press("Prihvati");
        QCOMPARE(f.prompts.messages.size(), size_t(1));
        QCOMPARE(f.prompts.messages[0].second, QStringLiteral("Ne mozete uneti postojecu sifru magacina!"));
        QCOMPARE(f.form.mode(), ui::RegisterForm::Mode::New);
        QVERIFY(f.box("magacin")->hasFocus());
        // Three stock rows and one counter row from the first save; the refused entry added
        // nothing.
        QCOMPARE(f.count("SELECT COUNT(*) FROM zalihe") + f.count("SELECT COUNT(*) FROM brojac"), 4);
    }

    // "Brisanje" asks, and whatever the answer the warehouse stays.
    void noWarehouseIsRemoved()
    {
        Fixture f(data::Driver::Sqlite);
        QTest::keyClick(f.form.findChild<QTableView *>(QStringLiteral("grid")), Qt::Key_Down);
        // Blanked after the move to the second row, so the "02" compared below must have been
        // written again by the deletion attempt.
        f.s.m.magacin = Publics::blanks(5);
        answerModal([&] { f.press("Brisanje"); },
                    [](QDialog *d) { QTest::mouseClick(button(d, QStringLiteral("Da")), Qt::LeftButton); });
        // The answer is left in m.oli, "D" for "Da"; the warehouse count stays at 2 all the same.
        QCOMPARE(f.s.m.oli, QStringLiteral("D"));
        QCOMPARE(f.count("SELECT COUNT(*) FROM magacin"), 2);
        QCOMPARE(f.s.m.magacin, QStringLiteral("02   "));
    }

    // F1 in a warehouse box: the recompute's "Magacin:" takes m.magacin, a
    // transfer's destination box m.magacinz, each leaving the other.
    void f1PicksTheWarehouse()
    {
        Fixture f(data::Driver::Sqlite);
        f.form.close();
        // The lists go into a registry shared by the whole program, which is why they are removed
        // again at the end.
        registerPickLists(f.s);
        {
            Azuriraj recompute(f.s);
            recompute.show();
            QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &recompute; }));
            auto *box = recompute.findChild<QLineEdit *>(QStringLiteral("magacin"));
            box->setFocus();
            pickSecondRow(box);
            QCOMPARE(box->text(), QStringLiteral("02"));
            QCOMPARE(f.s.m.magacin, QStringLiteral("02   "));
            QCOMPARE(f.s.m.magacinz, Publics::blanks(5));
        }
        // Set to a code other than the one picked next, so a pick that wrongly wrote here as well
        // would show as "02".
        f.s.m.magacin = QStringLiteral("01   ");
        QWidget transfer;
        // A bare window is enough for the transfer case: the box is told apart from the
        // recompute's by its name, magacin1.
        auto *destination = new ui::CodeBox(QStringLiteral("magacin1"), &transfer);
        (new QVBoxLayout(&transfer))->addWidget(destination);
        transfer.show();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &transfer; }));
        destination->setFocus();
        pickSecondRow(destination);
        QCOMPARE(destination->text(), QStringLiteral("02"));
        QCOMPARE(f.s.m.magacinz, QStringLiteral("02   "));
        QCOMPARE(f.s.m.magacin, QStringLiteral("01   "));
        // The lists were registered with this fixture's session, which ends with the function, so
        // they must not stay in the shared registry.
        for (const char *list : {"magacin", "magacin1", "komitenti", "radnici"})
            ui::PickLists::program().remove(QString::fromLatin1(list));
    }
};

int main(int argc, char **argv)
{
    // The application object must exist before the first widget and outlive the tests, hence a
    // main of its own in place of QTEST_MAIN.
    app::Application application(argc, argv);
    TestMagacin1 t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_magacin1.moc"
