/*
 * Adapts the shared partner register to the workshop. The base class runs browsing and entry and
 * calls the hooks here: rowShown remembers the row on screen, codeProposed fills a new entry
 * partly from that row, write and removeEntry go to the partner procedures, and takenOverFrom
 * copies a picked partner into the publics. Two extra search boxes find a partner by part of the
 * name or by code and have the list show it.
 */
#include "zuzaro/forms/core/komitenti.h"

#include "common/app/partnerregister.h"
#include "common/data/partnersearch.h"
#include "common/ui/choicebox.h"
#include "common/ui/linesbox.h"
#include "common/ui/numberbox.h"
#include "zuzaro/proc/core/partners.h"

#include <QAction>

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;

ui::RegisterDescription komitentiDescription()
{
    return app::partnerRegisterDescription({.pibWidth = 15, .jmbgCaption = u"MB/JMBG:"_s, .flagField = u"sporan"_s,
                                            .flagCaption = u"Da li je sporan kupac:"_s});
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
    // Boxes are found by object name, here and in codeProposed. findChild returns null for a name
    // or type that does not match, and the result is used unchecked, so a renamed field must be
    // renamed here too.
    findChild<ui::LinesBox *>(u"napomena"_s)->setCapitals(true);

    // printing the register is not offered by the workshop: the button does nothing
    addBrowseAction(new QAction(u"Stampanje"_s, this));
}

void Komitenti::showEvent(QShowEvent *e)
{
    ProgramRegister::showEvent(e);
    // Show events can come again for the same window; the focus is placed on the first one alone,
    // so later ones leave it where the user had it.
    if (!focused_) {
        focused_ = true;
        naziv_->setFocus();
    }
}

// Lowering the flag is enough to restart the search: lastName_ keeps its value, but poNazivu
// ignores it while nameSearching_ is false.
bool Komitenti::eventFilter(QObject *watched, QEvent *e)
{
    // leaving a search box ends the name search under way
    if (e->type() == QEvent::FocusOut && (watched == naziv_ || watched == sifra_))
        nameSearching_ = false;
    return ProgramRegister::eventFilter(watched, e);
}

// The code goes into the publics for each row shown, before anything is picked; the other partner
// fields wait for takenOverFrom.
void Komitenti::rowShown(const data::RegisterRecord &row)
{
    shown_ = row;
    s_.m.sifkupdob = row.text(u"kupdob"_s);
}

std::optional<QString> Komitenti::proposedCode()
{
    // shown only: the save draws the code
    const QString code = predlozenaSifraKomitenta(s_);
    // An empty code is turned into nullopt, so the caller sees that there is no proposal rather
    // than a blank one.
    return code.isEmpty() ? std::nullopt : std::optional(code);
}

void Komitenti::codeProposed(const QString &)
{
    // a new partner starts with the rebate and the kind of the one shown before
    findChild<ui::NumberBox *>(u"rangk"_s)->setValue(core::Decimal::fromVariant(shown_.values.value(u"rangk"_s)));
    // A value missing from the row shown reads as 0 here, because an invalid QVariant converts to
    // 0.
    findChild<ui::ChoiceBox *>(u"stranac"_s)->setValue(shown_.values.value(u"stranac"_s).toInt());
    // Unlike the two above, these three start from fixed values: koef 0, pdv D and sporan N.
    findChild<ui::NumberBox *>(u"koef"_s)->setValue(0);
    findChild<QLineEdit *>(u"pdv"_s)->setText(u"D"_s);
    findChild<QLineEdit *>(u"sporan"_s)->setText(u"N"_s);
}

Komitenti::Written Komitenti::write(const Entry &entry)
{
    using Ishod = SnimljenKomitent::Ishod;
    using Outcome = Written::Outcome;
    // Both the typed and the loaded values go along with the id, and the result is translated case
    // by case into the outcomes the base class knows.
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
    // Neupisan is the case that breaks out of the switch; it returns a default Written, without
    // the saved id.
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
    // When a column is named, the pib and matkupdob publics keep what they held before.
    if (column.isEmpty()) {  // "Preuzmi"
        m.pibkupdob = row.text(u"pib"_s);
        m.matkupdob = row.text(u"maticni"_s);
    }
}

// The first press searches without a previous name; a repeated one passes the name found last and
// so moves on. With the matches Ana and Anica, the first press finds Ana, the second continues
// after Ana and finds Anica, and a third finds nothing and clears lastName_.
void Komitenti::poNazivu()
{
    const std::optional<data::NadjenKomitent> found = data::traziKomitentaPoNazivu(
        s_.trade(), naziv_->text(), nameSearching_ ? std::optional(lastName_) : std::nullopt);
    // after the last match the next press starts again from the first
    lastName_ = found ? found->naziv : QString();
    // Has to come before the flag is raised: the focus change sends a FocusOut through
    // eventFilter, which sets nameSearching_ to false.
    showFound(found ? std::optional(found->id) : std::nullopt, u"naziv"_s);
    nameSearching_ = true;  // the list took the focus: the box was not left by the user
}

void Komitenti::poSifri()
{
    const std::optional<data::RegisterRecord> found = table().withCode(sifra_->text().trimmed());
    if (!found)
        message(u"Obavestenje"_s, u"Ne postoji takva sifra!"_s);
    // Runs after the message as well, with nullopt, just as a name search without a match does.
    showFound(found ? std::optional(found->id) : std::nullopt, u"kupdob"_s);
}

}  // namespace zuzaro
