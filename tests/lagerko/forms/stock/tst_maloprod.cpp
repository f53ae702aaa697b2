/*
 * Opens the retail price window on a SQLite database seeded with three articles and checks which
 * prices end up in zalihe. Each test builds its own Fixture, shows the window and presses
 * "Napravi" to fill the grid; the prices are then read back by SQL, which is meaningful only once
 * the window has closed, because that is when typed prices are written. What the grid shows and
 * what the table holds may differ on purpose, so both are checked.
 */
#include "../formtesting.h"
#include "common/app/application.h"
#include "common/print/layout.h"
#include "lagerko/forms/stock/maloprod.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// A (stock 7) and B (stock 3) in warehouse 01, C whose first stock row is
// in 02; retail prices 100, 200 and 50 (C's row in 01: 40); tariff 20 %.
struct Fixture : Workstation {
    Fixture() : Workstation(data::Driver::Sqlite)
    {
        // The code '20' must match the tarifa of the articles below; the 240.00 expected in the
        // grid is B's 200 plus these 20 percent.
        exec(u"INSERT INTO tarife (sifra, zbir) VALUES ('20', 20)"_s);
        for (const char *a : {"A", "B", "C"})
            exec(u"INSERT INTO roba (sifrob, naziv, jm, tarifa) VALUES (?, ?, 'kom', '20')"_s,
                 {QString::fromLatin1(a), u"ROBA "_s + QString::fromLatin1(a)});
        stock("01", "A", 7, 100);
        stock("01", "B", 3, 200);
        // Inserted before C's row of 01, with another price, so the tests can tell which row was
        // read (50.00 in the grid) and whether the other was overwritten (40.00 must stay).
        stock("02", "C", 1, 50);
        stock("01", "C", 1, 40);
    }
    void exec(const QString &sql, const QVariantList &binds = {}) const { s.korvan->exec(sql, binds); }
    void stock(const char *magacin, const char *sifra, int ukol, int mpcena) const
    {
        exec(u"INSERT INTO zalihe (magacin, sifra, ukol, procen, mpcena) VALUES (?, ?, ?, 80, ?)"_s,
             {QString::fromLatin1(magacin), QString::fromLatin1(sifra), ukol, mpcena});
    }
    QString retail(const char *magacin, const char *sifra) const
    {
        // Goes through Decimal with two places, so the number the driver hands back compares as
        // fixed text such as "100.00".
        return core::Decimal::fromVariant(s.korvan->scalar(u"SELECT mpcena FROM zalihe WHERE magacin = ? AND sifra = ?"_s,
                                                           {QString::fromLatin1(magacin), QString::fromLatin1(sifra)}))
            .toString(2);
    }
};

QString cell(const QTableView *grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

}  // namespace

class TestMaloprod : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, since the print-out needs the folder. The macro must expand
    // to a string literal for QStringLiteral to accept it.
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // "manja od" 5: the article with stock 7 keeps only its name; 120 typed
    // over B's retail price reaches B's row of 01 as the window closes,
    // behind the notice; nothing else is written.
    void theTypedPriceIsWrittenToWarehouse01AtClosing()
    {
        Fixture f;
        auto *m = new lagerko::Maloprod(f.s);
        // The window deletes itself on closing, so neither m nor its grid may be used after the
        // Escape below.
        m->setAttribute(Qt::WA_DeleteOnClose);
        m->show();
        QVERIFY(cameUp(m));
        QCOMPARE(m->focusWidget()->objectName(), u"magacin"_s);
        m->findChild<QLineEdit *>(u"manja"_s)->setFocus();
        typeAndEnter(m, u"5"_s);
        QTest::keyClick(m->focusWidget(), Qt::Key_Return);  // the toggle: "Aktivan"
        QTest::mouseClick(button(m, u"Napravi"_s), Qt::LeftButton);
        QTableView *grid = m->grid();
        QCOMPARE(grid->model()->rowCount(), 3);
        // Column 5 is the retail price and column 4 the price with tariff: 200 * 1.20 = 240. A has
        // 7 in stock, over the limit of 5, so its amounts are zero.
        QCOMPARE((QStringList{cell(grid, 0, 4), cell(grid, 0, 5), cell(grid, 1, 4), cell(grid, 1, 5), cell(grid, 2, 5)}),
                 (QStringList{u"0.00"_s, u"0.00"_s, u"240.00"_s, u"200.00"_s, u"50.00"_s}));

        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, 5));
        QTest::keyClick(grid, Qt::Key_F7);
        // A counts as nothing, B gives 3 * 200 = 600 and C 1 * 50 = 50, together 650.
        QCOMPARE(f.prompts.messages.back().second, u"Ukupna vrednost lagera je:         650.00"_s);
        // The focus widget is asked for anew at each key, because a cell editor opened by the
        // first digit takes the focus from the grid.
        for (Qt::Key k : {Qt::Key_1, Qt::Key_2, Qt::Key_0})
            QTest::keyClick(QApplication::focusWidget(), k);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Recalculated from 120 it would be 144.00; typing a price leaves this column alone.
        QCOMPARE(cell(grid, 1, 4), u"240.00"_s);  // as built
        QTest::keyClick(grid, Qt::Key_Escape);
        QCOMPARE(f.prompts.notices.size(), std::size_t(1));
        QCOMPARE(f.prompts.notices.at(0), std::pair(u"Poruka"_s, u"Sacekajte upisujem cene!"_s));
        // A stays at 100 although the grid shows 0.00 for it, and C of 01 stays at 40 although the
        // grid shows 50.00: only the typed row is written.
        QCOMPARE((QStringList{f.retail("01", "A"), f.retail("01", "B"), f.retail("01", "C"), f.retail("02", "C")}),
                 (QStringList{u"100.00"_s, u"120.00"_s, u"40.00"_s, u"50.00"_s}));
    }

    // Built and closed without typing: no price moves, not even C's of 02 into 01.
    void closingWithoutTypingWritesNothing()
    {
        Fixture f;
        // On the stack and without delete-on-close, so the rows and the print can still be asked
        // for after close().
        lagerko::Maloprod m(f.s);
        m.show();
        QVERIFY(cameUp(&m));
        QTest::mouseClick(button(&m, u"Napravi"_s), Qt::LeftButton);
        QTest::mouseClick(button(&m, u"Napravi"_s), Qt::LeftButton);
        QCOMPARE(m.rows().size(), 3);  // a second build lists each article once
        m.close();
        QVERIFY(f.prompts.notices.empty());
        QCOMPARE(f.retail("01", "C"), u"40.00"_s);
        QVERIFY(m.printed(lagerko::RetailPrint::SaObe)->toPlainText().contains(u"ROBA C"_s));
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestMaloprod t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_maloprod.moc"
