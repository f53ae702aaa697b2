/*
 * Drives the fiscal printer screen and the till screen with simulated keys and mouse clicks, then
 * checks what they show, which files land in the exchange folders and what the database records.
 * Fixture builds a workstation with one invoice of 1000.00 and temporary folders; Opened puts a
 * screen over that fixture and wraps the typing and reading. A test prepares the fixture first,
 * then opens the screen, acts, and compares messages, files and the invoice's mark. The fixture is
 * declared before the screen, so it is destroyed after the screen that works on its session.
 */
#include "../formtesting.h"
#include "common/app/application.h"
#include "common/ui/numberbox.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/sales/fiskal.h"
#include "lagerko/forms/sales/gotovina.h"
#include "lagerko/forms/sales/keypause.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

using namespace lagerko;
using namespace formtesting;
using namespace std::chrono_literals;

namespace {

// A workstation with goods invoice 01/000123 (not yet marked) whose two lines
// (2 x 400.00 and 1 x 200.00) lie in the line buffer, and the exchange
// folders of the fiscal printer's driver and of the till in a folder of
// their own.
struct Fixture : Workstation {
    // The folder and its contents are deleted with the fixture, so files written by one test
    // cannot be found by the next.
    QTemporaryDir exchange;

    explicit Fixture(data::Driver d) : Workstation(d)
    {
        // mkpath creates the missing parents too. The folders exist before the settings name them
        // and before write() puts files into them, since opening a file for writing does not
        // create its folder.
        for (const char *folder : {"dorsanik/exch/lnk/to_fp", "dorsanik/exch/lnk/from_fp", "kolmar", "korvan"})
            QDir(exchange.path()).mkpath(QString::fromLatin1(folder));
        s.settings.fiskalFolder = path("dorsanik/exch/lnk/to_fp");
        s.settings.kasaFolder = path("kolmar");
        s.settings.komandeFolder = path("korvan");
        // The two command files differ in content so that a test can tell from mainin.dat which of
        // them was written there last.
        write("korvan/cmd1.txt", "PRVA");
        write("korvan/cmd2.txt", "DRUGA");

        // The mark starts empty and stfis is not given, so mark() reads "/0" until a receipt goes
        // out.
        s.korvan->exec(QStringLiteral("INSERT INTO zagfak (magacin, brdok, oznaka) VALUES ('01', '000123', '')"));
        const QString line = QStringLiteral("INSERT INTO pfakstav (rb, brdok, datum, sifrob, sifrar, naziv, tarifa, "
                                            "kolicina, pcena, pvrednost) VALUES (?, '000123', ?, ?, ?, ?, '18', ?, ?, ?)");
        // 2 x 400 = 800 here and 1 x 200 = 200 below give the 1000.00 that the screens open with.
        s.scratch->exec(line, {1, QDate(2024, 3, 1), QStringLiteral("1001"), QStringLiteral("R-1"),
                               QStringLiteral("FILTER ULJA"), 2, 400, 800});
        s.scratch->exec(line, {2, QDate(2024, 3, 1), QStringLiteral("1002"), QStringLiteral("R-2"),
                               QStringLiteral("SVECICA"), 1, 200, 200});
        s.m.tipfak = 1;
        // The keys carry trailing blanks while the stored row has none, so marking the invoice
        // works only when the blanks do not count in the comparison.
        s.m.magacin = QStringLiteral("01   ");
        s.m.brdok = QStringLiteral("000123   ");
    }

