/*
 * Checks a table whose rows carry a short text code: drawing the next code, inserting, editing,
 * deleting, paging, searching and noticing another user's save. The fixture opens a connection and
 * installs the schema, tests mostly seed rows with plain SQL, then call RegisterTable and read the
 * result back through rows() or row(). A RegisterTable works on a connection it is given, so
 * further connections to the same test database play the other workstations. The suite runs once
 * for each driver in kDrivers.
 */
#include "common/data/registertable.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

using data::RegisterTable;
using namespace Qt::StringLiterals;
using Outcome = data::RegisterTable::Insert::Outcome;

namespace {

// A tag names an order that rows(), position() and the searches follow. datum and novi run over
// the same column in opposite directions, so both ways are covered.
const char *kSchema = R"(
table sif
  sifra   C 4
  naziv   C 30
  nivo    N 2
  iznos   N 12,2
  datum   D
  aktivan L
  tag sifra unique
  tag naziv
  tag datum
  tag novi datum desc
)";

class RegisterTableTest : public testing::TestWithParam<data::Driver> {
protected:
    testsupport::TestDatabase tdb{GetParam()};
    // Its initializer calls open(), which uses tdb, so tdb has to stay declared above it.
    std::unique_ptr<data::Database> db = open();

    // Also called for a second connection when rows are already stored, so install() runs over an
    // existing table and must leave its rows in place.
    std::unique_ptr<data::Database> open() const
    {
        auto d = tdb.connect();
        d->install(data::Schema::parse(QString::fromLatin1(kSchema), QStringLiteral("test")));
        return d;
    }
    // Plain SQL goes round the code handling of RegisterTable, so a test can store codes such as
    // "5" or "AB" as they are. The text is read as Latin-1, so names with letters such as Š or Č
    // need their own insert.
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
    // The next code comes from the last code in text order, not from the row added last: its
    // leading digits plus one, padded to four places. After 0007, 0041, 0002 the last is 0041 and
    // the next 0042. After 9999 a fifth digit would be needed, so the result is empty.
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
        // The cases share one table, and a code left from the case before could be taken as the
        // last one.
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
    // Values may come as typed text: the trailing blanks of the name are gone when it is read
    // back, and the text 10 goes into the numeric column nivo.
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
    // Codes such as 0043 are still unused, but gaps are not searched: only the last code counts.
    // The refusal must leave no row behind, which the list of codes below confirms.
    EXPECT_EQ(t.insertWithNextCode({}).outcome, Outcome::NoFreeCode);
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("0041"), QStringLiteral("0042"), QStringLiteral("9999")}));
}

TEST_P(RegisterTableTest, TypedCodeInUseIsRefused)
{
    add("0001", "A");
    RegisterTable t = table();
    const RegisterTable::Insert taken = t.insertWithCode(QStringLiteral("0001"), {{QStringLiteral("naziv"), QStringLiteral("B")}});
    // With CodeTaken the id is that of the row already holding the code, so a caller can go
    // straight to it. Its name is still A, so the refused values were not written over it.
    EXPECT_EQ(taken.outcome, Outcome::CodeTaken);
    EXPECT_EQ(t.row(taken.id)->text(QStringLiteral("naziv")), QStringLiteral("A"));
    EXPECT_EQ(t.insertWithCode(QStringLiteral("0005"), {}).outcome, Outcome::Inserted);
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("0001"), QStringLiteral("0005")}));
}

TEST_P(RegisterTableTest, EditAndDeleteWorkOnTheRowTheyLoaded)
{
    // 0002 is stored before 0001 so that stored order and code order differ; otherwise the check
    // on equal names below could not tell them apart.
    add("0002", "ISTI");
    add("0001", "ISTI");
    RegisterTable t = table();
    const QList<data::RegisterRecord> byName = t.rows(QStringLiteral("naziv"));
    ASSERT_EQ(byName.size(), 2);
    EXPECT_EQ(byName[0].text(QStringLiteral("sifra")), QStringLiteral("0002"));  // equal keys in stored order

    const qint64 id = byName[1].id;
    // Both rows have the same name, so only the id can keep the edit to one of them. The field
    // that is not passed, sifra, keeps its value.
    EXPECT_TRUE(t.update(id, {{QStringLiteral("naziv"), QStringLiteral("DRUGI")}}));
    EXPECT_EQ(t.row(id)->text(QStringLiteral("naziv")), QStringLiteral("DRUGI"));
    EXPECT_EQ(t.row(id)->text(QStringLiteral("sifra")), QStringLiteral("0001"));
    EXPECT_EQ(t.row(byName[0].id)->text(QStringLiteral("naziv")), QStringLiteral("ISTI"));

    EXPECT_TRUE(t.remove(id));
    EXPECT_FALSE(t.remove(id));
    EXPECT_FALSE(t.update(id, {{QStringLiteral("naziv"), QStringLiteral("X")}}));  // gone: not reported as written
    // This row still exists, so the exception comes from the unknown field name. A missing row
    // only makes the update false.
    EXPECT_THROW(t.update(byName[0].id, {{QStringLiteral("nema"), QStringLiteral("X")}}), core::AppError);
    EXPECT_EQ(codes(), QStringList{QStringLiteral("0002")});
}

