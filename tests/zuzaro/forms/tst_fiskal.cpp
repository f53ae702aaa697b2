/*
 * Checks the fiscal receipt forms and the till question by the files they leave in a temporary
 * folder, as well as by what their boxes show. Each test builds a Fixture, which points the
 * session's settings at that folder, then opens a form, types into it, presses a button and reads
 * the file back. The forms are created with new and watched through a QPointer, because a form may
 * delete itself when it closes.
 */
#include "workshopforms.h"
#include "zuzaro/forms/core/fiskal.h"
#include "zuzaro/forms/core/sfiskalni.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace workshopforms;
using formtesting::typeAndEnter;

namespace {

// Goes through text, so that a price is an exact decimal and never passes through a double.
core::Decimal dec(const char *text)
{
    return core::Decimal::fromString(QString::fromLatin1(text));
}

// A workstation with its scratch tables, its working folder and the e-fiscal folder beside it.
struct Fixture : Workshop {
    // The Workshop base is built first, then these members, so the folder and the scratch database
    // both exist when the constructor body uses them.
    QTemporaryDir dir;
    // SQLite whichever engine the test runs on; the driver given to the constructor goes to the
    // Workshop base alone.
    testsupport::TestDatabase scratchDb{data::Driver::Sqlite};
    explicit Fixture(data::Driver d) : Workshop(d)
    {
        s.scratch = scratchDb.connect(u"zuzaro-scratch"_s);
        s.settings.glavni = dir.path();
        QDir(dir.path()).mkpath(u"efiskal"_s);
        // QFile doesn't create missing folders, so kolmar must exist before a test writes
        // mainin.dat into it.
        QDir(dir.path()).mkpath(u"kolmar"_s);
        s.settings.fiskal = dir.filePath(u"efiskal"_s);
        s.settings.kasaFolder = dir.filePath(u"kolmar"_s);
        // This is the only order, which is why a test can read fisrac from nalozi without a
        // condition.
        s.servis->exec(u"INSERT INTO nalozi (broj) VALUES ('000123')"_s);
    }
    QByteArray file(const QString &relative) const
    {
        QFile f(dir.filePath(relative));
        // The marker keeps a file that can't be opened apart from an empty one, and it shows up
        // readably in a failed comparison.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void write(const QString &relative, const QByteArray &bytes) const
    {
        QFile f(dir.filePath(relative));
        // A failed QVERIFY leaves only this function: the test is marked as failed, but its
        // following lines still run.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static zuzaro::HandOverRow line(const char *sifrob, const char *naziv, const char *pcena)
    {
        zuzaro::HandOverRow r;
        r.sifrob = QString::fromLatin1(sifrob);
        r.naziv = QString::fromLatin1(naziv);
        r.tarifa = u"20"_s;
        r.kolicina = 1;
        // Price and value are the same because the quantity is 1; a line with another quantity
        // would need its own pvrednost.
        r.pcena = r.pvrednost = dec(pcena);
        return r;
    }
};

QLineEdit *box(const QWidget &form, const char *name)
{
    return form.findChild<QLineEdit *>(QString::fromLatin1(name));
}

}  // namespace

class TestFiskal : public QObject {
    Q_OBJECT
private slots:
    // The cash typed over the total, the change shown, a line removed with
    // F8 and an edited price counted; the receipt goes for its order.
    void receiptOfAnOrder_data() { engines(); }
    void receiptOfAnOrder()
    {
        QFETCH(data::Driver, driver);
        Fixture w(driver);
        auto *form = new zuzaro::Fiskal(w.s, zuzaro::FiscalReceipt(u"000123"_s, {Fixture::line("3", "Materijal", "1200"),
                                                                               Fixture::line("4", "Usluge", "3000")}));
        // Turns null if the form is deleted on closing. The later checks accept either a deleted
        // or a hidden form, and deleting a null pointer does nothing.
        QPointer<zuzaro::Fiskal> alive(form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QCOMPARE(form->windowTitle(), u"Fiskalni racun"_s);
        QVERIFY(fitsTheScreen(form));
        QVERIFY(box(*form, "gotovina")->hasFocus());
        QCOMPARE(box(*form, "ukupno")->text(), u"4,200.00"_s);
        typeAndEnter(form, u"5000"_s);
        // Shown as total less cash, so change due to the customer is negative: 4200 - 5000 = -800.
        QCOMPARE(box(*form, "povracaj")->text(), u"-800.00"_s);

        auto *grid = form->findChild<QTableWidget *>(u"stavke"_s);
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        // F8 acts on the current row, here the 1200 of "Materijal". The remaining line moves up
        // and is numbered 1 again, and the total falls to 3000.
        QTest::keyClick(grid, Qt::Key_F8);
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 0)->text(), u"1"_s);
        QCOMPARE(box(*form, "ukupno")->text(), u"3,000.00"_s);
        // The 5000 typed before is gone: the cash follows the new total, written without the
        // thousands comma.
        QCOMPARE(box(*form, "gotovina")->text(), u"3000.00"_s);
        // Setting the text of the price cell stands for an edit by hand; the value beside it
        // becomes 1 x 3500 and the total follows.
        grid->item(0, 3)->setText(u"3500"_s);
        QCOMPARE(grid->item(0, 4)->text(), u"3,500.00"_s);
        QCOMPARE(box(*form, "ukupno")->text(), u"3,500.00"_s);

