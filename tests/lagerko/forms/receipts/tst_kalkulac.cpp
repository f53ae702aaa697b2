#include "receiptforms.h"

#include "common/ui/codebox.h"

#include "lagerko/forms/receipts/kalkulac.h"
#include "lagerko/proc/receipts/costingsave.h"

using namespace receiptforms;

namespace {

using F = Fixture<lagerko::Kalkulac>;

// The supplier, the invoice of 10,000.00 at 20 % with 500.00 of dependent
// costs (coefficient 0.05), then the lines page.
void fillHeader(ui::DocumentEntry *e)
{
    F::type(e, u"kupdob"_s, u"000007"_s);
    F::type(e, u"zo18"_s, u"10000"_s);
    F::type(e, u"zto0"_s, u"500"_s);
    F::type(e, u"brdoki"_s, u"F-12/24"_s);
    QCOMPARE(F::shown(e, u"koef"_s), u"0.05000"_s);
    QCOMPARE(F::shown(e, u"zp18"_s), u"2000.00"_s);  // proposed from its base
    F::type(e, u"datrac"_s, u"14.03.2024"_s);  // leaving it goes to the lines
}

// A line of article A typed box by box; the chain fills what follows.
void typeLine(ui::DocumentEntry *e, const QString &kolicina)
{
    QTest::mouseClick(e->newLineButton(), Qt::LeftButton);
    F::typeHere(e, u"sifrob"_s, u"A"_s);
    F::typeHere(e, u"kolicina"_s, kolicina);  // no package quantity: straight to the quantity
    F::typeHere(e, u"tarifa"_s, u"20"_s);
    F::typeHere(e, u"dobcen"_s, u"100"_s);
    F::typeHere(e, u"rabat"_s, u"10"_s);
    QCOMPARE(F::shown(e, u"fakcena"_s), u"90.000"_s);
    F::enter(e, u"fakcena"_s);
    QCOMPARE(F::shown(e, u"zavtros"_s), u"4.500"_s);
    F::enter(e, u"zavtros"_s);
    QCOMPARE(F::shown(e, u"ncena"_s), u"94.500"_s);
    F::enter(e, u"ncena"_s);
    QCOMPARE(F::shown(e, u"marza"_s), u"10.000"_s);  // 5.82 over the proposed 100, raised to 10
    F::enter(e, u"marza"_s);
    QCOMPARE(F::shown(e, u"mpcena"_s), u"124.74"_s);
    QCOMPARE(F::shown(e, u"pcena"_s), u"103.95"_s);
    F::enter(e, u"mpcena"_s);
    F::enter(e, u"pcena"_s);  // commits the line
}

}  // namespace

