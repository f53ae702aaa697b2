#pragma once

#include "documentfixture.h"
#include "goldenfiles.h"
#include "lagerko/proc/sales/pause.h"
#include "lagerko/proc/sales/receipt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <vector>

using core::Decimal;
using namespace std::chrono_literals;

inline Decimal dec(const char *text)
{
    return Decimal::fromString(QString::fromUtf8(text));
}

inline QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Takes the hand-over's pauses at once, keeping their lengths; `during` looks
// at what the device has at that moment.
class RecordingPause : public lagerko::Pause {
public:
    std::vector<std::chrono::milliseconds> waited;
    std::function<void()> during;
    void wait(std::chrono::milliseconds length) override
    {
        waited.push_back(length);
        if (during)
            during();
    }
};

// A workstation with its exchange folders under a temporary working folder:
// the fiscal driver's dorsanik/exch/lnk/{to_fp,from_fp}, the till folder
// kolmar and the till's command folder korvan.
class SalesFixture : public DocumentFixture {
protected:
    QTemporaryDir work;
    RecordingPause pause;

    SalesFixture()
    {
        s.settings.glavni = work.path();
        s.settings.fiskalFolder = QStringLiteral("dorsanik/exch/lnk/to_fp");
        s.settings.fiskalLokalFolder = s.settings.fiskalFolder;
        s.settings.kasaFolder = QStringLiteral("kolmar");
        s.settings.komandeFolder = QStringLiteral("korvan");
        for (const char *folder : {"dorsanik/exch/lnk/to_fp", "dorsanik/exch/lnk/from_fp", "kolmar", "korvan"})
            QDir(work.path()).mkpath(QString::fromLatin1(folder));
    }

    QString path(const char *relative) const { return QDir(work.path()).filePath(QString::fromLatin1(relative)); }
    QByteArray read(const char *relative) const { return fileBytes(path(relative)); }
    void write(const char *relative, const QByteArray &bytes) const
    {
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList files(const char *folder) const
    {
        return QDir(path(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    void header(const char *table, const char *brdok, const char *oznaka = "")
    {
        insert(table, {{"magacin", txt("01")}, {"brdok", txt(brdok)}, {"oznaka", txt(oznaka)}});
    }
    // oznaka and stfis of a header, as "D1", "0" ...
    QString mark(const char *table, const char *brdok)
    {
        QSqlQuery q = db().exec(
            QStringLiteral("SELECT oznaka, stfis FROM %1 WHERE magacin = '01' AND brdok = ?").arg(QString::fromLatin1(table)),
            {txt(brdok)});
        return q.next() ? q.value(0).toString() + q.value(1).toString() : QStringLiteral("<none>");
    }
};
