/*
 * Checks offers from the arithmetic of a line to saving, copying and deleting. The OfferLineTest
 * cases need no database: they build lines with offerLine and work them out again with
 * repriceOfferLines. The OfferTest cases, repeated for the drivers in kDrivers, build an offer
 * with the offer() helper, pass it to saveOffer and compare the zagpon header and the ponstav
 * lines with what is expected. Header and lines belong together by number and warehouse, and the
 * tests often plant a line of another warehouse under the same number to prove it is left alone.
 */
#include "../sales/invoicefixture.h"
#include "lagerko/proc/offers/offer.h"
#include "lagerko/proc/sales/offerpanel.h"

using namespace lagerko;

namespace {

core::Decimal num(const char *text)
{
    return core::Decimal::fromString(QString::fromLatin1(text));
}

// The line chain of the entry's boxes: net price N, rebate r, rate s, a
// final price typed over or not, under "D" or "N", and the purchase price.
TEST(OfferLineTest, TheLinesWorkOutAsInvoiceLines)
{
    // Amounts are kept as text so that they become exact decimals and do not pass through binary
    // floating point. A null typed means that no final price was entered.
    struct Case {
        const char *name, *obrpor, *kolicina, *pcena, *rabat, *stopa, *ncena, *typed;
        const char *cenasapor, *porez, *pvrednost, *marza;
    };
    // The first row in full: 100 less 10 % is 90, VAT of 18 makes 108, and two pieces give 36 of
    // VAT and 216 in all; the margin is (90 - 80) / 80 = 12.5 %. With 120 typed, the VAT inside
    // 240 is 240 x 20 / 120 = 40, while the margin stays 12.5 because it still follows the
    // discounted net price of 90.
    const Case cases[] = {
        // VAT on the discounted price: 2 x 100 less 10 % at 20 % is 36.00 of VAT
        {"D", "D", "2", "100", "10", "20", "80", nullptr, "108", "36", "216", "12.5"},
        // without VAT the final price is the discounted one, also without a rebate
        {"N with a rebate", "N", "2", "100", "10", "20", "80", nullptr, "90", "0", "180", "12.5"},
        {"N net price typed", "N", "1", "125", "0", "20", "100", nullptr, "125", "0", "125", "25"},
        // a final price typed over is the line's price, its VAT inside it
        {"final price typed", "D", "2", "100", "10", "20", "80", "120", "120", "40", "240", "12.5"},
        // no purchase price: the margin is 100, as on invoice lines
        {"Pn 0", "D", "1", "100", "0", "20", "0", nullptr, "120", "20", "120", "100"},
    };
    for (const Case &c : cases) {
        OfferHeader h;
        h.obrpor = QString::fromLatin1(c.obrpor);
        // The rate takes no part in the amounts; it is only expected to be carried over to the
        // line.
        h.euro = num("117.25");
        LineInput in;
        in.sifrob = QStringLiteral("A");
        in.kolicina = num(c.kolicina);
        in.pcena = num(c.pcena);
        in.rabat = num(c.rabat);
        in.stopa = num(c.stopa);
        in.ncena = num(c.ncena);
        if (c.typed)
            in.cenasapor = num(c.typed);
        // The result is empty when the input makes no line, so it is checked before it is used.
        const std::optional<OfferLine> l = offerLine(h, in);
        ASSERT_TRUE(l) << c.name;
        EXPECT_EQ(l->cenasapor, num(c.cenasapor)) << c.name;
        EXPECT_EQ(l->porez, num(c.porez)) << c.name;
        EXPECT_EQ(l->pvrednost, num(c.pvrednost)) << c.name;
        EXPECT_EQ(l->marza, num(c.marza)) << c.name;
        EXPECT_EQ(l->obrpor, QString::fromLatin1(c.obrpor)) << c.name;
        EXPECT_EQ(l->euro, num("117.25")) << c.name;
        // An offer of one line must total exactly that line's value.
        EXPECT_EQ(offerTotals({*l}, h.obrpor).prodajna, num(c.pvrednost)) << c.name;
    }
    OfferHeader h;
    EXPECT_FALSE(offerLine(h, LineInput{.sifrob = QStringLiteral("A"), .pcena = 100}));  // quantity 0
    EXPECT_FALSE(offerLine(h, LineInput{.kolicina = 1, .pcena = 100}));                    // no article
}

// A change of "Racunam porez:" works every line out again under the new
// switch, a typed final price included.
TEST(OfferLineTest, AChangedSwitchRepricesEveryLine)
{
    // A header starts with "D", so the line is first worked out with VAT.
    OfferHeader h;
    LineInput in{.sifrob = QStringLiteral("A"), .kolicina = 2, .pcena = 100, .rabat = 10, .stopa = 20};
    in.cenasapor = Decimal(120);
    QList<OfferLine> lines{*offerLine(h, in)};
    // The line number is set by hand because repricing has to keep it.
    lines[0].rb = 1;
    h.obrpor = QStringLiteral("N");
    // The typed 120 does not survive the switch: the line goes back to 100 less 10 %, which is 90,
    // and two pieces make 180.
    repriceOfferLines(lines, h);
    EXPECT_EQ(lines[0].cenasapor, Decimal(90));
    EXPECT_TRUE(lines[0].porez.isZero());
    EXPECT_EQ(lines[0].pvrednost, Decimal(180));
    EXPECT_EQ(lines[0].obrpor, QStringLiteral("N"));
    EXPECT_EQ(lines[0].rb, 1);
}

TEST(OfferLineTest, TheLadderStepsByTenPercent)
{
    // The steps run from 0 to 200 % by tens, which makes 21 with the zero step. The amounts are
    // 12.50 x 1.1 = 13.75 and 12.50 x 3 = 37.50, and the percentage is padded to three characters.
    const QList<LadderStep> steps = markupLadder(num("12.50"));
    ASSERT_EQ(steps.size(), 21);
    EXPECT_EQ(steps[0].procenat + u'=' + steps[0].iznos.toString(2), QStringLiteral("  0=12.50"));
    EXPECT_EQ(steps[1].procenat + u'=' + steps[1].iznos.toString(2), QStringLiteral(" 10=13.75"));
    EXPECT_EQ(steps[20].procenat + u'=' + steps[20].iznos.toString(2), QStringLiteral("200=37.50"));
}

class OfferTest : public InvoiceFixture {
protected:
    // Runs before every test, so each one finds both articles and the partner on a database of its
    // own.
    OfferTest()
    {
        article("A", "FILTER ULJA");
        article("B", "KLIPOVI");
        partner("000007", "KUPAC DOO");
    }
    // A new offer of `magacin` with lines of A and B.
    Offer offer(const char *magacin = "01")
    {
        Offer o;
        // This only proposes a number and reserves nothing: two offers built before either is
        // saved carry the same one.
        o.header.brdok = nextOfferNumber(db());
        o.header.magacin = QString::fromLatin1(magacin);
        o.header.datum = QDate(2024, 3, 10);
        o.header.valuta = QDate(2024, 3, 25);
        o.header.kupdob = QStringLiteral("000007");
        o.header.nazkom = QStringLiteral("KUPAC DOO");
        o.header.euro = dec("117.50");
        o.header.rokpla = 15;
        o.header.radnik = QStringLiteral("0002");
        // Both lines have a price of 100 and a rebate of 10 %, so the amounts expected below all
        // follow from three pieces.
        for (const auto &[sifrob, kolicina] : {std::pair{"A", "2"}, {"B", "1"}}) {
            std::optional<OfferLine> l = offerLine(o.header, line(sifrob, kolicina, "100", "10"));
            o.lines << *l;
        }
        return o;
    }
    // Lists the lines of all offers in order of insertion, fields separated by a blank. NULL
    // fields come out empty, which is why the planted line of warehouse 09 ends in four blanks.
    QStringList stored()
    {
        QStringList out;
        QSqlQuery q = db().exec(QStringLiteral("SELECT brdok, magacin, sifrob, kupdob, radnik, razduz, datum FROM ponstav ORDER BY id"));
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                               q.value(4).toString(), q.value(5).toString(), q.value(6).toDate().toString(Qt::ISODate)}
                       .join(u' ');
        return out;
    }
};

}  // namespace

