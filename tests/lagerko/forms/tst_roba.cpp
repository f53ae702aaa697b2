/*
 * Drives the goods register and its companion windows as a user would, with key presses and mouse
 * clicks, then checks the visible state, the session memory in s.m and the rows left in the
 * database. Goods fills a fresh workstation with a small stock of data, and Fixture opens the
 * register over it; tests that must change the data or the session first use Goods alone and build
 * their form later. Modal windows go through answerModalWindow, which takes one function that
 * opens the window and another that answers it. Messages gather in prompts over a whole test, so
 * their order and number are checked too.
 */
#include "formtesting.h"
#include "common/app/application.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/picklists.h"
#include "lagerko/forms/shared/programregister.h"
#include "lagerko/forms/masterdata/istinaz.h"
#include "lagerko/forms/masterdata/kopikljuc.h"
#include "lagerko/forms/masterdata/roba.h"
#include "lagerko/forms/masterdata/slika1.h"
#include "lagerko/forms/masterdata/sklop.h"
#include "lagerko/forms/masterdata/slikarobe.h"
#include "lagerko/forms/masterdata/vozila.h"
#include "lagerko/forms/masterdata/zamena.h"

#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QTableView>

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// Two warehouses, a group and a manufacturer, articles A1 (with a costing
// line and a key word) and B2, the fiscal counter at 41; the pick-lists of
// the code lists answer with their first row.
struct Goods : Workstation {
    explicit Goods(data::Driver d) : Workstation(d)
    {
        for (const char *m : {"01", "02"})
            s.korvan->exec(u"INSERT INTO magacin (magacin) VALUES (?)"_s, {QString::fromLatin1(m)});
        s.korvan->exec(u"INSERT INTO grupa (grupa, naziv) VALUES ('0001', 'FILTERI')"_s);
        s.korvan->exec(u"INSERT INTO proizvod (sifra, naziv) VALUES ('000001', 'FABRIKA')"_s);
        // The counter starts at 41, so the first article entered through the form must get 42,
        // stored in sifra2 as 000042.
        s.korvan->exec(u"INSERT INTO parame (naziv, fiskal) VALUES ('FIRMA', 41)"_s);
        article("A1", "FILTER ULJA", "0001");
        article("B2", "SVECICA", "");
        // This costing line, even with quantity 0, is what makes A1 an article in use: the delete
        // test relies on it to be refused, while B2 has none and can be deleted.
        s.korvan->exec(u"INSERT INTO kalkstav (magacin, sifrob, kolicina) VALUES ('01', 'A1', 0)"_s);
        s.korvan->exec(u"INSERT INTO kljucne (sifrob, rec) VALUES ('A1', 'ULJE')"_s);
        // The three lists added below answer at once with a fixed row and open no window, so a
        // test can press F1 in a box without having to answer a modal list. The list named roba is
        // not replaced here and opens the real register.
        registerPickLists(s);
        ui::PickLists &lists = ui::PickLists::program();
        lists.add(u"grupe1"_s, u"grupa"_s, [](QWidget *) {
            return std::optional(data::RegisterRecord{1, {{u"grupa"_s, u"0001"_s}, {u"naziv"_s, u"FILTERI"_s}}});
        });
        lists.add(u"proizvod"_s, u"sifra"_s, [](QWidget *) {
            return std::optional(data::RegisterRecord{1, {{u"sifra"_s, u"000001"_s}, {u"naziv"_s, u"FABRIKA"_s}}});
        });
        lists.add(u"tarife"_s, u"sifra"_s, [](QWidget *) {
            return std::optional(data::RegisterRecord{1, {{u"sifra"_s, u"01"_s}}});
        });
    }
    // The pick-lists are held for the whole program, not for one fixture, so the names must be
    // taken out before the next Goods registers them again over its own session.
    ~Goods()
    {
        for (const QString &l : {u"roba"_s, u"grupe1"_s, u"proizvod"_s, u"tarife"_s})
            ui::PickLists::program().remove(l);
    }
    // Adds an article with its stock row in both warehouses, so holding() gives 1/2/0/0 for it
    // until a costing line or a key word is added. The unit KOM, sifra2 000001 and price-list mark
    // D are the same for each article made here; an empty group is allowed.
    void article(const char *code, const char *name, const char *group)
    {
        s.korvan->exec(u"INSERT INTO roba (sifrob, naziv, jm, grupa, sifra2, cenovnik) VALUES (?, ?, 'KOM', ?, '000001', 'D')"_s,
                       {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(group)});
        for (const char *m : {"01", "02"})
            s.korvan->exec(u"INSERT INTO zalihe (magacin, sifra) VALUES (?, ?)"_s, {QString::fromLatin1(m), QString::fromLatin1(code)});
    }
    // Text that is not a number becomes 0, so a count of 0 alone doesn't prove that the query gave
    // a result.
    int count(const QString &sql) const { return value(sql).toInt(); }
    // Where each code stands: roba, stock rows, costing lines, key words.
    QString holding(const char *code) const
    {
        // The code is bound four times, once for each question mark. For A1 as Goods leaves it the
        // result is 1/2/1/1: one article, two stock rows, one costing line and one key word. One
        // string thus shows whether a delete or a change of code reached all four tables.
        return value(u"SELECT (SELECT COUNT(*) FROM roba WHERE sifrob = ?) || '/' || (SELECT COUNT(*) FROM zalihe WHERE sifra = ?) "
                     "|| '/' || (SELECT COUNT(*) FROM kalkstav WHERE sifrob = ?) || '/' || "
                     "(SELECT COUNT(*) FROM kljucne WHERE sifrob = ?)"_s,
                     QVariantList(4, QString::fromLatin1(code)));
    }
};