    QString path(const char *relative) const { return QDir(exchange.path()).filePath(QString::fromLatin1(relative)); }
    void write(const char *relative, const QByteArray &bytes) const
    {
        QFile f(path(relative));
        // When the file cannot be opened this records a failure and returns from write() alone;
        // the calling test goes on.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    bool exists(const char *relative) const { return QFileInfo::exists(path(relative)); }
    // Joins the invoice's two marks as "oznaka/stfis", with nulls read as empty and 0: "/0" is
    // untouched, "D/1" follows a receipt to the fiscal printer and "D/0" one to the till.
    QString mark() const
    {
        return value(QStringLiteral("SELECT COALESCE(oznaka, '') || '/' || CAST(COALESCE(stfis, 0) AS INTEGER) "
                                    "FROM zagfak WHERE brdok = '000123'"));
    }
    // Joins the message texts with "|" and drops their titles. An empty result means that no
    // message came up, and comparing the whole string also catches a message too many.
    QString messages() const
    {
        QStringList texts;
        for (const auto &[title, text] : prompts.messages)
            texts << text;
        return texts.join(u'|');
    }
};

// Holds a shown screen and works it through object names, captions and keys, as both screens share
// the names of their boxes and grid. The pack carries whatever pause type the screen's constructor
// takes.
template <class Screen, class... Pauses>
struct Opened {
    Screen screen;
    // The receipt is built from the session at this moment, so a test changes folders or files in
    // the fixture before it creates this object.
    Opened(Fixture &f, Pauses... pauses) : screen(f.s, ReceiptScreen::documentReceipt(f.s), nullptr, pauses...)
    {
        screen.show();
        // A widget has the keyboard focus only in an active window, so the hasFocus() checks and
        // the keys sent to the focused widget depend on this wait.
        if (!QTest::qWaitForWindowActive(&screen))
            qWarning("receipt screen not active");
    }
    // The word "template" is required because the type of screen depends on the template
    // parameter. An unknown name gives null, which the callers would dereference, so the names
    // must match the screens' object names.
    ui::NumberBox *box(const char *name) const { return screen.template findChild<ui::NumberBox *>(QString::fromLatin1(name)); }
    QTableView *grid() const { return screen.template findChild<QTableView *>(QStringLiteral("stavke")); }
    QString shown(const char *name) const { return box(name)->text(); }
    QString cell(int row, int column) const { return grid()->model()->index(row, column).data().toString(); }
    QStringList captions() const
    {
        QStringList c;
        for (int i = 0; i < grid()->model()->columnCount(); ++i)
            c << grid()->model()->headerData(i, Qt::Horizontal).toString();
        return c;
    }
    // Types into a payment box as a user does and leaves it with Enter.
    void pay(const char *name, const char *amount)
    {
        ui::NumberBox *b = box(name);
        b->setFocus();
        // Selecting everything makes the typed amount replace the old one instead of being
        // inserted into it.
        b->selectAll();
        QTest::keyClicks(b, QString::fromLatin1(amount));
        QTest::keyClick(b, Qt::Key_Return);
    }
    // Types a new value into a grid cell and leaves it with Enter.
    void typeInCell(int row, int column, const QString &text)
    {
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->model()->index(row, column));
        // The first character goes to the grid and opens the cell's editor; the rest goes to the
        // widget that then has the focus, the editor. For "3" the rest is empty and just Enter
        // follows. The text must not be empty.
        QTest::keyClick(grid(), text.at(0).toLatin1());
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();  // the grid takes the cell when it gets back to its events
    }
    void f8At(int row, int column)
    {
        // The current cell decides both the line and the column in which F8 is pressed; the column
        // matters, because not every one allows removal.
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->model()->index(row, column));
        QTest::keyClick(grid(), Qt::Key_F8);
    }
    void stampanje() { QTest::mouseClick(button(&screen, QStringLiteral("Stampanje fiskalnog isecka")), Qt::LeftButton); }
};

using FiskalScreen = Opened<Fiskal, FiscalPauses>;
using GotovinaScreen = Opened<Gotovina, TillPauses>;

// Zero pauses keep the tests from waiting for the time a screen would otherwise leave between its
// steps.
constexpr FiscalPauses kNoFiscalPause{0ms};
constexpr TillPauses kNoTillPause{0ms, 0ms};

// Unscoped, so the names convert to the int that cell() takes. The names follow the fiscal
// screen's headings; on the till screen quantity, price and value have the same positions 3 to 5,
// while 1 and 2 carry other headings.
enum Column { Rb, Sifra, Naziv, Kolicina, Cena, Vrednost };

}  // namespace

