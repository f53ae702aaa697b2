/*
 * Drives the service invoice list through its own buttons and checks what it leaves in the
 * database, the print text and the exported spreadsheet. The fixture seeds one locked and one open
 * invoice, opens the list over a shared session and types the warehouse, which loads the rows the
 * tests then stand on. Prints don't reach a preview: an override keeps their text in a string that
 * the next print replaces. Deletion is repeated for the data engines that the harness supplies,
 * while the print, fiscal and export tests run on SQLite.
 */
#include "../formtesting.h"
#include "common/app/application.h"
#include "common/print/layout.h"
#include "lagerko/forms/sales/fakto.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QTableView>
#include <QTextDocument>

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// The list, keeping what it would print.
class PrintingFakto : public Fakto {
public:
    PrintingFakto(Session &s, QWidget *parent) : Fakto(s, parent) {}
    // Text of the latest print, empty until the first one. A second print overwrites it, so a test
    // must check one print before it asks for the next.
    QString printed;

protected:
    // The text is copied out because the document belongs to the caller. The second argument is
    // ignored.
    void showPrint(QTextDocument &doc, const QString &) override { printed = doc.toPlainText(); }
};

// Warehouse 01: 000001 locked, 000002 open, of customer K1 and printed
// from the bank B1 it stores.
struct Fixture : Workstation {
    // Owned here and destroyed before the Workstation base, so the session that the list was
    // opened on outlives it.
    std::unique_ptr<PrintingFakto> list;

    explicit Fixture(data::Driver d) : Workstation(d)
    {
        s.korvan->exec(u"INSERT INTO magacin (magacin, naziv) VALUES ('01', 'CENTRALA')"_s);
        s.korvan->exec(u"INSERT INTO kupdob (kupdob, naziv) VALUES ('K1', 'POLJOPRIVREDNIK')"_s);
        // B2 is flagged glavni and B1 is not, so a print that picked the main bank instead of the
        // stored one would show 160-999-11.
        s.korvan->exec(u"INSERT INTO banke (banka, opis, tr, glavni) VALUES ('B1', 'KOMERCIJALNA', '205-123-45', 0), "
                       "('B2', 'GLAVNA', '160-999-11', 1)"_s);
        for (const auto &[brdok, zakljucan] : {std::pair("000001", 1), std::pair("000002", 0)}) {
            // The value 136.30 agrees with the lines below: net 2 x 50 + 10 + 5 = 115, plus VAT of
            // 20.00 + 0.80 + 0.50 = 21.30.
            s.korvan->exec(u"INSERT INTO zagofak (magacin, brdok, datum, kupdob, nazkom, pvred, otprema, banka, obrpor, "
                           "zakljucan, knjizen) VALUES ('01', ?, ?, 'K1', 'POLJOPRIVREDNIK', 136.30, 1, 'B1', 'D', ?, 0)"_s,
                           {QString::fromLatin1(brdok), QDate(2024, 3, 1), zakljucan});
            // Quantity, price and VAT rate of a line. The prices are text so that no binary
            // floating point value comes between the test and the database.
            for (const auto &[qty, price, rate] : {std::tuple(2, "50", 20), std::tuple(1, "10", 8), std::tuple(1, "5", 10)})
                s.korvan->exec(u"INSERT INTO fakostav (magacin, brdok, stavka, kolicina, jm, pcena, cenasapor, tarifa, stopa) "
                               "VALUES ('01', ?, ?, ?, 'KOM', ?, ?, ?, ?)"_s,
                               {QString::fromLatin1(brdok), u"Usluga po stopi %1"_s.arg(rate), qty, QString::fromLatin1(price),
                                QString::fromLatin1(price), QString::number(rate), rate});
        }
        // Set before the list opens, so that a print using the session's bank would show B2 and
        // fail the test.
        s.m.sifban = u"B2"_s;  // the bank chosen last elsewhere
        list.reset(static_cast<PrintingFakto *>(ProgramDocumentList::open<PrintingFakto>(s, nullptr)));
        list->show();
        // Focus and typing need an active window. A failure here gives a warning and the test
        // carries on, so look for it first when later focus steps fail.
        if (!QTest::qWaitForWindowActive(list.get()))
            qWarning("list not active");
        auto *box = list->findChild<QLineEdit *>(u"magacin"_s);
        box->setFocus();
        QTest::keyClicks(box, u"01"_s);
        // Enter commits the warehouse. The tests count on the two invoices being loaded after it,
        // 000001 in row 0 and 000002 in row 1.
        QTest::keyClick(box, Qt::Key_Return);
    }
    void standOn(int row) const
    {
        auto *grid = list->findChild<QTableView *>(u"grid"_s);
        grid->setCurrentIndex(grid->model()->index(row, 0));
    }
    // A real mouse click, for buttons that the user can see. The hidden ones are triggered with
    // click() in the tests.
    void press(const QString &caption) const { QTest::mouseClick(button(list.get(), caption), Qt::LeftButton); }
    void deleteAnswering(const QString &answer) const
    {
        // The press opens a modal dialog, so the answer is passed as a callback to run while the
        // dialog is up. The caption is captured by value.
        answerModal([&] { press(u"Brisanje"_s); }, [answer](QDialog *d) { QTest::mouseClick(button(d, answer), Qt::LeftButton); });
    }
    int lines(const char *brdok) const
    {
        return value(u"SELECT COUNT(*) FROM fakostav WHERE magacin = '01' AND brdok = ?"_s, {QString::fromLatin1(brdok)}).toInt();
    }
};

