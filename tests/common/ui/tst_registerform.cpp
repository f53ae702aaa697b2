/*
 * Drives a register window with synthetic clicks and keys, then checks the boxes, the grid, the
 * stored rows and what the window reported. A Fixture makes a test database for one engine,
 * installs the schema, inserts the rows and opens the window last, so the window starts on
 * finished data. Groups records messages, found names and taken rows in lists that the tests
 * compare whole, so an extra report fails as surely as a missing one. Tests with a _data slot run
 * on both engines, the others on SQLite alone.
 */
#include "common/ui/checkedbox.h"
#include "common/ui/linesbox.h"
#include "common/ui/picklists.h"
#include "common/ui/registerform.h"
#include "common/ui/registermodel.h"
#include "common/ui/valuedelegate.h"
#include "testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// Lets QTest carry the driver in a QVariant, which addColumn and QFETCH both depend on.
Q_DECLARE_METATYPE(data::Driver)

using namespace Qt::StringLiterals;

namespace {

// The widths and tags matter to the tests: the 20 characters of opis set where typed text is cut
// off, and the fields named in the tags are the ones the descriptions below order and search by.
const char *kSchema = R"(
table grp
  grupa  C 4
  naziv  C 30
  tag grupa unique
  tag naziv

table art
  sifra    C 6
  naziv    C 30
  datum    D
  cena     N 12,2
  aktivan  L
  grupa    C 4
  opis     C 20
  tag sifra unique
  tag naziv
)";

ui::RegisterDescription groups()
{
    // The code is marked as typed, so a new entry offers a number but leaves the box open to
    // change. The duplicate message is compared word for word in typedCodeInUseIsRefused.
    return {
        .name = u"grupe"_s,
        .title = u"Robne grupe"_s,
        .table = u"grp"_s,
        .code = {.field = u"grupa"_s, .caption = u"Grupa:"_s, .tag = u"grupa"_s, .typed = true,
                 .duplicateMessage = u"Ne mozete uneti postojecu sifru grupe!"_s},
        .columns = {{u"grupa"_s, u"Grupa"_s, u"grupa"_s, true}, {u"naziv"_s, u"Naziv"_s, u"naziv"_s}},
        .fields = {{.name = u"naziv"_s, .caption = u"Naziv:"_s}},
        .search = {u"naziv"_s, u"naziv"_s, u"Grupa:"_s},
    };
}

// Articles, with a box of every kind.
ui::RegisterDescription articles()
{
    using Kind = ui::RegisterField::Kind;
    // The grid columns and the boxes differ on purpose: grupa and opis have a box but no column.
    // The pick-list name "grupe" has to match the name under which boxesOfEveryKind adds its list.
    return {
        .name = u"artikli"_s,
        .title = u"Artikli"_s,
        .table = u"art"_s,
        .code = {.field = u"sifra"_s, .caption = u"Sifra:"_s, .tag = u"sifra"_s},
        .columns = {{u"sifra"_s, u"Sifra"_s, u"sifra"_s, true}, {u"naziv"_s, u"Naziv"_s, u"naziv"_s},
                    {u"datum"_s, u"Datum"_s}, {u"cena"_s, u"Cena"_s}, {u"aktivan"_s, u"Aktivan"_s}},
        .fields = {{.name = u"naziv"_s, .caption = u"Naziv:"_s},
                   {.name = u"datum"_s, .caption = u"Datum:"_s, .kind = Kind::Date},
                   {.name = u"cena"_s, .caption = u"Cena:"_s, .kind = Kind::Number},
                   {.name = u"aktivan"_s, .caption = u"Aktivan:"_s, .kind = Kind::Logical},
                   {.name = u"grupa"_s, .caption = u"Grupa:"_s, .kind = Kind::Code, .pickList = u"grupe"_s},
                   {.name = u"opis"_s, .caption = u"Opis:"_s, .kind = Kind::Lines}},
        .search = {u"naziv"_s, u"naziv"_s, u"Naziv:"_s},
    };
}

