#include "lagerko/forms/core/radnici.h"

#include "lagerko/proc/login.h"
#include "lagerko/proc/passwords.h"

#include <QLineEdit>

namespace lagerko {
namespace {

ui::RegisterField box(const char *name, const char *caption, int width,
                     ui::RegisterField::Kind kind = ui::RegisterField::Kind::Text)
{
    ui::RegisterField f;
    f.name = QString::fromLatin1(name);
    f.caption = QString::fromLatin1(caption);
    f.width = width;
    f.kind = kind;
    return f;
}

ui::RegisterField phoneBox(const char *name, const char *caption)
{
    ui::RegisterField f = box(name, caption, 20);
    f.inputMask = QStringLiteral("000/000-000000000000");
    return f;
}

ui::RegisterDescription radniciDescription()
{
    using Kind = ui::RegisterField::Kind;
    ui::RegisterDescription d;
    d.name = QStringLiteral("radnici");
    d.title = QStringLiteral("Radnici");
    d.table = QStringLiteral("radnici");
    d.codeField = QStringLiteral("sifra");
    d.codeCaption = QStringLiteral("Sifra:");
    d.codeWidth = 4;
    d.codeTag = QStringLiteral("sifra");
    for (const auto &[field, header] : {std::pair{"sifra", "Sifra"}, {"korisnik", "Korisnik"}, {"ime", "Ime"},
                                        {"prezime", "Prezime"}}) {
        ui::RegisterColumn c;
        c.field = QString::fromLatin1(field);
        c.header = QString::fromLatin1(header);
        d.columns << c;
    }
    ui::RegisterField password = box("lozinka", "Lozinka:", 20, Kind::Secret);
    password.encode = [](const QString &typed) { return hashPassword(loginText(typed)); };
    ui::RegisterField level = box("prio", "Nivo ovlascenja:", 2, Kind::Number);
    level.capitals = false;
    d.fields = {box("ime", "Ime:", 25),        box("prezime", "Prezime:", 25), box("korisnik", "Korisnik:", 20),
                password,                      box("adresa", "Adresa:", 25),   box("mesto", "Mesto:", 30),
                box("ptt", "PTT broj:", 5),    phoneBox("telefon", "Telefon:"), phoneBox("mobilni", "Mobilni:"),
                level};
    return d;
}

}  // namespace

Radnici::Radnici(Session &s, QWidget *parent, Opened opened)
    : ProgramRegister(s, radniciDescription(), parent, opened)
{
}

void Radnici::rowShown(const data::RegisterRecord &row)
{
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
    const std::optional<UserRowRefusal> refusal =
        refuseUserRow(typed.value(QStringLiteral("korisnik")).toString(), typed.value(QStringLiteral("lozinka")).toString(),
                      stored ? stored->text(QStringLiteral("lozinka")) : QString());
    if (!refusal)
        return true;
    message(QStringLiteral("Obratite paznju"), refusal->message);
    if (auto *box = findChild<QLineEdit *>(refusal->field))
        box->setFocus();
    return false;
}

}  // namespace lagerko
