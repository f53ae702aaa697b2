/*
 * Works through the small search windows of the stock forms: key word search, entry of a requested
 * article, notice of a missing one, cross-reference and report of requests. Each test seeds its
 * own SQLite workstation, types and clicks as a user would, then reads the outcome from the
 * window, from the trazeno table or from the shared fields in f.s.m. Those fields carry codes from
 * one window to another, so some tests put a stale value there first to prove that it is replaced
 * or ignored.
 */
#include "../formtesting.h"
#include "common/app/application.h"
#include "common/print/layout.h"
#include "lagerko/forms/stock/kroslist.h"
#include "lagerko/forms/stock/nadjikljuc.h"
#include "lagerko/forms/stock/nemaslike.h"
#include "lagerko/forms/stock/pretraz.h"
#include "lagerko/forms/stock/trazenaroba.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

struct Fixture : Workstation {
    Fixture() : Workstation(data::Driver::Sqlite)
    {
        exec(u"INSERT INTO kupdob (kupdob, naziv) VALUES ('00012', 'ZADRUGA SLOGA')"_s);
        exec(u"INSERT INTO roba (sifrob, naziv, proizvod) VALUES ('A', 'FILTER ULJA', '000001')"_s);
        exec(u"INSERT INTO proizvod (sifra, naziv) VALUES ('000001', 'FABRIKA')"_s);
        // The user codes and the names sort in opposite ways, 0001 PERA and 0002 MIKA, so a list
        // in name order starts with the second code.
        addUser(u"0001"_s, u"PERA"_s, u"x"_s, 5);
        addUser(u"0002"_s, u"MIKA"_s, u"x"_s, 5);
        // The logged-in user is held both in s.user and in s.m.radnik; they are kept equal so that
        // a window reading either one finds 0001.
        s.user = {u"0001"_s, u"PERA"_s, 5};
        s.m.radnik = u"0001"_s;
        // A has both words and B only FILTER, so a search for the two together must give A alone.
        for (const auto &[sifrob, rec] : {std::pair{"A", "FILTER"}, {"A", "ULJE"}, {"B", "FILTER"}})
            exec(u"INSERT INTO kljucne (sifrob, rec) VALUES (?, ?)"_s, {QString::fromLatin1(sifrob), QString::fromLatin1(rec)});
    }
    void exec(const QString &sql, const QVariantList &binds = {}) const { s.korvan->exec(sql, binds); }
};

QString boxText(const QWidget *w, const char *name)
{
    const auto *box = w->findChild<QLineEdit *>(QString::fromLatin1(name));
    // A missing box gives "(none)" rather than an empty text, so a check for an empty box cannot
    // pass just because the box was renamed or removed.
    return box ? box->text() : u"(none)"_s;
}

}  // namespace

