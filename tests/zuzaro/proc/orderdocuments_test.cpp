/*
 * Checks the papers made from a work order: invoice, cash bill, attachments, order prints and the
 * fiscal receipt's lines. Orders are inserted straight into the service database; numberOrder
 * gives one its number, documentPrint or orderPrint gathers the values and rows for a layout, and
 * prepareFiscalReceipt fills the hand-over rows. Results are read from three places: the return
 * value, the session fields in `s.m`, and the rows that stampaRows and handOverRows read back
 * through the session. The last test has several processes number the same orders at once.
 */
#include "common/print/printing.h"
#include "workshopfixture.h"
#include "workstations.h"
#include "zuzaro/proc/workorders/orderdocuments.h"

#include <QSet>
#include <QTextDocument>

using core::Decimal;
using zuzaro::OrderDocument;

namespace {

Decimal dec(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

// Quantities and prices are text, so they reach the database as exact decimals and never pass
// through a double.
struct Material {
    const char *sifra;
    const char *kolicina;
    const char *pcena;
};

// Work orders stored as the entry stores them, with a partner and a vehicle.
class OrderDocumentsTest : public WorkshopFixture {
protected:
    testsupport::TestDatabase scratchDb{data::Driver::Sqlite};

    OrderDocumentsTest()
    {
        s.scratch = scratchDb.connect(QStringLiteral("zuzaro-scratch"));
        // This partner and the vehicle below are the ones `order` writes into its rows, so their
        // codes have to agree with the ones used there.
        trade().exec(QStringLiteral("INSERT INTO kupdob (kupdob, naziv, adresa, mesto, ptt, pib) "
                                    "VALUES ('00007', 'AUTO PREVOZ DOO', 'Glavna 1', 'Novi Sad', '21000', '101234567')"));
        service().exec(QStringLiteral("INSERT INTO vozila (sifra, marka, tip, registra, motor, zapremina, godiste, menjac, tipmot, imevlas) "
                                      "VALUES ('000003', 'ZASTAVA', '101', 'NS-123-AB', 'M-1300', '1300', 1998, 2, 2, 'PERA PERIC')"));
    }

    // Stores an order with its material and services. `kurs` is the rate that prices are
    // multiplied by, and `dalipdv` says whether VAT is added (D) or not (N). `oznaka` starts at 1
    // so that a test can see numbering set it to 0. The same number mustn't be used twice within a
    // test, since the lookups go by `broj`.
    void order(const char *broj, const char *dalipdv = "D", const char *kurs = "1", const QList<Material> &material = {},
               const QList<std::pair<const char *, const char *>> &services = {})
    {
        service().exec(QStringLiteral("INSERT INTO nalozi (broj, datum, kupdob, vozilo, imevlas, registra, marka, kurs, dalipdv, oznaka) "
                                      "VALUES (?, ?, '00007', '000003', 'PERA PERIC', 'NS-123-AB', 'ZASTAVA', ?, ?, 1)"),
                       {QString::fromLatin1(broj), QDate(2025, 3, 3), QString::fromLatin1(kurs), QString::fromLatin1(dalipdv)});
        for (const Material &m : material)
            service().exec(QStringLiteral("INSERT INTO nalmat (broj, sifra, naziv, jm, kolicina, pcena) VALUES (?, ?, ?, 'KOM', ?, ?)"),
                           {QString::fromLatin1(broj), QString::fromLatin1(m.sifra), QStringLiteral("Deo ") + QString::fromLatin1(m.sifra),
                            QString::fromLatin1(m.kolicina), QString::fromLatin1(m.pcena)});
        // The descriptions are read as UTF-8 because one of them has Serbian letters; the other
        // texts are plain ASCII.
        for (const auto &[opis, cena] : services)
            service().exec(QStringLiteral("INSERT INTO nalusl (broj, opis, cena) VALUES (?, ?, ?)"),
                           {QString::fromLatin1(broj), QString::fromUtf8(opis), QString::fromLatin1(cena)});
    }
    QVariant stored(const char *sql, const QVariantList &binds = {}) { return service().scalar(QString::fromLatin1(sql), binds); }
    // A column name can't be bound as a parameter, so it is joined into the SQL; pass only a
    // literal field name. The temporary string lives until the whole expression ends, so the
    // pointer stays good during the query.
    int counter(const char *field) { return stored((std::string("SELECT ") + field + " FROM fakbroj").c_str()).toInt(); }
};

TEST_P(OrderDocumentsTest, NumbersAreDrawnOnceAndStayWithTheOrder)
{
    order("000001");
    order("000002");
    order("000003");
    // no counter row yet: the first number is 1
    EXPECT_EQ(zuzaro::numberOrder(s, QStringLiteral("000003"), OrderDocument::Prilog), 1);
    // This UPDATE needs the counter row that the first numbering has just made; with the two
    // swapped it would change nothing and the numbers below would start from 1.
    service().exec(QStringLiteral("UPDATE fakbroj SET faktura = 41, racun = 7"));

    struct Case {
        const char *broj;
        OrderDocument doc;
        int number, faktura, racun;
    };
    // The steps build on one another and can't be reordered: each row gives the number returned
    // and then both counters after the call. Invoice and attachments share `faktura`, while the
    // cash bill draws from `racun`, so order 000001 ends up with both 42 and 8.
    const Case cases[] = {
        {"000001", OrderDocument::Faktura, 42, 42, 7},         // the counter + 1
        {"000001", OrderDocument::PrilogBezCena, 42, 42, 7},   // a reprint and the attachments reuse it
        {"000001", OrderDocument::Gotovinski, 8, 42, 8},       // the cash bill has its own counter
        {"000002", OrderDocument::FakturaBezCena, 43, 43, 8},
        {"000001", OrderDocument::Gotovinski, 8, 43, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.broj) + " " + zuzaro::documentLayout(c.doc).toStdString());
        EXPECT_EQ(zuzaro::numberOrder(s, QString::fromLatin1(c.broj), c.doc), c.number);
        EXPECT_EQ(counter("faktura"), c.faktura);
        EXPECT_EQ(counter("racun"), c.racun);
        // Numbering also closes the order: it is marked as invoiced and finished, and `oznaka`
        // falls from the 1 it was stored with to 0. The reprints must leave the same state.
        EXPECT_EQ(stored("SELECT fakturisano || '|' || zavrsen || '|' || oznaka FROM nalozi WHERE broj = ?",
                         {QString::fromLatin1(c.broj)})
                      .toString(),
                  QStringLiteral("D|1|0"));
    }
    EXPECT_EQ(stored("SELECT faktura || '/' || racun FROM nalozi WHERE broj = '000001'").toString(), QStringLiteral("42/8"));
    // An order that doesn't exist gets no number, and the counter stays at 43, so no gap arises in
    // the invoices.
    EXPECT_EQ(zuzaro::numberOrder(s, QStringLiteral("999999"), OrderDocument::Faktura), std::nullopt);
    EXPECT_EQ(counter("faktura"), 43);

    // m.fiskalni: the cash bill's number, else the invoice's, else 1
    order("000004");
    // 000001 has invoice 42 and cash bill 8, and the cash bill wins. 000002 has just its invoice,
    // 43. 000004 was never numbered and falls back to 1.
    for (const auto &[broj, fiskalni] : {std::pair{"000001", 8}, {"000002", 43}, {"000004", 1}}) {
        ASSERT_TRUE(zuzaro::prepareFiscalReceipt(s, QString::fromLatin1(broj)));
        EXPECT_EQ(s.m.fiskalni, Decimal(fiskalni)) << broj;
    }
}

// Invoice and fiscal receipt are prepared by separate calls, yet must ask for the same sum to the
// cent. Each case gives the goods without VAT, the final amount and the receipt lines expected.
// With VAT the lines carry codes 3 and 4 at tariff 20, without it 10 and 11 at tariff 0.
TEST_P(OrderDocumentsTest, TotalsAreRoundedOneWayForTheInvoiceAndTheReceipt)
{
    struct Case {
        const char *name;
        const char *dalipdv, *kurs;
        QList<Material> material;
        QList<std::pair<const char *, const char *>> services;
        const char *goods, *cifra;
        QStringList fiscal;  // sifrob naziv tarifa pcena
    };
    // The order of rounding shows in the fourth case. The price 2 at rate 117.5432 becomes 235.09
    // and times 3 makes 705.27; 0.01 becomes 1.18; together 706.45, and with 20 % VAT 847.74.
    // Rounding just once at the end would give 847.72.
    const Case cases[] = {
        {"with VAT", "D", "1", {{"A", "2", "50"}}, {{"Zamena ulja", "50"}}, "100", "180.00",
         {QStringLiteral("3|Materijal|20|120.00"), QStringLiteral("4|Usluge|20|60.00")}},
        {"without VAT", "N", "1", {{"A", "2", "50"}}, {{"Zamena ulja", "50"}}, "100", "150.00",
         {QStringLiteral("10|Materijal|0|100.00"), QStringLiteral("11|Usluge|0|50.00")}},
        {"a price at the order's rate", "N", "117.5432", {{"A", "1", "2"}}, {}, "235.09", "235.09",
         {QStringLiteral("10|Materijal|0|235.09")}},
        {"rounded per line, then once with VAT", "D", "117.5432", {{"A", "3", "2"}, {"B", "1", "0.01"}}, {}, "706.45",
         "847.74", {QStringLiteral("3|Materijal|20|847.74")}},
        {"services beginning 2 or 3 left out", "D", "1", {}, {{"Pregled", "100"}, {"2 garancija", "500"}, {"3 interno", "70"}},
         "0", "120.00", {QStringLiteral("4|Usluge|20|120.00")}},
        {"only services left out, VAT kept", "N", "1", {{"A", "1", "10"}}, {{"2 garancija", "500"}}, "10", "10.00",
         {QStringLiteral("10|Materijal|0|10.00")}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is padded with zeros to six places, so the first case is order 000001.
        const QString broj = QStringLiteral("%1").arg(++n, 6, 10, QChar(u'0'));
        order(broj.toLatin1().constData(), c.dalipdv, c.kurs, c.material, c.services);
        ASSERT_TRUE(zuzaro::numberOrder(s, broj, OrderDocument::Faktura));
        const std::optional<zuzaro::OrderPrint> p = zuzaro::documentPrint(s, broj, OrderDocument::Faktura);
        ASSERT_TRUE(p);
        EXPECT_EQ(s.m.materijal, dec(c.goods));
        EXPECT_EQ(s.m.cifra, dec(c.cifra));
        // The layout gets the same goods total as the session field, so the printed sum and the
        // receipt can't drift apart unnoticed.
        EXPECT_EQ(p->values.value(QStringLiteral("materijal")).toString(), dec(c.goods).toString());

        const std::optional<QList<zuzaro::HandOverRow>> rows = zuzaro::prepareFiscalReceipt(s, broj);
        ASSERT_TRUE(rows);
        QStringList fiscal;
        Decimal total;
        // The rows are read back through the session rather than taken from `rows`, so this checks
        // what was really stored for the receipt. Columns without goods or services have no row at
        // all.
        for (const zuzaro::HandOverRow &r : zuzaro::handOverRows(s)) {
            // The tariff is trimmed because it may come back padded to the width of its column.
            fiscal << QStringList{r.sifrob, r.naziv, r.tarifa.trimmed(), r.pcena.toString(2)}.join(u'|');
            EXPECT_EQ(r.kolicina, Decimal(1));
            EXPECT_EQ(r.pvrednost, r.pcena);
            total += r.pvrednost;
        }
        EXPECT_EQ(fiscal, c.fiscal);
        EXPECT_EQ(total, s.m.cifra);  // the receipt carries what the invoice asks
    }
}

// Material and services are unrelated lists printed next to one another, so a row pairs the n-th
// of each and the longer list sets the number of rows. Header values repeat in every row.
TEST_P(OrderDocumentsTest, TheListsStandSideBySideWithTheHeaderInEveryRow)
{
    QList<Material> material{{"A", "1", "10"}, {"B", "2", "20"}, {"C", "3", "30"}};
    QList<std::pair<const char *, const char *>> services{
        {"Usluga 1", "1"}, {"2 garancija", "2"}, {"Usluga 3", "3"}, {"Usluga 4", "4"}, {"Usluga 5", "5"}, {"Usluga 6", "6"}};
    order("000010", "D", "1", material, services);
    for (int i = 0; i < 120; ++i)  // no limit of 100 rows
        material << Material{"X", "1", "1"};
    order("000011", "D", "1", material);

    ASSERT_TRUE(zuzaro::documentPrint(s, QStringLiteral("000010"), OrderDocument::Faktura));
    const QList<QVariantMap> rows = zuzaro::stampaRows(s);
    // Three materials stand against five services, as `2 garancija` is left out of an invoice; the
    // larger number, 5, counts.
    ASSERT_EQ(rows.size(), 5);
    for (const QVariantMap &r : rows) {
        EXPECT_EQ(r.value(QStringLiteral("broj")).toString(), QStringLiteral("000010"));
        EXPECT_EQ(r.value(QStringLiteral("registra")).toString(), QStringLiteral("NS-123-AB"));
        EXPECT_EQ(r.value(QStringLiteral("datum")).toDate(), QDate(2025, 3, 3));
        EXPECT_EQ(r.value(QStringLiteral("motor")).toString(), QString());  // the numbered documents carry no vehicle
    }
    EXPECT_EQ(rows[2].value(QStringLiteral("sifra")).toString(), QStringLiteral("C"));
    // The service left out leaves no hole: the third one stored moves up to the second row.
    EXPECT_EQ(rows[1].value(QStringLiteral("opisusl")).toString(), QStringLiteral("Usluga 3"));
    EXPECT_EQ(rows[3].value(QStringLiteral("sifra")).toString(), QString());
    // Past the end of the shorter list the texts are empty and the numbers zero.
    EXPECT_EQ(rows[3].value(QStringLiteral("kolicina")).value<Decimal>(), Decimal());
    EXPECT_EQ(rows[4].value(QStringLiteral("opisusl")).toString(), QStringLiteral("Usluga 6"));

    ASSERT_TRUE(zuzaro::documentPrint(s, QStringLiteral("000011"), OrderDocument::Faktura));
    // 3 + 120 materials make 123 rows. The five rows of the print before are gone, so a new print
    // replaces the old rows and doesn't add to them.
    EXPECT_EQ(zuzaro::stampaRows(s).size(), 123);

    // the order prints show every service and at least one row
    ASSERT_TRUE(zuzaro::orderPrint(s, QStringLiteral("000010"), zuzaro::OrderPrintKind::Cene));
    // An order print keeps `2 garancija`, so the same order now has six rows and that service
    // stands second.
    EXPECT_EQ(zuzaro::stampaRows(s).size(), 6);
    EXPECT_EQ(zuzaro::stampaRows(s)[1].value(QStringLiteral("opisusl")).toString(), QStringLiteral("2 garancija"));
    order("000012");
    ASSERT_TRUE(zuzaro::orderPrint(s, QStringLiteral("000012"), zuzaro::OrderPrintKind::Trevan));
    ASSERT_EQ(zuzaro::stampaRows(s).size(), 1);
    EXPECT_EQ(zuzaro::stampaRows(s)[0].value(QStringLiteral("broj")).toString(), QStringLiteral("000012"));
    // An invoice for an empty order has no rows, where the order print above still gives one to
    // carry the header.
    EXPECT_FALSE(zuzaro::documentPrint(s, QStringLiteral("000012"), OrderDocument::Faktura)->rows.size());
}

TEST_P(OrderDocumentsTest, AnOrderPrintCarriesTheVehicleTheComplaintsAndTheRate)
{
    // The description is 46 characters long and has letters that take two bytes in UTF-8, so a cut
    // counted in bytes would end elsewhere.
    order("000020", "D", "1", {{"A", "1", "10"}},
          {{"Zamena zupčastog kaiša i vodene pumpe sa radom", "9000"}});
    service().exec(QStringLiteral("INSERT INTO nalprim (broj, opis) VALUES ('000020', ' Kuca motor '), ('000020', 'Curi ulje')"));
    service().exec(QStringLiteral("INSERT INTO nalrad (broj, sifrad, ime, prezime, ukuvreme) VALUES ('000020', '0001', 'MIKA', 'MIKIC', 2.5)"));

    const std::optional<zuzaro::OrderPrint> p = zuzaro::orderPrint(s, QStringLiteral("000020"), zuzaro::OrderPrintKind::Cene);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->layout, QStringLiteral("RNALOGoMPc"));
    EXPECT_EQ(stored("SELECT stampan FROM nalozi WHERE broj = '000020'").toString(), QStringLiteral("D"));
    // The complaints are trimmed one by one and joined with a comma and a space.
    EXPECT_EQ(s.m.mopisprim, QStringLiteral("Kuca motor, Curi ulje"));
    EXPECT_EQ(s.m.stopa, Decimal(20));
    EXPECT_EQ(s.m.motor, QStringLiteral("M-1300"));
    // The order's partner is AUTO PREVOZ DOO, but the vehicle's owner takes over the name while
    // the address remains the partner's. The printed name and address can thus belong to two
    // different records.
    EXPECT_EQ(s.m.nazkupdob, QStringLiteral("PERA PERIC"));  // the owner from the vehicle register
    EXPECT_EQ(s.m.adrkupdob, QStringLiteral("Glavna 1"));     // the partner's other values stay
    const QVariantMap row = p->rows.value(0);
    // On this print the service text is cut to 30 characters, in the middle of `vodene`.
    EXPECT_EQ(row.value(QStringLiteral("opisusl")).toString(), QStringLiteral("Zamena zupčastog kaiša i voden"));
    EXPECT_EQ(row.value(QStringLiteral("motor")).toString(), QStringLiteral("M-1300"));
    EXPECT_EQ(row.value(QStringLiteral("menjac")).toString(), QStringLiteral("Rucni"));
    EXPECT_EQ(row.value(QStringLiteral("pogon")).toString(), QStringLiteral("Benzin"));
    EXPECT_EQ(row.value(QStringLiteral("godiste")).value<Decimal>(), Decimal(1998));
    EXPECT_EQ(row.value(QStringLiteral("prezime")).toString(), QStringLiteral("MIKIC"));
    EXPECT_TRUE(ui.messages.empty());

    // the TREVAN print leaves the rate as it was; a vehicle not found is told and its fields stay empty
    s.m.stopa = 7;
    service().exec(QStringLiteral("UPDATE nalozi SET vozilo = '000099' WHERE broj = '000020'"));
    ASSERT_TRUE(zuzaro::orderPrint(s, QStringLiteral("000020"), zuzaro::OrderPrintKind::Trevan));
    // 7 is a value that no print sets, so finding it again shows that the rate wasn't touched.
    EXPECT_EQ(s.m.stopa, Decimal(7));
    // Here a missing vehicle clears the engine number left by the print before, so the paper can't
    // show another vehicle's data.
    EXPECT_EQ(s.m.motor, QString());
    EXPECT_EQ(ui.messages.size(), 1u);
    // The TREVAN print has room for the whole text, all 46 characters.
    EXPECT_EQ(zuzaro::stampaRows(s)[0].value(QStringLiteral("opisusl")).toString().size(), 46);
}

// Goes all the way to the text of the page, so it also depends on the layout files and their field
// names. Goods of 2 x 50 and a service of 50 make 150, or 180.00 with VAT; the 999 of the service
// left out must not get into that sum.
TEST_P(OrderDocumentsTest, ANumberedDocumentAndAnOrderPrintRender)
{
    // The macro is a string literal that the compiler joins with "/zuzaro", so the build has to
    // define it.
    print::Layout::setFolder(QStringLiteral(ROBNO_LAYOUTS_DIR "/zuzaro"));
    s.m.firma = QStringLiteral("SERVIS TRAKTORA");
    order("000123", "D", "1", {{"A", "2", "50"}}, {{"Zamena ulja", "50"}, {"2 garancija", "999"}});
    ASSERT_EQ(zuzaro::numberOrder(s, QStringLiteral("000123"), OrderDocument::Faktura), 1);
    const std::optional<zuzaro::OrderPrint> p = zuzaro::documentPrint(s, QStringLiteral("000123"), OrderDocument::Faktura);
    ASSERT_TRUE(p);
    const QString text = print::document(p->layout, p->rows, p->values)->toPlainText();
    for (const char *expected : {"SERVIS TRAKTORA", "FAKTURA broj 1", "Po radnom nalogu: 000123 od:03.03.2025,",
                                 "AUTO PREVOZ DOO", "Deo A", "100.00", "Zamena ulja", "180.00", "Slovima: "})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("garancija")));
    EXPECT_TRUE(text.contains(s.m.slovima));

    const std::optional<zuzaro::OrderPrint> o = zuzaro::orderPrint(s, QStringLiteral("000123"), zuzaro::OrderPrintKind::Vrednost);
    ASSERT_TRUE(o);
    // This local hides the fixture's `order` function for the rest of the test; store any further
    // orders above it.
    const QString order = print::document(o->layout, o->rows, o->values)->toPlainText();
    for (const char *expected : {"RADNI NALOG broj 000123", "NS-123-AB", "M-1300", "2 garancija", "999.00", "PDV: 20 %"})
        EXPECT_TRUE(order.contains(QString::fromUtf8(expected))) << expected << "\n" << order.toStdString();
}

