#include "../formtesting.h"

#include "common/ui/boxpanel.h"
#include "common/ui/documententry.h"
#include "lagerko/forms/receipts/kalkulacu.h"
#include "lagerko/forms/receipts/speckalk.h"
#include "lagerko/forms/receipts/uikalku.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

using namespace formtesting;
using namespace Qt::StringLiterals;
using core::Decimal;

namespace {

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Warehouse 01 with article A1 at 18 % (in stock at 40.00 / 42.00 wholesale),
// supplier K1, and the rates of the 1st and the 5th of March.
struct Fixture : Workstation {
    std::unique_ptr<lagerko::Kalkulacu> list;

    explicit Fixture(data::Driver d) : Workstation(d)
    {
        s.korvan->exec(u"INSERT INTO magacin (magacin, naziv) VALUES ('01', 'GLAVNI')"_s);
        s.korvan->exec(u"INSERT INTO brojac (magacin, kalkulacij) VALUES ('01', '000007')"_s);
        s.korvan->exec(u"INSERT INTO kupdob (kupdob, naziv, pdv) VALUES ('K1', 'DOBAVLJAC', 'D')"_s);
        s.korvan->exec(u"INSERT INTO tarife (sifra, opis, zbir) VALUES ('18', 'OPSTA', 18)"_s);
        s.korvan->exec(u"INSERT INTO roba (sifrob, naziv, jm, tarifa, ambkol) VALUES ('A1', 'FILTER', 'KOM', '18', 0)"_s);
        s.korvan->exec(u"INSERT INTO zalihe (magacin, sifra, ukol, uvrednost, nabcen, procen) VALUES ('01', 'A1', 0, 0, 40, 42)"_s);
        s.korvan->exec(u"INSERT INTO kurs (datum, dolar, euro) VALUES (?, 100, 117)"_s, {QDate(2026, 3, 1)});
        s.korvan->exec(u"INSERT INTO kurs (datum, dolar, euro) VALUES (?, 101, 118)"_s, {QDate(2026, 3, 5)});
        list.reset(static_cast<lagerko::Kalkulacu *>(lagerko::ProgramDocumentList::open<lagerko::Kalkulacu>(s, nullptr)));
        list->show();
        if (!QTest::qWaitForWindowActive(list.get()))
            qWarning("list not active");
    }
    void press(const QString &caption) const { QTest::mouseClick(button(list.get(), caption), Qt::LeftButton); }
    void showWarehouse() const
    {
        auto *box = list->findChild<QLineEdit *>(u"magacin"_s);
        box->setFocus();
        QTest::keyClicks(box, u"01"_s);
        QTest::keyClick(box, Qt::Key_Return);
    }
    lagerko::Uikalku *entry() const { return list->findChild<lagerko::Uikalku *>(); }
    // A new costing of warehouse 01 from supplier K1; nullptr when it did not come up.
    lagerko::Uikalku *newFromK1() const
    {
        showWarehouse();
        press(u"Nova"_s);
        lagerko::Uikalku *e = entry();
        if (!e || !cameUp(e))
            return nullptr;
        enter(e, u"K1"_s);
        return e;
    }
    // Clicks into the box and types the text, then Enter.
    static void type(QWidget *form, const char *box, const QString &text)
    {
        auto *b = form->findChild<QLineEdit *>(QString::fromLatin1(box));
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, text);
        QTest::keyClick(b, Qt::Key_Return);
    }
    // Types into the box that has the focus, then Enter (an empty text: Enter only).
    static void enter(QWidget *form, const QString &text = {})
    {
        QWidget *at = form->focusWidget();
        if (auto *line = qobject_cast<QLineEdit *>(at); line && !text.isEmpty())
            line->selectAll();
        QTest::keyClicks(at, text);
        QTest::keyClick(at, Qt::Key_Return);
    }
    static QString shown(const QWidget *form, const char *box)
    {
        return form->findChild<QLineEdit *>(QString::fromLatin1(box))->text();
    }
    Decimal stock(const char *field) const
    {
        return Decimal::fromVariant(s.korvan->scalar(
            u"SELECT %1 FROM zalihe WHERE magacin = '01' AND sifra = 'A1'"_s.arg(QString::fromLatin1(field))));
    }
    int storedLines() const { return s.korvan->scalar(u"SELECT COUNT(*) FROM kalkstav"_s).toInt(); }
    static void answer(const std::function<void()> &open, const QString &caption)
    {
        answerModal(open, [caption](QDialog *d) { QTest::mouseClick(button(d, caption), Qt::LeftButton); });
    }
};

}  // namespace

