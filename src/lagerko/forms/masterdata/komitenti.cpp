/*
 * Runs the partner register on top of ProgramRegister, with its own searches, entry defaults, D or
 * N check and writing. The row shown last is kept in shown_ and gives a new entry some of its
 * values; entryAccepted() checks what was typed and write() turns it into a Komitent for
 * sacuvajKomitenta. The searches find an id and move the list to it. Only a takeover fills the
 * full set of partner values in the session; browsing sets the code alone.
 */
#include "lagerko/forms/masterdata/komitenti.h"

#include "common/app/partnerregister.h"
#include "common/print/printing.h"
#include "common/ui/choicebox.h"
#include "common/ui/linesbox.h"
#include "common/ui/numberbox.h"
#include "lagerko/proc/masterdata/codes.h"
#include "lagerko/proc/masterdata/kupdobprint.h"
#include "lagerko/proc/masterdata/partners.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

const QString kPplMessage = u"Morate popuniti polje sa D ili N!"_s;
ui::RegisterDescription komitentiDescription()
{
    return app::partnerRegisterDescription({.jmbgCaption = u"JMBG:"_s, .flagField = u"ppl"_s,
                                            .flagCaption = u"Da li je pov. pravno lice:"_s});
}

// Capitals only: "D" and "N" pass, while "d", "DN" and an empty box do not.
bool isDorN(const QString &text)
{
    return text == u"D" || text == u"N";
}

}  // namespace

Komitenti::Komitenti(Session &s, QWidget *parent, Opened opened)
    : ProgramRegister(s, komitentiDescription(), parent, opened)
{
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    naziv_ = addOwnSearch(u"Unesite deo naziva komitenta:"_s, u"trazinaziv"_s, 50, u"Trazi po nazivu"_s,
                          [this] { poNazivu(); });
    sifra_ = addOwnSearch(u"Sifra komitenta:"_s, u"trazisifru"_s, 6, u"Trazi po sifri"_s, [this] { poSifri(); });
    pib_ = addOwnSearch(u"Pib komitenta:"_s, u"trazipib"_s, 20, u"Trazi po PIB-u"_s, [this] { poPibu(); });

    // The base constructor has already built the boxes from the description, named after their
    // fields, so findChild can reach them.
    findChild<ui::LinesBox *>(u"napomena"_s)->setCapitals(true);
    ppl_ = findChild<QLineEdit *>(u"ppl"_s);
    ppl_->installEventFilter(this);

    auto *print = new QAction(u"Stampanje"_s, this);
    connect(print, &QAction::triggered, this, &Komitenti::stampanje);
    addBrowseAction(print);
}

void Komitenti::showEvent(QShowEvent *e)
{
    // The base goes first so that this focus is the last one set, and later shows leave the focus
    // where it is.
    ProgramRegister::showEvent(e);
    if (!focused_) {
        focused_ = true;
        naziv_->setFocus();
    }
}

bool Komitenti::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::FocusOut) {
        // leaving a search box ends the name search under way
        if (watched == naziv_ || watched == sifra_ || watched == pib_)
            nameSearching_ = false;
        // A switch to another window or a popup does not count as leaving the box, or the refusal
        // message could itself bring on the next refusal.
        const Qt::FocusReason why = static_cast<QFocusEvent *>(e)->reason();
        if (watched == ppl_ && mode() != Mode::Browse && isVisible() && why != Qt::ActiveWindowFocusReason
            && why != Qt::PopupFocusReason) {
            // "Odustani" drops the entry, "Prihvati" checks the box itself
            if (!qobject_cast<QPushButton *>(QApplication::focusWidget()) && !isDorN(ppl_->text()))
                refusePpl();
        }
    }
    return ProgramRegister::eventFilter(watched, e);
}

void Komitenti::refusePpl()
{
    message(u"Obratite paznju"_s, kPplMessage);
    ppl_->setFocus(Qt::OtherFocusReason);
}

void Komitenti::rowShown(const data::RegisterRecord &row)
{
    // codeProposed() reads this copy later, so the whole row is kept and not just the code.
    shown_ = row;
    s_.m.sifkupdob = row.text(u"kupdob"_s);
}

void Komitenti::codeProposed(const QString &)
{
    // a new partner starts with the rebate and the kind of the one shown before
    findChild<ui::NumberBox *>(u"rangk"_s)->setValue(core::Decimal::fromVariant(shown_.values.value(u"rangk"_s)));
    findChild<ui::ChoiceBox *>(u"stranac"_s)->setValue(shown_.values.value(u"stranac"_s).toInt());
    findChild<ui::NumberBox *>(u"koef"_s)->setValue(0);
    findChild<QLineEdit *>(u"pdv"_s)->setText(u"D"_s);
    ppl_->setText(u"N"_s);
}

