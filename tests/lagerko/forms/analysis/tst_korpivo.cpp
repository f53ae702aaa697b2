/*
 * Drives the Korpivo window as a user would, on a Workstation built anew for each database engine,
 * and checks its grid, its totals and the workbook it exports. Rows inserted through korvan feed
 * the form, the manufacturer typed lands in the shared state w.s.m, and the export is read back
 * from the path in form.exported(). The successful export has to come before the failing one,
 * because messages pile up in w.prompts.
 */
#include "../formtesting.h"
#include "../sheetcolumn.h"
#include "common/app/application.h"
#include "common/print/layout.h"
#include "lagerko/forms/analysis/korpivo.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

class TestKorpivo : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests, so the layouts folder is set before a form is built.
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // One manufacturer's sales per customer and article, the totals, and the
    // nine columns exported into the manufacturer export folder; a folder
    // that cannot take the file is told.
    void theExportReadBack_data() { engines(); }
    void theExportReadBack()
    {
        QFETCH(data::Driver, driver);
        Workstation w(driver);
        w.s.korvan->exec(u"INSERT INTO proizvod (sifra, naziv) VALUES ('PIV', 'PIVARA')"_s);
        w.s.korvan->exec(u"INSERT INTO roba (sifrob, naziv, proizvod) VALUES ('A', 'PIVO', 'PIV')"_s);
        w.s.korvan->exec(u"INSERT INTO kupdob (kupdob, naziv, adresa, mesto, maticni) VALUES ('K1', 'KAFANA', 'ULICA 1', 'NIS', '08123456')"_s);
        // Two invoices from warehouses 01 and 02 for the same customer and article must fold into
        // one row: 2 x 10.5 + 1 x 10 = 31.00, quantity 3.000.
        w.s.korvan->exec(u"INSERT INTO fakstav (brdok, sifrob, magacin, datum, kupdob, kolicina, npcena) VALUES "
                         "('000001', 'A', '01', '2026-03-02', 'K1', 2, 10.5), ('000002', 'A', '02', '2026-03-03', 'K1', 1, 10)"_s);
        w.s.settings.pivaraFolder = u"pivara"_s;
        Korpivo form(w.s);
        form.show();
        QVERIFY(cameUp(&form));
        typeHere(&form, "proizvod", u"PIV"_s);
        QCOMPARE(w.s.m.proizvod, u"PIV"_s);
        typeHere(&form, "oddat", u"01.03.2026"_s);
        typeHere(&form, "dodat", u"31.03.2026"_s);
        QTest::mouseClick(button(&form, u"Napravi"_s), Qt::LeftButton);
        auto *grid = form.findChild<QTableView *>(u"grid"_s);
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->model()->index(0, 5).data().toString(), u"31.00"_s);
        QCOMPARE(form.findChild<QLineEdit *>(u"kolicina"_s)->text(), u"3.000"_s);
        QCOMPARE(form.findChild<QLineEdit *>(u"pvrednost"_s)->text(), u"31.00"_s);

        QTest::mouseClick(button(&form, u"Export u excel"_s), Qt::LeftButton);
        // A successful export shows no message, so the single message counted at the end belongs
        // to the failed one.
        QVERIFY(w.prompts.messages.empty());
        QCOMPARE(QFileInfo(form.exported()).dir().dirName(), u"pivara"_s);
        // Comparing with a one-element list also proves that the sheet holds a single row of data.
        // Amounts come back without the grid's two decimals, 31 for 31.00.
        for (const auto &[field, value] : {std::pair(u"naziv"_s, u"KAFANA"_s), std::pair(u"pib"_s, u"08123456"_s),
                                           std::pair(u"nazrob"_s, u"PIVO"_s), std::pair(u"pvrednost"_s, u"31"_s),
                                           std::pair(u"mesec"_s, u"3"_s), std::pair(u"godina"_s, u"2026"_s)})
            QCOMPARE(sheetColumn(form.exported(), field), QStringList{value});

        // a file where the folder should be
        QFile blocker(QDir(w.s.settings.glavni).filePath(u"zauzeto"_s));
        // Opening for writing creates the empty file, so the path exists but cannot serve as a
        // folder.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        form.setExportFolder(blocker.fileName());
        QTest::mouseClick(button(&form, u"Export u excel"_s), Qt::LeftButton);
        QCOMPARE(w.prompts.messages.size(), size_t(1));
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestKorpivo t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_korpivo.moc"
