/*
 * Fills stock, article and sales tables and compares the lists computed from them as short lines
 * of text. The count list comes from popisne. The order worksheet is built up by repeated poruci
 * calls on one list, written back by zapamtiPorudzbinu and exported to a spreadsheet that is read
 * back. SisterFirms adds two more databases in a shared folder, which must exist before
 * Sestre::open, and upolag then sets their stock and sales beside this firm's.
 */
#include "../documentfixture.h"
#include "../sheetreadback.h"
#include "lagerko/proc/izvoz.h"
#include "lagerko/proc/stock/countlist.h"
#include "lagerko/proc/stock/ordering.h"
#include "lagerko/proc/stock/upolag.h"

#include <QDir>
#include <QTemporaryDir>

using namespace lagerko;
using namespace Qt::StringLiterals;

// Failure messages show texts as text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

class CountListsTest : public DocumentFixture {
protected:
    // The period of the worksheet, both days included; d2 plus one day is the first date outside
    // it.
    const QDate d1{2024, 5, 6}, d2{2024, 5, 7};

    // The name is built from the code, so an expected line shows whether the article was found:
    // "ROBA A" for A, an empty name for a stock row without an article.
    void article(const char *sifrob, const char *proizvod, const char *grupa = "0102")
    {
        insert("roba", {{"sifrob", txt(sifrob)}, {"naziv", u"ROBA "_s + QString::fromLatin1(sifrob)}, {"jm", txt("kom")},
                        {"proizvod", txt(proizvod)}, {"grupa", txt(grupa)}});
    }
    // Stock is ukol less ikol, and it may go below zero: 1 received and 3 issued give -2, worth
    // -20 at the default price of 10. The purchase price is fixed at 7 and staro at 5.
    void stock(const char *magacin, const char *sifra, int ukol, int ikol, const char *procen = "10")
    {
        insert("zalihe", {{"magacin", txt(magacin)}, {"sifra", txt(sifra)}, {"ukol", ukol}, {"ikol", ikol},
                          {"procen", txt(procen)}, {"nabcen", txt("7")}, {"staro", 5}, {"prodato", ikol}});
    }
    // All sales carry the same document number; the tests tell them apart by warehouse, date,
    // quantity and razduz.
    void sale(const char *magacin, const char *sifrob, const QDate &datum, int kolicina, const char *razduz = "D")
    {
        insert("fakstav", {{"magacin", txt(magacin)}, {"brdok", txt("000001")}, {"sifrob", txt(sifrob)}, {"datum", datum},
                           {"kolicina", kolicina}, {"razduz", txt(razduz)}});
    }
    static QString line(const StockListRow &r)
    {
        return QStringLiteral("%1 %2 %3 %4 %5 %6").arg(r.rb).arg(r.sifrob, r.naziv, r.kolicina.toString(3), r.dpcen.toString(2), r.ncen.toString(2));
    }
    static QString line(const PoruciRow &r)
    {
        return QStringLiteral("%1 %2 %3 %4 %5").arg(r.sifrob, r.ukolicina.toString(0), r.ikolicina.toString(0), r.kolicina.toString(0), r.ncena.toString(0));
    }
    // The row type picks the matching line overload, so both lists are compared through the same
    // helper.
    template <class Row>
    static QStringList lines(const QList<Row> &rows)
    {
        QStringList out;
        for (const Row &r : rows)
            out << line(r);
        return out;
    }
};

// Rows are inserted out of order to show that the list sorts by code and numbers the rows
// afterwards. The filtered call passes the warehouse with trailing blanks, which must find the
// same rows.
TEST_P(CountListsTest, EveryStockRowOfTheWarehouseNegativeToo)
{
    article("A", "1");
    article("C", "1");
    stock("01", "C", 0, 0);
    stock("01", "A", 1, 3);      // negative stock, negative value
    stock("01", "B", 4, 4);      // received and sold out; no article
    stock("02", "A", 9, 0);
    EXPECT_EQ(lines(popisne(db(), u"01"_s, false, true)),
              (QStringList{u"1 A ROBA A -2.000 -20.00 7.00"_s, u"2 B  0.000 0.00 7.00"_s, u"3 C ROBA C 0.000 0.00 7.00"_s}));
    // "Samo roba sa prometom" drops only what never moved; below level 10 no purchase price
    EXPECT_EQ(lines(popisne(db(), u"01   "_s, true, false)),
              (QStringList{u"1 A ROBA A -2.000 -20.00 0.00"_s, u"2 B  0.000 0.00 0.00"_s}));
    // An empty warehouse code gives an empty list, not the rows of all warehouses.
    EXPECT_TRUE(popisne(db(), u""_s, false, true).isEmpty());
}

