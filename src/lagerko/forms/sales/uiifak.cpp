#include "lagerko/forms/sales/uiifak.h"

#include "common/core/texts.h"
#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/choicebox.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/numberbox.h"
#include "lagerko/forms/sales/linesidepanels.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/sales/earliersales.h"
#include "lagerko/proc/sales/entrylookups.h"
#include "lagerko/proc/sales/offerpanel.h"
#include "lagerko/proc/stock.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace lagerko {

using namespace Qt::StringLiterals;

namespace {

QVariant dec(const Decimal &d)
{
    return QVariant::fromValue(d);
}

ui::DocumentEntryDescription uiifakDescription()
{
    return {
        .name = u"uiifak"_s,
        .title = u"Interna otpremnica"_s,
        .numberCaption = u"Interna otpremnica:"_s,
        .columns = {{u"rb"_s, u"Redni broj"_s}, {u"sifrob"_s, u"Sifra robe"_s}, {u"naziv"_s, u"Naziv"_s},
                    {u"kolicina"_s, u"Kolicina"_s}, {u"jm"_s, u"Jm"_s}, {u"ncena"_s, u"Ncena"_s},
                    {u"marza"_s, u"Marza %"_s}, {u"rabat"_s, u"Rabat %"_s}, {u"porez"_s, u"Porez"_s},
                    {u"pcena"_s, u"Pcena"_s}, {u"cenasapor"_s, u"Cena sa porezom"_s},
                    {u"pvrednost"_s, u"Prodajna vrednost"_s}},
        .totals = {{u"nabavna"_s, u"Nabavna vrednost"_s}, {u"rabat"_s, u"Vrednost rabata"_s},
                   {u"marza"_s, u"Vrednost marze"_s}, {u"prodajna"_s, u"Prodajna vrednost:"_s},
                   {u"porez"_s, u"Vrednost poreza"_s}},
        .buttons = {.newLine = u"UNOS"_s, .changeLine = u"Izmena"_s, .deleteLine = u"Brisanje"_s,
                    .save = u"Upisi int.otp."_s},
        .escapeLeaves = false,
    };
}

}  // namespace

