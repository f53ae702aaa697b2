#include "lagerko/proc/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>

namespace lagerko {
namespace {

// firma.ini as the installation writes it: "key=value" lines, "[section]"
// lines, comment lines beginning with ';' or '#'. Values are taken as written
// (Windows paths with backslashes, ';' between folders); only the blanks after
// '=' are dropped.
class Ini {
public:
    static Ini read(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            throw StartError(QStringLiteral("Podesavanja %1 ne mogu da se procitaju").arg(QDir::toNativeSeparators(path)));
        Ini ini;
        QString section;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        for (QString line : lines) {
            line.remove(u'\r');
            const QString t = line.trimmed();
            if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#'))
                continue;
            if (t.startsWith(u'[') && t.endsWith(u']')) {
                section = t.mid(1, t.size() - 2).trimmed().toLower();
                continue;
            }
            const qsizetype eq = line.indexOf(u'=');
            if (eq < 0)
                continue;
            const QString key = line.left(eq).trimmed().toLower();
            QString value = line.mid(eq + 1);
            while (value.startsWith(u' ') || value.startsWith(u'\t'))
                value.remove(0, 1);
            ini.values_.insert(section.isEmpty() ? key : section + u'/' + key, value);
        }
        return ini;
    }

    QString value(const QString &key, const QString &fallback = {}) const { return values_.value(key, fallback); }
    // A folder: blanks around it dropped, backslashes read as separators.
    QString folder(const QString &key, const QString &fallback = {}) const
    {
        return value(key, fallback).trimmed().replace(u'\\', u'/');
    }
    QString value(const QString &key, int fallback) const { return values_.value(key, QString::number(fallback)); }

private:
    QHash<QString, QString> values_;
};

}  // namespace

Settings Settings::read(const QString &startFolder)
{
    const QString path = QDir(startFolder).filePath(QStringLiteral("firma.ini"));
    if (!QFileInfo::exists(path))
        throw StartError(QStringLiteral("Nema podesavanja firma.ini u folderu %1").arg(QDir::toNativeSeparators(startFolder)));
    const Ini ini = Ini::read(path);
    Settings s;
    s.startFolder = QDir(startFolder).absolutePath();
    s.opcioni = ini.value(QStringLiteral("opcioni"));  // as read; split into folders below
    s.glavni = ini.folder(QStringLiteral("glavni"));
    s.finans = ini.value(QStringLiteral("finans"));  // as read (mputfin)
    s.slike = ini.folder(QStringLiteral("slike"));
    s.slikeo = ini.folder(QStringLiteral("slikeo"));
    if (s.glavni.isEmpty())
        throw StartError(QStringLiteral("U podesavanjima nije naveden radni folder (glavni)"));
    s.glavni = QDir::cleanPath(QDir(s.startFolder).absoluteFilePath(s.glavni));
    if (!QFileInfo(s.glavni).isDir())
        throw StartError(QStringLiteral("Radni folder %1 nije dostupan").arg(QDir::toNativeSeparators(s.glavni)));
    // Like every other relative name, the search path resolves against the working folder.
    for (const QString &f : s.opcioni.split(u';', Qt::SkipEmptyParts))
        if (!f.trimmed().isEmpty())
            s.searchPath << QDir::cleanPath(QDir(s.glavni).absoluteFilePath(f.trimmed().replace(u'\\', u'/')));

    const QString driver = ini.value(QStringLiteral("baza/driver"), QStringLiteral("sqlite")).trimmed().toLower();
    if (driver == u"postgres" || driver == u"postgresql") {
        s.driver = data::Driver::Postgres;
    } else if (driver != u"sqlite") {
        throw StartError(QStringLiteral("Nepoznata vrsta baze: %1").arg(driver));
    }
    s.host = ini.value(QStringLiteral("baza/host"), QStringLiteral("localhost")).trimmed();
    s.port = ini.value(QStringLiteral("baza/port"), 5432).trimmed().toInt();
    s.user = ini.value(QStringLiteral("baza/user")).trimmed();
    s.korvanDb = ini.value(QStringLiteral("baza/korvan"), QStringLiteral("korvan")).trimmed();
    s.finDb = ini.value(QStringLiteral("baza/fin"), QStringLiteral("fin")).trimmed();
    s.fiskalFolder = ini.folder(QStringLiteral("razmena/fiskal"), QStringLiteral("dorsanik/exch/lnk/to_fp"));
    s.fiskalLokalFolder = ini.folder(QStringLiteral("razmena/fiskallokal"), s.fiskalFolder);
    s.kasaFolder = ini.folder(QStringLiteral("razmena/kasa"), QStringLiteral("kolmar"));
    s.komandeFolder = ini.folder(QStringLiteral("razmena/komande"), QStringLiteral("korvan"));
    return s;
}

QString Settings::locate(const QString &fileName) const
{
    QStringList folders{glavni};
    folders << searchPath;
    for (const QString &f : folders) {
        const QString p = QDir(f).filePath(fileName);
        if (QFileInfo::exists(p))
            return p;
    }
    return {};
}

QString Settings::folder(const QString &setting) const
{
    return QDir::cleanPath(QDir(glavni).absoluteFilePath(setting.trimmed()));
}

namespace {

data::ConnectionParams serverParams(const Settings &s, const QString &db)
{
    data::ConnectionParams p;
    p.driver = data::Driver::Postgres;
    p.host = s.host;
    p.port = s.port;
    p.user = s.user;
    p.name = db;
    p.password = qEnvironmentVariable("LAGERKO_DB_PASSWORD");  // empty: libpq reads .pgpass
    return p;
}

}  // namespace

data::ConnectionParams Settings::korvanConnection() const
{
    if (driver == data::Driver::Postgres)
        return serverParams(*this, korvanDb);
    const QString file = locate(QStringLiteral("korvan.sqlite"));
    if (file.isEmpty())
        throw StartError(QStringLiteral("Baza korvan.sqlite nije nadjena ni u radnom folderu ni na putanji (opcioni)"));
    data::ConnectionParams p;
    p.file = file;
    return p;
}

data::ConnectionParams Settings::finConnection() const
{
    if (driver == data::Driver::Postgres)
        return serverParams(*this, finDb);
    const QString folder = finans.trimmed().replace(u'\\', u'/');
    const QString dir = QDir(glavni).absoluteFilePath(folder);
    if (folder.isEmpty() || !QFileInfo(dir).isDir())
        throw StartError(QStringLiteral("Folder finansijskog programa %1 nije dostupan").arg(QDir::toNativeSeparators(dir)));
    // The finance program's database must be there (an empty file will do):
    // a wrong folder would otherwise get a new database nobody reads.
    data::ConnectionParams p;
    p.file = QDir(dir).filePath(QStringLiteral("FIN.sqlite"));
    if (!QFileInfo::exists(p.file))
        throw StartError(QStringLiteral("Baza finansijskog programa %1 ne postoji").arg(QDir::toNativeSeparators(p.file)));
    return p;
}

}  // namespace lagerko
