/*
 * Drives the printing and the fiscal receipt of a work order through their real windows. Fixture
 * supplies a workshop database holding one order, the print layouts and a scratch database, while
 * Answers runs on a timer and deals with the modal windows that would otherwise block the calls.
 * The tests set the answer first, then call the action, then compare the database, the session and
 * the printed text. The last test reaches the same receipt through the register's button.
 */
#include "workshopforms.h"
#include "common/print/layout.h"
#include "zuzaro/forms/core/fiskal.h"
#include "zuzaro/forms/core/programforms.h"
#include "zuzaro/forms/workorders/nalog.h"
#include "zuzaro/forms/workorders/orderactions.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace workshopforms;

namespace {

// Answers each modal window as it comes up: the confirmation with `answer`,
// a print preview by printing it into `pdf`.
struct Answers {
    // The caption of the button to press. It is read on every tick, so a test can change it
    // between two calls.
    QString answer = u"Da"_s;
    QString pdf;
    QStringList seen;
    QTimer timer;
    Answers()
    {
        // A modal window runs its own event loop inside the call under test, and this timer keeps
        // firing there. Ticks that find no modal window, or one without a matching button, do
        // nothing, and a later tick looks again.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w)
                return;
            if (auto *preview = qobject_cast<QPrintPreviewDialog *>(w)) {
                seen << u"preview"_s;
                // The format and file name must be set on the preview's printer before print(), so
                // that the output lands in the file the test reads afterwards.
                preview->printer()->setOutputFormat(QPrinter::PdfFormat);
                preview->printer()->setOutputFileName(pdf);
                preview->findChild<QPrintPreviewWidget *>()->print();
                // Printing leaves the preview open; rejecting it ends its event loop and lets the
                // caller continue.
                preview->reject();
            } else if (QPushButton *b = button(w, answer)) {
                seen << w->windowTitle();
                b->click();
            }
        });
        timer.start(20);
    }
};

struct Fixture : Workshop {
    QTemporaryDir dir;
    testsupport::TestDatabase scratchDb{data::Driver::Sqlite};
    explicit Fixture(data::Driver d) : Workshop(d)
    {
        print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR "/zuzaro"));
        s.scratch = scratchDb.connect(u"zuzaro-scratch"_s);
        // The amounts the tests expect come from these rows: material 2 x 50 = 100 and labour 50
        // make 150, and the total to pay is 180, a fifth more.
        s.servis->exec(u"INSERT INTO nalozi (broj, datum, kurs, dalipdv) VALUES ('000123', '2025-03-03', 1, 'D')"_s);
        s.servis->exec(u"INSERT INTO nalmat (broj, sifra, naziv, kolicina, pcena) VALUES ('000123', 'A', 'Filter', 2, 50)"_s);
        s.servis->exec(u"INSERT INTO nalusl (broj, opis, cena) VALUES ('000123', 'Zamena ulja', 50)"_s);
    }
    // Needs no WHERE because the fixture holds a single order. An invoice number that is NULL
    // would read as 0 as well.
    int faktura() const { return s.servis->scalar(u"SELECT faktura FROM nalozi"_s).toInt(); }
};

}  // namespace

class TestOrderActions : public QObject {
    Q_OBJECT
private slots:
    // "NE" prints nothing and takes no number; "Da" numbers the order before
    // the preview, and the print carries the number and the amount to pay.
    void numberedDocument()
    {
        Fixture w(data::Driver::Sqlite);
        QWidget parent;
        Answers a;
        a.pdf = w.dir.filePath(u"faktura.pdf"_s);
        a.answer = u"NE"_s;
        QVERIFY(!zuzaro::printOrderDocument(w.s, u"000123"_s, zuzaro::OrderDocument::Faktura, &parent));
        // Still 0 after the refusal, so the next call can be expected to hand out number 1.
        QCOMPARE(w.faktura(), 0);
        // Shows that a window did come up and was answered; without this, a call that failed
        // before asking would pass too.
        QVERIFY(!a.seen.isEmpty());
        QVERIFY(!a.seen.contains(u"preview"_s));
        a.answer = u"Da"_s;
        QVERIFY(zuzaro::printOrderDocument(w.s, u"000123"_s, zuzaro::OrderDocument::Faktura, &parent));
        QCOMPARE(w.faktura(), 1);
        QVERIFY(a.seen.contains(u"preview"_s));
        const QString text = formtesting::pdfText(a.pdf);
        QVERIFY2(text.contains(u"FAKTURA broj 1"_s), qPrintable(text));
        QVERIFY2(text.contains(u"180.00"_s), qPrintable(text));
    }

    // The receipt of an order asks first; a second one asks once more, naming the first.
    void fiscalReceiptAsksAgainForASecond()
    {
        Fixture w(data::Driver::Sqlite);
        QWidget parent;
        Answers a;
        a.answer = u"NE"_s;
        QVERIFY(!zuzaro::fiscalReceiptOfOrder(w.s, u"000123"_s, &parent));
        QCOMPARE(w.s.m.fiskalni, core::Decimal(0));
        a.answer = u"Da"_s;
        // The QPointer turns null if the dialog is destroyed elsewhere, which keeps the explicit
        // delete below from hitting a dead object.
        QPointer<QWidget> dialog = zuzaro::fiscalReceiptOfOrder(w.s, u"000123"_s, &parent);
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), u"fiskal"_s);
        QCOMPARE(qobject_cast<zuzaro::Fiskal *>(dialog.data())->receipt().total(), core::Decimal::fromString(u"180"));
        QCOMPARE(w.s.m.fiskalni, core::Decimal(1));
        // The first confirmation is a window that Answers clicks, so nothing has gone through the
        // workshop's prompts yet. The repeat question does, which is why it is counted separately.
        QVERIFY(w.prompts.questions.empty());
        delete dialog.data();

        // A receipt number in fisrac is what marks the order as already having a receipt. The
        // first dialog was deleted without the test writing one, so it is put in directly.
        w.s.servis->exec(u"UPDATE nalozi SET fisrac = '000123-09-05-0703032025'"_s);
        QVERIFY(!zuzaro::fiscalReceiptOfOrder(w.s, u"000123"_s, &parent));
        QCOMPARE(w.prompts.questions.size(), size_t(1));
        QVERIFY(w.prompts.questions[0].second.contains(u"000123-09-05-0703032025"_s));
        // The previous call returned null with this handler unset; answering true lets the same
        // call go on to the dialog.
        w.prompts.onQuestion = [] { return true; };
        dialog = zuzaro::fiscalReceiptOfOrder(w.s, u"000123"_s, &parent);
        QVERIFY(dialog);
        delete dialog.data();
    }

    // The register's "Fiskalni racun" opens the receipt of its current order.
    void theRegistersButtonsAreWired()
    {
        Fixture w(data::Driver::Sqlite);
        zuzaro::programForms();  // the program's forms and the register's actions
        zuzaro::Nalog form(w.s);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Answers a;
        QTest::mouseClick(button(&form, u"Fiskalni racun"_s), Qt::LeftButton);
        // A click returns nothing, so the dialog is searched for among the top-level windows by
        // object name, and visibility rules out a hidden one.
        QWidget *fiskal = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == u"fiskal"_s && top->isVisible())
                fiskal = top;
        QVERIFY(fiskal);
        QCOMPARE(qobject_cast<zuzaro::Fiskal *>(fiskal)->receipt().broj(), u"000123"_s);
        delete fiskal;
    }
};

QTEST_MAIN(TestOrderActions)
#include "tst_orderactions.moc"
