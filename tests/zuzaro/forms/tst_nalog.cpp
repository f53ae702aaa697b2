// The work-order register as a clerk uses it: colours, the right click on
// an order's number, the finds, the owner filter and the delete's refusals.

#include "workshopforms.h"
#include "zuzaro/forms/workorders/nalog.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using workshopforms::Workshop;

namespace {

// An order row as the register reads it.
void addOrder(Workshop &w, const QString &broj, int zavrsen, int oznaka, const QString &fakturisano, int faktura,
              const QString &imevlas)
{
    w.s.servis->exec(u"INSERT INTO nalozi (broj, datum, vreme, zavrsen, oznaka, fakturisano, faktura, racun, imevlas, "
                     "dalipdv) VALUES (?, ?, '08:00:00', ?, ?, ?, ?, 0, ?, 'D')"_s,
                     {broj, QDate(2026, 3, 2), zavrsen, oznaka, fakturisano, faktura, imevlas});
}

// Five orders: open, finished and marked, finished and invoiced, finished
// only, and an open one of number 000123.
void addOrders(Workshop &w)
{
    addOrder(w, u"000001"_s, 0, 0, {}, 0, u"AUTO CENTAR"_s);
    addOrder(w, u"000002"_s, 1, 1, {}, 0, u"MILAN PETROVIC"_s);
    addOrder(w, u"000003"_s, 1, 0, u"D"_s, 17, u"AGRO AUTO"_s);
    addOrder(w, u"000004"_s, 1, 0, {}, 0, u"auto plac"_s);
    addOrder(w, u"000123"_s, 0, 0, {}, 0, u"PETAR"_s);
}

QTableView *gridOf(QWidget *form)
{
    return form->findChild<QTableView *>(u"grid"_s);
}

QStringList numbers(QWidget *form)
{
    QStringList out;
    QAbstractItemModel *m = gridOf(form)->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString().trimmed();
    return out;
}

int rowOf(QWidget *form, const QString &broj)
{
    return int(numbers(form).indexOf(broj));
}

QColor colourOf(QWidget *form, const QString &broj)
{
    return gridOf(form)->model()->index(rowOf(form, broj), 0).data(Qt::BackgroundRole).value<QColor>();
}

void rightClickNumber(QWidget *form, const QString &broj)
{
    QTableView *grid = gridOf(form);
    const QRect cell = grid->visualRect(grid->model()->index(rowOf(form, broj), 0));
    QContextMenuEvent click(QContextMenuEvent::Mouse, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid->viewport(), &click);
}

// Presses `caption`, types `text` into the dialog it opens and presses its button.
void askAndType(QWidget *form, const QString &caption, const QString &text)
{
    formtesting::answerModal([&] { QTest::mouseClick(formtesting::button(form, caption), Qt::LeftButton); },
                             [text](QDialog *d) {
                                 auto *box = d->findChild<QLineEdit *>(u"tekst"_s);
                                 box->selectAll();
                                 QTest::keyClicks(box, text);
                                 QTest::keyClick(box, Qt::Key_Return);
                             });
}

QString current(QWidget *form)
{
    return workshopforms::currentCode(form);
}

}  // namespace

class TstNalog : public QObject {
    Q_OBJECT
private slots:
    // The colour of each row by its state, and what a right click on its
    // number leaves: only a finished order is marked, a marked one unmarked.
    void coloursAndRightClicks_data() { formtesting::engines(); }
    void coloursAndRightClicks()
    {
        QFETCH(data::Driver, driver);
        Workshop w(driver);
        addOrders(w);
        zuzaro::Nalog form(w.s);
        form.show();
        QVERIFY(w.s.m.aktivan);
        QCOMPARE(current(&form), u"000123"_s);  // the last order

        const QColor white(255, 255, 255), pink(255, 170, 170), green(158, 218, 194), grey(230, 242, 242);
        struct Case {
            QString broj;
            QColor before;
            int markAfter;
            QColor after;
        };
        const QList<Case> cases{
            {u"000001"_s, white, 0, white},  // open: no mark
            {u"000002"_s, pink, 0, grey},    // marked: unmarked
            {u"000003"_s, green, 1, pink},   // finished and invoiced: marked
            {u"000004"_s, grey, 1, pink},    // finished: marked
        };
        for (const Case &c : cases) {
            QCOMPARE(colourOf(&form, c.broj), c.before);
            rightClickNumber(&form, c.broj);
            QCOMPARE(w.s.servis->scalar(u"SELECT oznaka FROM nalozi WHERE broj = ?"_s, {c.broj}).toInt(), c.markAfter);
            QCOMPARE(colourOf(&form, c.broj), c.after);
        }
        form.close();
        QVERIFY(!w.s.m.aktivan);
    }

