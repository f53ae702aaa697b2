/*
 * Drives the editing sessions of goods invoices, internal notes and service invoices the way a
 * form would, with maps of field names and typed values. A session is opened first, then takes
 * header values and lines, and is closed at the end. For a line, startNew() or startChange() says
 * what the next writeLine() does, and writeLine() reports the outcome and the position written.
 * The checks look at the entry behind the session to see what the typed values became.
 */
#include "lagerko/proc/sales/salessessions.h"
#include "invoicefixture.h"

using namespace lagerko;
using core::Decimal;
using namespace Qt::StringLiterals;

namespace {

// The counters in brojac fix the numbers new documents get: with fakturao at 000041 the first
// service invoice is 000042, which a test below relies on to open it again.
class SalesSessionsTest : public InvoiceFixture {
protected:
    SalesSessionsTest()
    {
        article("A", "FILTER ULJA");
        stock("01", "A", "10");
        partner("K1", "AGRO");
        insert("tarife", {{"sifra", txt("20")}, {"zbir", txt("20")}});
        insert("brojac", {{"magacin", txt("01")}, {"faktura", txt("000007")}, {"fakturao", txt("000041")},
                          {"interna", txt("000040")}});
    }
    static QVariant d(const char *text) { return QVariant::fromValue(dec(text)); }
    // The line boxes of article A as typed: 2 at 100, no discount, tariff 20.
    static QVariantMap typedLine()
    {
        // The code carries a trailing blank as a text box may deliver it. There is no cenasapor
        // here, so each test decides whether a final price was typed.
        return {{u"sifrob"_s, u"A "_s}, {u"naziv"_s, u"FILTER ULJA"_s}, {u"jm"_s, u"KOM"_s},
                {u"tarifa"_s, u"20"_s}, {u"kolicina"_s, d("2")},          {u"ncena"_s, d("80")},
                {u"npcena"_s, d("100")}, {u"pcena"_s, d("100")},           {u"rabat"_s, d("0")},
                {u"stopa"_s, d("20")}};
    }
};

}  // namespace

TEST_P(SalesSessionsTest, AGoodsInvoiceTakesItsHeaderBoxesAndWritesATypedLine)
{
    auto session = goodsInvoiceSession(s, QStringLiteral("01"), std::nullopt);
    ASSERT_TRUE(session->open().isDone());
    GoodsInvoiceHeader &h = session->entry()->header();
    const QString brdok = h.brdok;

    // The values arrive as raw box contents: the partner code loses its blanks, the small n
    // becomes a capital, and the decimal 15 becomes a whole number of days.
    session->takeHeaderValues({{u"brdok"_s, u"999999"_s}, {u"kupdob"_s, u" K1 "_s}, {u"obrpor"_s, u"n"_s},
                               {u"rokpla"_s, d("15")}, {u"nazkupdob"_s, u"shown only"_s}});
    EXPECT_EQ(h.brdok, brdok);  // the number stays the invoice's
    EXPECT_EQ(h.kupdob, QStringLiteral("K1"));
    EXPECT_EQ(h.obrpor, QStringLiteral("N"));
    EXPECT_EQ(h.rokpla, 15);
    const QVariantMap shown = session->headerValues();
    EXPECT_EQ(Decimal::fromVariant(shown.value(u"rokpla"_s)), dec("15"));
    EXPECT_EQ(shown.value(u"obrpor"_s).toString(), QStringLiteral("N"));

    // without a typed final price the line works it out: no VAT charged
    session->lines().startNew();
    // Starts at -1 so that the 0 expected afterwards must have come from writeLine().
    int at = -1;
    EXPECT_TRUE(session->writeLine(typedLine(), at).isDone());
    EXPECT_EQ(at, 0);
    EXPECT_EQ(session->entry()->lines().at(0).sifrob.trimmed(), QStringLiteral("A"));
    // obrpor was set to N above, so the final price equals pcena, 100; with the 20% rate charged
    // it would be 120.
    EXPECT_EQ(Decimal::fromVariant(session->lineValues(0).value(u"cenasapor"_s)), dec("100"));

    // a final price typed over it is the line's
    session->lines().startChange(0);
    QVariantMap typed = typedLine();
    typed[u"cenasapor"_s] = d("90");
    EXPECT_TRUE(session->writeLine(typed, at).isDone());
    EXPECT_EQ(session->entry()->lines().at(0).cenasapor, dec("90"));
    session->close();
}

TEST_P(SalesSessionsTest, AnInternalNoteGivesUpALineWithoutAQuantityOrFinalPrice)
{
    auto session = internalNoteSession(s, QStringLiteral("01"), std::nullopt);
    ASSERT_TRUE(session->open().isDone());
    for (const char *missing : {"kolicina", "cenasapor"}) {
        SCOPED_TRACE(missing);
        QVariantMap typed = typedLine();
        typed[u"cenasapor"_s] = d("120");
        typed.remove(QString::fromLatin1(missing));
        session->lines().startNew();
        // Starts at 0, a valid position, so the -1 below shows that writeLine() resets it when it
        // gives up.
        int at = 0;
        EXPECT_EQ(session->writeLine(typed, at).kind, data::Outcome::Kind::GivenUp);
        EXPECT_EQ(at, -1);
        EXPECT_TRUE(session->entry()->lines().isEmpty());
        // The refused line leaves the editor in the middle of a new line; it is reset before the
        // next round starts another.
        session->lines().reset();
    }
    // "Nacin otpreme:" left unchosen is "Licno"
    session->takeHeaderValues({{u"otprema"_s, 0}, {u"rokpla"_s, d("30")}});
    EXPECT_EQ(session->entry()->header().otprema, 1);
    EXPECT_EQ(session->entry()->header().rokpla, 30);
    session->close();
}

TEST_P(SalesSessionsTest, AServiceInvoiceLeftWithoutAKindOfServiceKeepsItsOwn)
{
    {
        auto fresh = serviceInvoiceSession(s, QStringLiteral("01"), std::nullopt);
        ASSERT_TRUE(fresh->open().isDone());
        // A choice of 0 leaves the header's otprema alone, here the 3 a new service invoice starts
        // with. The internal note above turns the same 0 into 1.
        fresh->takeHeaderValues({{u"otprema"_s, 0}, {u"kupdob"_s, u"K1"_s}, {u"datum"_s, QDate(2024, 3, 1)}});
        EXPECT_EQ(fresh->entry()->header().otprema, 3);
        fresh->takeHeaderValues({{u"otprema"_s, 1}});
        ASSERT_TRUE(fresh->save().isDone());
        fresh->close();
    }
    // Opened after the first session has saved and closed, so the 1 found here was read from the
    // database. Choosing 0 again must not bring back the starting 3.
    auto stored = serviceInvoiceSession(s, QStringLiteral("01"), QStringLiteral("000042"));
    ASSERT_TRUE(stored->open().isDone());
    stored->takeHeaderValues({{u"otprema"_s, 0}});
    EXPECT_EQ(stored->entry()->header().otprema, 1);
    stored->close();
}

INSTANTIATE_TEST_SUITE_P(Engines, SalesSessionsTest, testing::ValuesIn(testsupport::kDrivers), engineName);
