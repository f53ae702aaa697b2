/*
 * Builds partner cards and customer totals from a handful of documents and compares marks,
 * balances and due amounts with values worked out by hand. The document tests write costings,
 * invoices and payments through add() into the fixture's database, then call documentCard or
 * karsvi on it. The ledger test opens a second database of its own, because ledgerCard reads
 * booked lines instead of documents. Signs differ between the two: on the document card an invoice
 * lowers the balance, on the ledger card a debit raises it.
 */
#include "../korvanfixture.h"
#include "lagerko/proc/reports/partnercards.h"

using namespace Qt::StringLiterals;
using lagerko::CardDocuments;
using lagerko::Decimal;

namespace {

Decimal dec(const char *s)
{
    return Decimal::fromString(QString::fromLatin1(s));
}

// Most tests use this period as it stands; passing kDo before kOd gives the reversed period that
// must find no documents.
const QDate kOd(2026, 1, 1), kDo(2026, 3, 31), kToday(2026, 3, 31);

// One document of the card's partner: a costing ("K"), an invoice ("F") or a
// payment ("U"), its date, amount and payment term (invoices) in days.
struct Doc {
    char kind;
    QDate datum;
    const char *iznos;
    // Left at 0, an invoice falls due on its own date. A payment ignores the term, and a costing
    // has it added to its date at insert.
    int rokpla = 0;
};

struct MarkCase {
    const char *name;
    QList<Doc> docs;
    CardDocuments which;
    // Written as dokument:vrsta pairs parted by blanks. Nothing after the colon means the row
    // carries no mark, which differs from NE.
    const char *marks;    // each row's dokument and vrsta, in the card's order
    const char *saldo;
    const char *dospelo;  // "Dospelo za naplatu:"
};

}  // namespace

class PartnerCardsTest : public KorvanFixture {
protected:
    // Shared by all three kinds of document, so a number is not repeated within a test. GoogleTest
    // makes a new fixture object for each test, so the first add() there yields 000001; clearing
    // the tables between cases does not reset it.
    int n = 0;
    void add(const QString &kupdob, const Doc &d)
    {
        // Padded with zeros to six characters, so the third document becomes 000003.
        const QString brdok = QString::number(++n).rightJustified(6, u'0');
        const QVariant iznos = QString::fromLatin1(d.iznos);
        switch (d.kind) {
        case 'K':
            // A costing stores its finished due date in valuta, while an invoice below stores only
            // the term in days and leaves the due date to the card.
            db().exec(u"INSERT INTO zagkalk (brdok, magacin, kupdob, datum, valuta, nvred) VALUES (?, '01', ?, ?, ?, ?)"_s,
                      {brdok, kupdob, d.datum, d.datum.addDays(d.rokpla), iznos});
            break;
        case 'F':
            db().exec(u"INSERT INTO zagfak (brdok, magacin, kupdob, datum, pvred, rokpla) VALUES (?, '01', ?, ?, ?, ?)"_s,
                      {brdok, kupdob, d.datum, iznos, d.rokpla});
            break;
        default:
            // Any kind other than K or F lands here as a payment. The third document would get
            // podok IZV03 and zadok 000003.
            db().exec(u"INSERT INTO uplate (kupdob, datum, podok, zadok, iznos) VALUES (?, ?, ?, ?, ?)"_s,
                      {kupdob, d.datum, u"IZV"_s + brdok.right(2), brdok, iznos});
        }
    }
    // Only karsvi's test needs register rows; add() does not create them, which is how a document
    // can belong to a code the register lacks.
    void partner(const QString &kupdob, const QString &naziv, const QString &tel1 = {})
    {
        db().exec(u"INSERT INTO kupdob (kupdob, naziv, tel1, tel2) VALUES (?, ?, ?, '')"_s, {kupdob, naziv, tel1});
    }
    // Flattens the card to one string, so a single comparison checks the row order, the kinds of
    // document and their marks.
    static QString marks(const lagerko::PartnerCard &c)
    {
        QStringList m;
        for (const QVariantMap &r : c.rows)
            m << r.value(u"dokument"_s).toString() + u':' + r.value(u"vrsta"_s).toString();
        return m.join(u' ');
    }
};

