/*
 * Posts documents to the ledger with `knjizi` and checks the journal it writes, the posted flags
 * and what the user is told. Documents are inserted straight into the trade tables, or made by the
 * invoice entry in one test; `knjizi` then reads them, writes gknjiga in the finance database and
 * sets knjizen on the document and on its row in the scratch list. These are three separate
 * databases, so several tests stop the posting part way and check which of them changed. Expected
 * journals are compared line by line, in the order the lines were written.
 */
#include "documentfixture.h"
#include "lagerko/proc/knjizi.h"
#include "lagerko/proc/sales/customercard.h"
#include "lagerko/proc/sales/goodsinvoice.h"
#include "lagerko/proc/sales/invoicelist.h"
#include "lagerko/proc/sales/invoiceprints.h"
#include "lagerko/proc/sales/specifications.h"
#include "common/core/texts.h"

using core::Decimal;
using lagerko::knjizi;

namespace {

// One ledger line as "konto analitika duguje potrazuje".
QStringList ledger(data::Database &fin, const char *nalog, const char *dokument, bool automaticOnly = true)
{
    QStringList out;
    // Ordering by id gives the lines in the order they were inserted, so the expected journals fix
    // that order too. Lines the posting makes carry automatika 'BG'; with `automaticOnly` false,
    // lines entered by hand are returned as well.
    QSqlQuery q = fin.exec(QStringLiteral("SELECT konto, analitika, duguje, potrazuje FROM gknjiga "
                                          "WHERE nalog = ? AND dokument = ? %1 ORDER BY id")
                               .arg(automaticOnly ? QStringLiteral("AND automatika = 'BG'") : QString()),
                           {txt(nalog), txt(dokument)});
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(q.value(0).toString(), q.value(1).toString(), Decimal::fromVariant(q.value(2)).toString(2),
                        Decimal::fromVariant(q.value(3)).toString(2))
                   .simplified();
    // An account without an analitika leaves two blanks in a row, which `simplified` reduces to
    // one: the line reads "270 200.00 0.00".
    return out;
}

QStringList lines(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *s : l)
        out << QString::fromLatin1(s);
    return out;
}

// Builds costings and reads back the three places a posting touches: the document's knjizen, the
// copy of it in the scratch list, and the ledger. The two flags are read apart because they can
// differ, as when a document was posted from another workstation.
class KnjiziTest : public DocumentFixture {
protected:
    void costing(const char *magacin, const char *brdok, Fields amounts)
    {
        insert("zagkalk", {{"magacin", txt(magacin)}, {"brdok", txt(brdok)}, {"kupdob", txt("000007")},
                           {"datum", QDate(2024, 3, 5)}, {"valuta", QDate(2024, 4, 4)}});
        // Amounts are set by one UPDATE per column after the insert, so columns a test does not
        // name keep the table's defaults. A trigger that refuses updates of zagkalk must therefore
        // be created after this call.
        for (const auto &[field, value] : amounts)
            db().exec(QStringLiteral("UPDATE zagkalk SET %1 = ? WHERE magacin = ? AND brdok = ?").arg(QString::fromLatin1(field)),
                      {value, txt(magacin), txt(brdok)});
    }
    void costingLine(const char *magacin, const char *brdok, const char *kolicina, const char *pcena)
    {
        insert("kalkstav", {{"magacin", txt(magacin)}, {"brdok", txt(brdok)}, {"kolicina", txt(kolicina)},
                            {"pcena", txt(pcena)}});
    }
    int posted(const char *table, const char *magacin, const char *brdok)
    {
        return intValue(db(), QStringLiteral("SELECT knjizen FROM %1 WHERE magacin = ? AND brdok = ?").arg(QString::fromLatin1(table)),
                        {txt(magacin), txt(brdok)});
    }
    int listPosted(qint64 row) { return intValue(*s.scratch, QStringLiteral("SELECT knjizen FROM pregled WHERE id = ?"), {row}); }
    int ledgerRows() { return intValue(*s.fin, QStringLiteral("SELECT COUNT(*) FROM gknjiga")); }
};

}  // namespace

