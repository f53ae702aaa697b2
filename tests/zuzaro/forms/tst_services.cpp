/*
 * Drives the services catalogue with clicks and keys and checks its boxes, its messages and the
 * rows left in usluge. A test puts its rows in with service(), then open() builds and shows the
 * form over them. After that, box() and press() reach the widgets, while direct SQL on the session
 * plays another workstation or reads the result. messages() keeps growing through a test, so the
 * counts compared are running totals.
 */
#include "workshopforms.h"
#include "zuzaro/forms/core/usluge.h"

using namespace Qt::StringLiterals;
using namespace workshopforms;

namespace {

// The services catalogue over a few services, open.
struct Fixture : Workshop {
    std::unique_ptr<zuzaro::Usluge> form;
    explicit Fixture(data::Driver d) : Workshop(d) {}
    void service(const char *sifra, const char *opis, const char *sati = "1.50")
    {
        s.servis->exec(u"INSERT INTO usluge (sifra, opis, sati, jm, pcena) VALUES (?, ?, ?, 'H', 2500)"_s,
                       {QString::fromLatin1(sifra), QString::fromLatin1(opis), QString::fromLatin1(sati)});
    }
    void open()
    {
        form = std::make_unique<zuzaro::Usluge>(s);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QVERIFY(fitsTheScreen(form.get()));
    }
    QLineEdit *box(const char *name) const { return form->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    void press(const char *caption) { QTest::mouseClick(button(form.get(), QString::fromLatin1(caption)), Qt::LeftButton); }
};

}  // namespace

class TestServices : public QObject {
    Q_OBJECT
private slots:
    void theNameSearchReachesEqualNames_data() { engines(); }
    void theNameSearchReachesEqualNames()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        // The codes run against the names on purpose: S2 is FILTER B, yet S3 and S4, both FILTER
        // A, must be found before it.
        for (const auto &[code, name] : {std::pair{"S1", "ULJE"}, {"S2", "FILTER B"}, {"S3", "FILTER A"}, {"S4", "FILTER A"}})
            f.service(code, name);
        f.open();
        QVERIFY(f.box("trazi")->hasFocus());
        // Five steps over three matches: the two equal names by code, S3 then S4, then S2, a "-"
        // where the matches end, and S3 again from the start. ULJE does not match and must not
        // turn up.
        QCOMPARE(searched(f.form.get(), u"FILTER"_s, 5), (QStringList{u"S3"_s, u"S4"_s, u"S2"_s, u"-"_s, u"S3"_s}));
    }

    // A typed code in use is refused as its box is left; one another
    // workstation takes meanwhile is refused by "Prihvati", and the entry stays open.
    void aCodeInUseIsRefused_data() { engines(); }
    void aCodeInUseIsRefused()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.service("ZAMENA", "ZAMENA ULJA");
        f.open();
        f.press("Unos");
        QVERIFY(f.box("sifra")->hasFocus());
        // Typed in lower case, the code must still collide with the stored ZAMENA.
        QTest::keyClicks(f.box("sifra"), u"zamena"_s);
        QTest::keyClick(f.box("sifra"), Qt::Key_Tab);
        QCOMPARE(f.messages(), QStringList{u"Ne mozete uneti postojecu sifru usluga!"_s});
        QVERIFY(f.box("sifra")->hasFocus());

        f.box("sifra")->selectAll();
        QTest::keyClicks(f.box("sifra"), u"PRANJE"_s);
        QTest::keyClick(f.box("sifra"), Qt::Key_Tab);
        QTest::keyClicks(f.box("opis"), u"pranje motora"_s);
        // The row goes in after the box was left with PRANJE still free, so "Prihvati" is the
        // first check that can meet it.
        f.s.servis->exec(u"INSERT INTO usluge (sifra, opis) VALUES ('PRANJE', 'DRUGA STANICA')"_s);
        f.press("Prihvati");
        // One message from ZAMENA and one from "Prihvati"; leaving the box with PRANJE added none.
        QCOMPARE(f.messages().size(), 2);
        QCOMPARE(f.messages().back(), u"Ne mozete uneti postojecu sifru usluge!"_s);
        QVERIFY(f.form->mode() == zuzaro::Usluge::Mode::New);
        QCOMPARE(f.s.servis->scalar(u"SELECT opis FROM usluge WHERE sifra = 'PRANJE'"_s).toString(), u"DRUGA STANICA"_s);

        // Just the code is retyped. The description from the refused attempt must still be in its
        // box, since it is stored below, in capitals.
        f.box("sifra")->selectAll();
        QTest::keyClicks(f.box("sifra"), u"PRANJE2"_s);
        f.press("Prihvati");
        QVERIFY(f.form->mode() == zuzaro::Usluge::Mode::Browse);
        QCOMPARE(f.s.servis->scalar(u"SELECT opis FROM usluge WHERE sifra = 'PRANJE2'"_s).toString(), u"PRANJE MOTORA"_s);
    }

    // Any key in the list closes the catalogue; the publics hold the service it stood on.
    void anyKeyInTheListCloses()
    {
        Fixture f(data::Driver::Sqlite);
        f.service("S1", "ZAMENA ULJA");
        f.service("S2", "PRANJE", "0.75");
        f.open();
        auto *grid = f.form->findChild<QTableView *>(u"grid"_s);
        grid->setFocus();
        // Row 1 is S2, so the list opens by code; by name PRANJE would be row 0.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QVERIFY(f.form->isVisible());
        QTest::keyClick(grid, Qt::Key_F8);  // the delete key of the shell too
        QVERIFY(!f.form->isVisible());
        QCOMPARE(f.s.m.usluga + u'|' + f.s.m.nazusl + u'|' + f.s.m.sati.toString(2) + u'|' + f.s.m.jm,
                 u"S2|PRANJE|0.75|H"_s);
        // Both rows remain, so F8 closed the window without deleting.
        QCOMPARE(f.s.servis->scalar(u"SELECT COUNT(*) FROM usluge"_s).toInt(), 2);
    }
};

QTEST_MAIN(TestServices)
#include "tst_services.moc"
