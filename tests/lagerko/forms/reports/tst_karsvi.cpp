/*
 * Tests the list of partners with their debts and the partner card that can be opened from it. The
 * invoices and payments are dated relative to today, so what is due and what is not stays the same
 * on whatever day the tests run. The first test goes from the list to the card of one partner and
 * back, checking amounts, colours, focus and print order. The second opens a card by itself and
 * follows the partner chosen in the session, which the card both reads and writes.
 */
#include "../formtesting.h"
#include "common/app/application.h"
#include "common/print/layout.h"
#include "common/ui/choicebox.h"
#include "lagerko/forms/reports/karsvi.h"
#include "lagerko/forms/reports/partnercard.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTextDocument>

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// Two partners in debt, one of them with an invoice not yet due, and one in credit.
void partnersWithDebts(Workstation &w, const QDate &today)
{
    // The names run against the codes in the alphabet, DRUGI before PRVI, so an order by code can
    // be told from an order by name.
    for (const auto &[code, name] : {std::pair("A1", "PRVI KUPAC"), std::pair("B2", "DRUGI KUPAC"), std::pair("C3", "TRECI KUPAC")})
        w.s.korvan->exec(u"INSERT INTO kupdob (kupdob, naziv, tel1) VALUES (?, ?, '011/1')"_s,
                         {QString::fromLatin1(code), QString::fromLatin1(name)});
    // rokpla is the number of days allowed for payment; with 0 the invoice is due on its own date.
    auto invoice = [&](const char *brdok, const char *kupdob, QDate datum, const char *pvred, int rokpla) {
        w.s.korvan->exec(u"INSERT INTO zagfak (brdok, magacin, kupdob, datum, pvred, rokpla) VALUES (?, '01', ?, ?, ?, ?)"_s,
                         {QString::fromLatin1(brdok), QString::fromLatin1(kupdob), datum, QString::fromLatin1(pvred), rokpla});
    };
    invoice("000001", "B2", today.addDays(-20), "100", 0);
    invoice("000002", "B2", today.addDays(-10), "50", 0);
    invoice("000003", "A1", today.addDays(-5), "40", 0);
    // Counts towards the balance of A1 but not towards its due amount, which stays at 40.
    invoice("000004", "A1", today, "500", 30);  // due after "Do"
    // Names invoice 000001 but exceeds it by 20: B2 owes 100 + 50 - 120 = 30, left over from
    // invoice 000002.
    w.s.korvan->exec(u"INSERT INTO uplate (kupdob, datum, podok, zadok, iznos) VALUES ('B2', ?, 'IZV1', '000001', 120)"_s,
                     {today.addDays(-1)});
    // Paid without any invoice, so C3 is in credit and has nothing due.
    w.s.korvan->exec(u"INSERT INTO uplate (kupdob, datum, podok, zadok, iznos) VALUES ('C3', ?, 'IZV2', '', 70)"_s, {today});
}

void typeInto(QWidget *form, const char *box, const QString &text)
{
    // Sets the focus first, because typeAndEnter is given the form and not the box.
    auto *b = form->findChild<QLineEdit *>(QString::fromLatin1(box));
    b->setFocus();
    typeAndEnter(form, text);
}

QStringList column(const QTableView *grid, int c)
{
    // The displayed text from top to bottom, in the order the grid shows at that moment.
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

}  // namespace

class TestKarsvi : public QObject {
    Q_OBJECT
private slots:
    // The layouts have to be known before the list builds its document.
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // Every partner with its due amount, largest first; "Kartica kupca"
    // opens the document card of the current row on the same period, with
    // the overdue invoice pink and "Saldo:" red; the list prints in the
    // partners' order; Esc closes.
    void listsThePartnersAndOpensTheirCard_data() { engines(); }
    void listsThePartnersAndOpensTheirCard()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        const QDate today = QDate::currentDate();
        partnersWithDebts(w, today);
        Karsvi list(w.s);
        list.show();
        QVERIFY(cameUp(&list));
        QCOMPARE(list.focusWidget()->objectName(), u"magacin"_s);
        // Thirty days back takes in the oldest invoice, which is twenty days old.
        typeInto(&list, "oddat", today.addDays(-30).toString(u"dd.MM.yyyy"_s));
        QCOMPARE(list.focusWidget()->objectName(), u"dodat"_s);
        typeAndEnter(&list, today.toString(u"dd.MM.yyyy"_s));
        QTest::mouseClick(button(&list, u"Napravi"_s), Qt::LeftButton);
        QVERIFY(cameUp(&list));
        auto *grid = list.findChild<QTableView *>(u"grid"_s);
        QCOMPARE(column(grid, 0), (QStringList{u"A1"_s, u"B2"_s, u"C3"_s}));
        // Falling amounts, 40, 30 and 0; the 500 of A1 is missing because it falls due only in 30
        // days.
        QCOMPARE(column(grid, 5), (QStringList{u"40.00"_s, u"30.00"_s, u"0.00"_s}));
        // Due is 40 + 30 = 70. The balance takes in the invoice not yet due as well: payments 120
        // + 70 = 190 less invoices 100 + 50 + 40 + 500 = 690 gives -500.
        QCOMPARE(list.findChild<QLineEdit *>(u"sdosp"_s)->text(), u"70.00"_s);
        QCOMPARE(list.findChild<QLineEdit *>(u"saldo"_s)->text(), u"-500.00"_s);
        QVERIFY(list.findChild<QLineEdit *>(u"saldo"_s)->styleSheet().contains(u"255,128,128"_s));
        QCOMPARE(list.focusWidget(), grid);