TEST_P(OfferTest, NumbersAreTheHighestPlusOne)
{
    EXPECT_EQ(nextOfferNumber(db()), QStringLiteral("000001"));
    insert("zagpon", {{"brdok", txt("000123")}, {"magacin", txt("02")}});
    insert("zagpon", {{"brdok", txt("000099")}, {"magacin", txt("01")}});
    insert("zagpon", {{"brdok", txt("17/2010")}, {"magacin", txt("01")}});
    // The highest number counts across warehouses. "17/2010" is passed over, although compared as
    // text it would stand above "000123".
    EXPECT_EQ(nextOfferNumber(db()), QStringLiteral("000124"));
    db().exec(QStringLiteral("DELETE FROM zagpon WHERE brdok = '000123'"));
    EXPECT_EQ(nextOfferNumber(db()), QStringLiteral("000100"));  // a deleted last number comes again
}

// Saved, saved again under another warehouse, deleted: the lines follow
// the header and none is left behind; lines of another warehouse under the
// same number belong to no offer and stay.
TEST_P(OfferTest, SaveMoveAndDeleteLeaveNoLineBehind)
{
    // This line has no header. Numbers come from zagpon alone, so the new offer still gets 000001
    // and shares the number with it.
    insert("ponstav", {{"brdok", txt("000001")}, {"magacin", txt("09")}, {"sifrob", txt("X")}});
    Offer o = offer();
    // The last argument tells a new offer (true) from a change of a stored one (false).
    SavedOffer saved = saveOffer(s, o, true);
    ASSERT_TRUE(saved.written);
    EXPECT_EQ(saved.brdok, QStringLiteral("000001"));
    EXPECT_FALSE(saved.renumbered);
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("000001 09 X    "),
                                     QStringLiteral("000001 01 A 000007 0002 D 2024-03-10"),
                                     QStringLiteral("000001 01 B 000007 0002 D 2024-03-10")}));
    QSqlQuery h = db().exec(QStringLiteral("SELECT nvred, rabat, marza, pvred, kupdob, nazkom, obrpor, rokpla, r1 FROM zagpon"));
    ASSERT_TRUE(h.next());
    // 3 x 80 bought; 3 x 100 less 10 % at 20 %: 270 + 54
    EXPECT_EQ(Decimal::fromVariant(h.value(0)), Decimal(240));
    // The rebate is 10 % of 300, and the margin is 270 - 240, both as amounts and not as
    // percentages.
    EXPECT_EQ(Decimal::fromVariant(h.value(1)), Decimal(30));
    EXPECT_EQ(Decimal::fromVariant(h.value(2)), Decimal(30));
    EXPECT_EQ(Decimal::fromVariant(h.value(3)), Decimal(324));
    EXPECT_EQ(h.value(4).toString() + u'/' + h.value(5).toString() + u'/' + h.value(6).toString(), QStringLiteral("000007/KUPAC DOO/D"));

    std::optional<Offer> loaded = loadOffer(db(), QStringLiteral("000001"));
    ASSERT_TRUE(loaded);
    // Two lines and not three: the line of warehouse 09 is not loaded with the offer.
    ASSERT_EQ(loaded->lines.size(), 2);
    EXPECT_EQ(loaded->lines[1].rb, 2);
    EXPECT_EQ(loaded->lines[1].naziv, QStringLiteral("KLIPOVI"));
    EXPECT_EQ(loaded->lines[0].pvrednost, Decimal(216));

    // The old lines lie under 01 while the offer now says 02, so the save must clear them by the
    // stored warehouse, or they would stay behind. The customer's code is cleared but not the
    // name, to show that the name is emptied with it.
    loaded->header.magacin = QStringLiteral("02");
    loaded->header.kupdob.clear();
    loaded->lines.removeLast();
    ASSERT_TRUE(saveOffer(s, *loaded, false).written);
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("000001 09 X    "), QStringLiteral("000001 02 A  0002 D 2024-03-10")}));
    // COALESCE is needed because joining a NULL with || makes the whole text NULL.
    EXPECT_EQ(text(QStringLiteral("SELECT magacin || '/' || COALESCE(kupdob, '') || '/' || COALESCE(nazkom, '') FROM zagpon")),
              QStringLiteral("02//"));

    ASSERT_TRUE(deleteOffer(s, QStringLiteral("000001")));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("000001 09 X    ")});
    EXPECT_EQ(rows("zagpon"), 0);
}

