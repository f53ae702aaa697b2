// The one field description and its box factory: each kind of box holds
// the value of the member it stands for; a page of described boxes runs a
// code's look-up, the form's rules and keeps the focus on a refusal.

#include "common/core/decimal.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/enterkeys.h"
#include "common/ui/fieldbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using core::Decimal;
using Kind = ui::Field::Kind;

Q_DECLARE_METATYPE(ui::Field)

namespace {

QVariant dec(const char *text)
{
    return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(text)));
}

// What a box shows: its text, or a check box's state.
QString shownText(const ui::FieldBox &b)
{
    if (auto *line = b.as<QLineEdit>())
        return line->text();
    if (auto *check = b.as<QCheckBox>())
        return check->isChecked() ? u"x"_s : u""_s;
    return {};
}

// A page of described boxes with a box after them; what it refused.
struct Page {
    QWidget window;
    ui::BoxPanel *panel;
    QLineEdit *after;
    QStringList refused;
    explicit Page(const QList<ui::Field> &fields)
    {
        auto *layout = new QVBoxLayout(&window);
        panel = new ui::BoxPanel(nullptr, &window);
        panel->add(fields);
        layout->addWidget(panel);
        after = new QLineEdit(&window);
        after->setObjectName(u"after"_s);
        layout->addWidget(after);
        QObject::connect(panel, &ui::BoxPanel::refused, &window,
                         [this](const QString &, const QString &text) { refused << text; });
        ui::installEnterKeys(&window);
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("page not active");
    }
    // Into the box by Tab, typed over, left with Enter.
    void type(const QString &box, const QString &text)
    {
        QWidget *w = panel->widget(box);
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, Qt::Key_Backspace);  // what it held is selected
        QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Return);
    }
    QString focus() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
};

// Articles "A" (named) and "B"; any other code is refused with a text.
ui::CodeFound findArticle(const QString &code)
{
    if (code == u"A")
        return ui::CodeFound::of({{u"sifrob"_s, u"A"_s}, {u"naziv"_s, u"KLIPOVI"_s}, {u"cena"_s, dec("12.5")}});
    if (code == u"B")
        return ui::CodeFound::of({{u"naziv"_s, u"FILTER"_s}});
    return ui::CodeFound::refused(u"Nema takve robe!"_s);
}

QList<ui::Field> articlePage()
{
    ui::Field code{.name = u"sifrob"_s, .caption = u"Sifra:"_s, .kind = Kind::Code, .width = 10};
    code.find = findArticle;
    code.shows = {u"naziv"_s, u"cena"_s};
    return {code,
            {.name = u"naziv"_s, .caption = u"Naziv:"_s, .width = 30, .readOnly = true},
            {.name = u"cena"_s, .caption = u"Cena:"_s, .kind = Kind::Number, .width = 12, .readOnly = true, .scale = 2},
            {.name = u"kolicina"_s, .caption = u"Kolicina:"_s, .kind = Kind::Number, .width = 12, .scale = 3}};
}

}  // namespace

