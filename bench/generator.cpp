#include "generator.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <random>
#include <vector>

namespace bench {
namespace {

// Multi-row INSERT of one table, prepared once per batch size, so a large
// container is written in few statements on both engines. Call flush() at the end.
class BatchInsert {
public:
    BatchInsert(data::Database &db, const QString &table, const QStringList &columns, int batch = 400)
        : db_(db), table_(table), columns_(columns), batch_(batch), full_(db.handle())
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

QStringList names(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *n : l)
        out << QString::fromLatin1(n);
    return out;
}

struct LineTable {
    const char *name;
    int share;  // of every 100 lines
};

// Roughly the mix of a trading firm: mostly costings and invoices.
const LineTable kLineTables[] = {
    {"kalkstav", 25}, {"fakstav", 30}, {"mskalkstav", 10}, {"nivstav", 4},  {"ifakstav", 8},
    {"vrdstav", 3},   {"lomstav", 2},  {"revstav", 5},     {"vrkstav", 5}, {"kalostav", 8},
};

}  // namespace

void generateContainer(data::Database &db, const GeneratorSize &size)
{
    std::mt19937 rnd(size.seed);
    auto below = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
    auto money = [&](int max) { return QStringLiteral("%1.%2").arg(below(max)).arg(below(100), 2, 10, QChar(u'0')); };
    const int days = static_cast<int>(size.from.daysTo(QDate::currentDate())) + 1;

    QStringList warehouses, articles;
    for (int i = 1; i <= size.warehouses; ++i)
        warehouses << QString::number(i).rightJustified(2, u'0');
    for (int i = 1; i <= size.articles; ++i)
        articles << QString::number(i).rightJustified(6, u'0');

    data::Transaction tx(db);
    {
        BatchInsert magacin(db, QStringLiteral("magacin"), names({"magacin", "naziv"}));
        for (const QString &m : warehouses)
            magacin.add({m, QStringLiteral("Magacin ") + m});
        magacin.flush();
        BatchInsert roba(db, QStringLiteral("roba"), names({"sifrob", "naziv", "jm", "tarifa"}));
        for (const QString &a : articles)
            roba.add({a, QStringLiteral("Artikal ") + a, QStringLiteral("KOM"), QStringLiteral("02")});
        roba.flush();
        BatchInsert zalihe(db, QStringLiteral("zalihe"), names({"magacin", "sifra", "ukol", "uvrednost", "nabcen", "procen"}));
        for (const QString &m : warehouses)
            for (const QString &a : articles)
                zalihe.add({m, a, 0, 0, 0, 0});
        zalihe.flush();
    }
    for (const LineTable &t : kLineTables) {
        const QString table = QString::fromLatin1(t.name);
        const bool transfer = table == u"mskalkstav";
        const bool levelling = table == u"nivstav";
        QStringList columns = names({"brdok", "magacin", "sifrob", "datum", "kolicina", "ncena"});
        if (!levelling)
            columns << names({"pcena", "rabat"});
        if (table == u"kalkstav")
            columns << QStringLiteral("mpcena");
        if (transfer)
            columns << QStringLiteral("magacinz");
        BatchInsert insert(db, table, columns);
        const int count = static_cast<int>(static_cast<long long>(size.lines) * t.share / 100);
        for (int i = 0; i < count; ++i) {
            const QString ncena = money(1000);
            QVariantList row{QString::number(i / 8 + 1).rightJustified(6, u'0'), warehouses[below(size.warehouses)],
                             articles[below(size.articles)], size.from.addDays(below(days)),
                             QString::number(below(20) + 1), ncena};
            if (!levelling)
                row << money(1500) << (below(4) == 0 ? QStringLiteral("10") : QStringLiteral("0"));
            if (table == u"kalkstav")
                row << money(1800);
            if (transfer)
                row << warehouses[below(size.warehouses)];
            insert.add(row);
        }
        insert.flush();
    }
    tx.commit();
    for (const QString &sql : db.dialect().refreshStatistics())  // fresh statistics for the planner
        db.exec(sql);
    if (db.driver() == data::Driver::Postgres)  // as the server's own vacuum would: index-only reads
        db.exec(QStringLiteral("VACUUM"));
}

}  // namespace bench
