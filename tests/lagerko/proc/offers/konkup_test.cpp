#include "../korvanfixture.h"
#include "lagerko/proc/offers/konkup.h"

#include <mutex>
#include <set>

using namespace Qt::StringLiterals;
using lagerko::Decimal;

class KonkupTest : public KorvanFixture {
protected:
    const QDateTime at{QDate(2026, 3, 2), QTime(9, 15, 30)};
    KonkupTest()
    {
        db().exec(u"INSERT INTO kupdob (kupdob, naziv, rangk) VALUES ('K1', 'KUPAC', 12.5)"_s);
        db().exec(u"INSERT INTO roba (sifrob, naziv, jm) VALUES ('A', 'FILTER ULJA ZA TRAKTOR IMT 539 KOMPLET', 'KOM'), ('B', 'REMEN', 'KOM')"_s);
        db().exec(u"INSERT INTO zalihe (magacin, sifra, procen) VALUES ('01', 'A', 10.5), ('02', 'A', 99), ('02', 'B', 7)"_s);
    }
};

// A request line: the name cut to 30, the price of warehouse "01" whatever
// else holds the article, the partner's rebate; none of them without a row.
TEST_P(KonkupTest, RequestLines)
{
    const lagerko::RequestLine a = lagerko::requestLine(db(), u"K1"_s, u"A"_s, Decimal(3), at);
    EXPECT_EQ(a.nazrob, u"FILTER ULJA ZA TRAKTOR IMT 539"_s);
    EXPECT_EQ(a.cena, Decimal::fromString(u"10.5"_s));
    EXPECT_EQ(a.rabat, Decimal::fromString(u"12.5"_s));
    EXPECT_EQ(a.vreme, u"09:15:30"_s);
    const lagerko::RequestLine b = lagerko::requestLine(db(), u"X9"_s, u"B"_s, Decimal(1), at);
    EXPECT_EQ(b.cena, Decimal());
    EXPECT_EQ(b.rabat, Decimal());
}

// Consecutive batches, one number per batch under the partner given, an
// empty buffer taking a number and writing nothing; earlier requests by
// date and time.
TEST_P(KonkupTest, BatchesAndEarlierRequests)
{
    QList<lagerko::RequestLine> lines{lagerko::requestLine(db(), u"K1"_s, u"B"_s, Decimal(2), at),
                                      lagerko::requestLine(db(), u"K1"_s, u"A"_s, Decimal(5), at)};
    lines[0].kupdob = u"ZZ"_s;  // stamped with another partner: saved under the one given
    EXPECT_EQ(lagerko::upisiZahtev(db(), ui, u"K1"_s, lines, at.addDays(1)), 1);
    EXPECT_EQ(lagerko::upisiZahtev(db(), ui, u"K1"_s, {}, at.addDays(1)), 2);
    EXPECT_EQ(lagerko::upisiZahtev(db(), ui, u"K1"_s, {lines[1]}, at), 3);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM poruceno WHERE brojac = 1 AND kupdob = 'K1' AND datum = ?"_s, {at.date().addDays(1)}), u"2"_s);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM poruceno WHERE brojac = 2"_s), u"0"_s);
    const QList<QVariantMap> earlier = lagerko::earlierRequests(db(), u"K1"_s);
    QStringList got;
    for (const QVariantMap &r : earlier)
        got << r.value(u"sifrob"_s).toString() + u' ' + r.value(u"datum"_s).toDate().toString(u"dd.MM"_s);
    EXPECT_EQ(got.join(u',').toStdString(), "A 02.03,B 03.03,A 03.03");
    EXPECT_TRUE(lagerko::earlierRequests(db(), u"X9"_s).isEmpty());
}

// Two workstations saving at once draw different numbers.
TEST_P(KonkupTest, TwoWorkstationsDrawDifferentNumbers)
{
    std::mutex m;
    std::multiset<qint64> numbers;
    atOnce(2, [&](data::Database &conn, RecordingPrompts &prompts) {
        for (int i = 0; i < 5; ++i) {
            const std::optional<qint64> n = lagerko::upisiZahtev(conn, prompts, u"K1"_s, {}, QDateTime::currentDateTime());
            ASSERT_TRUE(n);
            const std::lock_guard lock(m);
            numbers.insert(*n);
        }
    });
    EXPECT_EQ(numbers.size(), 10u);
    EXPECT_EQ(std::set<qint64>(numbers.begin(), numbers.end()).size(), 10u);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM poruc"_s), u"1"_s);
}

// Notes written once: a second write after the first writes nothing.
TEST_P(KonkupTest, NotesAreWrittenOnce)
{
    QList<lagerko::ContactNote> notes = lagerko::contactNotes(db(), u"K1"_s);
    EXPECT_TRUE(notes.isEmpty());
    notes.append({u"K1"_s, at.date(), u"09:00:00"_s, u"Zvao za filtere"_s, {}, false});
    ASSERT_TRUE(lagerko::upisiNapomene(db(), ui, notes));
    ASSERT_TRUE(lagerko::upisiNapomene(db(), ui, notes));
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM konkup"_s), u"1"_s);
    EXPECT_EQ(text(u"SELECT zvao FROM konkup"_s), QString());
    notes = lagerko::contactNotes(db(), u"K1"_s);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes[0].stored);
}

INSTANTIATE_TEST_SUITE_P(Engines, KonkupTest, testing::ValuesIn(testsupport::kDrivers), engineName);
