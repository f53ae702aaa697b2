/*
 * Fills in the company data form and the retail parameters form as a user would, and compares the
 * single parame row before and after. Firma reads and writes that row, while Zapar starts from the
 * session's malopor and malomar and on "Prihvati" writes both the row and the session. The tests
 * rely on focus: Enter moves from box to box and finally to the button, so the window has to be
 * active before the typing starts.
 */
#include "formtesting.h"
#include "common/app/application.h"
#include "common/ui/numberbox.h"
#include "lagerko/forms/masterdata/firma.h"
#include "lagerko/forms/masterdata/zapar.h"

#include <QLineEdit>

using namespace lagerko;
using namespace formtesting;

namespace {

// Joins the row into one text so that a single comparison covers every field listed. A NULL in any
// of them would make the whole result NULL, which is why the fixture stores empty texts. mpassword
// and fiskal are included to show that saving the form leaves them alone.
const QString kAll = QStringLiteral(
    "SELECT naziv || '|' || naziv1 || '|' || adresa || '|' || mesto || '|' || ptt || '|' || tel1 || '|' || tel2 || '|' || "
    "mobilni || '|' || fax || '|' || email || '|' || www || '|' || ziro || '|' || maticni || '|' || registar || '|' || "
    "delatnost || '|' || pib || '|' || pepdv || '|' || mpassword || '|' || CAST(fiskal AS INTEGER) FROM parame");

// A workstation whose company row holds a name, a phone written in another
// pattern, the master password's hash and the fiscal counter.
struct Fixture : Workstation {
    explicit Fixture(data::Driver d) : Workstation(d)
    {
        // Any row the installation brought along is removed, because the queries here have no
        // WHERE and count on one row.
        s.korvan->exec(QStringLiteral("DELETE FROM parame"));
        s.korvan->exec(QStringLiteral("INSERT INTO parame (naziv, naziv1, adresa, mesto, ptt, tel1, tel2, mobilni, fax, email, www, "
                                      "ziro, maticni, registar, delatnost, pib, pepdv, mpassword, fiskal, porez, marza) VALUES "
                                      "('STARA', '', 'ADRESA', 'RUMA', '22400', '011-1234567', '', '', '', 'a@b.rs', '', "
                                      "'160-1', '', '', '', '101', '202', 'HASH', 41, 20, 15)"));
    }
};

}  // namespace

