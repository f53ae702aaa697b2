/*
 * Writes small .xlsx files and checks what another reader finds in them, and that a refused export
 * leaves an older file alone. The tests share the columns in kColumns, and the values of a row
 * follow their order. The first test passes the written file to a Python script through readBack()
 * and compares the JSON it prints; the second compares the bytes of the old file after each
 * refusal.
 */
#include "common/core/apperror.h"
#include "common/core/decimal.h"
#include "common/exchange/spreadsheet.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using core::Decimal;
using exchange::SheetColumn;
using T = SheetColumn::Type;

namespace {

// Each column gives its heading, its type and its number of decimals; the decimals matter for the
// two number columns.
const QList<SheetColumn> kColumns = {
    {QStringLiteral("sifrob"), T::Text, 0},
    {QStringLiteral("naziv"), T::Text, 0},
    {QStringLiteral("cena"), T::Number, 2},
    {QStringLiteral("kol"), T::Number, 3},
    {QStringLiteral("datum"), T::Date, 0},
};

// The file as a spreadsheet program reads it (see read_xlsx.py).
QJsonObject readBack(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(READ_XLSX_SCRIPT), path});
    EXPECT_TRUE(p.waitForFinished(120000));
    // On failure the script's error output becomes the test message.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Output that is not JSON gives an empty object, so the comparisons in the test fail instead
    // of crashing.
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QJsonArray json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).array();
}

QVariant dec(const char *s)
{
    // Decimal is not a type QVariant knows by itself, so it is wrapped with fromValue().
    return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(s)));
}

}  // namespace

TEST(Spreadsheet, HeaderRowThenTextsNumbersAtTheirScaleAndDates)
{
    QTemporaryDir dir;
    // Number columns take a Decimal, an int or a number as text, and a null leaves the cell empty.
    const QString path = exchange::writeSpreadsheet(
        dir.path(), QStringLiteral("nemaslike"), kColumns,
        {{QStringLiteral("0001234"), QStringLiteral("Filter <ulja> & \"čep\""), dec("1234.565"), 12, QDate(2026, 3, 15)},
         {QStringLiteral("0002"), QVariant(), QStringLiteral("-0.5"), dec("0.0005"), QVariant()}});
    EXPECT_EQ(path, QDir(dir.path()).filePath(QStringLiteral("nemaslike.xlsx")));

    const QJsonObject sheet = readBack(path);
    EXPECT_EQ(sheet[u"sheets"].toArray(), json(R"(["nemaslike"])"));
    // Each cell reads as type, value and number format. Values are rounded to the column's scale,
    // 1234.565 to 1234.57 and 0.0005 to 0.001, while codes in text columns keep their leading
    // zeros. An empty cell inside the row is listed as null; the empty date at the end is not
    // listed at all.
    EXPECT_EQ(sheet[u"rows"].toArray(), json(R"([
        [["s","sifrob","General"],["s","naziv","General"],["s","cena","General"],["s","kol","General"],["s","datum","General"]],
        [["s","0001234","General"],["s","Filter <ulja> & \"čep\"","General"],["n","1234.57","0.00"],["n","12","0.000"],
         ["d","2026-03-15","dd.mm.yyyy"]],
        [["s","0002","General"],["",null,""],["n","-0.5","0.00"],["n","0.001","0.000"]]
    ])")) << QJsonDocument(sheet).toJson().toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("nemaslike.xlsx")});
}

// A refused export leaves the file of that name as it was.
TEST(Spreadsheet, RefusalsLeaveTheOldFile)
{
    QTemporaryDir dir;
    QFile old(dir.filePath(QStringLiteral("istinaz.xlsx")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("staro");
    old.close();
    // The last case also has an empty row, yet the message is about the name, so the name is
    // checked before the rows.
    struct {
        const char *name;
        QVariantList row;
        const char *message;
    } cases[] = {
        {"istinaz", {QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("x1"), 1, QDate(2026, 1, 1)},
         "Kolona cena nije broj: x1"},
        {"istinaz", {QStringLiteral("1"), QStringLiteral("A"), 1, 1, QStringLiteral("31.02.2026")},
         "Kolona datum nije datum: 31.02.2026"},
        {"istinaz", {QStringLiteral("1")}, "Red ima 1 vrednosti, a tabela 5 kolona"},
        {"../istinaz", {}, "Neispravno ime datoteke: ../istinaz.xlsx"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        try {
            // A good row comes first, so the refusal of a bad one arrives when part of the data
            // has already been accepted.
            exchange::writeSpreadsheet(dir.path(), QString::fromLatin1(c.name), kColumns,
                                       {{QStringLiteral("2"), QStringLiteral("B"), 1, 1, QDate(2026, 1, 1)}, c.row});
            ADD_FAILURE() << "written";
        } catch (const core::AppError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        QFile f(old.fileName());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("staro"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("istinaz.xlsx")});
    }
}
