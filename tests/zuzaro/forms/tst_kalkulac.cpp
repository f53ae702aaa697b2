// The workshop's costing list "Zaduzenje" and its entry, typed as a clerk
// types them: a new costing over both pages, its print, a change, the
// delete; a costing the trade program locked; the payments of a stored one.

#include "workshopforms.h"
#include "zuzaro/forms/core/programforms.h"
#include "zuzaro/forms/receipts/kalkulac.h"
#include "zuzaro/forms/receipts/uikalk.h"
#include "zuzaro/proc/receipts/costingstore.h"

#include "common/print/layout.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QSignalSpy>
#include <QContextMenuEvent>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using core::Decimal;
using workshopforms::Workshop;
using workshopforms::type;

namespace {

// Only the path of the folder is stored, so the caller has to keep the QTemporaryDir for as long
// as the test runs.
void seed(Workshop &w, const QTemporaryDir &work)
{
    w.s.settings.glavni = work.path();  // where this workstation's identity is kept
    data::Database &t = *w.s.korvan;
    // Two warehouses are needed: the list works in 01, while the costing K9 lies in 02.
    t.exec(u"INSERT INTO magacin (magacin, naziv) VALUES ('01', 'CENTRALA'), ('02', 'SERVIS')"_s);
    t.exec(u"INSERT INTO roba (sifrob, naziv, jm) VALUES ('A1', 'ULJE MOTORNO', 'L')"_s);
    t.exec(u"INSERT INTO tarife (sifra, opis, zbir) VALUES ('20', 'OPSTA STOPA', 20)"_s);
    t.exec(u"INSERT INTO kupdob (kupdob, naziv, adresa, mesto) VALUES ('00012', 'AGRO DOO', 'PUT 1', 'SOMBOR')"_s);
    // an import costing of the trade program in another warehouse
    t.exec(u"INSERT INTO zagkalk (brdok, magacin, uvoz, datum) VALUES ('K9', '02', 'D', '2024-01-10')"_s);
    // A new entry proposes this rate in its euro box.
    w.s.m.kurs = Decimal::fromString(u"117.20");
    // The right click on the warehouse box needs the pick lists registered.
    zuzaro::registerPickLists(w.s);
}

QLineEdit *box(const QWidget *in, const QString &name)
{
    return in->findChild<QLineEdit *>(name);
}

void press(const QWidget *in, const QString &caption)
{
    QTest::mouseClick(formtesting::button(in, caption), Qt::LeftButton);
    // Runs the event loop for a moment, so that events posted by the click are handled before the
    // test goes on.
    QTest::qWait(10);
}

QString focused()
{
    // With no focused widget the name is empty, so a comparison fails with a readable text instead
    // of a null pointer being used.
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// The list hands out no pointer to the entry it opens, so the entry is looked up among the
// top-level windows until a visible one appears. Gives null when the wait runs out; callers check
// that before using it.
zuzaro::Uikalk *openEntry()
{
    zuzaro::Uikalk *e = nullptr;
    QTest::qWaitFor([&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<zuzaro::Uikalk *>(top); found && found->isVisible())
                e = found;
        return e != nullptr;
    });
    return e;
}

QTableView *gridOf(QWidget *form)
{
    return form->findChild<QTableView *>(u"grid"_s);
}

// Finds a costing by its number in column 2, trimmed because the stored text may be padded. Rows
// move when the list changes, so callers look the row up again each time; -1 means the costing is
// not in the list.
int rowOf(QWidget *list, const QString &brdok)
{
    QAbstractItemModel *m = gridOf(list)->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 2).data().toString().trimmed() == brdok)
            return r;
    return -1;
}

// The question is modal, so the click that opens it and the click that answers it are handed over
// as two separate functions. The caller must have selected the row first, as "Brisanje" acts on
// the current costing.
void answerUpitaj(const QWidget *list, const QString &answer)
{
    formtesting::answerModal([&] { press(list, u"Brisanje"_s); },
                             [answer](QDialog *d) { QTest::mouseClick(formtesting::button(d, answer), Qt::LeftButton); });
}

