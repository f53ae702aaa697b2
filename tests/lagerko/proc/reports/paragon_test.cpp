#include "../dbfread.h"
#include "../goldenfiles.h"
#include "../korvanfixture.h"
#include "lagerko/proc/reports/paragon.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using lagerko::Decimal;

namespace {

Decimal dec(const char *t)
{
    return Decimal::fromString(QString::fromLatin1(t));
}

// A stand-in paragon program: keeps a copy of the table it found and ends with `exitCode`.
QString standIn(const QString &folder, int exitCode)
{
    const QString path = QDir(folder).filePath(u"paragon.exe"_s);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("#!/bin/sh\ncp paragon.dbf procitano.dbf\nexit %1\n").arg(exitCode).toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

const QDate kDan(2026, 3, 2);

}  // namespace

// Two paragons of one opening and a third after the window is opened again:
// the table keeps every paragon of the run, each number one above the
// highest, cena with margin and tax and the tax it holds; the program finds
// the rows; its exit code is not judged.
TEST(Paragon, EveryParagonOfTheRunInTheTable)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    lagerko::emptyParagons(folder);
    EXPECT_EQ(lagerko::nextParagonNumber(folder), 1);
    const QString program = standIn(folder, 0);

    lagerko::ParagonResult r = lagerko::printParagon(
        folder, program, kDan, {{u"A"_s, u"ULJE"_s, dec("100"), dec("2")}, {u"B"_s, u"ČEP ŠRAFA"_s, dec("166"), dec("1.5")}},
        dec("18"));
    EXPECT_TRUE(r.printed) << r.message.toStdString();
    EXPECT_EQ(r.number, 1);
    EXPECT_EQ(fileBytes(QDir(folder).filePath(u"procitano.dbf"_s)), fileBytes(QDir(folder).filePath(u"paragon.dbf"_s)));
    r = lagerko::printParagon(folder, standIn(folder, 3), kDan, {{u"C"_s, u"FILTER"_s, dec("10"), dec("1")}}, dec("18"));
    EXPECT_TRUE(r.printed) << r.message.toStdString();
    EXPECT_EQ(r.number, 2);
    expectGoldenDbf(QDir(folder).filePath(u"paragon.dbf"_s), "paragon2.dbf");
    // the window opened again goes on from the table
    EXPECT_EQ(lagerko::nextParagonNumber(folder), 3);
    r = lagerko::printParagon(folder, program, kDan.addDays(1), {{u"A"_s, u"ULJE"_s, dec("100"), dec("1")}}, dec("18"));
    EXPECT_EQ(r.number, 3);
    expectGoldenDbf(QDir(folder).filePath(u"paragon.dbf"_s), "paragon3.dbf");

    const QJsonObject t = readWithDbfread(QDir(folder).filePath(u"paragon.dbf"_s));
    EXPECT_EQ(QJsonDocument(t[u"fields"].toArray()).toJson(QJsonDocument::Compact).toStdString(),
              R"([["DATUM","D",8,0],["BRDOK","N",5,0],["SIFRA","C",13,0],["NAZIV","C",30,0],["CENA","N",15,5],)"
              R"(["KOLICINA","N",15,3],["RB","N",4,0],["JM","C",3,0],["POREZ","N",15,2]])");
    const QJsonArray rows = t[u"records"].toArray();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(QJsonDocument(rows[0].toArray()).toJson(QJsonDocument::Compact).toStdString(),
              R"(["2026-03-02","1","A","ULJE","100.0","2.0","0","","30.51"])");
    EXPECT_EQ(rows[1].toArray()[3].toString(), u"ČEP ŠRAFA"_s);
    EXPECT_EQ(rows[3].toArray()[1].toString(), u"3"_s);
}

// A program that is missing or cannot be started: the user is told, the
// table holds the earlier paragons again and the number does not move. No
// lines: nothing is written or run.
TEST(Paragon, AFailedStartLeavesTheTableAsItWas)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    lagerko::emptyParagons(folder);
    const QString program = standIn(folder, 0);
    ASSERT_TRUE(lagerko::printParagon(folder, program, kDan, {{u"A"_s, u"ULJE"_s, dec("100"), dec("2")}}, dec("18")).printed);
    const QByteArray before = fileBytes(QDir(folder).filePath(u"paragon.dbf"_s));

    const QString missing = QDir(folder).filePath(u"nema.exe"_s);
    lagerko::ParagonResult r = lagerko::printParagon(folder, missing, kDan, {{u"B"_s, u"B"_s, dec("1"), dec("1")}}, dec("18"));
    EXPECT_FALSE(r.printed);
    EXPECT_EQ(r.message, u"Program za paragone "_s + QDir::toNativeSeparators(missing) + u" ne postoji"_s);
    EXPECT_EQ(fileBytes(QDir(folder).filePath(u"paragon.dbf"_s)), before);

    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner);  // there, but it does not start
    r = lagerko::printParagon(folder, program, kDan, {{u"B"_s, u"B"_s, dec("1"), dec("1")}}, dec("18"));
    EXPECT_FALSE(r.printed);
    EXPECT_TRUE(r.message.contains(u"nije pokrenut"_s)) << r.message.toStdString();
    EXPECT_EQ(fileBytes(QDir(folder).filePath(u"paragon.dbf"_s)), before);
    EXPECT_EQ(lagerko::nextParagonNumber(folder), 2);

    QFile::remove(QDir(folder).filePath(u"procitano.dbf"_s));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    r = lagerko::printParagon(folder, program, kDan, {}, dec("18"));
    EXPECT_FALSE(r.printed);
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(u"procitano.dbf"_s)));
    EXPECT_EQ(fileBytes(QDir(folder).filePath(u"paragon.dbf"_s)), before);
}

