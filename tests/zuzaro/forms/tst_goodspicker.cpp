#include "workshopforms.h"
#include "zuzaro/forms/core/roba.h"

using namespace Qt::StringLiterals;
using namespace workshopforms;

namespace {

// The goods picker over a few articles, open.
struct Fixture : Workshop {
    std::unique_ptr<zuzaro::Roba> form;
    explicit Fixture(data::Driver d) : Workshop(d) {}
    void article(const char *sifrob, const char *naziv)
    {
        s.korvan->exec(u"INSERT INTO roba (sifrob, naziv, jm) VALUES (?, ?, 'KOM')"_s,
                       {QString::fromLatin1(sifrob), QString::fromLatin1(naziv)});
    }
    void stock(const char *magacin, const char *sifra, const char *ukol, const char *ikol, const char *procen)
    {
        s.korvan->exec(u"INSERT INTO zalihe (magacin, sifra, ukol, ikol, procen, mpcena) VALUES (?, ?, ?, ?, ?, 1)"_s,
                       {QString::fromLatin1(magacin), QString::fromLatin1(sifra), QString::fromLatin1(ukol),
                        QString::fromLatin1(ikol), QString::fromLatin1(procen)});
    }
    void open()
    {
        form = std::make_unique<zuzaro::Roba>(s);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QVERIFY(fitsTheScreen(form.get()));
    }
    QString shown(const char *box) const { return form->findChild<QLineEdit *>(QString::fromLatin1(box))->text(); }
};

}  // namespace

class TestGoodsPicker : public QObject {
    Q_OBJECT
private slots:
    // Warehouse "02" on opening, its stock and prices to three decimals; a
    // warehouse typed in the box counts from the next article on.
    void showsTheStockOfTheChosenWarehouse()
    {
        Fixture f(data::Driver::Sqlite);
        f.s.m.magacin = u"01"_s;
        f.article("A1", "ULJE");
        f.article("A2", "FILTER");
        f.stock("02", "A1", "1250", "2.5", "1234.56789");
        f.stock("01", "A2", "3", "0", "10");
        f.open();
        QCOMPARE(f.s.m.magacin, u"02   "_s);
        QVERIFY(f.form->findChild<QLineEdit *>(u"magacin"_s)->hasFocus());
        QCOMPARE(f.shown("magacin"), u"02   "_s);
        QCOMPARE(f.s.m.sifrob, u"A1"_s);
        QCOMPARE(f.shown("kolicina") + u'|' + f.shown("pcena") + u'|' + f.shown("mpcena"), u"1,247.500|1,234.568|1.000"_s);

        auto *grid = f.form->findChild<QTableView *>(u"grid"_s);
        QTest::keyClick(grid, Qt::Key_Down);  // no stock row in "02"
        QCOMPARE(f.s.m.sifrob, u"A2"_s);
        QCOMPARE(f.shown("kolicina") + u'|' + f.shown("pcena"), u"0.000|0.000"_s);

        auto *magacin = f.form->findChild<QLineEdit *>(u"magacin"_s);
        magacin->setFocus();
        magacin->selectAll();
        QTest::keyClicks(magacin, u"01"_s);
        QTest::keyClick(magacin, Qt::Key_Tab);
        QCOMPARE(f.s.m.magacin, u"01   "_s);
        QCOMPARE(f.shown("kolicina") + u'|' + f.shown("pcena"), u"3.000|10.000"_s);

        // Enter takes the article and closes; m.magacin stays as typed
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(!f.form->isVisible());
        QCOMPARE(f.s.m.sifrob + u'|' + f.s.m.nazrob + u'|' + f.s.m.jm + u'|' + f.s.m.magacin, u"A2|FILTER|KOM|01   "_s);
    }

    // The next press also reaches a second article of the same name; after
    // the last match nothing is current, and then the first match again.
    void theNameSearchReachesEqualNames_data() { engines(); }
    void theNameSearchReachesEqualNames()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        for (const auto &[code, name] : {std::pair{"C1", "ULJE"}, {"B1", "FILTER B"}, {"A2", "FILTER A"}, {"A1", "FILTER A"}})
            f.article(code, name);
        f.open();
        QCOMPARE(searched(f.form.get(), u"FILTER"_s, 5), (QStringList{u"A2"_s, u"A1"_s, u"B1"_s, u"-"_s, u"A2"_s}));
    }

    // The code search stands on the first code that begins with the text, or on the next code.
    void theCodeSearchStandsOnTheNextCode_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("stands");
        QTest::newRow("begins") << QStringList{u"100"_s, u"120"_s, u"125"_s} << u"120"_s;
        QTest::newRow("next") << QStringList{u"100"_s, u"130"_s} << u"130"_s;
        QTest::newRow("after the last") << QStringList{u"100"_s, u"110"_s} << u"-"_s;
    }
    void theCodeSearchStandsOnTheNextCode()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, stands);
        Fixture f(data::Driver::Sqlite);
        for (const QString &code : codes)
            f.article(code.toLatin1().constData(), "ROBA");
        f.open();
        auto *box = f.form->findChild<QLineEdit *>(u"trazisifru"_s);
        box->setFocus();
        QTest::keyClicks(box, u"12"_s);
        QTest::mouseClick(f.form->findChild<QPushButton *>(u"trazisifrudugme"_s), Qt::LeftButton);
        QCOMPARE(currentCode(f.form.get()), stands);
        QVERIFY(f.form->findChild<QTableView *>(u"grid"_s)->hasFocus());
    }
};

QTEST_MAIN(TestGoodsPicker)
#include "tst_goodspicker.moc"
