/*
 * Sends key events to the entry boxes inside a small shown form and checks what each box holds,
 * which value it gives, what it refuses and where the focus ends. Form puts a plain line edit
 * after the box, so accepted text lets Enter move the focus on, while refused text keeps it. The
 * date and number tests run once per row of their _data tables. The grid tests show no view and
 * ask the delegate for the style option of a single model cell. The pick-list tests register a
 * list in the program-wide PickLists and must remove it again when done.
 */
#include "common/ui/choicebox.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/enterkeys.h"
#include "common/ui/formgeometry.h"
#include "common/ui/numberbox.h"
#include "common/ui/picklists.h"
#include "common/ui/valuedelegate.h"
#include "common/ui/valueformat.h"

#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A form with the box under test and a box after it, keeping what the box refused.
template <class Box>
struct Form {
    // Owns the box and the edit after it once the layout has taken them, so the box passed in must
    // come from new and must not be deleted by the test.
    QWidget window;
    Box *box;
    QLineEdit *next;
    QStringList refused;
    // Set up the box before handing it over where its starting state matters: the constructor
    // already shows the window and makes it ready for keys.
    explicit Form(Box *b) : box(b)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        next = new QLineEdit(&window);
        layout->addWidget(next);
        // Only a box derived from CheckedBox has the signal. For other types the connect would not
        // compile, so it is dropped and the list stays empty.
        if constexpr (std::is_base_of_v<ui::CheckedBox, Box>)
            QObject::connect(box, &ui::CheckedBox::refused, &window, [this](const QString &why) { refused << why; });
        // A QLineEdit by itself does not move the focus on Return; type() counts on the key
        // handling installed here to leave the box.
        ui::installEnterKeys(&window);
        window.show();
        // hasFocus() is true only in an active window. A timeout merely warns, and the test goes
        // on to its own checks.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("form not active");
    }
    // Types into the box as a user does and leaves it with Enter.
    void type(const QString &text)
    {
        box->setFocus();
        box->selectAll();
        // Backspace over the selection empties the box even when the text is empty. keyClicks then
        // sends nothing, and Return leaves an empty box.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
};

// The delegate as a grid uses it, for one cell.
struct Probe : ui::ValueDelegate {
    using ui::ValueDelegate::initStyleOption;
};

}  // namespace

class TestBoxes : public QObject {
    Q_OBJECT
private slots:
    // An arrow key in a group of options chooses the one it moves to, also
    // when none was chosen; at either end it stays.
    // A window kept larger than the screen it opens on, or beyond its edge,
    // comes back whole on that screen.
    void rememberedGeometryFitsTheScreen()
    {
        // The settings file lives in a temporary directory, so the test leaves the user's own
        // settings alone.
        QTemporaryDir dir;
        const QString file = dir.filePath(u"prozori.ini"_s);
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        {
            QWidget big;
            big.setObjectName(u"lista"_s);
            // With an available area of 1920x1040 at 0,0 this starts at 1869,989 and measures
            // 2320x1340: both too large and beyond the corner.
            big.setGeometry(room.right() - 50, room.bottom() - 50, room.width() + 400, room.height() + 300);
            // The key begins with the object name, so the second window must bear the same name to
            // find this geometry.
            QSettings(file, QSettings::IniFormat).setValue(u"lista/geometry"_s, big.saveGeometry());
        }
        QWidget w;
        w.setObjectName(u"lista"_s);
        // Called after the name is set and before show(), so that the window already opens in its
        // corrected place.
        ui::rememberGeometry(&w, file);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // frameGeometry() counts the title bar and borders too, so a window whose contents fit but
        // whose frame sticks out fails here.
        QVERIFY2(room.contains(w.frameGeometry()), qPrintable(u"%1,%2 %3x%4"_s.arg(w.frameGeometry().x()).arg(w.frameGeometry().y())
                                                                .arg(w.frameGeometry().width()).arg(w.frameGeometry().height())));
    }

    void choiceBoxArrowsChoose()
    {
        Form<ui::ChoiceBox> f(new ui::ChoiceBox({u"Stranci"_s, u"Domaci"_s, u"Svi"_s}));
        f.box->setFocus();
        // Options count from 1 in the order given; 0 means that none is chosen yet.
        QCOMPARE(f.box->value(), 0);
        // The first Right gives 2, not 1: from no choice the move starts at the first option. Down
        // then reaches 3 and the next Right stays there; Up and Left go back to 1, where the last
        // Left stays.
        const struct {
            Qt::Key key;
            int value;
        } steps[] = {{Qt::Key_Right, 2}, {Qt::Key_Down, 3}, {Qt::Key_Right, 3}, {Qt::Key_Up, 2}, {Qt::Key_Left, 1}, {Qt::Key_Left, 1}};
        for (const auto &step : steps) {
            // The key goes to whichever widget has the focus now, since the focus may sit on an
            // option inside the box and move with the choice.
            QTest::keyClick(QApplication::focusWidget(), step.key);
            QCOMPARE(f.box->value(), step.value);
        }
    }

