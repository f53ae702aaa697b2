#include "common/print/layout.h"
#include "common/print/printing.h"
#include "common/ui/reportwindow.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using core::Decimal;

namespace {

const data::Table kRows = data::Schema::parse(uR"(
table stavke
  naziv  C 20
  iznos  N 12,2
  datum  D
)"_s, u"test"_s).at(u"stavke");

// A report of three rows whose number and date orders differ from their text order.
class Report : public ui::ReportWindow {
public:
    QString printedTo;
    Report()
        : ReportWindow({.name = u"probniizvestaj"_s,
                        .title = u"Probni izvestaj"_s,
                        .columns = {{u"naziv"_s, u"Naziv"_s}, {u"iznos"_s, u"Iznos"_s}, {u"datum"_s, u"Datum"_s}},
                        .totals = {{u"ukupno"_s, u"Ukupno:"_s}},
                        .layout = u"probni"_s},
                       kRows)
    {
    }

protected:
    QList<QVariantMap> makeRows() override
    {
        auto row = [](const char *naziv, const char *iznos, QDate datum) {
            return QVariantMap{{u"naziv"_s, QString::fromLatin1(naziv)}, {u"iznos"_s, QString::fromLatin1(iznos)}, {u"datum"_s, datum}};
        };
        return {row("B", "100.00", QDate(2024, 2, 1)), row("A", "9.00", QDate(2024, 1, 2)), row("C", "1010.50", QDate(2023, 12, 31))};
    }
    QHash<QString, Decimal> totals(const QList<QVariantMap> &rows) const override
    {
        Decimal sum;
        for (const QVariantMap &r : rows)
            sum += Decimal::fromVariant(r.value(u"iznos"_s));
        return {{u"ukupno"_s, sum}};
    }
    void showPrint(QTextDocument &doc) override
    {
        print::toPdf(doc, printedTo);
    }
};

// The same rows, marked by "*" in salmon, F8 taking rows off, the number
// and name headers ordering (numbers largest first), the date inert, the
// amount typed over doubling into the total, and a second grid following.
class GrownReport : public ui::ReportWindow {
public:
    // `change` alters the description before the window is made.
    explicit GrownReport(const std::function<void(ui::ReportDescription &)> &change = {})
        : ReportWindow(changed({.name = u"probni2"_s,
                        .title = u"Probni izvestaj"_s,
                        .columns = {{u"naziv"_s, u"Naziv"_s, u"naziv"_s}, {u"iznos"_s, u"Iznos"_s, u"iznos"_s}, {u"datum"_s, u"Datum"_s}},
                        .totals = {{u"ukupno"_s, u"Ukupno:"_s}},
                        .layout = u"probni"_s,
                        .clicks = ui::HeaderClicks::Tagged,
                        .mark = {.field = u"oznaka"_s, .value = u"*"_s, .colour = QColor(250, 128, 114), .byEnter = true},
                        .f8Removes = true,
                        .typed = {u"iznos"_s},
                        .cellColour = [](const QVariantMap &row, const QString &field) {
                            return field == u"iznos"_s && Decimal::fromVariant(row.value(u"iznos"_s)) > Decimal(1000)
                                       ? QColor(250, 175, 171) : QColor();
                        }}, change),
                       kMarked)
    {
        addFollowingGrid(kRows, {{u"naziv"_s, u"Naziv"_s}}, [](const QVariantMap &row, const QString &) {
            return QList<QVariantMap>{{{u"naziv"_s, row.value(u"naziv"_s).toString() + u"1"_s}}};
        });
    }

