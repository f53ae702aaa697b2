/*
 * Tests two things: sales summed per customer and article for one manufacturer, and the running of
 * an external order script. The first runs on each engine in kDrivers over rows set up in the
 * fixture's constructor, with results flattened to text for comparison. The second needs no
 * database; it builds a small folder with a fake interpreter and reads the outcome from the
 * returned message and a file the interpreter leaves behind.
 */
#include "../korvanfixture.h"
#include "lagerko/proc/analysis/korpivo.h"
#include "lagerko/proc/analysis/porudzbenica.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using lagerko::Decimal;

class KorpivoTest : public KorvanFixture {
protected:
    KorpivoTest()
    {
        db().exec(u"INSERT INTO roba (sifrob, naziv, proizvod) VALUES ('A', 'PIVO SVETLO', 'PIV'), ('B', 'PIVO TAMNO', 'PIV'), "
                  "('C', 'SOK', 'SOK'), ('N', 'BEZ PROIZVODJACA', '')"_s);
        // The name is longer than 30 characters and maticni has 13 digits, so the expected row
        // shows both cut, to 30 and 9.
        db().exec(u"INSERT INTO kupdob (kupdob, naziv, adresa, mesto, maticni) VALUES "
                  "('K1', 'KAFANA SA VRLO DUGACKIM IMENOM PREKO TRIDESET', 'ULICA 1', 'NIS', '1234567890123')"_s);
        // The first two lines fall on the period's first and last day, in different warehouses,
        // and must merge: 2 x 10 + 3 x 12 = 56 for a quantity of 5. K9 has no kupdob row, and the
        // line of 1 April must stay out.
        line("A", "K1", "2", "10", {2026, 3, 1}, "01");
        line("A", "K1", "3", "12", {2026, 3, 31}, "02");
        line("B", "K9", "1", "5", {2026, 3, 10}, "01");
        line("A", "K1", "100", "1", {2026, 4, 1}, "01");
        line("C", "K1", "1", "1", {2026, 3, 10}, "01");
        line("N", "K1", "4", "2", {2026, 3, 10}, "01");
    }
    void line(const char *sifrob, const char *kupdob, const char *kolicina, const char *npcena, QDate datum, const char *magacin)
    {
        db().exec(u"INSERT INTO fakstav (brdok, sifrob, magacin, datum, kupdob, kolicina, npcena, razduz) "
                  "VALUES ('000001', ?, ?, ?, ?, ?, ?, 'N')"_s,
                  {QString::fromLatin1(sifrob), QString::fromLatin1(magacin), datum, QString::fromLatin1(kupdob),
                   QString::fromLatin1(kolicina), QString::fromLatin1(npcena)});
    }
    QStringList build(const QString &proizvod)
    {
        QStringList out;
        for (const QVariantMap &r : lagerko::korpivo(db(), proizvod, {2026, 3, 1}, {2026, 3, 31})) {
            QStringList v;
            for (const char *f : {"kupdob", "sifrob", "kolicina", "pvrednost", "naziv", "pib", "mesec", "godina"}) {
                const QVariant x = r.value(QString::fromLatin1(f));
                // Decimals are printed by their own toString; the other values go through
                // QVariant's conversion.
                v << (x.userType() == qMetaTypeId<Decimal>() ? x.value<Decimal>().toString() : x.toString());
            }
            out << v.join(u'|');
        }
        return out;
    }
};

// One row per customer and article over the lines of every warehouse and
// razduz in the period; a customer the register lacks keeps empty fields;
// no manufacturer: the articles without one.
TEST_P(KorpivoTest, SalesPerCustomerAndArticle)
{
    EXPECT_EQ(build(u"PIV"_s).join(u", "_s).toStdString(),
              "K1|A|5|56|KAFANA SA VRLO DUGACKIM IMENOM|123456789|3|2026, K9|B|1|5|||0|0");
    // An empty manufacturer selects article N alone, 4 x 2 = 8, and doesn't mean all
    // manufacturers.
    EXPECT_EQ(build({}).join(u", "_s).toStdString(), "K1|N|4|8|KAFANA SA VRLO DUGACKIM IMENOM|123456789|3|2026");
}

INSTANTIATE_TEST_SUITE_P(Engines, KorpivoTest, testing::ValuesIn(testsupport::kDrivers), engineName);

// The order script through a stand-in interpreter that ends 0 or 1, and with
// the interpreter or the script missing.
TEST(OrderScript, IsRunAndItsEndTold)
{
    QTemporaryDir dir;
    lagerko::Settings s;
    s.glavni = dir.path();
    s.phpProgram = u"php"_s;
    s.skripteFolder = u"radi"_s;
    QDir(dir.path()).mkdir(u"radi"_s);
    // Writes a shell script that records its arguments in ran.txt and ends with the given code.
    // Each call overwrites the previous one. The file is closed before use, since Linux refuses to
    // execute a file still open for writing.
    const auto interpreter = [&](int exitCode) {
        QFile f(QDir(dir.path()).filePath(u"php"_s));
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("#!/bin/sh\necho \"$@\" > ran.txt\nexit %1\n").arg(exitCode).toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    interpreter(0);
    const QString script = QDir(dir.path()).filePath(u"radi/skini.php"_s);
    EXPECT_EQ(lagerko::runOrderScript(s), u"Skripta "_s + QDir::toNativeSeparators(script) + u" ne postoji"_s);
    // The temporary QFile creates an empty script and closes it at the end of the statement; its
    // content doesn't matter to the fake interpreter.
    QFile(script).open(QIODevice::WriteOnly);
    // An empty string stands for success; failures come back as a message.
    EXPECT_EQ(lagerko::runOrderScript(s), QString());
    QFile ran(QDir(dir.path()).filePath(u"ran.txt"_s));
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    // The script's full path is the only argument passed, and ran.txt turning up in glavni shows
    // that the process runs there.
    EXPECT_EQ(ran.readAll().trimmed(), script.toUtf8());
    interpreter(1);
    EXPECT_TRUE(lagerko::runOrderScript(s).endsWith(u"je zavrsio sa greskom (kod 1)"_s)) << lagerko::runOrderScript(s).toStdString();
    QFile::remove(QDir(dir.path()).filePath(u"php"_s));
    EXPECT_TRUE(lagerko::runOrderScript(s).endsWith(u"php ne postoji"_s));
}