std::optional<QString> Komitenti::proposedCode()
{
    // shown only: the save draws the code
    const QString code = lagerko::proposedCode(s_.db(), codeFamily(u"kupdob"));
    // An empty code is passed on as no proposal at all, not as an empty one.
    return code.isEmpty() ? std::nullopt : std::optional(code);
}

// The focus check does not cover a press on a button, so the same box is tested again before the
// write.
bool Komitenti::entryAccepted(const QVariantMap &typed, const std::optional<data::RegisterRecord> &)
{
    // an empty box (a partner of the workshop program) may stay as it is
    const QString ppl = typed.value(u"ppl"_s).toString();
    if (ppl.isEmpty() || isDorN(ppl))
        return true;
    refusePpl();
    return false;
}

Komitenti::Written Komitenti::write(const Entry &entry)
{
    const auto text = [&](const char *field) { return entry.values.value(QString::fromLatin1(field)).toString(); };
    Komitent k;
    k.naziv = text("naziv");
    k.naziv1 = text("naziv1");
    k.adresa = text("adresa");
    k.mesto = text("mesto");
    k.ptt = text("ptt");
    k.tel1 = text("tel1");
    k.tel2 = text("tel2");
    k.mobilni = text("mobilni");
    k.fax = text("fax");
    k.email = text("email");
    k.www = text("www");
    k.ziro = text("ziro");
    k.pib = text("pib");
    k.jmbg = text("jmbg");
    k.napomena = text("napomena");
    k.rangk = core::Decimal::fromVariant(entry.values.value(u"rangk"_s));
    k.koef = core::Decimal::fromVariant(entry.values.value(u"koef"_s));
    k.pdv = text("pdv");
    k.ppl = text("ppl");
    k.stranac = entry.values.value(u"stranac"_s).toInt();

    using Ishod = SnimljenKomitent::Ishod;
    using Outcome = Written::Outcome;
    const SnimljenKomitent saved = sacuvajKomitenta(s_, k, entry.id, entry.loaded);
    switch (saved.ishod) {
    case Ishod::Upisan:
        return {Outcome::Written, saved.id};
    case Ishod::Izmenjen:
        return {Outcome::Changed, saved.id};
    case Ishod::Neupisan:
        break;
    }
    return {};
}

void Komitenti::takenOverFrom(const data::RegisterRecord &row, const QString &column)
{
    Publics &m = s_.m;
    m.sifkupdob = row.text(u"kupdob"_s);
    m.nazkupdob = row.text(u"naziv"_s);
    m.naz1kupdob = row.text(u"naziv1"_s);
    m.adrkupdob = row.text(u"adresa"_s);
    m.meskupdob = row.text(u"mesto"_s);
    m.zirkupdob = row.text(u"ziro"_s);
    m.telkupdob = row.text(u"tel1"_s);
    // The column decides which numbers go along: the button and the code and name columns set
    // jmbgkupdob, while another column leaves it as it was. The tax number lands in matkupdob for
    // the button but in pibkupdob for those two columns.
    if (column.isEmpty()) {  // "Preuzmi"
        m.matkupdob = row.text(u"pib"_s);
        m.jmbgkupdob = row.text(u"jmbg"_s);
    } else if (column == u"kupdob" || column == u"naziv") {
        m.pibkupdob = row.text(u"pib"_s);
        m.jmbgkupdob = row.text(u"jmbg"_s);
    } else {
        m.matkupdob = row.text(u"maticni"_s);
    }
}

// With three matches of different names, the first press passes no last name and finds match 1,
// the next two pass the name just found and reach 2 and 3, and the fourth finds none and clears
// lastName_.
void Komitenti::poNazivu()
{
    const std::optional<NadjenKomitent> found = traziKomitentaPoNazivu(
        s_.db(), naziv_->text(), nameSearching_ ? std::optional(lastName_) : std::nullopt);
    // after the last match the next press starts again from the first
    lastName_ = found ? found->naziv : QString();
    showFound(found ? std::optional(found->id) : std::nullopt, u"naziv"_s);
    // Must follow showFound(), whose move to the list makes the box lose the focus and resets the
    // flag.
    nameSearching_ = true;  // the list took the focus: the box was not left by the user
}

void Komitenti::poSifri()
{
    // A miss leaves the list on its row and only gives it the focus.
    if (const std::optional<qint64> id = traziKomitentaPoSifri(s_, sifra_->text()))
        showFound(id, u"kupdob"_s);
    else
        findChild<QWidget *>(u"grid"_s)->setFocus();
}

void Komitenti::poPibu()
{
    if (const std::optional<qint64> id = traziKomitentaPoPibu(s_, pib_->text()))
        showFound(id, u"pib"_s);
    else
        findChild<QWidget *>(u"grid"_s)->setFocus();
}

void Komitenti::stampanje()
{
    // The rows are read from the database again for the print, not taken from the list.
    print::preview(u"kupdob"_s, kupdobPrintRows(s_.db(), listTag()), s_.m.values(), this);
}

}  // namespace lagerko