// The column name is put into the SQL text because a name can't be bound as a parameter; it must
// be one of the test's own fixed words. Warehouse 01 and article A1 are the ones the typed costing
// uses.
Decimal stock(Workshop &w, const char *field)
{
    return Decimal::fromVariant(
        w.s.korvan->scalar(u"SELECT %1 FROM zalihe WHERE magacin = '01' AND sifra = 'A1'"_s.arg(QString::fromLatin1(field))));
}

}  // namespace

class TstKalkulac : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests, since printing has to find its layouts. The macro must expand to
    // a string literal to join with "/zuzaro".
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR "/zuzaro")); }

    void aCostingTypedPrintedChangedAndDeleted_data() { formtesting::engines(); }
    void aCostingTypedPrintedChangedAndDeleted()
    {
        QFETCH(data::Driver, driver);
        Workshop w(driver);
        QTemporaryDir work;
        seed(w, work);
        QVERIFY(zuzaro::programForms().has(u"kalkulac"_s));
        zuzaro::Kalkulac list(w.s);
        list.show();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        QVERIFY(workshopforms::fitsTheScreen(&list));

        press(&list, u"Nova"_s);
        zuzaro::Uikalk *e = openEntry();
        QVERIFY(e);
        QVERIFY(workshopforms::fitsTheScreen(e));
        QCOMPARE(focused(), u"brdok"_s);
        QCOMPARE(box(e, u"magacin"_s)->text(), u"01"_s);
        QCOMPARE(box(e, u"euro"_s)->text(), u"117.20"_s);
        // the number of an import costing of another warehouse is taken
        type(u"k9"_s);
        // The small k9 still meets the stored K9, so case doesn't get round the check. The cursor
        // stays in the box for another number.
        QCOMPARE(w.messages().last(), u"Vec postoji taj broj kalkulacije"_s);
        QCOMPARE(focused(), u"brdok"_s);
        type(u"K1"_s);
        QCOMPARE(focused(), u"magacin"_s);
        // a right click on the warehouse box opens the warehouse list, Esc leaves it
        bool listed = false;
        // The list is modal too: the first function opens it, the second gets the opened window
        // and must close it.
        formtesting::answerModalWindow(
            [e] {
                QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4));
                // The event is sent straight to the box, so no real mouse position is involved.
                QApplication::sendEvent(box(e, u"magacin"_s), &click);
            },
            [&](QWidget *list) {
                listed = list->objectName() == u"magacin";
                list->activateWindow();
                // Esc goes to whichever widget has the focus, so the test waits until that is
                // inside the list; sent earlier it could reach the entry instead.
                QTest::qWaitFor([list] { return list->isAncestorOf(QApplication::focusWidget()); });
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            });
        QVERIFY(listed);
        // The entry must be active again before the next text is typed, for the same reason.
        QVERIFY(QTest::qWaitFor([e] { return QApplication::activeWindow() == e; }));
        type(u"07"_s);
        QCOMPARE(w.messages().last(), u"Zao mi je ali takav magacin ne postoji"_s);
        QCOMPARE(focused(), u"magacin"_s);
        type(u"01"_s);
        type(u"00099"_s);
        QCOMPARE(w.messages().last(), u"Zao mi je ali ne postoji takav komitent!"_s);
        QCOMPARE(focused(), u"kupdob"_s);
        type(u"00012"_s);
        // Name and place are filled in from the kupdob row once the number is accepted.
        QCOMPARE(box(e, u"nazdob"_s)->text(), u"AGRO DOO"_s);
        QCOMPARE(box(e, u"mesto"_s)->text(), u"SOMBOR"_s);
        QCOMPARE(focused(), u"datum"_s);
        type(u"01.03.2024"_s);
        type(u"31.03.2024"_s);
        type(QString());  // the euro rate as proposed
        type(u"50"_s);
        type(u"500"_s);
        type(u"100"_s);
        type(u"150"_s);  // the last box goes to the lines

        // Enter in the last box of the header has turned the page.
        QCOMPARE(e->currentPage(), e->linesPage());
        press(e, u"Unos"_s);
        QCOMPARE(focused(), u"sifrob"_s);
        type(u"A1"_s);
        QCOMPARE(box(e, u"naziv"_s)->text(), u"ULJE MOTORNO"_s);
        QCOMPARE(focused(), u"ceneur"_s);
        type(u"100"_s);
        QCOMPARE(focused(), u"tarifa"_s);
        type(u"99"_s);
        QCOMPARE(w.messages().last(), u"Zao mi je ali takva tarifa ne postoji"_s);
        type(u"20"_s);
        QCOMPARE(box(e, u"ncena"_s)->text(), u"132.00"_s);  // 100 x 1.1 x 1.2
        QCOMPARE(focused(), u"kolicina"_s);
        type(u"2"_s);
        type(QString());
        type(u"10"_s);
        type(u"25"_s);
        // The 10 is a percentage taken off and the 25 a percentage put on: 132 x 0.9 = 118.80, and
        // 118.80 x 1.25 = 148.50.
        QCOMPARE(box(e, u"pcena"_s)->text(), u"148.50"_s);
        QCOMPARE(focused(), u"pcena"_s);
        type(u"150"_s);  // typed over: the margin follows, and the line is written
        QCOMPARE(e->lines().size(), 1);
        // Worked back from the typed price: 150 / 118.80 = 1.262626, so the margin is 26.26 after
        // rounding.
        QCOMPARE(e->lines().row(0).value(u"marza"_s).value<Decimal>(), Decimal::fromString(u"26.26"));
        // Two pieces at the net price, 2 x 118.80; the selling total below is 2 x 150.
        QCOMPARE(e->total(u"snvre"_s), Decimal::fromString(u"237.6"));
        QCOMPARE(e->total(u"spvre"_s), Decimal::fromString(u"300"));
        // The focus lands on the button for a new line, ready for the next article.
        QCOMPARE(QApplication::focusWidget(), e->newLineButton());
        // Set up before the click, since the entry may be destroyed while press is still running
        // its events. From then on e must not be used until it is assigned again.
        QSignalSpy closed(e, &QObject::destroyed);
        press(e, u"Prihvati"_s);
        // wait sees only a signal that comes after it starts; the count covers an entry that was
        // destroyed before that.
        QVERIFY(closed.wait(2000) || closed.count() == 1);
        // Accepting the costing moves the stock: quantity 2, value at the net price and the
        // selling price as typed.
        QCOMPARE(stock(w, "ukol"), Decimal(2));
        QCOMPARE(stock(w, "uvrednost"), Decimal::fromString(u"237.6"));
        QCOMPARE(stock(w, "procen"), Decimal(150));

        // the list shows it; the print with the dependent costs and the VAT on the net value
        const int at = rowOf(&list, u"K1"_s);
        QVERIFY(at >= 0);
        gridOf(&list)->selectRow(at);
        const QString printed = formtesting::previewedText([&] { press(&list, u"Stampanje SCD"_s); });
        QVERIFY2(printed.contains(u"Kalkulacija broj K1"_s), qPrintable(printed));
        // The VAT on the net value: 20 percent of 237.60 is 47.52. The other print must not
        // contain that figure.
        QVERIFY2(printed.contains(u"47.52"_s), qPrintable(printed));
        QVERIFY2(printed.contains(u"ULJE MOTORNO"_s), qPrintable(printed));
        const QString plain = formtesting::previewedText([&] { press(&list, u"Stampanje E"_s); });
        QVERIFY2(!plain.contains(u"47.52"_s), qPrintable(plain));

        // changed: the number and the warehouse stay; Esc with nothing changed leaves at once
        press(&list, u"Izmena"_s);
        e = openEntry();
        QVERIFY(e);
        QVERIFY(box(e, u"brdok"_s)->isReadOnly());
        QVERIFY(box(e, u"magacin"_s)->isReadOnly());
        QCOMPARE(focused(), u"kupdob"_s);
        QCOMPARE(e->lines().size(), 1);
        // The line read back from the database has the same price as when it was typed.
        QCOMPARE(e->lines().row(0).value(u"ncena"_s).value<Decimal>(), Decimal(132));
        QSignalSpy left(e, &QObject::destroyed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(left.wait(2000) || left.count() == 1);

        // "NE" keeps it; "Da" takes its stock back
        gridOf(&list)->selectRow(rowOf(&list, u"K1"_s));
        answerUpitaj(&list, u"NE"_s);
        // The refusal is checked on the stock, which would have dropped to 0 had the costing been
        // deleted.
        QCOMPARE(stock(w, "ukol"), Decimal(2));
        // Selected anew, so that the second delete doesn't depend on the selection having outlived
        // the first question.
        gridOf(&list)->selectRow(rowOf(&list, u"K1"_s));
        answerUpitaj(&list, u"Da"_s);
        QCOMPARE(stock(w, "ukol"), Decimal(0));
        QCOMPARE(stock(w, "uvrednost"), Decimal(0));
        QCOMPARE(rowOf(&list, u"K1"_s), -1);
    }

    // A costing the trade program has locked is neither opened nor deleted.
    void aLockedCostingIsRefused()
    {
        Workshop w(data::Driver::Sqlite);
        QTemporaryDir work;
        seed(w, work);
        // No condition is needed, as the seeded K9 is the only costing.
        w.s.korvan->exec(u"UPDATE zagkalk SET zakljucan = 1"_s);
        zuzaro::Kalkulac list(w.s);
        list.show();
        gridOf(&list)->selectRow(rowOf(&list, u"K9"_s));
        press(&list, u"Izmena"_s);
        press(&list, u"Brisanje"_s);
        // Compares the whole list of messages, so there must be exactly one refusal per button and
        // nothing else.
        QCOMPARE(w.messages(), (QStringList{u"Kalkulacija je zakljucana, ne moze se menjati ni brisati!"_s,
                                            u"Kalkulacija je zakljucana, ne moze se menjati ni brisati!"_s}));
        // A hidden entry would be accepted; what counts is that none is on the screen.
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<zuzaro::Uikalk *>(top) || !top->isVisible());
        // K9 is still the first row, so the delete was refused as well.
        QCOMPARE(rowOf(&list, u"K9"_s), 0);
    }

    // A stored costing's payments: 60 of 100 through the bank, 50 direct of 150.
    void thePaymentsOfAStoredCosting()
    {
        Workshop w(data::Driver::Sqlite);
        QTemporaryDir work;
        seed(w, work);
        zuzaro::Costing c;
        c.header = {.brdok = u"K2"_s, .magacin = u"01"_s, .datum = QDate(2024, 3, 1), .kupdob = u"00012"_s,
                    .nazdob = u"AGRO DOO"_s, .banka = Decimal(100), .dobavljac = Decimal(150)};
        // Stored through the program's own routine and without lines, since only the header
        // amounts matter for the payments.
        QCOMPARE(zuzaro::saveCosting(w.s, c, true), zuzaro::CostingWrite::Written);
        // 'D' marks the payment through the bank, 'N' the direct one.
        w.s.servis->exec(u"INSERT INTO uplate (zadok, banka, iznos, datum) VALUES ('K2', 'D', 60, '2024-03-02'), "
                         "('K2', 'N', 50, '2024-03-03')"_s);
        zuzaro::Uikalk e(w.s, u"01"_s, u"K2"_s);
        // The entry is opened directly on K2, without the list.
        QVERIFY(e.start());
        QCOMPARE(box(&e, u"placenobanci"_s)->text(), u"60.00"_s);
        // A payment through the bank also counts as paid to the supplier: 60 + 50 = 110.
        QCOMPARE(box(&e, u"placenokomitentu"_s)->text(), u"110.00"_s);
        // Still open at the bank are 100 - 60 = 40, and below, for the supplier, 150 - 110 = 40.
        QCOMPARE(box(&e, u"razlikabanci"_s)->text(), u"40.00"_s);
        QCOMPARE(box(&e, u"razlikakomitentu"_s)->text(), u"40.00"_s);
        QCOMPARE(box(&e, u"razlika"_s)->text(), u"0.00"_s);
        // The supplier's table begins with the direct payment of 3 March.
        QCOMPARE(e.findChild<QTableWidget *>(u"uplatekomitentu"_s)->item(0, 0)->text(), u"03.03.2024"_s);
        QCOMPARE(box(&e, u"mesto"_s)->text(), u"SOMBOR"_s);
    }
};

QTEST_MAIN(TstKalkulac)
#include "tst_kalkulac.moc"