// Another workstation saved the proposed number first: this one takes the
// next, and its user is told; neither offer takes the other's lines.
TEST_P(OfferTest, TwoWorkstationsSavingOneNewNumberGetTwoOffers)
{
    // Both offers are built before either is saved, so both propose 000001.
    Offer mine = offer();
    ::Workstation other(tdb, QStringLiteral("/robno/radna2"));
    Offer theirs = offer("02");
    ASSERT_EQ(mine.header.brdok, theirs.header.brdok);
    // One line fewer makes the two offers tell apart by their line counts, 1 and 2.
    theirs.lines.removeLast();
    ASSERT_TRUE(saveOffer(other.s, theirs, true).written);
    const SavedOffer saved = saveOffer(s, mine, true);
    ASSERT_TRUE(saved.written);
    EXPECT_EQ(saved.brdok, QStringLiteral("000002"));
    EXPECT_TRUE(saved.renumbered);
    ASSERT_EQ(ui.messages.size(), 1u);
    // The wording is left open; only the new number has to be in the message.
    EXPECT_TRUE(ui.messages[0].second.contains(QStringLiteral("000002")));
    EXPECT_EQ(rows("ponstav", QStringLiteral("brdok = '000001' AND magacin = '02'")), 1);
    EXPECT_EQ(rows("ponstav", QStringLiteral("brdok = '000002' AND magacin = '01'")), 2);
}

