/*
 * Covers saving partners and searching for them. A save writes the partner to kupdob and,
 * depending on stranac and ppl, a set of account rows to konplan, which is reached over the
 * separate connection s.fin. The tests check that the two stay in step on new records, edits,
 * failures, competing edits and parallel saves. Searches go by name, by code and by pib.
 */
#include "../documentfixture.h"
#include "lagerko/proc/masterdata/partners.h"

#include <mutex>
#include <set>
#include <thread>

using lagerko::Komitent;
using lagerko::sacuvajKomitenta;

namespace {

class PartnersTest : public DocumentFixture {
protected:
    // The address and pib are fixed; rows() relies on this pib when it builds the expected text.
    static Komitent partner(const char *naziv, int stranac, const char *ppl)
    {
        Komitent k;
        k.naziv = QString::fromLatin1(naziv);
        k.adresa = QStringLiteral("GLAVNA 1");
        k.pib = QStringLiteral("100200300");
        k.stranac = stranac;
        k.ppl = QString::fromLatin1(ppl);
        return k;
    }
    // "konto naziv" of the partner's rows in konplan, in account order.
    QStringList accounts(const QString &kupdob)
    {
        QStringList out;
        // Each row becomes one entry, so an account written twice shows up as a repeated entry and
        // fails the comparison.
        QSqlQuery q = s.fin->exec(QStringLiteral("SELECT konto, naziv, pib FROM konplan WHERE analitika = ? ORDER BY konto, id"),
                                  {kupdob});
        while (q.next())
            out << q.value(0).toString() + u' ' + q.value(1).toString() + u' ' + q.value(2).toString();
        return out;
    }
    int partners() { return intValue(db(), QStringLiteral("SELECT COUNT(*) FROM kupdob")); }
};

// The sets are listed in no particular order, so the result is sorted to match the account order
// of accounts().
QStringList rows(std::initializer_list<const char *> kontos, const char *naziv)
{
    QStringList out;
    for (const char *k : kontos)
        out << QString::fromLatin1(k) + u' ' + QString::fromLatin1(naziv) + QStringLiteral(" 100200300");
    out.sort();
    return out;
}

}  // namespace

// Each kind of partner saved twice: one konplan row per account of its set,
// refreshed by the second save.
TEST_P(PartnersTest, SavesKeepOneAccountRowPerAccount)
{
    // Here stranac picks the group of accounts and ppl the variant within it. An empty ppl leads
    // to the same accounts as D, and stranac 0 has none.
    struct {
        int stranac;
        const char *ppl;
        std::initializer_list<const char *> kontos;
    } cases[] = {
        {1, "N", {"2050", "4360"}},
        {1, "D", {"2010", "4320"}},
        {2, "N", {"2040", "4350", "1500", "4300", "2090"}},
        {2, "D", {"2020", "4310", "1520", "4320", "2090"}},
        {2, "", {"2020", "4310", "1520", "4320", "2090"}},  // added by the workshop program
        {0, "N", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.stranac) + c.ppl);
        Komitent k = partner("PRVI", c.stranac, c.ppl);
        const auto saved = sacuvajKomitenta(s, k);
        ASSERT_TRUE(saved);
        k.naziv = QStringLiteral("DRUGI");
        // Passing the id makes this an edit. Every account row must now carry the new name, with
        // none left under PRVI and none added.
        ASSERT_TRUE(sacuvajKomitenta(s, k, saved.id));
        EXPECT_EQ(accounts(saved.kupdob), rows(c.kontos, "DRUGI"));
        // An empty ppl is stored as it is, although it selected the accounts of D.
        EXPECT_EQ(text(QStringLiteral("SELECT ppl FROM kupdob WHERE id = ?"), {saved.id}), QString::fromLatin1(c.ppl));
    }
}

