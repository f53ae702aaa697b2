#include "../formtesting.h"
#include "../sheetcolumn.h"
#include "common/app/application.h"
#include "common/exchange/dbf.h"
#include "common/print/layout.h"
#include "common/ui/picklists.h"
#include "common/ui/choicebox.h"
#include "lagerko/forms/reports/goodsonoutput.h"
#include "lagerko/forms/reports/para4.h"
#include "lagerko/forms/reports/salesbyquantity.h"
#include "lagerko/forms/reports/slowgoods.h"
#include "lagerko/proc/reports/paragon.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableView>
#include <QTextDocument>

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

QStringList row(const QTableView *grid, int r)
{
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

QString total(const QWidget *form, const char *name)
{
    return form->findChild<QLineEdit *>(QString::fromLatin1(name))->text();
}

// A stand-in paragon program in the working folder, keeping what it found.
void paragonProgram(const QString &folder)
{
    const QString path = QDir(folder).filePath(u"paragon.exe"_s);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\ncp paragon.dbf procitano.dbf\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void period(QWidget *form)
{
    typeHere(form, "magacin", u"01"_s);
    typeHere(form, "oddat", u"01.03.2026"_s);
    typeHere(form, "dodat", u"31.03.2026"_s);
}

// The form shown, March typed, "Napravi": the list's grid; none when the
// form did not come up.
QTableView *builtList(QWidget *form)
{
    form->show();
    if (!cameUp(form))
        return nullptr;
    period(form);
    QTest::mouseClick(button(form, u"Napravi"_s), Qt::LeftButton);
    return form->findChild<QTableView *>(u"grid"_s);
}

// The goods and lines of March 2026 the output and slow-goods reports read:
// A "ULJE", B "FILTER", C "REMEN", D "AKUMULATOR" of manufacturer P1 and
// E "SVECICA" of P2, each with stock in "01" (D's below zero, C's also in
// "02"); cash sales of A (3) and of B (1, from "02"), invoices of B (50,
// 2009), A (2) and A (7, to a partner T...), and a line of C in February.
void outputFixture(Workstation &w)
{
    w.s.m.kurs = core::Decimal::fromString(u"117.5"_s);
    w.s.m.malomar = 20;
    w.s.m.malopor = 18;
    w.s.korvan->exec(u"INSERT INTO proizvod (sifra, naziv) VALUES ('P1', 'PROIZVODJAC JEDAN'), ('P2', 'PROIZVODJAC DVA')"_s);
    w.s.korvan->exec(u"INSERT INTO roba (sifrob, naziv, jm, proizvod) VALUES ('A', 'ULJE', 'L', 'P1'), "
                     "('B', 'FILTER', 'KOM', 'P1'), ('C', 'REMEN', 'KOM', 'P1'), ('D', 'AKUMULATOR', 'KOM', 'P1'), "
                     "('E', 'SVECICA', 'KOM', 'P2')"_s);
    w.s.korvan->exec(u"INSERT INTO zalihe (magacin, sifra, nabcen, ukol, ikol) VALUES ('01', 'A', 1, 10, 3), "
                     "('01', 'B', 2, 5, 0), ('01', 'C', 4, 4, 1), ('02', 'C', 4, 100, 0), ('01', 'D', 5, 0, 2), "
                     "('01', 'E', 6, 6, 0)"_s);
    w.s.korvan->exec(u"INSERT INTO fakstav (brdok, sifrob, magacin, kupdob, datum, kolicina, razduz) VALUES "
                     "('000001', 'A', '01', '000100', '2026-03-10', 3, 'D'), ('000002', 'B', '02', '000100', '2026-03-11', 1, 'D'), "
                     "('0003/2009', 'B', '01', '000100', '2026-03-11', 50, 'D'), "
                     "('0004/2026', 'A', '01', '000100', '2026-03-12', 2, 'D'), "
                     "('0005/2026', 'A', '01', 'T00001', '2026-03-12', 7, 'D'), "
                     "('000009', 'C', '01', '000100', '2026-02-20', 1, 'D')"_s);
}

// F1 in the manufacturer box, which has the focus: the pick-list gives P1,
// shown in the box with its name.
void pickManufacturer(QWidget *form)
{
    ui::PickLists::program().add(u"proizvod"_s, u"sifra"_s, [](QWidget *) {
        return std::optional(data::RegisterRecord{1, {{u"sifra"_s, u"P1"_s}}});
    });
    QCOMPARE(form->focusWidget()->objectName(), u"proizvod"_s);
    QTest::keyClick(form->focusWidget(), Qt::Key_F1);
    QCOMPARE(form->findChild<QLineEdit *>(u"proizvod"_s)->text(), u"P1"_s);
    QCOMPARE(form->findChild<QLineEdit *>(u"nazpro"_s)->text(), u"PROIZVODJAC JEDAN"_s);
}

void clickHeader(QTableView *grid, int column)
{
    QHeaderView *h = grid->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionPosition(column) + 5, 5));
}

