/*
 * Checks the warehouse count list, the ordering worksheet and the comparison with two sister
 * databases by working their windows as a user would: typing into named boxes, pressing buttons,
 * then reading back rows, printed text and tables. The three test slots build a Fixture of their
 * own, so no data passes from one to the next. Within a slot the windows share the fixture's
 * session `s`, which holds the database, the user's level and values such as the warehouse name. A
 * window has to be up before keys are sent to it, hence cameUp ahead of the typing.
 */
#include "../formtesting.h"
#include "common/app/application.h"
#include "common/data/schema.h"
#include "common/print/layout.h"
#include "lagerko/forms/stock/popisne.h"
#include "lagerko/forms/stock/poruci.h"
#include "lagerko/forms/stock/upolag.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableView>

using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// A has moved and stands at 1 - 3 = -2, B has a stock row without movement, and C has no stock row
// at all. These cases decide the row counts further down: the count list finds two rows, the
// ordering worksheet three.
struct Fixture : Workstation {
    Fixture() : Workstation(data::Driver::Sqlite)
    {
        exec(u"INSERT INTO magacin (magacin, naziv) VALUES ('01', 'CENTRALA')"_s);
        exec(u"INSERT INTO proizvod (sifra, naziv) VALUES ('000001', 'FABRIKA')"_s);
        exec(u"INSERT INTO grupa (grupa, naziv) VALUES ('0102', 'FILTERI')"_s);
        for (const char *a : {"A", "B", "C"})
            exec(u"INSERT INTO roba (sifrob, naziv, jm, proizvod, grupa) VALUES (?, ?, 'kom', '000001', '0102')"_s,
                 {QString::fromLatin1(a), u"ROBA "_s + QString::fromLatin1(a)});
        exec(u"INSERT INTO zalihe (magacin, sifra, ukol, ikol, procen, nabcen, staro, prodato) VALUES ('01', 'A', 1, 3, 10, 7.77, 0, 3)"_s);
        exec(u"INSERT INTO zalihe (magacin, sifra, ukol, ikol, procen, nabcen) VALUES ('01', 'B', 0, 0, 10, 7.77)"_s);
        // With level 5 the complete list has to leave out the purchase price, which is 7.77 here
        // so that it is easy to look for in the printed text.
        s.m.prio = 5;
        s.user = {u"0001"_s, u"PERA"_s, 5};
    }
    void exec(const QString &sql, const QVariantList &binds = {}) const { s.korvan->exec(sql, binds); }
};

// Presses the radio button whose caption is exactly this text. Where none carries it nothing is
// pressed and nothing is reported, so the checks after the call have to notice.
void choose(QWidget *w, const QString &caption)
{
    for (QRadioButton *b : w->findChildren<QRadioButton *>())
        if (b->text() == caption)
            b->click();
}

// Types `text` into the grid's cell at `row`, `column`, and Enter.
void typeInCell(QTableView *grid, int row, int column, const QString &text)
{
    // The focus widget is asked for anew at each key, because the first key moves the focus from
    // the grid into the cell's box. The closing Enter goes to whatever has the focus by then. Keys
    // pass through toLatin1, so the text must keep to Latin-1 characters.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, column));
    for (const QChar c : text)  // the first key opens the cell's box, the others go into it
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

}  // namespace

