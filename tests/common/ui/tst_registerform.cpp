#include "common/ui/registerform.h"
#include "testdb.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

Q_DECLARE_METATYPE(data::Driver)

namespace {

const char *kSchema = R"(
table grp
  grupa  C 4
  naziv  C 30
  tag grupa unique
  tag naziv
)";

ui::RegisterDescription groups()
{
    ui::RegisterDescription d;
    d.name = QStringLiteral("grupe");
    d.title = QStringLiteral("Robne grupe");
    d.table = QStringLiteral("grp");
    d.codeField = QStringLiteral("grupa");
    d.codeCaption = QStringLiteral("Grupa:");
    d.codeWidth = 4;
    d.codeTag = QStringLiteral("grupa");
    d.codeTyped = true;
    d.duplicateMessage = QStringLiteral("Ne mozete uneti postojecu sifru grupe!");
    ui::RegisterColumn code, name;
    code.field = QStringLiteral("grupa");
    code.header = QStringLiteral("Grupa");
    code.tag = QStringLiteral("grupa");
    code.enterTakesOver = true;
    name.field = QStringLiteral("naziv");
    name.header = QStringLiteral("Naziv");
    name.tag = QStringLiteral("naziv");
    d.columns = {code, name};
    ui::RegisterField naziv;
    naziv.name = QStringLiteral("naziv");
    naziv.caption = QStringLiteral("Naziv:");
    naziv.width = 30;
    d.fields = {naziv};
    d.searchField = QStringLiteral("naziv");
    d.searchTag = QStringLiteral("naziv");
    d.searchCaption = QStringLiteral("Grupa:");
    return d;
}

// A register that keeps what it handed over and showed.
class Groups : public ui::RegisterForm {
public:
    QStringList messages, found, taken;
    explicit Groups(data::Database &db) : RegisterForm(db, groups()) {}

protected:
    void message(const QString &, const QString &text) override { messages << text; }
    void nameFound(const QString &name) override { found << name; }
    void takenOver(const data::RegisterRecord &row) override { taken << row.text(QStringLiteral("grupa")); }
};

struct Fixture {
    testsupport::TestDatabase tdb;
    std::unique_ptr<data::Database> db;
    std::unique_ptr<Groups> form;
    Fixture(data::Driver d, const QList<std::pair<const char *, const char *>> &rows) : tdb(d), db(tdb.connect())
    {
        db->install(data::Schema::parse(QString::fromLatin1(kSchema), QStringLiteral("test")));
        for (const auto &[code, name] : rows)
            db->exec(QStringLiteral("INSERT INTO grp (grupa, naziv) VALUES (?, ?)"),
                     {QString::fromLatin1(code), QString::fromLatin1(name)});
        form = std::make_unique<Groups>(*db);
        form->show();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("register not active");
    }
    QLineEdit *box(const char *name) const { return form->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QTableView *grid() const { return form->findChild<QTableView *>(QStringLiteral("grid")); }
    QPushButton *button(const char *text) const
    {
        for (QPushButton *b : form->findChildren<QPushButton *>())
            if (b->text() == QString::fromLatin1(text))
                return b;
        return nullptr;
    }
    void press(const char *text) const { QTest::mouseClick(button(text), Qt::LeftButton); }
    QString current() const
    {
        const std::optional<data::RegisterRecord> r = form->currentRow();
        return r ? r->text(QStringLiteral("grupa")) : QStringLiteral("-");
    }
};

void engines()
{
    QTest::addColumn<data::Driver>("driver");
    QTest::newRow("sqlite") << data::Driver::Sqlite;
    QTest::newRow("postgres") << data::Driver::Postgres;
}

}  // namespace

class TestRegisterForm : public QObject {
    Q_OBJECT
private slots:
    void typedCodeInUseIsRefused_data() { engines(); }
    void typedCodeInUseIsRefused()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver, {{"0002", "BETA"}, {"0001", "ALFA"}});
        f.press("Unos");
        QCOMPARE(f.box("grupa")->text(), QStringLiteral("0003"));
        QVERIFY(!f.box("grupa")->isReadOnly());
        QVERIFY(f.box("grupa")->hasFocus());
        f.box("grupa")->clear();
        QTest::keyClicks(f.box("grupa"), QStringLiteral("0002"));
        QTest::keyClicks(f.box("naziv"), QStringLiteral("gama"));
        f.press("Prihvati");
        QCOMPARE(f.form->messages, QStringList{QStringLiteral("Ne mozete uneti postojecu sifru grupe!")});
        QCOMPARE(f.form->mode(), ui::RegisterForm::Mode::New);  // the entry stays as typed
        QCOMPARE(f.current(), QStringLiteral("0002"));
        QCOMPARE(f.box("naziv")->text(), QStringLiteral("GAMA"));
        QVERIFY(f.box("grupa")->hasFocus());

        f.box("grupa")->clear();
        QTest::keyClicks(f.box("grupa"), QStringLiteral("0007"));
        f.press("Prihvati");
        QCOMPARE(f.form->mode(), ui::RegisterForm::Mode::Browse);
        QCOMPARE(f.current(), QStringLiteral("0007"));
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT naziv FROM grp WHERE grupa = '0007'")).toString(), QStringLiteral("GAMA"));
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM grp")).toInt(), 3);
    }

    // Fresh and repeated searches by part of the name, in name order.
    void searchByPartOfTheName_data() { engines(); }
    void searchByPartOfTheName()
    {
        QFETCH(data::Driver, driver);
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
        QCOMPARE(f.form->found, (QStringList{QStringLiteral("AKO"), QStringLiteral("MAKOVI"), QString(), QStringLiteral("AKO")}));
        QCOMPARE(f.form->focusWidget(), f.grid());

        // leaving the search box starts afresh
        f.press("Trazi");
        QCOMPARE(f.current(), QStringLiteral("0002"));
        f.box("trazi")->setFocus();
        QVERIFY(f.box("trazi")->hasFocus());
        f.grid()->setFocus();
        f.press("Trazi");
        QCOMPARE(f.current(), QStringLiteral("0003"));

        // the code header orders by code again; Enter in the code column takes the row over
        QHeaderView *header = f.grid()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionPosition(0) + 5, 5));
        QCOMPARE(f.grid()->model()->index(0, 1).data().toString(), QStringLiteral("ZETA"));
        QCOMPARE(f.current(), QStringLiteral("0001"));
        QTest::keyClick(f.grid(), Qt::Key_Down);
        QTest::keyClick(f.grid(), Qt::Key_Return);
        QCOMPARE(f.form->taken, QStringList{QStringLiteral("0002")});
        QVERIFY(!f.form->isVisible());
    }
};

QTEST_MAIN(TestRegisterForm)
#include "tst_registerform.moc"