TEST_P(KnjiziTest, PostingAgainReplacesOnlyTheAutomaticLinesOfThatDocument)
{
    // Two costings share the number 000123 in different warehouses, and a hand-entered line
    // (automatika 'RU') sits under the same nalog and dokument as the first. Reposting warehouse
    // 01 must leave both the 02 journal and that line alone.
    costing("01", "000123", {{"zo18", txt("1000")}, {"zp18", txt("200")}});
    costingLine("01", "000123", "10", "130");
    costing("02", "000123", {{"zo0", txt("50")}});
    const qint64 row = listRow({{"brdok", txt("000123")}, {"magacin", txt("01")}});
    insert(*s.fin, "gknjiga", {{"nalog", txt("KAD-000123")}, {"dokument", txt("MAG-01")}, {"konto", txt("5500")},
                               {"duguje", txt("12.50")}, {"automatika", txt("RU")}});

    // The padded arguments must find the same document and give the same nalog as the trimmed ones
    // do in the later call.
    ASSERT_TRUE(knjizi(s, txt("000123   ").toString(), txt("01   ").toString(), QStringLiteral("KAD"), row));
    ASSERT_TRUE(knjizi(s, QStringLiteral("000123"), QStringLiteral("02"), QStringLiteral("KAD")));
    // No question so far: the posted flag of 01/000123 does not count for 02/000123.
    EXPECT_TRUE(ui.questions.empty());
    ui.onQuestion = [] { return true; };
    db().exec(QStringLiteral("UPDATE kalkstav SET pcena = 140"));  // edited after the first posting
    ASSERT_TRUE(knjizi(s, QStringLiteral("000123"), QStringLiteral("01"), QStringLiteral("KAD"), row));

    // The supplier gets 1000 + 200 = 1200. The goods now stand at 10 x 140 = 1400, and 1329 takes
    // the difference to the net purchase value, 1400 - 1000 = 400. Both sides come to 1600. Had
    // the first posting's lines stayed, 10 x 130 = 1300 would appear as well.
    const QStringList journal = lines({"4330 000007 0.00 1200.00", "270 200.00 0.00", "1329 0.00 400.00", "13201 1400.00 0.00"});
    EXPECT_EQ(ledger(*s.fin, "KAD-000123", "MAG-01"), journal);
    EXPECT_EQ(ledger(*s.fin, "KAD-000123", "MAG-01", false), QStringList{QStringLiteral("5500 12.50 0.00")} + journal);
    // This costing has no lines, so its goods value is 0 and the difference is 0 - 50 = -50, kept
    // as a negative credit. The 13201 line is left out, as its amount would be 0.
    EXPECT_EQ(ledger(*s.fin, "KAD-000123", "MAG-02"), lines({"4330 000007 0.00 50.00", "1329 0.00 -50.00"}));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].first, QStringLiteral("Molim Vas da obratite paznju"));
    EXPECT_EQ(ui.questions[0].second, QStringLiteral("Nalog je vec proknjizen da li zelite da ga ponovo proknjizim?"));
    ASSERT_EQ(ui.notices.size(), 3u);
    EXPECT_EQ(ui.notices[0], std::make_pair(QStringLiteral("Poruka"), QStringLiteral("Knjizim GK")));
    EXPECT_EQ(ui.notices[2], std::make_pair(QStringLiteral("Poruka"), QStringLiteral("Knjizim ponovo u GK")));
    EXPECT_EQ(posted("zagkalk", "01", "000123"), 1);
    EXPECT_EQ(listPosted(row), 1);

    QSqlQuery q = s.fin->exec(QStringLiteral("SELECT datum, datknji, dpo, valuta, opis FROM gknjiga WHERE automatika = 'BG' "
                                             "AND dokument = 'MAG-01'"));
    ASSERT_TRUE(q.next());
    // The dates come from the costing's header, not from the day of posting: datum fills the first
    // three and only valuta differs.
    EXPECT_EQ(q.value(0).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(q.value(1).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(q.value(2).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(q.value(3).toDate(), QDate(2024, 4, 4));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("Kalkulacija:000123/01"));
}

TEST_P(KnjiziTest, AnsweringNoToPostingAgainChangesNothing)
{
    costing("01", "000123", {{"zo0", txt("100")}, {"knjizen", 1}});  // posted elsewhere; the list copy is stale
    const qint64 row = listRow({{"brdok", txt("000123")}, {"knjizen", 0}});
    // No answer is set up for the question, which the test's user interface takes as a no. That it
    // is asked at all shows that the document's own flag decides, since the list row still says 0;
    // that stale copy is not corrected either.
    EXPECT_FALSE(knjizi(s, QStringLiteral("000123"), QStringLiteral("01"), QStringLiteral("KAD"), row));
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_TRUE(ui.notices.empty());
    EXPECT_EQ(ledgerRows(), 0);
    EXPECT_EQ(listPosted(row), 0);
}

// The journal of each kind, and its balance where the accounts of the posting allow it.
TEST_P(KnjiziTest, JournalOfEachKindBalances)
{
    // The value of stranac picks the accounts of a goods invoice: with 2 it posts to 2020 and
    // 6021, with 1 to 2030 and 603. The partners 000007 and 000009 used below have no row here at
    // all.
    insert("kupdob", {{"kupdob", txt("000001")}, {"stranac", 2}});
    insert("kupdob", {{"kupdob", txt("000002")}, {"stranac", 1}});
    struct InvoiceLine {
        // Costing cases give only the first two members, so the other two are null pointers there
        // and must not be passed to `txt`.
        const char *kolicina, *pcena, *rabat, *stopa;
    };
    // The arrays behind the `initializer_list` members live as long as `cases` because the table
    // is brace-initialised in place. A Case copied out of it would still point into those arrays.
    struct Case {
        const char *name, *kind, *brdok, *kupdob;
        Fields header;
        std::vector<InvoiceLine> items;  // costing lines: kolicina, pcena
        std::initializer_list<const char *> journal;
    } cases[] = {
        {"KAD at 0, 10 and 20 %", "KAD", "000001", "000007",
         {{"zo0", txt("100")}, {"zo8", txt("1000")}, {"zp8", txt("100")}, {"zo18", txt("2000")}, {"zp18", txt("400")}},
         {{"10", "350.5"}},
         {"4330 000007 0.00 3600.00", "270 400.00 0.00", "271 100.00 0.00", "1329 0.00 405.00", "13201 3505.00 0.00"}},
        {"KAD below the supplier's value", "KAD", "000002", "000007",
         {{"zo18", txt("1000")}, {"zp18", txt("200")}},
         {{"3", "300"}},
         {"4330 000007 0.00 1200.00", "270 200.00 0.00", "1329 0.00 -100.00", "13201 900.00 0.00"}},
        {"KAU without import VAT", "KAU", "000003", "000007",
         {{"io0", txt("500")}, {"io18", txt("1500")}},
         {{"4", "600"}},
         {"4340 000007 0.00 2000.00", "1329 0.00 400.00", "13201 2400.00 0.00"}},
        {"FAR at 0, 10 and 20 % with a discount", "FAR", "000004", "000001", {},
         {{"10", "100", "10", "20"}, {"5", "20", "0", "10"}, {"1", "50", "0", "0"}},
         {"2020 000001 1240.00 0.00", "471 0.00 10.00", "470 0.00 180.00", "6021 0.00 1050.00", "13201 0.00 1050.00",
          "5011 1050.00 0.00"}},
        {"FAR of value 0 to a foreign customer", "FAR", "000005", "000002", {}, {},
         {"2030 000002 0.00 0.00", "603 0.00 0.00", "5011 0.00 0.00"}},
        {"FAU at 8, 10, 18 and 20 %", "FAU", "000006", "000009", {},
         {{"1", "50", "0", "8"}, {"1", "100", "0", "10"}, {"2", "100", "0", "18"}, {"1", "10.05", "0", "20"}},
         {"2020 000009 412.06 0.00", "471 0.00 14.00", "470 0.00 38.01", "6122 0.00 360.05"}},
    };
    // Worked through for FAR 000004: 10 x 100 less 10 % is 900 with 180 VAT, 5 x 20 is 100 with
    // 10, and 1 x 50 carries none, so net 1050 and VAT 190 make 1240. For FAU 000006, the rates 8
    // and 10 % share account 471 (4 + 10 = 14), and 18 and 20 % share 470 (36 + 2.01 = 38.01).
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString kind = QString::fromLatin1(c.kind);
        const char *table = kind == u"FAR" ? "zagfak" : kind == u"FAU" ? "zagofak" : "zagkalk";
        const qint64 header = insert(table, {{"magacin", txt("01")}, {"brdok", txt(c.brdok)}, {"kupdob", txt(c.kupdob)},
                                             {"datum", QDate(2024, 5, 1)}});
        // Only costing cases may carry header amounts, as this UPDATE names zagkalk whichever
        // table the header went into. The invoice cases leave the list empty, so the loop does
        // nothing for them.
        for (const auto &[field, value] : c.header)
            db().exec(QStringLiteral("UPDATE zagkalk SET %1 = ? WHERE id = ?").arg(QString::fromLatin1(field)), {value, header});
        for (const InvoiceLine &l : c.items) {
            if (kind == u"FAR")
                insert("fakstav", {{"magacin", txt("01")}, {"brdok", txt(c.brdok)}, {"kolicina", txt(l.kolicina)},
                                   {"pcena", txt(l.pcena)}, {"rabat", txt(l.rabat)}, {"stopa", txt(l.stopa)}});
            else if (kind == u"FAU")
                insert("fakostav", {{"magacin", txt("01")}, {"brdok", txt(c.brdok)}, {"kolicina", txt(l.kolicina)},
                                    {"pcena", txt(l.pcena)}, {"stopa", txt(l.stopa)}});
            else
                costingLine("01", c.brdok, l.kolicina, l.pcena);
        }
        ASSERT_TRUE(knjizi(s, QString::fromLatin1(c.brdok), QStringLiteral("01"), kind));
        // The number is kept in a named byte array because `ledger` takes a plain pointer, which
        // has to stay valid during the call.
        const QByteArray nalog = (kind + u'-' + QString::fromLatin1(c.brdok)).toLatin1();
        EXPECT_EQ(ledger(*s.fin, nalog.constData(), "MAG-01"), lines(c.journal));
        QSqlQuery sums = s.fin->exec(QStringLiteral("SELECT SUM(duguje), SUM(potrazuje) FROM gknjiga WHERE nalog = ?"),
                                     {QString::fromLatin1(nalog)});
        ASSERT_TRUE(sums.next());
        // SQLite's SUM can return a floating-point number, so both sides are rounded to 2 places
        // before they are compared.
        EXPECT_EQ(Decimal::fromVariant(sums.value(0)).rounded(2), Decimal::fromVariant(sums.value(1)).rounded(2));
        EXPECT_EQ(posted(table, "01", c.brdok), 1);
    }
}