class TestFirma : public QObject {
    Q_OBJECT
private slots:
    // Enter goes through the boxes in the form's order; what was typed is stored.
    void typedDataAreStored_data() { engines(); }
    void typedDataAreStored()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        Firma form(f.s);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.objectName(), QStringLiteral("firma"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Podaci o firmi"));
        QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("pepdv"))->text(), QStringLiteral("202"));

        // The order of this list is the expected order of the focus, so a box added to the form or
        // moved in it has to be entered here at its place.
        const QList<std::pair<QString, QString>> typed{
            {QStringLiteral("naziv"), QStringLiteral("trgovina")}, {QStringLiteral("naziv1"), QStringLiteral("petrovic")},
            {QStringLiteral("adresa"), QStringLiteral("glavna 1")}, {QStringLiteral("mesto"), QStringLiteral("ruma")},
            {QStringLiteral("ptt"), QStringLiteral("22400")},       {QStringLiteral("tel1"), QStringLiteral("0221234567")},
            {QStringLiteral("tel2"), QString()},                    {QStringLiteral("mobilni"), QStringLiteral("0641112223")},
            {QStringLiteral("fax"), QString()},                     {QStringLiteral("email"), QStringLiteral("Info@Firma.rs")},
            {QStringLiteral("www"), QStringLiteral("firma.rs")},    {QStringLiteral("ziro"), QStringLiteral("160-123-45")},
            {QStringLiteral("maticni"), QStringLiteral("08123456")}, {QStringLiteral("registar"), QStringLiteral("r1")},
            {QStringLiteral("delatnost"), QStringLiteral("4730")},  {QStringLiteral("pib"), QStringLiteral("100200300")},
            {QStringLiteral("pepdv"), QStringLiteral("x12")},
        };
        for (const auto &[field, text] : typed) {
            // The box is taken from the focus, not looked up by name, so a wrong step in the order
            // shows at once.
            auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(box);
            QCOMPARE(box->objectName(), field);
            box->selectAll();
            // Typing an empty text sends no keys, so the selected old content has to be deleted
            // explicitly.
            if (text.isEmpty())
                QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Return);
        }
        QCOMPARE(QApplication::focusWidget(), button(&form, QStringLiteral("Prihvati")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!form.isVisible());
        QVERIFY(f.prompts.messages.empty());
        // Shows the conversions on the way in: 0221234567 becomes 022/123-4567 by the phone
        // pattern, and letters become capitals except in the e-mail address. The hash and the
        // counter 41 come through unchanged.
        QCOMPARE(f.value(kAll), QStringLiteral("TRGOVINA|PETROVIC|GLAVNA 1|RUMA|22400|022/123-4567||064/111-2223||Info@Firma.rs|"
                                               "FIRMA.RS|160-123-45|08123456|R1|4730|100200300|X12|HASH|41"));
    }

    // "Prihvati" without typing leaves every field as it was, also one its
    // pattern would not show whole; "Odustani" and Esc write nothing.
    void untouchedFieldsStayAsTheyWere()
    {
        Fixture f(data::Driver::Sqlite);
        const QString before = f.value(kAll);
        for (const char *leave : {"Odustani", "Esc"}) {
            Firma form(f.s);
            form.show();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            // Something has to be typed first, or leaving without saving would prove nothing. The
            // keys go to whichever box has the focus.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("NOVA"));
            // The string_view makes this a comparison of the text and not of two pointers.
            if (leave == std::string_view("Esc"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                QTest::mouseClick(button(&form, QStringLiteral("Odustani")), Qt::LeftButton);
            QVERIFY(!form.isVisible());
            QCOMPARE(f.value(kAll), before);
        }
        // Saves with nothing typed: the phone 011-1234567 has to stay as written and not be turned
        // into the pattern with the slash.
        Firma form(f.s);
        form.show();
        QTest::mouseClick(button(&form, QStringLiteral("Prihvati")), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(f.value(kAll), before);
    }

    // "Parametri" shows what this workstation prices with and writes it.
    void retailParameters_data() { engines(); }
    void retailParameters()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        // Different from the 20 and 15 in the row, so the 18.00 shown below can have come from the
        // session alone.
        f.s.m.malopor = Decimal(18);
        f.s.m.malomar = Decimal(25);
        // Multiplying by 100 keeps two decimals in a whole number, so 30.5 reads as 3050 and both
        // engines give the same text.
        const QString stored = QStringLiteral("SELECT CAST(porez * 100 AS INTEGER) || '/' || CAST(marza * 100 AS INTEGER) FROM parame");
        {
            // The inner block destroys the first form before the second is opened.
            Zapar form(f.s);
            form.show();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QCOMPARE(form.objectName(), QStringLiteral("zapar"));
            QCOMPARE(form.findChild<ui::NumberBox *>(QStringLiteral("porez"))->text(), QStringLiteral("18.00"));
            form.close();  // its window box writes nothing
            QCOMPARE(f.value(stored), QStringLiteral("2000/1500"));
        }
        Zapar form(f.s);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto *porez = form.findChild<ui::NumberBox *>(QStringLiteral("porez"));
        QVERIFY(porez->hasFocus());
        porez->selectAll();
        QTest::keyClicks(porez, QStringLiteral("1000"));  // up to 999.99
        QTest::keyClick(porez, Qt::Key_Return);
        QCOMPARE(f.prompts.messages.size(), size_t(1));
        QCOMPARE(f.prompts.messages[0].second, QStringLiteral("Broj je prevelik, najveci je 999.99!"));
        // The refused number is still in the box, so it is selected again to be replaced.
        porez->selectAll();
        QTest::keyClicks(porez, QStringLiteral("20"));
        QTest::keyClick(porez, Qt::Key_Return);
        auto *marza = form.findChild<ui::NumberBox *>(QStringLiteral("marza"));
        QVERIFY(marza->hasFocus());
        marza->selectAll();
        // A comma typed as the decimal sign is accepted and gives 30.5.
        QTest::keyClicks(marza, QStringLiteral("30,5"));
        QTest::keyClick(marza, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // on "Prihvati"
        QVERIFY(!form.isVisible());
        QCOMPARE(f.value(stored), QStringLiteral("2000/3050"));
        // The session has to change along with the row, because this workstation takes its rates
        // from there until the next start.
        QCOMPARE(f.s.m.malopor, Decimal(20));
        QCOMPARE(f.s.m.malomar, Decimal::fromString(QStringLiteral("30.5")));
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestFirma t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_firma.moc"