    static ui::ReportDescription changed(ui::ReportDescription d, const std::function<void(ui::ReportDescription &)> &change)
    {
        if (change)
            change(d);
        return d;
    }

protected:
    QList<QVariantMap> makeRows() override
    {
        auto row = [](const char *naziv, const char *iznos, QDate datum) {
            return QVariantMap{{u"naziv"_s, QString::fromLatin1(naziv)}, {u"iznos"_s, QVariant::fromValue(Decimal::fromString(QString::fromLatin1(iznos)))},
                               {u"datum"_s, datum}, {u"oznaka"_s, QString()}};
        };
        setCaption(u"iznos"_s, u"Iznos 2024"_s);
        return {row("B", "100.00", QDate(2024, 2, 1)), row("A", "9.00", QDate(2024, 1, 2)), row("C", "1010.50", QDate(2023, 12, 31))};
    }
    QHash<QString, Decimal> totals(const QList<QVariantMap> &rows) const override
    {
        Decimal sum;
        for (const QVariantMap &r : rows)
            sum += Decimal::fromVariant(r.value(u"iznos"_s));
        return {{u"ukupno"_s, sum}};
    }
    bool typed(QVariantMap &row, const QString &) override
    {
        return Decimal::fromVariant(row.value(u"iznos"_s)) >= Decimal();
    }

public:
    static inline const data::Table kMarked = data::Schema::parse(uR"(
table stavke
  naziv  C 20
  iznos  N 12,2
  datum  D
  oznaka C 1
)"_s, u"test"_s).at(u"stavke");
};

void clickHeader(QTableView *grid, int column)
{
    QHeaderView *h = grid->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionPosition(column) + 5, 5));
}

// The names of the rows in the grid's order, each followed by its mark.
QString markedNames(const ui::ReportWindow &r)
{
    QString n;
    for (const QVariantMap &row : r.rows())
        n += row.value(u"naziv"_s).toString() + row.value(u"oznaka"_s).toString();
    return n;
}