TEST_P(RegisterTableTest, InsertJoinsTheCallersUnit)
{
    {
        // The scope ends with no commit, which undoes the work. If the insert committed by itself
        // inside the caller's transaction, its row would survive and the check below would find
        // it.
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
                // Each thread opens its own connection, since a Qt SQL connection may be used only
                // in the thread that created it.
                auto conn = tdb.connect();
                conn->install(data::Schema::parse(QString::fromLatin1(kSchema), QStringLiteral("test")));
                RegisterTable t(*conn, QStringLiteral("sif"), QStringLiteral("sifra"), 4);
                for (int i = 0; i < kInserts; ++i) {
                    const RegisterTable::Insert r = t.insertWithNextCode({});
                    // Taken after the insert, so the inserts themselves can overlap; the lock
                    // guards only the shared vector.
                    const std::lock_guard lock(mutex);
                    drawn.push_back(r.code);
                }
            } catch (const std::exception &e) {
                // An exception leaving a thread function would terminate the whole test program,
                // so it is turned into a failure here. The thread then ends without its remaining
                // inserts.
                ADD_FAILURE() << e.what();
                ++failures;
            }
        });
    // After the joins no thread touches drawn any more, so the checks below read it without the
    // lock.
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(failures, 0);
    // A set drops duplicates, so equal sizes mean that no code was drawn twice.
    const std::set<QString> distinct(drawn.begin(), drawn.end());
    EXPECT_EQ(distinct.size(), drawn.size());
    EXPECT_EQ(codes().size(), kWorkstations * kInserts);
    // 4 threads with 25 inserts each make 100 rows from an empty table, so a last code of 0100
    // also shows that no number was skipped.
    EXPECT_EQ(codes().last(), QStringLiteral("0100"));
}

