#include "receiptforms.h"

#include "lagerko/forms/receipts/medju.h"

using namespace receiptforms;

namespace {

using F = Fixture<lagerko::Medju>;

// The destination, then a line of 4 pieces of A at the wholesale price 50.
void typeTransfer(ui::DocumentEntry *e, const QString &destination)
{
    F::type(e, u"magacinz"_s, destination);
    F::type(e, u"datrac"_s, u"14.03.2024"_s);  // leaving it goes to the lines
    QTest::mouseClick(e->newLineButton(), Qt::LeftButton);
    F::typeHere(e, u"sifrob"_s, u"A"_s);
    QCOMPARE(F::shown(e, u"nalageru"_s), u"5.000"_s);
    F::typeHere(e, u"kolicina"_s, u"4"_s);
    QCOMPARE(F::shown(e, u"ncena"_s), u"80.00000"_s);  // the source's purchase price
    F::enter(e, u"ncena"_s);
    F::typeHere(e, u"tarifa"_s, u"20"_s);
    F::typeHere(e, u"pcena"_s, u"50"_s);  // commits the line
    QCOMPARE(F::shown(e, u"marza"_s), u"-37.50"_s);
}

}  // namespace

class TestMedju : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // A transfer from 01 to 02 typed and saved, changed to stay in 01 and
    // saved again, printed, then deleted from the list: both warehouses'
    // stock follows each step.
    void movesStockBetweenWarehouses_data() { engines(); }
    void movesStockBetweenWarehouses()
    {
        QFETCH(data::Driver, driver);
        F f(driver);
        QVERIFY(button(f.list.get(), u"Specifikacija"_s)->isEnabled());  // the specification is registered
        f.showWarehouse("01");
        f.press(f.list.get(), u"Nova"_s);
        ui::DocumentEntry *e = f.entry();
        QVERIFY(e);
        QCOMPARE(e->windowTitle(), u"Međuskladišnica:000042 , magacin:01"_s);

        F::type(e, u"magacinz"_s, u"99"_s);
        QCOMPARE(f.prompts.messages.back().second, u"Zao mi je ali takav magacin ne postoji"_s);
        typeTransfer(e, u"02"_s);
        if (QTest::currentTestFailed())
            return;
        f.press(e, u"Upisi Medjus."_s);
        settle();
        QVERIFY(!f.entry());
        // the source keeps its prices, the destination takes the transfer's
        QCOMPARE(f.stock("01", "A"), u"5.000 400.00 4.000 320.00 80.00000 100.00000"_s);
        QCOMPARE(f.stock("02", "A"), u"4.000 320.00 0.000 0.00 80.00000 50.00000"_s);

        const QString text = f.printed();
        QVERIFY2(text.contains(u"KLIPOVI") && text.contains(u"MAGACIN 01") && text.contains(u"MAGACIN 02")
                     && text.contains(u"200.00") && text.contains(u"320.00"),
                 qPrintable(text));

        // the destination changed to the source itself
        f.standOn(u"000042"_s);
        f.press(f.list.get(), u"Izmena"_s);
        e = f.entry();
        QVERIFY(e);
        QCOMPARE(F::shown(e, u"magacinz"_s), u"02"_s);
        F::type(e, u"magacinz"_s, u"01"_s);
        f.press(e, u"Upisi Medjus."_s);
        settle();
        QCOMPARE(f.stock("01", "A"), u"9.000 720.00 4.000 320.00 80.00000 50.00000"_s);
        QCOMPARE(f.stock("02", "A").left(13), u"0.000 0.00 0."_s);

        // a locked transfer is not changed
        f.exec(u"UPDATE mszagkalk SET zakljucan = 1 WHERE brdok = '000042'"_s);
        f.press(f.list.get(), u"Prikaži"_s);
        f.standOn(u"000042"_s);
        f.press(f.list.get(), u"Izmena"_s);
        QVERIFY(!f.entry());
        QCOMPARE(f.prompts.messages.back().second, u"Medjuskladisnica je zakljucana!"_s);
        f.exec(u"UPDATE mszagkalk SET zakljucan = 0 WHERE brdok = '000042'"_s);
        f.press(f.list.get(), u"Prikaži"_s);

        f.standOn(u"000042"_s);
        f.answerDa(u"Brisanje"_s);
        QCOMPARE(f.stock("01", "A").left(23), u"5.000 400.00 0.000 0.00"_s);
        QCOMPARE(f.stock("02", "A").left(21), u"0.000 0.00 0.000 0.00"_s);
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM mskalkstav WHERE brdok = '000042'"_s), u"0"_s);
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestMedju t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_medju.moc"