// The payment marks, the balance and the due amount of the document card.
TEST_P(PartnerCardsTest, PaymentMarksAndTheDueAmount)
{
    const QDate jan(2026, 1, 10), feb(2026, 2, 10), mar(2026, 3, 20);
    // Payments and costings form a pool spent on the invoices in date order, and saldo is that
    // pool less the invoices. In the first case 120 covers the 100 and leaves 20, too little for
    // the 50: the second invoice gets NE, the balance is 120 - 150 = -30 and 30 is due. In the
    // second case the invoice of 20 March with 30 days falls due on 19 April, after Do, so the
    // same shortfall gives no mark and nothing due.
    const MarkCase cases[] = {
        {"the older invoice paid, the newer overdue, whatever the payment's date",
         {{'F', jan, "100"}, {'F', feb, "50"}, {'U', jan, "120"}}, CardDocuments::Svi,
         "Faktura:DA Placanje:DA Faktura:NE", "-30.00", "30.00"},
        {"the newer invoice due after Do stays unmarked and is not yet due",
         {{'F', jan, "100"}, {'F', mar, "50", 30}, {'U', feb, "120"}}, CardDocuments::Svi,
         "Faktura:DA Placanje:DA Faktura:", "-30.00", "0.00"},
        {"a negative invoice brings the pool back", {{'F', jan, "100"}, {'F', feb, "-40"}, {'U', mar, "60"}},
         CardDocuments::Svi, "Faktura:NE Faktura:DA Placanje:DA", "0.00", "0.00"},
        {"an invoice of 0 stays unmarked", {{'F', jan, "0"}}, CardDocuments::Svi, "Faktura:", "0.00", "0.00"},
        {"payments over every invoice", {{'F', jan, "100"}, {'U', feb, "300"}}, CardDocuments::Svi,
         "Faktura:DA Placanje:DA", "200.00", "0.00"},
        {"Ulazi: costings and payments only", {{'K', jan, "80"}, {'F', jan, "100"}, {'U', feb, "10"}},
         CardDocuments::Ulazi, "Kalkulacij:DA Placanje:DA", "90.00", "0.00"},
        {"Izlazi: every invoice due is overdue", {{'K', jan, "500"}, {'F', jan, "100"}, {'F', mar, "50", 60}},
         CardDocuments::Izlazi, "Faktura:NE Faktura:", "-150.00", "100.00"},
        {"a costing pays an invoice; one date: costing, invoice, payment",
         {{'U', jan, "1"}, {'F', jan, "150"}, {'K', jan, "200"}}, CardDocuments::Svi,
         "Kalkulacij:DA Faktura:DA Placanje:DA", "51.00", "0.00"},
    };
    for (const MarkCase &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in one test on one database, so documents left by the previous case would
        // enter this one's pool and balance.
        db().exec(u"DELETE FROM zagfak"_s);
        db().exec(u"DELETE FROM zagkalk"_s);
        db().exec(u"DELETE FROM uplate"_s);
        for (const Doc &d : c.docs)
            add(u"K1"_s, d);
        add(u"K2"_s, {'F', jan, "999"});  // another partner's
        const lagerko::PartnerCard card = lagerko::documentCard(db(), u"K1"_s, kOd, kDo, c.which, kToday);
        EXPECT_EQ(marks(card).toStdString(), c.marks);
        EXPECT_EQ(card.saldo.toString(2).toStdString(), c.saldo);
        EXPECT_EQ(card.dospelo.toString(2).toStdString(), c.dospelo);
        // Must stay an ASSERT: last() below may not be called on an empty list.
        ASSERT_FALSE(card.rows.isEmpty());
        EXPECT_EQ(Decimal::fromVariant(card.rows.last().value(u"iznos"_s)), card.saldo);  // the running balance ends on it
    }
}

