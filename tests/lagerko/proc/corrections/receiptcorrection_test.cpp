/*
 * Checks how Vrd and Lom corrections are numbered, saved, changed, moved and deleted, and what
 * that leaves in the document tables and in the stock rows of zalihe. Opening a correction takes a
 * number and stores a bare header at once; saving needs that header row to be there still,
 * replaces the lines and moves stock by the difference; deleting takes the posting back. The
 * database tests work through the session s, read the results back with SQL and find the messages
 * to the user in ui. The line arithmetic is tested apart, without a database.
 */
#include "correctionsfixture.h"
#include "../workstation.h"
#include "common/trade/recompute.h"
#include "lagerko/proc/corrections/newestprice.h"
#include "common/trade/editclaim.h"

using namespace lagerko;

namespace {

Decimal dec(const char *s)
{
    return Decimal::fromString(QString::fromLatin1(s));
}

// The line arithmetic: the margin over the purchase price the box holds
// (already after any rabat), the VAT in one unit's purchase price.
TEST(CorrectionLine, MarginAndUnitVat)
{
    // Inputs are text so that they become exact decimals; marza and porez are the expected results
    // at two decimals.
    struct Case {
        const char *ncena, *pcena, *stopa, *marza, *porez;
    };
    const Case cases[] = {
        {"180", "270", "20", "50.00", "30.00"},     // invoice price 200 less rabat 10
        {"120", "150", "20", "25.00", "20.00"},     // porez per unit, whatever the quantity
        {"0", "270", "20", "100.00", "0.00"},       // no purchase price (or rabat 100)
        {"-5", "10", "10", "100.00", "-0.45"},      // a base below 0
        {"1", "1000", "20", "9999.99", "0.17"},     // beyond the field: held
        {"1", "-1000", "20", "-9999.99", "0.17"},
        {"3", "2", "0", "-33.33", "0.00"},
    };
    for (const Case &c : cases) {
        CorrectionLineEntry e;
        e.sifrob = QStringLiteral("A");
        // A quantity other than 1 shows that porez stays per unit: the second case must give 20,
        // not 7 * 20 = 140.
        e.kolicina = 7;
        e.ncena = dec(c.ncena);
        e.pcena = dec(c.pcena);
        e.stopa = dec(c.stopa);
        e.zavtros = dec("12.5");
        CorrectionHeader h;
        h.euro = dec("117.25");
        const std::optional<CostingLine> l = correctionLine(h, e);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->marza.toString(2), QString::fromLatin1(c.marza)) << c.ncena << " " << c.pcena;
        EXPECT_EQ(l->porez.toString(2), QString::fromLatin1(c.porez)) << c.ncena;
        // The entry has no ceneur or rabat of its own to pass on: the line repeats ncena as ceneur
        // and keeps rabat at zero, since the discount is already inside ncena.
        EXPECT_EQ(l->ceneur, l->ncena);
        EXPECT_TRUE(l->rabat.isZero());
        EXPECT_EQ(l->zavtros, e.zavtros);
        EXPECT_EQ(l->euro, h.euro);
    }
    EXPECT_FALSE(correctionLine({}, {}));  // no article, no line
}