// One goods invoice whose print rounds each line's net and VAT: the entry's
// value, the stored header, the list, the customer card, the specification,
// the print with its amount in words, and the posting hold one amount.
TEST_P(KnjiziTest, AnInvoiceHasOneAmountEverywhere)
{
    // Only the rows the entry and the prints look up are needed: the warehouse, the customer and
    // the two articles.
    insert("magacin", {{"magacin", txt("01")}});
    insert("kupdob", {{"kupdob", txt("000001")}, {"naziv", txt("KUPAC")}});
    for (const char *a : {"4001", "3001"})
        insert("roba", {{"sifrob", txt(a)}, {"naziv", txt(a)}});
    auto e = lagerko::GoodsInvoiceEntry::openNew(s, QStringLiteral("01"));
    ASSERT_TRUE(e);
    e->header().kupdob = QStringLiteral("000001");
    e->header().datum = QDate(2024, 5, 6);
    const auto line = [](const char *sifrob, const char *kolicina, const char *pcena, const char *rabat, const char *stopa) {
        lagerko::LineInput in;
        in.sifrob = QString::fromLatin1(sifrob);
        in.kolicina = Decimal::fromString(QString::fromLatin1(kolicina));
        in.npcena = in.pcena = Decimal::fromString(QString::fromLatin1(pcena));
        in.rabat = Decimal::fromString(QString::fromLatin1(rabat));
        in.stopa = Decimal::fromString(QString::fromLatin1(stopa));
        return in;
    };
    // 3 x 1,312.50 less 5 % is 3,740.625 with 748.125 VAT; 4 x 625 is 2,500 with 250.
    ASSERT_TRUE(e->addLine(line("4001", "3", "1312.50", "5", "20")));
    // Rounded line by line, the first gives 3,740.63 + 748.13 = 4,488.76 and the second 2,750,
    // together 7,238.76. Adding unrounded amounts would give 7,238.75, so a place that rounds only
    // at the end is caught by 0.01.
    ASSERT_TRUE(e->addLine(line("3001", "4", "625", "0", "10")));
    const Decimal total = Decimal::fromString(u"7238.76");
    EXPECT_EQ(e->totals().prodajna, total);
    ASSERT_TRUE(e->save());
    // The number is copied before the entry is closed, since each check below looks the stored
    // invoice up by it.
    const QString brdok = e->header().brdok;
    e->close();

    EXPECT_EQ(Decimal::fromVariant(db().scalar(QStringLiteral("SELECT pvred FROM zagfak WHERE brdok = ?"), {brdok})), total);
    const QList<QVariantMap> list = lagerko::goodsInvoiceListRows(db(), QStringLiteral("01"));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(Decimal::fromVariant(list[0].value(QStringLiteral("pvred"))), total);
    EXPECT_EQ(lagerko::customerCard(db(), QStringLiteral("000001")).fakturisano, total);
    const lagerko::Specification spec = lagerko::specfak(db(), QStringLiteral("01"), QDate(2024, 5, 1), QDate(2024, 5, 31));
    ASSERT_EQ(spec.rows.size(), 1);
    EXPECT_EQ(spec.rows[0].value(QStringLiteral("pvrednost")).value<Decimal>(), total);
    EXPECT_EQ(spec.vrednost, total);
    const lagerko::PrintData print = lagerko::goodsInvoicePrint(db(), QStringLiteral("01"), brdok);
    EXPECT_EQ(print.values.value(QStringLiteral("iznos")).value<Decimal>(), total);
    EXPECT_EQ(print.values.value(QStringLiteral("slovima")).toString(), core::slovima(total));
    // The net value after rounding each line: 3,740.63 + 2,500.
    EXPECT_EQ(print.values.value(QStringLiteral("spvre")).value<Decimal>(), Decimal::fromString(u"6240.63"));
    ASSERT_TRUE(knjizi(s, brdok, QStringLiteral("01"), QStringLiteral("FAR")));
    const QByteArray nalog = (QStringLiteral("FAR-") + brdok).toLatin1();
    // The net value 6240.63 is used three times: as income on 6021, as the credit of 13201 and as
    // the debit of 5011. The last two cancel out, and 7238.76 equals net plus VAT of 250.00 and
    // 748.13.
    EXPECT_EQ(ledger(*s.fin, nalog.constData(), "MAG-01"),
              lines({"2020 000001 7238.76 0.00", "471 0.00 250.00", "470 0.00 748.13", "6021 0.00 6240.63",
                     "13201 0.00 6240.63", "5011 6240.63 0.00"}));
}

