#include "registerfixture.h"
#include "common/app/application.h"
#include "lagerko/forms/masterdata/vrstezav.h"

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

class TestVrstezav : public QObject {
    Q_OBJECT
private slots:
    // The box shows the next number; the row gets the number free as it is
    // written, which another workstation may have taken meanwhile.
    void aNewKindGetsItsNumberAsItIsWritten_data() { engines(); }
    void aNewKindGetsItsNumberAsItIsWritten()
    {
        QFETCH(data::Driver, driver);
        RegisterFixture<Vrstezav> f(driver, [](data::Database &db) {
            for (const auto &[code, name] : {std::pair{1, "CARINA"}, {12, "PREVOZ"}, {5, "SPEDICIJA"}})
                db.exec(u"INSERT INTO vrstezav (sifra, opis) VALUES (?, ?)"_s, {code, QString::fromLatin1(name)});
        });
        Vrstezav &form = f.open();
        QVERIFY(form.isModal());
        QCOMPARE(f.cell(2, 0), u"12"_s);  // numbers in their order
        QCOMPARE(f.s.m.vrstezav, Decimal(1));
        QCOMPARE(f.s.m.zavopis, Publics::blanks(15));  // a row move hands over the number alone

        f.press("Unos");
        QCOMPARE(f.box("sifra")->text(), u"13"_s);
        QVERIFY(f.box("sifra")->isReadOnly());
        QVERIFY(f.box("opis")->hasFocus());
        f.s.korvan->exec(u"INSERT INTO vrstezav (sifra, opis) VALUES (13, 'OSIGURANJE')"_s);  // another workstation
        QTest::keyClicks(f.box("opis"), u"banka"_s);
        f.press("Prihvati");
        QCOMPARE(f.value(u"SELECT opis FROM vrstezav WHERE sifra = 14"_s), u"BANKA"_s);
        QCOMPARE(f.value(u"SELECT opis FROM vrstezav WHERE sifra = 13"_s), u"OSIGURANJE"_s);
        QCOMPARE(f.box("sifra")->text(), u"14"_s);

        QTest::keyClick(f.grid(), Qt::Key_Return);  // Enter takes number and description
        QCOMPARE(f.s.m.vrstezav, Decimal(14));
        QCOMPARE(f.s.m.zavopis, u"BANKA"_s);
        QVERIFY(!form.isVisible());
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestVrstezav t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_vrstezav.moc"
