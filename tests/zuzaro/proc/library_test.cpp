/*
 * Checks the lookups that fill the session's public fields `s.m` from the trade and service
 * databases, the rebuilding done by fenix, and the spelling of amounts in words. The LibraryTest
 * constructor stores one partner, one stock row and one vehicle; the tests call a lookup by code
 * and then compare `s.m` and the messages caught in `ui`. What matters most is the miss: some
 * lookups keep the old values, others clear them, and they differ in whether and under which title
 * they tell the user.
 */
#include "../workshop.h"
#include "workshopfixture.h"
#include "zuzaro/proc/core/library.h"

using core::Decimal;
using zuzaro::Publics;

namespace {

Decimal d(const char *s)
{
    return Decimal::fromString(QString::fromLatin1(s));
}

class LibraryTest : public WorkshopFixture {
protected:
    LibraryTest()
    {
        // The place is stored with trailing spaces and the postal code in a column of its own, so
        // the tests can tell a trimmed, joined value from the raw one.
        trade().exec(QStringLiteral("INSERT INTO kupdob (kupdob, naziv, naziv1, adresa, ptt, mesto, pib, tel1, tel2, "
                                    "maticni, jmbg) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {QStringLiteral("00012"), QStringLiteral("AGRO DOO"), QStringLiteral("SERVIS"),
                      QStringLiteral("Kralja Petra 1"), QStringLiteral("21000"), QStringLiteral("Novi Sad  "),
                      QStringLiteral("101234567"), QStringLiteral("021/111-222"), QStringLiteral("063/333-444"),
                      QStringLiteral("08123456"), QStringLiteral("0101970800012")});
        trade().exec(QStringLiteral("INSERT INTO zalihe (magacin, sifra, ukol, ikol, nabcen, procen, mpcena) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {QStringLiteral("02"), QStringLiteral("FILTER-1"), QStringLiteral("10.500"),
                      QStringLiteral("2.250"), QStringLiteral("100.00"), QStringLiteral("150.00"),
                      QStringLiteral("180.00")});
        // `motor` and `datgar` are left out on purpose of the ovoz test: the first must stay
        // untouched in the session, the second must come back as an invalid date.
        service().exec(QStringLiteral("INSERT INTO vozila (sifra, marka, tip, registra, sasija, imevlas, godiste, "
                                      "snaga, zapremina, menjac, klima, tipmot) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("000007"), QStringLiteral("ZASTAVA"), QStringLiteral("YUGO 45"),
                        QStringLiteral("NS-123-AB"), QStringLiteral("VX100"), QStringLiteral("AGRO DOO"), 1988,
                        QStringLiteral("33"), QStringLiteral("903"), 2, QStringLiteral("N"), 2});
    }
};

// okom ignores spaces after the code but otherwise wants the whole code. On a miss it returns
// false, shows one message and leaves the partner loaded before in place, so a caller has to look
// at the result and not at the fields.
TEST_P(LibraryTest, OkomFillsThePartnerFamilyOrLeavesIt)
{
    ASSERT_TRUE(zuzaro::okom(s, QStringLiteral("00012 ")));
    // A reference, not a copy, so the checks after the failed lookups see the session as it is
    // then.
    const Publics &m = s.m;
    EXPECT_EQ(m.sifkupdob, u"00012");
    EXPECT_EQ(m.nazkupdob, u"AGRO DOO");
    EXPECT_EQ(m.nazkupdob1, u"SERVIS");
    EXPECT_EQ(m.adrkupdob, u"Kralja Petra 1");
    // Postal code and place are joined with one space and the stored padding is gone: 21000 and
    // `Novi Sad  ` give `21000 Novi Sad`.
    EXPECT_EQ(m.meskupdob, u"21000 Novi Sad");
    EXPECT_EQ(m.pibkupdob, u"101234567");
    EXPECT_EQ(m.telkupdob, u"021/111-222");
    EXPECT_EQ(m.tel2kupdob, u"063/333-444");
    EXPECT_EQ(m.matkupdob, u"08123456");
    EXPECT_EQ(m.jmbgkup, u"0101970800012");
    EXPECT_TRUE(ui.messages.empty());

    // a code that no partner has, and one that is only the start of a code
    for (const char *code : {"00099", "0001"}) {
        EXPECT_FALSE(zuzaro::okom(s, QString::fromLatin1(code)));
        EXPECT_EQ(m.sifkupdob, u"00012") << code;
        EXPECT_EQ(m.nazkupdob, u"AGRO DOO") << code;
    }
    // Two failed codes, two messages; the successful call before them added none.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0], std::make_pair(QStringLiteral("Upozorenje"), QStringLiteral("Zao mi je ali takav kupac ne postoji")));
}

// nadjikom finds the same partner as okom but fills fewer fields, so `pibkupdob` still holds
// whatever an earlier lookup put there. Its message has the same text under another title.
TEST_P(LibraryTest, NadjikomSetsItsFewAndToldThroughPoruka)
{
    s.m.pibkupdob = QStringLiteral("staro");
    ASSERT_TRUE(zuzaro::nadjikom(s, QStringLiteral("00012")));
    EXPECT_EQ(s.m.meskupdob, u"Novi Sad");  // the place alone, as stored
    EXPECT_EQ(s.m.matkupdob, u"08123456");
    EXPECT_EQ(s.m.pibkupdob, u"staro");
    EXPECT_FALSE(zuzaro::nadjikom(s, QStringLiteral("00099")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], std::make_pair(QStringLiteral("Poruka!!!!"), QStringLiteral("Zao mi je ali takav kupac ne postoji")));
}

TEST_P(LibraryTest, OvozFillsTheVehicleFamilyOrLeavesIt)
{
    s.m.motor = QStringLiteral("ne dira se");
    ASSERT_TRUE(zuzaro::ovoz(s, QStringLiteral("000007")));
    const Publics &m = s.m;
    EXPECT_EQ(m.vozilo, u"000007");
    // The owner's name from the vehicle row goes into the partner's name field, so ovoz overwrites
    // what okom left there.
    EXPECT_EQ(m.nazkupdob, u"AGRO DOO");
    EXPECT_EQ(m.registra, u"NS-123-AB");
    EXPECT_EQ(m.sasija, u"VX100");
    EXPECT_EQ(m.marka, u"ZASTAVA");
    EXPECT_EQ(m.tip, u"YUGO 45");
    EXPECT_EQ(m.godiste, 1988);
    EXPECT_EQ(m.snaga, u"33");
    EXPECT_EQ(m.zapremina, u"903");
    EXPECT_EQ(m.klima, u"N");
    // Gearbox and engine type are stored as numbers and shown as words: `menjac` 2 gives Rucni,
    // `tipmot` 2 gives Benzin.
    EXPECT_EQ(m.nazmenjac, u"Rucni");
    EXPECT_EQ(m.naztipmot, u"Benzin");
    EXPECT_FALSE(m.datgar.isValid());
    EXPECT_EQ(m.motor, u"ne dira se");

    EXPECT_FALSE(zuzaro::ovoz(s, QStringLiteral("000008")));
    // A vehicle that isn't found leaves the last one loaded, as with partners.
    EXPECT_EQ(m.vozilo, u"000007");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], std::make_pair(QStringLiteral("Upozorenje"), QStringLiteral("Zao mi je ali takvo vozilo ne postoji")));
}