// The rows as karkom holds them; a partner without a code has no card.
TEST_P(PartnerCardsTest, DocumentCardRows)
{
    add(u"K1"_s, {'F', QDate(2026, 2, 1), "100", 15});
    // Inserted directly because add() builds a podok of five characters, and the cut at nine
    // characters shows only with a longer one.
    db().exec(u"INSERT INTO uplate (kupdob, datum, podok, zadok, iznos) VALUES ('K1', ?, 'IZVOD12', '000001', 40)"_s,
              {QDate(2026, 2, 3)});
    add(u"K1"_s, {'F', QDate(2025, 12, 31), "999"});  // before the period
    const lagerko::PartnerCard card = lagerko::documentCard(db(), u"K1"_s, kOd, kDo, CardDocuments::Svi, kToday);
    ASSERT_EQ(card.rows.size(), 2);
    // The due date is worked out from the term: 1 February plus 15 days. A payment has no term, so
    // its valuta is its own date.
    EXPECT_EQ(card.rows[0].value(u"valuta"_s).toDate(), QDate(2026, 2, 16));
    EXPECT_EQ(card.rows[0].value(u"brdok"_s).toString(), u"000001"_s);
    EXPECT_EQ(card.rows[1].value(u"brdok"_s).toString(), u"IZVOD12 0"_s);  // podok, blank, zadok: nine characters
    EXPECT_EQ(card.rows[1].value(u"valuta"_s).toDate(), QDate(2026, 2, 3));
    // Running balance after the second row: -100 for the invoice, then +40 for the payment.
    EXPECT_EQ(Decimal::fromVariant(card.rows[1].value(u"iznos"_s)), dec("-60"));
    EXPECT_TRUE(lagerko::documentCard(db(), {}, kOd, kDo, CardDocuments::Svi, kToday).rows.isEmpty());
    EXPECT_TRUE(lagerko::documentCard(db(), u"K1"_s, kDo, kOd, CardDocuments::Svi, kToday).rows.isEmpty());
}

// Every partner, its due amount, the totals.
TEST_P(PartnerCardsTest, AllCustomers)
{
    partner(u"A1"_s, u"Kupac koji duguje i ima dugacko ime preko trideset"_s, u"011/111"_s);
    partner(u"A2"_s, u"Kupac sa nedospelim"_s);
    partner(u"A3"_s, u"Kupac u plusu"_s);
    partner(u"A4"_s, u"Bez dokumenata"_s);
    const QDate jan(2026, 1, 10);
    add(u"A1"_s, {'F', jan, "130"});
    add(u"A1"_s, {'F', QDate(2026, 3, 25), "30", 20});  // due after Do
    add(u"A1"_s, {'U', jan, "60"});
    // Due on 14 April, after Do, so A2 owes 100 on balance and yet has nothing due.
    add(u"A2"_s, {'F', QDate(2026, 3, 25), "130", 20});
    add(u"A2"_s, {'U', jan, "30"});
    add(u"A3"_s, {'U', jan, "50"});
    add(u"A3"_s, {'K', jan, "700"});  // costings are not on this list
    add(u"ZZ"_s, {'F', jan, "500"});  // no longer in the register

    const lagerko::AllCustomers all = lagerko::karsvi(db(), kOd, kDo);
    // A4 has no documents and still gets a row, while ZZ has an invoice but no register entry and
    // gets none.
    ASSERT_EQ(all.rows.size(), 4);
    QStringList got;
    for (const QVariantMap &r : all.rows)
        got << r.value(u"kupdob"_s).toString() + u' ' + Decimal::fromVariant(r.value(u"duguje"_s)).toString(2) + u' ' +
                   Decimal::fromVariant(r.value(u"potrazuje"_s)).toString(2) + u' ' +
                   Decimal::fromVariant(r.value(u"iznos"_s)).toString(2) + u' ' +
                   Decimal::fromVariant(r.value(u"dospelo"_s)).toString(2);
    // For A1 the invoices are 130 + 30 = 160 and the payments 60, so the balance is -100. Only the
    // 130 is due by Do, and less the 60 paid that leaves 70.
    EXPECT_EQ(got.join(u'|').toStdString(), "A1 160.00 60.00 -100.00 70.00|A2 130.00 30.00 -100.00 0.00|A3 0.00 50.00 50.00 0.00|"
                              "A4 0.00 0.00 0.00 0.00");
    // The name is cut to 30 characters.
    EXPECT_EQ(all.rows[0].value(u"nazkom"_s).toString(), u"Kupac koji duguje i ima dugack"_s);
    EXPECT_EQ(all.rows[0].value(u"tel1"_s).toString(), u"011/111"_s);
    EXPECT_EQ(all.dospelo, dec("70"));
    // -100 - 100 + 50; the 500 of ZZ and the costing of 700 are in neither the rows nor the total.
    EXPECT_EQ(all.saldo, dec("-150"));
    // the drill-down's card of the first partner agrees with its row
    const lagerko::PartnerCard card = lagerko::documentCard(db(), u"A1"_s, kOd, kDo, CardDocuments::Svi, kToday);
    // The Svi card also counts costings, which karsvi leaves out, so the two agree here because A1
    // has none.
    EXPECT_EQ(card.saldo, dec("-100"));
    EXPECT_EQ(card.dospelo, dec("70"));
    // Od after Do: every partner with zeros
    const lagerko::AllCustomers none = lagerko::karsvi(db(), kDo, kOd);
    EXPECT_EQ(none.rows.size(), 4);
    EXPECT_EQ(none.duguje, Decimal());
}

