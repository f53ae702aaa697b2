/*
 * Takes a price levelling through its whole life: opened from the list with "Nova", typed line by
 * line, saved, and deleted from the list again. The list window belongs to the fixture, while the
 * entry is a separate top-level window found by its object name. After each stage the tables are
 * read: zagniv and nivstav for the document, zalihe for the price, brojac for the number and
 * zauzet for entries left behind. The main test runs on each engine that engines() supplies, so
 * the results are brought to one text form before they are compared.
 */
#include "../formtesting.h"
#include "common/print/layout.h"
#include "common/ui/documententry.h"
#include "common/ui/picklists.h"
#include "lagerko/forms/stock/nivel.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

struct Fixture : Workstation {
    // Becomes null by itself when the window is deleted, so the destructor can delete it whether
    // or not it still exists.
    QPointer<lagerko::Nivel> list;

    explicit Fixture(data::Driver d) : Workstation(d)
    {
        exec(u"INSERT INTO magacin (magacin, naziv) VALUES ('01', 'MAGACIN 01')"_s);
        // The last number used; "Nova" therefore draws 000042.
        exec(u"INSERT INTO brojac (magacin, nivelacija) VALUES ('01', '000041')"_s);
        exec(u"INSERT INTO roba (sifrob, naziv, jm, tarifa) VALUES ('A', 'KLIPOVI', 'kom', '20')"_s);
        exec(u"INSERT INTO roba (sifrob, naziv, jm, tarifa) VALUES ('B1234567890XY', 'FILTER ULJA', 'kom', '20')"_s);
        exec(u"INSERT INTO tarife (sifra, opis, zbir) VALUES ('20', 'OPSTA STOPA', 20)"_s);
        // 25 in less 5 out gives the 20 pieces offered in the entry, at 120. The second article
        // gets no row here, so its quantity and old price have to be typed.
        exec(u"INSERT INTO zalihe (magacin, sifra, ukol, ikol, procen) VALUES ('01', 'A', 25, 5, 120)"_s);
        s.m.magacin = u"01   "_s;
    }
    // A failed check leaves a test at once with its windows still open. They are deleted here,
    // before the base class takes down the session they work on.
    ~Fixture()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"uiniv"_s)
                delete w;
        delete list;
    }
    void exec(const QString &sql, const QVariantList &binds = {}) const { s.korvan->exec(sql, binds); }
    void openList()
    {
        list = new lagerko::Nivel(s);
        list->show();
        QVERIFY(cameUp(list));
    }
    static void press(QWidget *w, const QString &caption) { QTest::mouseClick(button(w, caption), Qt::LeftButton); }
    // Gives null when no entry is open, which the tests use to wait for it to close.
    static ui::DocumentEntry *entry() { return frontWindow<ui::DocumentEntry>(u"uiniv"_s); }
    // Fields are joined by a blank and records by " | ", so one comparison covers several rows.
    QString rows(const QString &sql) const
    {
        QStringList out;
        QSqlQuery q = s.korvan->exec(sql);
        while (q.next()) {
            QStringList f;
            for (int i = 0; i < q.record().count(); ++i) {
                // Columns listed here are trimmed text, since an engine may pad them; any other
                // column is read as a number, so that 133 and 133.00 come out alike. A further
                // text column in a query has to be added to this list.
                static const QStringList codes{u"magacin"_s, u"sifrob"_s, u"brdok"_s};
                f << (codes.contains(q.record().fieldName(i)) ? q.value(i).toString().trimmed()
                                                               : core::Decimal::fromVariant(q.value(i)).toString());
            }
            out << f.join(u' ');
        }
        return out.join(u" | "_s);
    }
};

}  // namespace

