/*
 * Saves partners in kupdob, carries their details into the chart of accounts and finds them by
 * code or tax number. sacuvajKomitenta opens a unit for the partner and, when kontaKomitenta names
 * accounts, a second one on s.fin. The second is written while the first is still open, so a
 * failure there leaves the partner unwritten. The result is filled in at the end, or earlier with
 * Izmenjen when another save came between.
 */
#include "lagerko/proc/masterdata/partners.h"

#include "lagerko/proc/masterdata/codes.h"
#include "lagerko/proc/masterdata/lookup.h"
#include "lagerko/proc/masterdata/refusal.h"
#include "lagerko/proc/unitofwork.h"

#include <QSqlQuery>

namespace lagerko {
namespace {

const QString kWarning = QStringLiteral("Upozorenje");

// The fields of kupdob that the register writes.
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
    {QStringLiteral("ppl"), &Komitent::ppl},           {QStringLiteral("stranac"), &Komitent::stranac},
};

// The partner's analytic row under each account: refreshed when it is there,
// made once when it is not.
void writeAccounts(UnitOfWork &fin, const QString &kupdob, const Komitent &k)
{
    data::Database &db = fin.db();
    // In the order of the SET list; the key is appended after it for the two placeholders of the
    // WHERE clause.
    const QVariantList copied{k.naziv, k.adresa, k.ptt, k.mesto, k.pib, k.jmbg};
    for (const QString &konto : kontaKomitenta(k.stranac, k.ppl)) {
        const QVariantList key{konto, kupdob};
        findOrCreate(
            fin, QStringLiteral("konplan"), {{QStringLiteral("konto"), konto}, {QStringLiteral("analitika"), kupdob}},
            [&] {
                // The update doubles as the search: an affected row means the account exists and
                // is now up to date, none means it has to be made.
                return db.exec(QStringLiteral("UPDATE konplan SET naziv = ?, adresa = ?, ptt = ?, mesto = ?, pib = ?, jmbg = ? "
                                              "WHERE konto = ? AND analitika = ?"),
                               copied + key)
                           .numRowsAffected()
                       > 0;
            });
    }
}

std::optional<qint64> findBy(Session &s, const char *field, const char *tag, const QString &value, const QString &missing)
{
    // Field and tag become part of the SQL text, so callers must pass fixed column and tag names;
    // the typed value is bound. If several partners share the value, the first in tag order is
    // taken.
    const QVariant id = s.db().scalar(QStringLiteral("SELECT id FROM kupdob WHERE %1 = ? ORDER BY %2 LIMIT 1")
                                          .arg(QString::fromLatin1(field), s.db().orderBy(u"kupdob", QString::fromLatin1(tag))),
                                      {value.trimmed()});
    if (!id.isValid()) {
        s.ui().message(kWarning, missing);
        return std::nullopt;
    }
    return id.toLongLong();
}

}  // namespace

QStringList kontaKomitenta(int stranac, const QString &ppl)
{
    // Anything but "N" counts as related, an empty value included.
    const bool related = ppl != u"N";
    // For example, stranac 1 with "N" gives 2050 and 4360, and with any other ppl 2010 and 4320.
    if (stranac == 1)
        return related ? QStringList{QStringLiteral("2010"), QStringLiteral("4320")}
                       : QStringList{QStringLiteral("2050"), QStringLiteral("4360")};
    if (stranac == 2)
        return related ? QStringList{QStringLiteral("2020"), QStringLiteral("4310"), QStringLiteral("1520"),
                                     QStringLiteral("4320"), QStringLiteral("2090")}
                       : QStringList{QStringLiteral("2040"), QStringLiteral("4350"), QStringLiteral("1500"),
                                     QStringLiteral("4300"), QStringLiteral("2090")};
    // Other values of stranac have no accounts, and saving such a partner does not touch s.fin.
    return {};
}