class TestKalkulacu : public QObject {
    Q_OBJECT
private slots:
    // A new import costing typed box by box: the rates of its date, the
    // class boxes with their VAT and the coefficient, the line priced
    // through the chain; saved, changed and saved again, then deleted from
    // the list, the stock following each time.
    void typedSavedChangedAndDeleted_data() { engines(); }
    void typedSavedChangedAndDeleted()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.showWarehouse();
        f.press(u"Nova"_s);
        lagerko::Uikalku *e = f.entry();
        QVERIFY(e && e->isVisible());
        QCOMPARE(e->windowTitle(), u"Uvozna kalkulacija:000008 , magacin:01"_s);
        QCOMPARE(f.value(u"SELECT uvoz FROM zagkalk WHERE brdok = '000008'"_s), u"D"_s);
        QVERIFY(cameUp(e));
        QCOMPARE(e->focusWidget()->objectName(), u"kupdob"_s);

        Fixture::enter(e, u"K9"_s);
        QCOMPARE(f.prompts.messages.back().second, u"Zao mi je ali ne postoji takav komitent!"_s);
        QCOMPARE(e->focusWidget()->objectName(), u"kupdob"_s);
        Fixture::enter(e, u"K1"_s);
        QCOMPARE(Fixture::shown(e, "nazdob"), u"DOBAVLJAC"_s);

        // the rates in force: on the 3rd those of the 1st, after the last row those of the 5th
        Fixture::type(e, "datum", u"03.03.2026"_s);
        QCOMPARE(Fixture::shown(e, "euro"), u"117.0000"_s);
        Fixture::type(e, "datum", u"10.03.2026"_s);
        QCOMPARE(Fixture::shown(e, "euro"), u"118.0000"_s);
        QCOMPARE(Fixture::shown(e, "dolar"), u"101.0000"_s);

        Fixture::type(e, "io18", u"10000"_s);
        QCOMPARE(Fixture::shown(e, "ip18"), u"1800.00"_s);
        Fixture::type(e, "ito0", u"1250"_s);
        QCOMPARE(Fixture::shown(e, "dobavljac"), u"10000.00"_s);
        QCOMPARE(Fixture::shown(e, "zavisni"), u"1250.00"_s);
        QCOMPARE(Fixture::shown(e, "koef"), u"0.12500"_s);
        Fixture::type(e, "datrac", u"09.03.2026"_s);  // on to the lines
        QCOMPARE(e->currentPage(), e->linesPage());
        QCOMPARE(e->focusWidget(), e->newLineButton());

        QTest::keyClick(e->newLineButton(), Qt::Key_Return);
        QCOMPARE(e->focusWidget()->objectName(), u"sifrob"_s);
        Fixture::enter(e, u"a1"_s);
        QCOMPARE(Fixture::shown(e, "naziv"), u"FILTER"_s);
        QCOMPARE(Fixture::shown(e, "tarifa"), u"18"_s);
        Fixture::enter(e);  // the tariff; the packages box is passed over without a package quantity
        QCOMPARE(e->focusWidget()->objectName(), u"kolicina"_s);
        Fixture::enter(e, u"10"_s);
        Fixture::enter(e);  // no foreign price
        Fixture::enter(e, u"40"_s);
        Fixture::enter(e, u"10"_s);
        QCOMPARE(Fixture::shown(e, "fakcena"), u"36.000"_s);
        Fixture::enter(e);
        QCOMPARE(Fixture::shown(e, "zavtros"), u"4.500"_s);
        Fixture::enter(e);
        QCOMPARE(Fixture::shown(e, "ncena"), u"40.500"_s);
        Fixture::enter(e);
        QCOMPARE(Fixture::shown(e, "marza"), u"10.000"_s);  // 3.70 raised to the floor
        Fixture::enter(e);
        QCOMPARE(Fixture::shown(e, "pcena"), u"44.55"_s);
        Fixture::enter(e);  // leaving "VP cena:" writes the line
        QCOMPARE(e->lines().size(), 1);
        QCOMPARE(e->total(u"snvre"_s), Decimal(405));
        QCOMPARE(e->focusWidget(), e->newLineButton());
        // leaving it again rewrites the same line
        e->findChild<QLineEdit *>(u"pcena"_s)->setFocus();
        QTest::keyClick(e->focusWidget(), Qt::Key_Tab);
        QCOMPARE(e->lines().size(), 1);

