/*
 * Describes the users' table as a register and follows what is done with its rows. The description
 * is plain data for the grid and the edit boxes, plus a function that hashes a typed password.
 * Showing a row or taking one over puts its code in the session, and entryAccepted turns down an
 * entry that the user rules refuse.
 */
#include "lagerko/forms/core/radnici.h"

#include "lagerko/proc/login.h"
#include "common/appcore/passwords.h"

#include <QLineEdit>

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;
using Kind = ui::RegisterField::Kind;

ui::RegisterDescription radniciDescription()
{
    // In a Qt input mask 0 allows a digit without requiring it, so up to 18 digits fit and shorter
    // numbers pass too.
    const QString phone = u"000/000-000000000000"_s;
    // The password goes through loginText before it is hashed, so the stored hash belongs to that
    // form of the text and not to the raw typing. A change to either step would make hashes that
    // differ from those already stored.
    return {
        .name = u"radnici"_s,
        .title = u"Radnici"_s,
        .table = u"radnici"_s,
        .code = {.field = u"sifra"_s, .caption = u"Sifra:"_s, .tag = u"sifra"_s},
        .columns = {{u"sifra"_s, u"Sifra"_s}, {u"korisnik"_s, u"Korisnik"_s}, {u"ime"_s, u"Ime"_s},
                    {u"prezime"_s, u"Prezime"_s}},
        .fields = {
            {.name = u"ime"_s, .caption = u"Ime:"_s},
            {.name = u"prezime"_s, .caption = u"Prezime:"_s},
            {.name = u"korisnik"_s, .caption = u"Korisnik:"_s},
            {.name = u"lozinka"_s, .caption = u"Lozinka:"_s, .kind = Kind::Secret, .width = 20,
             .encode = [](const QString &typed) { return app::hashPassword(loginText(typed)); }},
            {.name = u"adresa"_s, .caption = u"Adresa:"_s},
            {.name = u"mesto"_s, .caption = u"Mesto:"_s},
            {.name = u"ptt"_s, .caption = u"PTT broj:"_s},
            {.name = u"telefon"_s, .caption = u"Telefon:"_s, .inputMask = phone},
            {.name = u"mobilni"_s, .caption = u"Mobilni:"_s, .inputMask = phone},
            {.name = u"prio"_s, .caption = u"Nivo ovlascenja:"_s, .kind = Kind::Number},
        },
    };
}

}  // namespace

Radnici::Radnici(Session &s, QWidget *parent, Opened opened)
    : ProgramRegister(s, radniciDescription(), parent, opened)
{
}

void Radnici::rowShown(const data::RegisterRecord &row)
{
    // m.radnik follows the row shown, even if the user then takes none over.
    s_.m.radnik = row.text(QStringLiteral("sifra"));
}

void Radnici::takenOver(const data::RegisterRecord &row)
{
    s_.m.sifrad = row.text(QStringLiteral("sifra"));
    // the code, as everywhere m.radnik is read
    s_.m.radnik = row.text(QStringLiteral("sifra"));
}

bool Radnici::entryAccepted(const QVariantMap &typed, const std::optional<data::RegisterRecord> &stored)
{
    // A new row has no stored record, so an empty string is passed as its stored password.
    const std::optional<app::UserRowRefusal> refusal =
        app::refuseUserRow(typed.value(QStringLiteral("korisnik")).toString(), typed.value(QStringLiteral("lozinka")).toString(),
                      stored ? stored->text(QStringLiteral("lozinka")) : QString());
    if (!refusal)
        return true;
    message(QStringLiteral("Obratite paznju"), refusal->message);
    // The refusal names its field, which is looked up as the object name of a line edit. If no
    // such box exists the focus stays where it is, and the entry is still refused.
    if (auto *box = findChild<QLineEdit *>(refusal->field))
        box->setFocus();
    return false;
}

}  // namespace lagerko