        // printed in the partners' order, whatever the order shown
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid->horizontalHeader()->sectionPosition(0) + 5, 5));
        QCOMPARE(column(grid, 0), (QStringList{u"A1"_s, u"B2"_s, u"C3"_s}));
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid->horizontalHeader()->sectionPosition(1) + 5, 5));  // inert
        QCOMPARE(column(grid, 0), (QStringList{u"A1"_s, u"B2"_s, u"C3"_s}));
        const QString printed = list.document()->toPlainText();
        // PRVI, code A1, before DRUGI, code B2: the print goes by code and not by name.
        QVERIFY2(printed.indexOf(u"PRVI KUPAC"_s) < printed.indexOf(u"DRUGI KUPAC"_s), qPrintable(printed));

        // Row 1 is B2, whose card is opened next.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        auto *card = qobject_cast<Karkom2 *>(list.karticaKupca());
        QVERIFY(card);
        QVERIFY(cameUp(card));
        QCOMPARE(card->findChild<QLineEdit *>(u"kupdob"_s)->text(), u"B2"_s);
        QCOMPARE(card->findChild<QLineEdit *>(u"nazkupdob"_s)->text(), u"DRUGI KUPAC"_s);
        QCOMPARE(card->findChild<ui::ChoiceBox *>(u"dokumenti"_s)->value(), 3);
        // The focus already waits on "Napravi", so Enter is enough to fill the card.
        QCOMPARE(card->focusWidget(), button(card, u"Napravi"_s));
        QTest::keyClick(card->focusWidget(), Qt::Key_Return);
        QVERIFY(cameUp(card));
        auto *lines = card->findChild<QTableView *>(u"grid"_s);
        // By date: the invoices of 20 and 10 days ago, then yesterday's payment.
        QCOMPARE(column(lines, 1), (QStringList{u"Faktura"_s, u"Faktura"_s, u"Placanje"_s}));
        // The second invoice still has 30 open and is marked; the first one is covered by the
        // payment and has no background of its own.
        QCOMPARE(lines->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(250, 175, 171));
        QVERIFY(!lines->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
        // 120 paid less 150 invoiced; the whole 30 is overdue.
        QCOMPARE(card->findChild<QLineEdit *>(u"saldo"_s)->text(), u"-30.00"_s);
        QCOMPARE(card->findChild<QLineEdit *>(u"dospelo"_s)->text(), u"30.00"_s);
        QTest::keyClick(card->focusWidget(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return !card || !card->isVisible(); }));
        list.activateWindow();  // what the window manager does
        QVERIFY(cameUp(&list));
        QTest::keyClick(list.focusWidget(), Qt::Key_Escape);
        QVERIFY(!list.isVisible());
    }

    // The partner box shows the program-wide partner on entering; an
    // unknown code is refused and keeps the focus; an emptied box clears
    // the choice and gives an empty card.
    void thePartnerBoxFollowsTheChoice_data() { engines(); }
    void thePartnerBoxFollowsTheChoice()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        const QDate today = QDate::currentDate();
        partnersWithDebts(w, today);
        // Set before the card exists, as the card takes its partner from the session when it is
        // entered.
        w.s.m.sifkupdob = u"A1"_s;
        w.s.m.nazkupdob = u"PRVI KUPAC"_s;
        Karkom card(w.s);
        card.show();
        QVERIFY(cameUp(&card));
        auto *kupdob = card.findChild<QLineEdit *>(u"kupdob"_s);
        QCOMPARE(card.focusWidget(), kupdob);
        QCOMPARE(kupdob->text(), u"A1"_s);
        QCOMPARE(card.findChild<QLineEdit *>(u"nazkupdob"_s)->text(), u"PRVI KUPAC"_s);
        // After the refusal the focus has not moved, so B2 can be typed right away.
        typeAndEnter(&card, u"X9"_s);
        QCOMPARE(w.prompts.messages.back().second, u"Zao mi je ali takav komitent ne postoji"_s);
        QCOMPARE(card.focusWidget(), kupdob);
        typeAndEnter(&card, u"B2"_s);
        // The accepted code is written back to the session, not just shown in the box.
        QCOMPARE(w.s.m.sifkupdob, u"B2"_s);
        QCOMPARE(card.findChild<QLineEdit *>(u"nazkupdob"_s)->text(), u"DRUGI KUPAC"_s);
        kupdob->setFocus();
        // Emptied directly and left with Enter, which must clear the session's partner too.
        kupdob->clear();
        QTest::keyClick(kupdob, Qt::Key_Return);
        // Trimmed, so a choice cleared to blanks counts as empty.
        QCOMPARE(w.s.m.sifkupdob.trimmed(), QString());
        QTest::mouseClick(button(&card, u"Napravi"_s), Qt::LeftButton);
        QCOMPARE(card.rows().size(), 0);
    }
};

// Written out instead of QTEST_MAIN so that the tests run under app::Application. It is created
// first, since widgets need an application object, and the result of qExec becomes the exit code.
int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestKarsvi t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_karsvi.moc"
