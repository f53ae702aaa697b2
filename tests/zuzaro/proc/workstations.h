#pragma once

#include "common/data/database.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <memory>
#include <vector>

// The arguments of workstation.cpp that name the database of `p`.
inline QStringList connectionArguments(const data::ConnectionParams &p)
{
    return p.driver == data::Driver::Sqlite
               ? QStringList{QStringLiteral("sqlite"), p.file}
               : QStringList{QStringLiteral("postgres"), p.host, QString::number(p.port), p.user, p.name};
}

// Runs `processes` workstations (workstation.cpp), each a process of its own
// on the database of `p`, doing `mode` `each` times, all started together;
// the lines they wrote, one per thing done. `more` follows the count.
inline QStringList workstationsAtOnce(const data::ConnectionParams &p, const QString &mode, int processes, int each,
                                      const QStringList &more = {})
{
    const QStringList connection = connectionArguments(p);
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < processes; ++i) {
        auto proc = std::make_unique<QProcess>();
        proc->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proc->start(QStringLiteral(WORKSTATION_PROGRAM), QStringList{mode} + connection + QStringList{QString::number(each)} + more);
        EXPECT_TRUE(proc->waitForStarted());
        procs.push_back(std::move(proc));
    }
    for (auto &proc : procs) {
        while (!proc->canReadLine() && proc->state() == QProcess::Running)
            proc->waitForReadyRead(60000);
        EXPECT_EQ(proc->readLine().trimmed(), QByteArray("ready"));
    }
    for (auto &proc : procs) {
        proc->write("go\n");
        proc->waitForBytesWritten();
    }
    QStringList lines;
    for (auto &proc : procs) {
        EXPECT_TRUE(proc->waitForFinished(300000));
        for (const QByteArray &line : proc->readAllStandardOutput().trimmed().split('\n'))
            lines << QString::fromLatin1(line);
    }
    return lines;
}