// Adds the warehouses' counter rows and a tariff to the common fixture. Tests count on the first
// Vrd they open being 000042 and the first Lom 000008, so an extra open() placed before them
// shifts the numbers they expect.
class CorrectionTest : public CorrectionsFixture {
protected:
    CorrectionTest()
    {
        for (const char *m : {"01", "02", "03"})  // the first row stays the program-wide one
            insert("brojac", {{"magacin", txt(m)}});
        insert("tarife", {{"sifra", txt("20")}, {"zbir", txt("20")}});
    }
    // Opens a correction in the database and returns it filled in but not yet saved: at this point
    // only the bare header row exists. Supplier and date are fixed here; a test that needs others
    // changes them before saving.
    Correction open(CorrectionKind kind, const char *magacin, QList<CostingLine> lines)
    {
        std::optional<CorrectionHeader> h = openNewCorrection(s, kind, QString::fromLatin1(magacin));
        // ASSERT_TRUE can't be used in a function that returns a value, so a failed opening is
        // recorded here and value_or keeps the test from reading an empty optional.
        EXPECT_TRUE(h);
        Correction c{h.value_or(CorrectionHeader{}), std::move(lines)};
        c.header.kupdob = QStringLiteral("000007");
        c.header.datum = QDate(2024, 3, 5);
        return c;
    }
    // Reads the chosen header columns as one string joined by spaces, or "none" if the row is
    // missing. The list in fields must be separated by a comma and one space, as the split looks
    // for exactly that.
    QString header(const char *table, const char *brdok,
                   const char *fields = "magacin, kupdob, nazdob, nvred, pvred, marza, rabat, porez")
    {
        const QStringList names = QString::fromLatin1(fields).split(QStringLiteral(", "));
        QSqlQuery q = db().exec(QStringLiteral("SELECT %1 FROM %2 WHERE brdok = ?").arg(names.join(u','), QString::fromLatin1(table)),
                                {txt(brdok)});
        if (!q.next())
            return QStringLiteral("none");
        QStringList out;
        static const QStringList texts{QStringLiteral("magacin"), QStringLiteral("kupdob"), QStringLiteral("nazdob")};
        // Numeric columns go through Decimal so that both engines give the same text, whatever
        // type their driver returns; the text columns are taken as they are, or a code such as
        // 000007 would lose its zeros.
        for (int i = 0; i < names.size(); ++i)
            out << (texts.contains(names[i]) ? q.value(i).toString() : Decimal::fromVariant(q.value(i)).toString());
        return out.join(u' ');
    }
};

}  // namespace

TEST_P(CorrectionTest, ANewDocumentHasItsProgramWideNumberAndBareHeaderAtOnce)
{
    // The new header takes its euro from the session's rate, so the rate must be set before the
    // opening.
    s.m.kurs = dec("117.2");
    const std::optional<CorrectionHeader> vrd = openNewCorrection(s, CorrectionKind::Vrd, QStringLiteral("02"));
    ASSERT_TRUE(vrd);
    EXPECT_EQ(vrd->brdok, QStringLiteral("000042"));
    EXPECT_EQ(vrd->magacin, QStringLiteral("02"));
    EXPECT_EQ(vrd->euro, dec("117.2"));
    EXPECT_EQ(vrd->datum, QDate::currentDate());
    // Another warehouse continues the same sequence, 42 then 43, while Lom counts separately. The
    // counter row holds the last number given out, not the next one.
    EXPECT_EQ(openNewCorrection(s, CorrectionKind::Vrd, QStringLiteral("01"))->brdok, QStringLiteral("000043"));
    EXPECT_EQ(openNewCorrection(s, CorrectionKind::Lom, QStringLiteral("01"))->brdok, QStringLiteral("000008"));
    EXPECT_EQ(text(QStringLiteral("SELECT vrd FROM brojac WHERE magacin = '00'")), QStringLiteral("000043"));
    EXPECT_EQ(header("zagvrd", "000042", "magacin, kupdob"), QStringLiteral(" "));  // only the number
    EXPECT_EQ(intValue(db(), QStringLiteral("SELECT COUNT(*) FROM zalihe")), 0);
}

