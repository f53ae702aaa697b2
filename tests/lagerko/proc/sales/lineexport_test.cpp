/*
 * Exports the lines of one goods invoice to a workbook named after the invoice and reads the sheet
 * back to compare. The fixture stores two lines of invoice 0123/2010, one for an article on file
 * and one for X, which is not, and points the export folder into a temporary directory without
 * making it. The first export test makes the folder, the second blocks it. What the user is told
 * is read from the messages recorded in ui.
 */
#include "lagerko/proc/sales/lineexport.h"
#include "invoicefixture.h"
#include "../sheetreadback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace lagerko;

namespace {

class LineExportTest : public InvoiceFixture {
protected:
    QTemporaryDir dir;

    LineExportTest()
    {
        s.settings.izvozFolder = dir.filePath(QStringLiteral("vorn"));
        article("A", "FILTER ULJA");
        insert("zagfak", {{"magacin", txt("01")}, {"brdok", txt("0123/2010")}, {"kupdob", txt("K1")}});
        // The price has seven decimals, one more than the sheet shows: 100.1234567 has to be read
        // back as 100.123457.
        for (const char *sifrob : {"A", "X"})
            insert("fakstav", {{"magacin", txt("01")}, {"brdok", txt("0123/2010")}, {"sifrob", txt(sifrob)}, {"kupdob", txt("K1")},
                               {"datum", QDate(2024, 3, 1)}, {"kolicina", 2}, {"pcena", txt("100.1234567")}, {"rabat", 10},
                               {"stopa", 20}, {"obrpor", txt("D")}});
        insert("fakstav", {{"magacin", txt("02")}, {"brdok", txt("0123/2010")}, {"sifrob", txt("A")}, {"kolicina", 9}});  // another warehouse's
    }
};

}  // namespace

TEST(DocumentExportName, IsTheNumberWithEveryUnsafeCharacterAsADash)
{
    // Slashes, backslashes, colons and inner blanks become dashes, while dots stay. Outer blanks
    // are cut off and not turned into dashes, so a blank number leaves an empty name.
    const struct {
        const char *brdok, *name;
    } cases[] = {{"000123/2010", "000123-2010"}, {" 000041  ", "000041"}, {"..\\x", "..-x"}, {"a b:c", "a-b-c"}, {"   ", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(documentExportName(QString::fromLatin1(c.brdok)), QString::fromLatin1(c.name)) << c.brdok;
}

TEST_P(LineExportTest, WritesTheInvoicesLinesUnderItsNumberAndTellsWhatIsMissing)
{
    const QString expected = QDir(s.settings.izvozFolder).filePath(QStringLiteral("0123-2010.xlsx"));
    QDir().mkpath(s.settings.izvozFolder);
    // A file that is no workbook already has the target name; reading proper rows back later
    // proves that it was replaced.
    QFile old(expected);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older export");
    old.close();

    const QString path = exportGoodsInvoiceLines(s, QStringLiteral("01"), QStringLiteral("0123/2010"));
    ASSERT_EQ(path, expected);
    ASSERT_EQ(ui.informations.size(), 1u);
    EXPECT_EQ(ui.informations[0], std::make_pair(QStringLiteral("Exportujem"), QDir::toNativeSeparators(expected)));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].second, QStringLiteral("Zao mi je ali takva roba ne postoji"));

    const QStringList sheet = readBack(path);
    ASSERT_EQ(sheet.size(), 3);
    EXPECT_EQ(sheet[0], QStringLiteral("brdok,rb,naziv,sifrar,sifrob,katbroj,magacin,datum,datprom,kupdob,kolicina,ncena,tarifa,"
                                       "marza,rabat,npcena,pcena,stopa,porez,euro,obrpor,zavtros,jm,cenasapor,pvrednost,razduz,kod"));
    const QString common = QStringLiteral("magacin=01 datum=2024-03-01 kupdob=K1 kolicina=2 ncena=0 marza=0 rabat=10 npcena=0 "
                                          "pcena=100.123457 stopa=20 porez=0 euro=0 obrpor=D zavtros=0");
    // Cells without a value, such as rb or katbroj, do not appear in the read-back text. Name and
    // unit come from the article, so X lacks both and still gets its row.
    EXPECT_EQ(sheet[1], QStringLiteral("brdok=0123/2010 naziv=FILTER ULJA sifrob=A ") + common
                            + QStringLiteral(" jm=KOM cenasapor=0 pvrednost=0"));
    EXPECT_EQ(sheet[2], QStringLiteral("brdok=0123/2010 sifrob=X ") + common + QStringLiteral(" cenasapor=0 pvrednost=0"));
}

TEST_P(LineExportTest, AFolderThatCannotBeMadeIsToldAndNothingIsWritten)
{
    QFile blocker(s.settings.izvozFolder);  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // An empty path tells the caller that the export failed; the reason goes to the user as the
    // last message.
    EXPECT_TRUE(exportGoodsInvoiceLines(s, QStringLiteral("01"), QStringLiteral("0123/2010")).isEmpty());
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_TRUE(ui.messages.back().second.startsWith(QStringLiteral("Folder za izvoz"))) << ui.messages.back().second.toStdString();

    EXPECT_TRUE(exportGoodsInvoiceLines(s, QStringLiteral("01"), QStringLiteral("   ")).isEmpty());  // no current row
}

INSTANTIATE_TEST_SUITE_P(Engines, LineExportTest, testing::ValuesIn(testsupport::kDrivers), engineName);