    void dateBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("emptyAllowed");
        QTest::addColumn<QString>("held");     // the box after Enter
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("refused");  // the message, empty when accepted
        const QString bad = u"Neispravan datum!"_s, year = u"Godina mora biti izmedju 1900 i 2100!"_s;
        QTest::newRow("typed with its dots") << u"15.03.2026"_s << true << u"15.03.2026"_s << QDate(2026, 3, 15) << QString();
        // Eight digits without dots are read as day, month and year: 15, 03, 2026. The box puts
        // the dots in when it accepts them.
        QTest::newRow("digits only") << u"15032026"_s << true << u"15.03.2026"_s << QDate(2026, 3, 15) << QString();
        QTest::newRow("one-digit day and month") << u"1.3.2026"_s << true << u"01.03.2026"_s << QDate(2026, 3, 1) << QString();
        QTest::newRow("letters cannot be typed") << u"1a.3.2026"_s << true << u"01.03.2026"_s << QDate(2026, 3, 1) << QString();
        // The upper year limit is inclusive: 2100 passes.
        QTest::newRow("last year") << u"31.12.2100"_s << true << u"31.12.2100"_s << QDate(2100, 12, 31) << QString();
        QTest::newRow("31 February") << u"31.02.2026"_s << true << u"31.02.2026"_s << QDate() << bad;
        // A refused text stays just as typed, so 29022027 gets no dots, unlike the accepted digits
        // above.
        QTest::newRow("29 February, no leap year") << u"29022027"_s << true << u"29022027"_s << QDate() << bad;
        // A real calendar date outside the year range gets the message about the year, not the one
        // for an invalid date.
        QTest::newRow("year 3104") << u"26.02.3104"_s << true << u"26.02.3104"_s << QDate() << year;
        QTest::newRow("year 1899") << u"31.12.1899"_s << true << u"31.12.1899"_s << QDate() << year;
        // A year of two digits is refused rather than completed to 2026.
        QTest::newRow("two-digit year") << u"1.3.26"_s << true << u"1.3.26"_s << QDate() << bad;
        QTest::newRow("day and month only") << u"15.03"_s << true << u"15.03"_s << QDate() << bad;
        QTest::newRow("empty, allowed") << QString() << true << QString() << QDate() << QString();
        QTest::newRow("empty, needed") << QString() << false << QString() << QDate() << u"Unesite datum!"_s;
    }
    void dateBox()
    {
        QFETCH(QString, typed);
        QFETCH(bool, emptyAllowed);
        QFETCH(QString, held);
        QFETCH(QDate, date);
        QFETCH(QString, refused);
        auto *box = new ui::DateBox;
        // Starts from a valid date, so an invalid date() after a refusal shows that the box does
        // not fall back to its earlier value.
        box->setDate(QDate(2024, 1, 1));
        box->setEmptyAllowed(emptyAllowed);
        Form<ui::DateBox> f(box);
        f.type(typed);
        QCOMPARE(box->text(), held);
        QCOMPARE(box->date(), date);
        // Comparing the whole list also catches a message sent twice for one Enter.
        QCOMPARE(f.refused, refused.isEmpty() ? QStringList() : QStringList{refused});
        QCOMPARE(box->hasFocus(), !refused.isEmpty());  // a refused date keeps the focus
        QCOMPARE(f.next->hasFocus(), refused.isEmpty());
    }

    // digits counts all places and scale those after the point: 6 and 2 leave four before it,
    // hence the largest value 9,999.99.
    void numberBox_data()
    {
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("refused");
        QTest::newRow("whole number") << 2 << 0 << false << u"12"_s << u"12"_s << QString();
        QTest::newRow("too many digits") << 2 << 0 << false << u"123"_s << u"123"_s << u"Broj je prevelik, najveci je 99!"_s;
        // Four characters are typed, but only 12 counts against the limit of two digits.
        QTest::newRow("leading zeros do not count") << 2 << 0 << false << u"0012"_s << u"12"_s << QString();
        QTest::newRow("decimals in a whole number") << 2 << 0 << false << u"1.5"_s << u"1.5"_s << u"U ovo polje se upisuje ceo broj!"_s;
        // The comma is taken as the decimal point and the text is filled up to the scale. The box
        // shows no thousands separators, though the message for too large a number does.
        QTest::newRow("decimal comma") << 12 << 2 << false << u"1234,5"_s << u"1234.50"_s << QString();
        // Surplus decimals are refused, not rounded away.
        QTest::newRow("too many decimals") << 12 << 2 << false << u"1.234"_s << u"1.234"_s << u"Broj moze imati najvise 2 decimala!"_s;
        QTest::newRow("largest") << 6 << 2 << false << u"10000"_s << u"10000"_s << u"Broj je prevelik, najveci je 9,999.99!"_s;
        // The minus key is dropped while typing, so what remains is a plain 5 and nothing is
        // refused.
        QTest::newRow("minus cannot be typed") << 12 << 2 << false << u"-5"_s << u"5.00"_s << QString();
        QTest::newRow("minus where allowed") << 12 << 2 << true << u"-5"_s << u"-5.00"_s << QString();
        QTest::newRow("a point alone") << 12 << 2 << false << u"."_s << u"."_s << u"Neispravan broj!"_s;
        QTest::newRow("empty is zero") << 12 << 2 << false << QString() << u"0.00"_s << QString();
        QTest::newRow("letters cannot be typed") << 12 << 2 << false << u"1x2"_s << u"12.00"_s << QString();
    }
    void numberBox()
    {
        QFETCH(int, digits);
        QFETCH(int, scale);
        QFETCH(bool, negative);
        QFETCH(QString, typed);
        QFETCH(QString, held);
        QFETCH(QString, refused);
        auto *box = new ui::NumberBox(digits, scale);
        box->setNegativeAllowed(negative);
        Form<ui::NumberBox> f(box);
        QVERIFY(box->alignment() & Qt::AlignRight);
        f.type(typed);
        QCOMPARE(box->text(), held);
        QCOMPARE(f.refused, refused.isEmpty() ? QStringList() : QStringList{refused});
        QCOMPARE(box->hasFocus(), !refused.isEmpty());
        // The expected value is read from the held text, so 1234.50 must give the same Decimal.
        // After a refusal the value is left unchecked.
        if (refused.isEmpty())
            QCOMPARE(box->value(), core::Decimal::fromString(held));
    }

    void gridCells_data()
    {
        using Kind = ui::ValueFormat::Kind;
        QTest::addColumn<ui::ValueFormat>("format");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("right");
        // The value is text with one decimal; the format groups the thousands and fills up to two
        // decimals.
        QTest::newRow("amount") << ui::ValueFormat{Kind::Number, 15, 2} << QVariant(u"1234567.5"_s) << u"1,234,567.50"_s << true;
        QTest::newRow("negative quantity") << ui::ValueFormat{Kind::Number, 12, 3} << QVariant(u"-1234.5"_s) << u"-1,234.500"_s << true;
        QTest::newRow("small number") << ui::ValueFormat{Kind::Number, 2, 0} << QVariant(7) << u"7"_s << true;
        QTest::newRow("date") << ui::ValueFormat{Kind::Date} << QVariant(QDate(2026, 3, 1)) << u"01.03.2026"_s << false;
        QTest::newRow("no date") << ui::ValueFormat{Kind::Date} << QVariant(QDate()) << QString() << false;
        QTest::newRow("text") << ui::ValueFormat{Kind::Text, 30} << QVariant(u"ALFA"_s) << u"ALFA"_s << false;
    }
    void gridCells()
    {
        QFETCH(ui::ValueFormat, format);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QFETCH(bool, right);
        QStandardItemModel model(1, 1);
        // QStandardItem keeps the edit and display roles as one value, so the delegate finds it
        // under either. The format travels beside it in a role of its own.
        model.setData(model.index(0, 0), value, Qt::EditRole);
        model.setData(model.index(0, 0), QVariant::fromValue(format), ui::FormatRole);
        Probe delegate;
        QStyleOptionViewItem option;
        // Qt's item delegates keep this method protected; Probe opens it, so text and alignment
        // can be read without painting.
        delegate.initStyleOption(&option, model.index(0, 0));
        QCOMPARE(option.text, shown);
        QCOMPARE(bool(option.displayAlignment & Qt::AlignRight), right);
    }

    void logicalCellIsACheckMark()
    {
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), 1, Qt::EditRole);
        model.setData(model.index(0, 0), QVariant::fromValue(ui::ValueFormat{ui::ValueFormat::Kind::Logical}), ui::FormatRole);
        Probe delegate;
        QStyleOptionViewItem option;
        delegate.initStyleOption(&option, model.index(0, 0));
        QVERIFY(option.features & QStyleOptionViewItem::HasCheckIndicator);
        QCOMPARE(option.checkState, Qt::Checked);
        // The number 1 must not be drawn beside the check mark.
        QVERIFY(option.text.isEmpty());
    }

    // F1 opens the pick-list the box names; the code of the row taken over comes back.
    void codeBoxTakesTheCodeOfThePickedRow()
    {
        ui::PickLists &lists = ui::PickLists::program();
        std::optional<data::RegisterRecord> answer;
        QWidget *parentSeen = nullptr;
        int opened = 0;
        // The function reads answer by reference, so the test changes what the list returns
        // between key presses. An empty optional stands for a list left without a choice.
        lists.add(u"grupe"_s, u"grupa"_s, [&](QWidget *parent) {
            ++opened;
            parentSeen = parent;
            return answer;
        });
        auto *box = new ui::CodeBox(u"grupe"_s);
        box->setMaxLength(4);
        Form<ui::CodeBox> f(box);
        QStringList picked;
        // The signal carries the whole record, so a listener can take the name while the box keeps
        // only the code.
        connect(box, &ui::CodeBox::picked, this, [&](const data::RegisterRecord &r) { picked << r.text(u"naziv"_s); });
        box->setFocus();
        QTest::keyClicks(box, u"99"_s);

        QTest::keyClick(box, Qt::Key_F1);  // left with Esc
        QCOMPARE(opened, 1);
        QCOMPARE(parentSeen, &f.window);
        QCOMPARE(box->text(), u"99"_s);

        // The list was added with grupa as its code field, so of these two values 0042 goes into
        // the box.
        answer = data::RegisterRecord{7, {{u"grupa"_s, u"0042"_s}, {u"naziv"_s, u"ULJA"_s}}};
        QTest::keyClick(box, Qt::Key_F1);
        QCOMPARE(box->text(), u"0042"_s);
        QCOMPARE(picked, QStringList{u"ULJA"_s});
        QVERIFY(box->hasFocus());

        box->setReadOnly(true);
        QTest::keyClick(box, Qt::Key_F1);
        // Still 2 after the third F1: a read-only box does not open its list.
        QCOMPARE(opened, 2);
        box->setReadOnly(false);
        box->setPickList(u"nema"_s);  // no such list: F1 does nothing
        QTest::keyClick(box, Qt::Key_F1);
        QCOMPARE(box->text(), u"0042"_s);
        // The registered function refers to local variables of this method, so the list must go
        // before they do.
        lists.remove(u"grupe"_s);
    }

    // A code box with a look-up: an empty box passes, an unknown code stays
    // in the box to be corrected, a known one (typed or picked) comes with its name.
    void codeBoxLooksItsCodeUpAsItIsLeft()
    {
        auto *box = new ui::CodeBox(u"grupe"_s);
        box->setMaxLength(4);
        // The look-up gives the name for a known code or nothing for an unknown one; the second
        // argument is the message for the latter.
        box->setLookup([](const QString &code) { return code == u"0007" ? std::optional(u"FILTERI"_s) : std::nullopt; },
                       u"Zao mi je ali ne postoji takva grupa!"_s);
        Form<ui::CodeBox> f(box);
        QStringList named;
        connect(box, &ui::CodeBox::named, this, [&](const QString &c, const QString &n) { named << c + u'=' + n; });
        f.type(u"9"_s);
        QCOMPARE(f.refused, QStringList{u"Zao mi je ali ne postoji takva grupa!"_s});
        QVERIFY(box->hasFocus());
        // type() selects the refused 9 first, so it is replaced and not added to.
        f.type(u""_s);
        QVERIFY(f.next->hasFocus());
        f.type(u"0007"_s);
        QVERIFY(f.next->hasFocus());
        ui::PickLists::program().add(u"grupe"_s, u"grupa"_s, [](QWidget *) {
            return std::optional(data::RegisterRecord{7, {{u"grupa"_s, u"0007"_s}}});
        });
        box->clear();
        box->setFocus();
        // Nothing leaves the box after this, so the third entry in named comes from the pick
        // itself.
        QTest::keyClick(box, Qt::Key_F1);
        ui::PickLists::program().remove(u"grupe"_s);
        // The empty box reports an empty code and name, giving "="; then come the typed and the
        // picked code. The unknown 9 and the clear() add no entry.
        QCOMPARE(named, (QStringList{u"="_s, u"0007=FILTERI"_s, u"0007=FILTERI"_s}));
        QCOMPARE(f.refused.size(), 1);
    }
};

// The test class is declared in this source file, so moc's output has to be included after it.
QTEST_MAIN(TestBoxes)
#include "tst_boxes.moc"
