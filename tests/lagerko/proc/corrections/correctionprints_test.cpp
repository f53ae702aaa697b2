/*
 * Checks what is printed and listed for saved receipt corrections of the two kinds, Vrd and Lom.
 * Documents are opened and saved through the program's own calls, then read back by
 * correctionPrint() for a single document and by specvrd() and speclom() for a period. Every
 * document has the same four lines and differs in supplier, warehouse or date, so the expected
 * sums can be worked out once and used throughout.
 */
#include "correctionsfixture.h"
#include "common/print/layout.h"
#include "lagerko/proc/corrections/correctionprints.h"

#include <QRegularExpression>

using namespace lagerko;

namespace {

class CorrectionPrintTest : public CorrectionsFixture {
protected:
    // Sets the layout folder that renderedPrint() depends on, from a path fixed when the tests are
    // built.
    CorrectionPrintTest() { print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR)); }
    // A saved document of 01 dated 05.03.2024, lines at 8, 10, 18 and 20 %.
    QString saved(CorrectionKind kind, const char *kupdob, const char *magacin = "01", QDate datum = QDate(2024, 3, 5))
    {
        // Opening draws the document number and leaves a header behind even if nothing is saved
        // afterwards; the specification test relies on that for its bare header.
        std::optional<CorrectionHeader> h = openNewCorrection(s, kind, QString::fromLatin1(magacin));
        EXPECT_TRUE(h);
        Correction c{*h,
                     {line("A", "2", "100", "150", "8"), line("B", "1", "50", "60", "10"), line("C", "1", "200", "250", "18"),
                      line("A", "3", "10", "12", "20")}};
        c.header.kupdob = QString::fromLatin1(kupdob);
        c.header.datum = datum;
        c.header.brdoki = QStringLiteral("F-17/24");
        EXPECT_EQ(saveCorrection(s, c), WriteResult::Written);
        return c.header.brdok;
    }
};

}  // namespace

// The VAT groups are the lower class (8 and 10 %) and the higher (18 and
// 20 %) in both prints; the input VAT only for a supplier who pays VAT; the
// values as the save stored them.
TEST_P(CorrectionPrintTest, ThePrintsShowTheStoredAmountsAndTwoVatClasses)
{
    struct Expect {
        const char *name, *payer, *other;
    };
    // Purchase value is 200 + 50 + 200 + 30 = 480 and sales value 300 + 60 + 250 + 36 = 646, a
    // difference of 166. Input VAT is 16 + 5 = 21 in the lower class and 36 + 6 = 42 in the
    // higher. Output VAT is 24 + 6 = 30 and 45 + 7.2 = 52.20, and it is the same for both
    // suppliers.
    const Expect expected[] = {
        {"nabvre", "480.00", "480.00"}, {"provre", "646.00", "646.00"}, {"ruc", "166.00", "166.00"},
        {"pdvp8", "21.00", "0.00"},     {"pdvp18", "42.00", "0.00"},    {"pdvo8", "30.00", "30.00"},
        {"pdvo18", "52.20", "52.20"},   {"kuppdv", "D", "N"},           {"koef", "1", "1"},
    };
    for (CorrectionKind kind : {CorrectionKind::Vrd, CorrectionKind::Lom}) {
        const QString payer = saved(kind, "000007");
        const QString other = saved(kind, "000008");
        const PrintData p = correctionPrint(s, kind, payer);
        const PrintData q = correctionPrint(s, kind, other);
        ASSERT_EQ(p.rows.size(), 4);
        EXPECT_EQ(p.rows[3].value(QStringLiteral("rb")).toInt(), 4);
        EXPECT_EQ(p.rows[1].value(QStringLiteral("naziv")).toString(), QStringLiteral("Roba B"));
        for (const Expect &e : expected) {
            EXPECT_EQ(printValue(p, e.name), QString::fromLatin1(e.payer)) << e.name;
            EXPECT_EQ(printValue(q, e.name), QString::fromLatin1(e.other)) << e.name;
        }
        const QString table = correctionTables(kind).headers;
        // The stored tax is the input VAT of both classes together, 21 + 42 = 63, and zero for the
        // supplier outside VAT.
        EXPECT_EQ(Decimal::fromVariant(db().scalar(QStringLiteral("SELECT porez FROM %1 WHERE brdok = ?").arg(table), {payer})),
                  Decimal(63));
        EXPECT_TRUE(Decimal::fromVariant(db().scalar(QStringLiteral("SELECT porez FROM %1 WHERE brdok = ?").arg(table), {other})).isZero());
        for (const char *layout : kind == CorrectionKind::Vrd ? std::vector{"vrd"} : std::vector{"lom", "rashod"}) {
            const QString text = renderedPrint(layout, p);
            for (const char *shown : {"DOBAVLJAC DOO", "F-17/24", "Roba C", "480.00", "646.00", "21.00", "42.00", "52.20"})
                EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << layout << " " << shown << "\n" << text.toStdString();
            // The counters start at 000041 and 000007, so the first Vrd document is 000042 and the
            // first Lom document 000008.
            EXPECT_TRUE(text.contains(u"000042") || text.contains(u"000008")) << layout;
        }
    }
    EXPECT_TRUE(correctionPrint(s, CorrectionKind::Vrd, QStringLiteral("999999")).rows.isEmpty());
}

