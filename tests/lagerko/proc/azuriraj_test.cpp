/*
 * Checks that azuriraj() rebuilds the stock figures of one warehouse in zalihe from the stored
 * document lines up to a given date. The fixture writes lines straight into the line tables, runs
 * the recompute and reads the stock table back, so rows that should stay as they were can be
 * compared along with the rebuilt ones. One test works from figures added up by hand, another
 * restates the algorithm in plain loops and compares the two on random data. The remaining tests
 * cover a refused warehouse and a run while another statement is still reading.
 */
#include "documentfixture.h"
#include "common/trade/recompute.h"

#include <map>
#include <random>

using core::Decimal;
using trade::azuriraj;

namespace {

const QDate kCutOff(2024, 6, 30);

// Figures are held as text of a fixed scale, so the defaulted comparison is exact and a mismatch
// prints readable numbers. Both sides must be formatted alike, because "15" and "15.000" are
// different strings here.
struct Stock {
    QString ukol, uvrednost, ikol, ivrednost, nabcen, procen, mpcena, prodato;
    bool operator==(const Stock &) const = default;
};

void PrintTo(const Stock &r, std::ostream *os)
{
    *os << QStringList{r.ukol, r.uvrednost, r.ikol, r.ivrednost, r.nabcen, r.procen, r.mpcena, r.prodato}
               .join(u' ')
               .toStdString();
}

// Brings short literals to the scales that rows() uses: 3 decimals for quantities, 2 for values
// and mpcena, 5 for nabcen and procen. "15" becomes "15.000" as a quantity and "15.00" as a value.
// A scale changed here has to be changed in rows() too.
Stock stock(const char *ukol, const char *uvrednost, const char *ikol, const char *ivrednost, const char *nabcen,
            const char *procen, const char *mpcena, const char *prodato)
{
    auto d = [](const char *v, int scale) { return Decimal::fromString(QString::fromLatin1(v)).toString(scale); };
    return {d(ukol, 3), d(uvrednost, 2), d(ikol, 3), d(ivrednost, 2), d(nabcen, 5), d(procen, 5), d(mpcena, 2), d(prodato, 3)};
}

class AzurirajTest : public DocumentFixture {
protected:
    // Stock rows as "magacin/sifra" -> figures.
    std::map<QString, Stock> rows()
    {
        std::map<QString, Stock> out;
        QSqlQuery q = db().exec(QStringLiteral("SELECT magacin, sifra, ukol, uvrednost, ikol, ivrednost, nabcen, procen, mpcena, "
                                               "prodato FROM zalihe"));
        // Reads the row the query currently stands on, so it may be called only after next() has
        // returned true.
        auto d = [&](int col, int scale) { return Decimal::fromVariant(q.value(col)).rounded(scale).toString(scale); };
        while (q.next())
            out[q.value(0).toString() + u'/' + q.value(1).toString()] = {d(2, 3), d(3, 2), d(4, 3), d(5, 2), d(6, 5), d(7, 5), d(8, 2), d(9, 3)};
        return out;
    }
    // Starts all figures at non-zero values, so a total that was not reset would show, and prices
    // that should be kept can be recognised as 7, 8 and 9.
    void stockRow(const char *magacin, const char *sifra)
    {
        insert("zalihe", {{"magacin", txt(magacin)}, {"sifra", txt(sifra)}, {"ukol", 50}, {"uvrednost", 500}, {"ikol", 5},
                          {"ivrednost", 55}, {"nabcen", 7}, {"procen", 8}, {"mpcena", 9}, {"prodato", 4}});
    }
    // A line of any line table; unnamed prices are 0.
    void line(const char *table, const char *magacin, const char *sifrob, QDate datum, const char *kolicina,
              const char *ncena = "0", const char *pcena = "0", const char *rabat = "0", const char *mpcena = nullptr,
              const char *magacinz = nullptr)
    {
        const QString t = QString::fromLatin1(table);
        // The tables differ in their columns: ifakstav and nivstav get no rabat, and nivstav no
        // pcena either. Names and values are appended in pairs and must stay in step, because the
        // values are bound to the question marks by position.
        const bool hasRabat = t != u"ifakstav" && t != u"nivstav";
        QStringList names{QStringLiteral("magacin"), QStringLiteral("sifrob"), QStringLiteral("datum"), QStringLiteral("kolicina"),
                          QStringLiteral("ncena")};
        QVariantList values{txt(magacin), txt(sifrob), datum, txt(kolicina), txt(ncena)};
        if (t != u"nivstav") {
            names << QStringLiteral("pcena");
            values << txt(pcena);
        }
        if (hasRabat) {
            names << QStringLiteral("rabat");
            values << txt(rabat);
        }
        if (mpcena) {
            names << QStringLiteral("mpcena");
            values << txt(mpcena);
        }
        if (magacinz) {
            names << QStringLiteral("magacinz");
            values << txt(magacinz);
        }
        db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(t, names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u',')),
                  values);
    }
    // One row serves both ends of a transfer: magacin is the warehouse the goods leave, magacinz
    // the one that receives them. The recompute of 01 counts it as an issue or a receipt,
    // depending on which column holds 01.
    void transfer(const char *from, const char *to, const char *sifrob, QDate datum, const char *kolicina,
                  const char *ncena, const char *pcena, const char *rabat = "0")
    {
        line("mskalkstav", from, sifrob, datum, kolicina, ncena, pcena, rabat, nullptr, to);
    }
    void agreesWithTheLineByLineAlgorithm(unsigned seed, bool inParts);
};

}  // namespace

