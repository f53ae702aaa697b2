/*
 * Builds the folders, databases and firma.ini of a trade installation inside a temporary folder.
 * The constructor makes the folders first, then the databases, and writes the settings last
 * because on PostgreSQL they name the databases just created. Further workstations get a start
 * folder and settings of their own but share those databases.
 */
#include "installation.h"

#include <QDir>

namespace testsupport {
Installation::Installation(data::Driver driver) : driver_(driver)
{
    QDir root(dir_.path());
    root.mkpath(QStringLiteral("start/radna"));
    root.mkpath(QStringLiteral("start/baze"));
    root.mkpath(QStringLiteral("start/fin"));
    if (driver == data::Driver::Sqlite) {
        // An empty file is a valid SQLite database without tables.
        writeFile(root.filePath(QStringLiteral("start/baze/korvan.sqlite")), {});
        writeFile(root.filePath(QStringLiteral("start/fin/FIN.sqlite")), {});
    } else {
        korvan_ = std::make_unique<TestDatabase>(driver);
        fin_ = std::make_unique<TestDatabase>(driver);
    }
    writeSettings();
}

Installation::~Installation() = default;

QString Installation::startFolder() const
{
    return QDir(dir_.path()).filePath(QStringLiteral("start"));
}

QString Installation::workFolder() const
{
    return QDir(startFolder()).filePath(QStringLiteral("radna"));
}

QString Installation::settingsText(const QString &workFolder, const QString &extra) const
{
    QString t = QStringLiteral("opcioni=%1\nglavni=%2\nfinans=%3\nslike=slike/\nslikeo=slike/o/\n")
                    .arg(QDir(startFolder()).filePath(QStringLiteral("baze")), workFolder,
                         QDir(startFolder()).filePath(QStringLiteral("fin")));
    // The extra lines must come before the section header, or their keys would belong to [baza].
    t += extra;
    if (driver_ == data::Driver::Postgres) {
        // korvan_ and fin_ are set only for PostgreSQL, so they may be used only inside this
        // branch.
        const data::ConnectionParams &p = korvan_->params();
        t += QStringLiteral("\n[baza]\ndriver=postgres\nhost=%1\nport=%2\nuser=%3\nkorvan=%4\nfin=%5\n")
                 .arg(p.host)
                 .arg(p.port)
                 .arg(p.user, p.name, fin_->params().name);
    }
    return t;
}

void Installation::writeSettings(const QString &extraTopLines) const
{
    // Rewrites the whole file, so extra lines from an earlier call are gone unless passed again.
    writeFile(QDir(startFolder()).filePath(QStringLiteral("firma.ini")), settingsText(workFolder(), extraTopLines));
}

QString Installation::addWorkstation(const QString &name) const
{
    QDir root(dir_.path());
    root.mkpath(name + QStringLiteral("/radna"));
    const QString start = root.filePath(name);
    // Only glavni points into the new folder; the opcioni and finans paths still lead to the first
    // start folder.
    writeFile(QDir(start).filePath(QStringLiteral("firma.ini")),
              settingsText(QDir(start).filePath(QStringLiteral("radna")), {}));
    return start;
}

}  // namespace testsupport
