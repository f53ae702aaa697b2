/*
 * Works the partner register form with simulated keys and clicks, then checks its boxes, the
 * kupdob table, the konplan chart of the finance database and the session's publics. Each test
 * builds its own Fixture, which stores two partners by plain SQL and only then opens the form, so
 * the form's first load finds them. Tests paired with an engines() table run once for each driver
 * row it gives; the others stay on SQLite. Messages the form would show are collected in prompts,
 * where a test counts them and compares their text. Since the form is modal, the pick-list test
 * answers it from a callback while the key press that opened it is still being handled.
 */
#include "formtesting.h"
#include "common/app/application.h"
#include "common/print/layout.h"
#include "common/ui/codebox.h"
#include "common/ui/linesbox.h"
#include "common/ui/picklists.h"
#include "lagerko/forms/masterdata/komitenti.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace lagerko;
using namespace formtesting;

namespace {

// A workstation with two partners and the partner register open.
struct Fixture : Workstation {
    // Built on the session of the Workstation base. As a member of the derived part it is
    // destroyed before that base, so the form never outlives its session.
    std::unique_ptr<Komitenti> form;
    explicit Fixture(data::Driver d) : Workstation(d)
    {
        // The user must be set before anything is saved: the new-partner test expects PERA in the
        // radnik column of the row the form writes.
        s.user = {QStringLiteral("0001"), QStringLiteral("PERA"), 10};
        // The higher code is stored first on purpose of the checks: a list that starts with 00003
        // then shows code order and not order of insertion. The gap between the codes also makes
        // the next new code, 00008, differ from a count of rows plus one, which would be 00003.
        addPartner("00007", "ZADRUGA SLOGA", "RUMA", "12.50", 2);
        addPartner("00003", "AGRO MARKO", "INDJIJA", "0", 1);
        open();
    }
    // Replaces the form with a fresh one, which loads the partners again. The new form is
    // constructed before the assignment destroys the old one, so a test that reopens closes the
    // old form first.
    void open()
    {
        form = std::make_unique<Komitenti>(s);
        form->show();
        // Only an active window gives its boxes real focus. A timeout is just a warning here, and
        // it explains any hasFocus check that fails afterwards.
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("partner register not active");
    }
    // Writes the row past the form, so no konplan rows come with it. The identifying numbers are
    // built from the code with a different prefix for each column, for example PIB00007, MB00007
    // and JMBG00007, so a test can tell from a value which column it was read from. The ziro value
    // is the same for all partners.
    void addPartner(const char *kupdob, const char *naziv, const char *mesto, const char *rangk, int stranac)
    {
        s.korvan->exec(QStringLiteral("INSERT INTO kupdob (kupdob, naziv, mesto, rangk, stranac, pib, maticni, jmbg, ziro) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {QString::fromLatin1(kupdob), QString::fromLatin1(naziv), QString::fromLatin1(mesto),
                        QString::fromLatin1(rangk), stranac, QStringLiteral("PIB") + QString::fromLatin1(kupdob),
                        QStringLiteral("MB") + QString::fromLatin1(kupdob), QStringLiteral("JMBG") + QString::fromLatin1(kupdob),
                        QStringLiteral("160-1")});
    }
    // Looks a child up by object name and by widget type together. No match gives null, and the
    // callers use the result without checking, so a renamed box crashes the test instead of
    // failing it.
    template <class Box = QLineEdit>
    Box *box(const char *name) const { return form->findChild<Box *>(QString::fromLatin1(name)); }
    QTableView *grid() const { return box<QTableView>("grid"); }
    void press(const char *caption) { QTest::mouseClick(button(form.get(), QString::fromLatin1(caption)), Qt::LeftButton); }
    // Asks for the button's own hidden flag, not isVisible(), so the answer does not depend on
    // whether the window itself is on screen.
    bool shown(const char *caption) const { return !button(form.get(), QString::fromLatin1(caption))->isHidden(); }
    // Types at the cursor without clearing first, so a box that already holds text needs clear()
    // before the call. The returned text is what the box made of the keys, which may differ from
    // what was typed.
    QString typeInto(const char *name, const QString &text)
    {
        box(name)->setFocus();
        QTest::keyClicks(box(name), text);
        return box(name)->text();
    }
    int partners() const { return value(QStringLiteral("SELECT COUNT(*) FROM kupdob")).toInt(); }
    // Gives the chart rows of one partner as "konto naziv" texts. Ordering by id keeps the list
    // comparable as a whole, and the partner is matched through the analitika column.
    QStringList accounts(const QString &kupdob) const
    {
        QStringList out;
        QSqlQuery q = s.fin->exec(QStringLiteral("SELECT konto, naziv FROM konplan WHERE analitika = ? ORDER BY id"), {kupdob});
        while (q.next())
            out << q.value(0).toString() + u' ' + q.value(1).toString();
        return out;
    }
};

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class TestKomitenti : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test. The layouts must be found by the time "Stampanje" renders
    // the register.
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    void opensOnTheNameSearch()
    {
        Fixture f(data::Driver::Sqlite);
        QCOMPARE(f.form->objectName(), QStringLiteral("komitenti"));
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Komitenti"));
        QVERIFY(f.form->isModal());
        QVERIFY(f.box("trazinaziv")->hasFocus());
        QCOMPARE(f.grid()->model()->index(0, 0).data().toString(), QStringLiteral("00003"));  // code order
        // The publics follow the current row from the moment of opening, before any key is
        // pressed.
        QCOMPARE(f.s.m.sifkupdob, QStringLiteral("00003"));
        // The buttons come in the order of the child list, so index 0 is "Stranci" and index 1 the
        // other kind. Partner 00003 was stored with stranac 1, which checks the first; stranac 2
        // checks the second, as the new-partner test relies on.
        const QList<QRadioButton *> kind = f.form->findChildren<QRadioButton *>();
        QVERIFY(kind.size() == 2 && kind[0]->text() == u"Stranci" && kind[0]->isChecked() && !kind[1]->isChecked());
        for (const char *b : {"Unos", "Ispravka", "Brisanje", "Preuzmi", "Stampanje"})
            QVERIFY2(f.shown(b), b);
        // The two groups of buttons exclude each other: these two belong to editing, the five
        // above to browsing.
        QVERIFY(!f.shown("Prihvati") && !f.shown("Odustani"));
        QVERIFY(f.box("naziv")->isReadOnly());
    }