TEST_P(OfferTest, ASaveThatFailsHalfWayChangesNothing)
{
    Offer o = offer();
    ASSERT_TRUE(saveOffer(s, o, true).written);
    const QStringList before = stored();
    // The trigger refuses article B alone, so line A is accepted before the save breaks off and
    // there is something to undo. Postgres needs a function for the trigger, while SQLite takes
    // the statement in the trigger itself.
    if (GetParam() == data::Driver::Postgres) {
        db().exec(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF NEW.sifrob = 'B' THEN "
                                 "RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ponstav FOR EACH ROW EXECUTE FUNCTION refuse()"));
    } else {
        db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ponstav WHEN NEW.sifrob = 'B' "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    o.header.magacin = QStringLiteral("02");
    o.header.rokpla = 30;
    // The error reaches the caller, and the changed header, the removed old lines and the new line
    // A must all be undone together.
    EXPECT_THROW(saveOffer(s, o, false), data::DbError);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(text(QStringLiteral("SELECT magacin FROM zagpon")), QStringLiteral("01"));
    EXPECT_EQ(intValue(db(), QStringLiteral("SELECT rokpla FROM zagpon")), 15);
}

TEST_P(OfferTest, AnOfferDeletedMeanwhileIsNotSavedAndOneOpenElsewhereIsNotDeleted)
{
    Offer o = offer();
    ASSERT_TRUE(saveOffer(s, o, true).written);
    ::Workstation other(tdb, QStringLiteral("/robno/radna2"));
    // The other workstation holds the offer open for editing, which is enough to refuse the delete
    // here.
    std::optional<EditClaim> claim = EditClaim::take(other.s, QStringLiteral("zagpon"), QString(), QStringLiteral("000001"));
    ASSERT_TRUE(claim);
    EXPECT_FALSE(deleteOffer(s, QStringLiteral("000001")));
    EXPECT_EQ(rows("zagpon"), 1);
    claim->release();

    // Only the header is deleted; that alone makes the offer count as gone.
    db().exec(QStringLiteral("DELETE FROM zagpon"));
    // Messages of the refused delete are dropped so that the count below covers the save alone.
    ui.messages.clear();
    EXPECT_FALSE(saveOffer(s, o, false).written);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].second, QStringLiteral("Ponuda 000001 je u medjuvremenu obrisana, nije upisana!"));
}

