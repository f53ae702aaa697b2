/*
 * Drives the partner register with real clicks and keystrokes and then reads the kupdob table to
 * see what was stored. A fixture logs in a user, opens the form on the engine of the current data
 * row and counts the stored partners. One test runs an abandoned entry followed by an accepted
 * one, in that order; the other only asks the program's form list for three names.
 */
#include "workshopforms.h"
#include "zuzaro/forms/core/komitenti.h"
#include "zuzaro/forms/core/programforms.h"

using namespace Qt::StringLiterals;
using namespace workshopforms;

namespace {

struct Fixture : Workshop {
    std::unique_ptr<zuzaro::Komitenti> form;
    explicit Fixture(data::Driver d) : Workshop(d)
    {
        // The user must be set before the form is built and used: the accepted row is expected to
        // carry PERA in radnik.
        s.user = {u"0001"_s, u"PERA"_s, 11};
        form = std::make_unique<zuzaro::Komitenti>(s);
        form->show();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("partner register not active");
    }
    QLineEdit *box(const char *name) const { return form->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    void press(const char *caption) { QTest::mouseClick(button(form.get(), QString::fromLatin1(caption)), Qt::LeftButton); }
    int partners() const { return s.korvan->scalar(u"SELECT COUNT(*) FROM kupdob"_s).toInt(); }
};

}  // namespace

class TestWorkshopPartners : public QObject {
    Q_OBJECT
private slots:
    // "Unos" only shows the code; "Odustani" leaves nothing, and the code is
    // drawn by "Prihvati", with the logged-in user's name.
    void aPartnerLeftByOdustaniLeavesNothing_data() { engines(); }
    void aPartnerLeftByOdustaniLeavesNothing()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        QVERIFY(f.box("trazinaziv")->hasFocus());
        QVERIFY(fitsTheScreen(f.form.get()));
        f.press("Unos");
        QCOMPARE(f.box("kupdob")->text(), u"00001"_s);
        QVERIFY(f.box("naziv")->hasFocus());
        QCOMPARE(f.box("pdv")->text() + f.box("sporan")->text(), u"DN"_s);
        QTest::keyClicks(f.box("naziv"), u"auto centar"_s);
        f.press("Odustani");
        QCOMPARE(f.partners(), 0);

        // The abandoned entry took no number, so a second "Unos" offers 00001 again.
        f.press("Unos");
        QCOMPARE(f.box("kupdob")->text(), u"00001"_s);
        QTest::keyClicks(f.box("naziv"), u"auto centar"_s);
        // The box already holds its default N; selecting it first lets the typed d replace it, and
        // it is stored as a capital D.
        f.box("sporan")->setFocus();
        f.box("sporan")->selectAll();
        QTest::keyClicks(f.box("sporan"), u"d"_s);
        f.press("Prihvati");
        QCOMPARE(f.s.korvan->scalar(u"SELECT kupdob || '|' || naziv || '|' || sporan || '|' || radnik FROM kupdob"_s).toString(),
                 u"00001|AUTO CENTAR|D|PERA"_s);
        // The accepted code is also left in the session.
        QCOMPARE(f.s.m.sifkupdob, u"00001"_s);
        QVERIFY(f.prompts.messages.empty());
    }

    // The menu opens the three code lists by name.
    void theMenuOpensTheCodeLists()
    {
        for (const char *name : {"komitenti", "roba", "usluge"})
            QVERIFY2(zuzaro::programForms().has(QString::fromLatin1(name)), name);
    }
};

QTEST_MAIN(TestWorkshopPartners)
#include "tst_workshoppartners.moc"