TEST_P(AzurirajTest, RebuildsTheRowsOfOneWarehouseUpToTheDate)
{
    for (const char *m : {"01", "02", "03"})
        insert("magacin", {{"magacin", txt(m)}});
    for (const char *a : {"A", "B", "C", "E", "F"})
        insert("roba", {{"sifrob", txt(a)}});
    for (const char *a : {"A", "B", "C", "D", "F"})
        stockRow("01", a);
    stockRow("02", "A");

    // A: the costing stored last sets the prices (its ncena, already after
    // the rabat) although it is older; a
    // levelling moves the reference date past the transfer in.
    line("kalkstav", "01", "A", QDate(2024, 3, 1), "5", "110", "160", "0", "190");
    line("kalkstav", "01", "A", QDate(2024, 1, 10), "10", "100", "150", "10", "180");
    line("kalkstav", "01", "A", QDate(2024, 7, 15), "100", "1", "1", "0", "1");
    line("kalkstav", "02", "A", QDate(2024, 1, 1), "7", "5", "5", "0", "5");
    // Without this levelling the reference date would be 10 January, and the transfer of 20
    // January below would set the prices to 95 and 155.
    line("nivstav", "01", "A", QDate(2024, 2, 1), "0");
    line("nivstav", "01", "A", QDate(2024, 8, 1), "0");
    line("nivstav", "02", "A", QDate(2024, 5, 1), "0");
    transfer("02", "01", "A", QDate(2024, 1, 20), "2", "95", "155");
    transfer("03", "01", "A", QDate(2024, 2, 1), "1", "99", "199");  // on the reference date: no price
    // Adds 3 pieces and 3 x 90 = 270 to the issue side but nothing to prodato, which is why A ends
    // with 9 issued and 6 sold.
    transfer("01", "02", "A", QDate(2024, 4, 1), "3", "90", "150");
    // Corrections belong to the receipt side and keep their sign: this line and the lomstav line
    // bring the receipts of A down from 18 to 15 pieces and from 1839 to 1569.
    line("vrdstav", "01", "A", QDate(2024, 2, 10), "-1", "90");
    line("vrdstav", "02", "A", QDate(2024, 2, 10), "-4", "90");
    line("lomstav", "01", "A", QDate(2024, 2, 11), "-2", "90");
    line("lomstav", "03", "A", QDate(2024, 2, 11), "-1", "90");
    // Valued at ncena, so 3 x 90 = 270 and not 3 x 200. The issues from ifakstav to kalostav are
    // valued at pcena: 150 + 300 - 150 + 90 = 390. With the 270 of the transfer out that makes
    // 930.
    line("fakstav", "01", "A", QDate(2024, 4, 2), "3", "90", "200");
    line("fakstav", "01", "A", QDate(2024, 7, 1), "50", "90", "200");
    line("fakstav", "02", "A", QDate(2024, 4, 2), "9", "90", "200");
    line("ifakstav", "01", "A", QDate(2024, 4, 3), "1", "80", "150");
    line("revstav", "01", "A", QDate(2024, 4, 4), "2", "80", "150");
    line("vrkstav", "01", "A", QDate(2024, 4, 5), "-1", "80", "150");
    line("kalostav", "01", "A", QDate(2024, 4, 6), "1", "80", "90");
    // B: received only by transfers; the one stored last sets the prices, no retail price.
    transfer("03", "01", "B", QDate(2024, 2, 1), "4", "50", "70");
    // The rabat lowers the stock price but not the value: nabcen becomes 60 less 10 % = 54, while
    // the receipts are worth 4 x 50 + 1 x 60 = 260.
    transfer("02", "01", "B", QDate(2024, 3, 1), "1", "60", "80", "10");
    // C: nothing received: the prices stay.
    line("fakstav", "01", "C", QDate(2024, 5, 5), "2", "10", "12");
    // D is not in the goods register, E has no row in the warehouse.
    line("kalkstav", "01", "D", QDate(2024, 1, 1), "3", "10", "10", "0", "10");
    line("kalkstav", "01", "E", QDate(2024, 1, 1), "3", "10", "10", "0", "10");
    // F: a costing without purchase price takes it from a transfer in.
    line("kalkstav", "01", "F", QDate(2024, 5, 1), "1", "0", "30", "0", "36");
    // Dated before the costing, so it does not replace the procen of 30. It supplies nabcen alone,
    // because the costing left that at zero.
    transfer("02", "01", "F", QDate(2024, 4, 1), "1", "40", "45");

    ASSERT_TRUE(azuriraj(s, QStringLiteral("01"), kCutOff));
    EXPECT_EQ(s.m.magacin, QStringLiteral("01   "));
    EXPECT_TRUE(ui.messages.empty());
    const Stock untouched = stock("50", "500", "5", "55", "7", "8", "9", "4");
    // The whole table is compared, so 01/E must not appear: a costing line may not create a stock
    // row. 01/D keeps its start values in spite of its costing line. The receipts of 01/A are
    // worth 550 + 1000 + 190 + 99 - 90 - 180 = 1569.
    const std::map<QString, Stock> expected{
        {QStringLiteral("01/A"), stock("15", "1569", "9", "930", "100", "150", "180", "6")},
        {QStringLiteral("01/B"), stock("5", "260", "0", "0", "54", "80", "0", "0")},
        {QStringLiteral("01/C"), stock("0", "0", "2", "20", "7", "8", "9", "2")},
        {QStringLiteral("01/D"), untouched},
        {QStringLiteral("01/F"), stock("2", "40", "0", "0", "40", "30", "36", "0")},
        {QStringLiteral("02/A"), untouched},
    };
    EXPECT_EQ(rows(), expected);

    // Before every document: nothing received or issued.
    ASSERT_TRUE(azuriraj(s, QStringLiteral("01"), QDate(2023, 12, 31)));
    // Quantities and values fall to zero, but the prices of the previous run stay, since with
    // nothing received there is no line to take new ones from.
    EXPECT_EQ(rows()[QStringLiteral("01/A")], stock("0", "0", "0", "0", "100", "150", "180", "0"));
}

