#include "formtesting.h"
#include "common/app/application.h"
#include "lagerko/forms/core/azuriraj.h"

#include <QDateEdit>
#include <QLineEdit>

using namespace lagerko;
using namespace formtesting;

namespace {

// A workstation with warehouse 01, article A with a stock row and its costing
// lines, and the recompute form open.
struct Fixture : Workstation {
    Azuriraj form{s};
    explicit Fixture(data::Driver d) : Workstation(d)
    {
        s.korvan->exec(QStringLiteral("INSERT INTO magacin (magacin) VALUES ('01')"));
        s.korvan->exec(QStringLiteral("INSERT INTO roba (sifrob) VALUES ('A')"));
        s.korvan->exec(QStringLiteral("INSERT INTO zalihe (magacin, sifra, ukol, uvrednost, nabcen) VALUES ('01', 'A', 99, 999, 9)"));
        const QString line = QStringLiteral("INSERT INTO kalkstav (magacin, sifrob, datum, kolicina, ncena, pcena, mpcena) "
                                            "VALUES ('01', 'A', ?, ?, 10, 12, 15)");
        s.korvan->exec(line, {QDate(2024, 3, 1), 5});
        s.korvan->exec(line, {QDate(2024, 9, 1), 7});
        form.show();
        if (!QTest::qWaitForWindowActive(&form))
            qWarning("recompute form not active");
    }
    QLineEdit *warehouse() const { return form.findChild<QLineEdit *>(QStringLiteral("magacin")); }
    QDateEdit *date() const { return form.findChild<QDateEdit *>(QStringLiteral("dodatuma")); }
    void typeDate(const char *ddmmyyyy)
    {
        date()->setFocus();
        date()->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(date(), QString::fromLatin1(ddmmyyyy));
    }
    void kreni() { QTest::mouseClick(button(&form, QStringLiteral("Kreni")), Qt::LeftButton); }
    QString stock() const
    {
        return value(QStringLiteral("SELECT CAST(ukol AS INTEGER) || '/' || CAST(uvrednost AS INTEGER) || '/' || "
                                    "CAST(nabcen AS INTEGER) FROM zalihe"));
    }
};

const QString kRefused = QStringLiteral("Zao mi je ali takav magacin ne postoji");

}  // namespace

class TestAzuriraj : public QObject {
    Q_OBJECT
private slots:
    void aWarehouseThatIsNotThereIsRefused_data() { engines(); }
    void aWarehouseThatIsNotThereIsRefused()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        QCOMPARE(f.form.objectName(), QStringLiteral("azuriraj"));
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Azuriranje zaliha na dan"));
        QCOMPARE(f.date()->date(), QDate::currentDate());
        QVERIFY(f.warehouse()->hasFocus());
        QVERIFY(f.warehouse()->text().isEmpty());

        f.kreni();  // with the box empty
        QCOMPARE(f.prompts.messages.size(), size_t(1));
        QCOMPARE(f.prompts.messages[0].first, QStringLiteral("Poruka!!!!"));
        QCOMPARE(f.prompts.messages[0].second, kRefused);
        QVERIFY(f.form.isVisible());
        QVERIFY(f.warehouse()->hasFocus());

        QTest::keyClicks(f.warehouse(), QStringLiteral("09"));
        QTest::keyClick(f.warehouse(), Qt::Key_Tab);
        QCOMPARE(f.prompts.messages.size(), size_t(2));
        QCOMPARE(f.prompts.messages[1].second, kRefused);
        QVERIFY(f.warehouse()->hasFocus());  // the focus stays in the box
        QCOMPARE(f.warehouse()->text(), QStringLiteral("09"));
        QCOMPARE(f.s.m.magacin, QStringLiteral("     "));
        QCOMPARE(f.stock(), QStringLiteral("99/999/9"));

        QTest::keyClick(&f.form, Qt::Key_Escape);
        QVERIFY(!f.form.isVisible());
        QCOMPARE(f.stock(), QStringLiteral("99/999/9"));
    }

    void aGoodRunRecomputesAndCloses_data() { engines(); }
    void aGoodRunRecomputesAndCloses()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        QTest::keyClicks(f.warehouse(), QStringLiteral("01"));
        QTest::keyClick(f.warehouse(), Qt::Key_Tab);
        QCOMPARE(f.s.m.magacin, QStringLiteral("01   "));
        f.typeDate("30062024");
        QCOMPARE(f.date()->date(), QDate(2024, 6, 30));
        f.kreni();
        QVERIFY(f.prompts.messages.empty());
        QVERIFY(!f.form.isVisible());
        QCOMPARE(f.form.result(), int(QDialog::Accepted));
        QCOMPARE(f.stock(), QStringLiteral("5/50/10"));  // the September costing is after the date
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestAzuriraj t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_azuriraj.moc"
