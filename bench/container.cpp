/*
 * Turns a requested size into the connection of a generated database, generating it on the first
 * request and finding it by name afterwards. The command-line functions build a size and strip
 * their options from argv; the size then becomes part of a file or database name, so a different
 * size gets a different container. When the name is missing, the data is written under a temporary
 * name and renamed once the generating connections are closed, so a final name stands for a
 * finished generation. upgradeContainer is a separate step for a caller that has opened a
 * container.
 */
#include "container.h"

#include "testdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {
namespace {

// QString::arg fills the lowest-numbered marker still left, so kGeneratorVersion, passed last,
// lands in %6 at the front. 50,000 articles, 10 warehouses, 1,000,000 lines and seed 1 give
// v<N>_a50000_w10_l1000000_s1_ followed by the start day. A value that changes the data has to be
// part of this key, or a container made with another value would be reused.
QString key(const GeneratorSize &size)
{
    QString k = QStringLiteral("v%6_a%1_w%2_l%3_s%4_%5")
                    .arg(size.articles)
                    .arg(size.warehouses)
                    .arg(size.lines)
                    .arg(size.seed)
                    .arg(size.from.toString(QStringLiteral("yyyyMMdd")))
                    .arg(kGeneratorVersion);
    if (size.invoiceLines > 0)  // the report container; the plain one keeps its name
        k += QStringLiteral("_f%1_r%2").arg(size.invoiceLines).arg(kReportDataVersion);
    return k;
}

// Arguments that match no option are moved down over the matched ones and argc is lowered, so the
// next parser sees just the rest; argv[0] stays in place. The passed size supplies the value of an
// option that is not given. atoi turns text without a number into 0, so --articles=abc ends as 1
// and --lines=abc as 0.
GeneratorSize parseSize(int &argc, char **argv, GeneratorSize size)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        auto value = [&](const char *name, int &out) {
            const size_t n = std::strlen(name);
            if (std::strncmp(a, name, n) != 0)
                return false;
            out = std::atoi(a + n);
            return true;
        };
        if (!value("--articles=", size.articles) && !value("--warehouses=", size.warehouses)
            && !value("--lines=", size.lines) && !value("--invoice-lines=", size.invoiceLines))
            argv[kept++] = argv[i];
    }
    argc = kept;
    size.articles = std::max(size.articles, 1);
    // The generator writes warehouse codes with two digits, so 99 is the highest that fits.
    size.warehouses = std::clamp(size.warehouses, 1, 99);
    size.lines = std::max(size.lines, 0);
    size.invoiceLines = std::max(size.invoiceLines, 0);
    return size;
}

// The connection is local, so it is closed on return. Both callers rely on that: they rename the
// file or database straight afterwards, and PostgreSQL refuses to rename a database that is in
// use.
void fill(const data::ConnectionParams &p, const GeneratorSize &size)
{
    std::fprintf(stderr, "generating the container %s ...\n", describe(size).c_str());
    data::Database db(p);
    db.install(data::Schema::load(QStringLiteral("korvan")));
    generateContainer(db, size);
}

}  // namespace

GeneratorSize sizeFromArgs(int &argc, char **argv)
{
    GeneratorSize size;
    size.articles = 50000;
    size.warehouses = 10;
    size.lines = 1000000;
    return parseSize(argc, argv, size);
}

GeneratorSize reportSizeFromArgs(int &argc, char **argv)
{
    GeneratorSize size;
    size.articles = 50000;
    size.warehouses = 10;
    size.lines = 1000000;
    size.invoiceLines = 1000000;
    return parseSize(argc, argv, size);
}

std::string describe(const GeneratorSize &size)
{
    QString d = QStringLiteral("%1 articles, %2 warehouses, %3 lines").arg(size.articles).arg(size.warehouses).arg(size.lines);
    if (size.invoiceLines > 0)
        d += QStringLiteral(", %1 goods-invoice lines with the report data").arg(size.invoiceLines);
    return d.toStdString();
}

void upgradeContainer(data::Database &db)
{
    const data::Schema schema = data::Schema::load(QStringLiteral("korvan"));
    const QString fingerprint = QStringLiteral("SELECT fingerprint FROM schema_info");
    // Read before install(), so it tells the state in which the container was kept; afterwards the
    // comparison could no longer show whether something had changed.
    const bool current = db.scalar(fingerprint).toString() == schema.fingerprint();
    db.install(schema);
    if (!current)
        for (const QString &sql : db.dialect().refreshStatistics())
            db.exec(sql);
}