// The pages of a list, a row's place in it and the search by part of a name,
// all in the order of the tag.
TEST_P(RegisterTableTest, PagesPlacesAndSearchesFollowTheTag)
{
    // In the order of naziv the codes run 0003, 0006, 0005, 0002, 0001, 0004: capitals sort before
    // small letters, and the two rows named AKO keep their stored order.
    for (const auto &[code, name] : {std::pair{"0001", "ZETA"}, {"0002", "MAKOVI"}, {"0003", "AKO"}, {"0004", "ako"},
                                     {"0005", "KOTAO"}, {"0006", "AKO"}})
        add(code, name);
    RegisterTable t = table();
    EXPECT_EQ(t.count(), 6);
    const QList<data::RegisterRecord> all = t.rows(QStringLiteral("naziv"));
    QList<data::RegisterRecord> paged;
    // Offsets 0 and 4 give a full page of four and a short one of two; together they must equal
    // the unpaged list, with no row repeated or lost at the page break.
    for (int offset = 0; offset < 8; offset += 4)
        paged << t.rows(QStringLiteral("naziv"), offset, 4);
    ASSERT_EQ(paged.size(), all.size());
    for (qsizetype i = 0; i < all.size(); ++i) {
        EXPECT_EQ(paged[i].id, all[i].id);
        EXPECT_EQ(t.position(all[i].id, QStringLiteral("naziv")), int(i));
    }
    EXPECT_EQ(all[0].text(QStringLiteral("sifra")), QStringLiteral("0003"));  // equal names in stored order
    // Places count from 0 and depend on the tag: the row with code 0003 is first by name but third
    // by code, hence 2.
    EXPECT_EQ(t.position(all[0].id, QStringLiteral("sifra")), 2);
    EXPECT_FALSE(t.position(9999, QStringLiteral("sifra")));
    // keys with empty dates, or running the other way than the stored order
    db->exec(QStringLiteral("UPDATE sif SET datum = ? WHERE sifra IN ('0002', '0005')"), {QDate(2026, 3, 1)});
    db->exec(QStringLiteral("UPDATE sif SET datum = ? WHERE sifra = '0004'"), {QDate(2025, 1, 1)});
    // Three rows have no date, two share one and one has its own. position() must therefore settle
    // empty and equal keys just as rows() does, in both directions.
    for (const char *tag : {"datum", "novi"}) {
        const QList<data::RegisterRecord> ordered = t.rows(QString::fromLatin1(tag));
        for (qsizetype i = 0; i < ordered.size(); ++i)
            EXPECT_EQ(t.position(ordered[i].id, QString::fromLatin1(tag)), int(i)) << tag << " " << i;
    }

    // after is a key, not a row: the search goes on beyond all rows with that key. From AKO it
    // passes over 0006 as well as 0003 and stops at MAKOVI, code 0002. No match gives "-".
    auto found = [&](const char *text, std::optional<QString> after = std::nullopt) {
        const std::optional<data::RegisterRecord> r =
            t.findContaining(QStringLiteral("naziv"), QString::fromLatin1(text), QStringLiteral("naziv"), after);
        return r ? r->text(QStringLiteral("sifra")) : QStringLiteral("-");
    };
    EXPECT_EQ(found("AKO"), QStringLiteral("0003"));
    EXPECT_EQ(found("AKO", QStringLiteral("AKO")), QStringLiteral("0002"));  // the second AKO is passed over
    EXPECT_EQ(found("AKO", QStringLiteral("MAKOVI")), QStringLiteral("0004"));  // "ako" sorts last
    EXPECT_EQ(found("AKO", QStringLiteral("ako")), QStringLiteral("-"));
    EXPECT_EQ(found("O'"), QStringLiteral("-"));  // typed text is a value, not SQL

    // going on from the row found last reaches the equal names too, in the tag's order
    QStringList walk;
    // Going on by row id instead of by key is what reaches 0006, the second AKO. The loop ends
    // only on an empty result, so each call has to move past the row it is given.
    for (std::optional<data::RegisterRecord> r = t.findContaining(u"naziv"_s, u"AKO"_s, u"naziv"_s); r;
         r = t.findNextContaining(u"naziv"_s, u"AKO"_s, u"naziv"_s, r->id))
        walk << r->text(u"sifra"_s);
    EXPECT_EQ(walk, (QStringList{u"0003"_s, u"0006"_s, u"0002"_s, u"0004"_s}));
    // the same over a key that is numbered (a date, empty in some rows)
    walk.clear();
    for (std::optional<data::RegisterRecord> r = t.findContaining(u"naziv"_s, u"AKO"_s, u"datum"_s); r;
         r = t.findNextContaining(u"naziv"_s, u"AKO"_s, u"datum"_s, r->id))
        walk << r->text(u"sifra"_s);
    // The expected order comes from rows() itself, so the search must put empty and equal dates
    // where the list puts them. Upper case is needed here because 0004 is stored as "ako".
    QStringList byDate;
    for (const data::RegisterRecord &r : t.rows(u"datum"_s))
        if (r.text(u"naziv"_s).toUpper().contains(u"AKO"_s))
            byDate << r.text(u"sifra"_s);
    EXPECT_EQ(walk, byDate);
}

// The name search finds what a clerk types, whatever the letter case of the
// stored name or of the text, the Serbian letters included.
TEST_P(RegisterTableTest, TheNameSearchIgnoresLetterCase)
{
    for (const auto &[code, name] : {std::pair{"0001", "Filter ulja"}, {"0002", "ŠRAF M8"}, {"0003", "čep đubreta"},
                                     {"0004", "ĆUPRIJA"}, {"0005", "Ulje motorno"}})
        db->exec(QStringLiteral("INSERT INTO sif (sifra, naziv) VALUES (?, ?)"),
                 {QString::fromLatin1(code), QString::fromUtf8(name)});
    const RegisterTable t = table();
    // "ULJ" occurs in both "Filter ulja" and "Ulje motorno", and the first by name wins, so 0001.
    // "SRAF" finds nothing: letter case is ignored, but S and Š remain different letters.
    const struct {
        const char *typed;
        const char *found;
    } cases[] = {{"filter u", "0001"}, {"FILTER U", "0001"}, {"Šraf", "0002"}, {"šraf m", "0002"},
                 {"ČEP ĐUB", "0003"},   {"ćup", "0004"},      {"ULJ", "0001"},  {"SRAF", "-"}};
    for (const auto &c : cases) {
        const std::optional<data::RegisterRecord> r =
            t.findContaining(QStringLiteral("naziv"), QString::fromUtf8(c.typed), QStringLiteral("naziv"));
        EXPECT_EQ(r ? r->text(QStringLiteral("sifra")) : QStringLiteral("-"), QString::fromLatin1(c.found)) << c.typed;
    }
}

