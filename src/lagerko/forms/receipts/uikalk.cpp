#include "lagerko/forms/receipts/uikalk.h"

#include "common/core/texts.h"
#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/numberbox.h"
#include "lagerko/forms/receipts/receiptlookups.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/exchangerates.h"
#include "lagerko/proc/receipts/printdata.h"
#include "lagerko/proc/stock.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

QVariantMap costingRow(const CostingLine &l)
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
        .name = u"uikalk"_s,
        .title = u"Nabavka u zemlji"_s,
        .numberCaption = u"Kalkulacija domace robe:"_s,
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
        .buttons = {.save = u"Upisi kalkulaciju"_s},
    };
}

}  // namespace

Uikalk::Uikalk(Session &s, const ui::DocumentContext &c, QWidget *parent)
    : ProgramDocumentEntry(s, entryDescription(), u"zagkalk"_s, u"pkalkstav"_s, c, lines_, parent),
      lines_(costingRow),
      stopa_(s.m.stopa)
{
    buildHeader();
    buildLines();
}

void Uikalk::buildHeader()
{
    ui::BoxPanel &b = headerBoxes();
    ui::shown(b.text(u"brdok"_s, u"Broj kalkulacije:"_s))->setText(context().key.number);
    ui::shown(b.text(u"magacin"_s, u"Magacin:"_s))->setText(context().key.warehouse);
    datum_ = b.date(u"datum"_s, u"Datum:"_s);
    kupdob_ = b.code(u"kupdob"_s, u"Sifra komitenta:"_s, u"komitenti"_s);
    nazdob_ = ui::shown(b.text(u"nazdob"_s, {}, 30));
    adresa_ = ui::shown(b.text(u"adresa"_s, {}, 30));
    mesto_ = ui::shown(b.text(u"mesto"_s, {}, 30));
    valuta_ = b.date(u"valuta"_s, u"Valuta:"_s);
    euro_ = ui::shown(b.number(u"euro"_s, u"Kurs €:"_s, 9, 4));
    dolar_ = ui::shown(b.number(u"dolar"_s, u"Kurs $:"_s, 9, 4));
    carinski_ = b.number(u"carinski"_s, u"Carinski kurs:"_s, 6, 4);

    b.newColumn();
    const std::pair<ClassBox, const char *> classes[] = {
        {ClassBox::zo0, "Roba osnovica 0 %:"},  {ClassBox::zo5, "Roba osnovica 5 %:"},
        {ClassBox::zp5, "Roba PDV 5 %:"},       {ClassBox::zo8, "Roba osnovica 10 %:"},
        {ClassBox::zp8, "Roba PDV 10 %:"},      {ClassBox::zo18, "Roba osnovica 20 %:"},
        {ClassBox::zp18, "Roba PDV 20 %:"},     {ClassBox::zto0, "Zavisni troškovi osnovica 0 %:"},
        {ClassBox::zto18, "Zavisni troškovi osnovica 20 %:"}, {ClassBox::ztp18, "Zavisni troškovi PDV 20 %:"},
    };
    for (const auto &[box, caption] : classes) {
        ui::NumberBox *n = b.number(classField(box), QString::fromUtf8(caption), 11, 2);
        classes_.insert(box, n);
        ui::whenLeft(n, [this, box, n] {
            h_.leaveClassBox(box, n->value());
            showClasses();
            return true;
        });
    }

    b.newColumn();
    brdoki_ = b.text(u"brdoki"_s, u"Po dokumentu:"_s);
    ui::whenLeft(brdoki_, [this] {
        showCoefficient();
        return true;
    });
    datrac_ = b.date(u"datrac"_s, u"Od datuma:"_s);
    dobavljac_ = ui::shown(b.number(u"dobavljac"_s, u"Iznos fakture:"_s, 11, 2));
    zavisni_ = ui::shown(b.number(u"zavisni"_s, u"Ukupno zavisni troskovi:"_s, 11, 2));
    pdv_ = ui::shown(b.number(u"pdv"_s, u"PDV:"_s, 11, 2));
    koef_ = ui::shown(b.number(u"koef"_s, u"Koef.ZT:"_s, 6, 5));

    ui::whenLeft(datum_, [this] {
        const std::optional<Kurs> k = kursNaDan(s_.db(), datum_->date());
        h_.euro = k ? k->euro : Decimal();
        h_.dolar = k ? k->dolar : Decimal();
        euro_->setValue(h_.euro);
        dolar_->setValue(h_.dolar);
        return true;
    });
    ui::whenEntered(kupdob_, [this] { showPartner(); });
    ui::whenLeft(kupdob_, [this] {
        const QString code = kupdob_->text().trimmed();
        if (code.isEmpty())
            return true;  // the supplier stays as it was
        if (!lookPartner(s_, code))
            return false;
        h_.kupdob = s_.m.sifkupdob.trimmed();
        h_.nazdob = s_.m.nazkupdob.trimmed();
        showPartner();
        return true;
    });
    ui::whenLeft(datrac_, [this] {
        showLines(newLineButton());
        return true;
    });
}

