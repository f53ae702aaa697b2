/*
 * Writes a plain struct to a database table and reads it back through a map from field names to
 * struct members, once for each driver in kDrivers, then uses the same map with no database. The
 * fixture connects and installs the schema before a test body runs, so the first insert finds the
 * table zag. Rows go in through the map and come out through ordinary SQL, which lets a test
 * choose the columns and their order. The map is const and holds no row, so both tests share it.
 */
#include "common/data/fieldmap.h"
#include "testdb.h"

#include <gtest/gtest.h>

using core::Decimal;
using namespace Qt::StringLiterals;

namespace {

const char *kSchema = R"(
table zag
  brdok   C 6
  datum   D
  iznos   N 12,2
  kurs    N 10,4
  rokpla  N 3
  broj    N 12
  placen  L
)";

struct Header {
    QString brdok;
    QDate datum;
    Decimal iznos;
    Decimal kurs;
    int rokpla = 0;
    qint64 broj = 0;
    bool placen = false;
    QString naziv;  // read from a join, not stored in zag
};

// kurs carries a scale of 2 against the column's 4, so a test can tell which one was applied.
// naziv has no column in zag, and insert and update must pass over it.
const data::FieldMap<Header> kHeader{
    {u"brdok"_s, &Header::brdok},  {u"datum"_s, &Header::datum}, {u"iznos"_s, &Header::iznos},
    {u"kurs"_s, &Header::kurs, 2}, {u"rokpla"_s, &Header::rokpla}, {u"broj"_s, &Header::broj},
    {u"placen"_s, &Header::placen}, {u"naziv"_s, &Header::naziv},
};