// A register that keeps what it handed over and showed.
class Groups : public ui::RegisterForm {
public:
    // A search that runs out adds an empty string to found, so its length counts searches and not
    // hits.
    QStringList messages, found, taken;
    explicit Groups(data::Database &db, ui::RegisterDescription d = groups()) : RegisterForm(db, std::move(d)) {}

protected:
    // The base version is not called, so a refusal ends up in the list and the test carries on to
    // inspect the window.
    void message(const QString &, const QString &text) override { messages << text; }
    void nameFound(const QString &name) override { found << name; }
    void takenOver(const data::RegisterRecord &row) override { taken << row.text(QStringLiteral("grupa")); }
};

// `count` articles "000001", "000002", ... named ARTIKAL and a number that
// does not follow the code, written many rows to a statement.
void addArticles(data::Database &db, int count)
{
    // Each row binds two values, so a full statement carries 1000. Both engines limit the bound
    // values of one statement, so raise this with care.
    constexpr int kBatch = 500;
    // One transaction spans all batches: 50,000 rows take 100 statements but a single commit.
    data::Transaction tx(db);
    for (int from = 0; from < count; from += kBatch) {
        // The last batch may be short: 1200 rows go in as 500, 500 and 200. A count of zero skips
        // the loop, and with it the division by count below.
        const int rows = std::min(kBatch, count - from);
        QVariantList binds;
        // 7919 is prime, so unless count is a multiple of it each number from 0 to count - 1 comes
        // up exactly once. With 50,000 rows, code 000002 gets 07919 and code 000008 gets 55433 -
        // 50000 = 05433. The LL keeps the product from overflowing an int at larger counts.
        for (int i = from; i < from + rows; ++i)
            binds << QString::number(i + 1).rightJustified(6, u'0')
                  << u"ARTIKAL "_s + QString::number((i * 7919LL) % count).rightJustified(5, u'0');
        // Three rows give "(?, ?), (?, ?), (?, ?)", so binds must hold code then name, row after
        // row.
        db.exec(u"INSERT INTO art (sifra, naziv) VALUES "_s + QStringList(rows, u"(?, ?)"_s).join(u", "_s), binds);
    }
    tx.commit();
}

// Member order matters: members are destroyed in reverse, so the form goes before the connection
// it uses, and the connection before the test database.
struct Fixture {
    testsupport::TestDatabase tdb;
    std::unique_ptr<data::Database> db;
    std::unique_ptr<Groups> form;
    Fixture(data::Driver d, const QList<std::pair<const char *, const char *>> &rows,
            const std::function<void(data::Database &)> &fill = {}, ui::RegisterDescription desc = groups())
        : tdb(d), db(tdb.connect())
    {
        // The schema comes first because the inserts below need its tables.
        db->install(data::Schema::parse(QString::fromLatin1(kSchema), QStringLiteral("test")));
        for (const auto &[code, name] : rows)
            db->exec(QStringLiteral("INSERT INTO grp (grupa, naziv) VALUES (?, ?)"),
                     {QString::fromLatin1(code), QString::fromLatin1(name)});
        // An empty std::function throws when called, and most tests pass none.
        if (fill)
            fill(*db);
        // Made after all the inserts, so the first page and the first current row already include
        // them.
        form = std::make_unique<Groups>(*db, std::move(desc));
        form->show();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("register not active");
    }
    // box<QCheckBox>("aktivan") comes here, while a plain box("naziv") prefers the non-template
    // overload below. Either returns null when no child has that name and type.
    template <class W = QLineEdit>
    W *box(const char *name) const { return form->findChild<W *>(QString::fromLatin1(name)); }
    // The cast is unchecked and relies on the grid showing the register's own model, with no proxy
    // in between.
    ui::RegisterModel *model() const { return static_cast<ui::RegisterModel *>(grid()->model()); }
    QString stored(const QString &sql) const { return db->scalar(sql).toString(); }
    QLineEdit *box(const char *name) const { return form->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QTableView *grid() const { return form->findChild<QTableView *>(QStringLiteral("grid")); }
    // Matches the whole caption exactly, and press() clicks whatever is returned, so a renamed
    // button has to be renamed in the tests too.
    QPushButton *button(const char *text) const
    {
        for (QPushButton *b : form->findChildren<QPushButton *>())
            if (b->text() == QString::fromLatin1(text))
                return b;
        return nullptr;
    }
    void press(const char *text) const { QTest::mouseClick(button(text), Qt::LeftButton); }
    // "-" stands for no current row, which keeps it apart from a row whose code is empty.
    QString current() const
    {
        const std::optional<data::RegisterRecord> r = form->currentRow();
        return r ? r->text(QStringLiteral("grupa")) : QStringLiteral("-");
    }
};

void engines()
{
    // The column name and type must match QFETCH(data::Driver, driver) in the tests. Each row
    // added here runs the test once more, under the row's name.
    QTest::addColumn<data::Driver>("driver");
    QTest::newRow("sqlite") << data::Driver::Sqlite;
    QTest::newRow("postgres") << data::Driver::Postgres;
}

}  // namespace

