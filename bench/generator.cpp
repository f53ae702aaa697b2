/*
 * Fills empty databases with invented but consistent trade and workshop data for the benchmarks.
 * Both generators draw from a random engine seeded by the size, write the master tables first and
 * then documents with their lines, and add up header amounts from those lines. Rows pass through
 * BatchInsert, which gathers them into large INSERT statements and has to be flushed before the
 * commit. Amounts are kept as whole numbers in small units and become decimal text when a row is
 * built, so no floating-point rounding gets in. After the commit the planner statistics are
 * refreshed.
 */
#include "generator.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <random>

namespace bench {
namespace {

// Values bound in one statement: the drivers rewrite a statement's
// placeholders at a cost that grows faster than their number.
constexpr int kPlaceholders = 1000;

// Multi-row INSERT of one table, prepared once per batch size, so a large
// container is written in few statements on both engines. Call flush() at the end.
class BatchInsert {
public:
    // The row count per statement follows from the columns: 5 columns give 1000 / 5 = 200 rows,
    // and the 22 of nalozi give 45 rows with 990 values. A table wider than the limit would still
    // get one row. full_ is prepared here, so the table must already exist.
    BatchInsert(data::Database &db, const QString &table, const QStringList &columns)
        : db_(db), table_(table), columns_(columns), batch_(std::max<int>(1, kPlaceholders / int(columns.size()))),
          full_(db.handle())
    {
        full_.prepare(sql(batch_));
    }
    // A row needs one value per column, in the order of the columns given to the constructor. The
    // values are strung together without row borders, and the test is for equality, so a row of
    // another length would shift the following ones and could step past the full size.
    void add(const QVariantList &row)
    {
        pending_ << row;
        if (pending_.size() == batch_ * columns_.size()) {
            run(full_);
            pending_.clear();
        }
    }

    // Writes what does not fill a batch. With 5 columns, 450 rows go out as two full statements of
    // 200 and one of 50 from here. The shorter statement has its own query, so full_ stays
    // prepared and more rows may follow.
    void flush()
    {
        if (pending_.isEmpty())
            return;
        QSqlQuery rest(db_.handle());
        rest.prepare(sql(static_cast<int>(pending_.size() / columns_.size())));
        run(rest);
        pending_.clear();
    }

private:
    // Two rows of three columns give VALUES (?,?,?),(?,?,?).
    QString sql(int rows) const
    {
        const QString one = u'(' + QStringList(columns_.size(), QStringLiteral("?")).join(u',') + u')';
        return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
            .arg(table_, columns_.join(u','), QStringList(rows, one).join(u','));
    }
    // Values are bound by position, in the order they were added. exec() starts the positions
    // over, which lets full_ be bound again for the next batch. A failure throws, so the generator
    // is left before its commit.
    void run(QSqlQuery &q)
    {
        for (const QVariant &v : std::as_const(pending_))
            q.addBindValue(v);
        if (!q.exec())
            throw data::DbError(q.lastError().text(), q.lastQuery(), false, 1);
    }