void Uikalk::buildLines()
{
    ui::BoxPanel &b = lineBoxes();
    sifrob_ = b.code(u"sifrob"_s, u"Sifra:"_s, u"roba"_s, 12);
    naziv_ = ui::shown(b.text(u"naziv"_s, u"Naziv:"_s, 30));
    jm_ = ui::shown(b.text(u"jm"_s, u"JM:"_s, 3));
    ambkolBox_ = ui::shown(b.number(u"ambkol"_s, u"Kol. u or. ambalazi:"_s, 6, 2));
    paketa_ = b.number(u"paketa"_s, u"Kol.u ambalazi:"_s, 9, 3);
    auto *kolicina = b.number(u"kolicina"_s, u"Kolicina:"_s, 12, 3);
    naLageru_ = ui::shown(b.number(u"nalageru"_s, u"Kolicina na lageru:"_s, 12, 3));
    stockNcena_ = ui::shown(b.number(u"nabcen"_s, u"Nabavna cena:"_s, 12, 2));
    stockPcena_ = ui::shown(b.number(u"procen"_s, u"Prodajna cena:"_s, 12, 2));
    tarifa_ = b.code(u"tarifa"_s, u"Poreska stopa:"_s, u"tarife"_s, 2);
    stopaBox_ = ui::shown(b.number(u"stopa"_s, u"%"_s, 3, 0));

    b.newColumn();
    auto *dobcen = b.number(u"dobcen"_s, u"Cena od dobavljaca:"_s, 12, 3);
    auto *rabat = b.number(u"rabat"_s, u"Rabat: %"_s, 6, 3);
    auto *fakcena = b.number(u"fakcena"_s, u"Fakturna cena:"_s, 12, 3);
    auto *zavtros = b.number(u"zavtros"_s, u"Zavisni troskovi:"_s, 12, 3);
    auto *ncena = b.number(u"ncena"_s, u"Nabavna cena:"_s, 12, 3);
    auto *marza = b.number(u"marza"_s, u"Marza: %"_s, 7, 3);
    auto *mpcena = b.number(u"mpcena"_s, u"MP cena:"_s, 12, 2);
    auto *pcena = b.number(u"pcena"_s, u"VP cena:"_s, 12, 2);
    priceBoxes_ = {{&LinePrices::kolicina, kolicina}, {&LinePrices::dobcen, dobcen}, {&LinePrices::rabat, rabat},
                   {&LinePrices::fakcena, fakcena},   {&LinePrices::zavtros, zavtros}, {&LinePrices::ncena, ncena},
                   {&LinePrices::marza, marza},       {&LinePrices::mpcena, mpcena},   {&LinePrices::pcena, pcena}};

    ui::whenLeft(sifrob_, [this] { return articleLeft(); });
    ui::whenEntered(paketa_, [this, kolicina] {
        if (ambkol_.isZero())
            kolicina->setFocus();
    });
    ui::whenLeft(paketa_, [this] {
        chain([this](LinePrices &p) { afterPackages(p, paketa_->value(), ambkol_); });
        return true;
    });
    ui::whenLeft(kolicina, [this] {
        chain([](LinePrices &) {});
        return true;
    });
    ui::whenLeft(tarifa_, [this] { return tariffLeft(); });
    ui::whenLeft(dobcen, [this] {
        chain([this](LinePrices &p) { afterSupplierPrice(p, chainContext()); });
        return true;
    });
    ui::whenLeft(rabat, [this] {
        chain([](LinePrices &p) { afterRabat(p); });
        return true;
    });
    ui::whenLeft(fakcena, [this] {
        chain([this](LinePrices &p) { afterInvoicePrice(p, chainContext()); });
        return true;
    });
    ui::whenLeft(zavtros, [this] {
        chain([](LinePrices &p) { afterDependentCost(p); });
        return true;
    });
    ui::whenLeft(ncena, [this] {
        chain([this](LinePrices &p) { afterPurchasePrice(p, chainContext()); });
        return true;
    });
    ui::whenLeft(marza, [this] {
        chain([this](LinePrices &p) { afterMargin(p, chainContext()); });
        return true;
    });
    ui::whenLeft(mpcena, [this] {
        chain([this](LinePrices &p) { afterRetailPrice(p, chainContext()); });
        return true;
    });
    ui::whenLeft(pcena, [this] {
        chain([](LinePrices &) {});
        commitLine();
        return true;
    });
}

