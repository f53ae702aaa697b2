#include "zuzaro/forms/core/komitenti.h"

#include "common/data/partnersearch.h"
#include "common/ui/choicebox.h"
#include "common/ui/linesbox.h"
#include "common/ui/numberbox.h"
#include "zuzaro/proc/core/partners.h"

#include <QAction>

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;
using Kind = ui::RegisterField::Kind;

constexpr int kPercentDigits = 5;  // up to 999.99

ui::RegisterDescription komitentiDescription()
{
    const QString phone = u"000/000-000000000000"_s;
    return {
        .name = u"komitenti"_s,
        .title = u"Komitenti"_s,
        .table = u"kupdob"_s,
        .code = {.field = u"kupdob"_s, .caption = u"Sifra:"_s, .tag = u"kupdob"_s},
        .columns = {{u"kupdob"_s, u"Sifra"_s, u"kupdob"_s, true, true},
                    {u"naziv"_s, u"Naziv komitenta"_s, u"naziv"_s, true, true},
                    {u"adresa"_s, u"Adresa"_s, {}, true},
                    {u"ptt"_s, u"Ptt broj"_s, {}, true},
                    {u"mesto"_s, u"Mesto"_s, u"mesto"_s, true}},
        .fields = {
            {.name = u"naziv"_s, .caption = u"Naziv:"_s},
            {.name = u"naziv1"_s},
            {.name = u"adresa"_s, .caption = u"Adresa:"_s},
            {.name = u"mesto"_s, .caption = u"Mesto:"_s},
            {.name = u"ptt"_s, .caption = u"Ptt broj:"_s, .inputMask = u"00000"_s},
            {.name = u"tel1"_s, .caption = u"Telefon 1:"_s, .inputMask = phone},
            {.name = u"tel2"_s, .caption = u"Telefon 2:"_s, .inputMask = phone},
            {.name = u"mobilni"_s, .caption = u"Mobilni:"_s, .inputMask = phone},
            {.name = u"fax"_s, .caption = u"Fax:"_s, .inputMask = phone},
            {.name = u"email"_s, .caption = u"E-mail:"_s, .capitals = false},
            {.name = u"www"_s, .caption = u"Web adresa:"_s, .capitals = false},
            {.name = u"ziro"_s, .caption = u"Ziro racun:"_s, .capitals = false},
            {.name = u"pib"_s, .caption = u"PIB:"_s, .width = 15},
            {.name = u"jmbg"_s, .caption = u"MB/JMBG:"_s},
            {.name = u"rangk"_s, .caption = u"Rabat %:"_s, .kind = Kind::Number, .width = kPercentDigits},
            {.name = u"koef"_s, .caption = u"Odlozeno:"_s, .kind = Kind::Number, .width = kPercentDigits},
            {.name = u"napomena"_s, .caption = u"Napomena:"_s, .kind = Kind::Lines},
            {.name = u"pdv"_s, .caption = u"Da li je u PDV-u:"_s, .width = 1},
            {.name = u"sporan"_s, .caption = u"Da li je sporan kupac:"_s, .width = 1},
            {.name = u"stranac"_s, .kind = Kind::Choice, .choices = {u"Stranci"_s, u"Domaci"_s}},
        },
        .boxRows = 11,
    };
}

}  // namespace

Komitenti::Komitenti(Session &s, QWidget *parent, Opened opened)
    : ProgramRegister(s, s.trade(), komitentiDescription(), parent, opened)
{
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    naziv_ = addOwnSearch(u"Unesite deo naziva komitenta:"_s, u"trazinaziv"_s, 50, u"Trazi po nazivu"_s,
                          [this] { poNazivu(); });
    sifra_ = addOwnSearch(u"Sifra komitenta:"_s, u"trazisifru"_s, 6, u"Trazi po sifri"_s, [this] { poSifri(); });
    findChild<ui::LinesBox *>(u"napomena"_s)->setCapitals(true);

    // printing the register is not offered by the workshop: the button does nothing
    addBrowseAction(new QAction(u"Stampanje"_s, this));
}

