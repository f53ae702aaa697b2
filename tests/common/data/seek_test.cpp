#include "common/data/seek.h"
#include "testdb.h"

#include <gtest/gtest.h>

namespace {

const char *kSchema = R"(
table dok
  magacin C 5
  brdok   C 9
  tag brdok
  tag magbrdok magacin, brdok
)";

struct SeekCase {
    const char *tag;
    const char *text;
    const char *found;  // "magacin/brdok" of the row found, "" for none
};

class SeekTest : public testing::TestWithParam<data::Driver> {};

}  // namespace

TEST_P(SeekTest, FindsTheFirstKeyBeginningWithTheText)
{
    testsupport::TestDatabase tdb(GetParam());
    auto db = tdb.connect();
    db->install(data::Schema::parse(QString::fromLatin1(kSchema), QStringLiteral("test")));
    // stored order: 02/000045 before 01/000045
    for (const char *row : {"02/000045", "01/000045", "01/000044", "01/000451"}) {
        const QStringList f = QString::fromLatin1(row).split(u'/');
        db->exec(QStringLiteral("INSERT INTO dok (magacin, brdok) VALUES (?, ?)"), {f[0], f[1]});
    }

    const SeekCase cases[] = {
        {"brdok", "000045", "02/000045"},      // equal keys come in stored order
        {"brdok", "000045   ", "02/000045"},   // the full width
        {"brdok", "00004", "01/000044"},       // a shorter text: the first number that begins with it
        {"brdok", "0004", "01/000451"},
        {"brdok", "45", ""},                   // numbers are stored with their leading zeros
        {"brdok", "00004 ", ""},               // a typed blank must meet a blank
        {"brdok", "0000450000", ""},           // longer than the key
        {"brdok", "0%", ""},                   // no wildcards
        {"brdok", "", "01/000044"},
        {"magbrdok", "01   000045", "01/000045"},
        {"magbrdok", "02", "02/000045"},
        {"magbrdok", "01 000045", ""},         // the warehouse code fills its five characters
        {"magbrdok", "01   00045", "01/000451"},  // the text ends inside the number
    };
    for (const SeekCase &c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " '" + c.text + "'");
        const std::optional<qint64> id = data::seekTag(*db, QStringLiteral("dok"), QString::fromLatin1(c.tag),
                                                       QString::fromLatin1(c.text));
        QString found;
        if (id)
            found = db->scalar(QStringLiteral("SELECT magacin || '/' || brdok FROM dok WHERE id = ?"), {*id}).toString();
        EXPECT_EQ(found.toStdString(), c.found);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SeekTest, testing::ValuesIn(testsupport::kDrivers),
                         [](const auto &info) { return std::string(testsupport::driverName(info.param)); });