        QTest::mouseClick(button(e, u"Upisi kalkulaciju"_s), Qt::LeftButton);
        settle();
        QVERIFY(!f.entry());
        QCOMPARE(f.storedLines(), 1);
        QCOMPARE(f.stock("ukol"), Decimal(10));
        QCOMPARE(f.stock("uvrednost"), Decimal(405));
        QCOMPARE(f.stock("nabcen"), Decimal::fromString(u"40.5"));
        QCOMPARE(f.value(u"SELECT kupdob FROM zagkalk WHERE brdok = '000008'"_s).trimmed(), u"K1"_s);
        QCOMPARE(f.list->currentRow()->value(u"brdok"_s).toString(), u"000008"_s);

        // the quantity changed to 12 and saved again
        f.press(u"Izmena"_s);
        e = f.entry();
        QVERIFY(e && cameUp(e));
        QCOMPARE(Fixture::shown(e, "koef"), u"0.12500"_s);
        e->showLines();
        QTableView *grid = e->lineGrid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
        QTest::mouseClick(button(e, u"Izmena stavke"_s), Qt::LeftButton);
        QCOMPARE(e->focusWidget()->objectName(), u"sifrob"_s);
        Fixture::enter(e);
        Fixture::enter(e);
        Fixture::enter(e, u"12"_s);
        for (int box = 0; box < 8; ++box)  // foreign price ... VP cena
            Fixture::enter(e);
        QCOMPARE(e->lines().size(), 1);
        QCOMPARE(e->total(u"snvre"_s), Decimal(486));
        QTest::mouseClick(button(e, u"Upisi kalkulaciju"_s), Qt::LeftButton);
        settle();
        QCOMPARE(f.storedLines(), 1);
        QCOMPARE(f.stock("ukol"), Decimal(12));
        QCOMPARE(f.stock("uvrednost"), Decimal(486));