void Komitenti::showEvent(QShowEvent *e)
{
    ProgramRegister::showEvent(e);
    if (!focused_) {
        focused_ = true;
        naziv_->setFocus();
    }
}

bool Komitenti::eventFilter(QObject *watched, QEvent *e)
{
    // leaving a search box ends the name search under way
    if (e->type() == QEvent::FocusOut && (watched == naziv_ || watched == sifra_))
        nameSearching_ = false;
    return ProgramRegister::eventFilter(watched, e);
}

void Komitenti::rowShown(const data::RegisterRecord &row)
{
    shown_ = row;
    s_.m.sifkupdob = row.text(u"kupdob"_s);
}

std::optional<QString> Komitenti::proposedCode()
{
    // shown only: the save draws the code
    const QString code = predlozenaSifraKomitenta(s_);
    return code.isEmpty() ? std::nullopt : std::optional(code);
}

void Komitenti::codeProposed(const QString &)
{
    // a new partner starts with the rebate and the kind of the one shown before
    findChild<ui::NumberBox *>(u"rangk"_s)->setValue(core::Decimal::fromVariant(shown_.values.value(u"rangk"_s)));
    findChild<ui::ChoiceBox *>(u"stranac"_s)->setValue(shown_.values.value(u"stranac"_s).toInt());
    findChild<ui::NumberBox *>(u"koef"_s)->setValue(0);
    findChild<QLineEdit *>(u"pdv"_s)->setText(u"D"_s);
    findChild<QLineEdit *>(u"sporan"_s)->setText(u"N"_s);
}

Komitenti::Written Komitenti::write(const Entry &entry)
{
    using Ishod = SnimljenKomitent::Ishod;
    using Outcome = Written::Outcome;
    const SnimljenKomitent saved = sacuvajKomitenta(s_, komitentIzPolja(entry.values), entry.id, entry.loaded);
    switch (saved.ishod) {
    case Ishod::Upisan:
        return {Outcome::Written, saved.id};
    case Ishod::Izmenjen:
        return {Outcome::Changed, saved.id};
    case Ishod::Obrisan:
        return {Outcome::Gone, saved.id};
    case Ishod::Neupisan:
        break;
    }
    return {};
}

bool Komitenti::removeEntry(const data::RegisterRecord &row)
{
    return obrisiKomitenta(s_, row.id);
}

void Komitenti::takenOverFrom(const data::RegisterRecord &row, const QString &column)
{
    Publics &m = s_.m;
    m.sifkupdob = row.text(u"kupdob"_s);
    m.nazkupdob = row.text(u"naziv"_s);
    m.adrkupdob = row.text(u"adresa"_s);
    m.meskupdob = row.text(u"mesto"_s);
    m.zirkupdob = row.text(u"ziro"_s);
    m.telkupdob = row.text(u"tel1"_s);
    if (column.isEmpty()) {  // "Preuzmi"
        m.pibkupdob = row.text(u"pib"_s);
        m.matkupdob = row.text(u"maticni"_s);
    }
}

void Komitenti::poNazivu()
{
    const std::optional<data::NadjenKomitent> found = data::traziKomitentaPoNazivu(
        s_.trade(), naziv_->text(), nameSearching_ ? std::optional(lastName_) : std::nullopt);
    // after the last match the next press starts again from the first
    lastName_ = found ? found->naziv : QString();
    showFound(found ? std::optional(found->id) : std::nullopt, u"naziv"_s);
    nameSearching_ = true;  // the list took the focus: the box was not left by the user
}

void Komitenti::poSifri()
{
    const std::optional<data::RegisterRecord> found = table().withCode(sifra_->text().trimmed());
    if (!found)
        message(u"Obavestenje"_s, u"Ne postoji takva sifra!"_s);
    showFound(found ? std::optional(found->id) : std::nullopt, u"kupdob"_s);
}

}  // namespace zuzaro