class TestFields : public QObject {
    Q_OBJECT
private slots:
    // Each kind: the value given is shown in the box's own form and given
    // back as the member holds it; clear() empties it.
    void eachKindHoldsItsValue_data()
    {
        QTest::addColumn<ui::Field>("field");
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("cleared");
        const QDate d(2024, 3, 14);
        QTest::newRow("text") << ui::Field{.name = u"naziv"_s, .width = 20} << QVariant(u"KLIPOVI  "_s) << u"KLIPOVI"_s
                              << QVariant(u"KLIPOVI"_s) << QVariant(QString());
        QTest::newRow("text initial") << ui::Field{.name = u"ui"_s, .width = 1, .initial = u"I"_s} << QVariant(u"U"_s)
                                      << u"U"_s << QVariant(u"U"_s) << QVariant(u"I"_s);
        QTest::newRow("code") << ui::Field{.name = u"kupdob"_s, .kind = Kind::Code, .width = 6} << QVariant(u"000007"_s)
                              << u"000007"_s << QVariant(u"000007"_s) << QVariant(QString());
        QTest::newRow("number at its scale")
            << ui::Field{.name = u"ncena"_s, .kind = Kind::Number, .width = 12, .scale = 5} << dec("80.5") << u"80.50000"_s
            << dec("80.5") << dec("0");
        QTest::newRow("shown number keeps its value")
            << ui::Field{.name = u"stopa"_s, .kind = Kind::Number, .width = 3, .readOnly = true, .scale = 0} << dec("7.5")
            << u"8"_s << dec("7.5") << dec("0");
        QTest::newRow("shown number with its sign")
            << ui::Field{.name = u"stopa"_s, .kind = Kind::Number, .width = 3, .readOnly = true, .scale = 0, .suffix = u"%"_s}
            << dec("18") << u"18%"_s << dec("18") << dec("0");
        QTest::newRow("date") << ui::Field{.name = u"datum"_s, .kind = Kind::Date} << QVariant(d) << u"14.03.2024"_s
                              << QVariant(d) << QVariant(QDate());
        QTest::newRow("letter") << ui::Field{.name = u"pdv"_s, .letters = u"DN"_s} << QVariant(u"N"_s) << u"N"_s
                                << QVariant(u"N"_s) << QVariant(QString());
        QTest::newRow("logical") << ui::Field{.name = u"aktivan"_s, .kind = Kind::Logical} << QVariant(1) << u"x"_s
                                 << QVariant(true) << QVariant(false);
        QTest::newRow("choice") << ui::Field{.name = u"vrsta"_s, .kind = Kind::Choice, .choices = {u"Stranci"_s, u"Domaci"_s}}
                                << QVariant(2) << QString() << QVariant(2) << QVariant(0);
        QTest::newRow("secret never shown") << ui::Field{.name = u"lozinka"_s, .kind = Kind::Secret, .width = 10}
                                            << QVariant(u"$argon2id$..."_s) << QString() << QVariant(QString())
                                            << QVariant(QString());
    }
    void eachKindHoldsItsValue()
    {
        QFETCH(ui::Field, field);
        QFETCH(QVariant, given);
        QFETCH(QString, shown);
        QFETCH(QVariant, value);
        QFETCH(QVariant, cleared);
        QWidget parent;
        ui::FieldBox b = ui::makeBox(field, nullptr, &parent);
        QCOMPARE(b.widget()->objectName(), field.name);
        b.setValue(given);
        QCOMPARE(shownText(b), shown);
        QCOMPARE(b.value(), value);
        b.clear();
        QCOMPARE(b.value(), cleared);
    }

    // Width and scale come from the table's field unless the description
    // gives them; neither is refused as the form is built.
    void sizesComeFromTheTable()
    {
        const data::Field column{u"kolicina"_s, data::FieldType::Numeric, 12, 3};
        QWidget parent;
        ui::FieldBox b = ui::makeBox({.name = u"kolicina"_s, .kind = Kind::Number}, &column, &parent);
        b.setValue(dec("2"));
        QCOMPARE(shownText(b), u"2.000"_s);
        const data::Field name{u"naziv"_s, data::FieldType::Char, 5, 0};
        QCOMPARE(ui::makeBox({.name = u"naziv"_s}, &name, &parent).as<QLineEdit>()->maxLength(), 5);
        QVERIFY_THROWS_EXCEPTION(core::AppError, ui::makeBox({.name = u"naziv"_s}, nullptr, &parent));
    }

    // A code that is not there is told once and keeps the focus; one that
    // is fills the boxes that show it; an empty box empties them.
    void aRefusedCodeKeepsTheFocus()
    {
        Page p(articlePage());
        p.type(u"sifrob"_s, u"X"_s);
        QCOMPARE(p.refused, QStringList{u"Nema takve robe!"_s});
        QCOMPARE(p.focus(), u"sifrob"_s);

        QTest::keyClick(p.panel->widget(u"sifrob"_s), Qt::Key_Backspace);
        QTest::keyClicks(p.panel->widget(u"sifrob"_s), u"A"_s);
        QTest::keyClick(p.panel->widget(u"sifrob"_s), Qt::Key_Return);
        QCOMPARE(p.focus(), u"kolicina"_s);  // the shown boxes are passed over
        QCOMPARE(p.panel->value(u"naziv"_s), QVariant(u"KLIPOVI"_s));
        QCOMPARE(p.panel->value(u"cena"_s), dec("12.5"));
        QCOMPARE(p.refused.size(), 1);

        p.type(u"sifrob"_s, QString());  // typed over with nothing
        QCOMPARE(p.panel->value(u"naziv"_s), QVariant(QString()));
        QCOMPARE(p.panel->value(u"cena"_s), dec("0"));

        // a required code is not left empty, without a word
        ui::Field required = articlePage().front();
        required.required = true;
        Page q({required});
        q.type(u"sifrob"_s, QString());
        QCOMPARE(q.focus(), u"sifrob"_s);
        QVERIFY(q.refused.isEmpty());
    }

