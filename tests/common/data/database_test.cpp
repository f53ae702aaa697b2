/*
 * Tests the database layer on each engine in kDrivers: a schema text is parsed and installed, rows
 * are written through exec, insertOrIgnore or RowWriter, and queries read back what the engine
 * kept. Each case has one test database, and several connections to it play the part of a second
 * program or of a later start. Installing over existing tables is the upgrade path; it keeps the
 * rows and returns notes on what it changed or could not change. The last test needs no database,
 * as it only parses schemas and compares the SQL made from them.
 */
#include "common/core/decimal.h"
#include "common/data/database.h"
#include "common/data/rowwriter.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using core::Decimal;
using data::Database;
using data::DbError;
using data::Schema;
using data::Transaction;
using testsupport::TestDatabase;

namespace {

// The schema's own text form: a field is a name, a type and a size, where N 15,3 keeps 3 decimals,
// and a tag is an index. The tag vred lists no fields, so it sorts by the field of its own name.
const char *kSchema = R"(
table stanje
  magacin C 5
  sifra   C 13
  ukol    N 15,3
  vred    N 15,2
  datum   D
  tag zalihe magacin, sifra
  tag vred desc
)";

// Owns the database of one case. The tests keep their connections in local variables, so these
// close before tdb goes away.
class DatabaseTest : public testing::TestWithParam<data::Driver> {
protected:
    TestDatabase tdb{GetParam()};
    // Gives a new connection to the same database and installs the schema on it. Calling it again,
    // with the same or a grown schema, leaves the stored rows in place.
    std::unique_ptr<Database> open(const char *schema = kSchema)
    {
        auto db = tdb.connect();
        db->install(Schema::parse(QString::fromLatin1(schema), QStringLiteral("test")));
        return db;
    }
};

// The first column of the result as texts, in the order the engine returns the rows; NULL becomes
// an empty text.
QStringList column(Database &db, const QString &sql)
{
    QStringList out;
    QSqlQuery q = db.exec(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

}  // namespace

TEST_P(DatabaseTest, ValuesRoundTripExactly)
{
    auto db = open();
    db->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra, ukol, vred, datum) VALUES (?, ?, ?, ?, ?)"),
             {QStringLiteral("01"), QStringLiteral("A1"), Decimal::fromString(u"0.1").toVariant(3),
              Decimal::fromString(u"1234567890123.45").toVariant(2), QDate(2024, 12, 31)});
    // The engine itself adds 0.2 to the stored 0.1, and the sum must still read back as 0.300.
    db->exec(QStringLiteral("UPDATE stanje SET ukol = ukol + ? WHERE sifra = ?"),
             {Decimal::fromString(u"0.2").toVariant(3), QStringLiteral("A1")});
    QSqlQuery q = db->exec(QStringLiteral("SELECT ukol, vred, datum, magacin FROM stanje"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Decimal::fromVariant(q.value(0)).toString(3), QStringLiteral("0.300"));
    EXPECT_EQ(Decimal::fromVariant(q.value(1)).toString(2), QStringLiteral("1234567890123.45"));
    EXPECT_EQ(q.value(2).toDate(), QDate(2024, 12, 31));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("01"));
}

TEST_P(DatabaseTest, TagOrderKeepsStoredOrderForEqualKeys)
{
    auto db = open();
    // The rows get rising ids in this order, and the id settles ties within a tag. Under zalihe,
    // 01/B/5 comes before 01/B/9 because it was stored first, not because of vred, and magacin 01
    // sorts ahead of 011.
    const char *rows[][3] = {{"02", "B", "5"}, {"01", "B", "5"}, {"01", "A", "7"}, {"01", "B", "9"}, {"011", "A", "1"}};
    for (auto &r : rows)
        db->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra, vred) VALUES (?, ?, ?)"),
                 {QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), QString::fromLatin1(r[2])});
    EXPECT_EQ(column(*db, QStringLiteral("SELECT magacin || '/' || sifra || '/' || CAST(vred AS INTEGER) FROM stanje ORDER BY ")
                              + db->orderBy(u"stanje", u"zalihe")),
              (QStringList{QStringLiteral("01/A/7"), QStringLiteral("01/B/5"), QStringLiteral("01/B/9"),
                           QStringLiteral("011/A/1"), QStringLiteral("02/B/5")}));
    // Here vred falls while ties still follow the rising id: 9, 7, then the two rows with 5 as
    // they were stored (02B, 01B), then 1.
    EXPECT_EQ(column(*db, QStringLiteral("SELECT magacin || sifra FROM stanje ORDER BY ") + db->orderBy(u"stanje", u"vred")),
              (QStringList{QStringLiteral("01B"), QStringLiteral("01A"), QStringLiteral("02B"), QStringLiteral("01B"),
                           QStringLiteral("011A")}));
}

