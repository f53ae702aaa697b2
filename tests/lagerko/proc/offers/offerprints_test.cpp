/*
 * Saves offers through saveOffer and checks what offerPrint and exportOffer make of them. The sums
 * test goes through each print and currency, compares the values with amounts worked out by hand
 * and then renders the layout. The picture test looks at the paths in the rows, and the export
 * tests read the written sheet back or block its folder. All share the session s, whose settings
 * name the picture and export folders, and the prompts recorded in ui.
 */
#include "../sales/invoicefixture.h"
#include "common/core/texts.h"
#include "common/print/layout.h"
#include "common/print/printing.h"
#include "lagerko/proc/offers/offer.h"
#include "lagerko/proc/offers/offerprints.h"
#include "../sheetreadback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace lagerko;

namespace {

class OfferPrintTest : public InvoiceFixture {
protected:
    // Made anew for each test and removed with it, so pictures and exports of one run are not seen
    // by the next.
    QTemporaryDir dir;

    OfferPrintTest()
    {
        print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR));
        article("A", "FILTER ULJA");
        article("B", "KLIPOVI");
        insert("kupdob", {{"kupdob", txt("000007")}, {"naziv", txt("KUPAC DOO")}, {"naziv1", txt("PJ NIS")},
                          {"maticni", txt("0712")}});
        s.settings.slike = dir.filePath(QStringLiteral("slike")) + QDir::separator();
        QDir().mkpath(dir.filePath(QStringLiteral("slike")));
        QFile picture(dir.filePath(QStringLiteral("slike/A.jpg")));
        // Opening for writing is what creates the file; it stays empty. B gets none, so that the
        // picture test meets the fallback.
        EXPECT_TRUE(picture.open(QIODevice::WriteOnly));
    }
    // The Part's example, 2 x 100.00 less 10 % at 20 %, and a line of B
    // of the same number in another warehouse.
    QString saved(const char *obrpor, const char *r1 = "")
    {
        Offer o;
        // Drawn afresh on each call, since the sums test keeps two offers side by side.
        o.header.brdok = nextOfferNumber(db());
        o.header.magacin = QStringLiteral("01");
        o.header.datum = QDate(2024, 3, 10);
        o.header.kupdob = QStringLiteral("000007");
        o.header.nazkom = QStringLiteral("KUPAC DOO");
        o.header.euro = dec("117.50");
        o.header.obrpor = QString::fromLatin1(obrpor);
        o.lines << *offerLine(o.header, line("A", "2", "100", "10"));
        const SavedOffer w = saveOffer(s, o, true);
        EXPECT_TRUE(w.written);
        // Written straight to the stored header, so the prints have to read it from there. With
        // "d" they show "R-1", with the default "" two blanks.
        db().exec(QStringLiteral("UPDATE zagpon SET r1 = ? WHERE brdok = ?"), {txt(r1), w.brdok});
        // The header is of warehouse 01; a print or export that picked lines by number alone would
        // get this one as a second row.
        insert("ponstav", {{"brdok", w.brdok}, {"magacin", txt("02")}, {"sifrob", txt("B")}, {"kolicina", 7}, {"pcena", 5}});
        return w.brdok;
    }
    // A Decimal comes out with two places, as "36.00"; anything else as its own text, and a
    // missing name as an empty one. The type id is compared too, so that a value merely
    // convertible to Decimal keeps its text.
    static QString value(const PrintData &p, const char *name)
    {
        const QVariant v = p.values.value(QString::fromLatin1(name));
        return v.canConvert<Decimal>() && v.typeId() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toString(2) : v.toString();
    }
};

}  // namespace