    // The form's rules run after the look-up; one that refuses keeps the
    // focus, and the last step (the entry's line write) runs only after all.
    void rulesRunAfterTheLookUp()
    {
        Page p(articlePage());
        QStringList ran;
        p.panel->whenLeft(u"sifrob"_s, [&] {
            ran << u"rule:"_s + p.panel->value(u"naziv"_s).toString();
            return p.panel->value(u"sifrob"_s) != u"B"_s;
        });
        p.panel->setAfterLeft([&](const QString &name) {
            ran << u"after:"_s + name;
            return true;
        });
        p.type(u"sifrob"_s, u"B"_s);
        QCOMPARE(ran, (QStringList{u"rule:FILTER"_s}));
        QCOMPARE(p.focus(), u"sifrob"_s);
        ran.clear();
        p.panel->widget(u"sifrob"_s)->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(p.panel->widget(u"sifrob"_s), u"A"_s);
        QTest::keyClick(p.panel->widget(u"sifrob"_s), Qt::Key_Return);
        QCOMPARE(ran, (QStringList{u"rule:KLIPOVI"_s, u"after:sifrob"_s}));

        // values by name, both ways
        p.panel->setValues({{u"kolicina"_s, dec("4")}, {u"nepoznato"_s, 1}});
        const QVariantMap v = p.panel->values();
        QCOMPARE(v.value(u"kolicina"_s), dec("4"));
        QCOMPARE(v.value(u"sifrob"_s), QVariant(u"A"_s));
        QVERIFY(!v.contains(u"nepoznato"_s));
        p.panel->clear();
        QCOMPARE(p.panel->value(u"kolicina"_s), dec("0"));
    }

    // Boxes in a grid stand in their cells of one group box, at the place of
    // the first of them, between the boxes under captions; Enter goes from
    // cell to cell in the order they are described, and they are read by
    // name like any other.
    void boxesInAGridTakeTheirCells()
    {
        const auto cell = [](const QString &name, int row, int column) {
            return ui::Field{.name = name, .kind = Kind::Number, .width = 9, .scale = 2, .cell = {u"razredi"_s, row, column}};
        };
        Page p({{.name = u"brdoki"_s, .caption = u"Po dokumentu:"_s, .width = 10}, cell(u"io0"_s, 1, 2),
                cell(u"io5"_s, 1, 3), cell(u"ip5"_s, 2, 3),
                {.name = u"datrac"_s, .caption = u"Od datuma:"_s, .kind = Kind::Date}});
        QGridLayout *grid = p.panel->grid(u"razredi"_s, u"Nabavka"_s);
        auto *group = qobject_cast<QGroupBox *>(grid->parentWidget());
        QVERIFY(group && group->objectName() == u"razredi" && group->title() == u"Nabavka");
        QCOMPARE(p.panel->grid(u"razredi"_s), grid);  // one grid of that name
        for (const auto &[name, row, column] : {std::tuple{"io0", 1, 2}, std::tuple{"io5", 1, 3}, std::tuple{"ip5", 2, 3}})
            QCOMPARE(grid->itemAtPosition(row, column)->widget(), p.panel->widget(QString::fromLatin1(name)));
        QVERIFY(group->geometry().top() > p.panel->widget(u"brdoki"_s)->geometry().top());
        QVERIFY(group->geometry().bottom() < p.panel->widget(u"datrac"_s)->geometry().top());

        p.panel->widget(u"brdoki"_s)->setFocus(Qt::TabFocusReason);
        QStringList passed;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            passed << p.focus();
        }
        QCOMPARE(passed, (QStringList{u"io0"_s, u"io5"_s, u"ip5"_s, u"datrac"_s}));
        p.panel->setValue(u"ip5"_s, dec("4.5"));
        QCOMPARE(p.panel->values().value(u"ip5"_s), dec("4.5"));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestFields t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_fields.moc"
