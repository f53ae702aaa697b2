/*
 * Covers the register of goods customers asked for, and the cross-reference list of part numbers.
 * A request is entered in steps: trazenoKupac checks the partner, trazenoRadnik settles the
 * salesperson and upisiTrazeno stores the row, from which pretraz later builds the filtered
 * report. Requests may name partners and articles that are in no other table, so several cases
 * check that such rows are stored and reported all the same.
 */
#include "../documentfixture.h"
#include "lagerko/proc/stock/kroslist.h"
#include "lagerko/proc/stock/requested.h"

#include <QDateTime>

using namespace lagerko;
using namespace Qt::StringLiterals;

namespace {

// Two partners, two users and two articles of different makers, with user 0001 logged in. Codes
// outside this set, such as 0009 or article X, stand for entries that cannot be found.
class RequestedTest : public DocumentFixture {
protected:
    const QDate d1{2024, 5, 6}, d2{2024, 5, 7};

    RequestedTest()
    {
        insert("kupdob", {{"kupdob", txt("00012")}, {"naziv", txt("ZADRUGA SLOGA")}});
        insert("kupdob", {{"kupdob", txt("000007")}, {"naziv", txt("AUTO DELOVI")}});
        insert("radnici", {{"sifra", txt("0001")}, {"korisnik", txt("PERA")}});
        insert("radnici", {{"sifra", txt("0002")}, {"korisnik", txt("MILANKA PETROVIC S")}});
        insert("roba", {{"sifrob", txt("A")}, {"naziv", txt("FILTER")}, {"proizvod", txt("000001")}});
        insert("roba", {{"sifrob", txt("B")}, {"naziv", txt("PUMPA")}, {"proizvod", txt("000002")}});
        s.user = {u"0001"_s, u"PERA"_s, 5};
    }

    // Stores a request through the same call the program uses, at a fixed time of day. Quantity
    // and name do not matter to the report tests and are filled in here.
    void request(const QDate &day, const char *kupdob, const char *sifrob, int status, int redovna, const char *radnik = "0001")
    {
        Trazeno r;
        r.kupdob = QString::fromLatin1(kupdob);
        r.sifrob = QString::fromLatin1(sifrob);
        r.naziv = u"NAZIV "_s + r.sifrob;
        r.kolicina = core::Decimal(2);
        r.status = status;
        r.redovna = redovna;
        r.radnik = QString::fromLatin1(radnik);
        upisiTrazeno(db(), r, QDateTime(day, QTime(9, 5, 7)));
    }