// -5 at 100 posts -5 / -500; saved again unchanged nothing moves; -3 gives
// -3 / -300 in all; deleted, the row is as before.
TEST_P(CorrectionTest, SaveResaveAndDeleteMoveExactlyWhatTheLinesSay)
{
    for (CorrectionKind kind : {CorrectionKind::Vrd, CorrectionKind::Lom}) {
        const CorrectionTables &t = correctionTables(kind);
        // Both kinds post to the same stock table, so the second round must start again from 20
        // pieces worth 2000.
        db().exec(QStringLiteral("DELETE FROM zalihe"));
        stockRow("01", "A", "20", "2000");
        Correction c = open(kind, "01", {line("A", "-5", "100", "120")});
        const QByteArray brdok = c.header.brdok.toLatin1();
        ASSERT_EQ(saveCorrection(s, c), WriteResult::Written);
        // The first 16 characters cover quantity, value and the first digit of the third figure;
        // what follows is left out of the comparison.
        EXPECT_EQ(stock("01", "A").left(16), QStringLiteral("15.000 1500.00 0")) << t.name.toStdString();
        // The value at purchase price is -5 * 100 = -500, at selling price -5 * 120 = -600, and
        // the margin is the difference, -100. Only the supplier's code was set in the test, yet
        // the row holds the name too.
        EXPECT_EQ(header(t.headers.toLatin1().constData(), brdok.constData()),
                  QStringLiteral("01 000007 DOBAVLJAC DOO -500 -600 -100 0 -100"));
        // Saving what was loaded proves the round trip: a line that came back altered would move
        // the stock when the old posting is exchanged for the new one.
        const std::optional<Correction> loaded = loadCorrection(s, kind, c.header.brdok);
        ASSERT_TRUE(loaded);
        ASSERT_EQ(loaded->lines.size(), 1);
        EXPECT_EQ(loaded->lines[0].naziv, QStringLiteral("Roba A"));
        ASSERT_EQ(saveCorrection(s, *loaded), WriteResult::Written);
        EXPECT_EQ(stock("01", "A").left(16), QStringLiteral("15.000 1500.00 0"));

        // The new line replaces the old one instead of adding to it: 20 - 3 = 17 and 2000 - 300 =
        // 1700, where adding would leave 12 pieces.
        c.lines = {line("A", "-3", "100")};
        ASSERT_EQ(saveCorrection(s, c), WriteResult::Written);
        EXPECT_EQ(stock("01", "A").left(16), QStringLiteral("17.000 1700.00 0"));
        EXPECT_EQ(intValue(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.lines)), 1);

        ASSERT_TRUE(deleteCorrection(s, kind, c.header.brdok));
        EXPECT_EQ(stock("01", "A").left(16), QStringLiteral("20.000 2000.00 0"));
        EXPECT_EQ(header(t.headers.toLatin1().constData(), brdok.constData()), QStringLiteral("none"));
        EXPECT_EQ(intValue(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.lines)), 0);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_P(CorrectionTest, AMovedDocumentLeavesNothingInItsFormerWarehouse)
{
    Correction c = open(CorrectionKind::Vrd, "01", {line("A", "-5", "100"), line("B", "2", "10")});
    ASSERT_EQ(saveCorrection(s, c), WriteResult::Written);
    // Only the header changes. The save must take the old lines out of the warehouse they were
    // posted to, not the one now in the header, or 01 would keep its -5 and 02 would be wrong as
    // well.
    c.header.magacin = QStringLiteral("02");
    ASSERT_EQ(saveCorrection(s, c), WriteResult::Written);
    EXPECT_EQ(stock("01", "A").left(12), QStringLiteral("0.000 0.00 0"));
    EXPECT_EQ(stock("01", "B").left(12), QStringLiteral("0.000 0.00 0"));
    EXPECT_EQ(stock("02", "A").left(15), QStringLiteral("-5.000 -500.00 "));
    EXPECT_EQ(count("vrdstav", "01", "000042"), 0);
    EXPECT_EQ(count("vrdstav", "02", "000042"), 2);
    ASSERT_TRUE(deleteCorrection(s, CorrectionKind::Vrd, QStringLiteral("000042")));
    EXPECT_EQ(stock("02", "A").left(12), QStringLiteral("0.000 0.00 0"));

    // an unknown warehouse, an empty box included, is refused
    Correction d = open(CorrectionKind::Vrd, "01", {line("A", "1", "1")});
    for (const char *m : {"09", ""}) {
        d.header.magacin = QString::fromLatin1(m);
        EXPECT_EQ(saveCorrection(s, d), WriteResult::NotWritten);
    }
    // Two refusals, two messages: the saves and the delete above must have been silent.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].second, QStringLiteral("Zao mi je ali takav magacin ne postoji"));
    EXPECT_EQ(intValue(db(), QStringLiteral("SELECT COUNT(*) FROM vrdstav")), 0);
}

TEST_P(CorrectionTest, ASaveThatFailsHalfWayChangesNothing)
{
    Correction c = open(CorrectionKind::Lom, "01", {line("A", "-5", "100")});
    ASSERT_EQ(saveCorrection(s, c), WriteResult::Written);
    // Taken after a good save, so there are a posting, a header and a line that a half-done second
    // save could damage.
    const auto stockBefore = allStock();
    const QString headerBefore = header("zaglom", "000008");
    if (GetParam() == data::Driver::Postgres) {
        db().exec(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF NEW.sifrob = 'C' THEN "
                                 "RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON lomstav FOR EACH ROW EXECUTE FUNCTION refuse()"));
    } else {
        // RAISE(ABORT) undoes only the failing statement and leaves the transaction open, so the
        // earlier steps disappear only if the save itself rolls back.
        db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON lomstav WHEN NEW.sifrob = 'C' "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    // The trigger refuses only C, which comes last, so work on A and B can already be done when
    // the error strikes. The changed supplier would likewise show in the header if any of it
    // stayed.
    c.lines = {line("A", "-1", "100"), line("B", "-1", "1"), line("C", "-1", "1")};
    c.header.kupdob = QStringLiteral("000008");
    EXPECT_THROW(saveCorrection(s, c), data::DbError);
    EXPECT_EQ(allStock(), stockBefore);
    EXPECT_EQ(header("zaglom", "000008"), headerBefore);
    EXPECT_EQ(count("lomstav", "01", "000008"), 1);
}