class TestSearchAids : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }

    // The words typed, an empty box moving on to "Napravi"; the words come
    // back at the next opening, and Esc after "Obrisi kljucne reci" keeps them.
    void keyWordsAreKeptFromOneSearchToTheNext()
    {
        Fixture f;
        {
            // Each search lives in its own block, so the dialog is gone before the next one is
            // built and the words must have been kept outside it.
            lagerko::Nadjikljuc d(f.s);
            d.show();
            QVERIFY(cameUp(&d));
            typeHere(&d, "kljuc1", u"filter"_s);
            typeHere(&d, "kljuc2", u""_s);
            QCOMPARE(qobject_cast<QPushButton *>(d.focusWidget())->text(), u"Napravi"_s);
            // The focus is put here by hand, because the empty second box has already sent it to
            // "Napravi". The words thus stand in boxes 1 and 3, and the gap between them must not
            // count as a word.
            d.findChild<QLineEdit *>(u"kljuc3"_s)->setFocus();
            typeAndEnter(&d, u"ulje"_s);
            QTest::mouseClick(button(&d, u"Napravi"_s), Qt::LeftButton);
            QCOMPARE(d.result(), int(QDialog::Accepted));
            // Both words must match: "filter" alone would also give B. They are typed in small
            // letters and found in capitals.
            QCOMPARE(*d.found(), QStringList{u"A"_s});
        }
        {
            lagerko::Nadjikljuc d(f.s);
            d.show();
            QVERIFY(cameUp(&d));
            QCOMPARE(boxText(&d, "kljuc1"), u"FILTER"_s);
            QCOMPARE(boxText(&d, "kljuc3"), u"ULJE"_s);
            QTest::mouseClick(button(&d, u"Obrisi kljucne reci"_s), Qt::LeftButton);
            QCOMPARE(boxText(&d, "kljuc1"), QString());
            QCOMPARE(d.focusWidget()->objectName(), u"kljuc1"_s);
            QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
            // After Esc there is no result at all, which differs from a search that ran and found
            // an empty list.
            QVERIFY(!d.found());
        }
        // Never shown: the boxes are already filled by the constructor. ULJE is back although the
        // previous dialog had cleared it, because that one was left with Esc.
        lagerko::Nadjikljuc d(f.s);
        QCOMPARE(boxText(&d, "kljuc3"), u"ULJE"_s);
    }

    // The entry for a code the goods do not hold: a partner no one has is
    // refused with the focus kept, a GR code passes; without a salesperson
    // chosen the logged-in user is recorded and told.
    void aRequestOfTheLoggedInUser()
    {
        Fixture f;
        // Makes sure no partner is waiting in s.m when the entry opens; a saved request leaves its
        // partner code there, as the next test checks.
        f.s.m.sifkupdob = QString();
        lagerko::Trazenaroba d(f.s, u"XYZ-1"_s, u"DIHTUNG GLAVE"_s);
        d.show();
        QVERIFY(cameUp(&d));
        QCOMPARE(boxText(&d, "sifrob"), u"XYZ-1"_s);
        QCOMPARE(boxText(&d, "naziv"), u"DIHTUNG GLAVE"_s);
        typeHere(&d, "sifrob", u"XYZ-1"_s);
        typeHere(&d, "naziv", u"dihtung glave"_s);
        // Only 00012 is in kupdob, so this code is refused and the next one is typed into the same
        // box.
        typeHere(&d, "kupdob", u"00999"_s);
        QCOMPARE(f.prompts.messages.back().second, u"Zao mi je ali takav komitent ne postoji"_s);
        QCOMPARE(d.focusWidget()->objectName(), u"kupdob"_s);
        // Accepted without a row in kupdob, hence the empty name beside it. It is stored in
        // capitals, as GR001.
        typeAndEnter(&d, u"gr001"_s);
        QCOMPARE(d.focusWidget()->objectName(), u"kolicina"_s);
        QCOMPARE(boxText(&d, "nazkom"), QString());
        typeAndEnter(&d, u"3"_s);
        typeHere(&d, "napomena", u"hitno"_s);
        // 25 characters are typed and the first 20 reach the oem column, as the stored row below
        // shows.
        typeHere(&d, "oem", u"1234567890123456789012345"_s);
        QTest::mouseClick(button(&d, u"Upisi"_s), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(f.prompts.informations.back().second, u"0001"_s);
        // The fields are joined in one text so that a single comparison covers the row. The
        // closing "11" is status 1 followed by redovna 1, and the name typed in small letters is
        // stored in capitals.
        QCOMPARE(f.value(u"SELECT kupdob || '/' || sifrob || '/' || naziv || '/' || kolicina || '/' || radnik || '/' || oem || "
                         "'/' || status || redovna FROM trazeno"_s),
                 u"GR001/XYZ-1/DIHTUNG GLAVE/3/0001/12345678901234567890/11"_s);
    }

    // A salesperson chosen, a partner found (its name shown), "Narucio".
    void aRequestOfTheChosenSalesperson()
    {
        Fixture f;
        lagerko::Trazenaroba d(f.s, u"A"_s, QString());
        d.show();
        QVERIFY(cameUp(&d));
        d.findChild<QLineEdit *>(u"kupdob"_s)->setFocus();
        typeAndEnter(&d, u"00012"_s);
        QCOMPARE(boxText(&d, "nazkom"), u"ZADRUGA SLOGA"_s);
        auto *komercijalista = d.findChild<QComboBox *>(u"komercijalista"_s);
        // No one is chosen at first; this is the state in which the test above gets the logged-in
        // user recorded.
        QCOMPARE(komercijalista->currentIndex(), -1);
        QCOMPARE(komercijalista->itemText(0), u"MIKA"_s);  // in user-name order
        komercijalista->setCurrentIndex(0);
        // Looked up through QAbstractButton, the base of push, radio and check buttons, so the
        // caption is enough whatever kind of button carries it.
        for (QAbstractButton *b : d.findChildren<QAbstractButton *>())
            if (b->text() == u"Narucio"_s)
                b->click();
        QTest::mouseClick(button(&d, u"Upisi"_s), Qt::LeftButton);
        // 0002 is MIKA, chosen in the list, and not the logged-in 0001; "Narucio" turns the status
        // from 1 to 2.
        QCOMPARE(f.value(u"SELECT radnik || '/' || status || '/' || kupdob FROM trazeno"_s), u"0002/2/00012"_s);
        QCOMPARE(f.s.m.sifkupdob, u"00012"_s);
    }

    // However the notice closes, the entry opens for the missing code with an empty name.
    void theNoticeLeadsToTheEntry()
    {
        Fixture f;
        // The name of some other article, left in s.m so that the empty name checked at the end
        // proves it is not carried into the entry.
        f.s.m.nazrob = u"NAZIV DRUGOG"_s;
        auto *notice = new lagerko::Nemaslike(f.s, u"NEMA-1"_s);
        notice->setAttribute(Qt::WA_DeleteOnClose);
        notice->show();
        QVERIFY(notice->windowFlags() & Qt::WindowStaysOnTopHint);
        // The marker tells "the entry never opened" from "it opened with an empty code", and it is
        // what the wait below looks at.
        QString code = u"(no entry)"_s, name;
        // Set before the click, since a modal entry may hold the click until it is closed. The
        // texts are read before close(), and without that close the entry would stay open and
        // block the test.
        QTimer::singleShot(100, [&] {
            if (QWidget *w = QApplication::activeModalWidget(); w && w->objectName() == u"trazenaroba"_s) {
                code = boxText(w, "sifrob");
                name = boxText(w, "naziv");
                w->close();
            }
        });
        QTest::mouseClick(button(notice, u"Zatvori"_s), Qt::LeftButton);
        // Keeps events running in case the entry opens only after the click has returned.
        QVERIFY(QTest::qWaitFor([&] { return code != u"(no entry)"_s; }));
        QCOMPARE(code, u"NEMA-1"_s);
        QCOMPARE(name, QString());
    }

    // OEM 123 lists the rows whose number begins with it; Enter takes the CARGO code.
    void theCrossReferenceGivesTheOwnCode()
    {
        Fixture f;
        // 123-45 and 1239 begin with 123; 9123 merely contains it and must stay out, which leaves
        // two rows.
        for (const auto &[oem, cargo] : {std::pair{"123-45", "A"}, {"1239", "B"}, {"9123", "C"}})
            f.exec(u"INSERT INTO kroslist (proizvod, oem, cargo) VALUES ('FAB', ?, ?)"_s,
                   {QString::fromLatin1(oem), QString::fromLatin1(cargo)});
        // An old code that the choice in the grid has to replace.
        f.s.m.sifrob = u"STARO"_s;
        lagerko::Kroslist d(f.s);
        d.show();
        QVERIFY(cameUp(&d));
        typeHere(&d, "oem", u"123"_s);
        QCOMPARE(d.rows().size(), 2);
        auto *grid = d.findChild<QTableView *>();
        QCOMPARE(d.focusWidget(), grid);
        // The second row is 1239, whose own code is B. Taking the second and not the first shows
        // that Enter uses the current row.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(f.s.m.sifrob, u"B"_s);
    }

    // The report of the period typed with its dots, "Necu GR", the find by
    // code, the print and the export with every field of the rows.
    void theRequestsReport()
    {
        Fixture f;
        // Read once, so the rows and the period typed agree even if midnight passes during the
        // test.
        const QDate today = QDate::currentDate();
        // One partner with a GR code, one known by name and one unknown. The first falls out
        // through "Necu GR", which leaves two of the three rows.
        for (const char *kupdob : {"GR12", "00012", "00999"})
            f.exec(u"INSERT INTO trazeno (datum, vreme, kupdob, sifrob, naziv, kolicina, status, redovna, radnik) "
                   "VALUES (?, '10:00:00', ?, ?, 'X', 1, 1, 1, '0001')"_s,
                   {today, QString::fromLatin1(kupdob), kupdob == QByteArray("00012") ? u"A"_s : u"B"_s});
        // The comparison in the loop above goes through QByteArray because == on two plain char
        // pointers would compare addresses and not the text.
        lagerko::Pretraz r(f.s);
        // Sends the export into the work folder of this test's own installation.
        r.setExportFolder(f.inst.workFolder());
        r.show();
        QVERIFY(cameUp(&r));
        typeHere(&r, "oddat", today.addDays(-1).toString(u"dd.MM.yyyy"_s));
        typeHere(&r, "dodat", today.toString(u"dd.MM.yyyy"_s));
        r.findChild<QCheckBox *>(u"necugr"_s)->setChecked(true);
        QTest::mouseClick(button(&r, u"Napravi"_s), Qt::LeftButton);
        QCOMPARE(r.rows().size(), 2);
        QCOMPARE(r.rows().at(0).value(u"nazkom"_s).toString(), u"ZADRUGA SLOGA"_s);
        QCOMPARE(r.rows().at(1).value(u"nazkom"_s).toString(), QString());  // not the row before's
        r.findChild<QLineEdit *>(u"trazi"_s)->setFocus();
        // Typed in small letters, it still finds code B, which is the row of partner 00999.
        typeAndEnter(&r, u"b"_s);
        auto *grid = r.findChild<QTableView *>();
        QCOMPARE(r.rows().at(grid->currentIndex().row()).value(u"kupdob"_s).toString(), u"00999"_s);
        // ordered by date again, the current row stays current
        const QHeaderView *header = grid->horizontalHeader();
        // The header takes its clicks on its viewport. The section position allows for scrolling,
        // and 5 pixels further lands inside the first column.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
        // Both rows have the same date and time, so for this sort they are equal and 00012 is
        // expected first.
        QCOMPARE(r.rows().at(0).value(u"kupdob"_s).toString(), u"00012"_s);
        QCOMPARE(r.rows().at(grid->currentIndex().row()).value(u"kupdob"_s).toString(), u"00999"_s);
        QVERIFY(r.document()->toPlainText().contains(u"ZADRUGA SLOGA"_s));
        QTest::mouseClick(button(&r, u"Excel"_s), Qt::LeftButton);
        QCOMPARE(QFileInfo(r.exported()).fileName(), u"trazeno.xlsx"_s);
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestSearchAids t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_searchaids.moc"