TEST_P(AzurirajTest, AWarehouseThatIsNotThereIsRefused)
{
    insert("magacin", {{"magacin", txt("01")}});
    insert("magacin", {{"magacin", txt("")}});  // a blank code row does not make a blank box acceptable
    insert("roba", {{"sifrob", txt("A")}});
    // Gives the blank warehouse a stock row of its own, so a recompute that let the blank code
    // through would change something the last check can see.
    stockRow("", "A");
    stockRow("01", "A");
    for (const char *box : {"", "     ", "09"}) {
        SCOPED_TRACE(box);
        ui.messages.clear();
        EXPECT_FALSE(azuriraj(s, QString::fromLatin1(box), kCutOff));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0], std::make_pair(QStringLiteral("Poruka!!!!"), QStringLiteral("Zao mi je ali takav magacin ne postoji")));
    }
    for (const auto &[key, figures] : rows())
        EXPECT_EQ(figures, stock("50", "500", "5", "55", "7", "8", "9", "4")) << key.toStdString();
}

// A statement still reading on the recompute's own connection keeps SQLite
// from dropping the work tables: the recompute neither waits for itself nor
// fails, and the next run finds the tables it left.
TEST_P(AzurirajTest, AStatementOpenOnItsConnectionIsNoLock)
{
    insert("magacin", {{"magacin", txt("01")}});
    // Two articles are needed: after the first next() the reading statement is then still in the
    // middle of its result and stays open during both runs.
    for (const char *a : {"A", "B"})
        insert("roba", {{"sifrob", txt(a)}});
    stockRow("01", "A");
    line("kalkstav", "01", "A", QDate(2024, 3, 1), "2.5", "10.33333", "12", "0", "15");
    ui.onRetryLock = [] { return false; };  // a lock box would give up
    QSqlQuery reading = db().exec(QStringLiteral("SELECT sifrob FROM roba ORDER BY sifrob"));
    ASSERT_TRUE(reading.next());
    // The second run meets the work tables left by the first and must give the same figures. 2.5 x
    // 10.33333 is 25.833325, kept as 25.83, while nabcen keeps its five decimals.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(azuriraj(s, QStringLiteral("01"), kCutOff));
        EXPECT_TRUE(ui.lockTexts.empty());
        EXPECT_EQ(rows()[QStringLiteral("01/A")], stock("2.5", "25.83", "0", "0", "10.33333", "12", "15", "0"));
    }
    ASSERT_TRUE(reading.next());
}