// The message of the message box that `open` puts up, answered "OK"; the
// form is active again after it, as the window manager makes it.
QString toldInABox(QWidget *form, const std::function<void()> &open)
{
    QString told;
    answerModal(open, [&](QDialog *d) {
        if (auto *box = qobject_cast<QMessageBox *>(d))
            told = (box->parentWidget() && box->parentWidget()->window() == form ? u""_s : u"(not the form's) "_s) + box->text();
        d->accept();
    });
    form->activateWindow();
    return told;
}

}  // namespace

class TestSalesReports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // "Roba na izlazu" of a typed period: the resale steps, F8 and "Saldo:",
    // F4 marking, the marked row handed over as a paragon (the program finds
    // it in paragon.dbf, the row leaves the list); with the program missing
    // the user is told and the row stays.
    void goodsOnOutputAndAParagon_data() { engines(); }
    void goodsOnOutputAndAParagon()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        outputFixture(w);
        paragonProgram(w.s.settings.glavni);
        Robizl form(w.s);
        QTableView *grid = builtList(&form);
        QVERIFY(grid);
        QCOMPARE(row(grid, 0), (QStringList{{}, u"A"_s, u"ULJE"_s, u"3.000"_s, u"117.50"_s, u"141.00"_s, u"166.00"_s, u"498.00"_s}));
        QCOMPARE(row(grid, 1), (QStringList{{}, u"B"_s, u"FILTER"_s, u"1.000"_s, u"235.00"_s, u"282.00"_s, u"333.00"_s, u"333.00"_s}));
        QCOMPARE(total(&form, "saldo"), u"831.00"_s);

        // F4 and F8 only in "Oznaka"
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_F4);
        QTest::keyClick(grid, Qt::Key_F8);
        QCOMPARE(gridColumn(grid, 0), (QStringList{{}, {}}));
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_F4);
        QTest::keyClick(grid, Qt::Key_F4);
        QCOMPARE(gridColumn(grid, 0), (QStringList{{}, {}}));
        QTest::keyClick(grid, Qt::Key_F4);
        QCOMPARE(gridColumn(grid, 0), (QStringList{u"*"_s, {}}));
        QTest::mouseClick(button(&form, u"Stampanje praragona"_s), Qt::LeftButton);
        QVERIFY(w.prompts.messages.empty());
        QCOMPARE(gridColumn(grid, 1), (QStringList{u"B"_s}));
        QCOMPARE(total(&form, "saldo"), u"333.00"_s);
        const exchange::DbfTable found = exchange::readDbf(QDir(w.s.settings.glavni).filePath(u"procitano.dbf"_s));
        QCOMPARE(found.rows.size(), 1);
        QCOMPARE(found.rows[0].value(2).toString(), u"A"_s);
        QCOMPARE(core::Decimal::fromVariant(found.rows[0].value(4)).toString(2), u"166.00"_s);
        QCOMPARE(w.s.m.paragon.toString(), u"2"_s);

        QFile::remove(QDir(w.s.settings.glavni).filePath(u"paragon.exe"_s));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F4);
        QTest::mouseClick(button(&form, u"Stampanje praragona"_s), Qt::LeftButton);
        QCOMPARE(w.prompts.messages.size(), size_t(1));
        QVERIFY(w.prompts.messages[0].second.endsWith(u"paragon.exe ne postoji"_s));
        QCOMPARE(gridColumn(grid, 1), (QStringList{u"B"_s}));
        QCOMPARE(w.s.m.paragon.toString(), u"2"_s);

        QTest::keyClick(grid, Qt::Key_F8);
        QCOMPARE(grid->model()->rowCount(), 0);
        QCOMPARE(total(&form, "saldo"), u"0.00"_s);
    }

    // "Roba na izlazu" typed over: a new price in a row's cell stands as
    // typed, the row's other cells and "Saldo:" as they were; F4 in "Oznaka"
    // still marks; the print and the paragon take the typed price.
    void goodsOnOutputTypedOver_data() { engines(); }
    void goodsOnOutputTypedOver()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        outputFixture(w);
        paragonProgram(w.s.settings.glavni);
        Robizl form(w.s);
        QTableView *grid = builtList(&form);
        QVERIFY(grid);

        grid->setCurrentIndex(grid->model()->index(0, 6));
        QTest::keyClick(grid, Qt::Key_1);
        QTest::keyClicks(QApplication::focusWidget(), u"70"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(row(grid, 0), (QStringList{{}, u"A"_s, u"ULJE"_s, u"3.000"_s, u"117.50"_s, u"141.00"_s, u"170.00"_s, u"498.00"_s}));
        QCOMPARE(total(&form, "saldo"), u"831.00"_s);

        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_F4);
        QCOMPARE(gridColumn(grid, 0), (QStringList{u"*"_s, {}}));
        const QString printed = form.document()->toPlainText();
        QVERIFY2(printed.contains(u"170.00"_s) && printed.contains(u"498.00"_s) && printed.contains(u"831.00"_s),
                 qPrintable(printed));

        QTest::mouseClick(button(&form, u"Stampanje praragona"_s), Qt::LeftButton);
        QVERIFY(w.prompts.messages.empty());
        const exchange::DbfTable found = exchange::readDbf(QDir(w.s.settings.glavni).filePath(u"procitano.dbf"_s));
        QCOMPARE(found.rows.size(), 1);
        QCOMPARE(found.rows[0].value(2).toString(), u"A"_s);
        QCOMPARE(core::Decimal::fromVariant(found.rows[0].value(4)).toString(2), u"170.00"_s);
        QCOMPARE(gridColumn(grid, 1), (QStringList{u"B"_s}));
    }

    // The second "Roba na izlazu": invoices by default, partners T... left
    // out, the purchase price as it stands, nothing rounded, two totals;
    // "Oznaka" orders by code, "Sifra robe" by name; F4 and F8 in every
    // column but "Vrednost"; a typed quantity works the value out at each
    // keystroke; the other kinds; an impossible date refused.
    void secondGoodsOnOutput_data() { engines(); }
    void secondGoodsOnOutput()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        outputFixture(w);
        Robizl2 form(w.s);
        form.show();
        QVERIFY(cameUp(&form));
        typeHere(&form, "magacin", u"01"_s);
        QCOMPARE(toldInABox(&form, [&] { typeHere(&form, "oddat", u"31.02.2026"_s); }), u"Neispravan datum!"_s);
        QVERIFY(cameUp(&form));
        QCOMPARE(form.focusWidget()->objectName(), u"oddat"_s);
        typeHere(&form, "oddat", u"01.03.2026"_s);
        typeHere(&form, "dodat", u"31.03.2026"_s);
        QTest::mouseClick(button(&form, u"Napravi"_s), Qt::LeftButton);
        auto *grid = form.findChild<QTableView *>(u"grid"_s);
        QCOMPARE(row(grid, 0), (QStringList{{}, u"A"_s, u"ULJE"_s, u"2.000"_s, u"1.00000"_s, u"1.20000"_s, u"1.41600"_s, u"2.83200"_s}));
        QCOMPARE(row(grid, 1), (QStringList{{}, u"B"_s, u"FILTER"_s, u"50.000"_s, u"2.00000"_s, u"2.40000"_s, u"2.83200"_s, u"141.60000"_s}));
        QCOMPARE(total(&form, "saldo"), u"144.43200"_s);
        QCOMPARE(total(&form, "nabavna"), u"102.00000"_s);

        clickHeader(grid, 1);
        QCOMPARE(gridColumn(grid, 1), (QStringList{u"B"_s, u"A"_s}));
        clickHeader(grid, 2);
        QCOMPARE(gridColumn(grid, 1), (QStringList{u"B"_s, u"A"_s}));  // the name's header is inert
        clickHeader(grid, 0);
        QCOMPARE(gridColumn(grid, 1), (QStringList{u"A"_s, u"B"_s}));

        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 7));
        QTest::keyClick(grid, Qt::Key_F4);
        QTest::keyClick(grid, Qt::Key_F8);
        QCOMPARE(gridColumn(grid, 0), (QStringList{{}, {}}));
        grid->setCurrentIndex(grid->model()->index(0, 6));
        QTest::keyClick(grid, Qt::Key_F4);
        QCOMPARE(gridColumn(grid, 0), (QStringList{u"*"_s, {}}));
        grid->setCurrentIndex(grid->model()->index(1, 2));
        QTest::keyClick(grid, Qt::Key_F8);
        QCOMPARE(gridColumn(grid, 1), (QStringList{u"A"_s}));
        QCOMPARE(total(&form, "saldo"), u"2.83200"_s);

        grid->setCurrentIndex(grid->model()->index(0, 3));
        QTest::keyClick(grid, Qt::Key_1);
        QApplication::processEvents();
        QCOMPARE(grid->model()->index(0, 7).data().toString(), u"1.41600"_s);
        QCOMPARE(total(&form, "saldo"), u"1.41600"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(grid->model()->index(0, 7).data().toString(), u"14.16000"_s);
        QCOMPARE(total(&form, "saldo"), u"14.16000"_s);

        // the cash sales, then every document
        const auto choose = [&](const QString &caption) {
            for (QRadioButton *b : form.findChild<ui::ChoiceBox *>(u"vrsta"_s)->findChildren<QRadioButton *>())
                if (b->text() == caption)
                    QTest::mouseClick(b, Qt::LeftButton);
        };
        choose(u"GOtovinski racuni"_s);
        QTest::mouseClick(button(&form, u"Napravi"_s), Qt::LeftButton);
        QCOMPARE(gridColumn(grid, 3), (QStringList{u"3.000"_s, u"1.000"_s}));
        choose(u"Svi dokumenti"_s);
        QTest::mouseClick(button(&form, u"Napravi"_s), Qt::LeftButton);
        QCOMPARE(gridColumn(grid, 3), (QStringList{u"5.000"_s, u"51.000"_s}));
        QVERIFY(form.document()->toPlainText().contains(u"51.000"_s));
        QVERIFY(!button(&form, u"Stampanje praragona"_s));
    }

    // "Stavke paragona": the day typed with its dots and Enter numbers it
    // (the highest number + 1), stamps its lines, writes para4.dbf and shows
    // the print with the day's total; an impossible day is refused and
    // numbers nothing; Esc closes.
    void tillLinesOfADay_data() { engines(); }
    void tillLinesOfADay()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        w.s.korvan->exec(u"INSERT INTO brojpar (datum, brojpar) VALUES ('2026-03-11', 4)"_s);
        w.s.korvan->exec(u"INSERT INTO parstav (brdok, datum, sifrob, sifrar, naziv, kolicina, pcena, pvrednost) VALUES "
                         "('000001', '2026-03-10', 'A', 'A', 'ULJE', 2, 100, 200), "
                         "('000002', '2026-03-10', 'B', 'B', 'FILTER', 1, 50.5, 50.5), "
                         "('000003', '2026-03-11', 'A', 'A', 'ULJE', 1, 100, 100)"_s);
        Para4 form(w.s);
        form.show();
        QVERIFY(cameUp(&form));
        QCOMPARE(toldInABox(&form, [&] { typeHere(&form, "datod", u"31.02.2026"_s); }), u"Neispravan datum!"_s);
        QVERIFY(cameUp(&form));
        QCOMPARE(w.value(u"SELECT COUNT(*) FROM brojpar"_s), u"1"_s);

        const QString printed = previewedText([&] { typeHere(&form, "datod", u"10.03.2026"_s); });
        QVERIFY2(printed.contains(u"Stavke paragona broj 5"_s) && printed.contains(u"FILTER"_s)
                     && printed.contains(u"250.50"_s),
                 qPrintable(printed));
        QCOMPARE(w.value(u"SELECT brojpar FROM brojpar WHERE datum = '2026-03-10'"_s), u"5"_s);
        QCOMPARE(w.value(u"SELECT SUM(brpar) FROM parstav WHERE datum = '2026-03-10'"_s), u"10"_s);
        QCOMPARE(w.value(u"SELECT COALESCE(SUM(brpar), 0) FROM parstav WHERE datum = '2026-03-11'"_s), u"0"_s);
        const exchange::DbfTable para4 = exchange::readDbf(QDir(w.s.settings.glavni).filePath(u"para4.dbf"_s));
        QCOMPARE(para4.rows.size(), 2);

        form.activateWindow();  // back from the preview
        QVERIFY(cameUp(&form));
        QTest::keyClick(form.focusWidget(), Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }

    // "Roba koja nije imala kretanje": the period typed, a manufacturer that
    // does not exist refused, P1 by F1; the articles of P1 with stock in
    // "01" and no line in the period; the headers order by code and by name;
    // the print and the export in the order shown; Esc closes.
    void slowGoods_data() { engines(); }
    void slowGoods()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        outputFixture(w);
        Nekurentna form(w.s);
        form.show();
        QVERIFY(cameUp(&form));
        typeHere(&form, "oddat", u"01.03.2026"_s);
        typeHere(&form, "dodat", u"31.03.2026"_s);
        typeHere(&form, "proizvod", u"XX"_s);
        QCOMPARE(w.prompts.messages.size(), size_t(1));
        QCOMPARE(w.prompts.messages[0].second, u"Zao mi je ali takav proizvodjac ne postoji"_s);
        pickManufacturer(&form);
        QTest::mouseClick(button(&form, u"Napravi"_s), Qt::LeftButton);
        auto *grid = form.findChild<QTableView *>(u"grid"_s);
        QCOMPARE(row(grid, 0), (QStringList{u"C"_s, u"REMEN"_s, u"KOM"_s, u"3.000"_s}));
        QCOMPARE(row(grid, 1), (QStringList{u"D"_s, u"AKUMULATOR"_s, u"KOM"_s, u"-2.000"_s}));
        QCOMPARE(grid->model()->rowCount(), 2);

        clickHeader(grid, 1);
        QCOMPARE(gridColumn(grid, 0), (QStringList{u"D"_s, u"C"_s}));
        const QString printed = form.document()->toPlainText();
        QVERIFY2(printed.indexOf(u"AKUMULATOR"_s) < printed.indexOf(u"REMEN"_s), qPrintable(printed));
        QTest::mouseClick(button(&form, u"Export"_s), Qt::LeftButton);
        QCOMPARE(QFileInfo(form.exported()).completeBaseName(), u"roba-koja-stoji"_s);
        QCOMPARE(sheetColumn(form.exported(), u"sifrob"_s), (QStringList{u"D"_s, u"C"_s}));
        clickHeader(grid, 0);
        QCOMPARE(gridColumn(grid, 0), (QStringList{u"C"_s, u"D"_s}));

        QTest::keyClick(form.focusWidget(), Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }

    // "Promet robe po kolicinama": the manufacturer by F1, the period typed,
    // "Napravi", F8 on a row, 20 typed into "Porucujemo", the missed cell in
    // light green, the price boxes at the article's tariff of 20 %, the
    // export of the three fields.
    void salesByQuantity_data() { engines(); }
    void salesByQuantity()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        w.s.m.kurs = core::Decimal::fromString(u"117.5"_s);
        w.s.korvan->exec(u"INSERT INTO proizvod (sifra, naziv) VALUES ('P1', 'PROIZVODJAC JEDAN')"_s);
        w.s.korvan->exec(u"INSERT INTO tarife (sifra, zbir) VALUES ('20', 20)"_s);
        w.s.korvan->exec(u"INSERT INTO roba (sifrob, naziv, proizvod, tarifa, nap2) VALUES ('A', 'ULJE', 'P1', '20', 'druga'), "
                         "('B', 'FILTER', 'P1', '', ''), ('C', 'DRUGI', 'P2', '', '')"_s);
        w.s.korvan->exec(u"INSERT INTO zalihe (magacin, sifra, ukol, ikol, procen) VALUES ('01', 'A', 9, 2, 10)"_s);
        w.s.korvan->exec(u"INSERT INTO fakstav (brdok, sifrob, magacin, datum, kolicina, razduz) VALUES "
                         "('000001', 'A', '01', '2026-03-10', 5, 'D'), ('000002', 'B', '01', '2026-03-11', 1, 'D'), "
                         "('000003', 'C', '01', '2026-03-11', 1, 'D')"_s);
        w.s.korvan->exec(u"INSERT INTO trazeno (datum, sifrob, kolicina) VALUES ('2026-03-12', 'A', 3), ('2026-03-12', 'A', 3)"_s);
        for (const char *picture : {"Ax.jpg", "bk.jpg"}) {
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(QDir(w.s.settings.glavni).filePath(QString::fromLatin1(picture)), "JPG"));
        }
        Prokol form(w.s);
        form.show();
        QVERIFY(cameUp(&form));
        period(&form);
        pickManufacturer(&form);
        QTest::mouseClick(button(&form, u"Napravi"_s), Qt::LeftButton);
        auto *grid = form.findChild<QTableView *>(u"grid"_s);
        QCOMPARE(row(grid, 0), (QStringList{u"A"_s, u"ULJE"_s, u"5.00"_s, u"7.00"_s, u"6.00"_s, u"0.00"_s, u"11.000"_s}));
        QCOMPARE(gridColumn(grid, 0), (QStringList{u"A"_s, u"B"_s}));
        QCOMPARE(grid->model()->index(0, 4).data(Qt::BackgroundRole).value<QColor>(), QColor(144, 238, 144));
        QVERIFY(!grid->model()->index(1, 4).data(Qt::BackgroundRole).value<QColor>().isValid());
        QCOMPARE(form.findChild<QLineEdit *>(u"vpeur"_s)->text(), u"10.00"_s);
        QCOMPARE(form.findChild<QLineEdit *>(u"vppdveur"_s)->text(), u"12.00"_s);
        QCOMPARE(form.findChild<QLineEdit *>(u"vprsd"_s)->text(), u"1,175.00"_s);
        QCOMPARE(form.findChild<QLineEdit *>(u"vppdvrsd"_s)->text(), u"1,410.00"_s);
        QVERIFY(form.findChild<QLineEdit *>(u"nap1"_s)->isHidden());
        QVERIFY(!form.findChild<QLineEdit *>(u"nap2"_s)->isHidden());

        // the thumbnail of the article (a click on it opens its picture window, below)
        QCOMPARE(QFileInfo(form.thumbnail()).fileName(), u"Ax.jpg"_s);

        grid->setCurrentIndex(grid->model()->index(1, 0));
        QVERIFY(form.findChild<QLineEdit *>(u"nap2"_s)->isHidden());
        QCOMPARE(QFileInfo(form.thumbnail()).fileName(), u"bk.jpg"_s);
        QTest::keyClick(grid, Qt::Key_F8);
        QCOMPARE(gridColumn(grid, 0), (QStringList{u"A"_s}));
        grid->setCurrentIndex(grid->model()->index(0, 6));
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget *cell = QApplication::focusWidget();
        QVERIFY(cell && cell != grid);
        QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(cell, u"20"_s);
        QTest::keyClick(cell, Qt::Key_Return);
        QCOMPARE(grid->model()->index(0, 6).data().toString(), u"20.000"_s);

        QVERIFY(form.document()->toPlainText().contains(u"20.000"_s));
        QTest::mouseClick(button(&form, u"Export u excel"_s), Qt::LeftButton);
        QCOMPARE(QFileInfo(form.exported()).completeBaseName(), u"tolmek_prodato"_s);
        QCOMPARE(sheetColumn(form.exported(), u"sifrob"_s), (QStringList{u"A"_s}));
        QCOMPARE(sheetColumn(form.exported(), u"ukolicina"_s), (QStringList{u"20"_s}));

        QString opened;
        answerModalWindow([&] { QTest::mouseClick(form.findChild<QLabel *>(u"slika"_s), Qt::LeftButton); },
                          [&](QWidget *window) {
                              opened = window->objectName();
                              QTest::keyClick(window, Qt::Key_Escape);
                          });
        QCOMPARE(opened, u"slikapk"_s);
        QCOMPARE(form.focusWidget(), static_cast<QWidget *>(grid));
    }

    // "Nova roba u periodu" lists on its own rows: the paragons of the run stay
    // in paragon.dbf as they were; a blank group box is the current group.
    void newGoodsLeaveTheParagonsAlone_data() { engines(); }
    void newGoodsLeaveTheParagonsAlone()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        w.s.korvan->exec(u"INSERT INTO roba (sifrob, naziv, jm, grupa, datum) VALUES ('B', 'NOVA', 'KOM', '0001', '2026-03-05'), "
                         "('A', 'STARA', 'KOM', '0001', '2026-01-05')"_s);
        w.s.korvan->exec(u"INSERT INTO zalihe (magacin, sifra, mpcenadin) VALUES ('01', 'B', 1234.5)"_s);
        const QString folder = w.s.settings.glavni;
        paragonProgram(folder);
        QVERIFY(printParagon(folder, QDir(folder).filePath(u"paragon.exe"_s), QDate(2026, 3, 5),
                             {{u"A"_s, u"STARA"_s, core::Decimal(100), core::Decimal(1)}}, core::Decimal(18))
                    .printed);
        QFile file(QDir(folder).filePath(u"paragon.dbf"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        w.s.m.grupa = u"0009"_s;
        Novaroba form(w.s);
        form.show();
        QVERIFY(cameUp(&form));
        typeHere(&form, "oddat", u"01.03.2026"_s);
        typeHere(&form, "dodat", u"31.03.2026"_s);
        QCOMPARE(form.focusWidget()->objectName(), u"grupa"_s);
        QCOMPARE(form.findChild<QLineEdit *>(u"grupa"_s)->text(), u"0009"_s);
        QTest::keyClick(form.focusWidget(), Qt::Key_Backspace);  // its text is selected on entering
        QTest::keyClick(form.focusWidget(), Qt::Key_Return);
        QCOMPARE(w.s.m.grupa.trimmed(), QString());
        QTest::mouseClick(button(&form, u"Napravi"_s), Qt::LeftButton);
        auto *grid = form.findChild<QTableView *>(u"grid"_s);
        QCOMPARE(row(grid, 0), (QStringList{u"1"_s, u"B"_s, u"NOVA"_s, u"1,234.50"_s}));
        QCOMPARE(grid->model()->rowCount(), 1);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        const QString priceList = form.document()->toPlainText();
        QVERIFY2(priceList.contains(u"NOVA"_s) && priceList.contains(u"1,234.50"_s) && !priceList.contains(u"Ukupno"_s),
                 qPrintable(priceList));
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestSalesReports t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_salesreports.moc"
