#include "common/data/registertable.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

using data::RegisterTable;
using Outcome = data::RegisterTable::Insert::Outcome;

namespace {

const char *kSchema = R"(
table sif
  sifra  C 4
  naziv  C 30
  nivo   N 2
  tag sifra unique
  tag naziv
)";

class RegisterTableTest : public testing::TestWithParam<data::Driver> {
protected:
    testsupport::TestDatabase tdb{GetParam()};
    std::unique_ptr<data::Database> db = open();

    std::unique_ptr<data::Database> open() const
    {
        auto d = tdb.connect();
        d->install(data::Schema::parse(QString::fromLatin1(kSchema), QStringLiteral("test")));
        return d;
    }
    void add(const char *code, const char *name = "")
    {
        db->exec(QStringLiteral("INSERT INTO sif (sifra, naziv) VALUES (?, ?)"), {QString::fromLatin1(code), QString::fromLatin1(name)});
    }
    QStringList codes(const char *tag = "sifra") const
    {
        QStringList out;
        for (const data::RegisterRecord &r : RegisterTable(*db, QStringLiteral("sif"), QStringLiteral("sifra"), 4)
                                                 .rows(QString::fromLatin1(tag)))
            out << r.text(QStringLiteral("sifra"));
        return out;
    }
    RegisterTable table() const { return RegisterTable(*db, QStringLiteral("sif"), QStringLiteral("sifra"), 4); }
};

std::string engineName(const testing::TestParamInfo<data::Driver> &info)
{
    return testsupport::driverName(info.param);
}

}  // namespace

TEST_P(RegisterTableTest, NextCodeFollowsTheLastCodeInCodeOrder)
{
    struct {
        std::vector<const char *> stored;
        const char *next;  // "" when the width is full
    } cases[] = {
        {{}, "0001"},
        {{"0007", "0041", "0002"}, "0042"},
        {{"0100", "5"}, "0006"},   // codes sort as text: "5" is the last
        {{"0003", "AB"}, "0001"},  // a last code without leading digits counts as 0
        {{"0001", "9999"}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.next);
        db->exec(QStringLiteral("DELETE FROM sif"));
        for (const char *code : c.stored)
            add(code);
        EXPECT_EQ(table().nextCode(), QString::fromLatin1(c.next));
    }
}

TEST_P(RegisterTableTest, InsertDrawsTheCodeAndRefusesWhenNoneIsLeft)
{
    add("0041");
    RegisterTable t = table();
    const RegisterTable::Insert first = t.insertWithNextCode({{QStringLiteral("naziv"), QStringLiteral("PRVI  ")},
                                                             {QStringLiteral("nivo"), QStringLiteral("10")}});
    EXPECT_EQ(first.outcome, Outcome::Inserted);
    EXPECT_EQ(first.code, QStringLiteral("0042"));
    const std::optional<data::RegisterRecord> row = t.row(first.id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(QStringLiteral("sifra")), QStringLiteral("0042"));
    EXPECT_EQ(row->text(QStringLiteral("naziv")), QStringLiteral("PRVI"));
    EXPECT_EQ(row->text(QStringLiteral("nivo")), QStringLiteral("10"));

    add("9999");
    EXPECT_EQ(t.insertWithNextCode({}).outcome, Outcome::NoFreeCode);
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("0041"), QStringLiteral("0042"), QStringLiteral("9999")}));
}

TEST_P(RegisterTableTest, TypedCodeInUseIsRefused)
{
    add("0001", "A");
    RegisterTable t = table();
    const RegisterTable::Insert taken = t.insertWithCode(QStringLiteral("0001"), {{QStringLiteral("naziv"), QStringLiteral("B")}});
    EXPECT_EQ(taken.outcome, Outcome::CodeTaken);
    EXPECT_EQ(t.row(taken.id)->text(QStringLiteral("naziv")), QStringLiteral("A"));
    EXPECT_EQ(t.insertWithCode(QStringLiteral("0005"), {}).outcome, Outcome::Inserted);
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("0001"), QStringLiteral("0005")}));
}

TEST_P(RegisterTableTest, EditAndDeleteWorkOnTheRowTheyLoaded)
{
    add("0002", "ISTI");
    add("0001", "ISTI");
    RegisterTable t = table();
    const QList<data::RegisterRecord> byName = t.rows(QStringLiteral("naziv"));
    ASSERT_EQ(byName.size(), 2);
    EXPECT_EQ(byName[0].text(QStringLiteral("sifra")), QStringLiteral("0002"));  // equal keys in stored order

    const qint64 id = byName[1].id;
    EXPECT_TRUE(t.update(id, {{QStringLiteral("naziv"), QStringLiteral("DRUGI")}}));
    EXPECT_EQ(t.row(id)->text(QStringLiteral("naziv")), QStringLiteral("DRUGI"));
    EXPECT_EQ(t.row(id)->text(QStringLiteral("sifra")), QStringLiteral("0001"));
    EXPECT_EQ(t.row(byName[0].id)->text(QStringLiteral("naziv")), QStringLiteral("ISTI"));

    EXPECT_TRUE(t.remove(id));
    EXPECT_FALSE(t.remove(id));
    EXPECT_FALSE(t.update(id, {{QStringLiteral("naziv"), QStringLiteral("X")}}));  // gone: not reported as written
    EXPECT_THROW(t.update(byName[0].id, {{QStringLiteral("nema"), QStringLiteral("X")}}), core::AppError);
    EXPECT_EQ(codes(), QStringList{QStringLiteral("0002")});
}

TEST_P(RegisterTableTest, InsertJoinsTheCallersUnit)
{
    {
        data::Transaction tx(*db);
        table().insertWithNextCode({});
    }  // not committed
    EXPECT_TRUE(codes().isEmpty());
}

// Several workstations add rows at once: every row gets its own code.
TEST_P(RegisterTableTest, ConcurrentInsertsNeverShareACode)
{
    constexpr int kWorkstations = 4;
    constexpr int kInserts = 25;
    std::mutex mutex;
    std::vector<QString> drawn;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < kWorkstations; ++w)
        threads.emplace_back([&] {
            try {
                auto conn = tdb.connect();
                conn->install(data::Schema::parse(QString::fromLatin1(kSchema), QStringLiteral("test")));
                RegisterTable t(*conn, QStringLiteral("sif"), QStringLiteral("sifra"), 4);
                for (int i = 0; i < kInserts; ++i) {
                    const RegisterTable::Insert r = t.insertWithNextCode({});
                    const std::lock_guard lock(mutex);
                    drawn.push_back(r.code);
                }
            } catch (const std::exception &e) {
                ADD_FAILURE() << e.what();
                ++failures;
            }
        });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(failures, 0);
    const std::set<QString> distinct(drawn.begin(), drawn.end());
    EXPECT_EQ(distinct.size(), drawn.size());
    EXPECT_EQ(codes().size(), kWorkstations * kInserts);
    EXPECT_EQ(codes().last(), QStringLiteral("0100"));
}

INSTANTIATE_TEST_SUITE_P(Engines, RegisterTableTest, testing::ValuesIn(testsupport::kDrivers), engineName);