TEST_P(DatabaseTest, InstallGrowsTablesAndKeepsRows)
{
    {
        // A row from before the upgrade; this connection is closed before the grown schema is
        // installed.
        auto db = open();
        db->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra) VALUES ('01', 'A')"));
    }
    const char *grown = R"(
table stanje
  magacin C 5
  sifra   C 13
  ukol    N 15,3
  vred    N 15,2
  datum   D
  napomena M
  tag zalihe magacin, sifra
  tag vred desc
  tag napomena
table nova
  naziv C 30
)";
    auto db = open(grown);
    auto again = open(grown);  // a second opening changes nothing
    // The old row must hold an empty text in the new field. With NULL there, the comparison would
    // not match and the count would be 0.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM stanje WHERE napomena = ''")).toInt(), 1);
    EXPECT_TRUE(db->hasTable(QStringLiteral("nova")));
}

TEST_P(DatabaseTest, UnitOfWorkRollsBackUnlessCommitted)
{
    auto db = open();
    try {
        Transaction tx(*db);
        db->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra) VALUES ('01', 'A')"));
        db->exec(QStringLiteral("INSERT INTO nema (x) VALUES (1)"));  // fails
        tx.commit();
    } catch (const DbError &e) {
        // A missing table is an error of another kind than a row held by someone else, and
        // lockRefused() keeps the two apart.
        EXPECT_FALSE(e.lockRefused());
    }
    // The first insert had succeeded, but tx went out of scope without a commit and took it back.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM stanje")).toInt(), 0);

    // An inner unit left uncommitted takes back only its own rows.
    {
        Transaction outer(*db);
        db->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra) VALUES ('01', 'B')"));
        {
            Transaction inner(*db);
            db->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra) VALUES ('01', 'C')"));
        }
        outer.commit();
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT sifra FROM stanje")).toString(), QStringLiteral("B"));
    // Both units have ended, one rolled back and one committed, and each has lowered the depth
    // again.
    EXPECT_EQ(db->transactionDepth(), 0);
}

TEST_P(DatabaseTest, SecondWriterOfALockedRowIsRefusedNotLost)
{
    auto a = open();
    // A second connection to the same database; it need not install anything, as the tables are
    // already there.
    auto b = tdb.connect();
    a->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra, ukol) VALUES ('01', 'A', 10)"));
    const QString where = QStringLiteral("magacin = ? AND sifra = ?");
    const QVariantList key{QStringLiteral("01"), QStringLiteral("A")};
    {
        Transaction ta(*a);
        // lockRows returns the number of rows it locked, which are held until ta ends.
        EXPECT_EQ(ta.lockRows(QStringLiteral("stanje"), where, key), 1);
        a->exec(QStringLiteral("UPDATE stanje SET ukol = ukol - 3 WHERE ") + where, key);
        bool refused = false;
        try {
            // Starting the unit, locking the row and updating it are all inside the try, so the
            // refusal is caught at whichever of these steps it comes.
            Transaction tb(*b);
            tb.lockRows(QStringLiteral("stanje"), where, key);
            b->exec(QStringLiteral("UPDATE stanje SET ukol = ukol - 4 WHERE ") + where, key);
            tb.commit();
        } catch (const DbError &e) {
            refused = e.lockRefused();
        }
        EXPECT_TRUE(refused);
        ta.commit();
    }
    {   // once the first unit is done the second goes through and both count
        Transaction tb(*b);
        tb.lockRows(QStringLiteral("stanje"), where, key);
        b->exec(QStringLiteral("UPDATE stanje SET ukol = ukol - 4 WHERE ") + where, key);
        tb.commit();
    }
    // 10 - 3 - 4 = 3, so b subtracted from the value a had committed. A lost update would leave 6
    // or 7.
    EXPECT_EQ(Decimal::fromVariant(a->scalar(QStringLiteral("SELECT ukol FROM stanje"))), Decimal(3));
}

