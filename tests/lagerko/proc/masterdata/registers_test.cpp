/*
 * Checks the arithmetic of tariff rates and the writes to the banke and parame registers. The rate
 * test is a plain table of cases without a database. The RegistersTest cases are repeated for the
 * drivers in kDrivers: they change data through the lagerko functions on session s, then read the
 * tables back with their own SQL, so a wrong return value and a wrong row show up separately.
 */
#include "../korvanfixture.h"
#include "lagerko/proc/masterdata/banks.h"
#include "lagerko/proc/masterdata/company.h"
#include "lagerko/proc/masterdata/tariffs.h"

#include <QSqlQuery>

using core::Decimal;

TEST(TariffRates, SumAndRecalculatedRate)
{
    // The rates are added up, and the recalculated rate is the tax share of a price that already
    // contains it: 8 + 1.5 + 0.5 = 10, and 10 / 110 = 0.09091 to five places. The all-zero row
    // pins the result for no tax.
    struct {
        const char *osnovni, *prvi, *drugi, *zbir, *ppstopa;
    } cases[] = {
        {"20", "0", "0", "20", "0.16667"}, {"18", "0", "0", "18", "0.15254"}, {"8", "1.5", "0.5", "10", "0.09091"},
        {"8", "0", "0", "8", "0.07407"},   {"0", "0", "0", "0", "0.00000"},
    };
    for (const auto &c : cases) {
        const Decimal zbir = lagerko::zbirnaStopa(Decimal::fromString(QString::fromLatin1(c.osnovni)),
                                                  Decimal::fromString(QString::fromLatin1(c.prvi)),
                                                  Decimal::fromString(QString::fromLatin1(c.drugi)));
        EXPECT_EQ(zbir.toString(), QString::fromLatin1(c.zbir));
        EXPECT_EQ(lagerko::preracunataStopa(zbir).toString(5), QString::fromLatin1(c.ppstopa));
    }
}

namespace {

class RegistersTest : public KorvanFixture {
protected:
    qint64 account(const char *banka, int glavni)
    {
        return db().scalar(QStringLiteral("INSERT INTO banke (banka, glavni) VALUES (?, ?) RETURNING id"),
                           {QString::fromLatin1(banka), glavni})
            .toLongLong();
    }
    // Lists the marked accounts joined by commas, so no mark gives an empty string and a leftover
    // second mark would show as a longer list.
    QString mainAccounts()
    {
        QStringList out;
        QSqlQuery q = db().exec(QStringLiteral("SELECT banka FROM banke WHERE glavni = 1 ORDER BY banka"));
        while (q.next())
            out << q.value(0).toString();
        return out.join(u',');
    }
};

}  // namespace

TEST_P(RegistersTest, OneMainAccountAtMost)
{
    account("0001", 1);
    const qint64 second = account("0002", 0);
    account("0003", 1);  // two marks left by an older program

    // Marking 0002 has to clear both earlier marks, not just the first one found.
    EXPECT_TRUE(lagerko::postaviGlavniRacun(s, second, true));
    EXPECT_EQ(mainAccounts(), QStringLiteral("0002"));
    EXPECT_TRUE(lagerko::postaviGlavniRacun(s, second, false));
    EXPECT_EQ(mainAccounts(), QString());

    db().exec(QStringLiteral("UPDATE banke SET glavni = 1 WHERE banka = '0001'"));
    // No row has this id. The call must fail without having cleared the mark of 0001, or the
    // register would be left with no main account.
    EXPECT_FALSE(lagerko::postaviGlavniRacun(s, second + 100, true));  // gone meanwhile
    EXPECT_EQ(mainAccounts(), QStringLiteral("0001"));
}

TEST_P(RegistersTest, CompanyDataLeaveTheCounterAndThePassword)
{
    lagerko::PodaciFirme firma;
    firma.naziv = QStringLiteral("DRAVO DOO");
    firma.email = QStringLiteral("info@dravo.rs");
    firma.pepdv = QStringLiteral("123456789");
    ASSERT_TRUE(lagerko::upisiFirmu(s, firma));  // no parame row yet: it is made
    // These two columns are set behind the back of upisiFirmu; the second save below must leave
    // them as they are.
    db().exec(QStringLiteral("UPDATE parame SET fiskal = 41, mpassword = 'hash'"));
    // A second row shows that the saves touch only the row with the lowest id.
    db().exec(QStringLiteral("INSERT INTO parame (naziv) VALUES ('DRUGI RED')"));

    firma.naziv = QStringLiteral("DRAVO KEST DOO");
    ASSERT_TRUE(lagerko::upisiFirmu(s, firma));
    ASSERT_TRUE(lagerko::upisiParametre(s, Decimal(20), Decimal::fromString(u"30.5")));

    QSqlQuery q = db().exec(QStringLiteral("SELECT naziv, email, pepdv, fiskal, mpassword, porez, marza FROM parame ORDER BY id"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("DRAVO KEST DOO"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("info@dravo.rs"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("123456789"));
    EXPECT_EQ(Decimal::fromVariant(q.value(3)), Decimal(41));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("hash"));
    EXPECT_EQ(Decimal::fromVariant(q.value(5)).toString(2), QStringLiteral("20.00"));
    EXPECT_EQ(Decimal::fromVariant(q.value(6)).toString(2), QStringLiteral("30.50"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("DRUGI RED"));
    EXPECT_EQ(lagerko::podaciFirme(db()).naziv, QStringLiteral("DRAVO KEST DOO"));
    // The new rates also reach the running session, not just the table.
    EXPECT_EQ(s.m.malopor.toString(2), QStringLiteral("20.00"));
    EXPECT_EQ(s.m.malomar.toString(2), QStringLiteral("30.50"));
}

INSTANTIATE_TEST_SUITE_P(Engines, RegistersTest, testing::ValuesIn(testsupport::kDrivers), engineName);