TEST_P(CorrectionTest, ADocumentDeletedMeanwhileIsNotSaved)
{
    Correction c = open(CorrectionKind::Vrd, "01", {line("A", "-5", "100")});
    // The save must not create the header again: it answers NotFound, which callers can tell from
    // the NotWritten of a refused warehouse, and posts neither lines nor stock.
    db().exec(QStringLiteral("DELETE FROM zagvrd"));
    EXPECT_EQ(saveCorrection(s, c), WriteResult::NotFound);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].second, QStringLiteral("VRD 000042 je u medjuvremenu obrisan, nije upisan!"));
    EXPECT_EQ(intValue(db(), QStringLiteral("SELECT COUNT(*) FROM vrdstav")), 0);
    EXPECT_EQ(intValue(db(), QStringLiteral("SELECT COUNT(*) FROM zalihe")), 0);
}

TEST_P(CorrectionTest, ADeleteTellsAMissingStockRowAndIsRefusedWhileTheDocumentIsOpen)
{
    Correction c = open(CorrectionKind::Vrd, "01", {line("A", "-5", "100"), line("B", "3", "20")});
    ASSERT_EQ(saveCorrection(s, c), WriteResult::Written);
    db().exec(QStringLiteral("DELETE FROM zalihe WHERE sifra = 'B'"));

    s.settings.glavni = QStringLiteral("/robno/radna1");
    // From here on this variable hides the fixture's open(), so corrections have to be opened
    // above it.
    std::optional<EditClaim> open = EditClaim::take(s, QStringLiteral("zagvrd"), QString(), QStringLiteral("000042"));
    ASSERT_TRUE(open);
    // A second session on the same database with its own glavni and its own messages, which is why
    // its refusal isn't counted in ui below.
    Workstation second(tdb, QStringLiteral("/robno/radna2"));
    EXPECT_FALSE(deleteCorrection(second.s, CorrectionKind::Vrd, QStringLiteral("000042")));
    EXPECT_EQ(count("vrdstav", "01", "000042"), 2);
    EXPECT_EQ(second.ui.messages.size(), 1u);
    open->release();

    // The missing row of B is reported but doesn't stop the delete: A goes back to zero, the
    // document disappears, and no row is made for B.
    ASSERT_TRUE(deleteCorrection(s, CorrectionKind::Vrd, QStringLiteral("000042")));
    EXPECT_EQ(stock("01", "A").left(12), QStringLiteral("0.000 0.00 0"));
    EXPECT_EQ(stock("01", "B"), QStringLiteral("none"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], std::make_pair(QStringLiteral("Poruka!!!!"), QStringLiteral("Nesto nije u redu sa bazom zaliha")));
    EXPECT_EQ(count("vrdstav", "01", "000042"), 0);
}

