#include "registerfixture.h"
#include "common/app/application.h"
#include "common/ui/codebox.h"
#include "lagerko/forms/masterdata/grupe1.h"

#include <QFormLayout>

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

void groups(data::Database &db)
{
    for (const auto &[code, name] : {std::pair{"0002", "ULJA I MAZIVA"}, {"0001", "FILTERI ULJA"}, {"0003", "AKUMULATORI"},
                                     {"0004", "KULJE"}})
        db.exec(u"INSERT INTO grupa (grupa, naziv) VALUES (?, ?)"_s, {QString::fromLatin1(code), QString::fromLatin1(name)});
}

using Fixture = RegisterFixture<Grupe1>;

// A form with one group box, as the goods register and the report filters have.
struct Caller {
    QWidget window;
    ui::CodeBox *box = new ui::CodeBox(u"grupe1"_s);
    QLineEdit *next = new QLineEdit;
    QStringList found, refused;
    Caller()
    {
        box->setObjectName(u"grupa"_s);
        box->setMaxLength(4);
        auto *layout = new QFormLayout(&window);
        layout->addRow(u"Grupa:"_s, box);
        layout->addRow(u"Dalje:"_s, next);
        QObject::connect(box, &ui::CodeBox::found, &window, [this](const data::RegisterRecord &r) { found << r.text(u"naziv"_s); });
        QObject::connect(box, &ui::CodeBox::refused, &window, [this](const QString &why) { refused << why; });
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("caller not active");
        box->setFocus();
    }
    // F1 in the box; `keys` go to the pick-list once it waits for the user.
    QString pickWith(std::initializer_list<Qt::Key> keys)
    {
        QString seen;
        QTimer::singleShot(0, [keys, &seen] {
            auto *list = qobject_cast<ProgramRegister *>(QApplication::activeModalWidget());
            if (list)  // as the window system does with a new window
                QApplication::setActiveWindow(list);
            if (!list || !QTest::qWaitForWindowActive(list)) {
                if (list)
                    list->close();
                return;
            }
            seen = list->objectName() + u'/' + list->windowTitle();
            auto *grid = list->findChild<QTableView *>(u"grid"_s);
            grid->setFocus();
            for (Qt::Key k : keys)
                QTest::keyClick(grid, k);
            if (list->isVisible())
                list->close();  // the keys did not close it: the test fails below, it does not hang
        });
        QTest::keyClick(box, Qt::Key_F1);
        QApplication::setActiveWindow(&window);  // back from the pick-list, as the window system does
        return seen;
    }
};

}  // namespace

