/*
 * Plays the user in the yes/no question, the document finders and the note editors, on both
 * database engines where data is involved. A modal dialog blocks its caller, so answerModal queues
 * the user's step before opening it; the modeless ones are worked directly after their opening
 * function returns. Outcomes are read from the session variables, from the callback's row id or
 * from the tables. The finder tests share one prepared installation per engine, while the note
 * tests build their own because they change and delete rows.
 */
#include "common/data/seek.h"
#include "common/ui/searchbox.h"
#include "common/ui/upitaj.h"
#include "installation.h"
#include "lagerko/forms/core/commondialogs.h"
#include "lagerko/forms/core/noteeditor.h"
#include "lagerko/proc/startup.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

using namespace lagerko;

// Qt Test carries column values in QVariant, so the engine type has to be registered before it can
// be a test data column.
Q_DECLARE_METATYPE(data::Driver)

namespace {

// Answers for the user without opening a window: texts are collected, and lock retries and the
// master password are declined, so no test waits on them.
class RecordingPrompts : public UserPrompts {
public:
    QStringList messages;
    void message(const QString &, const QString &text) override { messages << text; }
    bool retryLock(const QString &) override { return false; }
    bool askMasterPassword() override { return false; }
};

// Compares the caption exactly, including case and any shortcut mark, and returns null when no
// button has it.
QPushButton *button(QWidget *w, const QString &text)
{
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Runs `user` on the modal dialog that `open` puts up, once it waits for an answer.
void answerModal(const std::function<void()> &open, const std::function<void(QDialog *)> &user)
{
    // A zero timer fires when an event loop next runs, and that is the dialog's own loop inside
    // open(). It therefore has to be queued before open() is called.
    QTimer::singleShot(0, [user] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // QFAIL returns from this lambda alone; it marks the test as failed, and the code after
        // open() still runs.
        if (!dialog)
            QFAIL("no modal dialog");
        user(dialog);
    });
    // never leave the test waiting on a dialog that the user step did not close
    QTimer guard;
    // The guard is a local object, so once open() returns it is destroyed and its ten seconds no
    // longer count. If they do run out, closing the dialog lets open() return.
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    guard.start(10000);
    open();
}

// The order of the members matters: the session is destroyed first, then the prompts it points to,
// and the installation last.
struct Workstation {
    testsupport::Installation inst;
    RecordingPrompts prompts;
    Session s;
    explicit Workstation(data::Driver d) : inst(d)
    {
        // The data connections have to be open before insert and row can use s.korvan.
        startData(s, inst.startFolder());
        s.prompts = &prompts;
    }
    void insert(const QString &table, const QString &columns, const QVariantList &values)
    {
        QStringList marks;
        // One mark for each value, so three values give "?,?,?". The list must have as many values
        // as there are names in columns.
        for (qsizetype i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        s.korvan->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, marks.join(u',')), values);
    }
    // "field/field" of the row with `id`, or "" for none.
    QString row(const QString &table, const QString &fields, std::optional<qint64> id)
    {
        if (!id)
            return {};
        // fields may be any SQL expression, such as two columns joined with a slash, because it is
        // put into the statement as text; the id is bound.
        return s.korvan->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(fields, table), {*id}).toString();
    }
};

// Calls rows once for each engine with its name, so a data function writes its cases once and gets
// them for both.
void addEngines(const std::function<void(const char *, data::Driver)> &rows)
{
    rows("sqlite", data::Driver::Sqlite);
    rows("postgres", data::Driver::Postgres);
}

}  // namespace

class TestDialogs : public QObject {
    Q_OBJECT

    std::map<data::Driver, std::unique_ptr<Workstation>> stations_;

