/*
 * Checks DbfWriter and readDbf on files in a temporary folder: the exact bytes written, the values
 * read back, the replacing of an existing file and the input that is refused. Rows go through
 * append() and reach the target file only with commit(), so a test reads the file after that call.
 * The tests share one list of fields, and a row gives its values in the order of that list.
 */
#include "common/core/apperror.h"
#include "common/core/decimal.h"
#include "common/exchange/dbf.h"
#include "common/exchange/filenames.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using core::Decimal;
using exchange::DbfField;
using exchange::DbfWriter;

namespace {

using T = DbfField::Type;

// The widths add up to 10 + 8 + 5 + 8 + 1 = 32 bytes, and the mark in front of each record makes
// it 33. The names are in lower case here and come back in upper case.
const QList<DbfField> kFields = {
    {QStringLiteral("naziv"), T::Char, 10, 0},
    {QStringLiteral("cena"), T::Numeric, 8, 2},
    {QStringLiteral("kol"), T::Numeric, 5, 0},
    {QStringLiteral("datum"), T::Date, 8, 0},
    {QStringLiteral("akcija"), T::Logical, 1, 0},
};

// Made from text, so that a value such as 12.345 is exact and its rounding can be foretold.
QVariant dec(const char *s)
{
    return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(s)));
}

// EXPECT and not ASSERT, because ASSERT can only be used in a function that returns nothing. If
// the file does not open, the test is marked failed and goes on with empty bytes.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// A failed ASSERT leaves only this helper; the calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class Dbf : public testing::Test {
protected:
    // Each test gets a new, empty folder, removed with its contents when the test ends.
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Hidden files are listed too, so a working file left behind under a dotted name would show
    // up.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }
};

}  // namespace