    // A new partner is typed, and saved with its code and its rows in the finance chart.
    void newPartnerGetsItsCodeAndAccounts_data() { engines(); }
    void newPartnerGetsItsCodeAndAccounts()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        QTest::keyClick(f.grid(), Qt::Key_Down);  // ZADRUGA SLOGA: 12.50 %, domestic
        f.press("Unos");
        // One past the highest code in the table, 00007, not the first gap after 00003.
        QCOMPARE(f.box("kupdob")->text(), QStringLiteral("00008"));
        QVERIFY(f.box("kupdob")->isReadOnly());
        QVERIFY(f.box("naziv")->hasFocus());
        QVERIFY(!f.shown("Unos") && !f.shown("Stampanje") && f.shown("Prihvati"));
        // The searches are off while a partner is being entered, and back on after the save at the
        // end of this test.
        QVERIFY(!f.box("trazinaziv")->isEnabled());
        // the rebate and the kind of the partner shown before; the others as a new partner starts
        QCOMPARE(f.box("rangk")->text(), QStringLiteral("12.50"));
        QVERIFY(f.form->findChildren<QRadioButton *>()[1]->isChecked());
        // Three boxes joined into one text: koef "0.00", pdv "D" and ppl "N".
        QCOMPARE(f.box("koef")->text() + f.box("pdv")->text() + f.box("ppl")->text(), QStringLiteral("0.00DN"));
        QVERIFY(f.box("naziv1")->text().isEmpty() && f.box("adresa")->text().isEmpty());