TEST_P(CountListsTest, TheWorksheetOfAManufacturer)
{
    article("A", "000001");
    article("B", "000001");
    article("C", "000002");
    stock("01", "A", 10, 3);
    stock("02", "B", 8, 1);  // no stock row of 01
    // A has its only stock row in 01, so the update needs no warehouse.
    db().exec(u"UPDATE zalihe SET poruceno = 4 WHERE sifra = 'A'"_s);
    sale("01", "A", d1, 2);
    sale("02", "A", d2, 1);                 // every warehouse
    sale("01", "A", d2.addDays(1), 50);     // after the period
    sale("01", "A", d1, 60, "N");           // not issued from stock

    QList<PoruciRow> sheet;
    poruci(db(), sheet, u"000001"_s, u"01"_s, d1, d2);
    // For A: 2 + 1 = 3 sold in the period over both warehouses, 10 - 3 = 7 in stock in 01, and
    // poruceno 4 at the end. B is listed because of its manufacturer, but with zeros, since its
    // stock lies in 02.
    EXPECT_EQ(lines(sheet), (QStringList{u"A 3 7 8 4"_s, u"B 0 0 0 0"_s}));
    // the same manufacturer again adds nothing; another one below
    poruci(db(), sheet, u"000001"_s, u"01"_s, d1, d2);
    poruci(db(), sheet, u"000002"_s, u"01"_s, d1, d2);
    EXPECT_EQ(lines(sheet), (QStringList{u"A 3 7 8 4"_s, u"B 0 0 0 0"_s, u"C 0 0 0 0"_s}));

    // "Zapamti" then a new build shows the quantities kept; a row without a stock row is passed over
    sheet[0].ncena = core::Decimal(6);
    // B gets a quantity too, though 01 has no stock row to keep it in. Saving must still return
    // true.
    sheet[1].ncena = core::Decimal(2);
    ASSERT_TRUE(zapamtiPorudzbinu(s, u"01"_s, sheet));
    // Compared as a number, so the way an engine writes the stored decimal does not matter.
    EXPECT_EQ(text(u"SELECT poruceno FROM zalihe WHERE magacin = '01' AND sifra = 'A'"_s).toDouble(), 6);
    // Counts over all warehouses: no row is created for B in 01, and its row in 02 is not used
    // instead.
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM zalihe WHERE sifra = 'B' AND poruceno <> 0"_s), u"0"_s);
    QList<PoruciRow> next;
    poruci(db(), next, u"000001"_s, u"01   "_s, d1, d2);
    EXPECT_EQ(lines(next), (QStringList{u"A 3 7 8 6"_s, u"B 0 0 0 0"_s}));
}

TEST_P(CountListsTest, TheWorksheetsTwoExports)
{
    // One row for each outcome: A has an ordered quantity and sales, B only sales, C neither. The
    // order export keeps A, the sales export keeps A and B, and C's stock of 9 brings it into
    // neither.
    QList<PoruciRow> sheet{{u"A"_s, u"ROBA A"_s, core::Decimal(3), {}, {}, core::Decimal(2)},
                           {u"B"_s, u"ROBA B"_s, core::Decimal(5), {}, {}, {}},
                           {u"C"_s, u"ROBA C"_s, {}, core::Decimal(9), {}, {}}};
    const data::Table &fields = s.scratch->schema().at(u"poruci"_s);
    QTemporaryDir dir;
    const QStringList names{u"sifrob"_s, u"nazrob"_s, u"ukolicina"_s, u"ncena"_s};
    // Goes the whole way of an export: choose the rows, turn them into values, pick the named
    // columns, write the file, read it back. Both exports use the same file name, so each is read
    // before the next is written.
    const auto sheetOf = [&](bool sales) {
        const auto [columns, values] = exchange::sheetRows(fields, names, poruciRows(poruciExport(sheet, sales)));
        return readBack(izvezi(dir.path(), u"poruci"_s, columns, values));
    };
    EXPECT_EQ(sheetOf(false), (QStringList{u"sifrob,nazrob,ukolicina,ncena"_s, u"sifrob=A nazrob=ROBA A ukolicina=3 ncena=2"_s}));
    // B's ordered quantity arrives as a written 0. An empty cell would be missing from the line,
    // because readBack leaves those out.
    EXPECT_EQ(sheetOf(true), (QStringList{u"sifrob,nazrob,ukolicina,ncena"_s, u"sifrob=A nazrob=ROBA A ukolicina=3 ncena=2"_s,
                                          u"sifrob=B nazrob=ROBA B ukolicina=5 ncena=0"_s}));
}

// Two sister firms' databases on a share, as the settings name them.
class SisterFirms : public CountListsTest {
protected:
    QTemporaryDir share;