        box(*form, "pib")->setFocus();
        // The letter and the dash are dropped as they are typed, which leaves the nine digits.
        QTest::keyClicks(box(*form, "pib"), u"10a1-234567"_s);
        QCOMPARE(box(*form, "pib")->text(), u"101234567"_s);
        QTest::mouseClick(button(form, u"Stampanje fiskalnog isecka"_s), Qt::LeftButton);
        QVERIFY(alive.isNull() || !alive->isVisible());
        const QByteArray request = w.file(u"efiskal/invoice-000123.req"_s);
        // Each line of the request is a name padded with spaces to a fixed column, the value and
        // CR LF, so the spaces are part of the check.
        QVERIFY(request.contains("Item.Price                    3500.00\r\n"));
        QVERIFY(request.contains("BuyerId                       10:101234567\r\n"));
        QVERIFY(request.contains("Payment.Amount                3500.00\r\n"));
        // The order was inserted without a fisrac, so any text here shows that the receipt was
        // recorded on it.
        QVERIFY(!w.s.servis->scalar(u"SELECT fisrac FROM nalozi"_s).toString().isEmpty());
        QVERIFY(w.prompts.messages.empty());
        delete alive.data();
    }

    // Typed with Enter from box to box; a line of price 0 stays out.
    void freeReceipt()
    {
        Fixture w(data::Driver::Sqlite);
        auto *form = new zuzaro::Sfiskalni(w.s);
        QPointer<zuzaro::Sfiskalni> alive(form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QCOMPARE(form->windowTitle(), u"Stampanje slobodnih fiskalnih isecaka"_s);
        QVERIFY(fitsTheScreen(form));
        QVERIFY(box(*form, "matkol")->hasFocus());
        // Material is 2 x 0 and gives no line; services are 1.5 x 2000 = 3000, the one item in the
        // request.
        typeAndEnter(form, u"2"_s);
        QVERIFY(box(*form, "matcena")->hasFocus());
        typeAndEnter(form, u"0"_s);
        typeAndEnter(form, u"1.5"_s);
        typeAndEnter(form, u"2000"_s);
        QCOMPARE(box(*form, "uslukupno")->text(), u"3,000.00"_s);
        QCOMPARE(box(*form, "ukupno")->text(), u"3,000.00"_s);
        QTest::mouseClick(button(form, u"Stampaj fiskalni"_s), Qt::LeftButton);
        QVERIFY(alive.isNull() || !alive->isVisible());
        const QByteArray request = w.file(u"efiskal/invoice-01000.req"_s);
        QVERIFY(request.contains("Items                         1\r\n"));
        QVERIFY(request.contains("Item.Name                     Usluge\r\n"));
        QVERIFY(request.contains("Payment.Amount                3000.00\r\n"));
        delete alive.data();
    }

    // "NE" leaves mainin.dat as it was; "DA" puts cmd3.txt over it.
    void tillDailyReport()
    {
        Fixture w(data::Driver::Sqlite);
        w.write(u"cmd3.txt"_s, "dnevni");
        w.write(u"kolmar/mainin.dat"_s, "staro");
        // "NE" has to come first: both rounds share one folder, and "DA" replaces the old contents
        // that the "NE" round expects to find.
        for (const char *answer : {"NE", "DA"}) {
            auto *form = new zuzaro::TillQuestion(w.s, u"fiskalni"_s, u"Dnevni fiskalni izveštaj"_s, u"cmd3.txt"_s);
            QPointer<zuzaro::TillQuestion> alive(form);
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form));
            QVERIFY(form->findChild<QLabel *>()->text() == u"Da li ste sigurni?"_s);
            QTest::mouseClick(button(form, QString::fromLatin1(answer)), Qt::LeftButton);
            QVERIFY(alive.isNull() || !alive->isVisible());
            // The std::string makes this a comparison of the letters; two const char pointers
            // would be compared by address.
            QCOMPARE(w.file(u"kolmar/mainin.dat"_s), QByteArray(answer == std::string("NE") ? "staro" : "dnevni"));
            delete alive.data();
        }
        QVERIFY(w.prompts.messages.empty());
    }
};

QTEST_MAIN(TestFiskal)
#include "tst_fiskal.moc"