// A unique tag is a key the engine keeps: a second row with its values is
// refused, or ignored by an insert-or-ignore.
TEST_P(DatabaseTest, UniqueTagIsAKey)
{
    auto db = open(R"(
table kod
  magacin C 5
  sifra   C 13
  naziv   C 30
  tag kljuc magacin, sifra unique
)");
    // The spaces after 01 are not kept as part of the key: the plain '01' inserted further down
    // clashes with this row.
    const QVariantMap row{{QStringLiteral("magacin"), QStringLiteral("01   ")}, {QStringLiteral("sifra"), QStringLiteral("A")},
                          {QStringLiteral("naziv"), QStringLiteral("PRVI")}};
    // Gives the id of the new row, or nothing if a row with the same key is already there.
    const std::optional<qint64> first = db->insertOrIgnore(QStringLiteral("kod"), row);
    ASSERT_TRUE(first);
    QVariantMap again = row;
    again[QStringLiteral("naziv")] = QStringLiteral("DRUGI");
    EXPECT_FALSE(db->insertOrIgnore(QStringLiteral("kod"), again));
    EXPECT_THROW(db->exec(QStringLiteral("INSERT INTO kod (magacin, sifra) VALUES ('01', 'A')")), DbError);
    EXPECT_TRUE(db->insertOrIgnore(QStringLiteral("kod"), {{QStringLiteral("magacin"), QStringLiteral("02")},
                                                          {QStringLiteral("sifra"), QStringLiteral("A")}}));
    // The ignored insert has not changed the stored row, which keeps its first naziv.
    EXPECT_EQ(column(*db, QStringLiteral("SELECT naziv FROM kod WHERE id = %1").arg(*first)), QStringList{QStringLiteral("PRVI")});
    // Other tags end their order with id to settle ties; a unique one needs none, since two rows
    // cannot share its key.
    EXPECT_EQ(db->orderBy(u"kod", u"kljuc"), QStringLiteral("\"magacin\", \"sifra\""));
}

// The engine's own identity of a stored index: it changes when the index is built anew.
QVariant indexIdentity(Database &db, const QString &name)
{
    // SQLite gives the page where the index starts and PostgreSQL the number of the index in its
    // catalog. The tests compare these only for equality, to show that an index was left alone.
    return db.scalar(db.dialect().driver() == data::Driver::Sqlite
                         ? QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'index' AND name = ?")
                         : QStringLiteral("SELECT oid FROM pg_class WHERE relkind = 'i' AND relname = ?"),
                     {name});
}

TEST_P(DatabaseTest, InstallBuildsAnIndexWhoseColumnsChangedAndLeavesTheOthers)
{
    const char *before = R"(
table stanje
  magacin C 5
  sifra   C 13
  datum   D
  vred    N 15,2
  tag zalihe magacin, sifra
  tag dan datum desc, id desc
  tag vred desc
)";
    // Only zalihe differs from the schema above: it gains datum and vred, while dan and vred keep
    // their columns.
    const char *widened = R"(