// A costing whose amounts have no account in the posting rules is not
// posted, and the user is told which amount it is.
TEST_P(KnjiziTest, AnAmountWithoutAnAccountIsNotPosted)
{
    // `told` is the part of the message that names the amount and its sum. In the first case the
    // net cost of 100 and its VAT of 20 are told as one amount, 120.00.
    struct Case {
        const char *kind, *brdok;
        Fields header;
        const char *told;
    } cases[] = {
        {"KAD", "000001", {{"zo18", txt("1000")}, {"zp18", txt("200")}, {"zto18", txt("100")}, {"ztp18", txt("20")}},
         "Zavisni troskovi: 120.00"},
        {"KAD", "000002", {{"zo5", txt("1000")}, {"zp5", txt("50")}}, "PDV 5 %: 50.00"},
        {"KAU", "000003", {{"io18", txt("1000")}, {"ip18", txt("180")}}, "Uvozni PDV: 180.00"},
        {"KAU", "000004", {{"io0", txt("1000")}, {"ito0", txt("300")}}, "Zavisni troskovi: 300.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.told);
        costing("01", c.brdok, c.header);
        costingLine("01", c.brdok, "10", "130");
        const qint64 row = listRow({{"brdok", txt(c.brdok)}});
        // Cleared for each case, so that the count of one below speaks of this costing alone.
        ui.messages.clear();
        EXPECT_FALSE(knjizi(s, QString::fromLatin1(c.brdok), QStringLiteral("01"), QString::fromLatin1(c.kind), row));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].first, QStringLiteral("Poruka!!!!"));
        EXPECT_TRUE(ui.messages[0].second.startsWith(QStringLiteral("Dokument nije proknjizen")));
        EXPECT_TRUE(ui.messages[0].second.contains(QString::fromLatin1(c.told))) << ui.messages[0].second.toStdString();
        EXPECT_EQ(posted("zagkalk", "01", c.brdok), 0);
        EXPECT_EQ(listPosted(row), 0);
    }
    // The refusal comes before the "Knjizim GK" notice, and none of the four costings leaves a
    // line in the ledger.
    EXPECT_TRUE(ui.notices.empty());
    EXPECT_EQ(ledgerRows(), 0);
}