// The invoice entries' offer panel reads a saved offer: valid on the day of
// its date plus its term, expired after.
TEST_P(OfferTest, TheInvoiceEntriesShowTheSavedOfferAndWhenItExpires)
{
    // A term of 0 days is the edge case: the offer is valid on its own date and expired the day
    // after. With 15 days it holds through 25 March and is expired on the 26th.
    for (int rokpla : {0, 15}) {
        // Emptying the tables makes the second round start at 000001 again.
        db().exec(QStringLiteral("DELETE FROM zagpon"));
        db().exec(QStringLiteral("DELETE FROM ponstav"));
        Offer o = offer();
        o.header.rokpla = rokpla;
        ASSERT_TRUE(saveOffer(s, o, true).written);
        const OfferPanel p = offerPanel(db(), QStringLiteral("A"), QStringLiteral("000007"), QDate(2024, 3, 10).addDays(rokpla));
        ASSERT_TRUE(p.found);
        EXPECT_EQ(p.ponuda, QStringLiteral("000001"));
        // The panel shows the price less rebate but without VAT: 90, not 108.
        EXPECT_EQ(p.cenaSaRabatom, Decimal(90));
        EXPECT_EQ(p.kolicina, Decimal(2));
        EXPECT_FALSE(p.expired) << rokpla;
        EXPECT_TRUE(offerPanel(db(), QStringLiteral("A"), QStringLiteral("000007"), QDate(2024, 3, 11).addDays(rokpla)).expired)
            << rokpla;
    }
}

// The copy takes the offer's own warehouse's lines to the customer shown,
// under the next number; dates and prices stay.
TEST_P(OfferTest, ACopyTakesItsOwnWarehousesLines)
{
    partner("000008", "DRUGI KUPAC");
    Offer o = offer();
    ASSERT_TRUE(saveOffer(s, o, true).written);
    // This line shares the number but not the warehouse of the offer, so it must not be copied.
    insert("ponstav", {{"brdok", txt("000001")}, {"magacin", txt("02")}, {"sifrob", txt("X")}, {"kolicina", 5}});
    EXPECT_EQ(copyOffer(s, QStringLiteral("000001"), QStringLiteral("000008"), QStringLiteral("DRUGI KUPAC")),
              QStringLiteral("000002"));
    // The cast makes the term read "15" whatever number type the column has.
    EXPECT_EQ(text(QStringLiteral("SELECT kupdob || '/' || nazkom || '/' || magacin || '/' || CAST(rokpla AS INTEGER) FROM zagpon "
                                  "WHERE brdok = '000002'")),
              QStringLiteral("000008/DRUGI KUPAC/01/15"));
    EXPECT_EQ(rows("ponstav", QStringLiteral("brdok = '000002'")), 2);
    EXPECT_EQ(rows("ponstav", QStringLiteral("brdok = '000002' AND kupdob = '000008' AND magacin = '01' AND pcena = 100")), 2);
    // The copy keeps the header's total and does not recalculate it with the planted line.
    EXPECT_EQ(text(QStringLiteral("SELECT pvred FROM zagpon WHERE brdok = '000002'")),
              text(QStringLiteral("SELECT pvred FROM zagpon WHERE brdok = '000001'")));

    // to no customer
    EXPECT_EQ(copyOffer(s, QStringLiteral("000001"), QString(), QStringLiteral("OSTALO")), QStringLiteral("000003"));
    // Without a customer code the name passed, "OSTALO", is not stored either.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(kupdob, '') || '/' || COALESCE(nazkom, '') FROM zagpon WHERE brdok = '000003'")),
              QStringLiteral("/"));
}

INSTANTIATE_TEST_SUITE_P(Engines, OfferTest, testing::ValuesIn(testsupport::kDrivers), engineName);
