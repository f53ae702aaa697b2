#include "lagerko/forms/receipts/uimskalk.h"

#include "common/core/texts.h"
#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/numberbox.h"
#include "lagerko/forms/receipts/receiptlookups.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/receipts/printdata.h"
#include "lagerko/proc/stock.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

QVariantMap transferRow(const TransferLine &l)
{
    return {{u"sifrob"_s, l.sifrob},
            {u"naziv"_s, l.naziv},
            {u"kolicina"_s, QVariant::fromValue(l.kolicina)},
            {u"ncena"_s, QVariant::fromValue(l.ncena)},
            {u"marza"_s, QVariant::fromValue(l.marza)},
            {u"pcena"_s, QVariant::fromValue(l.pcena)}};
}

ui::DocumentEntryDescription entryDescription()
{
    return {
        .name = u"uimskalk"_s,
        .title = u"Međuskladišnica"_s,
        .numberCaption = u"Međuskladišnica:"_s,
        .columns = {{u"rb"_s, u"RB"_s},
                    {u"sifrob"_s, u"Sifra robe"_s},
                    {u"naziv"_s, u"Naziv"_s},
                    {u"kolicina"_s, u"Kolicina"_s},
                    {u"ncena"_s, u"NabCena"_s},
                    {u"marza"_s, u"Marza"_s},
                    {u"pcena"_s, u"ProCena"_s}},
        .totals = {{u"snvre"_s, u"Nabavna vrednost"_s},
                   {u"srab"_s, u"Vrednost rabata"_s},
                   {u"smar"_s, u"Vrednost marze"_s},
                   {u"spvre"_s, u"Vrednost na lageru"_s}},
        .buttons = {.save = u"Upisi Medjus."_s},
    };
}

}  // namespace

Uimskalk::Uimskalk(Session &s, const ui::DocumentContext &c, QWidget *parent)
    : ProgramDocumentEntry(s, entryDescription(), u"mszagkalk"_s, u"pkalkstav"_s, c, lines_, parent),
      lines_(transferRow),
      stopa_(s.m.stopa)
{
    buildHeader();
    buildLines();
}

void Uimskalk::buildHeader()
{
    ui::BoxPanel &b = headerBoxes();
    brdok_ = ui::shown(b.text(u"brdok"_s, u"Medjuskladisnica:"_s));
    // the transfer stays under the warehouse it was opened for
    ui::shown(b.text(u"magacin"_s, u"Magacin razduženja:"_s))->setText(context().key.warehouse);
    magacinz_ = b.code(u"magacinz"_s, u"Magacin zaduženja:"_s, u"magacin1"_s);
    datum_ = b.date(u"datum"_s, u"Datum:"_s);
    kupdob_ = b.code(u"kupdob"_s, u"Sifra komitenta:"_s, u"komitenti"_s);
    nazdob_ = ui::shown(b.text(u"nazdob"_s, {}, 30));
    adresa_ = ui::shown(b.text(u"adresa"_s, {}, 30));
    mesto_ = ui::shown(b.text(u"mesto"_s, {}, 30));
    b.newColumn();
    zavisni_ = b.number(u"zavisni"_s, u"Ukupno zavisni troskovi:"_s, 11, 2);
    valuta_ = b.date(u"valuta"_s, u"Valuta:"_s);
    brdoki_ = b.text(u"brdoki"_s, u"Po dokumentu:"_s);
    datrac_ = b.date(u"datrac"_s, u"Od datuma:"_s);

    ui::whenLeft(magacinz_, [this] {
        const QString code = magacinz_->text().trimmed();
        if (!code.isEmpty() && !lookWarehouse(s_, code))
            return false;
        h_.magacinz = code;
        return true;
    });
    ui::whenLeft(kupdob_, [this] {
        const QString code = kupdob_->text().trimmed();
        if (code.isEmpty()) {
            h_.kupdob.clear();
            h_.nazdob.clear();
        } else {
            if (!lookPartner(s_, code))
                return false;
            h_.kupdob = s_.m.sifkupdob.trimmed();
            h_.nazdob = s_.m.nazkupdob.trimmed();
        }
        showPartner();
        return true;
    });
    ui::whenLeft(datrac_, [this] {
        showLines(newLineButton());
        return true;
    });
}