    SisterFirms()
    {
        // Set directly in the session; the sister helper below lays its files out to match: share,
        // sister's folder, year, korvan.sqlite.
        s.settings.glavni = share.path();
        s.settings.sestreDeljeno = share.path();
        s.settings.sestraCro = u"korvancro"_s;
        s.settings.sestraBih = u"korvanbih"_s;
        s.settings.sestreGodina = u"2007"_s;
    }
    // A sister database with `articles` (code, group) and stock rows (code, ukol, ikol).
    void sister(const QString &folder, std::initializer_list<std::pair<const char *, const char *>> articles,
                std::initializer_list<std::tuple<const char *, int, int>> stocks)
    {
        // SQLite creates a missing file but not a missing folder.
        QDir(share.path()).mkpath(folder + u"/2007"_s);
        data::ConnectionParams p;
        p.file = share.filePath(folder + u"/2007/korvan.sqlite"_s);
        // Local to the helper, so the file is closed again before Sestre opens it. Only the file
        // is set in the parameters, which keeps the sisters file databases whatever engine the
        // test runs on.
        data::Database sdb(p);
        sdb.install(data::Schema::load(u"korvan"_s));
        for (const auto &[code, grupa] : articles)
            insert(sdb, "roba", {{"sifrob", txt(code)}, {"naziv", folder + u' ' + QString::fromLatin1(code)}, {"grupa", txt(grupa)}});
        for (const auto &[code, ukol, ikol] : stocks)
            insert(sdb, "zalihe", {{"magacin", txt("01")}, {"sifra", txt(code)}, {"ukol", ukol}, {"ikol", ikol}});
    }
    // Three figures for each firm, in the order presence, stock, sales; first this firm, then the
    // two sisters.
    QStringList compare(const Sestre &sestre, const char *grupa)
    {
        QStringList out;
        for (const QVariantMap &r : upolag(db(), sestre, QString::fromLatin1(grupa))) {
            QStringList cells{r.value(u"sifra"_s).toString(), r.value(u"naziv"_s).toString()};
            for (const char *f : {"scg", "kolscg", "proscg", "cro", "kolcro", "procro", "bih", "kolbih", "probih"})
                cells << core::Decimal::fromVariant(r.value(QString::fromLatin1(f))).toString(0);
            out << cells.join(u'|');
        }
        return out;
    }
};

TEST_P(SisterFirms, StockAndSalesHereAndInBothSisters)
{
    article("A", "1", "0102");
    article("B", "1", "0102");
    article("Z", "1", "0103");
    stock("01", "A", 10, 4);
    // Group 0102 here takes in the sisters' 0201, 0205 and 0207 but not 0301: their first two
    // digits match the last two here. X has group 9999 in korvanbih and is still shown there, as
    // it comes in through korvancro, which also gives the name.
    sister(u"korvancro"_s, {{"A", "0201"}, {"X", "0207"}, {"Y", "0301"}}, {{"A", 5, 2}, {"X", 3, 1}});
    sister(u"korvanbih"_s, {{"X", "9999"}, {"W", "0205"}}, {{"X", 7, 6}, {"W", 1, 0}});
    const Sestre sestre = Sestre::open(s.settings);
    // For A the stock is 10 - 4 = 6 and the sales figure 9 equals ikol 4 plus staro 5. In
    // korvancro it is 5 - 2 = 3 with 2 sold, as no staro is set there.
    EXPECT_EQ(compare(sestre, "0102"), (QStringList{
                                           u"A|ROBA A|1|6|9|1|3|2|0|0|0"_s,
                                           u"B|ROBA B|1|0|0|0|0|0|0|0|0"_s,
                                           u"W|korvanbih W|0|0|0|0|0|0|1|1|0"_s,
                                           // in both sisters, not among this firm's goods of the group
                                           u"X|korvancro X|0|0|0|1|2|1|1|1|6"_s,
                                       }));
    EXPECT_TRUE(compare(sestre, "").isEmpty());
}

TEST_P(SisterFirms, AMissingSisterIsNamedAndNothingStaysOpen)
{
    // One sister is present, so the message must name the other.
    sister(u"korvancro"_s, {}, {});
    try {
        Sestre::open(s.settings);
        FAIL() << "opened without korvanbih";
    } catch (const core::AppError &e) {
        EXPECT_TRUE(e.message().contains(u"BIH"_s)) << e.message().toStdString();
    }
    // a file there that is no database of goods
    QDir(share.path()).mkpath(u"korvanbih/2007"_s);
    // The file exists this time, so opening has to look at its content and not merely at the path.
    testsupport::writeFile(share.filePath(u"korvanbih/2007/korvan.sqlite"_s), u"nije baza"_s);
    EXPECT_THROW(Sestre::open(s.settings), core::AppError);
    // read only: the sister's file is not written
    const QString cro = share.filePath(u"korvancro/2007/korvan.sqlite"_s);
    // Taken before the read-only connection is opened, so that opening it counts as a possible
    // write as well.
    const QDateTime before = QFileInfo(cro).lastModified();
    data::ConnectionParams p;
    p.file = cro;
    data::Database ro(p, data::Database::Mode::ReadOnly);
    EXPECT_THROW(ro.exec(u"INSERT INTO roba (sifrob) VALUES ('Q')"_s), data::DbError);
    EXPECT_EQ(QFileInfo(cro).lastModified(), before);
}

INSTANTIATE_TEST_SUITE_P(Engines, CountListsTest, testing::ValuesIn(testsupport::kDrivers), engineName);
// An instantiation covers only the tests of the named fixture; the derived one needs its own.
INSTANTIATE_TEST_SUITE_P(Engines, SisterFirms, testing::ValuesIn(testsupport::kDrivers), engineName);

}  // namespace