table stanje
  magacin C 5
  sifra   C 13
  datum   D
  vred    N 15,2
  tag zalihe magacin, sifra, datum, vred
  tag dan datum desc, id desc
  tag vred desc
)";
    // The raw text ends with a line break, so the added table starts on a line of its own.
    const QString grown = QString::fromLatin1(widened) + QStringLiteral("table nova\n  naziv C 30\n");
    {
        auto db = open(before);
        for (const char *code : {"B", "A", "A"})
            db->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra, datum, vred) VALUES ('01', ?, ?, 1.5)"),
                     {QString::fromLatin1(code), QDate(2024, 3, 1)});
    }
    // Taken before the upgrade, over a connection that installs nothing, to be compared
    // afterwards.
    const QVariant dan = indexIdentity(*tdb.connect(), QStringLiteral("stanje__dan"));
    auto db = tdb.connect();
    // A single note is expected, for the one tag whose columns changed.
    EXPECT_EQ(db->install(Schema::parse(QString::fromLatin1(widened), QStringLiteral("test"))),
              QStringList{QStringLiteral("Tabela stanje: indeks zalihe je napravljen ponovo, promenjene su mu kolone")});
    const data::Table &t = db->schema().at(u"stanje");
    // The definition of an index as the engine itself has it stored, not as the schema describes
    // it.
    const auto stored = [&db](const QString &name) {
        return db->scalar(db->dialect().driver() == data::Driver::Sqlite
                              ? QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?")
                              : QStringLiteral("SELECT indexdef FROM pg_indexes WHERE indexname = ?"),
                          {name})
            .toString();
    };
    // For each tag, the stored definition must match the columns the schema now gives it.
    for (const data::Tag &tag : t.tags)
        EXPECT_TRUE(db->dialect().hasKey(stored(data::Dialect::indexName(t, tag)), t, tag)) << tag.name.toStdString();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM stanje")).toInt(), 3);
    EXPECT_EQ(column(*db, QStringLiteral("SELECT sifra FROM stanje ORDER BY ") + db->orderBy(u"stanje", u"zalihe")),
              (QStringList{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B")}));

    // the indexes that kept their columns are left as they are, now and at the next upgrade
    const QVariant zalihe = indexIdentity(*db, QStringLiteral("stanje__zalihe"));
    EXPECT_EQ(indexIdentity(*db, QStringLiteral("stanje__dan")), dan);
    auto next = tdb.connect();
    // Adding a table is not told, and no index needs rebuilding, so the notes are empty.
    EXPECT_TRUE(next->install(Schema::parse(grown, QStringLiteral("test"))).isEmpty());
    EXPECT_EQ(indexIdentity(*next, QStringLiteral("stanje__dan")), dan);
    EXPECT_EQ(indexIdentity(*next, QStringLiteral("stanje__zalihe")), zalihe);
}

// A tag that becomes unique makes its key out of the stored rows; rows that
// break it keep a plain index, are told, and are gone over again at the next
// opening, until they are mended.
TEST_P(DatabaseTest, InstallMakesKeysOfExistingTables)
{
    const char *plain = "table kod\n  sifra C 4\n  tag sifra\n";
    const char *keyed = "table kod\n  sifra C 4\n  tag sifra unique\n";
    auto db = open(plain);
    // The rows get the ids 1, 2 and 3; the last two share the code 0002 and so break the key to
    // come.
    for (const char *code : {"0001", "0002", "0002"})
        db->exec(QStringLiteral("INSERT INTO kod (sifra) VALUES (?)"), {QString::fromLatin1(code)});

    // Both openings find the same double 0002, so the second gives the same note again.
    for (int opening = 0; opening < 2; ++opening) {
        auto again = tdb.connect();
        const QStringList notes = again->install(Schema::parse(QString::fromLatin1(keyed), QStringLiteral("test")));
        ASSERT_EQ(notes.size(), 1) << notes.join(u'\n').toStdString();
        EXPECT_EQ(notes[0], QStringLiteral("Tabela kod: kljuc sifra nije jedinstven, vise slogova ima isti kljuc (0002); "
                                           "ostaje obican indeks dok se slogovi ne isprave"));
        again->exec(QStringLiteral("INSERT INTO kod (sifra) VALUES ('0001')"));  // still a plain index
        // Removes the second 0001 just added but keeps the original with id 1, so that 0002 stays
        // the only double code for the next opening.
        again->exec(QStringLiteral("DELETE FROM kod WHERE sifra = '0001' AND id > 1"));
    }
    // This is the second 0002; without it the codes are unique and the key can be made.
    db->exec(QStringLiteral("DELETE FROM kod WHERE id = 3"));
    auto mended = tdb.connect();
    // Making the key succeeds now, and success gives no note.
    EXPECT_TRUE(mended->install(Schema::parse(QString::fromLatin1(keyed), QStringLiteral("test"))).isEmpty());
    EXPECT_THROW(mended->exec(QStringLiteral("INSERT INTO kod (sifra) VALUES ('0002')")), DbError);
    EXPECT_EQ(column(*mended, QStringLiteral("SELECT sifra FROM kod ORDER BY ") + mended->orderBy(u"kod", u"sifra")),
              (QStringList{QStringLiteral("0001"), QStringLiteral("0002")}));
}

// A text longer than its field is refused in every write, with one message on both engines.
TEST_P(DatabaseTest, TooLongTextIsRefusedNamingTheField)
{
    auto db = open();
    const QString refused = QStringLiteral("Tekst za polje sifra (tabela stanje) je duzi od 13 znakova i nije upisan");
    const QString fits = QStringLiteral("ABCDEFGHIJKLM");
    // The third case binds no value at all: sifra || magacin is 13 + 2 = 15 characters, which only
    // the engine can find out while it runs the statement. The limit therefore cannot rest on
    // checking the bound values alone.
    const struct {
        const char *what, *sql;
        QVariantList binds;
    } cases[] = {
        {"insert", "INSERT INTO stanje (magacin, sifra) VALUES (?, ?)", {QStringLiteral("01"), fits + u'N'}},
        {"update", "UPDATE stanje SET sifra = ?", {fits + QStringLiteral("NO")}},
        {"update of one row from another column", "UPDATE stanje SET sifra = sifra || magacin", {}},
    };
    // 13 letters and a space are accepted, and the last check reads back 13 characters: a trailing
    // space is dropped and does not count towards the width.
    db->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra) VALUES (?, ?)"), {QStringLiteral("01"), fits + u' '});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            db->exec(QString::fromLatin1(c.sql), c.binds);
            ADD_FAILURE() << "written";
        } catch (const DbError &e) {
            EXPECT_EQ(e.message(), refused);
            EXPECT_FALSE(e.lockRefused());
        }
    }
    db->exec(QStringLiteral("UPDATE stanje SET ukol = 1"));  // other fields of the row are written as before
    EXPECT_EQ(column(*db, QStringLiteral("SELECT sifra FROM stanje")), QStringList{fits});
}