void Uimskalk::buildLines()
{
    ui::BoxPanel &b = lineBoxes();
    sifrob_ = b.code(u"sifrob"_s, u"Sifra:"_s, u"roba"_s, 12);
    naziv_ = ui::shown(b.text(u"naziv"_s, u"Naziv:"_s, 30));
    jm_ = ui::shown(b.text(u"jm"_s, u"JM:"_s, 3));
    naLageru_ = ui::shown(b.number(u"nalageru"_s, u"Kolicina na lageru:"_s, 12, 3));
    stockNcena_ = ui::shown(b.number(u"nabcen"_s, u"Nabavna cena:"_s, 12, 2));
    stockPcena_ = ui::shown(b.number(u"procen"_s, u"Prodajna cena:"_s, 12, 2));
    ambkolBox_ = ui::shown(b.number(u"ambkol"_s, u"Kol. u or. ambalazi:"_s, 6, 2));
    b.newColumn();
    paketa_ = b.number(u"paketa"_s, u"Kol.u ambalazi:"_s, 9, 3);
    kolicina_ = b.number(u"kolicina"_s, u"Kolicina:"_s, 12, 3);
    ncena_ = b.number(u"ncena"_s, u"Nabavna cena:"_s, 12, 5);
    tarifa_ = b.code(u"tarifa"_s, u"Porez:"_s, u"tarife"_s, 2);
    stopaBox_ = ui::shown(b.number(u"stopa"_s, u"%"_s, 3, 0));
    marza_ = ui::shown(b.number(u"marza"_s, u"Marza: %"_s, 7, 2));
    pcena_ = b.number(u"pcena"_s, u"VP cena:"_s, 12, 5);

    ui::whenLeft(sifrob_, [this] { return articleLeft(); });
    ui::whenEntered(paketa_, [this] {
        if (ambkol_.isZero())
            kolicina_->setFocus();
    });
    ui::whenLeft(paketa_, [this] {
        if (!paketa_->value().isZero() && !ambkol_.isZero())
            kolicina_->setValue(paketa_->value() * ambkol_);
        return true;
    });
    ui::whenEntered(tarifa_, [this] { stopaBox_->clear(); });
    ui::whenLeft(tarifa_, [this] { return tariffLeft(); });
    ui::whenLeft(pcena_, [this] {
        commitLine();
        return true;
    });
}

bool Uimskalk::articleLeft()
{
    const QString code = sifrob_->text().trimmed();
    if (code.isEmpty())
        return true;
    const std::optional<ArticleShown> a = lookArticle(s_, code);
    if (!a)
        return false;
    sifrob_->setText(a->sifrob);
    naziv_->setText(a->naziv);
    jm_->setText(a->jm);
    tarifa_->setText(a->tarifa);
    ambkol_ = a->ambkol;
    ambkolBox_->setValue(ambkol_);
    publish();  // the stock of the source warehouse
    naLageru_->setValue(robica(s_, a->sifrob));
    stockNcena_->setValue(s_.m.ncena);
    stockPcena_->setValue(s_.m.pcena);
    const int at = lines().current();
    if (at >= 0) {
        const TransferLine &l = lines_.lines().at(at);
        kolicina_->setValue(l.kolicina);
        pcena_->setValue(l.pcena);
        ncena_->setValue(l.ncena);
        tarifa_->setText(l.tarifa);
        stopa_ = l.stopa;
        stopaBox_->setValue(stopa_);
    } else {
        ncena_->setValue(s_.m.ncena);
        pcena_->setValue(s_.m.pcena);
    }
    return true;
}

bool Uimskalk::tariffLeft()
{
    const QString code = tarifa_->text().trimmed();
    if (code.isEmpty())
        return false;
    const std::optional<Decimal> rate = lookTariff(s_, code);
    if (!rate)
        return false;
    stopa_ = *rate;
    stopaBox_->setValue(stopa_);
    return true;
}