// The newest costing line of any warehouse, or a transfer line dated strictly later.
TEST_P(CorrectionTest, LomTakesTheNewestPurchasePrice)
{
    // Puts each line in warehouse 02, while the prices are asked for 01, so a search limited to
    // the asking warehouse would find nothing.
    const auto lineOf = [this](const char *table, const char *sifrob, QDate datum, const char *ncena, const char *pcena) {
        insert(table, {{"brdok", txt("1")}, {"magacin", txt("02")}, {"sifrob", txt(sifrob)}, {"datum", datum},
                       {"kolicina", txt("1")}, {"ncena", txt(ncena)}, {"pcena", txt(pcena)}});
    };
    lineOf("kalkstav", "A", QDate(2024, 3, 10), "10", "11");
    // The older line is inserted after the newer one, so the choice has to go by date and not by
    // the order of insertion.
    lineOf("kalkstav", "A", QDate(2024, 3, 1), "5", "6");
    lineOf("mskalkstav", "A", QDate(2024, 3, 12), "12", "13");   // later: wins
    lineOf("kalkstav", "B", QDate(2024, 3, 10), "20", "21");
    lineOf("mskalkstav", "B", QDate(2024, 3, 10), "22", "23");   // same date: the costing's
    lineOf("mskalkstav", "C", QDate(2024, 1, 1), "30", "31");    // only a transfer
    stockRow("01", "D", "1", "1");
    db().exec(QStringLiteral("UPDATE zalihe SET nabcen = 40, procen = 41"));
    const auto prices = [this](CorrectionKind k, const char *a) {
        const auto [n, p] = newLinePrices(s, k, QStringLiteral("01"), QString::fromLatin1(a));
        return n.toString() + u' ' + p.toString();
    };
    EXPECT_EQ(prices(CorrectionKind::Lom, "A"), QStringLiteral("12 13"));
    EXPECT_EQ(prices(CorrectionKind::Lom, "B"), QStringLiteral("20 21"));
    EXPECT_EQ(prices(CorrectionKind::Lom, "C"), QStringLiteral("30 31"));
    EXPECT_EQ(prices(CorrectionKind::Lom, "D"), QStringLiteral("0 0"));  // the stock row's prices play no part
    // Vrd looks the other way: it takes the prices from the stock row of its warehouse and ignores
    // costings, so A, which has no stock row in 01, gives zeros.
    EXPECT_EQ(prices(CorrectionKind::Vrd, "D"), QStringLiteral("40 41"));
    EXPECT_EQ(prices(CorrectionKind::Vrd, "A"), QStringLiteral("0 0"));
}

// After saves, changes and deletes of both kinds and a costing among them,
// the recompute to today finds every figure as the saves left it.
TEST_P(CorrectionTest, TheRecomputeChangesNoFigure)
{
    // The documents get dates from three days ago up to today, so that a recompute to today covers
    // them all.
    Costing k = newCosting(CostingKind::Domestic, "01", {costingLine("A", "20", "90", "120"), costingLine("B", "10", "8", "11")});
    k.header.datum = QDate::currentDate().addDays(-3);
    ASSERT_EQ(saveCosting(s, k), WriteResult::Written);
    // The price with five decimals and the quantity of -3.5 below would show up any rounding that
    // the save and the recompute do differently.
    Correction v = open(CorrectionKind::Vrd, "01", {line("A", "-5", "90", "120"), line("B", "-1", "8.12345", "11")});
    v.header.datum = QDate::currentDate().addDays(-2);
    ASSERT_EQ(saveCorrection(s, v), WriteResult::Written);
    v.lines[0].kolicina = dec("-3.5");
    ASSERT_EQ(saveCorrection(s, v), WriteResult::Written);
    Correction l = open(CorrectionKind::Lom, "01", {line("A", "-1", "91.5", "120"), line("C", "-2", "3", "4")});
    l.header.datum = QDate::currentDate().addDays(-1);
    ASSERT_EQ(saveCorrection(s, l), WriteResult::Written);
    Correction gone = open(CorrectionKind::Lom, "01", {line("B", "-2", "8")});
    gone.header.datum = QDate::currentDate();
    ASSERT_EQ(saveCorrection(s, gone), WriteResult::Written);
    ASSERT_TRUE(deleteCorrection(s, CorrectionKind::Lom, gone.header.brdok));
    // This one is posted in 02 and then moved, so 02 has a row too and both warehouses must be
    // recomputed.
    Correction moved = open(CorrectionKind::Vrd, "02", {line("A", "-1", "90")});
    moved.header.datum = QDate::currentDate();
    ASSERT_EQ(saveCorrection(s, moved), WriteResult::Written);
    moved.header.magacin = QStringLiteral("01");
    ASSERT_EQ(saveCorrection(s, moved), WriteResult::Written);

    const auto before = allStock();
    ASSERT_TRUE(azuriraj(s, QStringLiteral("01"), QDate::currentDate()));
    ASSERT_TRUE(azuriraj(s, QStringLiteral("02"), QDate::currentDate()));
    EXPECT_EQ(allStock(), before);
    EXPECT_TRUE(ui.messages.empty());
}

// Runs the TEST_P cases once for each driver in kDrivers; the line arithmetic is a plain TEST and
// runs once.
INSTANTIATE_TEST_SUITE_P(Engines, CorrectionTest, testing::ValuesIn(testsupport::kDrivers), engineName);