ChainContext Uikalk::chainContext() const
{
    return {CostingKind::Domestic, uvecanje_, stopa_, h_.carinski};
}

void Uikalk::chain(const std::function<void(LinePrices &)> &step)
{
    for (const auto &[field, box] : priceBoxes_)
        if (box->isModified())
            p_.*field = box->value();
    step(p_);
    showPrices();
}

void Uikalk::showPrices()
{
    for (const auto &[field, box] : priceBoxes_)
        box->setValue(p_.*field);  // shown rounded; the chain goes on unrounded
}

bool Uikalk::articleLeft()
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
    publish();  // the stock of this costing's warehouse
    naLageru_->setValue(robica(s_, a->sifrob));
    stockNcena_->setValue(s_.m.ncena);
    stockPcena_->setValue(s_.m.pcena);
    const int at = lines().current();
    if (at >= 0) {
        const CostingLine &l = lines_.lines().at(at);
        p_.kolicina = l.kolicina;
        p_.pcena = l.pcena;
        p_.ncena = l.ncena;
        stopa_ = l.stopa;  // the code stays the article's current one
        stopaBox_->setValue(stopa_);
    } else {
        p_.pcena = s_.m.pcena;
        p_.ncena = s_.m.ncena;
    }
    showPrices();
    return true;
}

bool Uikalk::tariffLeft()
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

void Uikalk::commitLine()
{
    const LineEntry e{sifrob_->text().trimmed(), naziv_->text(), jm_->text(), tarifa_->text().trimmed(), stopa_, p_};
    CostingHeader h = costing().header;
    const std::optional<CostingLine> line = costingLine(h, e);
    if (!line)
        return;
    p_.marza = line->marza;
    showPrices();
    lineWritten(lines_.commit(*line));
}

void Uikalk::lineStarted()
{
    const int at = lines().current();
    if (at >= 0) {
        const CostingLine &l = lines_.lines().at(at);
        sifrob_->setText(l.sifrob);
        naziv_->setText(l.naziv);
        jm_->setText(l.jm);
        p_.dobcen = l.dobcen;
        p_.kolicina = l.kolicina;
    } else {
        sifrob_->clear();
        naziv_->clear();
        jm_->clear();
        ambkol_ = {};
        p_.dobcen = p_.kolicina = p_.fakcena = p_.rabat = p_.zavtros = {};
        naLageru_->setValue({});
        stockNcena_->setValue({});
        stockPcena_->setValue({});
        ambkolBox_->setValue({});
    }
    paketa_->setValue({});
    showPrices();
    sifrob_->setFocus();
}