// The sums of the six prints of 2 x 100.00 less 10 % at 20 %: the dinar
// offer and pro-forma after the rebate, the other four before it, the VAT
// on the discounted price in all six and 216.00 as the value; without VAT
// 180.00 and no VAT.
TEST_P(OfferPrintTest, TheSixPrintsSumTheOfferAsItsEntryDoes)
{
    struct Case {
        OfferPrint print;
        OfferCurrency currency;
        const char *spvre, *srab, *koef;
    };
    // In each case spvre less srab is 180.00, which at 20 % gives 36.00 of VAT and 216.00 in all.
    // koef is the offer's euro rate for dinars and 1.00 for euros.
    const Case cases[] = {
        {OfferPrint::Ponuda, OfferCurrency::Din, "180.00", "0.00", "117.50"},
        {OfferPrint::Predracun, OfferCurrency::Din, "180.00", "0.00", "117.50"},
        {OfferPrint::Ponuda, OfferCurrency::Eur, "200.00", "20.00", "1.00"},
        {OfferPrint::Predracun, OfferCurrency::Eur, "200.00", "20.00", "1.00"},
        {OfferPrint::Slike, OfferCurrency::Din, "200.00", "20.00", "117.50"},
        {OfferPrint::Slike, OfferCurrency::Eur, "200.00", "20.00", "1.00"},
    };
    const QString withVat = saved("D", "d");
    const QString without = saved("N");
    for (const Case &c : cases) {
        const PrintData p = offerPrint(s, withVat, c.print, c.currency);
        const std::string which = offerPrintLayout(c.print).toStdString() + (c.currency == OfferCurrency::Din ? " DIN" : " EUR");
        EXPECT_EQ(value(p, "spvre"), QString::fromLatin1(c.spvre)) << which;
        EXPECT_EQ(value(p, "srab"), QString::fromLatin1(c.srab)) << which;
        EXPECT_EQ(value(p, "spor"), QStringLiteral("36.00")) << which;
        EXPECT_EQ(value(p, "suku"), QStringLiteral("216.00")) << which;
        EXPECT_EQ(value(p, "koef"), QString::fromLatin1(c.koef)) << which;
        // The words are those of the value times koef: 216 x 117.50 = 25380 in dinars, 216 in
        // euros.
        EXPECT_EQ(value(p, "slovima"), core::slovima(Decimal(216) * dec(c.koef))) << which;
        EXPECT_EQ(value(p, "olir1"), QStringLiteral("R-1")) << which;
        EXPECT_EQ(value(p, "nazkupdob"), QStringLiteral("KUPAC DOO")) << which;
        // Asks for the key itself, because value() gives the same empty text for a missing name
        // and a blank one.
        EXPECT_EQ(p.values.contains(QStringLiteral("naz1kupdob")), c.print != OfferPrint::Slike) << which;
        ASSERT_EQ(p.rows.size(), 1) << which;  // the offer's own warehouse
        EXPECT_EQ(p.rows[0].value(QStringLiteral("rb")).toInt(), 1);
        EXPECT_EQ(p.rows[0].value(QStringLiteral("naziv")).toString(), QStringLiteral("FILTER ULJA"));

        const PrintData n = offerPrint(s, without, c.print, c.currency);
        EXPECT_EQ(value(n, "spor"), QStringLiteral("0.00")) << which;
        EXPECT_EQ(value(n, "suku"), QStringLiteral("180.00")) << which;
        EXPECT_EQ(value(n, "olir1"), QStringLiteral("  ")) << which;

        // the layout renders the values
        const auto doc = print::document(offerPrintLayout(c.print), p.rows, p.over(s.m));
        // Only the rendered text shows that the names in values and rows are the ones the layout
        // asks for.
        EXPECT_TRUE(doc->toPlainText().contains(QStringLiteral("KUPAC DOO"))) << which;
        EXPECT_TRUE(doc->toPlainText().contains(QStringLiteral("FILTER ULJA"))) << which;
    }
}