Uiifak::Uiifak(Session &s, const ui::DocumentContext &c, QWidget *parent)
    : ProgramDocumentEntry(s, uiifakDescription(), u"zagifak"_s, u"pfakstav"_s, c,
                           internalNoteSession(s, c.key.warehouse, storedNumber(c)),
                           parent)
{
    setWindowFlag(Qt::Window);
    ui::BoxPanel &h = headerBoxes();
    brdok_ = h.text(u"brdok"_s, u"Broj fakture:"_s);
    magacin_ = h.text(u"magacin"_s, u"Magacin:"_s);
    datum_ = h.date(u"datum"_s, u"Datum:"_s);
    kupdob_ = h.code(u"kupdob"_s, u"Sifra komitenta:"_s, u"komitenti"_s);
    naziv_ = ui::shown(h.text(u"nazkupdob"_s, {}, 30, false));
    adresa_ = ui::shown(h.text(u"adrkupdob"_s, {}, 30, false));
    mesto_ = ui::shown(h.text(u"meskupdob"_s, {}, 30, false));
    h.newColumn();
    porez_ = h.text(u"obrpor"_s, u"Racunam porez:"_s);
    rokpla_ = paymentTermBox(h, u"Rok placanja:"_s);
    radnik_ = new QComboBox(this);
    radnik_->setObjectName(u"radnik"_s);
    radnik_->addItem(QString(), QString());
    for (const SalesPerson &p : salesPersons(s_.db()))
        radnik_->addItem(p.korisnik, p.sifra);
    h.add(u"Komercijalista:"_s, radnik_);
    rangk_ = ui::shown(h.number(u"rangk"_s, u"Rabat %:"_s, 6, 2));
    koef_ = ui::shown(h.number(u"koef"_s, u"Odlozeno:"_s, 3, 0));
    otprema_ = new ui::ChoiceBox({u"Licno"_s, u"Vozilom prodavca"_s}, this);
    otprema_->setObjectName(u"otprema"_s);
    h.add(u"Nacin otpreme:"_s, otprema_);
    import_ = new QPushButton(u"Import sa reversa"_s, this);
    h.add({}, import_);
    brrev_ = h.text(u"brrev"_s, u"Broj reversa:"_s, 6);
    brrev_->setVisible(false);

    ui::whenLeft(magacin_, [this] {
        if (note_)
            note_->header().magacin = magacin_->text().trimmed();
        return true;
    });
    ui::whenLeft(brdok_, [this] {
        if (note_ && brdok_->isEnabled() && !brdok_->isReadOnly())
            note_->header().brdok = brdok_->text().trimmed();
        return true;
    });
    ui::whenLeft(datum_, [this] {
        if (note_)
            note_->header().datum = datum_->date();
        return true;
    });
    ui::whenLeft(kupdob_, [this] { return customerLeft(); });
    connect(kupdob_, &ui::CodeBox::picked, this, [this] { customerLeft(); });
    ui::whenLeft(porez_, [this] {
        const QString v = porez_->text().trimmed().toUpper();
        if (v != u"D" && v != u"N")
            return false;
        if (note_)
            note_->header().obrpor = v;
        return true;
    });
    ui::whenLeft(rokpla_, [this] {
        if (note_)
            note_->header().rokpla = int(rokpla_->value().toLongLong());
        return true;
    });
    connect(radnik_, &QComboBox::currentIndexChanged, this, [this](int) {
        if (note_)
            note_->header().radnik = radnik_->currentData().toString();
    });
    connect(import_, &QPushButton::clicked, this, [this] {
        brrev_->clear();
        brrev_->setVisible(true);
        brrev_->setFocus();
    });
    ui::whenLeft(brrev_, [this] {
        if (brrev_->isVisible())
            importLoan();
        return true;
    });

    ui::BoxPanel &l = lineBoxes();
    sifrob_ = l.code(u"sifrob"_s, u"Sifra:"_s, u"roba"_s);
    nazrob_ = ui::shown(l.text(u"naziv"_s, u"Naziv:"_s, 0, false));
    jm_ = ui::shown(l.text(u"jm"_s, u"JM:"_s));
    paketi_ = l.number(u"paketi"_s, u"Kolicina u or.ambalazi:"_s, 9, 2);
    ambkol_ = ui::shown(l.number(u"ambkol"_s, u"Pakovanje:"_s, 6, 2));
    kolicina_ = l.number(u"kolicina"_s, u"Kolicina:"_s);
    lager_ = ui::shown(l.number(u"lager"_s, u"Kolicina na lageru:"_s, 15, 3));
    l.newColumn();
    npcena_ = ui::shown(l.number(u"npcena"_s, u"Cena na lageru:"_s));
    rabat_ = l.number(u"rabat"_s, u"Rabat:"_s, 6, 2);
    pcena_ = ui::shown(l.number(u"pcena"_s, u"Cena bez P/P:"_s));
    tarifa_ = l.code(u"tarifa"_s, u"Porez:"_s, u"tarife"_s);
    stopa_ = ui::shown(l.number(u"stopa"_s, u"Stopa %:"_s, 3, 0));
    cenasapor_ = l.number(u"cenasapor"_s, u"Cena sa P/P:"_s);
    // shown only while a line is typed
    upisiStavku_ = new QPushButton(u"Upisi stavku"_s, &l);
    upisiStavku_->setObjectName(u"upisistavku"_s);
    upisiStavku_->setVisible(false);
    l.add({}, upisiStavku_);
    connect(upisiStavku_, &QPushButton::clicked, this, [this] { writeLine(); });
    side_ = new LineSidePanels(s_, l, this, LineSidePanels::Margins::ToEveryone);
    ui::whenEntered(paketi_, [this] {
        if (ambkol_->value() <= Decimal())
            kolicina_->setFocus();
    });
    ui::whenLeft(paketi_, [this] {
        if (paketi_->value() > Decimal() && ambkol_->value() > Decimal())
            kolicina_->setValue(paketi_->value() * ambkol_->value());
        return true;
    });
    ui::whenLeft(sifrob_, [this] { return articleLeft(); });
    ui::whenLeft(kolicina_, [this] { return quantityLeft(); });
    ui::whenLeft(rabat_, [this] { return rebateLeft(); });
    ui::whenLeft(tarifa_, [this] { return tariffLeft(); });
}