TEST_P(PartnersTest, NewPartnerGetsItsCodeOnlyWhenSaved)
{
    // The next code is counted as a number and may outgrow five digits: 99999 is followed by
    // 100000.
    db().exec(QStringLiteral("INSERT INTO kupdob (kupdob, maticni, sporan) VALUES ('99999', '0707', 'D')"));
    s.user.korisnik = QStringLiteral("PERA");
    const auto saved = sacuvajKomitenta(s, partner("NOVI", 2, "N"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved.kupdob, QStringLiteral("100000"));
    EXPECT_EQ(text(QStringLiteral("SELECT radnik FROM kupdob WHERE id = ?"), {saved.id}), QStringLiteral("PERA"));

    // An edit leaves the fields of the workshop program as they are.
    const qint64 old = db().scalar(QStringLiteral("SELECT id FROM kupdob WHERE kupdob = '99999'")).toLongLong();
    Komitent k = partner("STARI", 1, "N");
    ASSERT_TRUE(sacuvajKomitenta(s, k, old));
    EXPECT_EQ(text(QStringLiteral("SELECT maticni || sporan || naziv FROM kupdob WHERE id = ?"), {old}), QStringLiteral("0707DSTARI"));
    // From stranac 1 to 2: the new set is added, the old rows stay.
    k.stranac = 2;
    ASSERT_TRUE(sacuvajKomitenta(s, k, old));
    // Two accounts from stranac 1 (2050, 4360) and five from stranac 2 (2040, 4350, 1500, 4300,
    // 2090) make 7.
    EXPECT_EQ(accounts(QStringLiteral("99999")).size(), 7);
    EXPECT_EQ(partners(), 2);
}

// The partner and its account rows are written together: a refused konplan
// write leaves no partner behind.
TEST_P(PartnersTest, PartnerIsNotWrittenWithoutItsAccounts)
{
    // Without the table the konplan write throws, and the row in kupdob must then be gone as well,
    // though it belongs to another connection.
    s.fin->exec(QStringLiteral("DROP TABLE konplan"));
    EXPECT_THROW(sacuvajKomitenta(s, partner("NOVI", 2, "N")), data::DbError);
    EXPECT_EQ(partners(), 0);
    // A partner without an account set needs no konplan.
    EXPECT_TRUE(sacuvajKomitenta(s, partner("BEZ KONTA", 0, "N")));
    EXPECT_EQ(partners(), 1);
}

// An edit saved over a partner that another workstation saved since the
// edit read it writes nothing, konplan included; read again, it is written.
TEST_P(PartnersTest, EditOverAnotherWorkstationsSaveWritesNothing)
{
    // Saved with stranac 0, so it has no account rows, and any found after the refused edit could
    // only come from that edit.
    const auto saved = sacuvajKomitenta(s, partner("PRVI", 0, "N"));
    ASSERT_TRUE(saved);
    data::RegisterTable kupdob(db(), QStringLiteral("kupdob"), QStringLiteral("kupdob"));
    // Must be read before the other workstation's update, since this older state is what the save
    // compares with the stored row.
    const data::RegisterRecord read = *kupdob.row(saved.id);
    other()->exec(QStringLiteral("UPDATE kupdob SET tel1 = '011/222-333' WHERE id = ?"), {saved.id});

    Komitent k = partner("MOJ", 2, "N");
    // With the record as last read passed in, a change made in between is reported through ishod,
    // not by an exception or a message.
    const auto refused = sacuvajKomitenta(s, k, saved.id, &read);
    EXPECT_EQ(refused.ishod, lagerko::SnimljenKomitent::Ishod::Izmenjen);
    EXPECT_EQ(text(QStringLiteral("SELECT naziv || '/' || tel1 FROM kupdob WHERE id = ?"), {saved.id}),
              QStringLiteral("PRVI/011/222-333"));
    EXPECT_TRUE(accounts(saved.kupdob).isEmpty());

    k.tel1 = QStringLiteral("011/222-333");
    // A fresh reading is needed, because the earlier one still lacks the telephone number and
    // would be refused again.
    const data::RegisterRecord again = *kupdob.row(saved.id);
    ASSERT_TRUE(sacuvajKomitenta(s, k, saved.id, &again));
    EXPECT_EQ(text(QStringLiteral("SELECT naziv FROM kupdob WHERE id = ?"), {saved.id}), QStringLiteral("MOJ"));
    EXPECT_EQ(accounts(saved.kupdob).size(), 5);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_P(PartnersTest, WorkstationsAddingAtOnceGetDifferentCodes)
{
    constexpr int kWorkstations = 4;
    constexpr int kEach = 10;
    std::mutex mutex;
    std::set<QString> codes;
    std::vector<std::thread> threads;
    for (int i = 0; i < kWorkstations; ++i)
        threads.emplace_back([&] {
            // An exception that left the thread function would end the whole program, so it is
            // turned into a test failure here.
            try {
                RecordingPrompts prompts;
                // Each thread plays a workstation with its own session, prompts and connections,
                // as a Qt SQL connection belongs to the thread that opened it.
                lagerko::Session ws;
                ws.korvan = tdb.connect(QStringLiteral("korvan"));
                ws.fin = finDb.connect(QStringLiteral("fin"));
                ws.prompts = &prompts;
                for (int n = 0; n < kEach; ++n)
                    if (const auto saved = sacuvajKomitenta(ws, partner("ISTI", 1, "N"))) {
                        // The set is shared by the threads and needs the lock; the save itself
                        // stays outside it, so that saves can really overlap.
                        const std::lock_guard lock(mutex);
                        codes.insert(saved.kupdob);
                    }
            } catch (const std::exception &e) {
                ADD_FAILURE() << e.what();
            }
        });
    // All threads must finish before the results are read, and before the locals they hold by
    // reference go away.
    for (std::thread &t : threads)
        t.join();
    // The set drops repeated codes, so it reaches 4 * 10 = 40 only if no two saves got the same
    // one.
    EXPECT_EQ(codes.size(), size_t(kWorkstations * kEach));
    EXPECT_EQ(partners(), kWorkstations * kEach);
    // Partners with stranac 1 have two accounts each, which gives 80 rows for 40 partners.
    EXPECT_EQ(intValue(*s.fin, QStringLiteral("SELECT COUNT(*) FROM konplan")), 2 * kWorkstations * kEach);
}

TEST_P(PartnersTest, ThreeSearches)
{
    const auto add = [&](const char *kupdob, const char *naziv, const char *naziv1, const char *pib) {
        insert("kupdob", {{"kupdob", txt(kupdob)}, {"naziv", txt(naziv)}, {"naziv1", txt(naziv1)}, {"pib", txt(pib)}});
    };
    add("00001", "MARKO", "PROMET", "111");
    add("00002", "AUTO MARKO", "", "222");
    add("00003", "AUTO MARKO", "", "333");  // the same combined name
    add("00004", "ZORAN", "MARKOVIC", "444");
    // In small letters, and absent from the expected hits: the name search minds the case.
    add("00005", "marko", "", "555");

    QStringList found;
    std::optional<QString> after;
    // Each press passes on the name found last, and the search goes on behind it. A miss clears
    // it, so the press after that starts from the beginning. The blanks around MARKO do not count,
    // or MARKOVIC would not match.
    for (int press = 0; press < 5; ++press) {
        const auto hit = lagerko::traziKomitentaPoNazivu(db(), QStringLiteral(" MARKO "), after);
        found << (hit ? hit->kupdob : QStringLiteral("-"));
        after = hit ? std::optional(hit->naziv) : std::nullopt;
    }
    // Name order; the second "AUTO MARKO" is passed over; after the last match the next press starts again.
    EXPECT_EQ(found, (QStringList{QStringLiteral("00002"), QStringLiteral("00001"), QStringLiteral("00004"),
                                  QStringLiteral("-"), QStringLiteral("00002")}));
    // Quotes and SQL in the typed text are plain characters to search for; the searches below
    // still find their rows.
    EXPECT_FALSE(lagerko::traziKomitentaPoNazivu(db(), QStringLiteral("'); DROP TABLE kupdob; --")));

    EXPECT_TRUE(lagerko::traziKomitentaPoSifri(s, QStringLiteral("00003")));
    EXPECT_TRUE(lagerko::traziKomitentaPoPibu(s, QStringLiteral("444 ")));
    EXPECT_FALSE(lagerko::traziKomitentaPoSifri(s, QStringLiteral("00009")));
    EXPECT_FALSE(lagerko::traziKomitentaPoPibu(s, QStringLiteral("999")));
    // Only the searches by code and by pib report a miss to the user; the name search above
    // returned empty without a message.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].second, QStringLiteral("Ne postoji takva sifra!"));
    EXPECT_EQ(ui.messages[1].second, QStringLiteral("Ne postoji takav pib!"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnersTest, testing::ValuesIn(testsupport::kDrivers), engineName);
