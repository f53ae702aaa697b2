// Several workstations at once, each a process of its own (see workstation.cpp).
#include "korvanfixture.h"

#include <QProcess>
#include <QSqlQuery>

#include <memory>

namespace {

QStringList connectionArgs(const data::ConnectionParams &p)
{
    if (p.driver == data::Driver::Sqlite)
        return {QStringLiteral("sqlite"), p.file};
    return {QStringLiteral("postgres"), p.host, QString::number(p.port), p.user, p.name};
}

// Starts the workstations, lets them begin together once all are ready, and
// returns the last line each one wrote.
QStringList runAtOnce(const std::vector<QStringList> &args)
{
    std::vector<std::unique_ptr<QProcess>> procs;
    for (const QStringList &a : args) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(WORKSTATION_PROGRAM), a);
        EXPECT_TRUE(p->waitForStarted()) << p->errorString().toStdString();
        procs.push_back(std::move(p));
    }
    for (auto &p : procs) {
        while (!p->canReadLine() && p->state() == QProcess::Running)
            p->waitForReadyRead(60000);
        EXPECT_EQ(p->readLine().trimmed(), QByteArray("ready"));
    }
    for (auto &p : procs) {
        p->write("go\n");
        p->waitForBytesWritten();  // without an event loop the line would wait for waitForFinished
    }
    QStringList last;
    for (auto &p : procs) {
        EXPECT_TRUE(p->waitForFinished(300000));
        const QList<QByteArray> lines = p->readAllStandardOutput().trimmed().split('\n');
        last << QString::fromUtf8(lines.last());
    }
    return last;
}

class WorkstationsTest : public KorvanFixture {};

class NewContainerTest : public testing::TestWithParam<data::Driver> {
protected:
    testsupport::TestDatabase tdb{GetParam()};
};

}  // namespace

// Eight workstations issue articles that have no stock row yet, one issue per
// save, two of them starting on each article: every row is made once, every
// issue counts, and on PostgreSQL nobody is shown a lock box (rows are only
// waited for while another save writes them).
TEST_P(WorkstationsTest, IssuesOfNewArticlesFromEightProcesses)
{
    constexpr int kWorkstations = 8, kArticles = 12, kRounds = 5;
    std::vector<QStringList> args;
    for (int i = 0; i < kWorkstations; ++i)
        args.push_back(QStringList{QStringLiteral("issue")} + connectionArgs(tdb.params())
                       + QStringList{QString::number(kArticles), QString::number(kRounds), QString::number(i % 4)});
    const QStringList outcome = runAtOnce(args);
    for (const QString &line : outcome) {
        if (GetParam() == data::Driver::Postgres)
            EXPECT_EQ(line.toStdString(), "lock=0 messages=0 failures=0");
        else
            EXPECT_TRUE(line.endsWith(QStringLiteral("messages=0 failures=0"))) << line.toStdString();
    }
    QSqlQuery q = db().exec(QStringLiteral("SELECT sifra, COUNT(*), SUM(ikol), SUM(ivrednost) FROM zalihe "
                                           "WHERE magacin = '01' GROUP BY sifra ORDER BY sifra"));
    int rows = 0;
    while (q.next()) {
        SCOPED_TRACE(q.value(0).toString().toStdString());
        ++rows;
        EXPECT_EQ(q.value(1).toInt(), 1);
        EXPECT_EQ(core::Decimal::fromVariant(q.value(2)).toString(3), QStringLiteral("60.000"));
        EXPECT_EQ(core::Decimal::fromVariant(q.value(3)).toString(2), QStringLiteral("126.00"));
    }
    EXPECT_EQ(rows, kArticles);
}

// Six workstations give one new day its paragon number at the same moment:
// the day gets one row and one number, and all its till-sale lines carry it.
TEST_P(WorkstationsTest, OneNewDayNumberedAtOnceGetsOneNumber)
{
    db().exec(QStringLiteral("INSERT INTO brojpar (datum, brojpar) VALUES (?, 41)"), {QDate(2026, 3, 1)});
    for (int i = 0; i < 5; ++i)
        db().exec(QStringLiteral("INSERT INTO parstav (brdok, datum, kolicina, pcena) VALUES (?, ?, 1, 2)"),
                  {QStringLiteral("00000%1/26").arg(i), QDate(2026, 3, 2)});
    std::vector<QStringList> args;
    for (int i = 0; i < 6; ++i)
        args.push_back(QStringList{QStringLiteral("dan")} + connectionArgs(tdb.params()) + QStringList{QStringLiteral("2026-03-02")});
    for (const QString &line : runAtOnce(args))
        EXPECT_TRUE(line.startsWith(QStringLiteral("broj=42 ")) && line.endsWith(QStringLiteral("messages=0")))
            << line.toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM brojpar WHERE datum = ?"), {QDate(2026, 3, 2)}).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM parstav WHERE brpar = 42")).toInt(), 5);
}

// Six workstations open a container that does not exist yet at the same moment: all of them open it.
TEST_P(NewContainerTest, WorkstationsOpeningItAtOnceAllOpen)
{
    std::vector<QStringList> args(6, QStringList{QStringLiteral("open")} + connectionArgs(tdb.params()));
    EXPECT_EQ(runAtOnce(args).join(u'\n').toStdString(), QStringList(6, QStringLiteral("opened")).join(u'\n').toStdString());
    auto db = tdb.connect(QStringLiteral("korvan"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM schema_info")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, WorkstationsTest, testing::ValuesIn(testsupport::kDrivers), engineName);
INSTANTIATE_TEST_SUITE_P(Engines, NewContainerTest, testing::ValuesIn(testsupport::kDrivers), engineName);