// Each line's picture by its article code in the picture folder, "bk.jpg"
// there for an article without one; the path whole.
TEST_P(OfferPrintTest, ThePicturePrintsPointAtEachLinesPicture)
{
    Offer o;
    o.header.brdok = QStringLiteral("000001");
    o.header.magacin = QStringLiteral("01");
    o.lines << *offerLine(o.header, line("A", "1", "10")) << *offerLine(o.header, line("B", "1", "10"));
    ASSERT_TRUE(saveOffer(s, o, true).written);
    const PrintData p = offerPrint(s, QStringLiteral("000001"), OfferPrint::Slike, OfferCurrency::Eur);
    ASSERT_EQ(p.rows.size(), 2);
    EXPECT_EQ(p.rows[0].value(QStringLiteral("lokacija")).toString(), dir.filePath(QStringLiteral("slike/A.jpg")));
    // The fixture makes no bk.jpg either: the path is given without the file being there.
    EXPECT_EQ(p.rows[1].value(QStringLiteral("lokacija")).toString(), dir.filePath(QStringLiteral("slike/bk.jpg")));
    // The plain offer leaves the field empty for the same line.
    EXPECT_TRUE(offerPrint(s, QStringLiteral("000001"), OfferPrint::Ponuda, OfferCurrency::Eur)
                    .rows[0].value(QStringLiteral("lokacija")).toString().isEmpty());
}

// The export: "Exportujem" with the name, then the lines of the offer's own
// warehouse in the buffer's 26 columns, field names first.
TEST_P(OfferPrintTest, TheExportWritesTheOffersOwnLines)
{
    // Nothing here creates this folder, so the export has to.
    s.settings.izvozFolder = dir.filePath(QStringLiteral("vorn"));
    const QString brdok = saved("D");
    // A slash cannot stand in a file name, hence the "000001-24" expected below. Both tables are
    // renumbered, B's line too, so the warehouse alone still keeps B out.
    db().exec(QStringLiteral("UPDATE zagpon SET brdok = '000001/24'"));
    db().exec(QStringLiteral("UPDATE ponstav SET brdok = '000001/24'"));
    const QString path = exportOffer(s, QStringLiteral("000001/24"));
    const QString expected = QDir(s.settings.izvozFolder).filePath(QStringLiteral("000001-24.xlsx"));
    ASSERT_EQ(path, expected);
    ASSERT_EQ(ui.informations.size(), 1u);
    // The message shows the path with the platform's separators, while the returned path keeps
    // Qt's.
    EXPECT_EQ(ui.informations[0], std::make_pair(QStringLiteral("Exportujem"), QDir::toNativeSeparators(expected)));
    const QStringList sheet = readBack(path);
    ASSERT_EQ(sheet.size(), 2);
    EXPECT_EQ(sheet[0], QStringLiteral("brdok,rb,naziv,sifrar,sifrob,magacin,datum,kupdob,kolicina,ncena,tarifa,marza,rabat,"
                                       "npcena,pcena,stopa,porez,euro,obrpor,zavtros,jm,cenasapor,pvrednost,razduz,lokacija,kod"));
    // Empty cells (rb, sifrar, lokacija, kod) do not appear in the text. 100 less 10 % is 90, with
    // 20 % VAT 108, twice that 216; marza is (90 - 80) / 80 = 12.5 %.
    EXPECT_EQ(sheet[1], QStringLiteral("brdok=000001/24 naziv=FILTER ULJA sifrob=A magacin=01 datum=2024-03-10 kupdob=000007 "
                                       "kolicina=2 ncena=80 tarifa=20 marza=12.5 rabat=10 npcena=100 pcena=100 stopa=20 porez=36 "
                                       "euro=117.5 obrpor=D zavtros=0 jm=KOM cenasapor=108 pvrednost=216 razduz=D"));
}

// A failed export returns an empty path and leaves a message; it does not throw.
TEST_P(OfferPrintTest, AnExportThatCannotBeWrittenIsTold)
{
    s.settings.izvozFolder = dir.filePath(QStringLiteral("vorn"));
    QFile blocker(s.settings.izvozFolder);  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(exportOffer(s, saved("D")).isEmpty());
    // Stops the test here, since back() needs at least one message.
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_TRUE(ui.messages.back().second.startsWith(QStringLiteral("Folder za izvoz"))) << ui.messages.back().second.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, OfferPrintTest, testing::ValuesIn(testsupport::kDrivers), engineName);