TEST_P(KnjiziTest, AnImportCostingThatBalancesIsPostedOnce)
{
    costing("01", "000005", {{"io0", txt("500")}, {"io18", txt("1500")}});
    costingLine("01", "000005", "4", "600");
    // The second round meets a posted document and needs a yes to go on. The first one asks
    // nothing, hence a single question for two postings, and the journal still has three lines
    // because the second posting replaces the first.
    ui.onQuestion = [] { return true; };
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(knjizi(s, QStringLiteral("000005"), QStringLiteral("01"), QStringLiteral("KAU")));
    EXPECT_EQ(ledger(*s.fin, "KAU-000005", "MAG-01"), lines({"4340 000007 0.00 2000.00", "1329 0.00 400.00", "13201 2400.00 0.00"}));
    EXPECT_EQ(ui.questions.size(), 1u);
}

TEST_P(KnjiziTest, PostingOnAnEmptyListSaysThereIsNoDocument)
{
    // A number made of blanks counts as no document. MS is tried too because it writes no journal
    // and so takes another way through the posting.
    for (const char *kind : {"KAD", "MS"}) {
        ui.messages.clear();
        EXPECT_FALSE(knjizi(s, QStringLiteral("         "), QStringLiteral("01"), QString::fromLatin1(kind)));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].second, QStringLiteral("Nema dokumenta za knjizenje."));
    }
    EXPECT_TRUE(ui.notices.empty());  // never "Knjizim GK"
    EXPECT_EQ(ledgerRows(), 0);
}