data::ConnectionParams cachedContainer(data::Driver driver, const GeneratorSize &size)
{
    data::ConnectionParams p;
    if (driver == data::Driver::Sqlite) {
        const QDir dir(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench-data")));
        QDir().mkpath(dir.path());
        p.file = dir.filePath(QStringLiteral("korvan_%1.sqlite").arg(key(size)));
        if (!QFile::exists(p.file)) {
            // A broken-off run may have left a partial file with its write-ahead log and
            // shared-memory files. SQLite would take a leftover log as belonging to the new file,
            // so the three go together.
            const QString part = p.file + QStringLiteral(".part");
            for (const char *suffix : {"", "-wal", "-shm"})
                QFile::remove(part + QString::fromLatin1(suffix));
            data::ConnectionParams gen;
            gen.file = part;
            fill(gen, size);
            QFile::rename(part, p.file);  // the generator's connection is closed: no WAL left
        }
        return p;
    }
    p = testsupport::postgresServer();
    const QString name = QStringLiteral("korvan_%1").arg(key(size));
    data::Database admin(p);
    // The query gives one row or none, so a valid value means the database exists.
    if (!admin.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name}).isValid()) {
        const QString part = name + QStringLiteral("_part");
        // Names cannot be bound as values, so they go into the text. They hold lower-case letters,
        // digits and underscores, so PostgreSQL takes them unquoted and unchanged, and the lookup
        // in pg_database matches. FORCE ends sessions still open on a leftover.
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(part));
        admin.exec(QStringLiteral("CREATE DATABASE %1").arg(part));
        data::ConnectionParams gen = p;
        gen.name = part;
        fill(gen, size);
        admin.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(part, name));
    }
    p.name = name;
    return p;
}

WorkshopSize workshopSizeFromArgs(int &argc, char **argv)
{
    WorkshopSize size;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        // The 9 is the length of "--orders=", both for the comparison and for the start of the
        // number. Years, articles and seed keep their defaults.
        if (std::strncmp(argv[i], "--orders=", 9) == 0)
            size.orders = std::max(1, std::atoi(argv[i] + 9));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return size;
}

WorkshopContainers cachedWorkshop(data::Driver driver, const WorkshopSize &size)
{
    const QString key = QStringLiteral("v%1_o%2_y%3_a%4_s%5")
                            .arg(kWorkshopGeneratorVersion)
                            .arg(size.orders)
                            .arg(size.years)
                            .arg(size.articles)
                            .arg(size.seed);
    auto fillBoth = [&](const data::ConnectionParams &trade, const data::ConnectionParams &service) {
        std::fprintf(stderr, "generating the workshop of %d orders ...\n", size.orders);
        data::Database t(trade), s(service);
        t.install(data::Schema::load(QStringLiteral("korvan")));
        s.install(data::Schema::load(QStringLiteral("zuzaro")));
        generateWorkshop(t, s, size);
    };
    WorkshopContainers c;
    if (driver == data::Driver::Sqlite) {
        const QDir dir(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench-data")));
        QDir().mkpath(dir.path());
        c.trade.file = dir.filePath(QStringLiteral("workshop_korvan_%1.sqlite").arg(key));
        c.service.file = dir.filePath(QStringLiteral("workshop_zuzaro_%1.sqlite").arg(key));
        // The two containers refer to each other by order number, so they are made as a pair: if
        // one is missing, both are generated again.
        if (!QFile::exists(c.trade.file) || !QFile::exists(c.service.file)) {
            data::ConnectionParams t, s;
            t.file = c.trade.file + QStringLiteral(".part");
            s.file = c.service.file + QStringLiteral(".part");
            for (const QString &f : {t.file, s.file})
                for (const char *suffix : {"", "-wal", "-shm"})
                    QFile::remove(f + QString::fromLatin1(suffix));
            fillBoth(t, s);
            // QFile::rename does not overwrite, so a surviving half of an old pair has to go
            // first. A break between the two renames leaves one file missing, and the next run
            // makes both again.
            QFile::remove(c.trade.file);
            QFile::remove(c.service.file);
            QFile::rename(t.file, c.trade.file);
            QFile::rename(s.file, c.service.file);
        }
        return c;
    }
    const data::ConnectionParams server = testsupport::postgresServer();
    data::Database admin(server);
    c.trade = c.service = server;
    c.trade.name = QStringLiteral("workshop_korvan_%1").arg(key);
    c.service.name = QStringLiteral("workshop_zuzaro_%1").arg(key);
    auto exists = [&](const QString &name) {
        return admin.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name}).isValid();
    };
    if (!exists(c.trade.name) || !exists(c.service.name)) {
        data::ConnectionParams t = server, s = server;
        t.name = c.trade.name + QStringLiteral("_part");
        s.name = c.service.name + QStringLiteral("_part");
        // The final names are dropped too, since a rename onto an existing database fails.
        for (const QString &name : {t.name, s.name, c.trade.name, c.service.name})
            admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        admin.exec(QStringLiteral("CREATE DATABASE %1").arg(t.name));
        admin.exec(QStringLiteral("CREATE DATABASE %1").arg(s.name));
        fillBoth(t, s);
        admin.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(t.name, c.trade.name));
        admin.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(s.name, c.service.name));
    }
    return c;
}

}  // namespace bench