// One row per document of the warehouse in the period, in date order, as
// the save stored it; a bare header and another warehouse's document are
// not there; the totals are those of the rows.
TEST_P(CorrectionPrintTest, TheSpecificationReadsTheStoredDocumentsOfThePeriod)
{
    // Saved before the document with the earlier date, so a list in order of saving or of number
    // would fail the row checks below.
    const QString first = saved(CorrectionKind::Vrd, "000008", "01", QDate(2024, 3, 9));
    const QString second = saved(CorrectionKind::Vrd, "000007", "01", QDate(2024, 3, 5));
    saved(CorrectionKind::Vrd, "000007", "02", QDate(2024, 3, 6));
    saved(CorrectionKind::Vrd, "000007", "01", QDate(2024, 4, 1));
    ASSERT_TRUE(openNewCorrection(s, CorrectionKind::Vrd, QStringLiteral("01")));
    saved(CorrectionKind::Lom, "000007", "01", QDate(2024, 3, 7));

    const CostingSpecification spec = specvrd(db(), QStringLiteral("01"), QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(spec.rows.size(), 2);
    EXPECT_EQ(spec.rows[0].brdok, second);
    EXPECT_EQ(spec.rows[0].naziv, QStringLiteral("DOBAVLJAC DOO"));
    EXPECT_EQ(spec.rows[0].ncena, Decimal(480));
    EXPECT_EQ(spec.rows[0].porez, Decimal(63));
    EXPECT_EQ(spec.rows[0].npcena, Decimal(21));
    EXPECT_EQ(spec.rows[0].cenasapor, Decimal(42));
    EXPECT_EQ(spec.rows[0].pvrednost, Decimal(646));
    EXPECT_EQ(spec.rows[1].brdok, first);
    EXPECT_TRUE(spec.rows[1].porez.isZero());  // the supplier pays no VAT
    // The totals add both documents: 2 x 480 and 2 x 646, but 63 + 0 for the VAT. The input VAT of
    // a row is split into npcena for the lower class and cenasapor for the higher.
    EXPECT_EQ(spec.nabavna, Decimal(960));
    EXPECT_EQ(spec.pdv, Decimal(63));
    EXPECT_EQ(spec.prodajna, Decimal(1292));
    EXPECT_EQ(speclom(db(), QStringLiteral("01"), QDate(2024, 3, 1), QDate(2024, 3, 31)).rows.size(), 1);
    // A period whose end lies before its start gives an empty list.
    EXPECT_TRUE(specvrd(db(), QStringLiteral("01"), QDate(2024, 3, 31), QDate(2024, 3, 1)).rows.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, CorrectionPrintTest, testing::ValuesIn(testsupport::kDrivers), engineName);
