/*
 * Opens the shortcut menus for locking and posting a document, picks their bar with the keyboard
 * and checks what changed. Each menu function blocks until the menu closes, so inMenu has to be
 * called first to queue the keys. The fixture describes one invoice three times, as a header, as a
 * row of the scratch list and in the session variables, and a successful choice must update header
 * and list row together.
 */
#include "formtesting.h"
#include "common/app/application.h"
#include "lagerko/forms/core/meniknjizi.h"
#include "lagerko/forms/core/menizakotk.h"

#include <QMenu>

using namespace lagerko;
using namespace formtesting;

namespace {

// Presses `keys` in the shortcut menu once it is up.
void inMenu(std::initializer_list<Qt::Key> keys, QString *bars = nullptr)
{
    // The array behind an initializer_list is gone by the time the timer fires, so the keys are
    // copied into a vector that the lambda keeps.
    const std::vector<Qt::Key> pressed(keys);
    // Fires inside the menu's own event loop. If no menu is up it does nothing, and the caller's
    // checks fail instead.
    QTimer::singleShot(0, [pressed, bars] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // The captions are joined without a separator, so comparing with one caption also proves
        // that the menu has no other bar with text.
        if (bars)
            for (QAction *a : menu->actions())
                *bars += a->text();
        for (Qt::Key k : pressed)
            QTest::keyClick(menu, k);
    });
}

struct Fixture : Workstation {
    qint64 row = 0;
    explicit Fixture(data::Driver d) : Workstation(d)
    {
        // knjizen is not set here; the posting test relies on it reading as 0.
        s.korvan->exec(QStringLiteral("INSERT INTO zagfak (magacin, brdok, zakljucan, datum) VALUES ('01', '000015', 0, ?)"),
                       {QDate(2024, 5, 2)});
        row = s.scratch->scalar(QStringLiteral("INSERT INTO pregled (brdok, magacin) VALUES ('000015', '01') RETURNING id"))
                  .toLongLong();
        // These are padded to their fixed widths, five, ten and nine characters, unlike the values
        // in the tables.
        s.m.magacin = QStringLiteral("01   ");
        s.m.tabela = QStringLiteral("zagfak    ");
        s.m.brdok = QStringLiteral("000015   ");
        s.m.vrstadok = QStringLiteral("FAR");
    }
    // No WHERE is needed, since the fixture inserts a single header.
    int header(const char *field) const
    {
        return s.korvan->scalar(QStringLiteral("SELECT %1 FROM zagfak").arg(QString::fromLatin1(field))).toInt();
    }
    int listRow(const char *field) const
    {
        return s.scratch->scalar(QStringLiteral("SELECT %1 FROM pregled").arg(QString::fromLatin1(field))).toInt();
    }
};

}  // namespace

class TestDokMeni : public QObject {
    Q_OBJECT
private slots:
    void lockMenu_data() { engines(); }
    void lockMenu()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        // Leaving by Esc has to return false and change nothing.
        inMenu({Qt::Key_Escape});
        QVERIFY(!menizakotk(f.s, f.row, QPoint(10, 10)));
        QCOMPARE(f.header("zakljucan"), 0);

        QString bars;
        // Down highlights the first bar and Enter chooses it.
        inMenu({Qt::Key_Down, Qt::Key_Return}, &bars);
        QVERIFY(menizakotk(f.s, f.row, QPoint(10, 10)));
        QCOMPARE(bars, QStringLiteral("Otkljucaj/Zakljucaj"));
        QCOMPARE(f.header("zakljucan"), 1);
        QCOMPARE(f.listRow("zakljucan"), 1);
    }

    void postingMenu_data() { engines(); }
    void postingMenu()
    {
        QFETCH(data::Driver, driver);
        Fixture f(driver);
        inMenu({Qt::Key_Escape});
        QVERIFY(!meniknjizi(f.s, f.row, QPoint(10, 10)));
        QCOMPARE(f.header("knjizen"), 0);

        QString bars;
        inMenu({Qt::Key_Down, Qt::Key_Return}, &bars);
        QVERIFY(meniknjizi(f.s, f.row, QPoint(10, 10)));
        QCOMPARE(bars, QStringLiteral("Knjizi u GK"));
        QCOMPARE(f.header("knjizen"), 1);
        QCOMPARE(f.listRow("knjizen"), 1);
        // The entry's keys come from the session with the blanks trimmed: FAR and 000015 make
        // FAR-000015, warehouse 01 makes MAG-01.
        QCOMPARE(f.s.fin->scalar(QStringLiteral("SELECT COUNT(*) FROM gknjiga WHERE nalog = 'FAR-000015' AND dokument = 'MAG-01'"))
                     .toInt(),
                 3);  // customer, revenue and cost of goods of an empty invoice
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestDokMeni t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_dokmeni.moc"