// The goods register open over Goods.
struct Fixture : Goods {
    // Being a member, the form is built after the Goods base has stored its rows and destroyed
    // before that base takes its pick-lists away. It therefore opens on A1, and data changed later
    // in a test is changed under an open form.
    Roba form{s};
    explicit Fixture(data::Driver d) : Goods(d)
    {
        form.show();
        // Focus checks need an active window. A window that doesn't become active gives only a
        // warning here, and the test goes on to its own checks.
        if (!QTest::qWaitForWindowActive(&form))
            qWarning("goods register not active");
    }
    // Looks the widget up by object name and class at any depth; a line edit is the default class.
    // The result is null when nothing matches, and the callers use it directly, so a name renamed
    // in the form must be renamed here.
    template <class W = QLineEdit>
    W *box(const char *name) const { return form.findChild<W *>(QString::fromLatin1(name)); }
    QTableView *grid() const { return box<QTableView>("grid"); }
    void press(const char *caption) { QTest::mouseClick(button(&form, QString::fromLatin1(caption)), Qt::LeftButton); }
    // For buttons better told apart by object name than by caption, such as those of the key word
    // panel: the register has its own "Unos" beside unosreci.
    void pressNamed(const char *name) { QTest::mouseClick(box<QPushButton>(name), Qt::LeftButton); }
    // Types into a box as a user does and leaves it with Enter.
    void type(const char *name, const QString &text)
    {
        // The old text is selected first, so the typed text replaces it. Enter then makes the form
        // check the box: if the value is refused, the focus stays here, which the tests use to
        // tell a refusal from an acceptance.
        QLineEdit *b = box(name);
        b->setFocus(Qt::TabFocusReason);
        b->selectAll();
        QTest::keyClicks(b, text);
        QTest::keyClick(b, Qt::Key_Return);
    }
    // Gives "-" when the grid has no current row, so that a search without a find can be compared
    // like any other result.
    QString current() const
    {
        const std::optional<data::RegisterRecord> r = form.currentRow();
        return r ? r->text(u"sifrob"_s) : u"-"_s;
    }
    // Joins title and text as "title: text", in the order the messages came. The list isn't
    // emptied between steps, so a later check must count the earlier messages or look at last().
    QStringList messages() const
    {
        QStringList out;
        for (const auto &[title, text] : prompts.messages)
            out << title + u": "_s + text;
        return out;
    }
};

// The first sheet of a spreadsheet file as a spreadsheet program reads it.
QJsonArray sheetRows(const QString &path)
{
    QProcess p;
    // The script path comes from the build as the macro READ_XLSX_SCRIPT. Reading the file with a
    // separate program checks that others can open it, not just that the exporter agrees with
    // itself.
    p.start(u"/usr/bin/python3"_s, {QStringLiteral(READ_XLSX_SCRIPT), path});
    // Waits up to two minutes. After a timeout or an error the script's error text is printed and
    // the output is still parsed; output that isn't JSON gives an empty array, so the comparison
    // in the test fails with no rows.
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        qWarning("%s", p.readAllStandardError().constData());
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object()[u"rows"].toArray();
}

// The texts of a sheet's rows.
QStringList sheetTexts(const QString &path)
{
    QStringList out;
    for (const QJsonValue &row : sheetRows(path)) {
        QStringList cells;
        // A cell is itself an array whose second element holds the text. The texts of a row are
        // joined with a bar, so a row with code and name reads like "sifra|naziv"; a second
        // element that isn't a string gives an empty text.
        for (const QJsonValue &cell : row.toArray())
            cells << cell.toArray()[1].toString();
        out << cells.join(u'|');
    }
    return out;
}