class TestKalkulac : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // A new costing starts with no supplier, whichever partner was browsed
    // last; a supplier picked from the list shows its name, address and
    // place at once.
    void aNewCostingStartsWithoutASupplier()
    {
        F f(data::Driver::Sqlite);
        f.s.m.sifkupdob = u"000007"_s;  // as browsing "Komitenti" leaves them
        f.s.m.nazkupdob = u"DOBAVLJAC DOO"_s;
        f.showWarehouse("01");
        f.press(f.list.get(), u"Nova"_s);
        ui::DocumentEntry *e = f.entry();
        QVERIFY(e);
        for (const char *box : {"kupdob", "nazdob", "adresa", "mesto"})
            QCOMPARE(F::shown(e, QString::fromLatin1(box)), QString());

        auto *code = e->findChild<ui::CodeBox *>(u"kupdob"_s);
        code->setText(u"000007"_s);
        emit code->picked({});  // the pick-list's choice
        QCOMPARE(F::shown(e, u"nazdob"_s), u"DOBAVLJAC DOO"_s);
        QCOMPARE(F::shown(e, u"adresa"_s), u"GLAVNA 1"_s);
        QCOMPARE(F::shown(e, u"mesto"_s), u"NIS"_s);
        e->close();
    }

    // A costing typed through both pages, saved, changed and saved again,
    // then deleted from the list: the stock each time is what one save of
    // the costing as it then stands would leave.
    void entersChangesAndDeletesACosting_data() { engines(); }
    void entersChangesAndDeletesACosting()
    {
        QFETCH(data::Driver, driver);
        F f(driver);
        QVERIFY(button(f.list.get(), u"Specifikacija"_s)->isEnabled());  // the specification is registered
        f.showWarehouse("01");
        f.press(f.list.get(), u"Nova"_s);
        ui::DocumentEntry *e = f.entry();
        QVERIFY(e);
        QCOMPARE(e->windowTitle(), u"Kalkulacija domace robe:000042 , magacin:01"_s);
        QCOMPARE(f.value(u"SELECT kalkulacij FROM brojac WHERE magacin = '01'"_s).trimmed(), u"000042"_s);
        fillHeader(e);
        if (QTest::currentTestFailed())
            return;
        typeLine(e, u"10"_s);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(e->lines().size(), 1);
        const QVariantMap line = e->lines().row(0);
        QCOMPARE(line.value(u"ncena"_s).value<core::Decimal>().toString(2), u"94.50"_s);
        QCOMPARE(line.value(u"marza"_s).value<core::Decimal>().toString(2), u"10.00"_s);
        QCOMPARE(line.value(u"pcena"_s).value<core::Decimal>().toString(2), u"103.95"_s);
        QCOMPARE(QApplication::focusWidget(), e->newLineButton());
        QCOMPARE(e->total(u"snvre"_s).toString(2), u"945.00"_s);
        f.press(e, u"Upisi kalkulaciju"_s);
        settle();
        QVERIFY(!f.entry());
        QCOMPARE(f.list->currentRow()->value(u"brdok"_s).toString(), u"000042"_s);
        QCOMPARE(f.stock("01", "A"), u"15.000 1345.00 0.000 0.00 94.50000 103.95000"_s);
        QCOMPARE(f.value(u"SELECT mpcena FROM kalkstav WHERE brdok = '000042'"_s).toDouble(), 124.74);
        QCOMPARE(f.value(u"SELECT dobcen FROM kalkstav WHERE brdok = '000042'"_s).toDouble(), 100.0);
        QCOMPARE(f.value(u"SELECT zavtros FROM kalkstav WHERE brdok = '000042'"_s).toDouble(), 4.5);
        QCOMPARE(f.value(u"SELECT kupdob FROM zagkalk WHERE brdok = '000042'"_s).trimmed(), u"000007"_s);

        // the print of the list's row
        const QString text = f.printed();
        QVERIFY2(text.contains(u"KLIPOVI") && text.contains(u"945.00") && text.contains(u"1,039.50")
                     && text.contains(u"DOBAVLJAC DOO"),
                 qPrintable(text));

        // the quantity changed to 12; a save while another workstation has
        // locked it writes nothing and says so
        f.press(f.list.get(), u"Izmena"_s);
        e = f.entry();
        QVERIFY(e);
        QCOMPARE(F::shown(e, u"kupdob"_s), u"000007"_s);
        QCOMPARE(F::shown(e, u"koef"_s), u"0.05000"_s);  // its own, before any box is left
        F::type(e, u"datrac"_s, u"14.03.2024"_s);
        e->lineGrid()->setCurrentIndex(e->lineGrid()->model()->index(0, 0));
        QTest::mouseClick(button(e, u"Izmena stavke"_s), Qt::LeftButton);
        F::typeHere(e, u"sifrob"_s, u"A"_s);
        QCOMPARE(F::shown(e, u"kolicina"_s), u"10.000"_s);  // from the line
        F::typeHere(e, u"kolicina"_s, u"12"_s);
        F::enter(e, u"tarifa"_s);
        F::enter(e, u"dobcen"_s);
        F::typeHere(e, u"rabat"_s, u"10"_s);
        for (const QString &box : {u"fakcena"_s, u"zavtros"_s, u"ncena"_s, u"marza"_s, u"mpcena"_s, u"pcena"_s})
            F::enter(e, box);
        QCOMPARE(e->lines().size(), 1);
        f.exec(u"UPDATE zagkalk SET zakljucan = 1 WHERE brdok = '000042'"_s);
        f.press(e, u"Upisi kalkulaciju"_s);
        QCOMPARE(f.prompts.messages.back().second, lagerko::costingLockedText());
        QVERIFY(e->isVisible());
        QCOMPARE(f.stock("01", "A"), u"15.000 1345.00 0.000 0.00 94.50000 103.95000"_s);
        f.exec(u"UPDATE zagkalk SET zakljucan = 0 WHERE brdok = '000042'"_s);
        f.press(e, u"Upisi kalkulaciju"_s);
        settle();
        QVERIFY(!f.entry());
        QCOMPARE(f.stock("01", "A"), u"17.000 1534.00 0.000 0.00 94.50000 103.95000"_s);
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM kalkstav WHERE brdok = '000042'"_s), u"1"_s);

        // the list's delete takes back exactly what the save posted
        f.standOn(u"000042"_s);
        f.answerDa(u"Brisanje"_s);
        QCOMPARE(f.stock("01", "A").left(13), u"5.000 400.00 "_s);
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM kalkstav WHERE brdok = '000042'"_s), u"0"_s);
        QCOMPARE(f.value(u"SELECT COUNT(*) FROM zagkalk WHERE brdok = '000042'"_s), u"1"_s);
        QCOMPARE(f.list->currentRow()->value(u"kupdob"_s).toString(), QString());
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestKalkulac t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_kalkulac.moc"