// The ledger card: lines booked in the period, shown on their document date.
TEST_P(PartnerCardsTest, LedgerCard)
{
    // Declared before the connection, so that the connection is destroyed first when the test
    // ends.
    testsupport::TestDatabase fdb{GetParam()};
    auto fin = fdb.connect(u"fin"_s);
    // datum is the booking date, which decides whether a line is in the period; dpo is the
    // document date, which the card shows.
    auto line = [&](const char *analitika, QDate datum, QDate dpo, const char *duguje, const char *potrazuje) {
        fin->exec(u"INSERT INTO gknjiga (analitika, datum, dpo, nalog, dokument, duguje, potrazuje, valuta) "
                  "VALUES (?, ?, ?, 'FA-1', 'FAKTURA-00', ?, ?, ?)"_s,
                  {QString::fromLatin1(analitika), datum, dpo, QString::fromLatin1(duguje), QString::fromLatin1(potrazuje),
                   dpo.addDays(8)});
    };
    line("K1", QDate(2026, 2, 5), QDate(2026, 2, 1), "100", "0");
    line("K1", QDate(2026, 1, 5), QDate(2025, 12, 20), "0", "30");   // booked in, dated out: on the card
    line("K1", QDate(2025, 12, 30), QDate(2026, 1, 2), "500", "0");  // booked out, dated in: not
    line("K2", QDate(2026, 1, 5), QDate(2026, 1, 5), "7", "0");
    const lagerko::PartnerCard card = lagerko::ledgerCard(*fin, u"K1"_s, kOd, kDo);
    ASSERT_EQ(card.rows.size(), 2);
    EXPECT_EQ(card.rows[0].value(u"datum"_s).toDate(), QDate(2025, 12, 20));
    // The ten characters of the stored dokument are cut to nine.
    EXPECT_EQ(card.rows[0].value(u"brdok"_s).toString(), u"FAKTURA-0"_s);
    // Debit less credit: the line of 30 gives -30, then the 100 brings the balance to 70.
    EXPECT_EQ(Decimal::fromVariant(card.rows[1].value(u"iznos"_s)), dec("70"));
    EXPECT_EQ(card.saldo, dec("70"));
    EXPECT_TRUE(lagerko::ledgerCard(*fin, {}, kOd, kDo).rows.isEmpty());
}

// Runs each test once per driver in kDrivers; GetParam() in the ledger test is that driver.
INSTANTIATE_TEST_SUITE_P(Engines, PartnerCardsTest, testing::ValuesIn(testsupport::kDrivers), engineName);