TEST_P(KnjiziTest, TransferIsOnlyMarkedPosted)
{
    insert("mszagkalk", {{"magacin", txt("01")}, {"brdok", txt("000044")}});
    const qint64 row = listRow({{"brdok", txt("000044")}});
    // An MS document has its header in mszagkalk and gets both flags, but no ledger line.
    ASSERT_TRUE(knjizi(s, QStringLiteral("000044"), QStringLiteral("01"), QStringLiteral("MS"), row));
    EXPECT_EQ(posted("mszagkalk", "01", "000044"), 1);
    EXPECT_EQ(listPosted(row), 1);
    EXPECT_EQ(ledgerRows(), 0);
}

TEST_P(KnjiziTest, NothingIsMarkedWithoutAJournal)
{
    const qint64 row = listRow({{"brdok", txt("000077")}});
    // A missing header ends in a plain false, without an exception, and the list row keeps its 0.
    EXPECT_FALSE(knjizi(s, QStringLiteral("000077"), QStringLiteral("01"), QStringLiteral("FAR"), row));  // no header
    EXPECT_EQ(listPosted(row), 0);

    insert("zagfak", {{"magacin", txt("01")}, {"brdok", txt("000077")}});
    // With the ledger table gone the journal cannot be written, and the error reaches the caller.
    // Both flags must still be 0 afterwards, or the document would pass for posted without a
    // journal.
    s.fin->exec(QStringLiteral("DROP TABLE gknjiga"));
    EXPECT_THROW(knjizi(s, QStringLiteral("000077"), QStringLiteral("01"), QStringLiteral("FAR"), row), data::DbError);
    EXPECT_EQ(posted("zagfak", "01", "000077"), 0);
    EXPECT_EQ(listPosted(row), 0);

    EXPECT_THROW(knjizi(s, QStringLiteral("000077"), QStringLiteral("01"), QStringLiteral("XYZ"), row), core::AppError);
}