TEST_P(LibraryTest, RobicaReadsTheStockRowOrZeros)
{
    zuzaro::robica01(s, QStringLiteral("FILTER-1     "), QStringLiteral("02   "));
    EXPECT_EQ(s.m.ncena, d("100"));
    EXPECT_EQ(s.m.pcena, d("150"));
    EXPECT_EQ(s.m.mpcena, d("180"));
    // The quantity is what came in less what went out: 10.500 - 2.250 = 8.25.
    EXPECT_EQ(s.m.kolicina, d("8.25"));

    // The article exists, but not in warehouse 01. Unlike the partner lookups, this miss clears
    // the four values and says nothing, so zero can mean either no stock or no row.
    zuzaro::robica01(s, QStringLiteral("FILTER-1"), QStringLiteral("01"));
    for (const Decimal &v : {s.m.ncena, s.m.pcena, s.m.mpcena, s.m.kolicina})
        EXPECT_TRUE(v.isZero());
    EXPECT_TRUE(ui.messages.empty());

    // robica takes its article and warehouse from the session, so both must be set before the
    // call. The retail price is set to 1 to show that it isn't read over with 180.
    s.m.magacin = QStringLiteral("02   ");
    s.m.sifrob = QStringLiteral("FILTER-1");
    s.m.mpcena = d("1");
    EXPECT_EQ(zuzaro::robica(s), d("8.25"));
    EXPECT_EQ(s.m.pcena, d("150"));
    EXPECT_EQ(s.m.mpcena, d("1"));  // robica leaves the retail price
}

TEST_P(LibraryTest, PorukaShowsItsText)
{
    zuzaro::poruka(s, QStringLiteral("Nalog je zakljucen"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], std::make_pair(QStringLiteral("Poruka!!!!"), QStringLiteral("Nalog je zakljucen")));
}