// Rows written many at once are stored as exec() stores them, whatever
// their number; a row the engine refuses is refused as exec() refuses it.
TEST_P(DatabaseTest, RowWriterStoresRowsAsExecDoes)
{
    auto db = open();
    const QStringList columns{QStringLiteral("magacin"), QStringLiteral("sifra"), QStringLiteral("ukol"), QStringLiteral("vred"),
                               QStringLiteral("datum")};
    // Row i mixes kinds of values at different steps: a null magacin for even i, accented letters
    // and trailing spaces in sifra when 5 divides i, ukol as text such as 6.125 when 3 divides it,
    // and a null datum when 4 does. Row 0 has them all.
    const auto row = [](int i) {
        return QVariantList{i % 2 ? QVariant(QStringLiteral("01 ")) : QVariant(QMetaType::fromType<QString>()),
                            i % 5 ? QStringLiteral("A%1").arg(i) : QStringLiteral("Čđ%1ž  ").arg(i), i % 3 ? QVariant(i) : QVariant(QStringLiteral("%1.125").arg(i)),
                            Decimal::fromString(QStringLiteral("%1.05").arg(i)).toVariant(2),
                            i % 4 ? QVariant(QDate(2024, 1, 1).addDays(i)) : QVariant(QMetaType::fromType<QDate>())};
    };
    // Each row is read as one text, in the order of the ids, so a difference in value or order
    // shows. COALESCE is needed because a NULL datum would make the whole joined text NULL.
    const QString all = QStringLiteral("SELECT magacin || '|' || sifra || '|' || CAST(ukol AS TEXT) || '|' || CAST(vred AS TEXT) "
                                       "|| '|' || COALESCE(CAST(datum AS TEXT), '-') FROM stanje ORDER BY id");
    const QString insert = QStringLiteral("INSERT INTO stanje (magacin, sifra, ukol, vred, datum) VALUES (?, ?, ?, ?, ?)");
    // With 48 rows to a statement, as the refusal below counts on, 3 rows leave one partly filled,
    // 48 fill it exactly, and 100 make two full ones with 4 rows over.
    for (const int n : {3, 48, 100}) {
        SCOPED_TRACE(n);
        db->exec(QStringLiteral("DELETE FROM stanje"));
        for (int i = 0; i < n; ++i)
            db->exec(insert, row(i));
        const QStringList byExec = column(*db, all);
        db->exec(QStringLiteral("DELETE FROM stanje"));
        Transaction tx(*db);
        data::RowWriter writer(*db, QStringLiteral("stanje"), columns);
        for (int i = 0; i < n; ++i)
            writer.add(row(i));
        // Comes before the commit, so that rows still waiting in the writer belong to this unit of
        // work.
        writer.finish();
        tx.commit();
        EXPECT_EQ(column(*db, all), byExec);
    }

    Transaction tx(*db);
    data::RowWriter writer(*db, QStringLiteral("stanje"), columns);
    try {
        // refused as the last of a statement's rows
        for (int i = 0; i < 47; ++i)
            writer.add(row(i));
        // sifra has 14 letters here, one more than fits. Both this call and finish() are inside
        // the try, so it does not matter which of them sends the statement.
        writer.add({QStringLiteral("01"), QStringLiteral("ABCDEFGHIJKLMN"), 1, 1, QDate(2024, 1, 1)});
        writer.finish();
        ADD_FAILURE() << "written";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Tekst za polje sifra (tabela stanje) je duzi od 13 znakova i nije upisan"));
    }
}