void Uikalk::lineShown(int row)
{
    if (row < 0 || row >= lines_.size())
        return;
    const CostingLine &l = lines_.lines().at(row);
    sifrob_->setText(l.sifrob);
    naziv_->setText(l.naziv);
    p_.kolicina = l.kolicina;
    p_.ncena = l.ncena;
    p_.rabat = l.rabat;
    p_.marza = l.marza;
    p_.pcena = l.pcena;
    p_.mpcena = l.mpcena;
    showPrices();
}

void Uikalk::linesShown()
{
    p_.marza = {};
    p_.mpcena = {};
    showPrices();
}

QHash<QString, Decimal> Uikalk::totals() const
{
    const LineTotals t = lineTotals(lines_.lines());
    return {{u"snvre"_s, t.snvre}, {u"srab"_s, t.srab}, {u"smar"_s, t.smar}, {u"spvre"_s, t.spvre}};
}

bool Uikalk::open()
{
    const ui::DocumentKey &k = context().key;
    if (context().mode == ui::DocumentContext::Mode::New) {
        const std::optional<CostingHeader> h = openNewCosting(s_, CostingKind::Domestic, k.warehouse);
        if (!h)
            return false;
        setNumber(h->brdok);
        findChild<QLineEdit *>(u"brdok"_s)->setText(h->brdok);
        fillHeader(*h);
        lines_.load({});
    } else {
        const std::optional<Costing> c = loadCosting(s_, CostingKind::Domestic, k.warehouse, k.number);
        if (!c) {
            poruka(s_, u"Kalkulacija %1 nije nadjena"_s.arg(k.number));
            return false;
        }
        fillHeader(c->header);
        lines_.load(c->lines);
        linesChanged();
    }
    kupdob_->setFocus();
    return true;
}

void Uikalk::fillHeader(const CostingHeader &h)
{
    h_ = h;
    datum_->setDate(h.datum);
    valuta_->setDate(h.valuta);
    datrac_->setDate(h.datrac);
    brdoki_->setText(h.brdoki);
    euro_->setValue(h.euro);
    dolar_->setValue(h.dolar);
    carinski_->setValue(h.carinski);
    s_.m.sifkupdob = h.kupdob;
    s_.m.nazkupdob = h.nazdob;
    const PartnerInfo p = partnerInfo(s_.db(), h.kupdob);
    s_.m.adrkupdob = p.adresa;
    s_.m.meskupdob = p.mesto;
    showPartner();
    showClasses();
    showCoefficient();  // this costing's own
}

void Uikalk::showPartner()
{
    kupdob_->setText(h_.kupdob);
    nazdob_->setText(h_.nazdob);
    const PartnerInfo p = partnerInfo(s_.db(), h_.kupdob);
    adresa_->setText(p.adresa);
    mesto_->setText(p.mesto);
}

void Uikalk::showClasses()
{
    for (auto it = classes_.cbegin(); it != classes_.cend(); ++it)
        it.value()->setValue(h_.amount(it.key()));
    dobavljac_->setValue(h_.dobavljac);
    zavisni_->setValue(h_.zavisni);
    pdv_->setValue(h_.pdv());
}

void Uikalk::showCoefficient()
{
    uvecanje_ = h_.uvecanje();
    koef_->setValue(uvecanje_);
}

Costing Uikalk::costing() const
{
    Costing c{h_, lines_.lines()};
    CostingHeader &h = c.header;
    h.datum = datum_->date();
    h.valuta = valuta_->date();
    h.datrac = datrac_->date();
    h.brdoki = brdoki_->text().trimmed();
    h.carinski = carinski_->value();
    return c;
}

Uikalk::SaveResult Uikalk::save()
{
    publish();
    switch (saveCosting(s_, costing())) {
    case WriteResult::Written:
        return {true};
    case WriteResult::Locked:
        return {false, costingLockedText()};
    default:
        return {};
    }
}

}  // namespace lagerko
