#include "lagerko/proc/receipts/specifications.h"
#include "receiptsfixture.h"

using namespace lagerko;

namespace {

class SpecificationsTest : public ReceiptsFixture {
protected:
    // A header with the purchase and sale value and the margin its save stored.
    void header(const char *table, const char *magacin, const char *brdok, QDate datum, const char *kupdob,
                const char *nvred = "0", const char *pvred = "0", const char *marza = "0")
    {
        insert(table, {{"magacin", txt(magacin)}, {"brdok", txt(brdok)}, {"datum", datum.isValid() ? QVariant(datum) : QVariant(QMetaType::fromType<QDate>())},
                       {"kupdob", txt(kupdob)}, {"nvred", txt(nvred)}, {"pvred", txt(pvred)}, {"marza", txt(marza)}});
    }
    void line(const char *table, const char *magacin, const char *brdok, const char *kolicina, const char *ncena,
              const char *rabat, const char *pcena, const char *stopa)
    {
        insert(table, {{"magacin", txt(magacin)}, {"brdok", txt(brdok)}, {"sifrob", txt("A")}, {"kolicina", txt(kolicina)},
                       {"ncena", txt(ncena)}, {"rabat", txt(rabat)}, {"pcena", txt(pcena)}, {"stopa", txt(stopa)}});
    }
    // One row as "date number partner name | P V S V8 V18 M".
    static QString shown(const SpecificationRow &r)
    {
        return QStringLiteral("%1 %2 %3 %4 | %5 %6 %7 %8 %9 %10")
            .arg(r.datum.toString(Qt::ISODate), r.brdok, r.kupdob, r.naziv, r.ncena.toString(2), r.porez.toString(2),
                 r.pvrednost.toString(), r.npcena.toString(), r.cenasapor.toString(), r.zavtros.toString())
            .simplified();
    }
};

}  // namespace

// Domestic and import costings at 8, 10, 18 and 20 %: one row per document
// at the values its header holds, VAT in the lower and the higher class,
// totals of the rows as shown.
TEST_P(SpecificationsTest, CostingsOfTheWarehouseAndPeriod)
{
    header("zagkalk", "01", "000010", QDate(2024, 3, 1), "000007", "1000.01", "1201", "200.99");  // domestic at 10 and 20 %
    line("kalkstav", "01", "000010", "10", "100", "10", "120", "10");
    line("kalkstav", "01", "000010", "1", "0.005", "0", "1", "20");
    header("zagkalk", "01", "000011", QDate(2024, 3, 15), "000007", "207", "259", "52");  // import at 8 and 18 %
    line("kalkstav", "01", "000011", "2", "50", "0", "60", "8");
    line("kalkstav", "01", "000011", "1", "100", "0", "130", "18");
    line("kalkstav", "01", "000011", "1", "7", "0", "9", "0");
    header("zagkalk", "01", "000012", QDate(2024, 3, 31), "000008", "100", "110", "10");  // a partner who pays no VAT
    line("kalkstav", "01", "000012", "1", "100", "0", "110", "20");
    header("zagkalk", "01", "000013", QDate(2024, 3, 20), "999999", "10", "10");  // a partner not in the register
    line("kalkstav", "01", "000013", "1", "10", "0", "10", "20");
    line("kalkstav", "02", "000013", "5", "10", "0", "10", "20");  // the same number in another warehouse
    header("zagkalk", "02", "000013", QDate(2024, 3, 20), "000007", "50", "50");
    header("zagkalk", "01", "000009", QDate(2024, 2, 29), "000007");  // before the period
    header("zagkalk", "01", "000014", QDate(2024, 4, 1), "000007");   // after it
    header("zagkalk", "01", "000015", QDate(), "");                   // opened and left unsaved

    const CostingSpecification spec = speckalk(db(), QStringLiteral("01"), QDate(2024, 3, 1), QDate(2024, 3, 31));
    QStringList rows;
    for (const SpecificationRow &r : spec.rows)
        rows << shown(r);
    EXPECT_EQ(rows, (QStringList{
                        QStringLiteral("2024-03-01 000010 000007 DOBAVLJAC DOO | 1000.01 100.00 1201 100 0 200.99"),
                        QStringLiteral("2024-03-15 000011 000007 DOBAVLJAC DOO | 207.00 26.00 259 8 18 52"),
                        QStringLiteral("2024-03-20 000013 999999 | 10.00 0.00 10 0 0 0"),
                        QStringLiteral("2024-03-31 000012 000008 ZANATLIJA | 100.00 0.00 110 0 0 10"),
                    }));
    EXPECT_EQ(spec.nabavna, dec("1317.01"));
    EXPECT_EQ(spec.pdv, dec("126.00"));
    EXPECT_EQ(spec.prodajna, dec("1580"));
    EXPECT_EQ(specificationRows(spec)[0].value(QStringLiteral("naziv")).toString(), QStringLiteral("DOBAVLJAC DOO"));

    // Without a start, the unsaved costing comes first; a period the wrong way round is empty.
    const CostingSpecification open = speckalk(db(), QStringLiteral("01"), QDate(), QDate(2024, 2, 29));
    ASSERT_EQ(open.rows.size(), 2);
    EXPECT_EQ(open.rows[0].brdok, QStringLiteral("000015"));
    EXPECT_TRUE(speckalk(db(), QStringLiteral("01"), QDate(2024, 4, 1), QDate(2024, 3, 1)).rows.isEmpty());
}

TEST_P(SpecificationsTest, TransfersOutOfTheWarehouse)
{
    header("mszagkalk", "01", "000001", QDate(2024, 3, 2), "", "30", "36", "6");  // no partner: no input VAT
    line("mskalkstav", "01", "000001", "3", "10", "0", "12", "20");
    header("mszagkalk", "01", "000002", QDate(2024, 3, 3), "000007", "100", "150", "50");
    line("mskalkstav", "01", "000002", "1", "100", "0", "150", "18");
    header("mszagkalk", "02", "000003", QDate(2024, 3, 3), "000007", "100", "150", "50");  // out of another warehouse
    line("mskalkstav", "02", "000003", "1", "100", "0", "150", "18");
    const CostingSpecification spec = specmedju(db(), QStringLiteral("01"), QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(spec.rows.size(), 2);
    EXPECT_EQ(shown(spec.rows[0]), QStringLiteral("2024-03-02 000001 | 30.00 0.00 36 0 0 6"));
    EXPECT_EQ(shown(spec.rows[1]), QStringLiteral("2024-03-03 000002 000007 DOBAVLJAC DOO | 100.00 18.00 150 0 18 50"));
    EXPECT_EQ(spec.prodajna, Decimal(186));
}

INSTANTIATE_TEST_SUITE_P(Engines, SpecificationsTest, testing::ValuesIn(testsupport::kDrivers), engineName);
