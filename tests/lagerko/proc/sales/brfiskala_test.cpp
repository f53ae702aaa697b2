/*
 * Checks how a typed fiscal number gets into an invoice header. The kind of document picks the
 * header table, zagfak for goods and zagofak for services, and the number picks the row. On
 * success the number is also left in s.m.fiskal; on refusal both places keep what they had.
 */
#include "lagerko/proc/sales/brfiskala.h"
#include "salesfixture.h"

#include <gtest/gtest.h>

using lagerko::FiscalDocument;

namespace {

class Brfiskala : public SalesFixture {
protected:
    // Has no WHERE, so it tells something only while the table holds a single header.
    QString fiskal(const char *table) { return text(QStringLiteral("SELECT fiskal FROM %1").arg(QString::fromLatin1(table))); }
};

}  // namespace

TEST_P(Brfiskala, StoresTheWholeNumberInTheInvoicesOwnHeader)
{
    header("zagfak", "000123");
    header("zagfak", "000124");
    // The same number stands in both tables, so a write to the wrong one would show.
    header("zagofak", "000123");

    EXPECT_TRUE(lagerko::brfiskala(s, FiscalDocument::GoodsInvoice, QStringLiteral("01"), QStringLiteral("000123"),
                                   QStringLiteral("123456")));
    EXPECT_EQ(text(QStringLiteral("SELECT fiskal FROM zagfak WHERE brdok = '000123'")), QStringLiteral("123456"));
    EXPECT_EQ(text(QStringLiteral("SELECT fiskal FROM zagfak WHERE brdok = '000124'")), QString());
    EXPECT_EQ(s.m.fiskal, QStringLiteral("123456"));

    EXPECT_TRUE(lagerko::brfiskala(s, FiscalDocument::ServiceInvoice, QStringLiteral("01"), QStringLiteral("000123"),
                                   QStringLiteral(" 42 ")));
    EXPECT_EQ(fiskal("zagofak"), QStringLiteral("42"));
    // The blanks around 42 are dropped for the table, while the shared field is filled up to six
    // characters.
    EXPECT_EQ(s.m.fiskal, QStringLiteral("42    "));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_P(Brfiskala, StoresNothingWhenItCannot)
{
    header("zagfak", "000123");
    // A value put here beforehand shows that a refusal does not clear the field.
    s.m.fiskal = QStringLiteral("000007");
    struct Case { FiscalDocument kind; const char *brdok, *typed, *told; };
    // A document without a header is refused silently; seven characters or an unknown number give
    // a message.
    const Case cases[] = {
        {FiscalDocument::None, "000123", "1", nullptr},
        {FiscalDocument::GoodsInvoice, "000123", "1234567", "Broj fiskalnog isecka moze imati najvise 6 znakova"},
        {FiscalDocument::GoodsInvoice, "000999", "1", "Zao mi je ali takva faktura ne postoji"},
    };
    for (const Case &c : cases) {
        ui.messages.clear();
        EXPECT_FALSE(lagerko::brfiskala(s, c.kind, QStringLiteral("01"), QString::fromLatin1(c.brdok),
                                        QString::fromLatin1(c.typed)));
        if (c.told) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].second, QString::fromLatin1(c.told));
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
    }
    EXPECT_EQ(fiskal("zagfak"), QString());
    EXPECT_EQ(s.m.fiskal, QStringLiteral("000007"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Brfiskala, testing::ValuesIn(testsupport::kDrivers), engineName);