    data::Database &db_;
    QString table_;
    QStringList columns_;
    // Rows in one full statement; full_ is prepared for exactly this many.
    int batch_;
    QSqlQuery full_;
    // Values waiting to be written, row after row; between calls there are fewer than batch_ rows
    // of them.
    QVariantList pending_;
};

// An amount in cents as stored: "1234.05".
QString cents(long long c)
{
    // The cents are padded to two digits, so 123405 gives 1234 and 05, not 1234.5. The amount must
    // not be negative, since the remainder would then carry a sign of its own.
    return QStringLiteral("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QChar(u'0'));
}

// Pads but does not cut: code(42, 6) is "000042", while code(12345, 4) stays "12345". A caller
// with a fixed width has to keep the number within it.
QString code(int n, int width)
{
    return QString::number(n).rightJustified(width, u'0');
}

// An amount in millionths as stored: "12.340500".
QString micros(long long m)
{
    // Works like cents() with six decimals: 12340500 splits into 12 and 340500.
    return QStringLiteral("%1.%2").arg(m / 1000000).arg(m % 1000000, 6, 10, QChar(u'0'));
}

// Goods groups and manufacturers of the report data.
constexpr int kGroups = 120, kManufacturers = 250;
// The busy customers of the report data: one invoice in ten is theirs.
constexpr int kBusyCustomers = 10;

// One kind of document: its line and header tables and its share of the lines.
struct DocumentKind {
    const char *lines;
    const char *headers;
    // The shares in kKinds add up to 100; changing one means adjusting another to keep the total
    // at size.lines.
    int share;  // of every 100 lines
    bool numberedOverAll = false;  // one number sequence for every warehouse
};

// Roughly the mix of a trading firm: mostly costings and invoices.
const DocumentKind kKinds[] = {
    {"kalkstav", "zagkalk", 25}, {"fakstav", "zagfak", 28}, {"fakostav", "zagofak", 2},   {"mskalkstav", "mszagkalk", 10},
    {"nivstav", "zagniv", 4},    {"ifakstav", "zagifak", 8, true},                          {"vrdstav", "zagvrd", 3},
    {"lomstav", "zaglom", 2},    {"revstav", "zagrev", 5},  {"vrkstav", "zagvrk", 5},     {"kalostav", "zagkalo", 8},
};

constexpr int kMostLines = 15;  // lines of one document: 1 to this

}  // namespace

// Writes warehouses, articles, stock rows, partners and exchange rates, and then the documents of
// the eleven kinds in kKinds. The data depends on the order of the random draws, so adding,
// dropping or moving one changes everything drawn after it. A container kept from before such a
// change is replaced only if kGeneratorVersion, part of its name, changes as well. Dates reach up
// to the current day, so the same seed gives the same data only on the same day.
void generateContainer(data::Database &db, const GeneratorSize &size)
{
    std::mt19937 rnd(size.seed);
    // Gives 0 to n - 1, so n must be at least 1. The C++ standard fixes the sequence of mt19937,
    // and the plain remainder keeps the draws equal with different standard libraries, which a
    // distribution class would not promise.
    auto below = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
    const QDate today = QDate::currentDate();
    // Counts both ends: a start today gives 1 day, and below(1) is then 0. A start after today
    // would leave no day to draw from, so size.from must not lie in the future.
    const int days = static_cast<int>(size.from.daysTo(today)) + 1;

    QStringList warehouses, articles;
    for (int i = 1; i <= size.warehouses; ++i)
        warehouses << code(i, 2);
    for (int i = 1; i <= size.articles; ++i)
        articles << code(i, 6);
    // One partner for 25 articles, 2000 for the default 50,000, but no fewer than 20.
    const int partnerCount = std::max(20, size.articles / 25);
    QStringList partners, partnerNames;
    for (int i = 1; i <= partnerCount; ++i) {
        partners << code(i, 6);
        partnerNames << QStringLiteral("Komitent %1 d.o.o.").arg(code(i, 6));
    }

    const bool reports = size.invoiceLines > 0;

    // One transaction spans the tables, which spares SQLite a sync to disk for each statement. The
    // block below ends the batches of the master tables before the documents begin.
    data::Transaction tx(db);
    {
        BatchInsert magacin(db, QStringLiteral("magacin"), {QStringLiteral("magacin"), QStringLiteral("naziv")});
        for (const QString &m : warehouses)
            magacin.add({m, QStringLiteral("Magacin ") + m});
        magacin.flush();
        BatchInsert tarife(db, QStringLiteral("tarife"), {QStringLiteral("sifra"), QStringLiteral("opis"), QStringLiteral("zbir")});
        tarife.add({QStringLiteral("01"), QStringLiteral("POSEBNA"), 10});
        tarife.add({QStringLiteral("02"), QStringLiteral("OPSTA"), 20});
        tarife.flush();
        if (!reports) {
            BatchInsert roba(db, QStringLiteral("roba"), {QStringLiteral("sifrob"), QStringLiteral("naziv"), QStringLiteral("jm"), QStringLiteral("tarifa")});
            for (const QString &a : articles)
                roba.add({a, QStringLiteral("Artikal ") + a, QStringLiteral("KOM"), QStringLiteral("02")});
            roba.flush();
        } else {
            BatchInsert grupa(db, QStringLiteral("grupa"), {QStringLiteral("grupa"), QStringLiteral("naziv")});
            for (int i = 1; i <= kGroups; ++i)
                grupa.add({code(i, 4), QStringLiteral("Grupa ") + code(i, 4)});
            grupa.flush();
            BatchInsert proizvod(db, QStringLiteral("proizvod"), {QStringLiteral("sifra"), QStringLiteral("naziv")});
            for (int i = 1; i <= kManufacturers; ++i)
                proizvod.add({code(i, 6), QStringLiteral("Proizvodjac ") + code(i, 6)});
            proizvod.flush();
            BatchInsert roba(db, QStringLiteral("roba"),
                             {QStringLiteral("sifrob"), QStringLiteral("naziv"), QStringLiteral("jm"), QStringLiteral("tarifa"),
                              QStringLiteral("katbroj"), QStringLiteral("grupa"), QStringLiteral("proizvod"), QStringLiteral("datum")});
            for (const QString &a : articles) {
                const bool ungrouped = below(50) == 0;  // a few articles carry neither
                roba.add({a, QStringLiteral("Artikal ") + a, QStringLiteral("KOM"), below(5) == 0 ? QStringLiteral("01") : QStringLiteral("02"),
                          QStringLiteral("KB-") + a, ungrouped ? QStringLiteral("") : code(1 + below(kGroups), 4),
                          ungrouped ? QStringLiteral("") : code(1 + below(kManufacturers), 6), size.from.addDays(below(days))});
            }
            roba.flush();
        }
        // One row for each pair of warehouse and article, so 10 warehouses and 50,000 articles
        // make 500,000 rows. The figures start at zero, and the documents written below do not
        // change them.
        BatchInsert zalihe(db, QStringLiteral("zalihe"),
                           {QStringLiteral("magacin"), QStringLiteral("sifra"), QStringLiteral("ukol"), QStringLiteral("uvrednost"),
                            QStringLiteral("nabcen"), QStringLiteral("procen")});
        for (const QString &m : warehouses)
            for (const QString &a : articles)
                zalihe.add({m, a, 0, 0, 0, 0});
        zalihe.flush();
        QStringList partnerColumns{QStringLiteral("kupdob"), QStringLiteral("naziv"), QStringLiteral("mesto"), QStringLiteral("pdv")};
        if (reports)
            partnerColumns << QStringLiteral("adresa") << QStringLiteral("ptt") << QStringLiteral("tel1") << QStringLiteral("pib");
        BatchInsert kupdob(db, QStringLiteral("kupdob"), partnerColumns);
        for (int i = 0; i < partnerCount; ++i) {
            QVariantList row{partners[i], partnerNames[i], QStringLiteral("Mesto ") + code(i % 50, 2),
                             below(5) == 0 ? QStringLiteral("N") : QStringLiteral("D")};
            // The values must follow the order in which partnerColumns was extended. They are
            // worked out from i without a draw: i = 3 gives the postal code 11300, the telephone
            // 011/1000111 and the number 100000003.
            if (reports)
                row << QStringLiteral("Ulica %1 br. %2").arg(i % 300).arg(1 + i % 90) << code(11000 + i % 50 * 100, 5)
                    << QStringLiteral("011/%1").arg(code(1000000 + i * 37 % 8999999, 7)) << code(100000000 + i, 9);
            kupdob.add(row);
        }
        kupdob.flush();
        BatchInsert kurs(db, QStringLiteral("kurs"), {QStringLiteral("datum"), QStringLiteral("dolar"), QStringLiteral("euro")});
        // One rate for each day from size.from to today, the same range the document dates are
        // drawn from, so a document finds the rate of its day.
        for (int d = 0; d < days; ++d)
            kurs.add({size.from.addDays(d), QStringLiteral("%1.%2").arg(100 + below(10)).arg(below(10000), 4, 10, QChar(u'0')),
                      QStringLiteral("117.%1").arg(below(10000), 4, 10, QChar(u'0'))});
        kurs.flush();
    }

    // Outlives the loop over the kinds and is flushed after it; the rows come from the goods
    // invoices alone.
    BatchInsert uplate(db, QStringLiteral("uplate"),
                       {QStringLiteral("kupdob"), QStringLiteral("naziv"), QStringLiteral("datum"), QStringLiteral("zadok"),
                        QStringLiteral("iznos")});
    for (const DocumentKind &kind : kKinds) {
        const QString lineTable = QString::fromLatin1(kind.lines);
        const QString headerTable = QString::fromLatin1(kind.headers);
        // The schema decides which optional columns a table gets, so one loop can fill tables of
        // different shapes. The columns chosen here also fix the order of the values in each row
        // further down.
        const data::Table &lt = db.schema().at(lineTable);
        const data::Table &ht = db.schema().at(headerTable);
        // Partner names go into a header only if the line table has a partner code, even where the
        // header has the name columns.
        const bool withPartner = lt.field(QStringLiteral("kupdob")) != nullptr;
        const bool payments = lineTable == u"fakstav";
        const bool reportInvoices = reports && payments;  // the goods invoices of the report data

        QStringList lineColumns{QStringLiteral("brdok"), QStringLiteral("magacin"), QStringLiteral("sifrob"), QStringLiteral("datum"),
                                QStringLiteral("kolicina")};
        for (const char *f : {"kupdob", "ncena", "pcena", "rabat", "mpcena", "magacinz", "tarifa", "stopa", "opis", "jm", "pvrednost"})
            if (lt.field(QString::fromLatin1(f)))
                lineColumns << QString::fromLatin1(f);
        // These are added without asking the schema, so fakstav and zagfak must have them.
        if (reportInvoices)
            lineColumns << QStringLiteral("npcena") << QStringLiteral("cenasapor") << QStringLiteral("obrpor") << QStringLiteral("razduz");
        QStringList headerColumns{QStringLiteral("brdok"), QStringLiteral("magacin"), QStringLiteral("datum")};
        for (const char *f : {"kupdob", "nazdob", "nazkom", "magacinz", "uvoz", "valuta", "nvred", "pvred", "zakljucan", "knjizen"})
            if (ht.field(QString::fromLatin1(f)) && (withPartner || (std::strcmp(f, "nazdob") != 0 && std::strcmp(f, "nazkom") != 0)))
                headerColumns << QString::fromLatin1(f);
        if (reportInvoices)
            headerColumns << QStringLiteral("obrpor") << QStringLiteral("razduz") << QStringLiteral("rokpla") << QStringLiteral("rabat");

        BatchInsert lines(db, lineTable, lineColumns);
        BatchInsert headers(db, headerTable, headerColumns);
        // A new key starts at 0, so the first number is 1. The table is made anew for each kind,
        // so numbers start over with each header table.
        QHash<QString, int> lastNumber;  // per warehouse, or under "" for all
        // A share of 25 from 1,000,000 lines is 250,000. The product is taken in 64 bits because
        // 100,000,000 * 28 would not fit an int. With report data the goods invoices get
        // invoiceLines instead of their 28 parts, so the other kinds together get 72 of every 100
        // of size.lines.
        const int count = reportInvoices ? size.invoiceLines : static_cast<int>(static_cast<long long>(size.lines) * kind.share / 100);
        for (int written = 0; written < count;) {
            // The last document is cut to what is left: of 20 lines, draws of 12 and 11 become
            // documents of 12 and 8. The total is met exactly, and a count of 0 writes no
            // document.
            const int n = std::min(count - written, 1 + below(kMostLines));
            written += n;
            const QString magacin = warehouses[below(size.warehouses)];
            QString magacinz = warehouses[below(size.warehouses)];
            // The second warehouse has to differ from the first, so a match moves on to the next
            // and wraps round: the last of ten becomes "01". With a single warehouse both stay the
            // same.
            if (magacinz == magacin && size.warehouses > 1)
                magacinz = warehouses[(warehouses.indexOf(magacin) + 1) % size.warehouses];
            const QDate datum = size.from.addDays(below(days));
            int partner = below(partnerCount);
            QString brdok;
            bool cashSale = false, vat = true, unloads = true;
            int term = 15;
            if (!reportInvoices) {
                brdok = code(++lastNumber[kind.numberedOverAll ? QString() : magacin], 6);
            } else {
                // One document in ten has its partner drawn again from the first few, which makes
                // those customers busy on top of their ordinary share. Two in five are cash sales
                // due at once; the others get a term of 15, 30, 45 or 60 days.
                if (below(10) == 0)
                    partner = below(std::min(kBusyCustomers, partnerCount));
                cashSale = below(5) < 2;
                vat = below(7) != 0;
                unloads = below(25) != 0;
                term = cashSale ? 0 : 15 * (1 + below(4));
                const QString year = QString::number(datum.year());
                // Each number form has its own sequence. In the current year cash sales and
                // invoices share the one under "01" and get numbers like "000124". In older years
                // the keys "01/20" and "01/2020" keep them apart, for "000123/20" and "0123/2020".
                if (datum.year() == today.year()) {
                    brdok = code(++lastNumber[magacin], 6);
                } else if (cashSale) {
                    brdok = code(++lastNumber[magacin + u'/' + year.right(2)], 6) + u'/' + year.right(2);
                } else {
                    const int number = ++lastNumber[magacin + u'/' + year];
                    // code() would let a fifth digit through and lengthen the number, so the
                    // generation stops instead. Many invoice lines spread over few warehouses can
                    // reach this limit.
                    if (number > 9999)
                        throw data::DbError(QStringLiteral("more than 9999 invoices of a warehouse in one year"), QString(), false, 1);
                    brdok = code(number, 4) + u'/' + year;
                }
            }
            // Keeping the finer units until the document ends means that rounding happens once, on
            // the sum. Two pieces at 1000 cents less 10 percent add 2 * 1000 * 90 = 180000 to
            // pvred, which becomes 1800 cents.
            long long nvred = 0, pvred = 0;  // cents, and hundredths of a cent
            long long withVat = 0;           // millionths
            long long discount = 0;          // hundredths of a cent
            for (int i = 0; i < n; ++i) {
                const long long kolicina = below(20) + 1;
                const long long ncena = below(100000), pcena = below(150000);
                const int rabat = below(4) == 0 ? 10 : 0;
                const bool lower = below(5) == 0;
                nvred += kolicina * ncena;
                pvred += kolicina * pcena * (100 - rabat);
                // Holds a value for each column that some kind may have; the row built below picks
                // out those of its table. A column added to the lists above needs an entry here,
                // or it would be written as null.
                QVariantMap v{{QStringLiteral("brdok"), brdok},
                              {QStringLiteral("magacin"), magacin},
                              {QStringLiteral("sifrob"), articles[below(size.articles)]},
                              {QStringLiteral("datum"), datum},
                              {QStringLiteral("kolicina"), QString::number(kolicina)},
                              {QStringLiteral("kupdob"), partners[partner]},
                              {QStringLiteral("ncena"), cents(ncena)},
                              {QStringLiteral("pcena"), cents(pcena)},
                              {QStringLiteral("rabat"), QString::number(rabat)},
                              {QStringLiteral("mpcena"), cents(pcena * 12 / 10)},
                              {QStringLiteral("magacinz"), magacinz},
                              {QStringLiteral("tarifa"), lower ? QStringLiteral("01") : QStringLiteral("02")},
                              {QStringLiteral("stopa"), lower ? QStringLiteral("10") : QStringLiteral("20")},
                              {QStringLiteral("opis"), QStringLiteral("Usluga %1").arg(below(1000))},
                              {QStringLiteral("jm"), QStringLiteral("KOM")},
                              {QStringLiteral("pvrednost"), cents(kolicina * pcena)}};
                if (reportInvoices) {
                    // Cents times two percentages are millionths: 1000 cents less 10 percent with
                    // 20 percent VAT are 1000 * 90 * 120 = 10800000, stored as "10.800000".
                    const long long cenasapor = pcena * (100 - rabat) * (vat ? (lower ? 110 : 120) : 100);  // millionths
                    withVat += kolicina * cenasapor;
                    discount += kolicina * pcena * rabat;
                    v.insert(QStringLiteral("npcena"), cents(pcena));
                    v.insert(QStringLiteral("cenasapor"), micros(cenasapor));
                    // Replaces the value set above, which has neither discount nor VAT.
                    v.insert(QStringLiteral("pvrednost"), micros(kolicina * cenasapor));
                    v.insert(QStringLiteral("obrpor"), vat ? QStringLiteral("D") : QStringLiteral("N"));
                    v.insert(QStringLiteral("razduz"), unloads ? QStringLiteral("D") : QStringLiteral("N"));
                }
                QVariantList row;
                // The same list named the columns of the INSERT, so value and column stay paired.
                for (const QString &c : lineColumns)
                    row << v.value(c);
                lines.add(row);
            }
            // Both forms round to the nearest cent by adding half of the divisor. Two pieces at
            // 10800000 millionths give (21600000 + 5000) / 10000 = 2160 cents, which is "21.60".
            // The header total and the payments below both use this figure.
            const long long value = reportInvoices ? (withVat + 5000) / 10000 : (pvred + 50) / 100;
            QVariantMap h{{QStringLiteral("brdok"), brdok},
                          {QStringLiteral("magacin"), magacin},
                          {QStringLiteral("datum"), datum},
                          {QStringLiteral("kupdob"), partners[partner]},
                          {QStringLiteral("nazdob"), partnerNames[partner].left(30)},
                          {QStringLiteral("nazkom"), partnerNames[partner].left(30)},
                          {QStringLiteral("magacinz"), magacinz},
                          {QStringLiteral("uvoz"), below(10) == 0 ? QStringLiteral("D") : QStringLiteral("N")},
                          {QStringLiteral("valuta"), datum.addDays(15)},
                          {QStringLiteral("nvred"), cents(nvred)},
                          {QStringLiteral("pvred"), cents(value)},
                          {QStringLiteral("zakljucan"), 0},
                          {QStringLiteral("knjizen"), 0}};
            // insert() overwrites the due date of 15 days set above with the drawn term; a cash
            // sale has term 0 and falls due on its own day. The discount of 20000 hundredths of a
            // cent becomes 200 cents.
            if (reportInvoices) {
                h.insert(QStringLiteral("valuta"), datum.addDays(term));
                h.insert(QStringLiteral("obrpor"), vat ? QStringLiteral("D") : QStringLiteral("N"));
                h.insert(QStringLiteral("razduz"), unloads ? QStringLiteral("D") : QStringLiteral("N"));
                h.insert(QStringLiteral("rokpla"), term);
                h.insert(QStringLiteral("rabat"), cents((discount + 50) / 100));
            }
            QVariantList row;
            for (const QString &c : headerColumns)
                row << h.value(c);
            headers.add(row);
            if (reportInvoices) {
                // Cash sales are paid on their day; most invoices older than two
                // months are paid, some in two parts; newer ones less often.
                const bool old = datum.daysTo(today) > 60;
                if (cashSale) {
                    uplate.add({partners[partner], partnerNames[partner].left(30), datum, brdok, cents(value)});
                } else if (below(10) < (old ? 9 : 4)) {
                    // The payment falls between the document's day and 29 days after its term, but
                    // not later than today.
                    const QDate paid = std::min(today, datum.addDays(below(term + 30)));
                    if (below(5) == 0) {
                        // The second part is the remainder and not another half, so an odd amount
                        // still adds up: 2161 cents split into 1080 and 1081. For a newer invoice
                        // the second part is left out, so it stays half paid.
                        const long long first = value / 2;
                        uplate.add({partners[partner], partnerNames[partner].left(30), paid, brdok, cents(first)});
                        if (old)
                            uplate.add({partners[partner], partnerNames[partner].left(30), std::min(today, paid.addDays(below(30))), brdok,
                                        cents(value - first)});
                    } else {
                        uplate.add({partners[partner], partnerNames[partner].left(30), paid, brdok, cents(value)});
                    }
                }
            } else if (payments && below(2) == 0)
                uplate.add({partners[partner], partnerNames[partner].left(30), std::min(today, datum.addDays(below(60))), brdok,
                            cents(below(2) == 0 ? value : value / 2)});
        }
        // The batches end with this round of the loop, and rows not flushed by then would be lost.
        lines.flush();
        headers.flush();
    }
    uplate.flush();
    // Comes before the statistics and VACUUM: PostgreSQL refuses VACUUM inside a transaction, and
    // other sessions see the rows only once they are committed.
    tx.commit();
    for (const QString &sql : db.dialect().refreshStatistics())  // fresh statistics for the planner
        db.exec(sql);
    if (db.driver() == data::Driver::Postgres)  // as the server's own vacuum would: index-only reads
        db.exec(QStringLiteral("VACUUM"));
}

// Writes one workshop into two databases: orders with their work and material in service, and for
// each order a goods invoice with the same number in trade. Material is written to both sides in
// the same step, and the issued quantities are gathered for the stock rows written at the end. As
// in generateContainer, the order of the draws decides the data, and kWorkshopGeneratorVersion is
// what tells kept containers apart.
void generateWorkshop(data::Database &trade, data::Database &service, const WorkshopSize &size)
{
    std::mt19937 rnd(size.seed);
    auto below = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
    const QDate today = QDate::currentDate();
    const QDate from = today.addYears(-size.years);
    const int days = static_cast<int>(from.daysTo(today)) + 1;
    const QString warehouse = QStringLiteral("02");
    const int partnerCount = 3000, vehicleCount = 12000, workerCount = 12, serviceCount = 200;

    QStringList articles;
    for (int i = 1; i <= size.articles; ++i)
        articles << QStringLiteral("D") + code(i, 6);
    // Runs parallel to articles by index and adds up what the orders take out.
    std::vector<long long> issued(size_t(size.articles), 0);  // thousandths

    data::Transaction serviceTx(service);
    data::Transaction tradeTx(trade);
    {
        BatchInsert magacin(trade, QStringLiteral("magacin"), {QStringLiteral("magacin"), QStringLiteral("naziv")});
        magacin.add({warehouse, QStringLiteral("Servis")});
        magacin.flush();
        BatchInsert roba(trade, QStringLiteral("roba"), {QStringLiteral("sifrob"), QStringLiteral("naziv"), QStringLiteral("jm")});
        for (const QString &a : articles)
            roba.add({a, QStringLiteral("Deo ") + a, QStringLiteral("KOM")});
        roba.flush();
        BatchInsert kupdob(trade, QStringLiteral("kupdob"), {QStringLiteral("kupdob"), QStringLiteral("naziv"), QStringLiteral("mesto")});
        for (int i = 1; i <= partnerCount; ++i)
            kupdob.add({code(i, 5), QStringLiteral("Vlasnik %1").arg(code(i, 5)), QStringLiteral("Mesto ") + code(i % 40, 2)});
        kupdob.flush();
        BatchInsert parame(service, QStringLiteral("parame"), {QStringLiteral("naziv"), QStringLiteral("kurs")});
        parame.add({QStringLiteral("AUTO SERVIS"), 1});
        parame.flush();
        BatchInsert vozila(service, QStringLiteral("vozila"),
                           {QStringLiteral("sifra"), QStringLiteral("marka"), QStringLiteral("tip"), QStringLiteral("registra"),
                            QStringLiteral("sasija"), QStringLiteral("imevlas"), QStringLiteral("vlasnik")});
        // The owner follows from the vehicle's number, 1 + i % 3000, so each partner has four
        // vehicles; vehicle 3000 belongs to 00001. The orders below rebuild plate, make, type,
        // chassis number and owner from that number with the same formulas, so a change here has
        // to be made there too.
        for (int i = 1; i <= vehicleCount; ++i)
            vozila.add({code(i, 6), QStringLiteral("MARKA %1").arg(i % 30), QStringLiteral("TIP %1").arg(i % 90),
                        QStringLiteral("NS-%1-AB").arg(code(i, 5)), QStringLiteral("VIN%1").arg(code(i, 10)),
                        QStringLiteral("Vlasnik %1").arg(code(1 + i % partnerCount, 5)), code(1 + i % partnerCount, 5)});
        vozila.flush();
        BatchInsert radnici(service, QStringLiteral("radnici"),
                            {QStringLiteral("sifra"), QStringLiteral("ime"), QStringLiteral("prezime"), QStringLiteral("procenat")});
        for (int i = 1; i <= workerCount; ++i)
            radnici.add({code(i, 4), QStringLiteral("Radnik"), QStringLiteral("Broj %1").arg(i), 10});
        radnici.flush();
        BatchInsert usluge(service, QStringLiteral("usluge"),
                           {QStringLiteral("sifra"), QStringLiteral("opis"), QStringLiteral("sati"), QStringLiteral("pcena")});
        for (int i = 1; i <= serviceCount; ++i)
            usluge.add({code(i, 4), QStringLiteral("Usluga %1").arg(i), 1 + i % 5, cents(150000 + 1000LL * i)});
        usluge.flush();
    }

    BatchInsert nalozi(service, QStringLiteral("nalozi"),
                       {QStringLiteral("broj"), QStringLiteral("datum"), QStringLiteral("vreme"), QStringLiteral("vozilo"),
                        QStringLiteral("imevlas"), QStringLiteral("registra"), QStringLiteral("marka"), QStringLiteral("tip"),
                        QStringLiteral("sasija"), QStringLiteral("kupdob"), QStringLiteral("datodl"), QStringLiteral("zavrsen"),
                        QStringLiteral("dalipdv"), QStringLiteral("usluge"), QStringLiteral("materijal"), QStringLiteral("porez"),
                        QStringLiteral("ukupno"), QStringLiteral("kurs"), QStringLiteral("faktura"), QStringLiteral("racun"),
                        QStringLiteral("fakturisano"), QStringLiteral("km")});
    BatchInsert nalmat(service, QStringLiteral("nalmat"),
                       {QStringLiteral("broj"), QStringLiteral("sifra"), QStringLiteral("naziv"), QStringLiteral("jm"),
                        QStringLiteral("kolicina"), QStringLiteral("ncena"), QStringLiteral("pcena"), QStringLiteral("rabat"),
                        QStringLiteral("datum")});
    BatchInsert nalusl(service, QStringLiteral("nalusl"),
                       {QStringLiteral("broj"), QStringLiteral("opis"), QStringLiteral("cena"), QStringLiteral("sifra"), QStringLiteral("sati")});
    BatchInsert nalrad(service, QStringLiteral("nalrad"),
                       {QStringLiteral("broj"), QStringLiteral("sifrad"), QStringLiteral("datum1"), QStringLiteral("vreme1"),
                        QStringLiteral("vreme2"), QStringLiteral("ime"), QStringLiteral("prezime"), QStringLiteral("ukuvreme"),
                        QStringLiteral("iznos")});
    BatchInsert nalprim(service, QStringLiteral("nalprim"), {QStringLiteral("broj"), QStringLiteral("opis")});
    BatchInsert nalost(service, QStringLiteral("nalost"), {QStringLiteral("broj"), QStringLiteral("pbranik"), QStringLiteral("plguma")});
    BatchInsert zagfak(trade, QStringLiteral("zagfak"),
                       {QStringLiteral("brdok"), QStringLiteral("magacin"), QStringLiteral("datum"), QStringLiteral("kupdob"),
                        QStringLiteral("nazkom"), QStringLiteral("euro"), QStringLiteral("obrpor"), QStringLiteral("izjava"),
                        QStringLiteral("razduz"), QStringLiteral("pvred"), QStringLiteral("nalog")});
    BatchInsert fakstav(trade, QStringLiteral("fakstav"),
                        {QStringLiteral("brdok"), QStringLiteral("magacin"), QStringLiteral("sifrob"), QStringLiteral("datum"),
                         QStringLiteral("kupdob"), QStringLiteral("kolicina"), QStringLiteral("ncena"), QStringLiteral("pcena"),
                         QStringLiteral("npcena"), QStringLiteral("tarifa"), QStringLiteral("stopa"), QStringLiteral("cenasapor"),
                         QStringLiteral("pvrednost"), QStringLiteral("euro"), QStringLiteral("obrpor"), QStringLiteral("razduz")});
    // The last invoice number given out; it is also stored in fakbroj at the end.
    int invoices = 0;
    for (int n = 1; n <= size.orders; ++n) {
        const QString broj = code(n, 6);
        // Spreads the orders evenly, so that dates do not go back as numbers rise. With 731 days
        // and 1000 orders, order 1 falls on day 0, order 500 on day 364 and order 1000 on day 730,
        // which is today. The product is taken in 64 bits because it can outgrow an int.
        const QDate datum = from.addDays(static_cast<int>(static_cast<long long>(n - 1) * days / size.orders));
        const int vehicle = 1 + below(vehicleCount);
        const QString partner = code(1 + vehicle % partnerCount, 5);
        const bool finished = below(10) != 0;
        const bool vat = below(8) != 0;
        long long material = 0, services = 0;  // cents
        const int materials = below(7);
        for (int i = 0; i < materials; ++i) {
            // Article, quantity and prices are drawn once and used for both nalmat and fakstav,
            // which keeps the order and its invoice in agreement.
            const int article = below(size.articles);
            const long long kolicina = 1 + below(4);  // whole pieces
            // pcena is set first because ncena is 7/10 of it, rounded down: 999 gives 699.
            const long long pcena = 500 + below(200000), ncena = pcena * 7 / 10;
            material += kolicina * pcena;
            issued[size_t(article)] += kolicina * 1000;
            nalmat.add({broj, articles[article], QStringLiteral("Deo ") + articles[article], QStringLiteral("KOM"), kolicina,
                        cents(ncena), cents(pcena), 0, datum});
            // VAT is added to the price of one piece and rounded down, and the line is that price
            // times the quantity. 503 cents become 603, so three pieces come to 18.09.
            const long long withVat = vat ? pcena * 12 / 10 : pcena;
            fakstav.add({broj, warehouse, articles[article], datum, partner, kolicina, cents(ncena), cents(pcena), cents(pcena),
                         QStringLiteral("20"), 20, cents(withVat), cents(withVat * kolicina), 1,
                         vat ? QStringLiteral("D") : QStringLiteral("N"), QStringLiteral("D")});
        }
        const int serviceLines = below(5);
        for (int i = 0; i < serviceLines; ++i) {
            const long long cena = 100000 + 1000LL * below(300);
            services += cena;
            nalusl.add({broj, QStringLiteral("Usluga %1").arg(1 + below(serviceCount)), cents(cena), code(1 + below(serviceCount), 4), 1});
        }
        // The count is drawn once, in the loop's start; drawn in the condition, it would change on
        // each round.
        for (int i = 0, k = below(3); i < k; ++i)
            nalrad.add({broj, code(1 + below(workerCount), 4), datum, QStringLiteral("08:00:00"), QStringLiteral("10:30:00"),
                        QStringLiteral("Radnik"), QStringLiteral("Broj"), QStringLiteral("2.5"), cents(100000)});
        for (int i = 0, k = below(3); i < k; ++i)
            nalprim.add({broj, QStringLiteral("Kvar %1").arg(below(100))});
        if (below(2) == 0)
            nalost.add({broj, below(2), QStringLiteral("Guma %1").arg(below(10))});
        const long long osnovica = material + services;
        // Adds half of the divisor to round to the nearest cent: 1234 cents give (24680 + 50) /
        // 100 = 247.
        const long long porez = vat ? (osnovica * 20 + 50) / 100 : 0;
        // Only a finished order can be invoiced, and seven in ten of those are. The draw is
        // skipped for an open order.
        const bool invoiced = finished && below(10) < 7;
        // The invoice counter moves on only for invoiced orders, so their numbers run from 1
        // without gaps; the others get 0. The braces evaluate the values from left to right, which
        // fixes the order of the draws inside them. An open order has no closing day and passes an
        // invalid date.
        nalozi.add({broj, datum, QStringLiteral("08:%1:00").arg(below(60), 2, 10, QChar(u'0')), code(vehicle, 6),
                    QStringLiteral("Vlasnik ") + partner, QStringLiteral("NS-%1-AB").arg(code(vehicle, 5)),
                    QStringLiteral("MARKA %1").arg(vehicle % 30), QStringLiteral("TIP %1").arg(vehicle % 90),
                    QStringLiteral("VIN%1").arg(code(vehicle, 10)), partner, data::dateValue(finished ? datum.addDays(below(3)) : QDate()),
                    finished ? 1 : 0, vat ? QStringLiteral("D") : QStringLiteral("N"), cents(services), cents(material), cents(porez),
                    cents(osnovica + porez), 1, invoiced ? ++invoices : 0, 0, invoiced ? QStringLiteral("D") : QStringLiteral(""),
                    10000 + below(300000)});
        // Each order gets this header, even one without material. The amount covers the material
        // alone, not the services, and the order number goes into both brdok and nalog.
        zagfak.add({broj, warehouse, datum, partner, QStringLiteral("Vlasnik ") + partner, 1, vat ? QStringLiteral("D") : QStringLiteral("N"),
                    QStringLiteral("N"), QStringLiteral("D"), cents(vat ? material * 12 / 10 : material), broj});
    }
    // Goes over pointers, so that the batches themselves are flushed and not copies of them.
    for (BatchInsert *b : {&nalozi, &nalmat, &nalusl, &nalrad, &nalprim, &nalost, &zagfak, &fakstav})
        b->flush();
    {
        // Has to wait until the orders are written, since only then is the issued quantity known.
        // Quantities are whole pieces, so the thousandths are zero and 7000 is written as "7.000".
        BatchInsert zalihe(trade, QStringLiteral("zalihe"),
                           {QStringLiteral("magacin"), QStringLiteral("sifra"), QStringLiteral("ukol"), QStringLiteral("ikol"),
                            QStringLiteral("nabcen"), QStringLiteral("procen")});
        for (int i = 0; i < size.articles; ++i)
            zalihe.add({warehouse, articles[i], 1000000, QStringLiteral("%1.000").arg(issued[size_t(i)] / 1000), cents(700), cents(1000)});
        zalihe.flush();
        BatchInsert fakbroj(service, QStringLiteral("fakbroj"), {QStringLiteral("faktura"), QStringLiteral("racun")});
        fakbroj.add({invoices, 0});
        fakbroj.flush();
    }
    // These are two separate commits, so a break between them leaves one database filled and the
    // other not. cachedWorkshop allows for that by giving the pair its final names only after this
    // function has returned.
    tradeTx.commit();
    serviceTx.commit();
    // Follows both commits because VACUUM cannot run inside a transaction.
    for (data::Database *db : {&trade, &service}) {
        for (const QString &sql : db->dialect().refreshStatistics())
            db->exec(sql);
        if (db->driver() == data::Driver::Postgres)
            db->exec(QStringLiteral("VACUUM"));
    }
}

}  // namespace bench