Decimal dec(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

class FieldMapTest : public testing::TestWithParam<data::Driver> {
protected:
    testsupport::TestDatabase tdb{GetParam()};
    // Declared after tdb because it is made from it; members are destroyed in reverse order, so
    // the connection goes before the test database.
    std::unique_ptr<data::Database> db = tdb.connect();

    FieldMapTest() { db->install(data::Schema::parse(QString::fromLatin1(kSchema), QStringLiteral("test"))); }

    QList<Header> readAll(const QString &sql) const
    {
        // One reader serves the whole query: it is made before the first next() and then reads the
        // row q stands on.
        QSqlQuery q = db->exec(sql);
        const auto r = kHeader.reader(q);
        QList<Header> rows;
        while (q.next())
            rows << r.read();
        return rows;
    }
};

TEST_P(FieldMapTest, RowsWrittenAndReadBackByFieldName)
{
    Header h;
    h.brdok = u"000123"_s;
    h.datum = QDate(2026, 3, 9);
    h.iznos = dec("10.005");  // stored at the column's two decimals
    h.kurs = dec("117.2468");
    h.rokpla = 15;
    // Larger than 32 bits can hold, so a detour through int would lose it.
    h.broj = 9'000'000'001LL;
    h.placen = true;
    h.naziv = u"not a column of zag"_s;
    const qint64 id = kHeader.insert(*db, u"zag"_s, h);
    // Only brdok is set, so an invalid date and a false go through the insert as well.
    Header empty;
    empty.brdok = u"12"_s;
    kHeader.insert(*db, u"zag"_s, empty);

    // Columns in another order than the map's, one of them missing: each
    // member is found by its name, the missing one keeps its value.
    const QList<Header> rows =
        readAll(u"SELECT placen, broj, rokpla, kurs, iznos, datum, brdok || '   ' AS brdok FROM zag ORDER BY id"_s);
    ASSERT_EQ(rows.size(), 2);
    const Header &r = rows[0];
    EXPECT_EQ(r.brdok, u"000123"_s);  // trailing blanks trimmed
    EXPECT_EQ(r.datum, QDate(2026, 3, 9));
    // 10.005 lies halfway between 10.00 and 10.01; the half must go up, not to the even digit.
    EXPECT_EQ(r.iznos, dec("10.01"));
    EXPECT_EQ(r.kurs, dec("117.25"));  // read at the entry's two decimals
    EXPECT_EQ(r.rokpla, 15);
    EXPECT_EQ(r.broj, 9'000'000'001LL);
    EXPECT_TRUE(r.placen);
    EXPECT_TRUE(r.naziv.isEmpty());
    EXPECT_FALSE(rows[1].datum.isValid());  // no date stays no date
    EXPECT_FALSE(rows[1].placen);

    // An update of chosen fields leaves the others as stored.
    Header changed = r;
    changed.iznos = dec("7");
    // Changed in memory but not named in the update below, so the stored 15 must survive.
    changed.rokpla = 30;
    EXPECT_EQ(kHeader.update(*db, u"zag"_s, id, changed, {u"iznos"_s}).toLongLong(), id);
    QSqlQuery q = db->exec(u"SELECT * FROM zag WHERE id = ?"_s, {id});
    ASSERT_TRUE(q.next());
    const Header back = kHeader.read(q);
    EXPECT_EQ(back.iznos, dec("7"));
    EXPECT_EQ(back.rokpla, 15);
    // With no row under that id the answer is an invalid QVariant instead of the id.
    EXPECT_FALSE(kHeader.update(*db, u"zag"_s, id + 100, changed).isValid());  // the row is gone

    struct Numbered {
        int rb = 0;
        QString brdok;
    };
    const data::FieldMap<Numbered> numbered{{u"brdok"_s, &Numbered::brdok}};
    // rb is neither in the map nor in the query: all() fills the member it is given with the row's
    // number counted from 1, so the second row gets 2.
    const QList<Numbered> all = numbered.all(db->exec(u"SELECT brdok FROM zag ORDER BY id"_s), &Numbered::rb);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[1].rb, 2);
    EXPECT_EQ(all[1].brdok, u"12"_s);
    EXPECT_FALSE(kHeader.first(*db, u"SELECT * FROM zag WHERE id < 0"_s));
}

INSTANTIATE_TEST_SUITE_P(Engines, FieldMapTest, testing::ValuesIn(testsupport::kDrivers),
                         [](const auto &info) { return std::string(testsupport::driverName(info.param)); });

TEST(FieldMap, MembersByFieldNameAsVariants)
{
    Header h;
    // Each variant is converted to its member's type, so the text 2,25 with a comma becomes the
    // decimal 2.25. A name without an entry is skipped and does not stop the others.
    kHeader.assign(h, {{u"brdok"_s, u"42"_s},
                       {u"datum"_s, QDate(2026, 1, 31)},
                       {u"iznos"_s, QVariant::fromValue(dec("1.5"))},
                       {u"kurs"_s, u"2,25"_s},  // a number as a box may give it
                       {u"rokpla"_s, 8},
                       {u"placen"_s, true},
                       {u"nepoznato"_s, 1}});
    EXPECT_EQ(h.brdok, u"42"_s);
    EXPECT_EQ(h.datum, QDate(2026, 1, 31));
    EXPECT_EQ(h.iznos, dec("1.5"));
    EXPECT_EQ(h.kurs, dec("2.25"));
    EXPECT_EQ(h.rokpla, 8);
    EXPECT_TRUE(h.placen);

    const QVariantMap v = kHeader.values(h);
    // QVariantMap gives its keys sorted, so the field names need sorting before the two lists can
    // be compared.
    QStringList fields = kHeader.fields();
    fields.sort();
    EXPECT_EQ(v.keys(), fields);
    EXPECT_EQ(v[u"iznos"_s].value<Decimal>(), dec("1.5"));
    EXPECT_EQ(v[u"datum"_s].toDate(), QDate(2026, 1, 31));
    EXPECT_EQ(v[u"rokpla"_s].toInt(), 8);

    // Bound without a table: each decimal at its entry's scale, a logical as 0 or 1.
    const QVariantMap bound = kHeader.bound(h);
    EXPECT_EQ(bound[u"kurs"_s].toString(), u"2.25"_s);
    EXPECT_EQ(bound[u"placen"_s].toInt(), 1);
    EXPECT_EQ(bound[u"datum"_s].toDate(), QDate(2026, 1, 31));

    Header copy;
    kHeader.assign(copy, v);
    EXPECT_EQ(kHeader.values(copy), v);

    // One field at a time, an unknown name is reported: false from setValue(), an invalid variant
    // from value().
    EXPECT_FALSE(kHeader.setValue(h, u"nepoznato", 1));
    EXPECT_FALSE(kHeader.value(h, u"nepoznato").isValid());
    EXPECT_TRUE(kHeader.setValue(h, u"broj", u"77"_s));
    EXPECT_EQ(kHeader.value(h, u"broj").toLongLong(), 77);
}

}  // namespace
