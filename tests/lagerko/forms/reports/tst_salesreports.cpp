#include "../formtesting.h"
#include "../sheetcolumn.h"
#include "common/app/application.h"
#include "common/exchange/dbf.h"
#include "common/print/layout.h"
#include "common/ui/picklists.h"
#include "lagerko/forms/reports/goodsonoutput.h"
#include "lagerko/forms/reports/salesbyquantity.h"
#include "lagerko/forms/reports/slowgoods.h"
#include "lagerko/proc/reports/paragon.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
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

QStringList column(const QTableView *grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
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
        w.s.m.kurs = core::Decimal::fromString(u"117.5"_s);
        w.s.m.malomar = 20;
        w.s.m.malopor = 18;
        w.s.korvan->exec(u"INSERT INTO roba (sifrob, naziv) VALUES ('A', 'ULJE'), ('B', 'FILTER')"_s);
        w.s.korvan->exec(u"INSERT INTO zalihe (magacin, sifra, nabcen) VALUES ('01', 'A', 1), ('01', 'B', 2)"_s);
        w.s.korvan->exec(u"INSERT INTO fakstav (brdok, sifrob, magacin, datum, kolicina, razduz) VALUES "
                         "('000001', 'A', '01', '2026-03-10', 3, 'D'), ('000002', 'B', '02', '2026-03-11', 1, 'D'), "
                         "('0003/2009', 'B', '01', '2026-03-11', 50, 'D')"_s);
        paragonProgram(w.s.settings.glavni);
        Robizl form(w.s);
        form.show();
        QVERIFY(cameUp(&form));
        period(&form);
        QTest::mouseClick(button(&form, u"Napravi"_s), Qt::LeftButton);
        auto *grid = form.findChild<QTableView *>(u"grid"_s);
        QCOMPARE(row(grid, 0), (QStringList{{}, u"A"_s, u"ULJE"_s, u"3.000"_s, u"117.50"_s, u"141.00"_s, u"166.00"_s, u"498.00"_s}));
        QCOMPARE(row(grid, 1), (QStringList{{}, u"B"_s, u"FILTER"_s, u"1.000"_s, u"235.00"_s, u"282.00"_s, u"333.00"_s, u"333.00"_s}));
        QCOMPARE(total(&form, "saldo"), u"831.00"_s);

        QTest::keyClick(grid, Qt::Key_F4);
        QTest::keyClick(grid, Qt::Key_F4);
        QCOMPARE(column(grid, 0), (QStringList{{}, {}}));
        QTest::keyClick(grid, Qt::Key_F4);
        QCOMPARE(column(grid, 0), (QStringList{u"*"_s, {}}));
        QTest::mouseClick(button(&form, u"Stampanje praragona"_s), Qt::LeftButton);
        QVERIFY(w.prompts.messages.empty());
        QCOMPARE(column(grid, 1), (QStringList{u"B"_s}));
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
        QCOMPARE(column(grid, 1), (QStringList{u"B"_s}));
        QCOMPARE(w.s.m.paragon.toString(), u"2"_s);

        QTest::keyClick(grid, Qt::Key_F8);
        QCOMPARE(grid->model()->rowCount(), 0);
        QCOMPARE(total(&form, "saldo"), u"0.00"_s);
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
        ui::PickLists::program().add(u"proizvod"_s, u"sifra"_s, [](QWidget *) {
            return std::optional(data::RegisterRecord{1, {{u"sifra"_s, u"P1"_s}}});
        });
        QCOMPARE(form.focusWidget()->objectName(), u"proizvod"_s);
        QTest::keyClick(form.focusWidget(), Qt::Key_F1);
        QCOMPARE(form.findChild<QLineEdit *>(u"proizvod"_s)->text(), u"P1"_s);
        QCOMPARE(form.findChild<QLineEdit *>(u"nazpro"_s)->text(), u"PROIZVODJAC JEDAN"_s);
        QTest::mouseClick(button(&form, u"Napravi"_s), Qt::LeftButton);
        auto *grid = form.findChild<QTableView *>(u"grid"_s);
        QCOMPARE(row(grid, 0), (QStringList{u"A"_s, u"ULJE"_s, u"5.00"_s, u"7.00"_s, u"6.00"_s, u"0.00"_s, u"11.000"_s}));
        QCOMPARE(column(grid, 0), (QStringList{u"A"_s, u"B"_s}));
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
        QCOMPARE(column(grid, 0), (QStringList{u"A"_s}));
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
