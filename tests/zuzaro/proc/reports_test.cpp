/*
 * Seeds work orders, their lines, workers, vehicles and partners straight into the service and
 * trade databases, runs each workshop report on them and compares rows and totals with hand-worked
 * figures. The insert helpers do no arithmetic and no checks, so a test decides itself whether an
 * order's stored sums agree with its lines; several tests make them differ to show which of the
 * two a report reads. The period kOd to kDo is shared by the reports that take dates. Rows are
 * compared through column, amounts as Decimal through decOf, and every test runs once for each
 * database driver.
 */
#include "workshopfixture.h"
#include "zuzaro/proc/workorders/reports.h"

#include <algorithm>
#include <functional>

using core::Decimal;
using namespace Qt::StringLiterals;

namespace {

Decimal dec(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

// A field that is missing or holds something other than a Decimal comes back as a
// default-constructed Decimal, not as an error, so the field name has to match the report's
// exactly.
Decimal decOf(const QVariantMap &row, const QString &field)
{
    return row.value(field).value<Decimal>();
}

// Keeps the order of the rows, so one comparison checks both which rows a report returned and how
// it sorted them.
QStringList column(const QList<QVariantMap> &rows, const QString &field)
{
    QStringList out;
    for (const QVariantMap &r : rows)
        out << r.value(field).toString();
    return out;
}

// Both ends belong to the period: orders on 1 and 31 March count, those a day earlier or later
// don't. Passing the two dates swapped gives an empty period.
const QDate kOd(2026, 3, 1);
const QDate kDo(2026, 3, 31);

// Work orders and their lines as the entry would have saved them.
class ReportsTest : public WorkshopFixture {
protected:
    // Filled by position in the tests, so a field added in the middle would shift the values after
    // it. The defaults give an unfinished order of vehicle 000001 at rate 1 with zero sums.
    struct Order {
        const char *broj;
        QDate datum;
        const char *vozilo = "000001";
        QDate datodl = {};
        int zavrsen = 0;
        const char *kurs = "1";
        const char *usluge = "0", *materijal = "0", *porez = "0", *ukupno = "0";
        const char *imevlas = "";
    };
    // Stores the sums as given, without looking at the order's lines. Amounts and the rate are
    // bound as text, so no binary floating point comes between the figure in the test and the
    // database. The question marks are positional: the binds must keep the order of the column
    // list, leaving out the two fixed times.
    void order(const Order &o)
    {
        service().exec(u"INSERT INTO nalozi (broj, datum, vreme, vozilo, datodl, vreodl, zavrsen, kurs, usluge, materijal, "
                       "porez, ukupno, imevlas) VALUES (?, ?, '08:00:00', ?, ?, '16:00:00', ?, ?, ?, ?, ?, ?, ?)"_s,
                       {QString::fromLatin1(o.broj), o.datum, QString::fromLatin1(o.vozilo), data::dateValue(o.datodl),
                        o.zavrsen, QString::fromLatin1(o.kurs), QString::fromLatin1(o.usluge),
                        QString::fromLatin1(o.materijal), QString::fromLatin1(o.porez), QString::fromLatin1(o.ukupno),
                        QString::fromLatin1(o.imevlas)});
    }
    // Both prices are per unit and before the order's rate; the reports multiply by it. All lines
    // share the article code A1, so only the name and the figures tell them apart.
    void material(const char *broj, const char *kolicina, const char *pcena, const char *ncena = "0",
                  const QString &naziv = u"FILTER ULJA"_s)
    {
        service().exec(u"INSERT INTO nalmat (broj, sifra, naziv, kolicina, pcena, ncena) VALUES (?, 'A1', ?, ?, ?, ?)"_s,
                       {QString::fromLatin1(broj), naziv, QString::fromLatin1(kolicina), QString::fromLatin1(pcena),
                        QString::fromLatin1(ncena)});
    }
    // The trailing underscore matters: a member called service would hide the inherited service()
    // that returns the database. Unlike material, the price here is already final: the reports
    // don't apply the rate to it.
    void service_(const char *broj, const QString &opis, const char *cena, const char *ncena = "0")
    {
        service().exec(u"INSERT INTO nalusl (broj, opis, cena, ncena) VALUES (?, ?, ?, ?)"_s,
                       {QString::fromLatin1(broj), opis, QString::fromLatin1(cena), QString::fromLatin1(ncena)});
    }
    void complaint(const char *broj, const QString &opis)
    {
        service().exec(u"INSERT INTO nalprim (broj, opis) VALUES (?, ?)"_s, {QString::fromLatin1(broj), opis});
    }
    // All workers get the same surname, so the surname can't settle the order of the rows.
    void worker(const char *sifra, const char *ime)
    {
        service().exec(u"INSERT INTO radnici (sifra, ime, prezime, racun) VALUES (?, ?, 'PETROVIC', 0)"_s,
                       {QString::fromLatin1(sifra), QString::fromLatin1(ime)});
    }
    // Neither the order nor the worker has to exist, which lets a test book pay to a code that is
    // no longer registered.
    void pay(const char *broj, const char *sifrad, const char *iznos)
    {
        service().exec(u"INSERT INTO nalrad (broj, sifrad, iznos) VALUES (?, ?, ?)"_s,
                       {QString::fromLatin1(broj), QString::fromLatin1(sifrad), QString::fromLatin1(iznos)});
    }
    // The registration plate is derived from the code, 000002 giving NS-000002, so a row can be
    // matched to its vehicle. An empty owner means the vehicle has none.
    void vehicle(const char *sifra, const char *marka, const char *tip, const char *vlasnik = "")
    {
        service().exec(u"INSERT INTO vozila (sifra, marka, tip, registra, vlasnik) VALUES (?, ?, ?, ?, ?)"_s,
                       {QString::fromLatin1(sifra), QString::fromLatin1(marka), QString::fromLatin1(tip),
                        u"NS-"_s + QString::fromLatin1(sifra), QString::fromLatin1(vlasnik)});
    }
};

// ---------------------------------------------------------------- vehicle card

TEST_P(ReportsTest, TheVehicleCardTakesTheVehiclesOrdersOfThePeriod)
{
    // Orders 000001 and 000004 lie one day outside the period and 000002 and 000003 on its first
    // and last day, so an off-by-one at either end changes the sums. 000005 belongs to another
    // vehicle and 000006 to none.
    order({"000001", kOd.addDays(-1), "000001", {}, 0, "1", "10", "0", "2", "12"});
    order({"000002", kOd, "000001", {}, 0, "1", "100.10", "50", "30.02", "180.12"});
    order({"000003", kDo, "000001", {}, 0, "117.2371", "200", "351.71", "110.34", "662.05"});
    order({"000004", kDo.addDays(1), "000001", {}, 0, "1", "7", "0", "1", "8"});
    order({"000005", QDate(2026, 3, 10), "000002", {}, 0, "1", "9", "0", "0", "9"});
    order({"000006", QDate(2026, 3, 11), "", {}, 0, "1", "5", "0", "1", "6"});

    struct Case {
        const char *vozilo;
        QDate od, doDatuma;
        QStringList orders;
        const char *usluge, *materijal, *pdv, *ukupno;
    };
    // The first case adds up the stored sums of two orders: 100.10 + 200 = 300.10 for services and
    // 50 + 351.71 = 401.71 for material. The second order has a rate of 117.2371, yet its 351.71
    // is taken as it stands and not multiplied again. An empty vehicle code finds just the order
    // without a vehicle, not the orders of all vehicles.
    const Case cases[] = {
        {"000001", kOd, kDo, {u"000002"_s, u"000003"_s}, "300.10", "401.71", "140.36", "842.17"},
        {"000001", kDo, kOd, {}, "0", "0", "0", "0"},
        {"000009", kOd, kDo, {}, "0", "0", "0", "0"},
        {"", kOd, kDo, {u"000006"_s}, "5", "0", "1", "6"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.vozilo);
        const zuzaro::VehicleCard card = zuzaro::karvoz(service(), QString::fromLatin1(c.vozilo), c.od, c.doDatuma);
        EXPECT_EQ(column(card.rows, u"nalog"_s), c.orders);
        EXPECT_EQ(card.usluge, dec(c.usluge));
        EXPECT_EQ(card.materijal, dec(c.materijal));
        EXPECT_EQ(card.pdv, dec(c.pdv));
        EXPECT_EQ(card.ukupno(), dec(c.ukupno));
    }
    // Row 1 is order 000003; its rate must come through with all four decimals.
    const zuzaro::VehicleCard card = zuzaro::karvoz(service(), u"000001"_s, kOd, kDo);
    EXPECT_EQ(decOf(card.rows[1], u"kurs"_s), dec("117.2371"));
    EXPECT_EQ(card.rows[1].value(u"datum"_s).toDate(), kDo);
}

// The material at the order's rate as the order keeps it: 3.00 at 117.2371
// is 351.71, as on the order's own documents.
TEST_P(ReportsTest, TheCardsDetailsAndPrintRows)
{
    // Longer than the 30 characters a print row holds, so the cuts checked below really happen.
    // The size is asserted because a shorter text would let them pass without cutting anything.
    const QString long40 = u"PROVERA KOCNICA I ZAMENA PLOCICA NAPREDA"_s;
    ASSERT_EQ(long40.size(), 40);
    // The stored material sum, 351.71, deliberately differs from what the two material lines come
    // to, 703.43. The details must therefore add up the lines, while the GLOBAL print row must
    // show the stored total of 371.71.
    order({"000002", kOd, "000001", {}, 0, "117.2371", "20", "351.71", "0", "371.71"});
    order({"000003", kDo, "000001", {}, 0, "1", "5", "0", "0", "5"});
    complaint("000002", long40);
    complaint("000002", u"CURI ULJE"_s);
    service_("000002", long40, "20");
    material("000002", "1", "3.00", "0", long40 + u"ABCDEFGHIJ"_s);
    material("000002", "2", "1.50");
    service_("000003", u"PRANJE"_s, "5");

    const zuzaro::OrderDetails d = zuzaro::orderDetails(service(), u"000002"_s, dec("117.2371"));
    EXPECT_EQ(column(d.primedbe, u"opis"_s), (QStringList{long40, u"CURI ULJE"_s}));
    EXPECT_EQ(d.sumUsluge, dec("20"));
    ASSERT_EQ(d.materijal.size(), 2);
    EXPECT_EQ(decOf(d.materijal[0], u"pcena"_s), dec("351.71"));
    // 1.50 × 117.2371 = 175.85565, rounded to 175.86 before the quantity is applied.
    EXPECT_EQ(decOf(d.materijal[1], u"pcena"_s), dec("175.86"));
    EXPECT_EQ(d.sumMaterijal, dec("703.43"));  // 351.71 + 2 x 175.86

    const zuzaro::VehicleCard card = zuzaro::karvoz(service(), u"000001"_s, kOd, kDo);
    QList<QVariantMap> shown = card.rows;
    std::reverse(shown.begin(), shown.end());  // sorted otherwise in the grid: printed by number all the same
    const QList<QVariantMap> print = zuzaro::karvozPrintRows(service(), shown);
    // Each order opens with its GLOBAL row, followed by complaints, services and material. A kind
    // without lines leaves no row: order 000003 has one service only and so prints two rows.
    EXPECT_EQ(column(print, u"sifra"_s), (QStringList{u"GLOBAL"_s, u"PRIMEDBE"_s, u"PRIMEDBE"_s, u"USLUGE"_s, u"MATERIJAL"_s,
                                                      u"MATERIJAL"_s, u"GLOBAL"_s, u"USLUGE"_s}));
    EXPECT_EQ(column(print, u"broj"_s), (QStringList{u"000002"_s, u"000002"_s, u"000002"_s, u"000002"_s, u"000002"_s,
                                                     u"000002"_s, u"000003"_s, u"000003"_s}));
    EXPECT_EQ(print[1].value(u"naziv"_s).toString(), long40.left(30));
    EXPECT_EQ(print[3].value(u"naziv"_s).toString(), long40.left(30));
    EXPECT_EQ(print[4].value(u"naziv"_s).toString(), long40.left(30));
    // A service has no quantity of its own and is printed as one piece at its full price.
    EXPECT_EQ(decOf(print[3], u"kolicina"_s), dec("1"));
    EXPECT_EQ(decOf(print[3], u"pcena"_s), dec("20"));
    EXPECT_EQ(decOf(print[4], u"pcena"_s), dec("351.71"));
    // 2 × 175.86. Rounding only after the multiplication would give 2 × 175.85565 = 351.7113, so
    // 351.71.
    EXPECT_EQ(decOf(print[5], u"ukupno"_s), dec("351.72"));
    EXPECT_EQ(decOf(print[0], u"porez"_s), dec("0"));
    EXPECT_EQ(decOf(print[0], u"ukupno"_s), dec("371.71"));
    EXPECT_EQ(print[0].value(u"datum"_s).toDate(), kOd);
}

// ---------------------------------------------------------------- workers' output

TEST_P(ReportsTest, WorkersOutputCountsFinishedOrdersOfThePeriod)
{
    // Registered out of order and with names that sort differently from the codes: by name ILIJA
    // would come first, by code he comes last.
    worker("0002", "MARKO");
    worker("0001", "JOVAN");
    worker("0003", "ILIJA");  // no lines
    // All five orders are dated kOd, so only the finish date and the finished flag can decide
    // which ones count. 000001 and 000002 finish on the first and last day of the period.
    order({"000001", kOd, "000001", kOd, 1});
    order({"000002", kOd, "000001", kDo, 1});
    order({"000003", kOd, "000001", kDo, 0});               // not finished
    order({"000004", kOd, "000001", kDo.addDays(1), 1});    // after the period
    order({"000005", kOd, "000001", kOd.addDays(-1), 1});   // before it
    pay("000001", "0001", "100.50");
    pay("000002", "0001", "20");
    pay("000002", "0002", "30.25");
    pay("000002", "0009", "999");  // no longer registered
    // The amounts that must stay out are large, so a single one let in would be plain in the
    // totals.
    pay("000003", "0002", "1000");
    pay("000004", "0002", "1000");
    pay("000005", "0001", "1000");

    const zuzaro::WorkersOutput out = zuzaro::ucrad(service(), kOd, kDo);
    EXPECT_EQ(column(out.rows, u"sifrad"_s), (QStringList{u"0001"_s, u"0002"_s, u"0003"_s}));
    EXPECT_EQ(column(out.rows, u"ime"_s), (QStringList{u"JOVAN"_s, u"MARKO"_s, u"ILIJA"_s}));
    // 100.50 + 20 from two orders. With the 30.25 of the second worker this makes the 150.75
    // below, without the 999 of the unregistered code.
    EXPECT_EQ(decOf(out.rows[0], u"vrednost"_s), dec("120.50"));
    EXPECT_EQ(decOf(out.rows[1], u"vrednost"_s), dec("30.25"));
    EXPECT_EQ(decOf(out.rows[2], u"vrednost"_s), dec("0"));
    EXPECT_EQ(out.ukupno, dec("150.75"));

    // With an empty period the workers are still listed, each at zero; the turnover report returns
    // no rows at all in that case.
    const zuzaro::WorkersOutput none = zuzaro::ucrad(service(), kDo, kOd);
    EXPECT_EQ(none.rows.size(), 3);
    EXPECT_EQ(none.ukupno, dec("0"));
}

// ---------------------------------------------------------------- vehicle addresses

TEST_P(ReportsTest, AddressesByMakeAndType)
{
    // The name and the town are longer than the report's columns, which cut them to 30 and 20
    // characters.
    trade().exec(u"INSERT INTO kupdob (kupdob, naziv, naziv1, adresa, mesto, ptt, tel1, email) VALUES "
                 "('00001', ?, 'DRUGI RED', 'PUT 1', ?, '21000', '021/555-1', 'a@b.rs')"_s,
                 {QString(50, u'N'), u"SREMSKA KAMENICA OKOLINA"_s});
    // Four makes contain KAR at the start, at the end or as the whole word, so a match on the
    // beginning or on equality alone would miss some.
    vehicle("000001", "ZIKAR", "T1", "00001");
    vehicle("000002", "KAR", "T3 LUX", "00001");
    vehicle("000003", "AKAR", "T2");
    vehicle("000004", "KARMA", "LUX", "00099");  // the owner is gone
    vehicle("000005", "IMT", "T3");

    struct Case {
        const char *marka, *tip;
        QStringList vehicles;
    };
    // Both filters match anywhere in the text, with outer blanks dropped, and an empty one lets
    // everything through. With a make given the rows are sorted by make, AKAR, KAR, KARMA, ZIKAR;
    // without one they go by type, so 000004 with LUX comes first.
    const Case cases[] = {
        {"KAR", "", {u"000003"_s, u"000002"_s, u"000004"_s, u"000001"_s}},
        {" KAR ", "LUX", {u"000002"_s, u"000004"_s}},
        {"kar", "", {}},  // the letters as typed
        {"", "T3", {u"000005"_s, u"000002"_s}},
        {"", "", {u"000004"_s, u"000001"_s, u"000003"_s, u"000005"_s, u"000002"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.marka) + "/" + c.tip);
        EXPECT_EQ(column(zuzaro::adrvoz(service(), trade(), QString::fromLatin1(c.marka), QString::fromLatin1(c.tip)),
                         u"sifra"_s),
                  c.vehicles);
    }
    // Sorted by make, row 1 is vehicle 000002 with a known owner and row 2 is 000004, whose owner
    // code has no partner.
    const QList<QVariantMap> rows = zuzaro::adrvoz(service(), trade(), u"KAR"_s, {});
    const QVariantMap &kar = rows[1];
    EXPECT_EQ(kar.value(u"naziv"_s).toString(), QString(30, u'N'));
    EXPECT_EQ(kar.value(u"naziv1"_s).toString(), u"DRUGI RED");
    EXPECT_EQ(kar.value(u"mesto"_s).toString(), u"SREMSKA KAMENICA OKO");
    EXPECT_EQ(kar.value(u"ptt"_s).toString(), u"21000");
    EXPECT_EQ(kar.value(u"email"_s).toString(), u"a@b.rs");
    EXPECT_EQ(kar.value(u"vlasnik"_s).toString(), u"00001");
    EXPECT_EQ(kar.value(u"registra"_s).toString(), u"NS-000002");
    // A vehicle with a lost owner stays in the list: the code is kept and the partner's texts are
    // blank.
    const QVariantMap &gone = rows[2];
    EXPECT_EQ(gone.value(u"vlasnik"_s).toString(), u"00099");
    for (const char *f : {"naziv", "naziv1", "adresa", "mesto", "tel1", "email"})
        EXPECT_EQ(gone.value(QString::fromLatin1(f)).toString(), u"") << f;
}

// ---------------------------------------------------------------- turnover and margin

TEST_P(ReportsTest, TurnoverAndMarginPerFinishedOrder)
{
    // finished over the whole period, in number order: the sums of each part
    // of the period come to their orders
    struct Case {
        const char *broj;
        int day;  // of the period, from 0
        // Run after the order itself has been inserted, so that the lines follow their order as in
        // a real entry.
        std::function<void()> lines;
        // Value and margin of the goods part, then of the services part. Material and services
        // whose text starts with 25 count as goods, those starting with 30 in neither part, the
        // rest as services.
        const char *rukupno, *rruc, *uukupno, *uruc;
    };
    // Order 000001 sells at 4.00 × 117.5 = 470.00 and buys at 3.00 × 117.5 = 352.50, leaving
    // 117.50. Order 000002 keeps its 10 and 6 despite the same rate.
    const Case cases[] = {
        {"000001", 0, [this] { material("000001", "1", "4.00", "3.00"); }, "470.00", "117.50", "0", "0"},
        {"000002", 3, [this] { service_("000002", u"25 ULJE"_s, "10", "6"); }, "10", "4", "0", "0"},
        {"000003", 15, [this] { service_("000003", u"30 OTPAD"_s, "10", "6"); }, "0", "0", "0", "0"},
        {"000004", 16,
         [this] {
             // The leading blank keeps this text from counting as a 25 service, and a lone 2
             // doesn't count either. Together they give 10 + 5 = 15 and a margin of 4 + 4 = 8.
             service_("000004", u" 25 RAD"_s, "10", "6");
             service_("000004", u"2 RAD"_s, "5", "1");
         },
         "0", "0", "15", "8"},
        // the price at the rate to the cent, as the invoice shows it: 3 x 0.50 (0.33 at 1.5), less 3 x 0.17
        {"000005", 29, [this] { material("000005", "3", "0.33", "0.11"); }, "1.50", "0.99", "0", "0"},
    };
    for (const Case &c : cases) {
        // The comparison goes through std::string because two plain character pointers would be
        // compared by address, not by content.
        order({c.broj, kOd, "000001", kOd.addDays(c.day), 1, c.broj == std::string("000005") ? "1.5" : "117.5"});
        c.lines();
    }
    order({"000006", kOd, "000001", kDo, 0, "1"});  // not finished
    material("000006", "1", "100");
    order({"000007", kOd, "000001", kOd.addDays(-1), 1, "1"});
    material("000007", "1", "100");
    // Has no lines and still gets a row, with zero amounts and the owner's name taken from the
    // order.
    order({"000008", kOd, "000001", kDo, 1, "1", "0", "0", "0", "0", "PERA PERIC"});  // on the last day, no lines

    const zuzaro::Turnover t = zuzaro::promet(service(), kOd, kDo);
    ASSERT_EQ(column(t.rows, u"nalog"_s),
              (QStringList{u"000001"_s, u"000002"_s, u"000003"_s, u"000004"_s, u"000005"_s, u"000008"_s}));
    // Collects the expected figures of the five cases; order 000008 adds nothing. They come to
    // 481.50 and 122.49 for goods, 15 and 8 for services, so 496.50 and 130.49 overall.
    Decimal sums[4];
    for (int i = 0; i < 5; ++i) {
        const Case &c = cases[i];
        const QVariantMap &r = t.rows[i];
        SCOPED_TRACE(c.broj);
        EXPECT_EQ(decOf(r, u"rukupno"_s), dec(c.rukupno));
        EXPECT_EQ(decOf(r, u"rruc"_s), dec(c.rruc));
        EXPECT_EQ(decOf(r, u"uukupno"_s), dec(c.uukupno));
        EXPECT_EQ(decOf(r, u"uruc"_s), dec(c.uruc));
        EXPECT_EQ(decOf(r, u"pukupno"_s), dec(c.rukupno) + dec(c.uukupno));
        EXPECT_EQ(decOf(r, u"pruc"_s), dec(c.rruc) + dec(c.uruc));
        sums[0] += dec(c.rukupno);
        sums[1] += dec(c.rruc);
        sums[2] += dec(c.uukupno);
        sums[3] += dec(c.uruc);
    }
    EXPECT_EQ(t.rows[5].value(u"nazkom"_s).toString(), u"PERA PERIC");
    EXPECT_EQ(decOf(t.rows[5], u"pukupno"_s), dec("0"));
    EXPECT_EQ(t.rukupno, sums[0]);
    EXPECT_EQ(t.rruc, sums[1]);
    EXPECT_EQ(t.uukupno, sums[2]);
    EXPECT_EQ(t.uruc, sums[3]);
    EXPECT_EQ(t.pukupno, sums[0] + sums[2]);
    EXPECT_EQ(t.pruc, sums[1] + sums[3]);

    const zuzaro::Turnover none = zuzaro::promet(service(), kDo, kOd);
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_EQ(none.pukupno, dec("0"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ReportsTest, testing::ValuesIn(testsupport::kDrivers), engineName);

}  // namespace