        // deleted from the list: the stock as before the costing
        Fixture::answer([&] { f.press(u"Brisanje"_s); }, u"Da"_s);
        QCOMPARE(f.storedLines(), 0);
        QCOMPARE(f.stock("ukol"), Decimal(0));
        QCOMPARE(f.stock("uvrednost"), Decimal(0));
        QCOMPARE(f.value(u"SELECT kupdob FROM zagkalk WHERE brdok = '000008'"_s).trimmed(), QString());
        QCOMPARE(f.list->rows().size(), 1);
    }

    // The header's class grid under "Nabavka iz inostranstva": a stored
    // costing shows its amounts in their cells (a typed-over VAT as stored)
    // and each row's sum at its end; a base left proposes its VAT and the
    // sums follow.
    void theClassGridShowsTheCostingsAmounts()
    {
        Fixture f(data::Driver::Sqlite);
        f.s.korvan->exec(u"INSERT INTO zagkalk (brdok, magacin, uvoz, kupdob, io0, io5, ip5, ito18, itp18, zavisni) "
                         "VALUES ('000005', '01', 'D', 'K1', 200, 1000, 49.99, 500, 90, 777)"_s);
        f.showWarehouse();
        f.press(u"Izmena"_s);
        lagerko::Uikalku *e = f.entry();
        QVERIFY(e && cameUp(e));

        auto *group = e->findChild<QGroupBox *>(u"nabavka"_s);
        QVERIFY(group && group->isVisible());
        QCOMPARE(group->title(), u"Nabavka iz inostranstva"_s);
        auto *grid = qobject_cast<QGridLayout *>(group->layout());
        QVERIFY(grid);
        const auto at = [grid](int r, int c) -> QString {
            QLayoutItem *item = grid->itemAtPosition(r, c);
            if (!item || !item->widget())
                return u"-"_s;
            if (auto *label = qobject_cast<QLabel *>(item->widget()))
                return label->text();
            return item->widget()->objectName() + u'=' + qobject_cast<QLineEdit *>(item->widget())->text();
        };
        const QStringList expected[] = {
            {u"-"_s, u"-"_s, u"0 %"_s, u"5 %"_s, u"8 %"_s, u"18 %"_s},
            {u"Roba"_s, u"Osnovica"_s, u"io0=200.00"_s, u"io5=1000.00"_s, u"io8=0.00"_s, u"io18=0.00"_s, u"-"_s, u"sumroba=1200.00"_s},
            {u"-"_s, u"PDV"_s, u"-"_s, u"ip5=49.99"_s, u"ip8=0.00"_s, u"ip18=0.00"_s, u"-"_s, u"sumrobapdv=49.99"_s},
            {u"Zavisni troškovi"_s, u"Osnovica"_s, u"ito0=0.00"_s, u"-"_s, u"-"_s, u"ito18=500.00"_s, u"-"_s, u"sumzavisni=500.00"_s},
            {u"-"_s, u"PDV"_s, u"-"_s, u"-"_s, u"-"_s, u"itp18=90.00"_s, u"-"_s, u"sumzavisnipdv=90.00"_s},
        };
        for (int r = 0; r < int(std::size(expected)); ++r)
            for (int c = 0; c < expected[r].size(); ++c)
                QCOMPARE(at(r, c), expected[r].at(c));
        const auto sums = [e] {
            QStringList out;
            for (const char *box : {"sumroba", "sumrobapdv", "sumzavisni", "sumzavisnipdv", "dobavljac", "zavisni", "pdv"})
                out << Fixture::shown(e, box);
            return out.join(u' ');
        };
        QCOMPARE(sums(), u"1200.00 49.99 500.00 90.00 1200.00 777.00 139.99"_s);  // the stored dependent costs

        Fixture::type(e, "io8", u"100"_s);
        QCOMPARE(Fixture::shown(e, "ip8"), u"8.00"_s);
        QCOMPARE(e->focusWidget()->objectName(), u"io18"_s);
        QCOMPARE(sums(), u"1300.00 57.99 500.00 90.00 1300.00 500.00 147.99"_s);
    }

    // Saved as the page shows it: a stored costing's dependent costs stay as
    // stored while no class box is left.
    void aStoredCostingKeepsItsTotals()
    {
        Fixture f(data::Driver::Sqlite);
        f.s.korvan->exec(u"INSERT INTO zagkalk (brdok, magacin, uvoz, kupdob, io0, ito18, dobavljac, zavisni) "
                         "VALUES ('000005', '01', 'D', 'K1', 200, 500, 200, 777)"_s);
        f.showWarehouse();
        f.press(u"Izmena"_s);
        lagerko::Uikalku *e = f.entry();
        QVERIFY(e && cameUp(e));
        QTest::mouseClick(button(e, u"Upisi kalkulaciju"_s), Qt::LeftButton);
        settle();
        QVERIFY(!f.entry());
        QCOMPARE(Decimal::fromVariant(f.s.korvan->scalar(u"SELECT zavisni FROM zagkalk WHERE brdok = '000005'"_s)),
                 Decimal(777));
    }

    // "Unos stavke" after a written line clears the article, its stock, the
    // packages and the prices up to the dependent cost; the foreign price,
    // the tariff with its rate, the purchase price, margin and wholesale
    // price stay for the next line.
    void aNewLineKeepsThePricesOfTheLast()
    {
        Fixture f(data::Driver::Sqlite);
        lagerko::Uikalku *e = f.newFromK1();
        QVERIFY(e);
        Fixture::type(e, "carinski", u"2"_s);
        Fixture::type(e, "datrac", u"09.03.2026"_s);
        QTest::keyClick(e->newLineButton(), Qt::Key_Return);
        Fixture::enter(e, u"A1"_s);
        Fixture::enter(e);
        QCOMPARE(Fixture::shown(e, "stopa"), u"18%"_s);
        Fixture::enter(e, u"10"_s);
        Fixture::enter(e, u"20"_s);
        QCOMPARE(Fixture::shown(e, "dobcen"), u"40.000"_s);  // 20 at the customs rate 2
        Fixture::enter(e);
        Fixture::enter(e, u"10"_s);
        for (int box = 0; box < 5; ++box)  // invoice price ... VP cena
            Fixture::enter(e);
        QCOMPARE(e->lines().size(), 1);

        QTest::keyClick(e->newLineButton(), Qt::Key_Return);
        QCOMPARE(e->focusWidget()->objectName(), u"sifrob"_s);
        const ui::BoxPanel &l = e->lineBoxes();
        for (const char *cleared : {"sifrob", "naziv", "jm"})
            QCOMPARE(l.value(QString::fromLatin1(cleared)).toString(), QString());
        for (const char *cleared : {"lager", "lagernc", "lagervp", "ambkol", "paketa", "kolicina", "dobcen", "rabat", "fakcena", "zavtros"})
            QCOMPARE(Decimal::fromVariant(l.value(QString::fromLatin1(cleared))), Decimal());
        QCOMPARE(Fixture::shown(e, "ceneur"), u"20.000"_s);
        QCOMPARE(Fixture::shown(e, "tarifa"), u"18"_s);
        QCOMPARE(Fixture::shown(e, "stopa"), u"18%"_s);
        QCOMPARE(Fixture::shown(e, "ncena"), u"36.000"_s);
        QCOMPARE(Fixture::shown(e, "pcena"), u"42.00"_s);
        QVERIFY(!Decimal::fromVariant(l.value(u"marza"_s)).isZero());
    }

    // Clearing the supplier box clears the supplier of the costing.
    void clearingTheSupplierClearsIt()
    {
        Fixture f(data::Driver::Sqlite);
        lagerko::Uikalku *e = f.newFromK1();
        QVERIFY(e);
        e->findChild<QLineEdit *>(u"kupdob"_s)->clear();
        e->findChild<QLineEdit *>(u"kupdob"_s)->setFocus();
        QTest::keyClick(e->focusWidget(), Qt::Key_Tab);
        QCOMPARE(Fixture::shown(e, "nazdob"), QString());
        QTest::mouseClick(button(e, u"Upisi kalkulaciju"_s), Qt::LeftButton);
        settle();
        QCOMPARE(f.value(u"SELECT kupdob FROM zagkalk WHERE brdok = '000008'"_s).trimmed(), QString());
    }

    // "Specifikacija" opens the specification of costings with its own
    // warehouse: filling it for another warehouse leaves the list's alone.
    void theSpecificationKeepsItsOwnWarehouse()
    {
        Fixture f(data::Driver::Sqlite);
        f.showWarehouse();
        f.press(u"Specifikacija"_s);
        auto *spec = f.list->findChild<lagerko::Speckalk *>();
        QVERIFY(spec && cameUp(spec));
        QCOMPARE(spec->objectName(), u"speckalk"_s);
        Fixture::type(spec, "magacin", u"02"_s);
        QTest::mouseClick(button(spec, u"Napravi"_s), Qt::LeftButton);
        QCOMPARE(f.list->warehouse(), u"01"_s);
        QCOMPARE(f.s.m.magacin, u"01   "_s);
        spec->close();
        f.press(u"Nova"_s);
        QVERIFY(f.entry());
        QCOMPARE(f.entry()->context().key.warehouse, u"01"_s);
        f.entry()->close();
    }
};

QTEST_MAIN(TestKalkulacu)
#include "tst_kalkulacu.moc"