class DayNumbersTest : public KorvanFixture {
protected:
    void till(const char *brdok, QDate datum, const char *sifrar, const char *naziv, const char *kolicina, const char *pcena)
    {
        db().exec(u"INSERT INTO parstav (brdok, datum, sifrob, sifrar, naziv, kolicina, pcena, pvrednost) "
                  "VALUES (?, ?, '1001', ?, ?, ?, ?, ?)"_s,
                  {QString::fromLatin1(brdok), datum, QString::fromLatin1(sifrar), QString::fromUtf8(naziv),
                   QString::fromLatin1(kolicina), QString::fromLatin1(pcena),
                   (dec(kolicina) * dec(pcena)).toString(6)});
    }
    int brpar(const char *brdok) { return db().scalar(u"SELECT brpar FROM parstav WHERE brdok = ?"_s, {QString::fromLatin1(brdok)}).toInt(); }
};

// An empty table gives the first day 1; a new day takes the highest number +
// 1 whatever its date; a day numbered before keeps its number and stamps its
// lines again; a day without lines still gets its number.
TEST_P(DayNumbersTest, ANewDayTakesTheHighestNumberPlusOne)
{
    till("000001/26", QDate(2026, 3, 9), "R-1", "ULJE", "2", "150.5");
    till("000002/26", QDate(2026, 3, 11), "R-2", "FILTER", "1", "10");
    EXPECT_EQ(lagerko::numberDay(db(), ui, QDate(2026, 3, 20)), std::optional<int>(1));
    db().exec(u"DELETE FROM brojpar"_s);
    db().exec(u"INSERT INTO brojpar (datum, brojpar) VALUES (?, 5), (?, 6)"_s, {QDate(2026, 3, 10), QDate(2026, 3, 11)});
    EXPECT_EQ(lagerko::numberDay(db(), ui, QDate(2026, 3, 9)), std::optional<int>(7));
    EXPECT_EQ(brpar("000001/26"), 7);
    till("000003/26", QDate(2026, 3, 11), "R-3", "ČEP", "3", "1.25");
    EXPECT_EQ(lagerko::numberDay(db(), ui, QDate(2026, 3, 11)), std::optional<int>(6));
    EXPECT_EQ(brpar("000002/26"), 6);
    EXPECT_EQ(brpar("000003/26"), 6);
    EXPECT_EQ(lagerko::numberDay(db(), ui, QDate(2026, 3, 12)), std::optional<int>(8));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM brojpar"_s).toInt(), 4);
    // a day already numbered cannot be given a second row
    EXPECT_FALSE(db().insertOrIgnore(u"brojpar"_s, {{u"datum"_s, QDate(2026, 3, 11)}, {u"brojpar"_s, 99}}));

    const lagerko::TillDay day = lagerko::tillDay(db(), QDate(2026, 3, 11));
    ASSERT_EQ(day.rows.size(), 2);
    EXPECT_EQ(day.spvre, dec("13.75"));
    QTemporaryDir dir;
    const QString path = lagerko::writePara4(db(), dir.path(), day.rows);
    expectGoldenDbf(path, "para4.dbf");
    const QJsonObject t = readWithDbfread(path);
    EXPECT_EQ(QJsonDocument(t[u"fields"].toArray()).toJson(QJsonDocument::Compact).toStdString(),
              R"([["BRDOK","C",9,0],["DATUM","D",8,0],["SIFROB","C",13,0],["SIFRAR","C",13,0],["NAZIV","C",100,0],)"
              R"(["KOLICINA","N",15,3],["PCENA","N",15,6],["PVREDNOST","N",15,6],["BRPAR","N",6,0]])");
    const QJsonArray rows = t[u"records"].toArray();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(QJsonDocument(rows[1].toArray()).toJson(QJsonDocument::Compact).toStdString(),
              R"(["000003/26","2026-03-11","1001","R-3","ČEP","3.0","1.25","3.75","6"])");

    const lagerko::TillDay empty = lagerko::tillDay(db(), QDate(2026, 3, 12));
    EXPECT_TRUE(empty.rows.isEmpty());
    EXPECT_EQ(empty.spvre, Decimal());
}

INSTANTIATE_TEST_SUITE_P(Engines, DayNumbersTest, testing::ValuesIn(testsupport::kDrivers), engineName);