// QTest pairs a slot with the one of the same name ending in _data. Each test builds its own
// Fixture, so rows do not carry over from one to the next.
class TestRegisterForm : public QObject {
    Q_OBJECT
private slots:
    void typedCodeInUseIsRefused_data() { engines(); }
    void typedCodeInUseIsRefused()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver, {{"0002", "BETA"}, {"0001", "ALFA"}});
        f.press("Unos");
        // One past the highest code. The rows went in as 0002, 0001, so counting on from the last
        // one inserted would have offered 0002.
        QCOMPARE(f.box("grupa")->text(), QStringLiteral("0003"));
        QVERIFY(!f.box("grupa")->isReadOnly());
        QVERIFY(f.box("grupa")->hasFocus());
        f.box("grupa")->clear();
        QTest::keyClicks(f.box("grupa"), QStringLiteral("0002"));
        QTest::keyClicks(f.box("naziv"), QStringLiteral("gama"));
        f.press("Prihvati");
        QCOMPARE(f.form->messages, QStringList{QStringLiteral("Ne mozete uneti postojecu sifru grupe!")});
        QCOMPARE(f.form->mode(), ui::RegisterForm::Mode::New);  // the entry stays as typed
        // The refusal also moves the grid to the row that already owns the code.
        QCOMPARE(f.current(), QStringLiteral("0002"));
        QCOMPARE(f.box("naziv")->text(), QStringLiteral("GAMA"));
        QVERIFY(f.box("grupa")->hasFocus());

        f.box("grupa")->clear();
        QTest::keyClicks(f.box("grupa"), QStringLiteral("0007"));
        f.press("Prihvati");
        QCOMPARE(f.form->mode(), ui::RegisterForm::Mode::Browse);
        QCOMPARE(f.current(), QStringLiteral("0007"));
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT naziv FROM grp WHERE grupa = '0007'")).toString(), QStringLiteral("GAMA"));
        // Two rows from the fixture and 0007: the refused attempt left nothing behind.
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM grp")).toInt(), 3);
    }

    // Fresh and repeated searches by part of the name, in name order.
    void searchByPartOfTheName_data() { engines(); }
    void searchByPartOfTheName()
    {
        QFETCH(data::Driver, driver);
        // In name order these are AKO, AKO, KOTAO, MAKOVI, ZETA. KOTAO has the letters but not
        // "AKO" in a row, so the matches are 0003, 0004 and 0002, the last with the text inside
        // the name.
        Fixture f(driver, {{"0001", "ZETA"}, {"0002", "MAKOVI"}, {"0003", "AKO"}, {"0004", "AKO"}, {"0005", "KOTAO"}});
        QVERIFY(f.box("trazi")->hasFocus());
        QTest::keyClicks(f.box("trazi"), QStringLiteral("ako"));
        QCOMPARE(f.box("trazi")->text(), QStringLiteral("AKO"));
        QStringList rows;
        for (int press = 0; press < 4; ++press) {
            f.press("Trazi");
            rows << f.current();
        }
        // the second AKO is skipped; past the last match there is no current row
        QCOMPARE(rows, (QStringList{QStringLiteral("0003"), QStringLiteral("0002"), QStringLiteral("-"), QStringLiteral("0003")}));
        // The hook runs for the failed search as well, with an empty name, and the fourth press
        // begins again at the top.
        QCOMPARE(f.form->found, (QStringList{QStringLiteral("AKO"), QStringLiteral("MAKOVI"), QString(), QStringLiteral("AKO")}));
        QCOMPARE(f.form->focusWidget(), f.grid());

        // leaving the search box starts afresh
        f.press("Trazi");
        QCOMPARE(f.current(), QStringLiteral("0002"));
        // Focus goes into the box and out again with the text unchanged. Without this, the next
        // press would continue past MAKOVI and find nothing.
        f.box("trazi")->setFocus();
        QVERIFY(f.box("trazi")->hasFocus());
        f.grid()->setFocus();
        f.press("Trazi");
        QCOMPARE(f.current(), QStringLiteral("0003"));

        // the code header orders by code again; Enter in the code column takes the row over
        QHeaderView *header = f.grid()->horizontalHeader();
        // The click goes to the viewport, since that is the widget of a header that receives the
        // mouse. Five pixels in lands inside the section, clear of the edge used for resizing.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionPosition(0) + 5, 5));
        QCOMPARE(f.grid()->model()->index(0, 1).data().toString(), QStringLiteral("ZETA"));
        // Reordering puts the current row at the top instead of staying on 0003, so one Down below
        // reaches 0002.
        QCOMPARE(f.current(), QStringLiteral("0001"));
        QTest::keyClick(f.grid(), Qt::Key_Down);
        QTest::keyClick(f.grid(), Qt::Key_Return);
        QCOMPARE(f.form->taken, QStringList{QStringLiteral("0002")});
        QVERIFY(!f.form->isVisible());
    }

    // A register of 50,000 rows opens reading one page, and the search by part
    // of a name finds its row far down the list without reading the rest.
    void aLargeRegisterOpensAndFinds_data() { engines(); }
    void aLargeRegisterOpensAndFinds()
    {
        QFETCH(data::Driver, driver);
        constexpr int kRows = 50000;
        // The lambda can use kRows without capturing it because it is a constexpr passed by value.
        Fixture f(driver, {}, [](data::Database &db) { addArticles(db, kRows); }, articles());
        QCOMPARE(f.model()->rowCount(), kRows);
        // The full row count is known although at most two pages of rows have been read.
        QVERIFY(f.model()->rowsRead() <= 2 * ui::RegisterModel::kPage);
        QCOMPARE(f.box("sifra")->text(), u"000001"_s);

        QTest::keyClicks(f.box("trazi"), u"4321"_s);
        QStringList names;
        for (int press = 0; press < 3; ++press) {
            f.press("Trazi");
            names << f.form->currentRow()->text(u"naziv"_s);
        }
        // The text also occurs in 34321, 43210 to 43219 and 44321, but these come later in name
        // order.
        QCOMPARE(names, (QStringList{u"ARTIKAL 04321"_s, u"ARTIKAL 14321"_s, u"ARTIKAL 24321"_s}));
        // The names use each number from 00000 to 49999 once, so a row's place in name order,
        // counted from zero, is the number in its name.
        QCOMPARE(f.grid()->currentIndex().row(), 24321);  // its place in name order
        QCOMPARE(f.grid()->currentIndex().data().toString(), f.form->currentRow()->text(u"sifra"_s));
        QVERIFY(f.model()->rowsRead() <= 4 * ui::RegisterModel::kPage);
    }

    // Two workstations edit one row: the second save is told and nothing is lost.
    void anEditDoesNotOverwriteAnotherWorkstationsSave_data() { engines(); }
    void anEditDoesNotOverwriteAnotherWorkstationsSave()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver, {{"0001", "ALFA"}, {"0002", "BETA"}});
        f.press("Ispravka");
        f.box("naziv")->selectAll();
        QTest::keyClicks(f.box("naziv"), u"moja"_s);

        // A second connection to the same database plays the other workstation. It saves after the
        // edit began, so the form still works from ALFA.
        auto other = f.tdb.connect();
        other->install(data::Schema::parse(QString::fromLatin1(kSchema), QStringLiteral("test")));
        other->exec(u"UPDATE grp SET naziv = 'NJIHOVA' WHERE grupa = '0001'"_s);

        f.press("Prihvati");
        QCOMPARE(f.form->messages.size(), 1);
        QVERIFY2(f.form->messages[0].startsWith(u"Drugi korisnik je u medjuvremenu izmenio ovaj slog (Naziv)."_s),
                 qPrintable(f.form->messages[0]));
        QCOMPARE(f.stored(u"SELECT naziv FROM grp WHERE grupa = '0001'"_s), u"NJIHOVA"_s);
        QCOMPARE(f.form->mode(), ui::RegisterForm::Mode::Edit);  // what was typed is still there
        QCOMPARE(f.box("naziv")->text(), u"MOJA"_s);
        // The refused save has brought the other value into the grid while the box keeps the typed
        // one, so the user sees both before pressing again.
        QCOMPARE(f.grid()->model()->index(0, 1).data().toString(), u"NJIHOVA"_s);

        f.press("Prihvati");  // written now, knowingly over the other save
        QCOMPARE(f.form->messages.size(), 1);
        QCOMPARE(f.form->mode(), ui::RegisterForm::Mode::Browse);
        QCOMPARE(f.stored(u"SELECT naziv FROM grp WHERE grupa = '0001'"_s), u"MOJA"_s);
        // Overwriting reached the edited row alone.
        QCOMPARE(f.stored(u"SELECT naziv FROM grp WHERE grupa = '0002'"_s), u"BETA"_s);
    }

    // Dates, numbers, logicals and codes: shown from the row, typed and written.
    void boxesOfEveryKind()
    {
        Fixture f(data::Driver::Sqlite, {}, [](data::Database &db) {
            db.exec(u"INSERT INTO art (sifra, naziv, datum, cena, aktivan, grupa) VALUES ('000001', 'ULJE', ?, 1234.5, 1, '0001')"_s,
                    {QDate(2026, 3, 1)});
        }, articles());
        QVERIFY(qobject_cast<ui::ValueDelegate *>(f.grid()->itemDelegate()));
        QCOMPARE(f.box("datum")->text(), u"01.03.2026"_s);
        QCOMPARE(f.box("cena")->text(), u"1234.50"_s);
        QVERIFY(f.box("cena")->alignment() & Qt::AlignRight);
        QVERIFY(f.box<QCheckBox>("aktivan")->isChecked());
        QVERIFY(!f.box<QCheckBox>("aktivan")->isEnabled());

        // This list answers at once with group 0007 and opens no window. The registry is shared by
        // the whole program, so the entry is removed again after the save.
        ui::PickLists::program().add(u"grupe"_s, u"grupa"_s, [](QWidget *) {
            return std::optional(data::RegisterRecord{9, {{u"grupa"_s, u"0007"_s}, {u"naziv"_s, u"FILTERI"_s}}});
        });
        f.press("Ispravka");
        // Taking the focus first makes the previous box lose it, as with a real user, and
        // selecting all makes the typing replace the old text.
        auto retype = [&](const char *box, const QString &text) {
            f.box(box)->setFocus();
            f.box(box)->selectAll();
            QTest::keyClicks(f.box(box), text);
        };
        retype("datum", u"31.02.2026"_s);
        f.press("Prihvati");  // refused as the box is left, and nothing written
        QCOMPARE(f.form->messages, QStringList{u"Neispravan datum!"_s});
        QVERIFY(f.box("datum")->hasFocus());
        QCOMPARE(f.form->mode(), ui::RegisterForm::Mode::Edit);

        // A date may be typed without its dots and a number with a decimal comma. They are stored
        // as 2026-03-15 and 99.5, and shown as 15.03.2026 and 99.50.
        retype("datum", u"15032026"_s);
        retype("cena", u"99,5"_s);
        f.box<QCheckBox>("aktivan")->setFocus();
        QTest::keyClick(f.box<QCheckBox>("aktivan"), Qt::Key_Space);
        f.box("grupa")->setFocus();
        QTest::keyClick(f.box("grupa"), Qt::Key_F1);
        QCOMPARE(f.box("grupa")->text(), u"0007"_s);
        auto *opis = f.box<ui::LinesBox>("opis");
        opis->setFocus();
        QTest::keyClicks(opis, u"prvi red"_s);
        QTest::keyClick(opis, Qt::Key_Return);  // a new line, not the next box
        QTest::keyClicks(opis, u"drugi red i dalje"_s);
        QVERIFY(opis->hasFocus());
        f.press("Prihvati");
        ui::PickLists::program().remove(u"grupe"_s);
        // Still just the refused date from before: the second save raised no message.
        QCOMPARE(f.form->messages.size(), 1);
        QCOMPARE(f.form->mode(), ui::RegisterForm::Mode::Browse);
        // Joining with || gives null if any part is null, so this one comparison also proves that
        // all four fields were written.
        QCOMPARE(f.stored(u"SELECT datum || '/' || cena || '/' || aktivan || '/' || grupa FROM art"_s),
                 u"2026-03-15/99.5/0/0007"_s);
        QCOMPARE(f.box("datum")->text(), u"15.03.2026"_s);
        QCOMPARE(f.box("cena")->text(), u"99.50"_s);
        // "prvi red" takes 8, the line break 1 and "drugi red i" 11, which makes 20, so " dalje"
        // is dropped.
        QCOMPARE(f.stored(u"SELECT opis FROM art"_s), u"prvi red\ndrugi red i"_s);  // 20 characters at most
        QCOMPARE(opis->toPlainText(), u"prvi red\ndrugi red i"_s);
    }

    // Opened as a pick-list it waits, and hands back the row taken over.
    void pickListHandsBackTheRow()
    {
        Fixture f(data::Driver::Sqlite, {{"0001", "ALFA"}, {"0002", "BETA"}});
        // Closed so that it does not compete with the pick-list for the active window. The fixture
        // stays for its database.
        f.form->close();
        Groups pickList(*f.db);
        auto user = [&](std::initializer_list<Qt::Key> keys) {
            // pick() does not return until the window is done, so the keys are queued beforehand
            // and run inside its event loop. Copying an initializer_list does not copy its
            // elements; they last until the call to user() ends, which is after pick() returns.
            QTimer::singleShot(0, &pickList, [&pickList, keys] {
                if (!QTest::qWaitForWindowActive(&pickList) || !pickList.isModal()) {
                    pickList.close();  // the test fails below, it does not hang
                    return;
                }
                // The focus is looked up again for each key, because the key before may have moved
                // it.
                for (Qt::Key k : keys)
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &pickList, k);
            });
            return pickList.pick();
        };
        QVERIFY(!user({Qt::Key_Escape}));  // the search box has the focus; Esc leaves
        // Set while the window is hidden, so the grid has the focus when it opens again and Down
        // moves from 0001 to 0002.
        pickList.findChild<QTableView *>(u"grid"_s)->setFocus();
        const std::optional<data::RegisterRecord> row = user({Qt::Key_Down, Qt::Key_Return});
        QVERIFY(row);
        QCOMPARE(row->text(u"grupa"_s), u"0002"_s);
        // One entry after two openings: leaving with Esc took nothing over.
        QCOMPARE(pickList.taken, QStringList{u"0002"_s});
        QVERIFY(!pickList.isVisible());
    }

    void windowKeepsItsSizeAndPlace()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"prozori.ini"_s);
        Fixture f(data::Driver::Sqlite, {{"0001", "ALFA"}});
        f.form->close();
        QSize before;
        {
            // The inner scope destroys the first window before the second one is made, so the size
            // can only pass through the file.
            Groups first(*f.db);
            first.rememberGeometryIn(file);
            first.show();
            // Enlarged so that the size differs from the one a new window gets by itself;
            // otherwise the comparison would hold even if nothing were restored.
            first.resize(first.size() + QSize(120, 80));
            before = first.size();
            first.close();
        }
        Groups second(*f.db);
        second.rememberGeometryIn(file);
        second.show();
        QCOMPARE(second.size(), before);
    }
};

// Supplies main() with a QApplication. The moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TestRegisterForm)
#include "tst_registerform.moc"