const InternalNoteEntry *Uiifak::note() const
{
    return sessionAs<InternalNoteSession>().entry();
}

void Uiifak::opened()
{
    note_ = sessionAs<InternalNoteSession>().entry();
    brdok_->setReadOnly(context().mode == ui::DocumentContext::Mode::Change);
    fillHeader();
    magacin_->setFocus();
}

void Uiifak::fillHeader()
{
    const InternalNoteHeader &h = note_->header();
    brdok_->setText(h.brdok);
    magacin_->setText(h.magacin);
    datum_->setDate(h.datum);
    kupdob_->setText(h.kupdob);
    showCustomer();
    porez_->setText(h.obrpor);
    rokpla_->setValue(Decimal(h.rokpla));
    const int at = radnik_->findData(h.radnik.trimmed());
    radnik_->setCurrentIndex(at < 0 ? 0 : at);
    otprema_->setValue(h.otprema);
}

void Uiifak::showCustomer()
{
    const QString code = note_->header().kupdob.trimmed();
    const std::optional<EntryCustomer> c = code.isEmpty() ? std::nullopt : entryCustomer(s_.db(), code);
    naziv_->setText(c ? c->naziv.trimmed() : QString());
    adresa_->setText(c ? c->adresa.trimmed() : QString());
    mesto_->setText(c ? c->mesto.trimmed() : QString());
    rangk_->setValue(c ? c->rangk : Decimal());
    koef_->setValue(c ? c->koef : Decimal());
}

bool Uiifak::customerLeft()
{
    const QString code = kupdob_->text().trimmed();
    if (code.isEmpty() || !note_)
        return true;
    if (!entryCustomer(s_.db(), code)) {
        poruka(s_, u"Zao mi je ali ne postoji takav komitent!"_s);
        return false;
    }
    InternalNoteHeader &h = note_->header();
    h.kupdob = code;
    showCustomer();
    h.rokpla = int(koef_->value().toLongLong());
    rokpla_->setValue(koef_->value());
    card_ = customerCard(s_.db(), code, u"zagifak"_s);
    return true;
}

void Uiifak::importLoan()
{
    const QString number = brrev_->text().trimmed();
    brrev_->setVisible(false);
    if (note_->importLoan(number)) {
        fillHeader();
        lines().reset();
        linesChanged();
    }
    magacin_->setFocus();
}

void Uiifak::lineStarted()
{
    const int at = lines().current();
    const InvoiceLine *l = at >= 0 ? &note_->lines().at(at) : nullptr;
    sifrob_->setText(l ? l->sifrob : QString());
    nazrob_->setText(l ? l->naziv : QString());
    jm_->setText(l ? l->jm : QString());
    kolicina_->setValue(l ? l->kolicina : Decimal());
    lager_->setValue(Decimal());
    npcena_->setValue(l ? l->npcena : Decimal());
    rabat_->setValue(l ? l->rabat : Decimal());
    pcena_->setValue(l ? l->pcena : Decimal());
    cenasapor_->setValue(l ? l->cenasapor : Decimal());
    paketi_->setValue(Decimal());
    ambkol_->setValue(Decimal());
    side_->clear();
    tarifa_->setText(l ? l->tarifa : QString());
    stopa_->setValue(l ? l->stopa : Decimal());
    ncena_ = l ? l->ncena : Decimal();
    upisiStavku_->setVisible(true);
    sifrob_->setFocus();
}