// The texts of the first sheet's rows of a spreadsheet file, cells joined by "|".
QStringList sheetTexts(const QString &path)
{
    QProcess p;
    p.start(u"/usr/bin/python3"_s, {QStringLiteral(READ_XLSX_SCRIPT), path});
    // The limit is two minutes. A timeout or a non-zero exit code just logs the script's error
    // output.
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        qWarning("%s", p.readAllStandardError().constData());
    QStringList out;
    for (const QJsonValue &row : QJsonDocument::fromJson(p.readAllStandardOutput()).object()[u"rows"].toArray()) {
        QStringList cells;
        // QJsonValue::toString() gives an empty string for a value that isn't a JSON string, so a
        // cell whose text arrives as a number would come out blank.
        for (const QJsonValue &cell : row.toArray())
            cells << cell.toArray()[1].toString();
        out << cells.join(u'|');
    }
    return out;
}

}  // namespace

class TestFakto : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this once before the first test, so the layouts can be found by the tests that
    // print.
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // A locked invoice is not deleted; an open one keeps its header with the
    // customer and value blanked, its lines gone.
    void deletesOnlyAnUnlockedInvoice_data() { engines(); }
    void deletesOnlyAnUnlockedInvoice()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        QCOMPARE(f.list->rows().size(), 2);
        f.standOn(0);
        // Even with "Da" the locked invoice must keep its three lines and its customer.
        f.deleteAnswering(u"Da"_s);
        QCOMPARE(f.lines("000001"), 3);
        QCOMPARE(f.value(u"SELECT kupdob FROM zagofak WHERE brdok = '000001'"_s), u"K1"_s);

        f.standOn(1);
        // Refusing comes first, on the same row, so that the lines are still there for the "Da"
        // that follows.
        f.deleteAnswering(u"NE"_s);
        QCOMPARE(f.lines("000002"), 3);
        f.deleteAnswering(u"Da"_s);
        QCOMPARE(f.lines("000002"), 0);
        // A null and an empty QString compare as equal, so the blanked customer may be either.
        QCOMPARE(f.value(u"SELECT kupdob FROM zagofak WHERE brdok = '000002'"_s), QString());
        // Read from the list's current row and not by a query, which shows that the list took over
        // the blanked value after the deletion.
        QCOMPARE(core::Decimal::fromVariant(f.list->currentRow()->value(u"pvred"_s)), core::Decimal());
        QCOMPARE(f.list->rows().size(), 2);
    }

    // "Račun" prints the invoice's own bank, the kind's heading and the VAT
    // of the lower (8 and 10 %) and the higher (18 and 20 %) class.
    void printsTheStoredBankAndTheVatClasses()
    {
        Fixture f(data::Driver::Sqlite);
        f.standOn(1);
        f.press(u"Račun"_s);
        // A reference, not a copy: after "Predracun" below it would read the new print.
        const QString &p = f.list->printed;
        QVERIFY2(p.contains(u"205-123-45"_s) && !p.contains(u"160-999-11"_s), qPrintable(p));
        QVERIFY2(p.contains(u"ZUZARONE USLUGE"_s), qPrintable(p));
        QVERIFY2(p.contains(u"Usluga po stopi 8"_s), qPrintable(p));
        // the amounts of each class stand between its caption and the next
        const QString lower = p.section(u"Osnovica PDV 10 % i 8 %:"_s, 1).section(u"Osnovica PDV 20 % i 18 %:"_s, 0, 0);
        // No later caption bounds this part, so 80 characters are taken. Amounts further down the
        // page then can't satisfy the check by chance.
        const QString higher = p.section(u"Osnovica PDV 20 % i 18 %:"_s, 1).left(80);
        // Bases 10 + 5 = 15.00; VAT 10 x 8 % + 5 x 10 % = 0.80 + 0.50 = 1.30.
        QVERIFY2(lower.contains(u"15.00"_s) && lower.contains(u"1.30"_s), qPrintable(lower));
        // The one line at 20 %: 2 x 50 = 100.00, with VAT of 20.00.
        QVERIFY2(higher.contains(u"100.00"_s) && higher.contains(u"20.00"_s), qPrintable(higher));

        f.press(u"Predracun"_s);
        QVERIFY2(f.list->printed.contains(u"205-123-45"_s), qPrintable(f.list->printed));
    }

    // The hidden fiscal hand-over gives the screen this invoice's own lines,
    // each named by its text, at its price with VAT.
    void handsItsOwnLinesToTheFiscalScreen()
    {
        Fixture f(data::Driver::Sqlite);
        f.standOn(1);
        bool opened = false;
        // The flag proves that the dialog came up. Rejecting it ends the modal loop, and the
        // handed-over rows are still there to be read afterwards.
        answerModal([&] { button(f.list.get(), u"Fiskalni štampač"_s)->click(); }, [&](QDialog *d) {
            opened = true;
            d->reject();
        });
        QVERIFY(opened);
        QCOMPARE(f.s.m.tipfak, core::Decimal(2));
        // The lines are handed over in the scratch database, not in the main one. Sorting by rb
        // gives the order in which the fixture stored them.
        QSqlQuery q = f.s.scratch->exec(u"SELECT naziv, kolicina, pcena, pvrednost, brdok FROM pfakstav ORDER BY rb"_s);
        QStringList lines;
        while (q.next())
            lines << u"%1 %2 %3 %4 %5"_s.arg(q.value(0).toString(), core::Decimal::fromVariant(q.value(1)).toString(0),
                                            core::Decimal::fromVariant(q.value(2)).toString(2),
                                            core::Decimal::fromVariant(q.value(3)).toString(2), q.value(4).toString());
        QCOMPARE(lines, (QStringList{u"Usluga po stopi 20 2 50.00 100.00 000002"_s, u"Usluga po stopi 8 1 10.00 10.00 000002"_s,
                                     u"Usluga po stopi 10 1 5.00 5.00 000002"_s}));
    }

    // The cash invoice stores the fiscal receipt number typed and prints it;
    // the cash receipt and the export carry the invoice's own lines.
    void cashPrintsAndExportUseTheInvoicesLines()
    {
        Fixture f(data::Driver::Sqlite);
        f.standOn(1);
        // The number is typed into the dialog that the button opens. The print must come after
        // "Prihvati", since its text is expected to hold 4711.
        answerModal([&] { button(f.list.get(), u"Gotovinski račun"_s)->click(); }, [&](QDialog *d) {
            auto *box = d->findChild<QLineEdit *>(u"fiskal"_s);
            QTest::keyClicks(box, u"4711"_s);
            QTest::mouseClick(button(d, u"Prihvati"_s), Qt::LeftButton);
        });
        QCOMPARE(f.value(u"SELECT fiskal FROM zagofak WHERE brdok = '000002'"_s).trimmed(), u"4711"_s);
        QVERIFY2(f.list->printed.contains(u"Fiskalni isečak broj: 4711"_s), qPrintable(f.list->printed));
        QVERIFY2(f.list->printed.contains(u"Usluge zuzaroa"_s), qPrintable(f.list->printed));

        button(f.list.get(), u"Stampanje gotovinskog racuna"_s)->click();
        QVERIFY2(f.list->printed.contains(u"Usluga po stopi 10"_s), qPrintable(f.list->printed));

        const QString folder = QDir(f.inst.startFolder()).filePath(u"izvoz"_s);
        f.s.settings.izvozFolder = folder;
        // A slash can't stand in a file name, so the number 2/24 must give 2-24.xlsx. Header and
        // lines are renamed together, or the invoice would lose its lines.
        f.s.korvan->exec(u"UPDATE zagofak SET brdok = '2/24' WHERE brdok = '000002'"_s);
        f.s.korvan->exec(u"UPDATE fakostav SET brdok = '2/24' WHERE brdok = '000002'"_s);
        // The rename went past the list, so it is filled again and told to stand on the new number
        // before the export.
        f.list->refill(ui::ListStand::Document, u"2/24"_s);
        QCOMPARE(f.list->currentRow()->value(u"brdok"_s).toString().trimmed(), u"2/24"_s);
        button(f.list.get(), u"Export u excel"_s)->click();
        const QStringList sheet = sheetTexts(QDir(folder).filePath(u"2-24.xlsx"_s));
        // One heading row and the three lines of the invoice.
        QCOMPARE(sheet.size(), 4);
        QVERIFY2(sheet[0].split(u'|').contains(u"naziv"_s), qPrintable(sheet[0]));
        // The bars on both sides make this match a whole cell and not part of a longer text.
        QVERIFY2(sheet[1].contains(u"|Usluga po stopi 20|"_s) && sheet[1].contains(u"|KOM|"_s), qPrintable(sheet[1]));
    }
};

// The application object must exist before any widget is made. The exit code is QtTest's result,
// zero when the tests pass.
int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestFakto t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_fakto.moc"