    // One installation per engine, with the documents the finders look for.
    Workstation &station(data::Driver d)
    {
        // The first request for an engine creates an empty entry, which is then filled; later
        // tests get the same station, rows included. The finder tests may therefore read these
        // rows but must not alter them.
        auto &w = stations_[d];
        if (!w) {
            w = std::make_unique<Workstation>(d);
            // Neighbouring numbers, so a search that lands one row off gives a visibly different
            // result.
            for (const char *brdok : {"000044", "000045", "000046"})
                w->insert(QStringLiteral("zagkalk"), QStringLiteral("magacin, brdok"),
                          {QStringLiteral("01"), QString::fromLatin1(brdok)});
            w->insert(QStringLiteral("zagpon"), QStringLiteral("brdok"), {QStringLiteral("000012")});
            w->insert(QStringLiteral("zagfak"), QStringLiteral("magacin, brdok"), {QStringLiteral("01"), QStringLiteral("000031")});
            w->insert(QStringLiteral("zagifak"), QStringLiteral("magacin, brdok"), {QStringLiteral("01"), QStringLiteral("000005")});
            // two payments of invoice 000007, and one of 000070
            for (const char *podok : {"U2", "U1"})
                w->insert(QStringLiteral("uplate"), QStringLiteral("zadok, podok"),
                          {QStringLiteral("000007"), QString::fromLatin1(podok)});
            // Has the same digits in another place, so it must not be taken for 000007.
            w->insert(QStringLiteral("uplate"), QStringLiteral("zadok, podok"), {QStringLiteral("000070"), QStringLiteral("U3")});
        }
        return *w;
    }

private slots:
    // Qt Test calls this after the last test function, which closes the shared installations.
    void cleanupTestCase() { stations_.clear(); }