bool Uiifak::articleLeft()
{
    const QString code = sifrob_->text().trimmed();
    if (code.isEmpty() || lines().mode() == data::EntryLines::Mode::None)
        return true;
    if (!orob(s_, code))
        return false;
    nazrob_->setText(s_.m.nazrob.trimmed());
    jm_->setText(s_.m.jm.trimmed());
    tarifa_->setText(u"03"_s);
    stopa_->setValue(tariffRate(s_.db(), u"03"_s).value_or(Decimal()));
    s_.m.magacin = core::formdok(note_->header().magacin, 5);
    robica(s_, code);
    lager_->setValue(note_->available(code, lines().current()));
    ncena_ = s_.m.ncena;
    const int at = lines().current();
    const InvoiceLine *l = at >= 0 ? &note_->lines().at(at) : nullptr;
    npcena_->setValue(l && !l->npcena.isZero() ? l->npcena : s_.m.pcena);
    if (!l) {
        pcena_->setValue(s_.m.pcena);
        rabat_->setValue(Decimal());
        cenasapor_->setValue(s_.m.pcena);
    }
    const std::optional<EntryArticle> article = entryArticle(s_.db(), code);
    ambkol_->setValue(article ? article->ambkol : Decimal());
    paketi_->setValue(Decimal());
    side_->showStockMargin(s_.m.pcena, ncena_);
    side_->showLineMargins(l ? discounted(l->pcena, l->rabat) : s_.m.pcena, ncena_);
    showSide();
    return true;
}

// The customer's earlier notes with the article and the latest offer for it.
void Uiifak::showSide()
{
    const QString code = sifrob_->text().trimmed();
    const InternalNoteHeader &h = note_->header();
    side_->showEarlierSales(earlierSales(s_.db(), code, h.kupdob, QString(), h.brdok, u"ifakstav"_s));
    side_->showOffer(offerPanel(s_.db(), code, h.kupdob.trimmed(), h.datum));
}

bool Uiifak::quantityLeft()
{
    if (lines().mode() == data::EntryLines::Mode::None || sifrob_->text().trimmed().isEmpty())
        return true;
    if (!enoughStock(kolicina_->value(), lager_->value())) {
        s_.ui().message(u"Poruka"_s, shortageText());
        return false;
    }
    return true;
}

bool Uiifak::rebateLeft()
{
    if (!rabat_->value().isZero())
        cenasapor_->setValue(discounted(pcena_->value(), rabat_->value()));
    side_->showLineMargins(discounted(pcena_->value(), rabat_->value()), ncena_);
    return true;
}

bool Uiifak::tariffLeft()
{
    if (lines().mode() == data::EntryLines::Mode::None)
        return true;
    const QString code = tarifa_->text().trimmed();
    if (code.isEmpty())
        return false;
    const std::optional<Decimal> rate = tariffRate(s_.db(), code);
    if (!rate) {
        poruka(s_, u"Zao mi je ali takva tarifa ne postoji"_s);
        return false;
    }
    stopa_->setValue(*rate);
    if (note_->header().chargesVat())
        cenasapor_->setValue(finalPrice(pcena_->value(), rabat_->value(), *rate, true));
    return true;
}

// "Upisi stavku": a line with a code, a quantity and a final price is
// written; otherwise the buttons only return to browsing.
void Uiifak::writeLine()
{
    const int target = lines().target();
    upisiStavku_->setVisible(false);
    if (target < 0 || sifrob_->text().trimmed().isEmpty() || kolicina_->value().isZero() ||
        cenasapor_->value().isZero()) {
        lineGivenUp();
        return;
    }
    LineInput in{.sifrob = sifrob_->text().trimmed(),
                 .naziv = nazrob_->text(),
                 .jm = jm_->text(),
                 .tarifa = tarifa_->text().trimmed(),
                 .kolicina = kolicina_->value(),
                 .ncena = ncena_,
                 .npcena = npcena_->value(),
                 .pcena = pcena_->value(),
                 .rabat = rabat_->value(),
                 .stopa = stopa_->value(),
                 .cenasapor = cenasapor_->value()};
    const bool ok = target == lines().size() ? note_->addLine(in) : note_->changeLine(target, in);
    if (!ok) {
        linesChanged();
        lineGivenUp();
        return;
    }
    lines().written(target);
    lineWritten(target);
    lines().reset();
}

void Uiifak::takeHeader()
{
    note_->header().otprema = otprema_->value() == 0 ? 1 : otprema_->value();
}

}  // namespace lagerko