TEST_P(LibraryTest, OuslFillsTheServiceFamilyOrEmptiesIt)
{
    // The catalogue table isn't part of every schema this suite runs on, so the test steps aside
    // where it is absent.
    if (!service().schema().table(QStringLiteral("usluge")))
        GTEST_SKIP() << "no services catalogue in this schema";
    service().exec(QStringLiteral("INSERT INTO usluge (sifra, opis, sati, jm) VALUES ('100', 'ZAMENA ULJA', 1.50, 'H')"));
    EXPECT_TRUE(zuzaro::ousl(s, QStringLiteral("100")));
    EXPECT_EQ(s.m.nazusl, u"ZAMENA ULJA");
    EXPECT_EQ(s.m.sati, d("1.5"));
    EXPECT_EQ(s.m.jmu, u"H");
    // 10 is only the start of 100, so it must not match. Here a miss empties the fields, where
    // okom and ovoz keep them.
    EXPECT_FALSE(zuzaro::ousl(s, QStringLiteral("10")));
    EXPECT_EQ(s.m.nazusl, u"");
    EXPECT_TRUE(s.m.sati.isZero());
    EXPECT_EQ(s.m.jmu, u"");
}

INSTANTIATE_TEST_SUITE_P(Engines, LibraryTest, testing::ValuesIn(testsupport::kDrivers), engineName);

class FenixTest : public testing::TestWithParam<data::Driver> {};

TEST_P(FenixTest, BuildsTheServiceIndexesAgainAndReopensKeepingRows)
{
    zuzarotest::Workshop w(GetParam());
    data::Database &servis = *w.s.servis;
    // Each engine lists its indexes in a catalogue of its own, so the query depends on the driver.
    const auto indexExists = [&] {
        return servis.scalar(servis.driver() == data::Driver::Sqlite
                                 ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'vozila__registra'")
                                 : QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname = 'vozila__registra'"))
                   .toInt()
               == 1;
    };
    servis.exec(QStringLiteral("DROP INDEX \"vozila__registra\""));
    servis.exec(QStringLiteral("INSERT INTO fakbroj (faktura) VALUES (41)"));
    w.s.scratch->exec(QStringLiteral("INSERT INTO pnapomena (vozilo) VALUES ('000001')"));
    // Without this check the test could pass with fenix doing nothing, had the index never gone
    // away.
    ASSERT_FALSE(indexExists());
    // The address is noted so that it can be compared after the call; a new connection object
    // would leave open forms holding the old one.
    const data::Database *sameConnection = &servis;
    zuzaro::fenix(w.s);
    EXPECT_TRUE(indexExists());
    EXPECT_EQ(w.s.servis.get(), sameConnection);  // open forms keep their connection
    EXPECT_EQ(w.s.m.brojfak, 41);                 // the counters read again
    EXPECT_EQ(w.s.scratch->scalar(QStringLiteral("SELECT COUNT(*) FROM pnapomena")).toInt(), 1);
    zuzaro::fenix(w.s);  // twice in a row is fine
}

INSTANTIATE_TEST_SUITE_P(Engines, FenixTest, testing::ValuesIn(testsupport::kDrivers), engineName);

// An amount is spelled in groups run together, after one leading space and before the hundredths.
// Thousands and milliards are feminine (jedna, dve), millions masculine (jedan, dva). The ending
// follows the last word of the group: 22000 gives dvehiljade, but 12000 gives dvanaesthiljada.
TEST(Library, SlovimaSpellsTheWorkshopsAmounts)
{
    struct Case { const char *amount; const char *words; };
    // Zero is the one case without hundredths. 0.50 has no words at all, which leaves two spaces
    // before the i, and 1000005 skips its empty thousands. Hundredths keep two digits, as in
    // 07/100.
    const Case cases[] = {
        {"0", "nula"},
        {"0.50", "  i 50/100"},
        {"1", " jedan i 00/100"},
        {"100", " sto i 00/100"},
        {"200", " dvestotine i 00/100"},
        {"1000", " jednahiljada i 00/100"},
        {"1234.56", " jednahiljadadvestotinetridesetcetiri i 56/100"},
        {"2000", " dvehiljade i 00/100"},
        {"5000", " pethiljada i 00/100"},
        {"12000", " dvanaesthiljada i 00/100"},
        {"14000", " cetrnaesthiljada i 00/100"},
        {"21000", " dvadesetjednahiljada i 00/100"},
        {"22000", " dvadesetdvehiljade i 00/100"},
        {"1000005", " jedanmilionpet i 00/100"},
        {"2000000", " dvamiliona i 00/100"},
        {"5302417.30", " petmilionatristotinedvehiljadecetiristotinesedamnaest i 30/100"},
        {"6918.07", " sesthiljadadevetstotinaosamnaest i 07/100"},
        {"1000000000", " jednamilijarda i 00/100"},
        {"2000000000", " dvemilijarde i 00/100"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(zuzaro::slovima(d(c.amount)), QString::fromLatin1(c.words)) << c.amount;
}

}  // namespace