class TestUiniv : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // "Nova" typed as a clerk does: the date with its dots, the article by
    // F1 with its stock and price from the warehouse, a line by percent and
    // one by new price; saved, the price set; then deleted from the list
    // with its reminder, the price kept.
    void aLevellingIsTypedSavedAndDeleted_data() { engines(); }
    void aLevellingIsTypedSavedAndDeleted()
    {
        // One pass for each row of engines(), with a fresh database and windows each time.
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.openList();
        Fixture::press(f.list, u"Nova"_s);
        ui::DocumentEntry *e = Fixture::entry();
        QVERIFY(e);
        // The number is drawn when the entry opens and not when it is saved.
        QCOMPARE(e->windowTitle(), u"Nivelacija:000042 , magacin:01"_s);
        typeHere(e, "datum", u"06.05.2024"_s);
        QCOMPARE(e->focusWidget(), static_cast<QWidget *>(e->newLineButton()));

        // by percent: A through F1, 20 held at 120
        QTest::keyClick(e->focusWidget(), Qt::Key_Return);
        // Stands in for the pick window and returns A at once. The registry is shared by the whole
        // program, so the entry is removed right after F1; otherwise it would still be there in
        // the next engine's pass.
        ui::PickLists::program().add(u"roba"_s, u"sifrob"_s, [](QWidget *) {
            return std::optional(data::RegisterRecord{1, {{u"sifrob"_s, u"A"_s}}});
        });
        QTest::keyClick(e->focusWidget(), Qt::Key_F1);
        ui::PickLists::program().remove(u"roba"_s);
        // An empty text here only confirms what is in the box: the code picked, then the price 120
        // and the quantity 20 from the warehouse.
        typeHere(e, "sifrob", {});
        QCOMPARE(e->findChild<QLineEdit *>(u"naziv"_s)->text(), u"KLIPOVI"_s);
        typeHere(e, "stacena", {});
        typeHere(e, "kolicina", {});
        typeHere(e, "procenat", u"10"_s);
        // 120 plus 10 percent is 132. Compared as a number, so the way the box formats it does not
        // matter.
        QCOMPARE(core::Decimal::fromString(e->findChild<QLineEdit *>(u"novcena"_s)->text()), core::Decimal(132));
        typeHere(e, "novcena", {});
        QCOMPARE(e->focusWidget(), static_cast<QWidget *>(e->newLineButton()));
        // leaving "Nova cena :" again rewrites the line just written
        e->findChild<QLineEdit *>(u"novcena"_s)->setFocus();
        typeHere(e, "novcena", u"133"_s);
        // Still one line: 133 has replaced 132 and no second line was added.
        QCOMPARE(e->lineGrid()->model()->rowCount(), 1);
        QCOMPARE(e->focusWidget(), static_cast<QWidget *>(e->newLineButton()));

        // by new price, lowered: no stock row, both typed
        QTest::keyClick(e->focusWidget(), Qt::Key_Return);
        typeHere(e, "sifrob", u"b1234567890xy"_s);
        typeHere(e, "stacena", u"50"_s);
        typeHere(e, "kolicina", u"3"_s);
        typeHere(e, "procenat", {});
        typeHere(e, "novcena", u"40"_s);
        auto *grid = e->lineGrid();
        QCOMPARE(grid->model()->rowCount(), 2);
        // The line whose new price is below the old one, 40 against 50, is marked by its
        // background.
        QCOMPARE(grid->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(250, 175, 171));
        // Old value 20 * 120 + 3 * 50 = 2550, new value 20 * 133 + 3 * 40 = 2780, and the
        // difference is 230.
        QCOMPARE(e->total(u"svred"_s), core::Decimal(2550));
        QCOMPARE(e->total(u"nvred"_s), core::Decimal(2780));
        QCOMPARE(e->total(u"marza"_s), core::Decimal(230));

        Fixture::press(e, u"Upisi nivelaciju"_s);
        QVERIFY(e->saved());
        QCOMPARE(f.rows(u"SELECT magacin, svred, nvred, marza, tip FROM zagniv WHERE brdok = '000042'"_s),
                 u"01 2550 2780 230 1"_s);
        // In the lines marza is per piece, 13 and -10, while the header holds the sum over
        // quantities: 20 * 13 - 3 * 10 = 230. The long code must be stored whole.
        QCOMPARE(f.rows(u"SELECT sifrob, magacin, kolicina, scena, ncena, marza FROM nivstav ORDER BY id"_s),
                 u"A 01 20 120 133 13 | B1234567890XY 01 3 50 40 -10"_s);
        QCOMPARE(f.rows(u"SELECT procen FROM zalihe WHERE sifra = 'A'"_s), u"133"_s);
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM zauzet"_s), u"0"_s);

        // deleted from the list, after upitaj, with its reminder
        QTRY_VERIFY(!Fixture::entry());
        f.list->activateWindow();
        auto *g = f.list->findChild<QTableView *>(u"grid"_s);
        QTRY_COMPARE(g->model()->rowCount(), 1);
        g->setCurrentIndex(g->model()->index(0, 0));
        // The second function answers the question that "Brisanje" raises; it is handed over
        // together with the press because the modal dialog holds the press until it is answered.
        answerModal([&] { Fixture::press(f.list, u"Brisanje"_s); },
                    [](QDialog *d) { QTest::mouseClick(button(d, u"Da"_s), Qt::LeftButton); });
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM zagniv"_s), u"0"_s);
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM nivstav"_s), u"0"_s);
        QVERIFY(!f.prompts.messages.empty());
        QCOMPARE(f.prompts.messages.back().first, u"O B R A T I T E   P A Z NJ U!"_s);
        QCOMPARE(f.prompts.messages.back().second, u"O B A V E Z N O uraditi azuriranje zalihe da se srede cene"_s);
        // Deleting does not take the price back to 120, which is why the reminder above asks for
        // the stock to be updated.
        QCOMPARE(f.rows(u"SELECT procen FROM zalihe WHERE sifra = 'A'"_s), u"133"_s);
    }

    // Esc on a new one: its bare header stays with its number and warehouse,
    // and the next "Nova" draws the following number.
    void aNewOneLeftWithEscKeepsItsBareHeader()
    {
        Fixture f(data::Driver::Sqlite);
        f.openList();
        Fixture::press(f.list, u"Nova"_s);
        ui::DocumentEntry *e = Fixture::entry();
        QVERIFY(e);
        QTest::keyClick(e->focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!Fixture::entry());
        // The row exists before anything is typed or saved; the missing date is what tells it from
        // a finished levelling.
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM zagniv WHERE brdok = '000042' AND magacin = '01' AND datum IS NULL"_s), u"1"_s);
        QCOMPARE(f.value(u"SELECT nivelacija FROM brojac"_s), u"000042"_s);
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM zauzet"_s), u"0"_s);
    }
};

// The include after it brings in the meta-object code, which has to follow the class because that
// is declared in a source file and not in a header.
QTEST_MAIN(TestUiniv)
#include "tst_uiniv.moc"
