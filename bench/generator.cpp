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
    BatchInsert(data::Database &db, const QString &table, const QStringList &columns)
        : db_(db), table_(table), columns_(columns), batch_(std::max<int>(1, kPlaceholders / int(columns.size()))),
          full_(db.handle())
    {
        full_.prepare(sql(batch_));
    }
    void add(const QVariantList &row)
    {
        pending_ << row;
        if (pending_.size() == batch_ * columns_.size()) {
            run(full_);
            pending_.clear();
        }
    }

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
    QString sql(int rows) const
    {
        const QString one = u'(' + QStringList(columns_.size(), QStringLiteral("?")).join(u',') + u')';
        return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
            .arg(table_, columns_.join(u','), QStringList(rows, one).join(u','));
    }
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
    int batch_;
    QSqlQuery full_;
    QVariantList pending_;
};

// An amount in cents as stored: "1234.05".
QString cents(long long c)
{
    return QStringLiteral("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QChar(u'0'));
}

QString code(int n, int width)
{
    return QString::number(n).rightJustified(width, u'0');
}

// One kind of document: its line and header tables and its share of the lines.
struct DocumentKind {
    const char *lines;
    const char *headers;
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

void generateContainer(data::Database &db, const GeneratorSize &size)
{
    std::mt19937 rnd(size.seed);
    auto below = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
    const QDate today = QDate::currentDate();
    const int days = static_cast<int>(size.from.daysTo(today)) + 1;

    QStringList warehouses, articles;
    for (int i = 1; i <= size.warehouses; ++i)
        warehouses << code(i, 2);
    for (int i = 1; i <= size.articles; ++i)
        articles << code(i, 6);
    const int partnerCount = std::max(20, size.articles / 25);
    QStringList partners, partnerNames;
    for (int i = 1; i <= partnerCount; ++i) {
        partners << code(i, 6);
        partnerNames << QStringLiteral("Komitent %1 d.o.o.").arg(code(i, 6));
    }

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
        BatchInsert roba(db, QStringLiteral("roba"), {QStringLiteral("sifrob"), QStringLiteral("naziv"), QStringLiteral("jm"), QStringLiteral("tarifa")});
        for (const QString &a : articles)
            roba.add({a, QStringLiteral("Artikal ") + a, QStringLiteral("KOM"), QStringLiteral("02")});
        roba.flush();
        BatchInsert zalihe(db, QStringLiteral("zalihe"),
                           {QStringLiteral("magacin"), QStringLiteral("sifra"), QStringLiteral("ukol"), QStringLiteral("uvrednost"),
                            QStringLiteral("nabcen"), QStringLiteral("procen")});
        for (const QString &m : warehouses)
            for (const QString &a : articles)
                zalihe.add({m, a, 0, 0, 0, 0});
        zalihe.flush();
        BatchInsert kupdob(db, QStringLiteral("kupdob"),
                           {QStringLiteral("kupdob"), QStringLiteral("naziv"), QStringLiteral("mesto"), QStringLiteral("pdv")});
        for (int i = 0; i < partnerCount; ++i)
            kupdob.add({partners[i], partnerNames[i], QStringLiteral("Mesto ") + code(i % 50, 2),
                        below(5) == 0 ? QStringLiteral("N") : QStringLiteral("D")});
        kupdob.flush();
        BatchInsert kurs(db, QStringLiteral("kurs"), {QStringLiteral("datum"), QStringLiteral("dolar"), QStringLiteral("euro")});
        for (int d = 0; d < days; ++d)
            kurs.add({size.from.addDays(d), QStringLiteral("%1.%2").arg(100 + below(10)).arg(below(10000), 4, 10, QChar(u'0')),
                      QStringLiteral("117.%1").arg(below(10000), 4, 10, QChar(u'0'))});
        kurs.flush();
    }

    BatchInsert uplate(db, QStringLiteral("uplate"),
                       {QStringLiteral("kupdob"), QStringLiteral("naziv"), QStringLiteral("datum"), QStringLiteral("zadok"),
                        QStringLiteral("iznos")});
    for (const DocumentKind &kind : kKinds) {
        const QString lineTable = QString::fromLatin1(kind.lines);
        const QString headerTable = QString::fromLatin1(kind.headers);
        const data::Table &lt = db.schema().at(lineTable);
        const data::Table &ht = db.schema().at(headerTable);
        const bool withPartner = lt.field(QStringLiteral("kupdob")) != nullptr;
        const bool payments = lineTable == u"fakstav";

        QStringList lineColumns{QStringLiteral("brdok"), QStringLiteral("magacin"), QStringLiteral("sifrob"), QStringLiteral("datum"),
                                QStringLiteral("kolicina")};
        for (const char *f : {"kupdob", "ncena", "pcena", "rabat", "mpcena", "magacinz", "tarifa", "stopa", "opis", "jm", "pvrednost"})
            if (lt.field(QString::fromLatin1(f)))
                lineColumns << QString::fromLatin1(f);
        QStringList headerColumns{QStringLiteral("brdok"), QStringLiteral("magacin"), QStringLiteral("datum")};
        for (const char *f : {"kupdob", "nazdob", "nazkom", "magacinz", "uvoz", "valuta", "nvred", "pvred", "zakljucan", "knjizen"})
            if (ht.field(QString::fromLatin1(f)) && (withPartner || (std::strcmp(f, "nazdob") != 0 && std::strcmp(f, "nazkom") != 0)))
                headerColumns << QString::fromLatin1(f);

        BatchInsert lines(db, lineTable, lineColumns);
        BatchInsert headers(db, headerTable, headerColumns);
        QHash<QString, int> lastNumber;  // per warehouse, or under "" for all
        const int count = static_cast<int>(static_cast<long long>(size.lines) * kind.share / 100);
        for (int written = 0; written < count;) {
            const int n = std::min(count - written, 1 + below(kMostLines));
            written += n;
            const QString magacin = warehouses[below(size.warehouses)];
            QString magacinz = warehouses[below(size.warehouses)];
            if (magacinz == magacin && size.warehouses > 1)
                magacinz = warehouses[(warehouses.indexOf(magacin) + 1) % size.warehouses];
            const QDate datum = size.from.addDays(below(days));
            const int partner = below(partnerCount);
            const QString brdok = code(++lastNumber[kind.numberedOverAll ? QString() : magacin], 6);
            long long nvred = 0, pvred = 0;  // cents, and hundredths of a cent
            for (int i = 0; i < n; ++i) {
                const long long kolicina = below(20) + 1;
                const long long ncena = below(100000), pcena = below(150000);
                const int rabat = below(4) == 0 ? 10 : 0;
                const bool lower = below(5) == 0;
                nvred += kolicina * ncena;
                pvred += kolicina * pcena * (100 - rabat);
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
                QVariantList row;
                for (const QString &c : lineColumns)
                    row << v.value(c);
                lines.add(row);
            }
            const long long value = (pvred + 50) / 100;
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
            QVariantList row;
            for (const QString &c : headerColumns)
                row << h.value(c);
            headers.add(row);
            if (payments && below(2) == 0)
                uplate.add({partners[partner], partnerNames[partner].left(30), std::min(today, datum.addDays(below(60))), brdok,
                            cents(below(2) == 0 ? value : value / 2)});
        }
        lines.flush();
        headers.flush();
    }
    uplate.flush();
    tx.commit();
    for (const QString &sql : db.dialect().refreshStatistics())  // fresh statistics for the planner
        db.exec(sql);
    if (db.driver() == data::Driver::Postgres)  // as the server's own vacuum would: index-only reads
        db.exec(QStringLiteral("VACUUM"));
}

}  // namespace bench