    void upitajAnswersInOli_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("oli");
        QTest::newRow("Da") << QStringLiteral("Da") << QStringLiteral("D");
        QTest::newRow("NE") << QStringLiteral("NE") << QStringLiteral("N");
        // Enter with no other key shows which button is the default: the answer has to be no.
        QTest::newRow("Enter at once") << QStringLiteral("Enter") << QStringLiteral("N");
        QTest::newRow("close box") << QStringLiteral("close") << QStringLiteral("N");
    }

    void upitajAnswersInOli()
    {
        QFETCH(QString, user);
        QFETCH(QString, oli);
        Session s;
        // Starting from "D" proves that a refusal writes "N" and does not merely leave the old
        // answer standing.
        s.m.oli = QStringLiteral("D");  // an earlier question was answered yes
        bool yes = false;
        QString title;
        answerModal([&] { yes = upitaj(s, nullptr); },
                    [&](QDialog *d) {
                        // The title is copied while the dialog is open, since upitaj may have
                        // destroyed it by the time the checks run.
                        title = d->windowTitle();
                        if (user == u"Enter")
                            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return);
                        else if (user == u"close")
                            d->close();
                        else
                            QTest::mouseClick(button(d, user), Qt::LeftButton);
                    });
        QCOMPARE(title, QStringLiteral("Pitanje??????????"));
        QCOMPARE(s.m.oli, oli);
        // The returned value and m.oli have to agree, because callers can use either.
        QCOMPARE(yes, oli == u"D");
    }

    void nadjiHandsTheNumberToTheList_data()
    {
        QTest::addColumn<data::Driver>("driver");
        QTest::addColumn<QString>("typed");  // "" closes by the close box
        QTest::addColumn<QString>("found");
        addEngines([](const char *engine, data::Driver d) {
            // Returns a row that already holds the engine, so each case below adds the remaining
            // columns. The names come out as, for example, "sqlite 45".
            const auto row = [&](const char *name) -> QTestData & { return QTest::addRow("%s %s", engine, name) << d; };
            row("000045") << QStringLiteral("000045") << QStringLiteral("01/000045");
            // No zeros are filled in: "45" is stored as typed and does not match 000045, so no row
            // is found.
            row("45") << QStringLiteral("45") << QString();
            row("seven digits") << QStringLiteral("0000456") << QStringLiteral("01/000045");  // the box takes six
            row("close box") << QString() << QString();
        });
    }

    void nadjiHandsTheNumberToTheList()
    {
        QFETCH(data::Driver, driver);
        QFETCH(QString, typed);
        QFETCH(QString, found);
        Workstation &w = station(driver);
        // Nine blanks are the empty value, and closing the box has to leave them as they are.
        w.s.m.brdok = Publics::blanks(9);  // as the lists do first
        answerModal([&] { nadji(w.s, nullptr); },
                    [&](QDialog *d) {
                        if (typed.isEmpty()) {
                            d->close();
                            return;
                        }
                        QTest::keyClicks(d->findChild<QLineEdit *>(), typed);
                        QTest::mouseClick(button(d, QStringLiteral("Nadji")), Qt::LeftButton);
                    });
        // The box cuts the entry at six characters, so "0000456" arrives as "000045" and finds
        // that document.
        if (!typed.isEmpty())
            QCOMPARE(w.s.m.brdok, typed.left(6));
        else
            QCOMPARE(w.s.m.brdok, Publics::blanks(9));
        // The dialog itself just stores the number; the search is made here, as a list would make
        // it. After the close box the number is blank, no id comes back, and row gives an empty
        // text equal to the expected one.
        const auto id = data::seekTag(*w.s.korvan, QStringLiteral("zagkalk"), QStringLiteral("brdok"), w.s.m.brdok);
        QCOMPARE(w.row(QStringLiteral("zagkalk"), QStringLiteral("magacin || '/' || brdok"), id), found);
    }

    void modelessFindersShowTheRowFound_data()
    {
        QTest::addColumn<data::Driver>("driver");
        QTest::addColumn<QString>("finder");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        addEngines([](const char *engine, data::Driver d) {
            const auto row = [&](const char *name) -> QTestData & { return QTest::addRow("%s %s", engine, name) << d; };
            row("nadjip") << QStringLiteral("nadjip") << QStringLiteral("000012") << QStringLiteral("zagpon 000012");
            // A number that is not there still has to reach the callback, with no id, so the
            // caller learns that the search is over.
            row("nadjip missing") << QStringLiteral("nadjip") << QStringLiteral("12") << QString();
            // U2 was inserted before U1, so of the two payments with this number the one entered
            // first is expected, not the first in order of podok.
            row("nadjiup two payments") << QStringLiteral("nadjiup") << QStringLiteral("000007") << QStringLiteral("uplate U2");
            row("nadjif") << QStringLiteral("nadjif") << QStringLiteral("000031") << QStringLiteral("zagfak 000031");
            row("nadjiio") << QStringLiteral("nadjiio") << QStringLiteral("000005") << QStringLiteral("zagifak 000005");
        });
    }

    void modelessFindersShowTheRowFound()
    {
        QFETCH(data::Driver, driver);
        QFETCH(QString, finder);
        QFETCH(QString, typed);
        QFETCH(QString, found);
        Workstation &w = station(driver);
        // All four finders have the same signature, so one map can pair each with the table its
        // ids belong to.
        const std::map<QString, std::pair<decltype(&nadjip), QString>> finders{
            {QStringLiteral("nadjip"), {&nadjip, QStringLiteral("zagpon")}},
            {QStringLiteral("nadjiup"), {&nadjiup, QStringLiteral("uplate")}},
            {QStringLiteral("nadjif"), {&nadjif, QStringLiteral("zagfak")}},
            {QStringLiteral("nadjiio"), {&nadjiio, QStringLiteral("zagifak")}},
        };
        const auto &[open, table] = finders.at(finder);
        int calls = 0;
        QString shown;
        // QPointer turns null when the box is deleted, which the last check relies on. The
        // callback refers to local variables, so the box has to be answered before this function
        // ends.
        QPointer<ui::SearchBox> box = open(w.s, nullptr, [&](std::optional<qint64> id) {
            ++calls;
            // Both payments carry the same zadok, so podok is the field that tells which one was
            // found.
            const QString field = table == u"uplate" ? QStringLiteral("podok") : QStringLiteral("brdok");
            shown = id ? table + u' ' + w.row(table, field, id) : QString();
        });
        QVERIFY(box && box->isVisible() && !box->isModal());
        QCOMPARE(box->objectName(), finder);
        QCOMPARE(box->windowTitle(), QStringLiteral("Pretrazivanje kalkulacija"));
        QTest::keyClicks(box->findChild<QLineEdit *>(), typed);
        QTest::keyClick(box->findChild<QLineEdit *>(), Qt::Key_Return);  // Enter presses "Nadji"
        QCOMPARE(calls, 1);
        QCOMPARE(shown, found);
        // The deletion is left to the event loop, so this check keeps processing events until the
        // pointer is null.
        QTRY_VERIFY(!box);  // closed and gone
    }

    // The column user names a button, or "gone" for the case where the header is deleted while the
    // editor is open.
    void noteEditorsWriteOnlyOnPrihvati_data()
    {
        QTest::addColumn<data::Driver>("driver");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("messages");
        addEngines([](const char *engine, data::Driver d) {
            const auto row = [&](const char *name) -> QTestData & { return QTest::addRow("%s %s", engine, name) << d; };
            row("unnap Prihvati") << QStringLiteral("unnap") << QStringLiteral("Prihvati") << QStringLiteral("Stara napomena i nova") << 0;
            row("unnapo Prihvati") << QStringLiteral("unnapo") << QStringLiteral("Prihvati") << QStringLiteral("Stara napomena i nova") << 0;
            row("unnap Odustani") << QStringLiteral("unnap") << QStringLiteral("Odustani") << QStringLiteral("Stara napomena") << 0;
            // another workstation removed the header meanwhile: nothing is written, and the user is told
            row("unnapo header gone") << QStringLiteral("unnapo") << QStringLiteral("gone") << QString() << 1;
        });
    }

    void noteEditorsWriteOnlyOnPrihvati()
    {
        QFETCH(data::Driver, driver);
        QFETCH(QString, editor);
        QFETCH(QString, user);
        QFETCH(QString, stored);
        QFETCH(int, messages);
        // A new installation for each case, because the rows are edited or deleted and must not
        // carry over.
        Workstation w(driver);
        // The two editors differ in the table they write: unnap works on zagfak, unnapo on
        // zagofak.
        const QString table = editor == u"unnap" ? QStringLiteral("zagfak") : QStringLiteral("zagofak");
        // The same document number in another warehouse, inserted first: an editor that searched
        // by number alone would load or overwrite this note.
        w.insert(table, QStringLiteral("magacin, brdok, napomena"), {QStringLiteral("02"), QStringLiteral("000007"), QStringLiteral("Druga")});
        w.insert(table, QStringLiteral("magacin, brdok, napomena"),
                 {QStringLiteral("01"), QStringLiteral("000007"), QStringLiteral("Stara napomena")});
        // The session values are padded with blanks to five and nine characters while the rows
        // were inserted without them, so the editor has to find its header in spite of the
        // padding.
        w.s.m.magacin = QStringLiteral("01   ");
        w.s.m.brdok = QStringLiteral("000007   ");

        QPointer<NoteEditor> dialog = (editor == u"unnap" ? unnap : unnapo)(w.s, nullptr);
        QVERIFY(dialog && dialog->isVisible() && !dialog->isModal());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Napomena"));
        auto *text = dialog->findChild<QPlainTextEdit *>();
        QCOMPARE(text->toPlainText(), QStringLiteral("Stara napomena"));
        // Ctrl+End puts the cursor behind the old text; otherwise the addition could land in front
        // of it.
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(text, QStringLiteral(" i nova"));
        // Deleted after the note was loaded and changed, so it is the saving that finds no header.
        if (user == u"gone")
            w.s.korvan->exec(QStringLiteral("DELETE FROM %1 WHERE magacin = ?").arg(table), {QStringLiteral("01")});
        // The "gone" case presses "Prihvati" too, since a message is due just when the user tries
        // to save.
        QTest::mouseClick(button(dialog, user == u"Odustani" ? user : QStringLiteral("Prihvati")), Qt::LeftButton);
        QTRY_VERIFY(!dialog);

        // With the header deleted the query has no row and its value reads as an empty text, which
        // is what the data row expects.
        QCOMPARE(w.s.korvan->scalar(QStringLiteral("SELECT napomena FROM %1 WHERE magacin = ?").arg(table), {QStringLiteral("01")})
                     .toString(),
                 stored);
        QCOMPARE(w.s.korvan->scalar(QStringLiteral("SELECT napomena FROM %1 WHERE magacin = ?").arg(table), {QStringLiteral("02")})
                     .toString(),
                 QStringLiteral("Druga"));
        QCOMPARE(w.prompts.messages.size(), messages);
    }
};

// These dialogs do with a plain QApplication, so the standard macro supplies main.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