    // "partner:article" of each row, in the report's order.
    QStringList report(TrazenoFilter f)
    {
        QStringList out;
        for (const QVariantMap &r : pretraz(db(), f))
            out << r.value(u"kupdob"_s).toString() + u':' + r.value(u"sifrob"_s).toString();
        return out;
    }
    // Sets only the dates. Status and redovna keep their defaults, which select the requests with
    // 1 in both.
    TrazenoFilter period() const { return {.od = d1, .do_ = d2}; }
};

// An empty code passes because a request needs no partner. An unknown code passes only when it is
// a GR code, and then without a name.
TEST_P(RequestedTest, PartnerCheckAcceptsGrCodesAndEmpty)
{
    const struct {
        const char *typed, *code, *name;  // nullptr code: refused
    } cases[] = {
        {"", "", ""},
        {"000007", "000007", "AUTO DELOVI"},
        {"GR001", "GR001", ""},  // no such partner, but a GR code
        {"00999", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<TrazenoKupac> k = trazenoKupac(db(), QString::fromLatin1(c.typed));
        if (!c.code) {
            EXPECT_FALSE(k) << c.typed;
            // A refused case has no partner and no expected texts to compare, so it must not reach
            // the checks below.
            continue;
        }
        ASSERT_TRUE(k) << c.typed;
        EXPECT_EQ(k->kupdob, QString::fromLatin1(c.code));
        EXPECT_EQ(k->naziv, QString::fromLatin1(c.name));
    }
}

TEST_P(RequestedTest, TheSalespersonChosenOrTheLoggedInUser)
{
    s.m.radnik = u"0009"_s;  // a document's sales person is not the user
    EXPECT_EQ(trazenoRadnik(s, {}), u"0001"_s);
    // The whole 18-character name is matched here, while the report shows only its first 15
    // characters.
    EXPECT_EQ(trazenoRadnik(s, u"MILANKA PETROVIC S"_s), u"0002"_s);
    // A name that belongs to no user falls back to the one logged in.
    EXPECT_EQ(trazenoRadnik(s, u"NEKO DRUGI"_s), u"0001"_s);
}

// Neither the partner GR001 nor the article exists in the tables, and the row is stored
// regardless. Of the values checked, only the 25-character oem is changed, by being cut.
TEST_P(RequestedTest, ARequestIsStoredAsTyped)
{
    Trazeno r{.kupdob = u"GR001"_s, .sifrob = u"NEPOSTOJI"_s, .naziv = u"DIHTUNG"_s, .napomena = u"HITNO"_s,
              .oem = u"1234567890123456789012345"_s, .kolicina = core::Decimal(3), .status = 2, .redovna = 2,
              .radnik = u"0002"_s};
    upisiTrazeno(db(), r, QDateTime(d1, QTime(9, 5, 7)));
    QSqlQuery q = db().exec(u"SELECT datum, vreme, kupdob, sifrob, naziv, kolicina, napomena, status, redovna, radnik, oem FROM trazeno"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDate(), d1);
    // The time is stored as text with leading zeros, so 9:05:07 reads 09:05:07.
    EXPECT_EQ(q.value(1).toString(), u"09:05:07"_s);
    EXPECT_EQ(q.value(2).toString(), u"GR001"_s);
    EXPECT_EQ(q.value(3).toString(), u"NEPOSTOJI"_s);
    EXPECT_EQ(core::Decimal::fromVariant(q.value(5)), core::Decimal(3));
    EXPECT_EQ(q.value(7).toInt(), 2);
    EXPECT_EQ(q.value(8).toInt(), 2);
    EXPECT_EQ(q.value(9).toString(), u"0002"_s);
    EXPECT_EQ(q.value(10).toString(), u"12345678901234567890"_s);  // the first 20 characters
    EXPECT_FALSE(q.next());
}

// Five requests that differ in date, partner, status and kind, so that each filter removes a
// different set.
TEST_P(RequestedTest, TheReportFilters)
{
    request(d1, "GR12", "A", 1, 1);
    request(d1, "00012", "A", 2, 1);
    request(d2, "", "B", 1, 2);
    request(d2, "000007", "X", 1, 1);  // an article missing from the goods
    request(d2.addDays(1), "00012", "A", 1, 1);  // after the period

    TrazenoFilter all = period();
    // 3 means no restriction, for status as for redovna; only the request after the period is left
    // out.
    all.status = 3;
    all.redovna = 3;
    EXPECT_EQ(report(all), (QStringList{u"GR12:A"_s, u"00012:A"_s, u":B"_s, u"000007:X"_s}));
    all.bezGr = true;
    EXPECT_EQ(report(all), (QStringList{u"00012:A"_s, u":B"_s, u"000007:X"_s}));
    // The filters add up, since bezGr is still on. B belongs to another maker, and X, being absent
    // from the goods, has no maker to match.
    all.proizvod = u"000001"_s;
    EXPECT_EQ(report(all), (QStringList{u"00012:A"_s}));

    EXPECT_EQ(report(period()), (QStringList{u"GR12:A"_s, u"000007:X"_s}));  // asked only, regular goods
    TrazenoFilter ordered = period();
    ordered.status = 2;
    EXPECT_EQ(report(ordered), (QStringList{u"00012:A"_s}));
    TrazenoFilter tarvono = period();
    tarvono.redovna = 2;
    EXPECT_EQ(report(tarvono), (QStringList{u":B"_s}));
    // The dates are taken as given and not swapped, so a period that ends before it begins finds
    // nothing.
    TrazenoFilter backwards{.od = d2, .do_ = d1, .status = 3, .redovna = 3};
    EXPECT_TRUE(report(backwards).isEmpty());
}

// The row without any match comes straight after one with both names, and the third lacks only the
// partner. A name carried over from the previous row would show in either.
TEST_P(RequestedTest, EachRowHasItsOwnPartnerAndSalespersonNames)
{
    request(d1, "00012", "A", 1, 1, "0002");
    request(d1, "GR12", "A", 1, 1, "0009");
    request(d1, "", "A", 1, 1);
    QStringList names;
    for (const QVariantMap &r : pretraz(db(), period()))
        names << r.value(u"nazkom"_s).toString() + u'/' + r.value(u"nazrad"_s).toString();
    // a partner or user not found has an empty name, never the row before's; the user name cut to 15
    EXPECT_EQ(names, (QStringList{u"ZADRUGA SLOGA/MILANKA PETROVI"_s, u"/"_s, u"/PERA"_s}));
}

TEST_P(RequestedTest, CrossReferenceByTheBeginningOfANumber)
{
    // The four numbers surround the search for 123: two begin with it, 9123 only contains it and
    // 12 is too short.
    for (const auto &[oem, cargo] : {std::pair{"123-45", "C1"}, {"1234", "C2"}, {"9123", "C3"}, {"12", "C4"}})
        insert("kroslist", {{"proizvod", txt("FAB")}, {"oem", txt(oem)}, {"cargo", txt(cargo)}});
    QStringList found;
    // The blanks after 123 are ignored; taken literally they would match none of the four.
    for (const QVariantMap &r : kroslist(db(), KrosBroj::Oem, u"123   "_s))
        found << r.value(u"cargo"_s).toString();
    EXPECT_EQ(found, (QStringList{u"C1"_s, u"C2"_s}));
    EXPECT_EQ(kroslist(db(), KrosBroj::Cargo, u"C3"_s).size(), 1);
    EXPECT_TRUE(kroslist(db(), KrosBroj::Oem, u"  "_s).isEmpty());  // an empty box lists nothing
}

INSTANTIATE_TEST_SUITE_P(Engines, RequestedTest, testing::ValuesIn(testsupport::kDrivers), engineName);

}  // namespace