    // "Nađi nalog" takes all six digits; "Nađi fakturu" the invoice number
    // with or without its zeros, and orders by invoice number.
    void finds_data() { formtesting::engines(); }
    void finds()
    {
        QFETCH(data::Driver, driver);
        Workshop w(driver);
        addOrders(w);
        zuzaro::Nalog form(w.s);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        askAndType(&form, u"Nađi nalog"_s, u"123"_s);
        QCOMPARE(current(&form), u"-"_s);  // nothing found: no current order
        askAndType(&form, u"Nađi nalog"_s, u"000123"_s);
        QCOMPARE(current(&form), u"000123"_s);
        QCOMPARE(w.s.m.nalog, u"000123"_s);

        askAndType(&form, u"Nađi fakturu"_s, u"17"_s);
        QCOMPARE(current(&form), u"000003"_s);
        QCOMPARE(numbers(&form).last(), u"000003"_s);  // in invoice order, 17 after the zeros
        askAndType(&form, u"Nađi fakturu"_s, u"000017"_s);
        QCOMPARE(current(&form), u"000003"_s);
    }

    // The owner filter tells capitals from small letters; an empty text
    // shows nothing; "Skini filter" shows every order again.
    void ownerFilter_data() { formtesting::engines(); }
    void ownerFilter()
    {
        QFETCH(data::Driver, driver);
        Workshop w(driver);
        addOrders(w);
        zuzaro::Nalog form(w.s);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        askAndType(&form, u"Filter po firmi"_s, u"AUTO"_s);
        QCOMPARE(w.s.m.imefilter, u"AUTO"_s);
        QCOMPARE(numbers(&form), (QStringList{u"000001"_s, u"000003"_s}));
        QCOMPARE(current(&form), u"000003"_s);

        // a filter text is matched as a value, never read as SQL
        askAndType(&form, u"Filter po firmi"_s, u"' OR 1=1 --"_s);
        QCOMPARE(numbers(&form), QStringList());

        askAndType(&form, u"Filter po firmi"_s, QString());
        QCOMPARE(numbers(&form), QStringList());

        QTest::mouseClick(formtesting::button(&form, u"Skini filter"_s), Qt::LeftButton);
        QCOMPARE(numbers(&form).size(), 5);
        QCOMPARE(current(&form), u"000123"_s);
    }

    // A finished order and one holding an invoice number are not deleted:
    // the user is told and asked nothing.
    void deleteRefusals_data() { formtesting::engines(); }
    void deleteRefusals()
    {
        QFETCH(data::Driver, driver);
        Workshop w(driver);
        addOrders(w);
        w.s.servis->exec(u"UPDATE nalozi SET zavrsen = 0, faktura = 17 WHERE broj = '000003'"_s);
        zuzaro::Nalog form(w.s);
        form.show();
        for (const QString &broj : {u"000004"_s, u"000003"_s}) {
            gridOf(&form)->selectRow(rowOf(&form, broj));
            QTest::mouseClick(formtesting::button(&form, u"Brisanje naloga"_s), Qt::LeftButton);
        }
        QCOMPARE(w.messages(), (QStringList{u"Ne mozete brisati nalog koji je zavrsen!!!"_s,
                                            u"Ne mozete brisati nalog za koji je izdata faktura ili gotovinski racun!!!"_s}));
        QCOMPARE(w.prompts.messages.front().first, u"Obratite paznju"_s);
        QCOMPARE(numbers(&form).size(), 5);
    }

    // The register fits the screen; its nine document buttons are there.
    void theDocumentButtonsAreThere()
    {
        Workshop w(data::Driver::Sqlite);
        zuzaro::Nalog form(w.s);
        for (const QString &caption : zuzaro::Nalog::documentButtons())
            QVERIFY2(formtesting::button(&form, caption), qPrintable(caption));
        QVERIFY(workshopforms::fitsTheScreen(&form));
    }
};

QTEST_MAIN(TstNalog)
#include "tst_nalog.moc"