class TestReceiptScreens : public QObject {
    Q_OBJECT
private slots:
    // Each box left works out the next one: cash -> cheques -> card -> change.
    void paymentsFollowEachBoxLeft()
    {
        Fixture f(data::Driver::Sqlite);
        FiskalScreen o(f, kNoFiscalPause);
        QCOMPARE(o.screen.objectName(), QStringLiteral("fiskal"));
        QCOMPARE(o.screen.windowTitle(), QStringLiteral("Fiskalni racun"));
        QVERIFY(o.screen.isModal());
        QCOMPARE(o.captions(), (QStringList{QStringLiteral("Rb"), QStringLiteral("Sifra "), QStringLiteral("Naziv"),
                                            QStringLiteral("Kolicina"), QStringLiteral("Prodajna cena"),
                                            QStringLiteral("Vrednost")}));
        QCOMPARE(o.cell(1, Naziv), QStringLiteral("SVECICA"));
        QCOMPARE(o.shown("ukupno"), QStringLiteral("1000.00"));
        QCOMPARE(o.shown("gotovina"), QStringLiteral("1000.00"));
        QVERIFY(o.box("gotovina")->hasFocus());

        QTest::keyClicks(o.box("gotovina"), QStringLiteral("5.125"));  // the opening amount is replaced
        QTest::keyClick(o.box("gotovina"), Qt::Key_Return);
        QCOMPARE(f.messages(), QStringLiteral("Broj moze imati najvise 2 decimala!"));
        QVERIFY(o.box("gotovina")->hasFocus());
        QCOMPARE(o.shown("cekovi"), QStringLiteral("0.00"));  // a refused amount works out nothing
        o.pay("gotovina", "600");
        // 1000 - 600 leaves 400 for cheques.
        QCOMPARE(o.shown("cekovi"), QStringLiteral("400.00"));
        QVERIFY(o.box("cekovi")->hasFocus());
        QTest::keyClicks(o.box("cekovi"), QStringLiteral("100"));
        QTest::keyClick(o.box("cekovi"), Qt::Key_Return);
        // 1000 - 600 - 100 leaves 300 for the card.
        QCOMPARE(o.shown("kartica"), QStringLiteral("300.00"));
        QTest::keyClicks(o.box("kartica"), QStringLiteral("350"));
        QTest::keyClick(o.box("kartica"), Qt::Key_Return);
        // 600 + 100 + 350 = 1050 paid against 1000, so 50 is change; the total itself stays as it
        // was.
        QCOMPARE(o.shown("povracaj"), QStringLiteral("50.00"));
        QCOMPARE(o.shown("ukupno"), QStringLiteral("1000.00"));
        QVERIFY(QApplication::focusWidget() == button(&o.screen, QStringLiteral("Stampanje fiskalnog isecka")));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // Esc leaves, nothing written
        QVERIFY(!o.screen.isVisible());
        QVERIFY(QDir(f.path("dorsanik/exch/lnk/to_fp")).isEmpty());
        QCOMPARE(f.mark(), QStringLiteral("/0"));
    }

    // An edited cell sets the line's value and the total = cash; F8 removes a
    // line and numbers the rest again, but not from the value column.
    void linesAreEditedAndRemoved()
    {
        Fixture f(data::Driver::Sqlite);
        FiskalScreen o(f, kNoFiscalPause);
        o.pay("gotovina", "900");
        QCOMPARE(o.shown("cekovi"), QStringLiteral("100.00"));

        // 3 x 400 = 1200, and the price edit that follows makes 1 x 250.50; together 1450.50.
        // Changing the name of the goods leaves the amounts alone.
        o.typeInCell(0, Kolicina, QStringLiteral("3"));
        QCOMPARE(o.cell(0, Vrednost), QStringLiteral("1,200.00"));
        o.typeInCell(1, Cena, QStringLiteral("250.5"));
        QCOMPARE(o.cell(1, Vrednost), QStringLiteral("250.50"));
        o.typeInCell(1, Naziv, QStringLiteral("SVECICA NGK"));
        QCOMPARE(o.shown("ukupno"), QStringLiteral("1450.50"));
        QCOMPARE(o.shown("gotovina"), QStringLiteral("1450.50"));
        QCOMPARE(o.shown("cekovi"), QStringLiteral("100.00"));  // kept until a box is left

        o.f8At(0, Vrednost);
        QCOMPARE(o.grid()->model()->rowCount(), 2);
        // The first line goes, so the remaining one moves from number 2 to 1 and the total falls
        // from 1450.50 to its 250.50.
        o.f8At(0, Sifra);
        QCOMPARE(o.grid()->model()->rowCount(), 1);
        QCOMPARE(o.cell(0, Rb), QStringLiteral("1"));
        QCOMPARE(o.cell(0, Naziv), QStringLiteral("SVECICA NGK"));
        QCOMPARE(o.shown("ukupno"), QStringLiteral("250.50"));
        QCOMPARE(o.shown("gotovina"), QStringLiteral("250.50"));
        // the screen's own copy: the line buffer is as the caller left it
        QCOMPARE(f.s.scratch->scalar(QStringLiteral("SELECT COUNT(*) FROM pfakstav")).toInt(), 2);

        // The key opens an editor and the test ends at once, so the screen is destroyed with the
        // editor still in place. Nothing is compared; the test passes when the destruction runs
        // through.
        QTest::keyClick(o.grid(), '7');  // the screen goes while a cell is open
    }

