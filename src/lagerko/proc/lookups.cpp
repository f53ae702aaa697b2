/*
 * Looks up master records by code and copies what it finds into the public variables of the
 * session. The three partner look-ups run through one helper that copies more or fewer fields, and
 * the group and manufacturer names share one query that takes its table and key column as
 * parameters. A partner or article that is not found leaves the former values in the publics, so a
 * caller has to test the result before it reads them.
 */
#include "lagerko/proc/lookups.h"

#include "lagerko/proc/masterdata/goods.h"
#include "lagerko/proc/masterdata/partners.h"
#include "lagerko/proc/masterdata/warehouses.h"

namespace lagerko {
namespace {

// How much partner() copies: All for okom, NoJmbg for okom1, Short for nadjikom. Each choice fills
// a part of what the one before it fills.
enum class PartnerFields { All, NoJmbg, Short };

bool partner(Session &s, const QString &kupdob, PartnerFields which)
{
    const data::Found<Partner> p = findPartner(s.db(), kupdob);
    if (!p)
        return false;
    Publics &m = s.m;
    choosePartner(m, *p);
    // After the short form m.matkupdob, m.pibkupdob and m.jmbgkupdob still hold what an earlier
    // look-up left there, possibly from another partner.
    if (which == PartnerFields::Short)
        return true;
    m.matkupdob = p->maticni;
    m.pibkupdob = p->pib;
    if (which == PartnerFields::All)
        m.jmbgkupdob = p->jmbg;
    return true;
}

// The name of a code list's row (grupa, proizvod); nothing when there is none.
std::optional<QString> codeListNaziv(const Session &s, const QString &table, const QString &key, const QString &code)
{
    // Table and column names cannot be bound as parameters, so they go quoted into the text, while
    // the code itself is bound. The ordering settles which name is taken when several rows carry
    // the code.
    const QVariant found = s.db().scalar(QStringLiteral("SELECT naziv FROM %1 WHERE %2 = ? ORDER BY %3")
                                             .arg(data::quoted(table), data::quoted(key), s.db().orderBy(table, key)),
                                         {code});
    // An invalid variant means that no row matched. A row with an empty name still counts as
    // found.
    return found.isValid() ? std::optional<QString>(found.toString()) : std::nullopt;
}

// The same into `name`; 30 blanks when there is none.
bool codeListName(const Session &s, const QString &table, const QString &key, const QString &code, QString &name)
{
    const std::optional<QString> found = codeListNaziv(s, table, key, code);
    // The name is overwritten on a miss too, unlike the partner and article publics, so the name
    // of an earlier code never stays behind.
    name = found.value_or(Publics::blanks(30));
    return found.has_value();
}

const QString kWarning = QStringLiteral("Upozorenje");

}  // namespace

void choosePartner(Publics &m, const Partner &p)
{
    m.sifkupdob = p.kupdob;
    m.nazkupdob = p.naziv;
    m.adrkupdob = p.adresa;
    m.meskupdob = p.mesto;
    m.kuppdv = p.pdv;
}

bool okom(Session &s, const QString &kupdob)
{
    return partner(s, kupdob, PartnerFields::All);
}

bool okom1(Session &s, const QString &kupdob)
{
    return partner(s, kupdob, PartnerFields::NoJmbg);
}

bool nadjikom(Session &s, const QString &kupdob)
{
    return partner(s, kupdob, PartnerFields::Short);
}

void chooseArticle(Publics &m, const Artikal &a)
{
    m.sifrob = a.sifrob;
    m.nazrob = a.naziv;
    m.jm = a.jm;
}

bool orob(Session &s, const QString &sifrob)
{
    const data::Found<Artikal> a = findArticle(s.db(), sifrob);
    if (!a) {
        s.ui().message(kWarning, a.refusal().text);
        return false;
    }
    // Reached only with an article in hand, so the three article publics change together or not at
    // all.
    chooseArticle(s.m, *a);
    return true;
}

QString omag(Session &s, const QString &magacin)
{
    const data::Found<Magacin> w = findWarehouse(s.db(), magacin);
    if (!w) {
        s.ui().message(kWarning, w.refusal().text);
        return QString();
    }
    return w->naziv;
}

bool fgrupa(Session &s, const QString &grupa)
{
    return codeListName(s, QStringLiteral("grupa"), QStringLiteral("grupa"), grupa, s.m.nazgru);
}

bool fproizvod(Session &s, const QString &proizvod)
{
    return codeListName(s, QStringLiteral("proizvod"), QStringLiteral("sifra"), proizvod, s.m.nazpro);
}

std::optional<QString> nazivGrupe(const Session &s, const QString &grupa)
{
    return codeListNaziv(s, QStringLiteral("grupa"), QStringLiteral("grupa"), grupa);
}

std::optional<QString> nazivProizvodjaca(const Session &s, const QString &sifra)
{
    return codeListNaziv(s, QStringLiteral("proizvod"), QStringLiteral("sifra"), sifra);
}

void poruka(Session &s, const QString &text)
{
    s.ui().message(QStringLiteral("Poruka!!!!"), text);
}

void poruka(Session &s, const data::Outcome &refusal)
{
    s.ui().message(refusal.title, refusal.text);
}

}  // namespace lagerko
