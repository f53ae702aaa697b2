/*
 * Saves, proposes and deletes partners in the trade container. The box values become a Komitent,
 * and the same field map turns it back into column values for the save, so reading and writing
 * cannot drift apart. Saves and deletions run inside runUnit, and their outcome is settled only
 * after it returns, because a unit that ran to its end may still fail to commit. Deletion first
 * looks in the service container for vehicles and work orders that name the partner.
 */
#include "zuzaro/proc/core/partners.h"

#include "common/data/codes.h"
#include "common/data/fieldmap.h"
#include "zuzaro/proc/core/unitofwork.h"

namespace zuzaro {
namespace {

const QString kWarning = QStringLiteral("Upozorenje");

// A column added here is both taken from the boxes and saved. The code and radnik are left out on
// purpose: the code is drawn at insertion and radnik comes from the session.
const data::FieldMap<Komitent> kKomitent{
    {QStringLiteral("naziv"), &Komitent::naziv},       {QStringLiteral("naziv1"), &Komitent::naziv1},
    {QStringLiteral("adresa"), &Komitent::adresa},     {QStringLiteral("mesto"), &Komitent::mesto},
    {QStringLiteral("ptt"), &Komitent::ptt},           {QStringLiteral("tel1"), &Komitent::tel1},
    {QStringLiteral("tel2"), &Komitent::tel2},         {QStringLiteral("mobilni"), &Komitent::mobilni},
    {QStringLiteral("fax"), &Komitent::fax},           {QStringLiteral("email"), &Komitent::email},
    {QStringLiteral("www"), &Komitent::www},           {QStringLiteral("ziro"), &Komitent::ziro},
    {QStringLiteral("pib"), &Komitent::pib},           {QStringLiteral("jmbg"), &Komitent::jmbg},
    {QStringLiteral("rangk"), &Komitent::rangk},       {QStringLiteral("koef"), &Komitent::koef},
    {QStringLiteral("napomena"), &Komitent::napomena}, {QStringLiteral("pdv"), &Komitent::pdv},
    {QStringLiteral("sporan"), &Komitent::sporan},     {QStringLiteral("stranac"), &Komitent::stranac},
};

// The first row of the service container's `table` whose `field` names the partner.
QString firstNaming(Session &s, const char *table, const char *field, const char *shown, const QString &kupdob)
{
    // Table and column names cannot be bound as parameters, so they go into the text and must be
    // literals of the caller; the partner's code is bound. Of several matches the one sorting
    // first is returned, and no match gives an empty string.
    return s.service()
        .scalar(QStringLiteral("SELECT %3 FROM %1 WHERE %2 = ? ORDER BY %3 LIMIT 1")
                    .arg(QLatin1StringView(table), QLatin1StringView(field), QLatin1StringView(shown)),
                {kupdob})
        .toString();
}

}  // namespace

Komitent komitentIzPolja(const QVariantMap &values)
{
    Komitent k;
    kKomitent.assign(k, values);
    return k;
}

QString predlozenaSifraKomitenta(Session &s)
{
    return data::proposedCode(s.trade(), data::partnerCodes());
}

SnimljenKomitent sacuvajKomitenta(Session &s, const Komitent &k, std::optional<qint64> id, const data::RegisterRecord *ucitan)
{
    using Ishod = SnimljenKomitent::Ishod;
    data::Database &db = s.trade();
    QVariantMap values = kKomitent.bound(db, QStringLiteral("kupdob"), k);
    values.insert(QStringLiteral("radnik"), s.user.korisnik);
    SnimljenKomitent result;
    bool noCode = false;
    const bool written = runUnit(s, db, [&](UnitOfWork &uow) {
        // Both results are reset at the start of the unit, so a repeated run would carry nothing
        // over from the one before.
        result = {};
        noCode = false;
        if (id) {
            result.id = *id;
            using Update = data::RegisterTable::Update;
            data::RegisterTable table(uow.db(), QStringLiteral("kupdob"), QStringLiteral("kupdob"));
            // With `ucitan` a row changed since it was read is reported as Changed and left alone.
            // Without it the values overwrite whatever is stored, and only a vanished row can be
            // told apart.
            const Update u = ucitan ? table.update(*id, values, *ucitan)
                                    : (table.update(*id, values) ? Update::Written : Update::Gone);
            result.ishod = u == Update::Written ? Ishod::Upisan : u == Update::Changed ? Ishod::Izmenjen : Ishod::Obrisan;
            // The caller gave only the id, so the code is read back; for a deleted row it comes
            // out empty.
            result.kupdob = uow.db().scalar(QStringLiteral("SELECT kupdob FROM kupdob WHERE id = ?"), {*id}).toString();
            // Returning false ends the unit as not written, while result.ishod keeps the reason
            // for the caller.
            return result.ishod == Ishod::Upisan;
        }
        result.kupdob = data::drawCode(uow, data::partnerCodes());
        if (result.kupdob.isEmpty()) {
            // Only noted here and told after runUnit, so that no message box waits for the user
            // while the unit is open.
            noCode = true;
            return false;
        }
        QVariantMap row = values;
        row.insert(QStringLiteral("kupdob"), result.kupdob);
        result.id = data::insertRow(uow.db(), QStringLiteral("kupdob"), row);
        result.ishod = Ishod::Upisan;
        return true;
    });
    if (noCode)
        s.ui().message(kWarning, QStringLiteral("Nema vise slobodnih sifara komitenata!"));
    if (!written && result.ishod == Ishod::Upisan)
        result.ishod = Ishod::Neupisan;  // the user gave up, or the commit was refused and told
    // The id of a new row that was not committed must not reach the caller. Izmenjen and Obrisan
    // keep theirs, since it names the row the user was editing.
    if (result.ishod == Ishod::Neupisan)
        result.id = 0;
    return result;
}

bool obrisiKomitenta(Session &s, qint64 id)
{
    const QString kupdob = s.trade().scalar(QStringLiteral("SELECT kupdob FROM kupdob WHERE id = ?"), {id}).toString();
    // An empty code means that the row is gone or has no code, so there is nothing to search for.
    // For a missing row the DELETE then affects 0 rows and the result is false, without a message.
    if (!kupdob.isEmpty()) {
        if (const QString vozilo = firstNaming(s, "vozila", "vlasnik", "sifra", kupdob); !vozilo.isEmpty()) {
            s.ui().message(kWarning, QStringLiteral("Komitent je vlasnik vozila %1 i ne moze se obrisati!").arg(vozilo));
            return false;
        }
        if (const QString nalog = firstNaming(s, "nalozi", "kupdob", "broj", kupdob); !nalog.isEmpty()) {
            s.ui().message(kWarning, QStringLiteral("Komitent je na radnom nalogu %1 i ne moze se obrisati!").arg(nalog));
            return false;
        }
    }
    bool gone = false;
    const bool written = runUnit(s, s.trade(), [&](UnitOfWork &uow) {
        gone = uow.db().exec(QStringLiteral("DELETE FROM kupdob WHERE id = ?"), {id}).numRowsAffected() > 0;
        return true;
    });
    // The unit succeeds even when no row matched, so the commit alone does not prove a deletion.
    return written && gone;
}

}  // namespace zuzaro