SnimljenKomitent sacuvajKomitenta(Session &s, const Komitent &k, std::optional<qint64> id, const data::RegisterRecord *ucitan)
{
    using Ishod = SnimljenKomitent::Ishod;
    QVariantMap values = kKomitent.bound(s.db(), QStringLiteral("kupdob"), k);
    // Records the current user on new and edited partners alike.
    values.insert(QStringLiteral("radnik"), s.user.korisnik);
    SnimljenKomitent result;
    withRefusals(s.ui(), [&] {
        UnitOfWork uow = pripremi(s);
        // Collects the outcome apart from `result`, which the caller sees, so an attempt that
        // fails later does not report an id or code as saved.
        SnimljenKomitent saved;
        bool changed = false;
        const bool written = uow && uow.retrying([&] {
            data::Database &db = uow.db();
            // Reset for each attempt, so a conflict seen in an abandoned one does not carry over.
            changed = false;
            if (id) {
                saved.id = *id;
                const QString gone = QStringLiteral("Komitent je u medjuvremenu obrisan, promene nisu upisane!");
                // With the loaded record at hand the update checks it against the stored row;
                // without it the edit below overwrites the row unconditionally.
                if (ucitan) {
                    using Update = data::RegisterTable::Update;
                    const Update u = data::RegisterTable(db, QStringLiteral("kupdob"), QStringLiteral("kupdob"))
                                         .update(*id, values, *ucitan);
                    if (u == Update::Gone)
                        throw Refusal(kWarning, gone);
                    changed = u == Update::Changed;
                    // The code is not among the edited values, so it is read back here for the
                    // account rows.
                    saved.kupdob = db.scalar(QStringLiteral("SELECT kupdob FROM kupdob WHERE id = ?"), {*id}).toString();
                    return;
                }
                const QVariant code = updateRow(db, QStringLiteral("kupdob"), *id, values, QStringLiteral("kupdob"));
                if (!code.isValid())
                    throw Refusal(kWarning, gone);
                saved.kupdob = code.toString();
                return;
            }
            // Drawn inside the unit that inserts the partner, so the code and the row using it are
            // written together.
            saved.kupdob = drawCode(uow, codeFamily(u"kupdob"));
            if (saved.kupdob.isEmpty())
                throw Refusal(kWarning, QStringLiteral("Nema vise slobodnih sifara komitenata!"));
            QVariantMap row = values;
            row.insert(QStringLiteral("kupdob"), saved.kupdob);
            saved.id = insertRow(db, QStringLiteral("kupdob"), row);
        });
        if (!written)
            return false;
        // Nothing was saved over the other change. The caller gets Izmenjen and the id, enough to
        // load the row again, and the accounts are not touched.
        if (changed) {
            result.ishod = Ishod::Izmenjen;
            result.id = saved.id;
            return false;
        }
        if (!kontaKomitenta(k.stranac, k.ppl).isEmpty()) {
            // Checked before either unit is written, so a partner that needs accounts is not
            // stored without them.
            if (!s.fin)
                throw core::AppError(QStringLiteral("Kontni plan nije otvoren"));
            UnitOfWork fin = pripremi(*s.fin, s.ui());
            // The accounts use saved.kupdob, which for a new partner exists only after the draw
            // above; this step therefore cannot move ahead of the partner's own write.
            if (!fin || !fin.retrying([&] { writeAccounts(fin, saved.kupdob, k); }) || !upisi(fin))
                return false;
        }
        if (!upisi(uow))
            return false;
        // Reached after both units are written, or the partner's alone when no accounts apply.
        result = saved;
        result.ishod = Ishod::Upisan;
        return true;
    });
    return result;
}

std::optional<qint64> traziKomitentaPoSifri(Session &s, const QString &kupdob)
{
    return findBy(s, "kupdob", "kupdob", kupdob, QStringLiteral("Ne postoji takva sifra!"));
}

std::optional<qint64> traziKomitentaPoPibu(Session &s, const QString &pib)
{
    return findBy(s, "pib", "pib", pib, QStringLiteral("Ne postoji takav pib!"));
}

}  // namespace lagerko