    // Cheques and card may not exceed the receipt's total together. The refusal comes when
    // printing is asked for, not when the box is left, and it keeps the screen open for a
    // correction.
    void chequesAndCardAboveTheTotalAreRefused()
    {
        Fixture f(data::Driver::Sqlite);
        FiskalScreen o(f, kNoFiscalPause);
        o.pay("gotovina", "0");
        QCOMPARE(o.shown("cekovi"), QStringLiteral("1000.00"));
        o.pay("cekovi", "1200");
        // 1000 - 0 - 1200 would be -200; the card box shows zero instead of a negative amount.
        QCOMPARE(o.shown("kartica"), QStringLiteral("0.00"));
        o.stampanje();
        QCOMPARE(f.messages(), QStringLiteral("Cekovi i kartica zajedno ne mogu biti veci od iznosa racuna"));
        QVERIFY(o.screen.isVisible());
        QVERIFY(QDir(f.path("dorsanik/exch/lnk/to_fp")).isEmpty());
        QCOMPARE(f.mark(), QStringLiteral("/0"));

        o.pay("cekovi", "400");  // mended, it goes out
        o.stampanje();
        QVERIFY(!o.screen.isVisible());
        QVERIFY(f.exists("dorsanik/exch/lnk/to_fp/ABC_0123.dbf"));
    }