QString pdfText(const QString &path)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class TestReportWindow : public QObject {
    Q_OBJECT
private slots:
    // "Napravi" fills the grid and the totals; a header click sorts numbers
    // as numbers and dates as dates; "Stampanje" prints in the grid's order.
    void sortsAndPrintsTheRows()
    {
        QTemporaryDir dir;
        QFile layout(dir.filePath(u"probni.html"_s));
        QVERIFY(layout.open(QIODevice::WriteOnly));
        layout.write("<p>{{#redovi}}[{{naziv}} {{#broj2}}{{iznos}}{{/broj2}}] {{/redovi}}</p><p>Ukupno {{#broj2}}{{ukupno}}{{/broj2}}</p>");
        layout.close();
        print::Layout::setFolder(dir.path());

        Report r;
        r.printedTo = dir.filePath(u"izvestaj.pdf"_s);
        r.show();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        auto *grid = r.findChild<QTableView *>(u"grid"_s);
        auto press = [&](const QString &caption) {
            for (QPushButton *b : r.findChildren<QPushButton *>())
                if (b->text() == caption)
                    QTest::mouseClick(b, Qt::LeftButton);
        };
        auto names = [&] {
            QString n;
            for (const QVariantMap &row : r.rows())
                n += row.value(u"naziv"_s).toString();
            return n;
        };

        press(u"Napravi"_s);
        QCOMPARE(names(), u"BAC"_s);
        QCOMPARE(r.findChild<QLineEdit *>(u"ukupno"_s)->text(), u"1,119.50"_s);
        QCOMPARE(grid->model()->index(2, 1).data().toString(), u"1,010.50"_s);
        QCOMPARE(grid->model()->index(2, 2).data().toString(), u"31.12.2023"_s);

        clickHeader(grid, 1);
        QCOMPARE(names(), u"ABC"_s);
        clickHeader(grid, 1);
        QCOMPARE(names(), u"CBA"_s);
        clickHeader(grid, 2);
        QCOMPARE(names(), u"CAB"_s);

        press(u"Stampanje"_s);
        const QString printed = pdfText(r.printedTo).simplified();
        QVERIFY2(printed.contains(u"[C 1,010.50] [A 9.00] [B 100.00]"_s), qPrintable(printed));
        QVERIFY2(printed.contains(u"Ukupno 1,119.50"_s), qPrintable(printed));
        print::Layout::setFolder({});
    }

    // Marks by right click, F4 and Space; F8 takes a row off the rows and the
    // total; header clicks: numbers largest first, names ascending, the date
    // inert; a cell's colour by rule; a build's caption; the second grid
    // follows the current row; a typed amount counts as it is typed.
    void grownShell()
    {
        GrownReport r;
        r.show();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        QTableView *grid = r.grid();
        r.fill();
        QVERIFY(QTest::qWaitForWindowActive(&r));  // back from the busy window
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), u"Iznos 2024"_s);
        QCOMPARE(grid->model()->index(2, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(250, 175, 171));
        QVERIFY(!grid->model()->index(2, 0).data(Qt::BackgroundRole).isValid());

        clickHeader(grid, 1);
        QCOMPARE(markedNames(r), u"CBA"_s);
        clickHeader(grid, 2);
        QCOMPARE(markedNames(r), u"CBA"_s);
        clickHeader(grid, 0);
        QCOMPARE(markedNames(r), u"ABC"_s);

        auto *second = r.findChild<QTableView *>(u"grid2"_s);
        QVERIFY(second);
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QCOMPARE(second->model()->index(0, 0).data().toString(), u"B1"_s);

        const QRect cell = grid->visualRect(grid->model()->index(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cell.center());
        QCOMPARE(markedNames(r), u"A*BC"_s);
        QCOMPARE(grid->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(250, 128, 114));
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QTest::keyClick(grid, Qt::Key_F4);
        QCOMPARE(markedNames(r), u"A*B*C"_s);
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(markedNames(r), u"A*BC"_s);
        QCOMPARE(r.markedRows().size(), 1);

        QTest::keyClick(grid, Qt::Key_F8);
        QCOMPARE(markedNames(r), u"A*C"_s);
        QCOMPARE(r.total(u"ukupno"_s), Decimal::fromString(u"1019.50"_s));

        // typing into the amount: each keystroke counts in the total
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_5);
        QApplication::processEvents();
        QCOMPARE(r.total(u"ukupno"_s), Decimal::fromString(u"1015.50"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
        QCOMPARE(r.total(u"ukupno"_s), Decimal::fromString(u"1060.50"_s));
    }

    // A header whose tag names another shown field orders by that field, and
    // a build shows its own order again; F4 and F8 limited to some columns
    // do nothing in the others.
    void headerByItsTagAndKeysInTheirColumns()
    {
        GrownReport r([](ui::ReportDescription &d) {
            d.columns[0].tag = u"datum"_s;
            d.keyColumns = {u"naziv"_s};
        });
        r.show();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        QTableView *grid = r.grid();
        r.fill();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        clickHeader(grid, 0);
        QCOMPARE(markedNames(r), u"CAB"_s);  // by date
        clickHeader(grid, 1);
        QCOMPARE(markedNames(r), u"CBA"_s);
        QCOMPARE(grid->horizontalHeader()->sortIndicatorSection(), 1);
        r.fill();  // made again: in the order made, no header's
        QVERIFY(QTest::qWaitForWindowActive(&r));
        QCOMPARE(markedNames(r), u"BAC"_s);
        QCOMPARE(grid->horizontalHeader()->sortIndicatorSection(), -1);
        clickHeader(grid, 1);

        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, 1));
        QTest::keyClick(grid, Qt::Key_F4);
        QTest::keyClick(grid, Qt::Key_F8);
        QCOMPARE(markedNames(r), u"CBA"_s);
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QTest::keyClick(grid, Qt::Key_F4);
        QCOMPARE(markedNames(r), u"CB*A"_s);
        QTest::keyClick(grid, Qt::Key_F8);
        QCOMPARE(markedNames(r), u"CA"_s);
        QCOMPARE(r.total(u"ukupno"_s), Decimal::fromString(u"1019.50"_s));
    }

    // Cells typed over as they stand: the typed cell changes, the total does
    // not follow; F4 while the mark's own cell is being typed in is not undone
    // as that cell closes.
    void typedAsItStands()
    {
        GrownReport r([](ui::ReportDescription &d) {
            d.columns << ui::RegisterColumn{u"oznaka"_s, u"Oznaka"_s};
            d.typed.clear();
            d.typedAsIs = {u"iznos"_s, u"oznaka"_s};
            d.keyColumns = {u"oznaka"_s};
            d.mark.byEnter = false;  // Enter closes the cell
        });
        r.show();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        QTableView *grid = r.grid();
        r.fill();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_7);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(grid->model()->index(0, 1).data().toString(), u"7.00"_s);
        QCOMPARE(r.total(u"ukupno"_s), Decimal::fromString(u"1119.50"_s));

        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, 3));
        QTest::keyClick(grid, Qt::Key_X);
        QCOMPARE(markedNames(r), u"BAxC"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        grid->setCurrentIndex(grid->model()->index(2, 3));
        QCOMPARE(markedNames(r), u"BAC"_s);
    }
};

QTEST_MAIN(TestReportWindow)
#include "tst_reportwindow.moc"