TEST_F(Dbf, WritesDbaseBytesInWindows1250)
{
    DbfWriter w(dir.path(), QStringLiteral("ROBA.dbf"), kFields);
    // 12.345 has one decimal more than the field and is expected as 12.35, set to the right in
    // eight places.
    w.append({QString::fromUtf8("Čaša šlag"), dec("12.345"), 7, QDate(2024, 3, 1), true});
    w.append({QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    w.commit();

    const QByteArray b = readAll(path("ROBA.dbf"));
    // 32 bytes of file header, 32 for each of five fields and one closing byte give 193. With two
    // records of 33 and the end mark the file has 193 + 66 + 1 = 260 bytes.
    const int header = 32 + 5 * 32 + 1;
    const int record = 1 + 10 + 8 + 5 + 8 + 1;
    ASSERT_EQ(b.size(), header + 2 * record + 1);
    EXPECT_EQ(static_cast<unsigned char>(b[0]), 0x03);    // dBase III without memo
    EXPECT_EQ(static_cast<unsigned char>(b[4]), 2);       // row count
    EXPECT_EQ(static_cast<unsigned char>(b[29]), 0xC8);   // language driver: Windows-1250
    // The name is in upper case and filled with zeros to its eleven bytes.
    EXPECT_EQ(b.mid(32, 11), QByteArray("NAZIV\0\0\0\0\0\0", 11));
    EXPECT_EQ(b[32 + 11], 'C');
    EXPECT_EQ(b.mid(header - 1, 1), QByteArray("\r"));
    // The leading blank marks a record that is not deleted. The literal is split after \xC8 and
    // \x9A because the letter a is a hex digit and would be read as part of the escape.
    EXPECT_EQ(b.mid(header, record),
              QByteArray(" \xC8" "a\x9A" "a \x9Alag " "   12.35" "    7" "20240301" "T"));
    // A null is written as blanks whatever the field's type, so the whole record is blank.
    EXPECT_EQ(b.mid(header + record, record), QByteArray(record, ' '));
    EXPECT_EQ(b.back(), '\x1A');
}

TEST_F(Dbf, ReadsBackWhatItWrote)
{
    // The values try the edges: -1234.50 takes all eight places of cena and 99999 all five of kol,
    // while a number may also come as text or as a plain integer.
    const QList<QVariantList> rows = {
        {QString::fromUtf8("ćđžČŠ"), dec("-1234.5"), QStringLiteral("42"), QDate(1999, 12, 31), false},
        {QStringLiteral("vrlo dugacak naziv"), 0, dec("99999"), QVariant(), QVariant()},
        {QString::fromUtf8("€ i ∑"), QVariant(), QVariant(), QDate(2024, 2, 29), true},
    };
    DbfWriter w(dir.path(), QStringLiteral("t.dbf"), kFields);
    for (const QVariantList &r : rows)
        w.append(r);
    w.commit();

    const exchange::DbfTable t = exchange::readDbf(path("t.dbf"));
    QList<DbfField> upper = kFields;
    for (DbfField &f : upper)
        f.name = f.name.toUpper();
    EXPECT_EQ(t.fields, upper);
    ASSERT_EQ(t.rows.size(), 3);
    // Tells a null apart from a zero, which a bare conversion to Decimal could blur.
    auto num = [](const QVariant &v) { return v.isNull() ? QStringLiteral("null") : v.value<Decimal>().toString(); };
    EXPECT_EQ(t.rows[0][0].toString(), QString::fromUtf8("ćđžČŠ"));
    EXPECT_EQ(num(t.rows[0][1]), QStringLiteral("-1234.5"));
    EXPECT_EQ(num(t.rows[0][2]), QStringLiteral("42"));
    EXPECT_EQ(t.rows[0][3].toDate(), QDate(1999, 12, 31));
    EXPECT_EQ(t.rows[0][4], QVariant(false));
    EXPECT_EQ(t.rows[1][0].toString(), QStringLiteral("vrlo dugac"));  // cut to the width, then trimmed
    EXPECT_EQ(num(t.rows[1][1]), QStringLiteral("0"));
    EXPECT_EQ(num(t.rows[1][2]), QStringLiteral("99999"));
    EXPECT_TRUE(t.rows[1][3].isNull());
    EXPECT_TRUE(t.rows[1][4].isNull());
    EXPECT_EQ(t.rows[2][0].toString(), QString::fromUtf8("€ i ?"));  // no ∑ in the code page
    EXPECT_TRUE(t.rows[2][1].isNull());
}

TEST_F(Dbf, ReplacesTheTargetOnlyOnCommit)
{
    // The old content need not be a table; it only has to be recognised later.
    writeFile(path("CMD.dbf"), "old");
    {
        DbfWriter w(dir.path(), QStringLiteral("CMD.dbf"), kFields);
        w.append({QStringLiteral("a"), 1, 1, QDate(2024, 1, 1), true});
        // With a row already appended, the target still has its old bytes and no second file is in
        // the folder.
        EXPECT_EQ(readAll(path("CMD.dbf")), QByteArray("old"));
        EXPECT_EQ(entries(), QStringList{QStringLiteral("CMD.dbf")});
    }  // given up without commit
    EXPECT_EQ(readAll(path("CMD.dbf")), QByteArray("old"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("CMD.dbf")});

    DbfWriter w(dir.path(), QStringLiteral("CMD.dbf"), kFields);
    w.append({QStringLiteral("b"), 2, 2, QDate(2024, 1, 2), false});
    w.commit();
    const exchange::DbfTable t = exchange::readDbf(path("CMD.dbf"));
    ASSERT_EQ(t.rows.size(), 1);
    EXPECT_EQ(t.rows[0][0].toString(), QStringLiteral("b"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("CMD.dbf")});
}

TEST_F(Dbf, RefusesWhatItCannotWrite)
{
    // Refused are path separators, a drive letter, a leading dot, an empty name, device names with
    // or without an extension and in either case, a blank, a semicolon and a letter outside ASCII.
    for (const char *name : {"../x.dbf", "a/b.dbf", "a\\b.dbf", "C:x.dbf", ".skriven.dbf", "", "CON.dbf", "lpt1",
                             "x y.dbf", "x;rm.dbf", "\xC4\x8D.dbf"}) {
        EXPECT_FALSE(exchange::isSafeFileName(QString::fromUtf8(name))) << name;
        EXPECT_THROW(DbfWriter(dir.path(), QString::fromUtf8(name), kFields), core::AppError) << name;
    }
    // COM10 and console only begin like device names, so a check by prefix would wrongly refuse
    // them.
    for (const char *name : {"CMD_080.dbf", "kasa-1.txt", "COM10.dbf", "console.dbf"})
        EXPECT_TRUE(exchange::isSafeFileName(QString::fromLatin1(name))) << name;

    // In order: no fields, a name of 13 characters, two names that differ only in case, a name
    // beginning with a digit, a Char width of 0 and of 255, a Numeric whose point and three
    // decimals leave no place for a digit before them, and a Numeric 21 wide.
    const QList<QList<DbfField>> badFields = {
        {},
        {{QStringLiteral("predugackoime"), T::Char, 5, 0}},
        {{QStringLiteral("a"), T::Char, 5, 0}, {QStringLiteral("A"), T::Char, 5, 0}},
        {{QStringLiteral("1a"), T::Char, 5, 0}},
        {{QStringLiteral("a"), T::Char, 0, 0}},
        {{QStringLiteral("a"), T::Char, 255, 0}},
        {{QStringLiteral("a"), T::Numeric, 4, 3}},
        {{QStringLiteral("a"), T::Numeric, 21, 0}},
    };
    for (const QList<DbfField> &fields : badFields)
        EXPECT_THROW(DbfWriter(dir.path(), QStringLiteral("x.dbf"), fields), core::AppError);

    DbfWriter w(dir.path(), QStringLiteral("x.dbf"), kFields);
    // With two decimals 100000.00 needs nine places and the field has eight; the row is refused,
    // not cut as a text would be.
    EXPECT_THROW(w.append({QStringLiteral("a"), dec("100000"), 1, QVariant(), QVariant()}), core::AppError);
    EXPECT_THROW(w.append({QStringLiteral("a"), QStringLiteral("abc"), 1, QVariant(), QVariant()}), core::AppError);
    EXPECT_THROW(w.append({QStringLiteral("a"), 1, 1, QStringLiteral("31.02.2024"), QVariant()}), core::AppError);
    // One value for five fields: a short row is not filled up with nulls.
    EXPECT_THROW(w.append({QStringLiteral("a")}), core::AppError);
    // The same writer goes on after four refused rows.
    w.append({QStringLiteral("dobar"), 1, 1, QVariant(), QVariant()});
    w.commit();
    const exchange::DbfTable t = exchange::readDbf(path("x.dbf"));
    ASSERT_EQ(t.rows.size(), 1);  // the refused rows left nothing behind
    EXPECT_EQ(t.rows[0][0].toString(), QStringLiteral("dobar"));

    // The folder does not exist, yet making the writer and appending pass; the failure comes with
    // commit(), so a caller must be ready for it there.
    DbfWriter missing(dir.filePath(QStringLiteral("nema")), QStringLiteral("x.dbf"), kFields);
    missing.append({QStringLiteral("a"), 1, 1, QVariant(), QVariant()});
    EXPECT_THROW(missing.commit(), core::AppError);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("x.dbf")});
}