class TestGrupe1 : public QObject {
    Q_OBJECT
private slots:
    // "Unos" proposes the next code, which may be overtyped; a code in use is refused.
    void newGroupGetsTheNextCodeAndNoTakenOne_data() { engines(); }
    void newGroupGetsTheNextCodeAndNoTakenOne()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver, groups);
        Grupe1 &form = f.open();
        QCOMPARE(form.objectName(), u"grupe1"_s);
        QCOMPARE(form.windowTitle(), u"Robne grupe"_s);
        QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(f.box("trazi")->hasFocus());
        QCOMPARE(f.s.m.grupa, u"0001"_s);  // the first row in code order
        QCOMPARE(f.s.m.nazgru, u"FILTERI ULJA"_s);

        f.press("Unos");
        QCOMPARE(f.box("grupa")->text(), u"0005"_s);
        QCOMPARE(f.s.m.grupa, u"0005"_s);
        QCOMPARE(f.s.m.nazgru, u"FILTERI ULJA"_s);
        QVERIFY(f.box("grupa")->hasFocus() && !f.box("grupa")->isReadOnly());
        QVERIFY(f.shown("Prihvati") && f.shown("Odustani") && !f.shown("Unos") && !f.shown("Preuzmi"));
        f.box("grupa")->selectAll();
        QTest::keyClicks(f.box("grupa"), u"0003"_s);
        QTest::keyClick(f.box("grupa"), Qt::Key_Return);
        QTest::keyClicks(f.box("naziv"), u"sijalice"_s);
        f.press("Prihvati");
        QCOMPARE(f.messages(), QStringList{u"Ne mozete uneti postojecu sifru grupe!"_s});
        QCOMPARE(form.mode(), ui::RegisterForm::Mode::New);
        QVERIFY(f.box("grupa")->hasFocus());
        QCOMPARE(f.box("naziv")->text(), u"SIJALICE"_s);
        QCOMPARE(f.value(u"SELECT naziv FROM grupa WHERE grupa = '0003'"_s), u"AKUMULATORI"_s);

        f.box("grupa")->selectAll();
        QTest::keyClicks(f.box("grupa"), u"0010"_s);
        f.press("Prihvati");
        QCOMPARE(form.mode(), ui::RegisterForm::Mode::Browse);
        QCOMPARE(f.value(u"SELECT naziv FROM grupa WHERE grupa = '0010'"_s), u"SIJALICE"_s);
        QCOMPARE(f.box("grupa")->text(), u"0010"_s);  // the new row is current
        QCOMPARE(f.s.m.grupa, u"0010"_s);
        f.press("Unos");
        QCOMPARE(f.box("grupa")->text(), u"0011"_s);
    }

    // "Trazi" finds the next name that holds the text, in name order, and the
    // name found stays in m.nazgru.
    void searchByPartOfTheName_data() { engines(); }
    void searchByPartOfTheName()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver, groups);
        f.open();
        QTest::keyClicks(f.box("trazi"), u"ulj"_s);
        QStringList found;
        for (int press = 0; press < 4; ++press) {
            f.press("Trazi");
            found << f.s.m.grupa + u' ' + f.s.m.nazgru;
        }
        QCOMPARE(found, (QStringList{u"0001 FILTERI ULJA"_s, u"0004 KULJE"_s, u"0002 ULJA I MAZIVA"_s,
                                     u"0002 "_s}));  // past the last match the name is blank
        QCOMPARE(f.cell(0, 1), u"AKUMULATORI"_s);     // the list stays in name order
        f.press("Trazi");
        QCOMPARE(f.s.m.nazgru, u"FILTERI ULJA"_s);  // and starts again
        QCOMPARE(f.form->focusWidget(), f.grid());
    }

    // F1 in a group box opens the register as a pick-list: a row move hands the
    // group over, Enter takes it into the box, Esc leaves the box as it was.
    void groupBoxTakesTheGroupFromThePickList()
    {
        Fixture f(data::Driver::Sqlite, groups);
        Caller c;
        QCOMPARE(c.pickWith({Qt::Key_Down, Qt::Key_Return}), u"grupe1/Robne grupe"_s);
        QCOMPARE(c.box->text(), u"0002"_s);
        QCOMPARE(f.s.m.grupa + u'/' + f.s.m.nazgru, u"0002/ULJA I MAZIVA"_s);
        QVERIFY(c.box->hasFocus());

        c.pickWith({Qt::Key_Down, Qt::Key_Down, Qt::Key_Escape});
        QCOMPARE(c.box->text(), u"0002"_s);
        QCOMPARE(f.s.m.grupa + u'/' + f.s.m.nazgru, u"0003/AKUMULATORI"_s);  // as the last row move left them

        // a typed code is looked up as the box is left
        c.box->selectAll();
        QTest::keyClicks(c.box, u"0009"_s);
        QTest::keyClick(c.box, Qt::Key_Tab);
        QCOMPARE(c.refused, QStringList{u"Zao mi je ali ne postoji takva grupa!"_s});
        QVERIFY(c.box->hasFocus());
        QCOMPARE(c.found, QStringList{});
        c.box->selectAll();
        QTest::keyClicks(c.box, u"0004"_s);
        QTest::keyClick(c.box, Qt::Key_Tab);
        QVERIFY(c.next->hasFocus());
        QCOMPARE(c.found, QStringList{u"KULJE"_s});
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestGrupe1 t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_grupe1.moc"
