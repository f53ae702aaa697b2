/*
 * Builds a workshop installation in a temporary folder: the start folder with its subfolders, a
 * trade and a service database, and the firma.ini that points to them. The databases are SQLite
 * files in two of the folders or two new PostgreSQL databases, and the connect methods hide which.
 * Settings are put together from the top lines and, on PostgreSQL, a [baza] section, so the
 * databases must exist before the settings are written.
 */
#include "workshopinstallation.h"

#include <QDir>

namespace testsupport {
WorkshopInstallation::WorkshopInstallation(data::Driver driver) : driver_(driver)
{
    QDir root(dir_.path());
    for (const char *f : {"start/radna", "start/baze", "start/robno", "start/efiskal"})
        root.mkpath(QString::fromLatin1(f));
    if (driver == data::Driver::Sqlite) {
        // The folder methods depend only on dir_, which is already constructed here.
        writeFile(QDir(tradeFolder()).filePath(QStringLiteral("korvan.sqlite")), {});
        writeFile(QDir(serviceFolder()).filePath(QStringLiteral("zuzaro.sqlite")), {});
    } else {
        korvan_ = std::make_unique<TestDatabase>(driver);
        zuzaro_ = std::make_unique<TestDatabase>(driver);
    }
    writeSettings();
}

WorkshopInstallation::~WorkshopInstallation() = default;

QString WorkshopInstallation::startFolder() const { return QDir(dir_.path()).filePath(QStringLiteral("start")); }
QString WorkshopInstallation::workFolder() const { return QDir(startFolder()).filePath(QStringLiteral("radna")); }
QString WorkshopInstallation::tradeFolder() const { return QDir(startFolder()).filePath(QStringLiteral("robno")); }
QString WorkshopInstallation::serviceFolder() const { return QDir(startFolder()).filePath(QStringLiteral("baze")); }
QString WorkshopInstallation::fiscalFolder() const { return QDir(startFolder()).filePath(QStringLiteral("efiskal")); }

namespace {

std::unique_ptr<data::Database> connectFile(const QString &file)
{
    // No driver is set, so this relies on the default of ConnectionParams being SQLite.
    data::ConnectionParams p;
    p.file = file;
    return std::make_unique<data::Database>(p);
}

}  // namespace

std::unique_ptr<data::Database> WorkshopInstallation::connectTrade() const
{
    // korvan_ is null exactly when the installation runs on SQLite. Neither way installs a schema,
    // so tables exist only once something else has created them.
    return korvan_ ? korvan_->connect() : connectFile(QDir(tradeFolder()).filePath(QStringLiteral("korvan.sqlite")));
}

std::unique_ptr<data::Database> WorkshopInstallation::connectService() const
{
    return zuzaro_ ? zuzaro_->connect() : connectFile(QDir(serviceFolder()).filePath(QStringLiteral("zuzaro.sqlite")));
}

QString WorkshopInstallation::topLines(const QString &workFolder) const
{
    // Only the fiskal path gets a closing slash. Apart from workFolder, the paths are those of the
    // first start folder, whichever workstation the lines are for.
    return QStringLiteral("glavni=%1\nopcioni=%2\nrobno=%3\nfiskal=%4/\n")
        .arg(workFolder, serviceFolder(), tradeFolder(), fiscalFolder());
}

QString WorkshopInstallation::settingsText(const QString &top) const
{
    QString t = top;
    if (driver_ == data::Driver::Postgres) {
        const data::ConnectionParams &p = korvan_->params();
        // The section goes last, since keys written after its header would belong to it. The
        // leading line break ends a top text that has none.
        t += QStringLiteral("\n[baza]\ndriver=postgres\nhost=%1\nport=%2\nuser=%3\nkorvan=%4\nzuzaro=%5\n")
                 .arg(p.host)
                 .arg(p.port)
                 .arg(p.user, p.name, zuzaro_->params().name);
    }
    return t;
}

void WorkshopInstallation::writeSettings(const QString &top) const
{
    // A given top replaces all the default lines instead of adding to them, so it must itself
    // contain every key the test needs, glavni included.
    writeFile(QDir(startFolder()).filePath(QStringLiteral("firma.ini")),
              settingsText(top.isEmpty() ? topLines(workFolder()) : top));
}

QString WorkshopInstallation::addWorkstation(const QString &name) const
{
    QDir root(dir_.path());
    root.mkpath(name + QStringLiteral("/radna"));
    const QString start = root.filePath(name);
    // The new workstation differs only in its working folder and shares the databases and the
    // fiscal folder with the first.
    writeFile(QDir(start).filePath(QStringLiteral("firma.ini")),
              settingsText(topLines(QDir(start).filePath(QStringLiteral("radna")))));
    return start;
}

}  // namespace testsupport
