/*
 * Drives the bank account register with clicks and keys, then checks the table, the list and the
 * session values against each other. The one test works through a sequence on the same rows: the
 * main mark moves from 0001 to 0002, is cleared, goes to 0003, and must stay there when a new
 * account is added. Later steps rely on the state the earlier ones left.
 */
#include "registerfixture.h"
#include "common/app/application.h"
#include "lagerko/forms/masterdata/banke.h"

#include <QStyle>
#include <QStyleOptionViewItem>

using namespace lagerko;
using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

void accounts(data::Database &db)
{
    for (const auto &[code, bank, account, main] : {std::tuple{"0001", "KOMERCIJALNA", "205-1", 1}, {"0002", "INTESA", "160-2", 0},
                                                    {"0003", "AIK", "105-3", 0}})
        db.exec(u"INSERT INTO banke (banka, opis, tr, glavni) VALUES (?, ?, ?, ?)"_s,
                {QString::fromLatin1(code), QString::fromLatin1(bank), QString::fromLatin1(account), main});
}

// A click on the check box of the list's "Osnovni" cell in `row`.
void clickOsnovni(QTableView *grid, int row)
{
    const QModelIndex at = grid->model()->index(row, 3);
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.rect = grid->visualRect(at);
    // Without this feature the style lays out no check box in the cell, and the rectangle asked
    // for below would give no point to click.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect check = grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, grid);
    // visualRect() is in viewport coordinates, so the viewport has to get the click.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, check.center());
}

}  // namespace

class TestBanke : public QObject {
    Q_OBJECT
private slots:
    // A tick in "Osnovni" makes the account the only main account; taking
    // the tick off leaves none. A new account is never the main one.
    void oneMainAccount_data() { engines(); }
    void oneMainAccount()
    {
        QFETCH(data::Driver, driver);
        RegisterFixture<Banke> f(driver, accounts);
        f.open();
        // Gives the lowest main code and the number of main rows, such as 0002/1. With no main row
        // MIN is NULL and would turn the whole text NULL, hence the '-' that makes it -/0.
        const QString mains = u"SELECT COALESCE(MIN(banka), '-') || '/' || COUNT(*) FROM banke WHERE glavni = 1"_s;
        QCOMPARE(f.s.m.sifban + u'/' + f.s.m.trfir + u'/' + f.s.m.nazban, u"0001/205-1/KOMERCIJALNA"_s);

        clickOsnovni(f.grid(), 1);
        QCOMPARE(f.value(mains), u"0002/1"_s);
        QCOMPARE(f.grid()->model()->index(0, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(f.grid()->model()->index(1, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(f.s.m.sifban, u"0002"_s);  // the click moved the list to that row
        QCOMPARE(f.box("opis")->text(), u"INTESA"_s);

        clickOsnovni(f.grid(), 1);
        QCOMPARE(f.value(mains), u"-/0"_s);

        clickOsnovni(f.grid(), 2);
        f.press("Unos");
        // One above 0003, the highest code filled in.
        QCOMPARE(f.box("banka")->text(), u"0004"_s);
        QTest::keyClicks(f.box("opis"), u"nlb"_s);
        QTest::keyClicks(f.box("tr"), u"310-4"_s);
        f.press("Prihvati");
        // The name typed as nlb is stored in capitals, and the main mark is written as 0.
        QCOMPARE(f.value(u"SELECT opis || '/' || tr || '/' || CAST(glavni AS INTEGER) FROM banke WHERE banka = '0004'"_s),
                 u"NLB/310-4/0"_s);
        QCOMPARE(f.value(mains), u"0003/1"_s);
        QVERIFY(f.messages().isEmpty());
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestBanke t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_banke.moc"