TEST_P(KnjiziTest, AFailedMarkAfterTheJournalIsToldAndPostingAgainRepairsIt)
{
    costing("01", "000123", {{"zo0", txt("100")}});
    const qint64 row = listRow({{"brdok", txt("000123")}});
    // The trigger makes the update of the document's flag fail after the journal has been written.
    // It is created after `costing`, which itself updates zagkalk. PostgreSQL needs a function for
    // the trigger to call, while SQLite takes the body inline.
    const bool pg = GetParam() == data::Driver::Postgres;
    if (pg) {
        db().exec(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
                                 "LANGUAGE plpgsql"));
        db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON zagkalk FOR EACH ROW EXECUTE FUNCTION refuse()"));
    } else {
        db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON zagkalk BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    EXPECT_FALSE(knjizi(s, QStringLiteral("000123"), QStringLiteral("01"), QStringLiteral("KAD"), row));
    // The two ledger lines stay although the flag could not be set, and the list row is not marked
    // either. The last message tells the user that the journal is in the ledger.
    EXPECT_EQ(ledger(*s.fin, "KAD-000123", "MAG-01").size(), 2);
    EXPECT_EQ(posted("zagkalk", "01", "000123"), 0);
    EXPECT_EQ(listPosted(row), 0);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_TRUE(ui.messages.back().second.startsWith(QStringLiteral("Nalog je upisan u GK")));

    db().exec(pg ? QStringLiteral("DROP TRIGGER refuse ON zagkalk") : QStringLiteral("DROP TRIGGER refuse"));
    // The flag is still 0, so this call goes through without a yes from the user. It replaces the
    // two lines left before: the journal has two lines again, not four.
    ASSERT_TRUE(knjizi(s, QStringLiteral("000123"), QStringLiteral("01"), QStringLiteral("KAD"), row));
    EXPECT_EQ(ledger(*s.fin, "KAD-000123", "MAG-01"), lines({"4330 000007 0.00 100.00", "1329 0.00 -100.00"}));
    EXPECT_EQ(posted("zagkalk", "01", "000123"), 1);
    EXPECT_EQ(listPosted(row), 1);
}

TEST_P(KnjiziTest, ADocumentHeldByAnotherWorkstationIsNotPostedWhenTheUserGivesUp)
{
    insert("zagfak", {{"magacin", txt("01")}, {"brdok", txt("000005")}});
    // `this->` is needed because the new variable hides the member function of the same name
    // within its own initialiser.
    auto other = this->other();
    data::Transaction held(*other);
    // `held` keeps the lock until the test ends, so the posting meets it for its whole run.
    held.lockRows(QStringLiteral("zagfak"), QStringLiteral("brdok = ?"), {txt("000005")});
    // Shortens SQLite's own wait for the lock to 50 ms, so the question to the user comes soon.
    if (GetParam() == data::Driver::Sqlite)
        db().exec(QStringLiteral("PRAGMA busy_timeout = 50"));
    ui.onRetryLock = [] { return false; };
    EXPECT_FALSE(knjizi(s, QStringLiteral("000005"), QStringLiteral("01"), QStringLiteral("FAR")));
    // One text means one question: after the user gives up, the lock is not tried again and
    // nothing reaches the ledger.
    EXPECT_EQ(ui.lockTexts, std::vector<QString>{QStringLiteral("Neko je zakljucao slog")});
    EXPECT_EQ(ledgerRows(), 0);
}

// Runs each KnjiziTest once for every driver in `kDrivers`, which is what `GetParam` returns in
// the tests and the fixture.
INSTANTIATE_TEST_SUITE_P(Engines, KnjiziTest, testing::ValuesIn(testsupport::kDrivers), engineName);