// A field whose width grew is widened and told, also in a table from before
// the width checks (on PostgreSQL a fixed-width column).
TEST_P(DatabaseTest, InstallWidensATextFieldAndSaysSo)
{
    {
        auto db = tdb.connect();
        // The table is created by hand, without install, to look like one from an older database.
        db->exec(GetParam() == data::Driver::Postgres
                     ? QStringLiteral("CREATE TABLE stari (id BIGSERIAL PRIMARY KEY, naziv VARCHAR(10) COLLATE \"C\" NOT NULL DEFAULT '')")
                     : QStringLiteral("CREATE TABLE stari (id INTEGER PRIMARY KEY AUTOINCREMENT, naziv TEXT NOT NULL DEFAULT '')"));
        db->exec(QStringLiteral("INSERT INTO stari (naziv) VALUES ('DESET ZNAK')"));
    }
    // Takes the widths of novi.naziv and stari.naziv and installs them over a fresh connection.
    // The connection is returned with the notes so that the caller can write through the same one.
    const auto install = [&](int novi, int stari) {
        auto db = tdb.connect();
        const QString text = QStringLiteral("table novi\n  naziv C %1\ntable stari\n  naziv C %2\n").arg(novi).arg(stari);
        return std::pair{db->install(Schema::parse(text, QStringLiteral("test"))), std::move(db)};
    };
    {
        auto [notes, db] = install(5, 12);
        // SQLite kept no width before the checks; PostgreSQL had its column's
        QStringList expected;
        if (GetParam() == data::Driver::Postgres)
            expected << QStringLiteral("Polje stari.naziv je prosireno sa 10 na 12 znakova");
        EXPECT_EQ(notes, expected);
        // 12 characters now fit in stari, while 6 are too many for the 5 of novi, so the new
        // widths hold on either engine.
        db->exec(QStringLiteral("INSERT INTO stari (naziv) VALUES ('DVANAEST ZNA')"));
        EXPECT_THROW(db->exec(QStringLiteral("INSERT INTO novi (naziv) VALUES ('SESTOO')")), DbError);
    }
    // novi was made by install with a width of 5, so this time both engines know the old width and
    // the note is the same. stari stays at 12 and is not mentioned.
    auto [notes, db] = install(8, 12);
    EXPECT_EQ(notes, QStringList{QStringLiteral("Polje novi.naziv je prosireno sa 5 na 8 znakova")});
    // 8 characters fit and 9 do not, and the refusal must name the new width of 8, not the old 5.
    db->exec(QStringLiteral("INSERT INTO novi (naziv) VALUES ('OSAM ZNA')"));
    try {
        db->exec(QStringLiteral("INSERT INTO novi (naziv) VALUES ('DEVET ZNA')"));
        ADD_FAILURE() << "written";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), data::textTooLongMessage(QStringLiteral("novi"), QStringLiteral("naziv"), 8));
    }
    // Both rows of stari have come through the two upgrades unchanged.
    EXPECT_EQ(column(*db, QStringLiteral("SELECT naziv FROM stari ORDER BY id")),
              (QStringList{QStringLiteral("DESET ZNAK"), QStringLiteral("DVANAEST ZNA")}));
}

// What cannot be opened is named: the database, and the table where one is at fault.
TEST_P(DatabaseTest, OpeningErrorsNameTheDatabaseAndTable)
{
    const QString name = tdb.connect()->description();
    {
        auto db = tdb.connect();
        // Made by hand without the id column that install needs in each table it takes over.
        db->exec(QStringLiteral("CREATE TABLE bezid (naziv TEXT)"));
    }
    try {
        auto db = tdb.connect();
        db->install(Schema::parse(QStringLiteral("table bezid\n  naziv C 10\n  tag naziv\n"), QStringLiteral("test")));
        ADD_FAILURE() << "installed";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Baza %1, tabela bezid: tabela nema skrivenu kolonu id").arg(name)))
            << e.message().toStdString();
    }
    // The rest concerns SQLite only, where the database is a file and may turn out to hold
    // something else.
    if (GetParam() != data::Driver::Sqlite)
        return;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("korvan.sqlite"));
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Ovo nije baza, nego tekst koji je neko sacuvao pod ovim imenom.\n");
    // Closed first, so that the text is in the file and not still in the buffer of QFile.
    text.close();
    data::ConnectionParams p;
    p.file = file;
    try {
        // The constructor itself must fail here, before any query is run.
        Database db(p);
        ADD_FAILURE() << "opened";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Baza %1 ne moze da se otvori: datoteka nije baza podataka")
                                               .arg(QDir::toNativeSeparators(file))))
            << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseTest, testing::ValuesIn(testsupport::kDrivers),
                         [](const auto &info) { return std::string(testsupport::driverName(info.param)); });