void Uimskalk::commitLine()
{
    const std::optional<TransferLine> line = transferLine(
        {sifrob_->text().trimmed(), naziv_->text(), jm_->text(), tarifa_->text().trimmed(), stopa_, kolicina_->value(),
         ncena_->value(), pcena_->value()});
    if (!line)
        return;
    marza_->setValue(line->marza);
    lineWritten(lines_.commit(*line));
}

void Uimskalk::lineStarted()
{
    const int at = lines().current();
    if (at >= 0) {
        const TransferLine &l = lines_.lines().at(at);
        sifrob_->setText(l.sifrob);
        naziv_->setText(l.naziv);
        jm_->setText(l.jm);
        kolicina_->setValue(l.kolicina);
    } else {
        sifrob_->clear();
        naziv_->clear();
        jm_->clear();
        kolicina_->setValue({});
        ambkol_ = {};
        ambkolBox_->setValue({});
        naLageru_->setValue({});
        stockNcena_->setValue({});
        stockPcena_->setValue({});
    }
    paketa_->setValue({});
    sifrob_->setFocus();
}

void Uimskalk::lineShown(int row)
{
    if (row < 0 || row >= lines_.size())
        return;
    const TransferLine &l = lines_.lines().at(row);
    sifrob_->setText(l.sifrob);
    naziv_->setText(l.naziv);
    kolicina_->setValue(l.kolicina);
    ncena_->setValue(l.ncena);
    marza_->setValue(l.marza);
    pcena_->setValue(l.pcena);
}

QHash<QString, Decimal> Uimskalk::totals() const
{
    const LineTotals t = lineTotals(lines_.lines());
    return {{u"snvre"_s, t.snvre}, {u"srab"_s, t.srab}, {u"smar"_s, t.smar}, {u"spvre"_s, t.spvre}};
}

bool Uimskalk::open()
{
    const ui::DocumentKey &k = context().key;
    if (context().mode == ui::DocumentContext::Mode::New) {
        const std::optional<TransferHeader> h = openNewTransfer(s_, k.warehouse);
        if (!h)
            return false;
        setNumber(h->brdok);
        fillHeader(*h);
        lines_.load({});
    } else {
        const std::optional<Transfer> t = loadTransfer(s_, k.warehouse, k.number);
        if (!t) {
            poruka(s_, u"Medjuskladisnica %1 nije nadjena"_s.arg(k.number));
            return false;
        }
        fillHeader(t->header);
        lines_.load(t->lines);
        linesChanged();
    }
    magacinz_->setFocus();
    return true;
}

void Uimskalk::fillHeader(const TransferHeader &h)
{
    h_ = h;
    brdok_->setText(h.brdok);
    magacinz_->setText(h.magacinz);
    datum_->setDate(h.datum);
    valuta_->setDate(h.valuta);
    datrac_->setDate(h.datrac);
    brdoki_->setText(h.brdoki);
    zavisni_->setValue(h.zavisni);
    showPartner();
}

void Uimskalk::showPartner()
{
    kupdob_->setText(h_.kupdob);
    nazdob_->setText(h_.nazdob);
    const PartnerInfo p = partnerInfo(s_.db(), h_.kupdob);
    adresa_->setText(p.adresa);
    mesto_->setText(p.mesto);
}

Transfer Uimskalk::transfer() const
{
    Transfer t{h_, lines_.lines()};
    TransferHeader &h = t.header;
    h.datum = datum_->date();
    h.valuta = valuta_->date();
    h.datrac = datrac_->date();
    h.brdoki = brdoki_->text().trimmed();
    h.zavisni = zavisni_->value();
    return t;
}

Uimskalk::SaveResult Uimskalk::save()
{
    publish();
    switch (saveTransfer(s_, transfer())) {
    case WriteResult::Written:
        return {true};
    case WriteResult::Locked:
        return {false, transferLockedText()};
    default:
        return {};
    }
}

}  // namespace lagerko
