#pragma once

// The files written for devices and outside programs against the ones they
// must get, byte for byte, in the test target's GOLDEN_DIR.

#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline QByteArray golden(const char *name)
{
    return fileBytes(QDir(QStringLiteral(GOLDEN_DIR)).filePath(QString::fromLatin1(name)));
}

// A dBase table against its golden file, byte for byte; the date of the last
// change (header bytes 1 to 3) must be today's and is then taken as equal.
inline void expectGoldenDbf(const QString &path, const char *goldenName)
{
    QByteArray actual = fileBytes(path);
    const QByteArray expected = golden(goldenName);
    ASSERT_GE(actual.size(), 4) << path.toStdString();
    const QDate today = QDate::currentDate();
    const char date[] = {char(today.year() - 1900), char(today.month()), char(today.day())};
    EXPECT_EQ(actual.mid(1, 3), QByteArray(date, 3));
    actual.replace(1, 3, expected.mid(1, 3));
    EXPECT_EQ(actual.toHex(' ').toStdString(), expected.toHex(' ').toStdString()) << goldenName;
}