TEST(Schema, ReportsTheLineOfABadDefinition)
{
    // In order: an unknown type, a field before any table, a tag on a field that is not there, a
    // field called id, a field given twice, a table given twice, id in a unique tag, a fill of 5,
    // and a fill that is not a number.
    const char *bad[] = {"table t\n  a X 3\n", "a C 3\n", "table t\n  a C 3\n  tag b\n",
                         "table t\n  id C 3\n", "table t\n  a C 3\n  a C 4\n", "table t\ntable t\n",
                         "table t\n  a C 3\n  tag k a, id unique\n", "table t\n  a C 3\n  fill 5\n", "table t\n  fill x\n"};
    for (const char *text : bad)
        EXPECT_THROW(Schema::parse(QString::fromLatin1(text), QStringLiteral("x")), core::AppError) << text;
    // Text after # is a comment, and one space of indent does as well as two.
    const Schema s = Schema::parse(QStringLiteral("table t\n a C 3 # c\n b N 15,2\n tag k a, b desc\n"), QStringLiteral("x"));
    // A plain tag gets id as its last column, so that rows with equal keys have a fixed order.
    EXPECT_EQ(data::Dialect(data::Driver::Sqlite).tagKey(s.at(u"t"), s.tag(u"t", u"k")),
              QStringLiteral("\"a\", \"b\" DESC, id"));
    EXPECT_EQ(s.at(u"t").field(u"b")->scale, 2);
    // Three tags over two fields: a is a key by itself, k is a key over b and a, and b is only an
    // index.
    const Schema u = Schema::parse(QStringLiteral("table t\n a C 3\n b C 3\n tag a unique\n tag k b, a unique\n tag b\n"),
                                   QStringLiteral("x"));
    EXPECT_TRUE(u.tag(u"t", u"a").unique);
    EXPECT_EQ(u.tag(u"t", u"a").parts.size(), 1);
    EXPECT_FALSE(u.tag(u"t", u"b").unique);
    // The fields are matched without regard to their order: asked for a and b, it finds k, which
    // is declared as b, a. The field b alone has only a plain tag, so there is no key to return.
    EXPECT_EQ(u.at(u"t").uniqueKey({QStringLiteral("a"), QStringLiteral("b")}), &u.tag(u"t", u"k"));
    EXPECT_EQ(u.at(u"t").uniqueKey({QStringLiteral("b")}), nullptr);
    // Room left in the pages where the engine can use it to rewrite a row in place.
    const Schema f = Schema::parse(QStringLiteral("table t\n a C 3\n fill 70\n"), QStringLiteral("x"));
    EXPECT_EQ(f.at(u"t").fill, 70);
    // The fill goes into the table definition on PostgreSQL; SQLite has no such setting, so it is
    // left out there.
    EXPECT_TRUE(data::Dialect(data::Driver::Postgres).createTable(f.at(u"t")).endsWith(u" WITH (fillfactor = 70)"));
    EXPECT_FALSE(data::Dialect(data::Driver::Sqlite).createTable(f.at(u"t")).contains(u"fillfactor"));
    const Schema n = Schema::parse(QStringLiteral("table t\n a C 3\n d D\n tag novi a, d desc, id desc\n"), QStringLiteral("x"));
    // The tag names id itself, so no second one is added. PostgreSQL puts NULL first in a falling
    // order and SQLite puts it last; NULLS LAST makes rows without a date come last on both.
    EXPECT_EQ(data::Dialect(data::Driver::Postgres).tagKey(n.at(u"t"), n.tag(u"t", u"novi")),
              QStringLiteral("\"a\", \"d\" DESC NULLS LAST, id DESC"));
}
