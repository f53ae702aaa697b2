/*
 * Checks the two period reports, one over costings and one over transfers, from the typed period
 * to the printed page. The Fixture writes headers and lines straight into the tables, then fills
 * the header totals from the lines with an UPDATE, so the lines have to be in place first. The
 * tests type the warehouse and the period, press "Napravi", and compare the rows as flat text and
 * the totals as decimals. For the print, ToPdf diverts the document into a file whose text is read
 * back.
 */
#include "../formtesting.h"

#include "common/print/layout.h"
#include "common/print/printing.h"
#include "lagerko/forms/receipts/speckalk.h"
#include "lagerko/forms/receipts/specmedju.h"

#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

using namespace formtesting;
using namespace Qt::StringLiterals;
using core::Decimal;

namespace {

// Prints to a PDF file instead of the preview.
template <class Report>
class ToPdf : public Report {
public:
    // Has to be set before "Stampanje" is pressed, since showPrint writes to it.
    QString path;
    using Report::Report;

protected:
    // Replaces just the last step: the report builds its document as usual, and the test gets a
    // file it can read instead of a window.
    void showPrint(QTextDocument &doc) override { print::toPdf(doc, path); }
};

// Costings of warehouse 01 (domestic and import) at 8, 10, 18 and 20 %, one
// of warehouse 02 with the same number, one after the period; transfers out
// of 01 and 02. Supplier K1 pays VAT.
struct Fixture : Workstation {
    explicit Fixture(data::Driver d) : Workstation(d)
    {
        s.korvan->exec(u"INSERT INTO kupdob (kupdob, naziv, pdv) VALUES ('K1', 'DOBAVLJAC', 'D')"_s);
        // Adds 10 x 100 = 1000 purchase and 10 x 120 = 1200 sale value, with 8 % of 1000 = 80 VAT.
        header("zagkalk", "01", "000001", QDate(2024, 3, 1), "K1", "D");
        line("kalkstav", "01", "000001", "10", "100", "120", "8");
        // Two rates in one costing: 200 at 10 % and 100 at 20 % give 20 + 20 = 40 VAT on 300, and
        // a sale value of 250 + 150 = 400.
        header("zagkalk", "01", "000002", QDate(2024, 3, 2), "K1", "N");
        line("kalkstav", "01", "000002", "1", "200", "250", "10");
        line("kalkstav", "01", "000002", "1", "100", "150", "20");
        // With K2 missing from kupdob the row still has to appear, with an empty name and no VAT,
        // although its line carries 18 %.
        header("zagkalk", "01", "000003", QDate(2024, 3, 3), "K2", "D");  // a partner not registered
        line("kalkstav", "01", "000003", "2", "50", "60", "18");
        // Same number as the first costing but another warehouse: a join on brdok alone would mix
        // the two.
        header("zagkalk", "02", "000001", QDate(2024, 3, 1), "K1", "N");
        line("kalkstav", "02", "000001", "5", "5", "5", "20");
        // One day after the end of the period the tests ask for, 31.03.2024.
        header("zagkalk", "01", "000004", QDate(2024, 4, 1), "K1", "N");
        line("kalkstav", "01", "000004", "1", "1", "1", "20");
        header("mszagkalk", "01", "000001", QDate(2024, 3, 4), "K1", {});
        line("mskalkstav", "01", "000001", "3", "10", "12", "20");
        header("mszagkalk", "02", "000002", QDate(2024, 3, 4), "K1", {});
        line("mskalkstav", "02", "000002", "3", "10", "12", "20");
        // the values and margin the saves store
        for (const auto &[headers, lines] : {std::pair{"zagkalk", "kalkstav"}, std::pair{"mszagkalk", "mskalkstav"}}) {
            // Filled in two rounds: arg() replaces the lowest placeholder still present, so the
            // table name goes into %1 here and %2 stays open for the price column that the UPDATE
            // below puts in.
            const QString sum = u"(SELECT ROUND(SUM(kolicina * %2), 2) FROM %1 l WHERE l.magacin = h.magacin AND l.brdok = h.brdok)"_s
                                    .arg(QString::fromLatin1(lines));
            // The three values go in with one arg() call, so %2 may be used twice. Costing
            // 01/000002 gets nvred 300, pvred 400 and marza 100. Matching on both magacin and
            // brdok keeps 01/000001 and 02/000001 apart.
            s.korvan->exec(u"UPDATE %1 AS h SET nvred = %2, pvred = %3, marza = %3 - %2"_s.arg(
                QString::fromLatin1(headers), sum.arg(u"ncena"_s), sum.arg(u"pcena"_s)));
        }
        // Deliberately not the warehouse the tests type, to show that the reports neither start
        // from this value nor overwrite it.
        s.m.magacin = u"02   "_s;  // the warehouse of the list that opened it
    }
    void header(const char *table, const char *magacin, const char *brdok, const QDate &datum, const char *kupdob,
                const char *uvoz) const
    {
        // Only the costing header is given the uvoz column; for a transfer the argument is a null
        // pointer and must not reach fromLatin1 as a value to store, so each kind binds its own
        // list.
        const bool costing = qstrcmp(table, "zagkalk") == 0;
        s.korvan->exec(u"INSERT INTO %1 (magacin, brdok, datum, kupdob%2) VALUES (?, ?, ?, ?%3)"_s.arg(
                           QString::fromLatin1(table), costing ? u", uvoz"_s : QString(), costing ? u", ?"_s : QString()),
                       costing ? QVariantList{QString::fromLatin1(magacin), QString::fromLatin1(brdok), datum,
                                              QString::fromLatin1(kupdob), QString::fromLatin1(uvoz)}
                               : QVariantList{QString::fromLatin1(magacin), QString::fromLatin1(brdok), datum,
                                              QString::fromLatin1(kupdob)});
    }
    void line(const char *table, const char *magacin, const char *brdok, const char *kolicina, const char *ncena,
              const char *pcena, const char *stopa) const
    {
        // Only the table name is spliced in, as it cannot be bound. The amounts are bound as text,
        // so no binary fraction comes between the literal and the column.
        s.korvan->exec(u"INSERT INTO %1 (magacin, brdok, sifrob, kolicina, ncena, rabat, pcena, stopa) "
                       "VALUES (?, ?, 'A1', ?, ?, 0, ?, ?)"_s.arg(QString::fromLatin1(table)),
                       {QString::fromLatin1(magacin), QString::fromLatin1(brdok), QString::fromLatin1(kolicina),
                        QString::fromLatin1(ncena), QString::fromLatin1(pcena), QString::fromLatin1(stopa)});
    }
    // The warehouse and the period typed, then "Napravi".
    static void make(ui::ReportWindow *w, const QString &magacin, const QString &od, const QString &doDatuma)
    {
        int i = 0;
        for (const QString &text : {magacin, od, doDatuma}) {
            // The box names run in step with the texts, i counting both along: magacin, oddat,
            // dodat.
            auto *box = w->findChild<QLineEdit *>(QStringList{u"magacin"_s, u"oddat"_s, u"dodat"_s}[i++]);
            box->setFocus();
            // Selecting first makes the typed text replace whatever the box already holds.
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Return);
        }
        QTest::mouseClick(button(w, u"Napravi"_s), Qt::LeftButton);
    }
    static QStringList shown(const ui::ReportWindow *w)
    {
        // Joins number, name, purchase value, VAT and sale value with single blanks; an empty name
        // therefore shows as two blanks in a row.
        QStringList rows;
        for (const QVariantMap &r : w->rows())
            rows << QStringList{r.value(u"brdok"_s).toString(), r.value(u"naziv"_s).toString(),
                                Decimal::fromVariant(r.value(u"ncena"_s)).toString(2),
                                Decimal::fromVariant(r.value(u"porez"_s)).toString(2),
                                Decimal::fromVariant(r.value(u"pvrednost"_s)).toString(2)}
                        .join(u' ');
        return rows;
    }
};

}  // namespace