class TestCountLists : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots, so the layouts folder is set by the time a
    // window is asked for a document.
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // An unknown warehouse refused with the focus kept; the list of "01"
    // with its negative stock; the complete list of a level-5 user without
    // purchase prices, over the rows as typed.
    void theCountListOfAWarehouse()
    {
        Fixture f;
        lagerko::Popisne r(f.s);
        r.show();
        QVERIFY(cameUp(&r));
        typeHere(&r, "magacin", u"09"_s);
        QCOMPARE(f.prompts.messages.back().second, u"Zao mi je ali takav magacin ne postoji"_s);
        // The next call names no box and types where the focus is, so "01" reaches the warehouse
        // box only if the refusal left the focus there.
        QCOMPARE(r.focusWidget()->objectName(), u"magacin"_s);
        typeAndEnter(&r, u"01"_s);
        QCOMPARE(f.s.m.nazmag, u"CENTRALA"_s);
        QTest::mouseClick(button(&r, u"Napravi"_s), Qt::LeftButton);
        // A and B; C has no stock row in the warehouse and is not listed.
        QCOMPARE(r.rows().size(), 2);
        QCOMPARE(core::Decimal::fromVariant(r.rows().at(0).value(u"kolicina"_s)), core::Decimal(-2));
        r.findChild<QCheckBox *>(u"promet"_s)->setChecked(true);
        QTest::mouseClick(button(&r, u"Napravi"_s), Qt::LeftButton);
        QCOMPARE(r.rows().size(), 1);  // B never moved

        QString text = r.document(u"popis2"_s)->toPlainText();
        QVERIFY2(text.contains(u"-2.000"_s), qPrintable(text));
        choose(&r, u"Kompletirana lista"_s);
        typeInCell(r.grid(), 0, 6, u"99"_s);  // the value, typed over for the print only
        text = r.document(u"popis3"_s)->toPlainText();
        QVERIFY2(text.contains(u"99.00"_s) && text.contains(u"-2.000"_s), qPrintable(text));
        QVERIFY2(!text.contains(u"Nabavna"_s) && !text.contains(u"7.77"_s), qPrintable(text));
        // The 99 went into the window's row and its printout; the stock in the table is still 1 -
        // 3 = -2.
        QCOMPARE(f.value(u"SELECT ukol - ikol FROM zalihe WHERE sifra = 'A'"_s).toDouble(), -2.0);
    }

    // Two builds of one manufacturer list it once; a quantity typed in
    // "Porucujem" and kept comes back in a new window; "Nuliranje" alone
    // keeps the stock rows; the two exports.
    void theOrderingWorksheet()
    {
        Fixture f;
        const QString folder = f.inst.workFolder();
        {
            // The inner block destroys the first window before the second is made, so the 5 found
            // later must have come through the database and not from a window still open.
            lagerko::Poruci r(f.s);
            r.setExportFolder(folder);
            r.show();
            QVERIFY(cameUp(&r));
            typeHere(&r, "magacin", u"01"_s);
            typeHere(&r, "oddat", QDate::currentDate().toString(u"dd.MM.yyyy"_s));
            typeHere(&r, "dodat", QDate::currentDate().toString(u"dd.MM.yyyy"_s));
            typeHere(&r, "proizvod", u"000001"_s);
            QTest::mouseClick(button(&r, u"Napravi"_s), Qt::LeftButton);
            // The second press must replace the rows of the first: three articles, not six. C is
            // among them although it has no stock row.
            QTest::mouseClick(button(&r, u"Napravi"_s), Qt::LeftButton);
            QCOMPARE(r.rows().size(), 3);
            typeInCell(r.grid(), 0, 5, u"5"_s);
            // What is typed in column 5 lands in the row's field `ncena`; it reaches `poruceno` in
            // the stock table with the save below.
            QCOMPARE(core::Decimal::fromVariant(r.rows().at(0).value(u"ncena"_s)), core::Decimal(5));
            QTest::mouseClick(button(&r, u"Zapamti porudzbinu"_s), Qt::LeftButton);
            QCOMPARE(f.value(u"SELECT poruceno FROM zalihe WHERE sifra = 'A'"_s).toDouble(), 5.0);
            QTest::mouseClick(button(&r, u"Nuliranje porudzbine"_s), Qt::LeftButton);
            QVERIFY(core::Decimal::fromVariant(r.rows().at(0).value(u"ncena"_s)).isZero());
            // Zeroing changes the rows in the window alone; without another save the stored order
            // stays 5, which the second window then reads.
            QCOMPARE(f.value(u"SELECT poruceno FROM zalihe WHERE sifra = 'A'"_s).toDouble(), 5.0);
        }
        lagerko::Poruci r(f.s);
        r.setExportFolder(folder);
        r.show();
        QVERIFY(cameUp(&r));
        r.findChild<QLineEdit *>(u"proizvod"_s)->setFocus();
        typeAndEnter(&r, u"000001"_s);
        QTest::mouseClick(button(&r, u"Napravi"_s), Qt::LeftButton);
        QCOMPARE(core::Decimal::fromVariant(r.rows().at(0).value(u"ncena"_s)), core::Decimal(5));
        QTest::mouseClick(button(&r, u"Excel samo poruceno"_s), Qt::LeftButton);
        QCOMPARE(QFileInfo(r.exported()).fileName(), u"poruci.xlsx"_s);
        QVERIFY(r.document()->toPlainText().contains(u"ROBA A"_s));
    }

    // Over two sister databases on a share: the light red stock cells of the
    // databases without the article; one missing is named and nothing built.
    void theComparisonWithTheSisterFirms()
    {
        Fixture f;
        // Declared ahead of the window, so it is destroyed after it: the folder with the sister
        // databases lasts as long as the window that opens them.
        QTemporaryDir share;
        f.s.settings.sestreDeljeno = share.path();
        f.s.settings.sestraCro = u"korvancro"_s;
        f.s.settings.sestraBih = u"korvanbih"_s;
        f.s.settings.sestreGodina = u"2007"_s;
        // Builds one sister database at share/name/2007/korvan.sqlite, the path that the settings
        // above lead to. Article A is in group 0201 there and in 0102 here, so finding it must not
        // depend on the sister's group. The local Database object ends with the call, before the
        // window reads the file.
        const auto sister = [&](const QString &name) {
            QDir(share.path()).mkpath(name + u"/2007"_s);
            data::ConnectionParams p;
            p.file = share.filePath(name + u"/2007/korvan.sqlite"_s);
            data::Database db(p);
            db.install(data::Schema::load(u"korvan"_s));
            db.exec(u"INSERT INTO roba (sifrob, naziv, grupa) VALUES ('A', 'SESTRA A', '0201')"_s);
            db.exec(u"INSERT INTO zalihe (magacin, sifra, ukol, ikol) VALUES ('01', 'A', 4, 1)"_s);
        };
        sister(u"korvancro"_s);

        lagerko::Upolag r(f.s);
        r.show();
        QVERIFY(cameUp(&r));
        typeHere(&r, "grupa", u"0102"_s);
        QTest::mouseClick(button(&r, u"Napravi"_s), Qt::LeftButton);
        // Only the first sister exists so far, so the message has to name the other one, and a
        // partial comparison must not be left in the rows.
        QVERIFY2(f.prompts.messages.back().second.contains(u"BIH"_s), qPrintable(f.prompts.messages.back().second));
        QCOMPARE(r.rows().size(), 0);
        QVERIFY(!r.sestre());

        sister(u"korvanbih"_s);
        // The same window and the same group are used again: the failed build must not stop a
        // later one once the second database is there.
        QTest::mouseClick(button(&r, u"Napravi"_s), Qt::LeftButton);
        QCOMPARE(r.rows().size(), 3);
        QVERIFY(r.sestre());
        const QAbstractItemModel *m = r.grid()->model();
        const QColor red(254, 205, 205);
        QCOMPARE(m->index(0, 5).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));  // A is at BIH
        QCOMPARE(m->index(1, 5).data(Qt::BackgroundRole).value<QColor>(), red);  // B is not
        // The first sister lacks B as well, yet column 3 stays white in the same row: the red
        // belongs to single stock cells and not to the whole row.
        QCOMPARE(m->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));

        r.setExportFolder(f.inst.workFolder());
        QString told;
        // Set before the click, because the click does not return until the message box is
        // answered; the timer fires inside the box's own event loop. If no box is open then,
        // `told` stays empty and the comparison after the click fails.
        QTimer::singleShot(100, [&told] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                told = box->windowTitle() + u' ' + box->text();
                box->accept();
            }
        });
        QTest::mouseClick(button(&r, u"Export u excel"_s), Qt::LeftButton);
        QCOMPARE(told, u"Napomena! Snimljeno je u file "_s + QDir::toNativeSeparators(r.exported()));
        QCOMPARE(QFileInfo(r.exported()).fileName(), u"uporedna.xlsx"_s);
        r.close();
        // Closing the window has to end the state that the successful build switched on.
        QVERIFY(!r.sestre());
    }
};

// The application object must exist before the first widget is made. qExec returns the number of
// failed tests, so the exit code is 0 when all pass.
int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestCountLists t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_countlists.moc"
