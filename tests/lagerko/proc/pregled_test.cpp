#include "documentfixture.h"
#include "lagerko/proc/pregled.h"

using namespace Qt::StringLiterals;

namespace {

class PregledTest : public DocumentFixture {
protected:
    // The domestic costings of a warehouse: import costings ("D") stay out.
    const lagerko::ListSource costings{.table = u"zagkalk"_s,
                                        .fields = lagerko::usualListFields(),
                                        .where = u"COALESCE(uvoz, '') <> ?"_s,
                                        .binds = {u"D"_s}};

    void costing(const char *magacin, const char *brdok, const QVariant &uvoz, const char *pvred = "0")
    {
        insert("zagkalk", {{"magacin", txt(magacin)}, {"brdok", txt(brdok)}, {"uvoz", uvoz}, {"datum", QDate(2024, 3, 1)},
                           {"kupdob", txt("000007")}, {"nazdob", txt("DOBAVLJAC")}, {"pvred", txt(pvred)}, {"zakljucan", 1}});
    }
    QStringList numbers(const QString &tag)
    {
        QStringList n;
        for (const QVariantMap &r : lagerko::pregledRows(s, tag))
            n << r.value(u"brdok"_s).toString();
        return n;
    }
};

}  // namespace

// The list holds the warehouse's headers that the condition admits, with
// their fields as the list shows them; a new fill replaces the last one.
TEST_P(PregledTest, FillsTheListFromTheHeadersOfTheWarehouse)
{
    costing("01", "000002", txt("N"), "1039.50");
    costing("01", "000001", QVariant(QMetaType::fromType<QString>()));  // never saved: no kind yet
    costing("01", "000003", txt("D"));
    costing("02", "000004", txt("N"));
    listRow({{"brdok", txt("STARI")}});

    lagerko::fillPregled(s, costings, u"01"_s);
    EXPECT_EQ(numbers(u"brdok"_s), (QStringList{u"000001"_s, u"000002"_s}));
    const QVariantMap row = lagerko::pregledRows(s, u"brdok"_s).at(1);
    EXPECT_EQ(row.value(u"nazkom"_s).toString(), u"DOBAVLJAC"_s);
    EXPECT_EQ(row.value(u"pvred"_s).toString(), u"1039.50"_s);
    EXPECT_EQ(row.value(u"datum"_s).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(row.value(u"zakljucan"_s).toString(), u"1"_s);
    EXPECT_TRUE(row.value(u"id"_s).toLongLong() > 0);

    lagerko::fillPregled(s, costings, u"02"_s);
    EXPECT_EQ(numbers(u"brdok"_s), QStringList{u"000004"_s});
}

// Many headers go over in several statements without losing one.
TEST_P(PregledTest, FillsAWarehouseOfManyDocuments)
{
    data::Transaction tx(db());
    for (int i = 1; i <= 250; ++i)
        costing("01", qPrintable(QString::number(i).rightJustified(6, u'0')), txt("N"));
    tx.commit();
    lagerko::fillPregled(s, costings, u"01"_s);
    const QStringList n = numbers(u"brdok"_s);
    ASSERT_EQ(n.size(), 250);
    EXPECT_EQ(n.front(), u"000001"_s);
    EXPECT_EQ(n.back(), u"000250"_s);
}

// A row shows its stored header again after a change; a row whose header is
// gone stays as it was.
TEST_P(PregledTest, ARowShowsItsHeaderAgain)
{
    costing("01", "000001", txt("N"), "500.00");
    lagerko::fillPregled(s, costings, u"01"_s);
    const qint64 id = lagerko::pregledRows(s, u"brdok"_s).at(0).value(u"id"_s).toLongLong();
    db().exec(u"UPDATE zagkalk SET pvred = 0, nazdob = '', kupdob = '' WHERE brdok = '000001'"_s);
    lagerko::refreshPregledRow(s, costings, id);
    QVariantMap row = lagerko::pregledRows(s, u"brdok"_s).at(0);
    EXPECT_EQ(row.value(u"pvred"_s).toString(), u"0.00"_s);
    EXPECT_EQ(row.value(u"nazkom"_s).toString(), QString());
    EXPECT_EQ(row.value(u"datum"_s).toDate(), QDate(2024, 3, 1));

    db().exec(u"DELETE FROM zagkalk"_s);
    lagerko::refreshPregledRow(s, costings, id);
    row = lagerko::pregledRows(s, u"brdok"_s).at(0);
    EXPECT_EQ(row.value(u"brdok"_s).toString(), u"000001"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, PregledTest, testing::ValuesIn(testsupport::kDrivers), engineName);
