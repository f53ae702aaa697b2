/*
 * Brings a Session from nothing to the point where the login can run, and closes its databases
 * again. startData sets the order: settings and folder lock, the trade container, the company name
 * for the title, fresh scratch tables, then otvaranje for whatever is still closed and for the
 * public variables. otvaranje can also run alone after closeData, because it opens only the
 * databases that are not open.
 */
#include "lagerko/proc/startup.h"

#include "lagerko/proc/reports/paragon.h"

#include "lagerko/proc/masterdata/banks.h"

#include "common/appcore/startchecks.h"

#include <QDir>
#include <QSqlQuery>

namespace lagerko {

QString scratchFile(const Settings &s)
{
    return QDir(s.glavni).filePath(QStringLiteral("scratch.sqlite"));
}

void prepareSession(Session &s, const QString &startFolder)
{
    // The settings come first because the lock and the scratch file both lie in the folder they
    // name.
    s.settings = Settings::read(startFolder);
    s.workFolderLock = app::lockWorkFolder(s.settings.glavni, QStringLiteral("lagerko.lock"), scratchFile(s.settings));
    s.m.mputfin = s.settings.finans;
    s.m.sifraslike5 = s.settings.slike;
    s.m.sifraslikeo = s.settings.slikeo;
}

QString companyName(const data::Database &korvan)
{
    // The row with the lowest id counts as the company, here and in loadCompany.
    QSqlQuery q = korvan.exec(QStringLiteral("SELECT naziv, naziv1 FROM parame ORDER BY id"));
    // Without a company row the name is empty and the window title is just its fixed beginning.
    if (!q.next())
        return QString();
    return q.value(QStringLiteral("naziv")).toString().trimmed() + u' ' + q.value(QStringLiteral("naziv1")).toString().trimmed();
}

QString mainWindowTitle(const QString &name)
{
    return QStringLiteral("Robno poslovanje :") + name;
}

void krebaza(Session &s)
{
    // The session's own connection is closed before the file is recreated, so the old tables are
    // not still in use.
    s.scratch.reset();
    s.scratch = app::recreateScratch(scratchFile(s.settings), QStringLiteral("scratch"));
}

namespace {

QString field(const QSqlQuery &q, const char *name)
{
    return q.value(QString::fromLatin1(name)).toString();
}

void loadCompany(Session &s)
{
    Publics &m = s.m;
    QSqlQuery q = s.korvan->exec(QStringLiteral("SELECT * FROM parame ORDER BY id"));
    const bool row = q.next();
    // With no company row the helpers give empty texts and zeros, so a reload clears old values
    // instead of keeping them.
    auto text = [&](const char *name) { return row ? field(q, name) : QString(); };
    auto dec = [&](const char *name) { return row ? Decimal::fromVariant(q.value(QString::fromLatin1(name))) : Decimal(); };
    m.kurs = dec("kurs");
    m.firma = text("naziv");
    m.firma1 = text("naziv1");
    m.adresa = text("adresa");
    // ptt as stored (five characters wide), one blank, then the place
    m.mesto = row ? text("ptt").leftJustified(5, u' ') + u' ' + text("mesto") : QString();
    m.telefon = text("tel1");
    m.mobilni = text("mobilni");
    m.fax = text("fax");
    m.maticni = text("maticni");
    m.registar = text("registar");
    m.delatnost = text("delatnost");
    m.ziro = text("ziro");
    m.malopor = dec("porez");
    m.malomar = dec("marza");
    m.pib = text("pib");
    m.pepdv = text("pepdv");
    m.email = text("email");
    m.mpassword = text("mpassword");
    m.prometa = text("mprometa");
}

void loadMainAccount(Session &s)
{
    chooseBankAccount(s.m, mainBankAccount(*s.korvan));
}

void fillLadder(data::Database &scratch)
{
    // The ladder is rebuilt, not appended to, so a second opening never doubles it.
    data::Transaction tx(scratch);
    scratch.exec(QStringLiteral("DELETE FROM procenti"));
    // Runs from 0 to 200 in steps of 10, which makes 21 rows. Padding to three characters ("  0",
    // " 50", "200") makes the texts sort in the order of the numbers.
    for (int i = 0; i <= 20; ++i)
        scratch.exec(QStringLiteral("INSERT INTO procenti (procenat, iznos) VALUES (?, 0)"),
                     {QString::number(i * 10).rightJustified(3, u' ')});
    tx.commit();
}

}  // namespace

void otvaranje(Session &s)
{
    // At start-up the container is already open from startData and is reused; after closeData it
    // is opened anew.
    if (!s.korvan)
        s.korvan = app::openShared(s.settings.korvanConnection(), data::Schema::load(QStringLiteral("korvan")));
    if (!s.fin)
        s.fin = app::openShared(s.settings.finConnection(), data::Schema::load(QStringLiteral("fin")));
    if (!s.scratch)
        s.scratch = app::openScratch(scratchFile(s.settings), QStringLiteral("scratch"));
    // Emptied on each opening, even when the other scratch rows are kept.
    s.scratch->exec(QStringLiteral("DELETE FROM paragon"));
    if (!s.settings.glavni.isEmpty())
        emptyParagons(s.settings.glavni);  // what the paragon program reads starts empty
    fillLadder(*s.scratch);
    // Needs the container open, as does loadMainAccount below.
    loadCompany(s);
    loadMainAccount(s);
}

QString startData(Session &s, const QString &startFolder)
{
    prepareSession(s, startFolder);
    // Opened ahead of otvaranje because the title needs the company name. If this throws, krebaza
    // has not run yet.
    s.korvan = app::openShared(s.settings.korvanConnection(), data::Schema::load(QStringLiteral("korvan")));
    const QString title = mainWindowTitle(companyName(*s.korvan));
    krebaza(s);
    otvaranje(s);
    return title;
}

void closeData(Session &s)
{
    // Settings and public variables stay, but db() must not be called until otvaranje has opened
    // the container again.
    s.korvan.reset();
    s.fin.reset();
    s.scratch.reset();
}

}  // namespace lagerko