        // No setFocus is needed, as the check above has shown that "Unos" puts the cursor into
        // this box.
        QTest::keyClicks(f.box("naziv"), QStringLiteral("agro-servis doo"));
        f.typeInto("adresa", QStringLiteral("glavna 5"));
        f.typeInto("ptt", QStringLiteral("22400"));
        // Only digits are typed; the separators come from the form, so 0221234567 is stored as
        // 022/123-4567.
        f.typeInto("tel1", QStringLiteral("0221234567"));
        // Mixed case on purpose: this box keeps the letters as typed, while the name, address and
        // note are expected in capitals.
        f.typeInto("email", QStringLiteral("Info@Agro.rs"));
        auto *napomena = f.box<ui::LinesBox>("napomena");
        napomena->setFocus();
        QTest::keyClicks(napomena, QStringLiteral("placa na vreme"));
        f.press("Prihvati");
        QVERIFY(f.prompts.messages.empty());

        // Joining with || also guards against nulls: one null column would turn the whole text
        // into null and the comparison would fail.
        QCOMPARE(f.value(QStringLiteral("SELECT naziv || '|' || adresa || '|' || ptt || '|' || tel1 || '|' || email || '|' || "
                                        "napomena || '|' || pdv || ppl || '|' || stranac || '|' || radnik "
                                        "FROM kupdob WHERE kupdob = '00008'")),
                 QStringLiteral("AGRO-SERVIS DOO|GLAVNA 5|22400|022/123-4567|Info@Agro.rs|PLACA NA VREME|DN|2|PERA"));
        // Compared as Decimal and not as text, so the check does not hang on how many decimals the
        // engine returns for the column.
        QCOMPARE(Decimal::fromVariant(f.s.korvan->scalar(QStringLiteral("SELECT rangk FROM kupdob WHERE kupdob = '00008'"))),
                 Decimal::fromString(QStringLiteral("12.5")));
        // This partner, with stranac 2 and ppl N, gets five accounts. Compare 00003 in
        // relatedEntityTakesDOrN, which has stranac 1 and an empty ppl and gets two.
        QCOMPARE(f.accounts(QStringLiteral("00008")),
                 (QStringList{QStringLiteral("2040 AGRO-SERVIS DOO"), QStringLiteral("4350 AGRO-SERVIS DOO"),
                              QStringLiteral("1500 AGRO-SERVIS DOO"), QStringLiteral("4300 AGRO-SERVIS DOO"),
                              QStringLiteral("2090 AGRO-SERVIS DOO")}));
        QCOMPARE(f.form->mode(), ui::RegisterForm::Mode::Browse);
        QCOMPARE(f.box("kupdob")->text(), QStringLiteral("00008"));  // the new partner is current
        QCOMPARE(f.s.m.sifkupdob, QStringLiteral("00008"));
        QVERIFY(f.box("trazinaziv")->isEnabled());
    }

    // "Unos" then "Odustani" (or Esc) leaves no partner behind.
    void cancelledNewPartnerLeavesNothing_data() { engines(); }
    void cancelledNewPartnerLeavesNothing()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.press("Unos");
        QTest::keyClicks(f.box("naziv"), QStringLiteral("nikad"));
        f.press("Odustani");
        QCOMPARE(f.partners(), 2);
        // "Odustani" leaves the form open and goes back to the partner that was current before
        // "Unos".
        QCOMPARE(f.box("kupdob")->text(), QStringLiteral("00003"));
        f.press("Unos");
        // Esc goes further than "Odustani": it drops the entry and closes the form as well.
        QTest::keyClick(f.box("naziv"), Qt::Key_Escape);
        QVERIFY(!f.form->isVisible());
        QCOMPARE(f.partners(), 2);
        // The whole chart can be counted here, because the fixture's partners were stored without
        // accounts and any row would have to come from a cancelled entry.
        QCOMPARE(f.s.fin->scalar(QStringLiteral("SELECT COUNT(*) FROM konplan")).toInt(), 0);
    }

    // Only D or N: told as the box is left, the focus stays; an empty box of
    // another program's partner may stay empty.
    void relatedEntityTakesDOrN()
    {
        Fixture f(data::Driver::Sqlite);
        f.press("Ispravka");
        f.box("ppl")->setFocus();
        f.box("ppl")->clear();
        QTest::keyClicks(f.box("ppl"), QStringLiteral("x"));
        // Return moves on from the box, and leaving it is what sets off the check.
        QTest::keyClick(f.box("ppl"), Qt::Key_Return);
        QCOMPARE(f.prompts.messages.size(), size_t(1));
        QCOMPARE(f.prompts.messages[0], std::pair(QStringLiteral("Obratite paznju"), QStringLiteral("Morate popuniti polje sa D ili N!")));
        QVERIFY(f.box("ppl")->hasFocus());
        // The button runs the same check again, so a second message comes and the form stays in
        // Edit with nothing written.
        f.press("Prihvati");  // refused again
        QCOMPARE(f.prompts.messages.size(), size_t(2));
        QCOMPARE(f.form->mode(), ui::RegisterForm::Mode::Edit);
        QCOMPARE(f.value(QStringLiteral("SELECT ppl FROM kupdob WHERE kupdob = '00003'")), QString());

        f.box("ppl")->clear();
        f.press("Prihvati");  // left empty, as the workshop program stores it
        QCOMPARE(f.form->mode(), ui::RegisterForm::Mode::Browse);
        QCOMPARE(f.prompts.messages.size(), size_t(2));
        // Saving an edit also writes the chart: this partner had no accounts until now, since the
        // fixture put it straight into the table.
        QCOMPARE(f.accounts(QStringLiteral("00003")), (QStringList{QStringLiteral("2010 AGRO MARKO"), QStringLiteral("4320 AGRO MARKO")}));
    }

    // The edit of a partner that another workstation saved meanwhile is not written over it.
    void editTellsOfAnotherWorkstationsSave_data() { engines(); }
    void editTellsOfAnotherWorkstationsSave()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        f.press("Ispravka");
        // Plays the other workstation: the row changes after "Ispravka" has loaded it and before
        // "Prihvati" writes it.
        f.s.korvan->exec(QStringLiteral("UPDATE kupdob SET naziv = 'DRUGI' WHERE kupdob = '00003'"));
        f.typeInto("adresa", QStringLiteral("nova 1"));
        f.press("Prihvati");
        QCOMPARE(f.prompts.messages.size(), size_t(1));
        QVERIFY2(f.prompts.messages[0].second.startsWith(u"Drugi korisnik je u medjuvremenu izmenio ovaj slog (Naziv)."),
                 qPrintable(f.prompts.messages[0].second));
        // The refused save left all of it alone: the other user's name stands, the typed address
        // is not stored and no accounts were made.
        QCOMPARE(f.value(QStringLiteral("SELECT naziv || '/' || adresa FROM kupdob WHERE kupdob = '00003'")), QStringLiteral("DRUGI/"));
        QVERIFY(f.accounts(QStringLiteral("00003")).isEmpty());
        f.press("Prihvati");  // told, the user writes what the boxes hold
        // The name box still holds what was loaded at the start, so DRUGI is replaced by AGRO
        // MARKO although only the address was typed.
        QCOMPARE(f.value(QStringLiteral("SELECT naziv || '/' || adresa FROM kupdob WHERE kupdob = '00003'")),
                 QStringLiteral("AGRO MARKO/NOVA 1"));
        QCOMPARE(f.accounts(QStringLiteral("00003")).size(), 2);
    }

    void threeSearches()
    {
        Fixture f(data::Driver::Sqlite);
        f.addPartner("00001", "MARKOVIC", "RUMA", "0", 2);
        // The partner was added behind the open form's back, so the form is opened again to have
        // 00001 in its list.
        f.form->close();
        f.open();
        // Returns "-" when the grid has no current row, so that a search which finds nothing can
        // stand in the same list as the codes.
        const auto current = [&] { return f.grid()->currentIndex().isValid() ? f.box("kupdob")->text() : QStringLiteral("-"); };
        // The text matches inside a name too: "marko" finds both AGRO MARKO and MARKOVIC.
        f.typeInto("trazinaziv", QStringLiteral("marko"));
        QTest::keyClick(f.box("trazinaziv"), Qt::Key_Return);
        QCOMPARE(current(), QStringLiteral("00003"));  // AGRO MARKO first in name order
        QVERIFY(f.grid()->hasFocus());
        QStringList found;
        // Each press goes on from the last hit: first MARKOVIC (00001), then past the last match
        // with no current row, then round again to AGRO MARKO (00003).
        for (int press = 0; press < 3; ++press) {
            QTest::mouseClick(button(f.form.get(), QStringLiteral("Trazi po nazivu")), Qt::LeftButton);
            found << current();
        }
        QCOMPARE(found, (QStringList{QStringLiteral("00001"), QStringLiteral("-"), QStringLiteral("00003")}));

        f.typeInto("trazisifru", QStringLiteral("00007"));
        QTest::keyClick(f.box("trazisifru"), Qt::Key_Return);
        QCOMPARE(current(), QStringLiteral("00007"));
        // Typed in small letters, yet it must find the stored PIB00001.
        f.typeInto("trazipib", QStringLiteral("pib00001"));
        QTest::mouseClick(button(f.form.get(), QStringLiteral("Trazi po PIB-u")), Qt::LeftButton);
        QCOMPARE(current(), QStringLiteral("00001"));
        QVERIFY(f.prompts.messages.empty());
        // typeInto adds to what is there, so the earlier code has to go first.
        f.box("trazisifru")->clear();
        f.typeInto("trazisifru", QStringLiteral("9"));
        QTest::keyClick(f.box("trazisifru"), Qt::Key_Return);
        QCOMPARE(f.prompts.messages.size(), size_t(1));
        QCOMPARE(f.prompts.messages[0].second, QStringLiteral("Ne postoji takva sifra!"));
        QVERIFY(f.grid()->hasFocus());
    }

    // F1 in a partner code box opens the register; the row taken over comes
    // back into the box and the partner publics, by the way it was taken.
    void f1HandsThePartnerOver_data()
    {
        QTest::addColumn<int>("column");  // where Enter is pressed; -1 "Preuzmi"
        QTest::addColumn<QString>("mat");
        QTest::addColumn<QString>("pib");
        // The way of taking over decides which public is filled. Enter in the first column puts
        // the PIB into pibkupdob, Enter in column 4 puts the MB number into matkupdob, and
        // "Preuzmi" puts the PIB into matkupdob. The public not filled holds 15 blanks, not an
        // empty text.
        QTest::newRow("Enter in Sifra") << 0 << Publics::blanks(15) << QStringLiteral("PIB00007");
        QTest::newRow("Enter in Mesto") << 4 << QStringLiteral("MB00007") << Publics::blanks(15);
        QTest::newRow("Preuzmi") << -1 << QStringLiteral("PIB00007") << Publics::blanks(15);
    }
    void f1HandsThePartnerOver()
    {
        QFETCH(int, column);
        QFETCH(QString, mat);
        QFETCH(QString, pib);
        Fixture f(data::Driver::Sqlite);
        f.form->close();
        registerPickLists(f.s);
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        // The name given to the box is the key under which F1 looks for the pick list, and the
        // same key is removed at the end of the test.
        auto *box = new ui::CodeBox(QStringLiteral("komitenti"), &host);
        layout->addWidget(box);
        host.show();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        box->setFocus();
        // The key press does not return until the register closes, so the second function has to
        // do the picking while the first still waits.
        answerModalWindow([&] { QTest::keyClick(box, Qt::Key_F1); },
                          [column](QWidget *pick) {
                              if (!cameUp(pick))
                                  return;
                              auto *grid = pick->findChild<QTableView *>(QStringLiteral("grid"));
                              grid->setFocus();
                              // The register opens on 00003; one step down makes 00007 current.
                              QTest::keyClick(grid, Qt::Key_Down);
                              if (column < 0) {
                                  QTest::mouseClick(button(pick, QStringLiteral("Preuzmi")), Qt::LeftButton);
                                  return;
                              }
                              // Row 1 is 00007 again; only the column changes, because Enter acts
                              // by the column it is pressed in.
                              grid->setCurrentIndex(grid->model()->index(1, column));
                              QTest::keyClick(grid, Qt::Key_Return);

                          });
        QCOMPARE(box->text(), QStringLiteral("00007"));
        const Publics &m = f.s.m;
        QCOMPARE(m.sifkupdob + u'/' + m.nazkupdob + u'/' + m.meskupdob + u'/' + m.zirkupdob,
                 QStringLiteral("00007/ZADRUGA SLOGA/RUMA/160-1"));
        QCOMPARE(m.matkupdob, mat);
        QCOMPARE(m.pibkupdob, pib);
        QCOMPARE(m.jmbgkupdob, column == 4 ? QString() : QStringLiteral("JMBG00007"));

        // Esc: the box keeps its code, the publics what the last row move set
        host.activateWindow();
        // Activation is asynchronous, and F1 should go to a box in the active window, so the test
        // waits for it.
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &host; }));
        box->setFocus();
        answerModalWindow([&] { QTest::keyClick(box, Qt::Key_F1); },
                          [](QWidget *pick) {
                              if (!cameUp(pick))
                                  return;
                              QTest::keyClick(pick->findChild<QTableView *>(QStringLiteral("grid")), Qt::Key_Escape);
                          });
        QCOMPARE(box->text(), QStringLiteral("00007"));
        // Opening the register again made its first row current, and that alone set the code to
        // 00003. The name on the next line is still that of 00007, since a row move does not touch
        // it.
        QCOMPARE(m.sifkupdob, QStringLiteral("00003"));
        QCOMPARE(m.nazkupdob, QStringLiteral("ZADRUGA SLOGA"));
        // The list is program-wide and was registered with this test's session, which ends with f,
        // so it must not stay for the next data row.
        ui::PickLists::program().remove(QStringLiteral("komitenti"));
    }

    // "Stampanje" prints the partners in the list's order.
    void printsTheRegister()
    {
        Fixture f(data::Driver::Sqlite);
        f.s.m.firma = QStringLiteral("TRGOVINA PETROVIC");
        f.addPartner("00001", "ZORAN", "NIS", "0", 2);  // first by code, last by name
        // Sorting is set off by a click on the header of section 1. The click goes to the header's
        // viewport, 5 pixels inside the section's left edge.
        QTest::mouseClick(f.grid()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(f.grid()->horizontalHeader()->sectionViewportPosition(1) + 5, 5));  // name order
        const QString text = previewedText([&] { f.press("Stampanje"); });
        QVERIFY2(text.contains(u"TRGOVINA PETROVIC") && text.contains(u"Spisak komitenata"), qPrintable(text));
        const qsizetype agro = text.indexOf(u"AGRO MARKO"), zadruga = text.indexOf(u"ZADRUGA SLOGA"), zoran = text.indexOf(u"ZORAN");
        // indexOf gives -1 for a missing text, so a first position of at least 0 and strictly
        // rising ones prove that all three names are printed.
        QVERIFY2(agro >= 0 && agro < zadruga && zadruga < zoran, qPrintable(text));
        QVERIFY(text.contains(u"12.50"));
    }
};

int main(int argc, char **argv)
{
    // No widget can be made before the application object exists, so it comes first.
    app::Application application(argc, argv);
    app::setHashCost(app::HashCost::Minimal);
    TestKomitenti t;
    // The exit code is the number of failed tests, 0 when all pass.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_komitenti.moc"