// The recompute against the algorithm line by line, on random containers:
// each line valued as the postings value it, rounded line by line.
TEST_P(AzurirajTest, AgreesWithTheLineByLineAlgorithm)
{
    for (unsigned seed = 20240630; seed < 20240630 + 8; ++seed) {
        SCOPED_TRACE(seed);
        for (const char *t : {"magacin", "roba", "zalihe", "kalkstav", "nivstav", "mskalkstav", "vrdstav", "lomstav",
                              "fakstav", "ifakstav", "revstav", "vrkstav", "kalostav", "zagrev"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        agreesWithTheLineByLineAlgorithm(seed, seed % 2 == 1);
        // A failed ASSERT returns only from the helper, so the loop has to ask for the failure and
        // stop by itself.
        if (HasFatalFailure())
            return;
    }
}

// Fills the tables with random rows, works out the expected figures in plain loops over the loaded
// lines, then runs azuriraj() and compares. The loops state the rules a second time, so a rule
// changed on purpose in the recompute has to be changed here as well.
void AzurirajTest::agreesWithTheLineByLineAlgorithm(unsigned seed, bool inParts)
{
    std::mt19937 rnd(seed);
    // The sequence of mt19937 is fixed by the standard and the remainder keeps it so, which the
    // standard distributions do not promise. A seed therefore gives the same data on every
    // platform.
    auto pick = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
    const QStringList warehouses{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
    QStringList articles;
    for (int i = 1; i <= 8; ++i)
        articles << QStringLiteral("A%1").arg(i);
    for (const QString &m : warehouses)
        insert("magacin", {{"magacin", m}});
    for (int i = 0; i < 7; ++i)  // A8 is not in the goods register
        insert("roba", {{"sifrob", articles[i]}});
    // So many more articles between them that the recompute parts the codes
    // into ranges (of about 5,000 articles), with a part beginning at an
    // article that has lines.
    if (inParts)
        for (const char *between : {"A2x", "A4x", "A6x"})
            db().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 10000 UNION ALL SELECT i + 1 FROM n WHERE i < 14999) "
                                     "INSERT INTO roba (sifrob) SELECT ? || CAST(i AS VARCHAR(5)) FROM n"),
                      {QString::fromLatin1(between)});
    for (const QString &m : warehouses)
        for (const QString &a : articles)
            if (pick(5) != 0)
                insert("zalihe", {{"magacin", m}, {"sifra", a}, {"ukol", 1}, {"nabcen", 3}, {"procen", 4}, {"mpcena", 5}});

    // Prices of up to five decimals and quantities of up to three, so line values need rounding.
    auto price = [&] {
        switch (pick(4)) {
        case 0: return QStringLiteral("0");
        case 1: return QStringLiteral("%1.%2").arg(pick(200)).arg(pick(100000), 5, 10, QChar(u'0'));
        default: return QStringLiteral("%1.%2").arg(pick(200)).arg(pick(100), 2, 10, QChar(u'0'));
        }
    };
    // About one date in twenty is null, and such a line must count nowhere. The others run from
    // the first to the last day of 2024, a leap year with 366 days, so roughly half of them lie
    // after the cut-off.
    auto date = [&] { return pick(20) == 0 ? QVariant(QMetaType::fromType<QDate>()) : QVariant(QDate(2024, 1, 1).addDays(pick(366))); };
    const char *rabate[] = {"0", "10", "25", "100"};
    for (const char *table : {"kalkstav", "nivstav", "mskalkstav", "vrdstav", "lomstav", "fakstav", "ifakstav", "revstav",
                              "vrkstav", "kalostav"}) {
        const QString t = QString::fromLatin1(table);
        for (int i = 0; i < 60; ++i) {
            const QString m = warehouses[pick(3)];
            const QString a = articles[pick(8)];
            const QVariant kol = pick(3) == 0 ? QStringLiteral("%1.%2").arg(pick(10)).arg(pick(1000), 3, 10, QChar(u'0'))
                                              : QString::number(pick(13) - 2);
            if (t == u"nivstav")
                insert(table, {{"magacin", m}, {"sifrob", a}, {"datum", date()}});
            else if (t == u"kalkstav")
                insert(table, {{"magacin", m}, {"sifrob", a}, {"datum", date()}, {"kolicina", kol}, {"ncena", price()},
                               {"rabat", txt(rabate[pick(4)])}, {"pcena", price()}, {"mpcena", price()}});
            else if (t == u"mskalkstav")
                insert(table, {{"magacin", m}, {"magacinz", warehouses[pick(3)]}, {"sifrob", a}, {"datum", date()},
                               {"kolicina", kol}, {"ncena", price()}, {"rabat", txt(rabate[pick(4)])}, {"pcena", price()}});
            else
                insert(table, {{"magacin", m}, {"sifrob", a}, {"datum", date()}, {"kolicina", kol}, {"ncena", price()},
                               {"pcena", price()}, {"brdok", QStringLiteral("00000%1").arg(pick(6))}});
        }
    }
    // Loans 1 to 5 have headers: 1 not taken over, 2 taken over long ago
    // (no date kept), 3 to 5 taken over by a note of some date.
    std::map<QString, QDate> handedOver;  // a null date: always
    for (int n = 1; n <= 5; ++n) {
        const QString brdok = QStringLiteral("00000%1").arg(n);
        const QVariant datint = n >= 3 ? date() : QVariant(QMetaType::fromType<QDate>());
        insert("zagrev", {{"brdok", brdok}, {"oznaka", n == 1 ? QString() : QStringLiteral("D")}, {"datint", datint}});
        if (n >= 2)
            handedOver[brdok] = datint.toDate();
    }

    struct Line {
        QString magacin, magacinz, sifrob, brdok;
        QDate datum;
        Decimal kolicina, ncena, rabat, pcena, mpcena;
    };
    // Brings tables with different columns to one shape by selecting constants for the rest. ORDER
    // BY id is essential, because the price rules below go by the line stored last and not by the
    // latest date.
    auto load = [&](const char *table) {
        const QString t = QString::fromLatin1(table);
        const QString magacinz = t == u"mskalkstav" ? QStringLiteral("magacinz") : QStringLiteral("''");
        const QString prices = t == u"nivstav" ? QStringLiteral("0, 0, 0, 0, 0")
                             : t == u"kalkstav" ? QStringLiteral("kolicina, ncena, rabat, pcena, mpcena")
                             : t == u"mskalkstav" ? QStringLiteral("kolicina, ncena, rabat, pcena, 0")
                                                  : QStringLiteral("kolicina, ncena, 0, pcena, 0");
        std::vector<Line> out;
        QSqlQuery q = db().exec(QStringLiteral("SELECT magacin, %1, sifrob, datum, %2, brdok FROM %3 ORDER BY id").arg(magacinz, prices, t));
        while (q.next())
            out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(9).toString(),
                           q.value(3).toDate(), Decimal::fromVariant(q.value(4)), Decimal::fromVariant(q.value(5)),
                           Decimal::fromVariant(q.value(6)), Decimal::fromVariant(q.value(7)), Decimal::fromVariant(q.value(8))});
        return out;
    };
    std::map<QString, std::vector<Line>> lines;
    for (const char *table : {"kalkstav", "nivstav", "mskalkstav", "vrdstav", "lomstav", "fakstav", "ifakstav", "revstav",
                              "vrkstav", "kalostav"})
        lines[QString::fromLatin1(table)] = load(table);

    for (const QString &w : {QStringLiteral("02"), QStringLiteral("01")}) {
        SCOPED_TRACE(w.toStdString());
        // Starts from the table as it stands, so rows of the other warehouses and of A8, which the
        // loop leaves alone, must come out of the recompute unchanged.
        std::map<QString, Stock> expected = rows();
        for (int i = 0; i < 7; ++i) {
            const QString &a = articles[i];
            const QString key = w + u'/' + a;
            if (!expected.count(key))
                continue;
            // A null date has to be ruled out on its own, because an invalid QDate sorts before
            // the valid ones and would pass the cut-off test.
            auto qualifies = [&](const Line &l) { return l.sifrob == a && l.datum.isValid() && l.datum <= kCutOff; };
            Decimal uk, uv, ik, iv, sold, nab, pro, mp;
            QDate ref(2000, 1, 1);
            for (const Line &l : lines[QStringLiteral("kalkstav")])
                if (qualifies(l) && l.magacin == w) {
                    uk += l.kolicina;
                    uv += (l.kolicina * l.ncena).rounded(2);
                    nab = l.ncena;
                    pro = l.pcena;
                    mp = l.mpcena;
                    ref = l.datum;
                }
            // A levelling can move the reference date forward but not back, and changes no price
            // itself. Transfers dated up to and including that day can then no longer replace the
            // prices.
            for (const Line &l : lines[QStringLiteral("nivstav")])
                if (qualifies(l) && l.magacin == w && l.datum >= ref)
                    ref = l.datum;
            for (const Line &l : lines[QStringLiteral("mskalkstav")])
                if (qualifies(l) && l.magacinz == w) {
                    uk += l.kolicina;
                    uv += (l.kolicina * l.ncena).rounded(2);
                    const Decimal net = l.ncena * (Decimal(1) - l.rabat / Decimal(100));
                    // Transfers do not move ref, so among several later ones the last stored sets
                    // the prices, not the newest. A purchase price that is still 0 afterwards is
                    // filled by the next transfer, even one dated before ref.
                    if (l.datum > ref) {
                        nab = net;
                        pro = l.pcena;
                    }
                    if (nab.isZero())
                        nab = net;
                }
            for (const char *t : {"vrdstav", "lomstav"})
                for (const Line &l : lines[QString::fromLatin1(t)])
                    if (qualifies(l) && l.magacin == w) {
                        uk += l.kolicina;
                        uv += (l.kolicina * l.ncena).rounded(2);
                    }
            Stock &r = expected[key];
            r.ukol = uk.toString(3);
            r.uvrednost = uv.toString(2);
            // The test is on the received sum, not on the number of lines: receipts of 2 and -2
            // also leave the old prices in place.
            if (!uk.isZero()) {
                r.nabcen = nab.toString(5);
                r.procen = pro.toString(5);
                r.mpcena = mp.toString(2);
            }
            for (const Line &l : lines[QStringLiteral("fakstav")])
                if (qualifies(l) && l.magacin == w) {
                    ik += l.kolicina;
                    iv += (l.kolicina * l.ncena).rounded(2);
                    sold += l.kolicina;
                }
            // a loan's lines hold no stock from the day a note took it over
            auto holds = [&](const char *t, const Line &l) {
                const auto it = handedOver.find(l.brdok);
                // The table is checked too, because the same numbers occur in other tables, where
                // they are not loans. For revstav, a loan taken over after the cut-off still
                // counts, one taken over on that day or earlier does not, and one with a null date
                // counts at no cut-off.
                return qstrcmp(t, "revstav") != 0 || it == handedOver.end() || (it->second.isValid() && it->second > kCutOff);
            };
            for (const char *t : {"ifakstav", "revstav", "vrkstav", "kalostav"})
                for (const Line &l : lines[QString::fromLatin1(t)])
                    if (qualifies(l) && l.magacin == w && holds(t, l)) {
                        ik += l.kolicina;
                        iv += (l.kolicina * l.pcena).rounded(2);
                        sold += l.kolicina;
                    }
            // Transfers out are issues at ncena but not sales. When both warehouses of a line are
            // the same, it was counted as a receipt above and is counted here as well.
            for (const Line &l : lines[QStringLiteral("mskalkstav")])
                if (qualifies(l) && l.magacin == w) {
                    ik += l.kolicina;
                    iv += (l.kolicina * l.ncena).rounded(2);
                }
            r.ikol = ik.toString(3);
            r.ivrednost = iv.toString(2);
            r.prodato = sold.toString(3);
        }
        ASSERT_TRUE(azuriraj(s, w, kCutOff));
        ASSERT_EQ(rows(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, AzurirajTest, testing::ValuesIn(testsupport::kDrivers), engineName);