    // engines() supplies the driver column that QFETCH reads, so the test runs once for each of
    // its rows, with a new database and new folders.
    void theReceiptGoesToThePrinterAndTheInvoiceIsMarked_data() { engines(); }
    void theReceiptGoesToThePrinterAndTheInvoiceIsMarked()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        FiskalScreen o(f, kNoFiscalPause);
        o.pay("gotovina", "1000");
        o.stampanje();
        QCOMPARE(f.messages(), QString());
        QVERIFY(!o.screen.isVisible());
        // Closing does not destroy the screen, which lives in o, so its result can still be read
        // here.
        QCOMPARE(o.screen.result(), int(QDialog::Accepted));
        QVERIFY(f.exists("dorsanik/exch/lnk/to_fp/ABC_0123.dbf"));
        QCOMPARE(f.mark(), QStringLiteral("D/1"));
    }

    // A receipt that cannot go out leaves the invoice unmarked and the
    // screen open, and says why.
    void aReceiptThatDoesNotGoOutMarksNothing_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("told");
        // The %1 stands for the folder, which is known only once the test has made its temporary
        // directory; the test fills it in.
        QTest::newRow("unreachable share") << false << QStringLiteral("Folder fiskalnog stampaca %1 nije dostupan");
        QTest::newRow("previous not taken")
            << true << QStringLiteral("Fiskalni stampac jos nije preuzeo prethodni racun ABC_0123.dbf");
    }
    void aReceiptThatDoesNotGoOutMarksNothing()
    {
        QFETCH(bool, reachable);
        QFETCH(QString, told);
        Fixture f(data::Driver::Sqlite);
        const QString toFp = f.path("dorsanik/exch/lnk/to_fp");
        if (reachable) {
            // A file under the receipt's own name still lies in the driver's folder, which counts
            // as an earlier receipt not yet taken.
            f.write("dorsanik/exch/lnk/to_fp/ABC_0123.dbf", "earlier receipt");
        } else {
            QVERIFY(QDir(toFp).removeRecursively());
            told = told.arg(QDir::toNativeSeparators(toFp));
        }
        FiskalScreen o(f, kNoFiscalPause);
        // No payment is typed: the cash box opens with the full 1000.00, so the payments are valid
        // and only the folder can stop the receipt.
        o.stampanje();
        QCOMPARE(f.messages(), told);
        QVERIFY(o.screen.isVisible());
        QCOMPARE(f.mark(), QStringLiteral("/0"));
        // Covers both rows: the waiting file is still there in one, and in the other no file or
        // folder was made in place of the removed one.
        QVERIFY(reachable == f.exists("dorsanik/exch/lnk/to_fp/ABC_0123.dbf"));
    }

    // The till screen hands its own lines over without waiting (no pauses):
    // the payments stay in the till folder, the command files went over
    // mainin.dat, the document is marked and its lines recorded once.
    void theTillGetsTheReceiptAndTheSaleIsRecorded_data() { engines(); }
    void theTillGetsTheReceiptAndTheSaleIsRecorded()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        GotovinaScreen o(f, kNoTillPause);
        QCOMPARE(o.screen.objectName(), QStringLiteral("gotovina"));
        QCOMPARE(o.screen.windowTitle(), QStringLiteral("Fiskalni racun"));
        QVERIFY(!o.screen.isModal());
        QCOMPARE(o.captions(), (QStringList{QStringLiteral("Rb"), QStringLiteral("Sifrar"), QStringLiteral("Sifra - naziv"),
                                            QStringLiteral("Kolicina"), QStringLiteral("Prodajna cena"),
                                            QStringLiteral("Vrednost")}));
        bool hint = false;
        for (const QLabel *l : o.screen.findChildren<QLabel *>())
            hint = hint || l->text() == u"F8 - brisanje stavke";
        QVERIFY(hint);

        // Removes the 200.00 line, here from the quantity column, so the later checks can tell the
        // screen's lines from those in the line buffer.
        o.f8At(1, Kolicina);
        QCOMPARE(o.shown("ukupno"), QStringLiteral("800.00"));
        o.stampanje();
        QCOMPARE(f.messages(), QString());
        QVERIFY(!o.screen.isVisible());
        QVERIFY(f.exists("kolmar/placanja.xml"));
        QVERIFY(!f.exists("kolmar/artikli.xml"));
        QVERIFY(!f.exists("kolmar/artracun.xml"));
        QFile input(f.path("kolmar/mainin.dat"));
        QVERIFY(input.open(QIODevice::ReadOnly));
        // "DRUGA" is the content of cmd2.txt, so the second command file was the last one written
        // to mainin.dat.
        QCOMPARE(input.readAll(), QByteArray("DRUGA"));
        QCOMPARE(f.mark(), QStringLiteral("D/0"));
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) || '/' || MIN(sifrob) FROM parstav")), QStringLiteral("1/1001"));
    }

    // A key pressed during a pause ends it, and the key goes nowhere else.
    void aKeyEndsThePause()
    {
        QLineEdit box;
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        // The event waits in the queue until wait() processes events, so the key arrives during
        // the pause. postEvent takes ownership, which is why the event is made with new.
        QCoreApplication::postEvent(&box, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
        KeyPause pause;
        // With an hour as the limit, the test can finish in time only if the key ends the pause.
        pause.wait(1h);
        QVERIFY(box.text().isEmpty());
    }

    // The invoice lists open the screens by name; the modal one returns when it closes.
    void theScreensAreOpenedByName()
    {
        Fixture f(data::Driver::Sqlite);
        FormRegistry &forms = programForms();
        QString opened;
        int lines = 0;
        // open() blocks until the modal screen closes, so the second function acts on the dialog
        // meanwhile. It copies what it sees into locals for comparison afterwards, then presses
        // Esc to let open() return.
        answerModal([&] { QVERIFY(forms.open(QStringLiteral("fiskal"), f.s, nullptr)); },
                    [&](QDialog *d) {
                        opened = d->objectName();
                        lines = d->findChild<QTableView *>(QStringLiteral("stavke"))->model()->rowCount();
                        QTest::keyClick(d, Qt::Key_Escape);
                    });
        QCOMPARE(opened, QStringLiteral("fiskal"));
        QCOMPARE(lines, 2);
        QVERIFY(!forms.openForm(QStringLiteral("fiskal")));

        // This screen is not modal: open() returns while it is still showing, and openForm() then
        // finds it. It is closed before f, whose session it was given, goes out of scope.
        QVERIFY(forms.open(QStringLiteral("gotovina"), f.s, nullptr));
        QWidget *till = forms.openForm(QStringLiteral("gotovina"));
        QVERIFY(till);
        QCOMPARE(till->findChild<QTableView *>(QStringLiteral("stavke"))->model()->rowCount(), 2);
        till->close();
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestReceiptScreens t;
    // qExec returns the number of failed tests, which becomes the exit code, so zero means
    // success.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_receiptscreens.moc"