// Makes a small one-coloured JPEG. The tests compare which file the form chose, so the content
// only has to load as a picture.
void writePicture(const QString &path, Qt::GlobalColor color)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(color);
    picture.save(path, "JPG");
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one without the ending. Here those rows come from engines(), and QFETCH reads the driver for the
// run; the other tests use SQLite only. Each test builds its own Goods or Fixture, so they don't
// depend on one another's order. Q_OBJECT in a source file needs the moc file included at the end.
class TestRoba : public QObject {
    Q_OBJECT
private slots:
    void opensAsTheGoodsList()
    {
        Fixture f(data::Driver::Sqlite);
        QCOMPARE(f.form.objectName(), u"roba"_s);
        QCOMPARE(f.form.windowTitle(), u"Roba"_s);
        QVERIFY(f.box("trazi")->hasFocus());
        QCOMPARE(f.current(), u"A1"_s);
        // The session keeps the code filled up with trailing blanks, while the row gives it as
        // plain "A1". Other tests trim m.sifrob before they compare it; nazrob and jm carry no
        // such blanks.
        QCOMPARE(f.s.m.sifrob, u"A1           "_s);
        QCOMPARE(f.s.m.nazrob, u"FILTER ULJA"_s);
        QCOMPARE(f.s.m.jm, u"KOM"_s);
        QCOMPARE(f.box("nazgru")->text(), u"FILTERI"_s);
        QCOMPARE(f.box<QTableView>("reci")->model()->rowCount(), 1);
        QStringList headers;
        for (int c = 0; c < f.grid()->model()->columnCount(); ++c)
            headers << f.grid()->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{u"Sifra"_s, u"Naziv"_s, u"JM"_s, u"Kolicina"_s, u"VP cena"_s}));
        for (const char *b : {"Unos", "Ispravka", "Brisanje", "Preuzmi", "Lista robe bez slike", "Provera naziva artikala"})
            QVERIFY2(button(&f.form, QString::fromLatin1(b))->isVisible(), b);
        // The button exists on the form but is hidden in this state, so it is found and only its
        // visibility is checked.
        QVERIFY(!button(&f.form, u"Vozila"_s)->isVisible());
        // every box with its caption fits in the window as it opens
        const QRect window = f.form.rect();
        for (QWidget *w : f.form.findChildren<QWidget *>()) {
            if (!w->isVisible() || (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QLabel *>(w) && !qobject_cast<QPushButton *>(w)))
                continue;
            // A box may sit inside a panel, where its own position counts from the panel's corner.
            // mapTo turns it into form coordinates, so it can be compared with the form's
            // rectangle.
            const QRect at(w->mapTo(&f.form, QPoint(0, 0)), w->size());
            QVERIFY2(window.contains(at), qPrintable(w->objectName() + u' ' + QString::number(at.width())));
        }
        // A label narrower than its size hint would cut its caption, even though it lies wholly
        // inside the window.
        for (QLabel *l : f.form.findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty())
                QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
    }

    // The stock and prices of the warehouse m.magacin: empty columns for an
    // article without its row there.
    void showsStockAndPricesOfTheWarehouse()
    {
        Goods g(data::Driver::Sqlite);
        // the retail price as a costing sets it
        g.s.korvan->exec(u"UPDATE zalihe SET ukol = 5, ikol = 1.5, procen = 120.5, nabcen = 80, mpcena = 150 "
                         "WHERE magacin = '02' AND sifra = 'A1'"_s);
        // Without its stock row B2 must still be listed. Its quantity is then an invalid value,
        // not 0, which keeps "no row here" apart from "nothing in stock".
        g.s.korvan->exec(u"DELETE FROM zalihe WHERE magacin = '02' AND sifra = 'B2'"_s);
        // The warehouse is set before the form is built, which is why this test doesn't use
        // Fixture. The value has trailing blanks and must still match the stored '02'.
        g.s.m.magacin = u"02   "_s;
        Roba form(g.s);
        form.show();
        const QAbstractItemModel *list = form.findChild<QTableView *>(u"grid"_s)->model();
        // The quantity is ukol less ikol, 5 - 1.5 = 3.5, shown with three decimals; prices have
        // five. The rows are in code order, so row 0 is A1 and row 1 is B2.
        QCOMPARE(list->index(0, 3).data(Qt::DisplayRole).toString(), u"3.500"_s);
        QCOMPARE(list->index(0, 4).data(Qt::DisplayRole).toString(), u"120.50000"_s);
        QVERIFY(!list->index(1, 3).data(Qt::DisplayRole).isValid());
        const auto shown = [&](const char *box) { return form.findChild<QLineEdit *>(QString::fromLatin1(box))->text(); };
        QCOMPARE(shown("mpcenadin"), u"150.00000"_s);
        QCOMPARE(shown("nabcen"), u"80.00000"_s);
        QCOMPARE(shown("procen"), u"120.50000"_s);
        QCOMPARE(shown("procenpdv"), u"120.50000"_s);
        // The stored procen of 120.5 appears in the "VP cena" column, in the boxes procen and
        // procenpdv, and in the session as pcena; mpcenadin shows the separate mpcena of 150.
        QCOMPARE(g.s.m.pcena, Decimal::fromString(u"120.5"));
    }

    // "Unos": the code is typed; the article gets the next fiscal number and a
    // stock row in every warehouse.
    void newArticleIsTypedAndSaved_data() { engines(); }
    void newArticleIsTypedAndSaved()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.press("Unos");
        QVERIFY(f.box("sifrob")->hasFocus());
        QVERIFY(f.box("sifrob")->text().isEmpty());
        QCOMPARE(f.box("cenovnik")->text(), u"D"_s);
        QVERIFY(f.box("sifra2")->isReadOnly());

        // Typed in small letters and still recognised as the existing B2, so the check works on
        // the capital form of the code. The same holds for the names and units typed below, which
        // are stored in capitals.
        f.type("sifrob", u"b2"_s);  // a code in use, refused as the box is left
        QCOMPARE(f.messages(), QStringList{u"Poruka!: Ne mozete uneti postojecu sifru robe"_s});
        QVERIFY(f.box("sifrob")->hasFocus());
        f.type("sifrob", u"c3"_s);
        QVERIFY(f.box("naziv")->hasFocus());
        f.type("naziv", u"kocioni disk"_s);
        f.type("jm", u"kom"_s);
        f.type("grupa", u"0009"_s);  // no such group: the focus stays
        QCOMPARE(f.messages().last(), u"Poruka!!!!: Zao mi je ali ne postoji takva grupa!"_s);
        QVERIFY(f.box("grupa")->hasFocus());
        f.box("grupa")->clear();
        // The stub list answers with group 0001 at once. The choice has to fill three places: the
        // code box, the name beside it and m.grupa.
        QTest::keyClick(f.box("grupa"), Qt::Key_F1);  // the group pick-list
        QCOMPARE(f.box("grupa")->text(), u"0001"_s);
        QCOMPARE(f.box("nazgru")->text(), u"FILTERI"_s);
        QCOMPARE(f.s.m.grupa, u"0001"_s);
        // A decimal comma is accepted, and the value is stored as 12.5. It is compared below as a
        // Decimal, so 12.5 and 12.50 would count as equal.
        f.type("rabat", u"12,5"_s);
        f.box("cenovnik")->setFocus();
        f.box("cenovnik")->selectAll();
        // The box starts with D, so it is emptied first. That way the refused x leaves it visibly
        // empty, and Tab then meets an empty box and may not leave it.
        QTest::keyClick(f.box("cenovnik"), Qt::Key_Backspace);
        QTest::keyClicks(f.box("cenovnik"), u"x"_s);  // only D or N
        QVERIFY(f.box("cenovnik")->text().isEmpty());
        QTest::keyClick(f.box("cenovnik"), Qt::Key_Tab);  // not left empty
        QVERIFY(f.box("cenovnik")->hasFocus());
        QTest::keyClicks(f.box("cenovnik"), u"n"_s);
        f.press("Prihvati");

        QCOMPARE(f.form.mode(), ui::RegisterForm::Mode::Browse);
        // The stored row shows the capitals, the picked group, the mark N in place of the starting
        // D, and the counter 41 + 1 = 42 padded to six digits.
        QCOMPARE(f.value(u"SELECT naziv || '/' || jm || '/' || grupa || '/' || cenovnik || '/' || sifra2 FROM roba WHERE sifrob = 'C3'"_s),
                 u"KOCIONI DISK/KOM/0001/N/000042"_s);
        QCOMPARE(Decimal::fromVariant(f.s.korvan->scalar(u"SELECT rabat FROM roba WHERE sifrob = 'C3'"_s)), Decimal::fromString(u"12.5"));
        // The counter must have moved on with the saved article, or the next one would get 42
        // again. The cast gives plain "42" whatever numeric form the engine returns.
        QCOMPARE(f.value(u"SELECT CAST(fiskal AS INTEGER) FROM parame"_s), u"42"_s);
        QCOMPARE(f.count(u"SELECT COUNT(DISTINCT magacin) FROM zalihe WHERE sifra = 'C3'"_s), 2);
        QCOMPARE(f.current(), u"C3"_s);
        QCOMPARE(f.box("sifra2")->text(), u"000042"_s);
        QCOMPARE(f.s.m.sifrob.trimmed(), u"C3"_s);
        // Only the code in use and the missing group gave a message; the refused letter and the
        // empty mark were turned back silently.
        QCOMPARE(f.messages().size(), 2);
    }

    // An article on document lines stays, with its stock rows and key words.
    void deleteOfAnArticleInUseIsRefused_data() { engines(); }
    void deleteOfAnArticleInUseIsRefused()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        const QString before = f.holding("A1");
        // The question is answered with "Da" and the refusal comes after it, so confirming doesn't
        // override the check for use. The message names the place where the article stands.
        answerModalWindow([&] { f.press("Brisanje"); }, [](QWidget *d) { QTest::mouseClick(button(d, u"Da"_s), Qt::LeftButton); });
        QCOMPARE(f.messages(), QStringList{u"Upozorenje: Artikal postoji u: kalkulacije i ne moze se obrisati!"_s});
        QCOMPARE(f.holding("A1"), before);
        QCOMPARE(f.grid()->model()->rowCount(), 2);

        // The question window took the activation, so the register must be active again before the
        // next key is sent to its grid.
        f.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        QTest::keyClick(f.grid(), Qt::Key_Down);
        answerModalWindow([&] { f.press("Brisanje"); }, [](QWidget *d) { QTest::mouseClick(button(d, u"Da"_s), Qt::LeftButton); });
        // B2 stood at 1/2/0/0, so all zeros means that its two stock rows went together with the
        // article.
        QCOMPARE(f.holding("B2"), u"0/0/0/0"_s);
        QCOMPARE(f.grid()->model()->rowCount(), 1);
    }

    // A code changed in "Ispravka" reaches the stock rows, lines and key
    // words; a code in use is refused and nothing changes.
    void codeChangeInAnEditMovesTheReferences_data() { engines(); }
    void codeChangeInAnEditMovesTheReferences()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.press("Ispravka");
        QVERIFY(!f.box("sifrob")->isReadOnly());
        f.type("sifrob", u"b2"_s);
        // An edit may change the code, but not to one in use. The refusal leaves the form in Edit
        // mode, so the next code can be typed without pressing "Ispravka" again. A1 still stands
        // at 1/2/1/1, so no table was changed part of the way.
        f.press("Prihvati");
        QCOMPARE(f.messages(), QStringList{u"Poruka!!!!: VEC POSTOJI TAKVA ROBA"_s});
        QCOMPARE(f.holding("A1"), u"1/2/1/1"_s);
        QCOMPARE(f.form.mode(), ui::RegisterForm::Mode::Edit);

        f.type("sifrob", u"a9"_s);
        f.press("Prihvati");
        QCOMPARE(f.form.mode(), ui::RegisterForm::Mode::Browse);
        QCOMPARE(f.holding("A1"), u"0/0/0/0"_s);
        // A9 now has exactly what A1 had, and A1 has nothing left: the rows were moved, not
        // copied.
        QCOMPARE(f.holding("A9"), u"1/2/1/1"_s);
        QCOMPARE(f.current(), u"A9"_s);
        // The changed code keeps its old number. Only a new article draws one from the counter.
        QCOMPARE(f.value(u"SELECT sifra2 FROM roba WHERE sifrob = 'A9'"_s), u"000001"_s);
    }

    // "Zamena sifara": F1 in a code box opens the goods pick-list, Enter takes
    // the article; "Uradi" moves every reference and closes the form.
    void codeReplacementThroughThePickList_data() { engines(); }
    void codeReplacementThroughThePickList()
    {
        QFETCH(data::Driver, driver);
        Goods g(driver);
        Zamena form(g.s);
        QCOMPARE(form.windowTitle(), u"Zamena sifara"_s);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto *stara = form.findChild<ui::CodeBox *>(u"stara"_s);
        auto *nova = form.findChild<ui::CodeBox *>(u"nova"_s);
        QVERIFY(stara->hasFocus());
        answerModalWindow([&] { QTest::keyClick(stara, Qt::Key_F1); },
                [](QWidget *list) {
                    // QVERIFY inside a lambda leaves only the lambda. The failure is recorded, but
                    // the code after answerModalWindow still runs.
                    QVERIFY(QTest::qWaitFor([list] { return QApplication::activeWindow() == list; }));
                    QCOMPARE(list->objectName(), u"roba"_s);
                    auto *grid = list->findChild<QTableView *>(u"grid"_s);
                    grid->setFocus();
                    QTest::keyClick(grid, Qt::Key_Down);
                    QTest::keyClick(grid, Qt::Key_Return);
                });
        // Taking the article fills the code box and also the session's code, name and unit, as
        // standing on it in the register does.
        QCOMPARE(stara->text(), u"B2"_s);
        QCOMPARE(g.s.m.sifrob, u"B2           "_s);
        QCOMPARE(g.s.m.nazrob, u"SVECICA"_s);
        QCOMPARE(g.s.m.jm, u"KOM"_s);
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }));  // back from the list

        // The new code must be free. a1 is in use, so a message comes and the focus stays; b5 is
        // free and is accepted without one.
        nova->setFocus();
        QTest::keyClicks(nova, u"a1"_s);
        QTest::keyClick(nova, Qt::Key_Return);  // in use
        QCOMPARE(g.prompts.messages.size(), size_t(1));
        QCOMPARE(g.prompts.messages[0].second, u"VEC POSTOJI TAKVA ROBA"_s);
        QVERIFY(nova->hasFocus());
        nova->selectAll();
        QTest::keyClicks(nova, u"b5"_s);
        QTest::keyClick(nova, Qt::Key_Return);
        QTest::mouseClick(button(&form, u"Uradi"_s), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(g.holding("B2"), u"0/0/0/0"_s);
        // B5 takes over the article and both stock rows of B2, which had no costing lines or key
        // words. The message count stays at 1, so a successful change is not announced.
        QCOMPARE(g.holding("B5"), u"1/2/0/0"_s);
        QCOMPARE(g.prompts.messages.size(), size_t(1));
    }

    // The register handed over as a pick-list: Enter in any column takes the
    // article, Esc leaves the last one the list stood on.
    void pickListHandsOverTheArticle()
    {
        Goods g(data::Driver::Sqlite);
        std::optional<data::RegisterRecord> row;
        answerModalWindow([&] { row = ui::PickLists::program().pick(u"roba"_s, nullptr); },
                [](QWidget *list) {
                    QVERIFY(QTest::qWaitForWindowActive(list));
                    auto *grid = list->findChild<QTableView *>(u"grid"_s);
                    grid->setFocus();
                    QTest::keyClick(grid, Qt::Key_Down);
                    // Two steps to the right put the cursor in another column, yet Enter must
                    // still return the whole row, so sifrob can be read from it.
                    QTest::keyClick(grid, Qt::Key_Right);
                    QTest::keyClick(grid, Qt::Key_Right);
                    QTest::keyClick(grid, Qt::Key_Return);
                });
        QVERIFY(row);
        QCOMPARE(row->text(u"sifrob"_s), u"B2"_s);
        QCOMPARE(g.s.m.nazrob, u"SVECICA"_s);

        answerModalWindow([&] { row = ui::PickLists::program().pick(u"roba"_s, nullptr); },
                [](QWidget *list) {
                    QVERIFY(QTest::qWaitForWindowActive(list));
                    // The key goes to the widget with the focus, as a real key press would, and
                    // has to close the list from there.
                    QTest::keyClick(list->focusWidget(), Qt::Key_Escape);
                });
        QVERIFY(!row);
        // After the first pick the session held B2. The second list opens on A1 and puts that into
        // m.sifrob, and Esc returns no row but doesn't bring B2 back. A caller must therefore test
        // the returned row, not the session.
        QCOMPARE(g.s.m.sifrob.trimmed(), u"A1"_s);  // the list stood on its first article
    }

    // Both searches, each with its own box; the code search leaves its find in m.sifrob.
    void searchesByNameAndByCode()
    {
        Fixture f(data::Driver::Sqlite);
        // Both articles are added while the register is already open, so the searches must also
        // find rows that weren't there when it opened.
        f.article("A3", "FILTER VAZDUHA", "");
        f.article("A4", "FILTER ULJA", "");
        Roba &form = f.form;
        const auto current = [&] { return form.currentRow() ? form.currentRow()->text(u"sifrob"_s) : u"-"_s; };
        QTest::keyClicks(form.findChild<QLineEdit *>(u"trazi"_s), u"filter"_s);
        QStringList rows;
        // By name the matches are FILTER ULJA (A1 and A4) and FILTER VAZDUHA (A3). Each press goes
        // to a later name, which gives A1, then A3; the third finds nothing more and leaves no
        // current row, and the fourth begins again from the start.
        for (int press = 0; press < 4; ++press) {
            QTest::mouseClick(form.findChild<QPushButton *>(u"trazidugme"_s), Qt::LeftButton);
            rows << current();
        }
        // the equal name is passed over
        QCOMPARE(rows, (QStringList{u"A1"_s, u"A3"_s, u"-"_s, u"A1"_s}));

        auto *code = form.findChild<QLineEdit *>(u"trazisifru"_s);
        code->setFocus();
        // The digit 4 alone finds A4, so the code search also matches inside a code. In code order
        // the rows are A1, A3, A4, B2, which puts A4 in row 2.
        QTest::keyClicks(code, u"4"_s);
        QTest::mouseClick(form.findChild<QPushButton *>(u"trazisifrudugme"_s), Qt::LeftButton);
        QCOMPARE(current(), u"A4"_s);
        QCOMPARE(f.s.m.sifrob.trimmed(), u"A4"_s);
        QCOMPARE(form.findChild<QTableView *>(u"grid"_s)->currentIndex().row(), 2);  // code order

        // the name header orders by name and stays on the article
        QHeaderView *header = form.findChild<QTableView *>(u"grid"_s)->horizontalHeader();
        // Clicks five pixels inside the second column's header. By name A1 and A4 come first with
        // equal names, so A4 moves from row 2 to row 1 while it stays the current article.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionPosition(1) + 5, 5));
        QCOMPARE(current(), u"A4"_s);
        QCOMPARE(form.findChild<QTableView *>(u"grid"_s)->currentIndex().row(), 1);
    }

    // "Lista robe bez slike" and "Export u excel" of the name check: the
    // spreadsheets in the export folder, field names in the first row.
    void exportsOpenAsSpreadsheets_data() { engines(); }
    void exportsOpenAsSpreadsheets()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        // This name carries what the name check tidies: leading blanks, a comma, a semicolon, a
        // double blank and quotes. It becomes STOP- LAMPA- LEVA ZA TRAKTOR IMT 539, with the marks
        // turned into "- " and the quotes dropped.
        f.s.korvan->exec(u"UPDATE roba SET naziv = '  STOP, LAMPA;  \"LEVA\" ZA TRAKTOR IMT 539' WHERE sifrob = 'B2'"_s);
        f.article("C3", "STOP- LAMPA- LEVA ZA TRAKTOR IMT 560", "");
        // An article's picture is its code followed by x.jpg in the work folder. Only A1 has one,
        // so it alone is missing from the list of articles without a picture.
        writePicture(QDir(f.inst.workFolder()).filePath(u"A1x.jpg"_s), Qt::red);
        const QString folder = QDir(f.inst.startFolder()).filePath(u"izvoz"_s);
        QDir().mkpath(folder);
        f.s.settings.izvozFolder = folder;

        f.press("Lista robe bez slike");
        QCOMPARE(sheetTexts(QDir(folder).filePath(u"nemaslike.xlsx"_s)), (QStringList{u"sifrob"_s, u"B2"_s, u"C3"_s}));
        // The export also writes its finding to the article: D for a picture found, N for none.
        QCOMPARE(f.value(u"SELECT slika FROM roba WHERE sifrob = 'A1'"_s), u"D"_s);
        QCOMPARE(f.value(u"SELECT slika FROM roba WHERE sifrob = 'B2'"_s), u"N"_s);

        answerModalWindow([&] { f.press("Provera naziva artikala"); },
                [&](QWidget *w) {
                    QVERIFY(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
                    QCOMPARE(w->objectName(), u"istinaz"_s);
                    // B2 and C3 are listed because, once tidied and without the number at the end,
                    // their names are equal. A1 has no such partner and stays out.
                    QCOMPARE(w->findChild<QTableView *>(u"grid"_s)->model()->rowCount(), 2);
                    QTest::mouseClick(button(w, u"Export u excel"_s), Qt::LeftButton);
                    // The export leaves the window open, so the user can still go from the list to
                    // an article.
                    QVERIFY(w->isVisible());
                    auto *list = w->findChild<QTableView *>(u"grid"_s);
                    list->setFocus();
                    QTest::keyClick(list, Qt::Key_Down);
                    QTest::keyClick(list, Qt::Key_Return);
                });
        QCOMPARE(f.value(u"SELECT naziv FROM roba WHERE sifrob = 'B2'"_s), u"STOP- LAMPA- LEVA ZA TRAKTOR IMT 539"_s);
        QCOMPARE(sheetTexts(QDir(folder).filePath(u"istinaz.xlsx"_s)),
                 (QStringList{u"sifra|naziv"_s, u"B2|STOP- LAMPA- LEVA ZA TRAKTOR IMT"_s, u"C3|STOP- LAMPA- LEVA ZA TRAKTOR IMT"_s}));
        // Enter on the second row: the first article whose name is the listed one or after it
        QCOMPARE(f.current(), u"B2"_s);
        QCOMPARE(f.form.focusWidget(), f.grid());
        QVERIFY(f.messages().isEmpty());
    }

    // Key words of the panel: stored once, refused twice; "Izmeni" and
    // "Obrisi"; kopikljuc replaces the words of the current article.
    void keyWords_data() { engines(); }
    void keyWords()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        // Reads the words from the database in the order they were stored, so the checks don't
        // depend on what the panel shows.
        const auto words = [&](const char *code) {
            QStringList out;
            QSqlQuery q = f.s.korvan->exec(u"SELECT rec FROM kljucne WHERE sifrob = ? ORDER BY id"_s, {QString::fromLatin1(code)});
            while (q.next())
                out << q.value(0).toString();
            return out;
        };
        f.pressNamed("unosreci");
        QVERIFY(f.box("rec")->hasFocus());
        QTest::keyClicks(f.box("rec"), u"filter"_s);
        // Enter stores the word in capitals, locks the box again and gives the focus back to the
        // grid. A further word needs unosreci once more.
        QTest::keyClick(f.box("rec"), Qt::Key_Return);
        QCOMPARE(words("A1"), (QStringList{u"ULJE"_s, u"FILTER"_s}));
        QVERIFY(f.box("rec")->isReadOnly());
        QVERIFY(f.grid()->hasFocus());
        f.box("rec")->setFocus();  // through the read-only box again: nothing stored
        f.grid()->setFocus();
        // ulje equals the stored ULJE once it is in capitals, so it is refused with a message and
        // the article keeps its two words.
        f.pressNamed("unosreci");
        QTest::keyClicks(f.box("rec"), u"ulje"_s);
        QTest::keyClick(f.box("rec"), Qt::Key_Return);
        QCOMPARE(f.messages(), QStringList{u"Obratite paznju!!!: Vec postoji ta kljucna rec!!!"_s});
        QCOMPARE(words("A1"), (QStringList{u"ULJE"_s, u"FILTER"_s}));

        auto *list = f.box<QTableView>("reci");
        list->setCurrentIndex(list->model()->index(1, 0));
        QCOMPARE(f.box("rec")->text(), u"FILTER"_s);
        // The change goes into the same row: FILTERI stays second in id order, so it wasn't
        // deleted and added anew.
        f.pressNamed("izmenireci");
        f.box("rec")->selectAll();
        QTest::keyClicks(f.box("rec"), u"filteri"_s);
        QTest::keyClick(f.box("rec"), Qt::Key_Return);
        QCOMPARE(words("A1"), (QStringList{u"ULJE"_s, u"FILTERI"_s}));
        list->setCurrentIndex(list->model()->index(0, 0));
        f.pressNamed("obrisireci");
        QCOMPARE(words("A1"), QStringList{u"FILTERI"_s});

        QTest::keyClick(f.grid(), Qt::Key_Down);  // B2
        // The word is put straight into the table so that B2 has something to lose. After the copy
        // only A1's FILTERI is left, which shows that the target's words are replaced, not added
        // to.
        f.s.korvan->exec(u"INSERT INTO kljucne (sifrob, rec) VALUES ('B2', 'STARA')"_s);
        answerModalWindow([&] { f.press("Kopiranje kljucnih reci"); },
                [](QWidget *w) {
                    QVERIFY(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
                    QCOMPARE(w->objectName(), u"kopikljuc"_s);
                    // The target is filled in from the register's current article; only the source
                    // has to be typed.
                    QCOMPARE(w->findChild<QLineEdit *>(u"cilj"_s)->text(), u"B2"_s);
                    QTest::keyClicks(w->findChild<QLineEdit *>(u"izvor"_s), u"A1"_s);
                    QTest::mouseClick(button(w, u"Prihvati"_s), Qt::LeftButton);
                });
        QCOMPARE(words("B2"), QStringList{u"FILTERI"_s});
        // The panel must have read the words again after the window closed, since they were
        // changed outside it.
        QCOMPARE(f.box<QTableView>("reci")->model()->rowCount(), 1);
    }

    // The small picture of the article, or the logo; a click shows it larger.
    void pictureOrLogo()
    {
        Goods g(data::Driver::Sqlite);
        const QDir work(g.inst.workFolder());
        // The pictures are written before the form is built, because it looks for the first
        // article's picture as it opens. dravokest.jpg is the logo shown for an article without
        // one.
        writePicture(work.filePath(u"dravokest.jpg"_s), Qt::blue);
        writePicture(work.filePath(u"B2x.jpg"_s), Qt::red);
        Roba form(g.s);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto *picture = form.findChild<SlikaRobe *>(u"slika"_s);
        QCOMPARE(picture->file(), work.filePath(u"dravokest.jpg"_s));  // A1 has none
        QVERIFY(!picture->pixmap().isNull());
        QString shown;
        answerModalWindow([&] { QTest::mouseClick(picture, Qt::LeftButton); },
                [&](QWidget *w) {
                    // The file name is copied out while the window is still open; the check comes
                    // after the modal window has closed.
                    shown = static_cast<Slika1 *>(w)->file();
                    QTest::keyClick(w, Qt::Key_Escape);
                });
        QCOMPARE(shown, work.filePath(u"dravokest.jpg"_s));
        QTest::keyClick(form.findChild<QTableView *>(u"grid"_s), Qt::Key_Down);
        QCOMPARE(picture->file(), work.filePath(u"B2x.jpg"_s));
    }

    // A vehicle saved in "Vozila" belongs to the article current when the
    // form opened; its code is drawn as it is saved.
    void vehicleBelongsToTheArticleItWasOpenedFrom_data() { engines(); }
    void vehicleBelongsToTheArticleItWasOpenedFrom()
    {
        QFETCH(data::Driver, driver);
        Goods g(driver);
        g.s.m.sifrob = u"A1           "_s;
        {
            Vozila form(g.s);
            QCOMPARE(form.windowTitle(), u"Vozila"_s);
            form.show();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QVERIFY(form.findChild<QLineEdit *>(u"trazi"_s)->hasFocus());
            QTest::mouseClick(button(&form, u"Unos"_s), Qt::LeftButton);
            // With no vehicles stored, the new one is offered the number 000001 and today's date,
            // and the focus goes straight to the date.
            QCOMPARE(form.findChild<QLineEdit *>(u"vozilo"_s)->text(), u"000001"_s);
            QCOMPARE(form.findChild<ui::DateBox *>(u"datnab"_s)->date(), QDate::currentDate());
            QVERIFY(form.findChild<ui::DateBox *>(u"datnab"_s)->hasFocus());
            QTest::keyClicks(form.findChild<QLineEdit *>(u"sasija"_s), u"zfa123"_s);
            QTest::mouseClick(button(&form, u"Prihvati"_s), Qt::LeftButton);
            QCOMPARE(g.value(u"SELECT vozilo || '/' || sifrob || '/' || sasija FROM vozila"_s), u"000001/A1/ZFA123"_s);
            QCOMPARE(g.s.korvan->scalar(u"SELECT datnab FROM vozila"_s).toDate(), QDate::currentDate());
        }
        g.s.m.sifrob = u"B2           "_s;
        Vozila form(g.s);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClicks(form.findChild<QLineEdit *>(u"trazi"_s), u"zfa"_s);  // the chassis number begins with it
        QTest::mouseClick(form.findChild<QPushButton *>(u"trazidugme"_s), Qt::LeftButton);
        QCOMPARE(form.currentRow()->text(u"vozilo"_s), u"000001"_s);
        QTest::mouseClick(button(&form, u"Ispravka"_s), Qt::LeftButton);
        // Nothing is typed between "Ispravka" and "Prihvati", yet the vehicle moves from A1 to B2:
        // saving writes the article the form was opened with over the stored one.
        QTest::mouseClick(button(&form, u"Prihvati"_s), Qt::LeftButton);
        QCOMPARE(g.value(u"SELECT sifrob FROM vozila"_s), u"B2"_s);
        QTest::mouseClick(button(&form, u"Preuzmi"_s), Qt::LeftButton);
        QCOMPARE(g.s.m.vozilo, u"000001"_s);
        QVERIFY(g.prompts.messages.empty());
    }

    // "Sklopovi": the components of one assembly, loaded with their names
    // anew, changed in the form and written back as a whole.
    void assemblyIsWrittenBackAsAWhole_data() { engines(); }
    void assemblyIsWrittenBackAsAWhole()
    {
        QFETCH(data::Driver, driver);
        Goods g(driver);
        g.article("C3", "KLIP", "");
        // The stored name is out of date on purpose. The list must show SVECICA from the goods
        // table instead of STARO IME.
        g.s.korvan->exec(u"INSERT INTO sklop (sklop, element, naziv, kolicina) VALUES ('A1', 'B2', 'STARO IME', 1)"_s);
        Sklop form(g.s);
        QCOMPARE(form.windowTitle(), u"Sklopovi"_s);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const auto box = [&](const char *name) { return form.findChild<QLineEdit *>(QString::fromLatin1(name)); };
        // Unlike the type() of Fixture this one doesn't select the old text, so a box that already
        // holds something must be cleared or selected first, as is done below.
        const auto type = [&](const char *name, const QString &text) {
            QTest::keyClicks(box(name), text);
            QTest::keyClick(box(name), Qt::Key_Return);
        };
        QVERIFY(!button(&form, u"Unos"_s)->isEnabled());  // no assembly yet
        type("sklop", u"a1"_s);
        QVERIFY(box("sklop")->isReadOnly());
        QCOMPARE(box("nazivsklopa")->text(), u"FILTER ULJA"_s);
        QCOMPARE(box("jmsklopa")->text(), u"KOM"_s);
        auto *list = form.findChild<QTableView *>(u"delovi"_s);
        QCOMPARE(list->model()->index(0, 1).data().toString(), u"SVECICA"_s);

        QTest::mouseClick(button(&form, u"Unos"_s), Qt::LeftButton);
        // An unknown component is refused with a message and keeps the focus, so no line can be
        // built on a code that isn't in the goods table.
        type("element", u"x9"_s);
        QCOMPARE(g.prompts.messages.size(), size_t(1));
        QCOMPARE(g.prompts.messages[0].second, u"Zao mi je ali takva roba ne postoji"_s);
        QVERIFY(box("element")->hasFocus());
        box("element")->clear();
        type("element", u"c3"_s);
        QCOMPARE(box("nazivdela")->text(), u"KLIP"_s);
        box("kolicina")->selectAll();
        // Enter in the quantity box completes the line: the list grows to two, 2,5 is shown as
        // 2.500, and the box is locked again.
        type("kolicina", u"2,5"_s);
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(list->model()->index(1, 2).data().toString(), u"2.500"_s);
        QVERIFY(box("kolicina")->isReadOnly());

        list->setCurrentIndex(list->model()->index(0, 0));
        answerModalWindow([&] { QTest::mouseClick(button(&form, u"Brisanje"_s), Qt::LeftButton); },
                [](QWidget *d) { QTest::mouseClick(button(d, u"Da"_s), Qt::LeftButton); });
        QCOMPARE(list->model()->rowCount(), 1);
        // The table and the list both hold one line now, but different ones: the table still has
        // B2 and the list has C3. That is why the last check compares the content and not the
        // number.
        QCOMPARE(g.count(u"SELECT COUNT(*) FROM sklop"_s), 1);  // nothing written yet
        QTest::mouseClick(button(&form, u"Upisi u bazu"_s), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        // The old B2 line is gone and C3 is stored with its current name. The quantity is
        // multiplied by ten and cast, 2.5 to 25, so the text doesn't depend on how an engine
        // writes decimals.
        QCOMPARE(g.value(u"SELECT sklop || '/' || element || '/' || naziv || '/' || CAST(kolicina * 10 AS INTEGER) FROM sklop"_s),
                 u"A1/C3/KLIP/25"_s);
    }
};

// The program's own application object is built first, since widgets need one to exist. The result
// of qExec becomes the exit code, so failed tests give a value other than 0.
int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestRoba t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_roba.moc"