class TestSpeckalk : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests, so the layouts are found when a report is printed.
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // One row per costing of the warehouse in the period, the VAT of both
    // classes for a supplier who pays it, the totals; the window's warehouse
    // is its own. The print shows the rows and the totals.
    void costingsOfThePeriod_data() { engines(); }
    void costingsOfThePeriod()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        QTemporaryDir dir;
        ToPdf<lagerko::Speckalk> w(f.s);
        w.path = dir.filePath(u"speckalk.pdf"_s);
        w.show();
        QVERIFY(cameUp(&w));
        QCOMPARE(w.windowTitle(), u"Specifikacija kalkulacija"_s);
        QCOMPARE(w.findChild<QLineEdit *>(u"magacin"_s)->text(), u"01"_s);
        Fixture::make(&w, u"01"_s, u"01.03.2024"_s, u"31.03.2024"_s);
        // Three rows remain of the five costings: the one of warehouse 02 and the one of April are
        // left out.
        QCOMPARE(Fixture::shown(&w), (QStringList{u"000001 DOBAVLJAC 1000.00 80.00 1200.00"_s,
                                                  u"000002 DOBAVLJAC 300.00 40.00 400.00"_s,
                                                  u"000003  100.00 0.00 120.00"_s}));
        const QAbstractItemModel *grid = w.findChild<QTableView *>(u"grid"_s)->model();
        QCOMPARE(grid->index(0, 6).data().toString(), u"1,200.00"_s);  // amounts in cents
        // 1000 + 300 + 100 = 1400, VAT 80 + 40 + 0 = 120, sale value 1200 + 400 + 120 = 1720.
        QCOMPARE(w.total(u"sosn"_s), Decimal(1400));
        QCOMPARE(w.total(u"spdv"_s), Decimal(120));
        QCOMPARE(w.total(u"svre"_s), Decimal(1720));
        // Typing 01 into the window must leave the session's warehouse alone, or the list that
        // opened the report would change under the user.
        QCOMPARE(f.s.m.magacin, u"02   "_s);

        QTest::mouseClick(button(&w, u"Stampanje"_s), Qt::LeftButton);
        const QString text = pdfText(w.path);
        QVERIFY2(text.contains(u"kalkulacija"_s), qPrintable(text));
        QVERIFY2(text.contains(u"Magacin: 01"_s) && text.contains(u"01.03.2024"_s), qPrintable(text));
        QVERIFY2(text.contains(u"1,400.00"_s) && text.contains(u"1,720.00"_s), qPrintable(text));
        QVERIFY(text.indexOf(u"000001"_s) < text.indexOf(u"000003"_s));

        // pressed again with the same entries: the same rows
        QTest::mouseClick(button(&w, u"Napravi"_s), Qt::LeftButton);
        // Three and not six: the rows are built anew, not added to the earlier ones.
        QCOMPARE(w.rows().size(), 3);
    }

    // The transfers out of the warehouse only.
    void transfersOutOfTheWarehouse()
    {
        // Has no _data function, so it runs once, on SQLite.
        Fixture f(data::Driver::Sqlite);
        lagerko::Specmedju w(f.s);
        w.show();
        QVERIFY(cameUp(&w));
        QCOMPARE(w.windowTitle(), u"Specifikacija medjuskladisnica"_s);
        Fixture::make(&w, u"01"_s, u"01.03.2024"_s, u"31.03.2024"_s);
        // 3 x 10 = 30 with 20 % VAT = 6, and 3 x 12 = 36; the transfer issued from 02 does not
        // show.
        QCOMPARE(Fixture::shown(&w), QStringList{u"000001 DOBAVLJAC 30.00 6.00 36.00"_s});
        QCOMPARE(w.total(u"svre"_s), Decimal(36));
        QCOMPARE(f.s.m.magacin, u"02   "_s);
    }
};

QTEST_MAIN(TestSpeckalk)
#include "tst_speckalk.moc"