// Workstations numbering the same orders at the same moment, each a process of its own.
TEST_P(OrderDocumentsTest, ProcessesNumberingAtOnceNeverShareANumber)
{
    // 12 orders and 4 processes give 48 answers, since each process asks for a number for each
    // order.
    constexpr int kOrders = 12, kProcesses = 4;
    for (int i = 1; i <= kOrders; ++i)
        order(QStringLiteral("%1").arg(i, 6, 10, QChar(u'0')).toLatin1().constData());
    // The processes get the parameters of this test's own service database, so they compete for
    // the same counter row and see the orders stored above.
    const QStringList lines = workstationsAtOnce(serviceDb.params(), QStringLiteral("invoices"), kProcesses, kOrders);
    ASSERT_EQ(lines.size(), kOrders * kProcesses);
    QMap<QString, QSet<QString>> numbersOf;
    // A line is the order's number, a space and the answer. Equal answers for one order collapse
    // in the set, so a set larger than one means that two processes were told different things.
    for (const QString &line : lines)
        numbersOf[line.section(u' ', 0, 0)] << line.section(u' ', 1);
    QSet<QString> given;
    for (auto it = numbersOf.cbegin(); it != numbersOf.cend(); ++it) {
        EXPECT_EQ(it.value().size(), 1) << it.key().toStdString();  // one number an order, whoever asked
        given += it.value();
    }
    // Two orders sharing a number would make this set smaller than 12. It could still hold the
    // word `failed` in place of a number, hence the next check.
    EXPECT_EQ(given.size(), kOrders);
    EXPECT_FALSE(given.contains(QStringLiteral("failed")));
    // The counter ends at exactly 12, so the processes that came second to an order didn't use up
    // a number.
    EXPECT_EQ(counter("faktura"), kOrders);
    EXPECT_EQ(stored("SELECT COUNT(DISTINCT faktura) FROM nalozi").toInt(), kOrders);
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderDocumentsTest, testing::ValuesIn(testsupport::kDrivers), engineName);

}  // namespace
