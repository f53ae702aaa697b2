/*
 * Looks up what a customer was offered for an article and how the panel presents it. The tests
 * write offer headers to zagpon and offer lines to ponstav, then ask offerPanel for article A, a
 * customer and the document's date. The colour of the boxes tells whether an offer was found, that
 * of the panel whether it has expired.
 */
#include "lagerko/proc/sales/offerpanel.h"
#include "invoicefixture.h"

using namespace lagerko;

namespace {

class OfferPanelTest : public InvoiceFixture {
protected:
    void offer(const char *brdok, QDate datum, int rokpla)
    {
        insert("zagpon", {{"brdok", txt(brdok)}, {"datum", datum}, {"rokpla", rokpla}});
    }
    void offerLine(const char *brdok, QDate datum, const char *kupdob, const char *pcena, const char *rabat, const char *kolicina)
    {
        insert("ponstav", {{"brdok", txt(brdok)}, {"sifrob", txt("A")}, {"kupdob", txt(kupdob)}, {"datum", datum},
                           {"pcena", txt(pcena)}, {"rabat", txt(rabat)}, {"kolicina", txt(kolicina)}});
    }
    OfferPanel panel(const char *kupdob, QDate datum)
    {
        return offerPanel(db(), QStringLiteral("A"), QString::fromLatin1(kupdob), datum);
    }
};

}  // namespace

TEST_P(OfferPanelTest, ShowsTheNewestOfferAndWhetherItExpiredOnTheDocumentsDate)
{
    // This offer runs 60 days from 5 January and would still be valid on 12 February, but the
    // newer one is taken even once it has expired.
    offer("000001", QDate(2024, 1, 5), 60);
    offerLine("000001", QDate(2024, 1, 5), "K1", "120", "0", "1");
    offer("000002", QDate(2024, 2, 1), 10);
    offerLine("000002", QDate(2024, 2, 1), "K1", "100", "10", "3");
    offerLine("000003", QDate(2024, 2, 20), "K2", "80", "0", "1");  // another customer's

    // Offered on 1 February for 10 days, so 11 February is the last valid day and 12 February is
    // too late. Without a document date the offer does not count as expired.
    const struct {
        QDate datum;
        bool expired;
    } cases[] = {{QDate(2024, 2, 11), false}, {QDate(2024, 2, 12), true}, {QDate(), false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.datum.toString(Qt::ISODate).toStdString());
        const OfferPanel p = panel("K1", c.datum);
        ASSERT_TRUE(p.found);
        EXPECT_EQ(p.ponuda, QStringLiteral("000002"));
        EXPECT_EQ(p.cena, dec("100"));
        EXPECT_EQ(p.rabat, dec("10"));
        EXPECT_EQ(p.cenaSaRabatom, dec("90"));
        EXPECT_EQ(p.datum, QDate(2024, 2, 1));
        EXPECT_EQ(p.kolicina, dec("3"));
        EXPECT_EQ(rgb(p.boxes()), (Rgb{255, 108, 108}));
        EXPECT_EQ(p.expired, c.expired);
        EXPECT_EQ(p.banner(), c.expired ? QStringLiteral("ISTEKLA JE PONUDA") : QString());
        EXPECT_EQ(rgb(p.panel()), c.expired ? (Rgb{255, 108, 108}) : (Rgb{236, 233, 216}));
    }
}

TEST_P(OfferPanelTest, WithoutAnOfferTheBoxesShowNothingOnLightBlue)
{
    offerLine("000003", QDate(2024, 2, 20), "K2", "80", "0", "1");
    const OfferPanel p = panel("K1", QDate(2024, 2, 21));
    EXPECT_FALSE(p.found);
    EXPECT_TRUE(p.ponuda.isEmpty());
    EXPECT_EQ(p.cena, dec("0"));
    EXPECT_EQ(rgb(p.boxes()), (Rgb{147, 220, 255}));
    EXPECT_EQ(rgb(p.panel()), (Rgb{236, 233, 216}));
    EXPECT_TRUE(p.banner().isEmpty());

    // An offer line whose header is gone shows, and never as expired.
    const OfferPanel orphan = panel("K2", QDate(2030, 1, 1));
    // The number of days stands in zagpon, so without that header there is no end date to compare
    // with 2030.
    EXPECT_TRUE(orphan.found);
    EXPECT_FALSE(orphan.expired);
}

INSTANTIATE_TEST_SUITE_P(Engines, OfferPanelTest, testing::ValuesIn(testsupport::kDrivers), engineName);
