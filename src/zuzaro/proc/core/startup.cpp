/*
 * Brings a Session from nothing to loaded data, and closes it again. startData() reads the
 * settings, locks the working folder, opens the service container for the title, recreates the
 * scratch tables and lets otvaranje() open the rest and fill the publics. recoverAtStart() comes
 * after that, once the session has prompts, since it needs the open containers. The functions
 * share state only through the Session: a database pointer that is set counts as open and is not
 * opened twice.
 */
#include "zuzaro/proc/core/startup.h"

#include "common/appcore/startchecks.h"
#include "common/trade/editclaim.h"
#include "zuzaro/proc/workorders/orderstore.h"

#include <QDir>
#include <QSqlQuery>

namespace zuzaro {

// The lock, the recreation and the opening all take the path from here, so they speak of the same
// file.
QString scratchFile(const Settings &s)
{
    return QDir(s.glavni).filePath(QStringLiteral("zuzaro-scratch.sqlite"));
}

void prepareSession(Session &s, const QString &startFolder)
{
    s.settings = Settings::read(startFolder);
    // Needs glavni from the settings, and must come before krebaza(), which erases the scratch
    // file: without the lock a second copy could wipe the tables of the first. The session keeps
    // the lock for as long as it holds this pointer.
    s.workFolderLock = app::lockWorkFolder(s.settings.glavni, QStringLiteral("zuzaro.lock"), scratchFile(s.settings));
    s.m.fisput = s.settings.fiskal;
}

QString companyName(const data::Database &servis)
{
    // The first row by id is the company, as in loadCompany().
    QSqlQuery q = servis.exec(QStringLiteral("SELECT naziv, naziv1 FROM parame ORDER BY id"));
    if (!q.next())
        return QString();
    // The blank is added even when naziv1 is empty: "AUTO" with no second part gives "AUTO" and a
    // trailing blank.
    return q.value(0).toString().trimmed() + u' ' + q.value(1).toString().trimmed();
}

QString mainWindowTitle(const QString &name)
{
    return QStringLiteral("ZUZARO :") + name;
}

namespace {

// Each container is opened only when its pointer is empty: startData() has already opened the
// service container for the title by the time this runs.
void openContainers(Session &s)
{
    if (!s.korvan)
        s.korvan = app::openShared(s.settings.korvanConnection(), data::Schema::load(QStringLiteral("korvan")));
    if (!s.servis)
        s.servis = app::openShared(s.settings.zuzaroConnection(), data::Schema::load(QStringLiteral("zuzaro")));
}

// Without a company row the texts become empty and the numbers 0, so values from an earlier load
// do not linger. The texts are taken as stored; only the two parts of firma are trimmed. In mesto
// a short ptt is padded: "210" gives three digits, two blanks of padding and the separating blank
// before the place.
void loadCompany(Session &s)
{
    Publics &m = s.m;
    QSqlQuery q = s.servis->exec(QStringLiteral("SELECT * FROM parame ORDER BY id"));
    const bool row = q.next();
    auto text = [&](const char *name) { return row ? q.value(QString::fromLatin1(name)).toString() : QString(); };
    auto dec = [&](const char *name) { return row ? Decimal::fromVariant(q.value(QString::fromLatin1(name))) : Decimal(); };
    // Built by the same rule as companyName(), so m.firma and the window title agree; change both
    // together.
    m.firma = row ? text("naziv").trimmed() + u' ' + text("naziv1").trimmed() : QString();
    m.adresa = text("adresa");
    // ptt as stored (five characters wide), one blank, then the place
    m.mesto = row ? text("ptt").leftJustified(5, u' ') + u' ' + text("mesto") : QString();
    m.telefon1 = text("tel1");
    m.telefon2 = text("tel2");
    m.fax = text("fax");
    m.maticni = text("maticni");
    m.registar = text("registar");
    m.delatnost = text("delatnost");
    m.ziro = text("ziro");
    m.malopor = dec("porez");
    m.malomar = dec("marza");
    m.pepdv = text("pepdv");
    m.pib = text("pib");
    m.kurs = dec("kurs");
}

// The first row's number of a counter table; 0 when it has no row.
int lastNumber(const data::Database &db, const QString &table, const QString &field)
{
    // Table and column names cannot be bound as parameters, so they are put into the text; the
    // callers pass fixed names only.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(field, table));
    return q.next() ? q.value(0).toInt() : 0;
}

}  // namespace

void krebaza(Session &s)
{
    // The old connection is closed first, so that this session does not hold the file while it is
    // being recreated.
    s.scratch.reset();
    s.scratch = app::recreateScratch(scratchFile(s.settings), QStringLiteral("zuzaro-scratch"));
}

// May be called again: databases already open are kept, but the company values and the two numbers
// are read afresh and overwrite the publics.
void otvaranje(Session &s)
{
    if (!s.scratch)
        s.scratch = app::openScratch(scratchFile(s.settings), QStringLiteral("zuzaro-scratch"));
    openContainers(s);
    loadCompany(s);
    s.m.brojfak = lastNumber(*s.servis, QStringLiteral("fakbroj"), QStringLiteral("faktura"));
    s.m.brojpre = lastNumber(*s.servis, QStringLiteral("predbroj"), QStringLiteral("racun"));
}

QString startData(Session &s, const QString &startFolder)
{
    prepareSession(s, startFolder);
    // Opened ahead of the others because the title needs the company name; otvaranje() finds it
    // open and leaves it.
    s.servis = app::openShared(s.settings.zuzaroConnection(), data::Schema::load(QStringLiteral("zuzaro")));
    const QString title = mainWindowTitle(companyName(*s.servis));
    // Runs before otvaranje(), which would otherwise open the scratch file with the rows of the
    // last run still in it.
    krebaza(s);
    otvaranje(s);
    return title;
}

void recoverAtStart(Session &s)
{
    trade::releaseStaleClaims(s);
    // This workstation is marked as running before the absent ones are dealt with, so its own last
    // sign of life is fresh by then.
    trade::markSeen(s);
    trade::endAbsentWorkstations(s);
    completePendingPostings(s);
}

// Leaves the pointers empty, so a later otvaranje() opens all three again. Until then trade() and
// service() must not be called, as they dereference these pointers.
void closeData(Session &s)
{
    s.korvan.reset();
    s.servis.reset();
    s.scratch.reset();
}

}  // namespace zuzaro
