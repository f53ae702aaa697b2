/*
 * Prints the partner register without its form: kupdobPrintRows reads the rows, the kupdob layout
 * renders them together with the session's publics, and the result is checked as HTML, as plain
 * text and as a PDF file. The same rows go through all three, so a difference points at the
 * rendering and not at the query. A second test prints an empty table, where the heading and a
 * notice must still appear.
 */
#include "common/print/printing.h"
#include "formtesting.h"
#include "common/app/application.h"
#include "lagerko/proc/masterdata/kupdobprint.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace lagerko;
using namespace formtesting;

// The partner register's print: layout kupdob over the partners.
class TestKupdobPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    void printsThePartnersInTheRegistersOrder_data() { engines(); }
    void printsThePartnersInTheRegistersOrder()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        const QString insert = QStringLiteral(
            "INSERT INTO kupdob (kupdob, naziv, naziv1, adresa, ptt, mesto, tel1, pib, pdv, rangk, koef) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // The codes run against the names: 00001 is ZADRUGA and 00002 is AGRO, so name order and
        // code order cannot be confused.
        w.s.korvan->exec(insert, {QStringLiteral("00001"), QStringLiteral("ZADRUGA SLOGA"), QStringLiteral("RUMA"),
                                  QStringLiteral("GLAVNA 5"), QStringLiteral("22400"), QStringLiteral("RUMA"),
                                  QStringLiteral("022/111-222"), QStringLiteral("101234567"), QStringLiteral("D"),
                                  QStringLiteral("12.5"), QStringLiteral("30")});
        // The name holds characters that mean something in HTML. It reads back as "AGRO <M&M>"
        // only if the renderer escapes them.
        w.s.korvan->exec(insert, {QStringLiteral("00002"), QStringLiteral("AGRO <M&M>"), QString(),
                                  QStringLiteral("NOVOSADSKA 18"), QStringLiteral("22320"), QStringLiteral("INDJIJA"),
                                  QString(), QString(), QStringLiteral("N"), QStringLiteral("999.99"), QStringLiteral("0")});
        w.s.m.firma = QStringLiteral("TRGOVINA PETROVIC");
        // All publics are handed to the renderer, so the hash is set to a real value; otherwise
        // the check on the HTML would prove nothing.
        w.s.m.mpassword = app::hashPassword(QStringLiteral("TAJNA"));

        const print::Rows rows = kupdobPrintRows(*w.s.korvan, QStringLiteral("naziv"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].value(QStringLiteral("kupdob")).toString(), QStringLiteral("00002"));  // name order
        const QString html = print::Layout::load(QStringLiteral("kupdob")).render(rows, w.s.m.values());
        QVERIFY(!html.contains(w.s.m.mpassword));  // never the master password's hash

        const QString text = print::document(html)->toPlainText();
        // Names naziv and naziv1 are printed together, as in "ZADRUGA SLOGA RUMA". Numbers get two
        // decimals: 12.5 becomes 12.50, 30 becomes 30.00 and 0 becomes 0.00.
        for (const char *shown : {"TRGOVINA PETROVIC", "Spisak komitenata", "Naziv komitenta", "ZADRUGA SLOGA RUMA",
                                  "AGRO <M&M>", "NOVOSADSKA 18", "022/111-222", "12.50", "30.00", "999.99", "0.00"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
        QVERIFY(text.indexOf(u"AGRO") < text.indexOf(u"ZADRUGA"));

        // The directory starts empty and is deleted with its contents when the test ends, so the
        // listing below sees just what toPdf left there.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("kupdob.pdf"));
        print::toPdf(QStringLiteral("kupdob"), rows, w.s.m.values(), pdf);
        QVERIFY(QFileInfo(pdf).size() > 0);
        const QString printed = pdfText(pdf);
        for (const char *shown : {"TRGOVINA PETROVIC", "ZADRUGA SLOGA", "AGRO <M&M>", "NOVOSADSKA 18", "12.50", "999.99"})
            QVERIFY2(printed.contains(QString::fromUtf8(shown)), qPrintable(printed));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kupdob.pdf")});  // no temporary left
    }

    void anEmptyRegisterPrintsItsHeading()
    {
        Workstation w(data::Driver::Sqlite);
        // Called without a sort column, unlike the test above.
        const QString text = print::document(QStringLiteral("kupdob"), kupdobPrintRows(*w.s.korvan), w.s.m.values())->toPlainText();
        QVERIFY(text.contains(u"Spisak komitenata"));
        QVERIFY(text.contains(u"Nema komitenata."));
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    app::setHashCost(app::HashCost::Minimal);
    TestKupdobPrint t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_kupdobprint.moc"