// Two workstations edit one row: the later save is told and writes nothing.
TEST_P(RegisterTableTest, AnEditSeesAChangeSavedMeanwhile)
{
    db->exec(QStringLiteral("INSERT INTO sif (sifra, naziv, nivo, iznos, aktivan) VALUES ('0001', 'PRVI', 10, 1234.5, 1)"));
    RegisterTable mine = table();
    // Keeps the row as it was when the edit began; update() compares such a copy with the stored
    // row to notice a save made in between.
    const data::RegisterRecord loaded = mine.rows(QStringLiteral("sifra")).first();
    using Update = RegisterTable::Update;

    // what was loaded matches what is stored, empty date, number and logical included
    QVariantMap values = loaded.values;
    values.remove(QStringLiteral("sifra"));
    values[QStringLiteral("naziv")] = QStringLiteral("MOJ");
    EXPECT_EQ(mine.update(loaded.id, values, loaded), Update::Written);
    // The save changed the name, so loaded no longer matches the table. This fresh copy is the
    // starting point of both edits that follow.
    const data::RegisterRecord mineSaved = *mine.row(loaded.id);
    EXPECT_EQ(mineSaved.text(QStringLiteral("naziv")), QStringLiteral("MOJ"));
    EXPECT_EQ(mineSaved.text(QStringLiteral("iznos")), QStringLiteral("1234.50"));

    auto other = open();
    RegisterTable theirs(*other, QStringLiteral("sif"), QStringLiteral("sifra"));
    // Their copy is still current, so the save goes through, and from here on mineSaved is out of
    // date.
    EXPECT_EQ(theirs.update(loaded.id, {{QStringLiteral("iznos"), QStringLiteral("99.99")},
                                        {QStringLiteral("datum"), QDate(2026, 3, 15)}},
                            mineSaved),
              Update::Written);

    values[QStringLiteral("naziv")] = QStringLiteral("OPET MOJ");
    // mineSaved still has 1234.50 and no date, while the table now holds 99.99 and 2026-03-15. The
    // answer is Changed, and not even the name, which the other side left alone, is written.
    EXPECT_EQ(mine.update(loaded.id, values, mineSaved), Update::Changed);
    const data::RegisterRecord now = *mine.row(loaded.id);
    EXPECT_EQ(now.text(QStringLiteral("naziv")), QStringLiteral("MOJ"));  // nothing of the late save
    EXPECT_EQ(now.text(QStringLiteral("iznos")), QStringLiteral("99.99"));
    EXPECT_EQ(now.values.value(QStringLiteral("datum")).toDate(), QDate(2026, 3, 15));

    // saved again over what is stored now
    values.remove(QStringLiteral("iznos"));
    // values still carries the amount and the empty date from the first load; left in, they would
    // overwrite what the other workstation saved. Only fields passed to update() are written.
    values.remove(QStringLiteral("datum"));
    EXPECT_EQ(mine.update(loaded.id, values, now), Update::Written);
    EXPECT_EQ(mine.row(loaded.id)->text(QStringLiteral("naziv")), QStringLiteral("OPET MOJ"));
    EXPECT_EQ(mine.row(loaded.id)->text(QStringLiteral("iznos")), QStringLiteral("99.99"));

    ASSERT_TRUE(theirs.remove(loaded.id));
    // now is also out of date, since the save above changed the name, but a deleted row is
    // reported as Gone and not as Changed.
    EXPECT_EQ(mine.update(loaded.id, values, now), Update::Gone);
}

INSTANTIATE_TEST_SUITE_P(Engines, RegisterTableTest, testing::ValuesIn(testsupport::kDrivers), engineName);
