#include "lagerko/forms/receipts/uikalk.h"

#include "common/core/texts.h"
#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/numberbox.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/exchangerates.h"
#include "lagerko/proc/receipts/printdata.h"
#include "lagerko/proc/receipts/receiptsessions.h"
#include "lagerko/proc/stock.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

ui::DocumentEntryDescription entryDescription()
{
    return {
        .name = u"uikalk"_s,
        .title = u"Nabavka u zemlji"_s,
        .numberCaption = u"Kalkulacija domace robe:"_s,
        .columns = receiptLineColumns(),
        .totals = receiptTotals(),
        .buttons = {.save = u"Upisi kalkulaciju"_s},
    };
}

}  // namespace

Uikalk::Uikalk(Session &s, const ui::DocumentContext &c, QWidget *parent)
    : ProgramDocumentEntry(s, entryDescription(), u"zagkalk"_s, u"pkalkstav"_s, c,
                           costingSession(s, CostingKind::Domestic, c.key.warehouse,
                                          c.mode == ui::DocumentContext::Mode::New ? QString() : c.key.number,
                                          data::Outcome::refused(u"Kalkulacija %1 nije nadjena"_s, u"Poruka!!!!"_s),
                                          receiptLineRow<CostingLine>),
                           parent),
      lines_(sessionAs<CostingSession>().buffer()), h_(sessionAs<CostingSession>().header())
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
    partner_ = std::make_unique<PartnerBoxes>(b);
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
        const std::optional<ExchangeRate> k = kursNaDan(s_.db(), datum_->date());
        h_.euro = k ? k->euro : Decimal();
        h_.dolar = k ? k->dolar : Decimal();
        euro_->setValue(h_.euro);
        dolar_->setValue(h_.dolar);
        return true;
    });
    ui::whenEntered(partner_->code(), [this] { partner_->show(s_, h_.kupdob, h_.nazdob); });
    ui::whenLeft(partner_->code(), [this] { return supplierLeft(); });
    connect(partner_->code(), &ui::CodeBox::picked, this, [this] { supplierLeft(); });
    ui::whenLeft(datrac_, [this] {
        showLines(newLineButton());
        return true;
    });
}

void Uikalk::buildLines()
{
    ui::BoxPanel &b = lineBoxes();
    article_ = std::make_unique<ArticleBoxes>(b);
    paketa_ = b.number(u"paketa"_s, u"Kol.u ambalazi:"_s, 9, 3);
    auto *kolicina = b.number(u"kolicina"_s, u"Kolicina:"_s, 12, 3);
    article_->tariffBoxes(b, u"Poreska stopa:"_s);
    article_->setStopa(s_.m.stopa);  // a line whose tariff box is never left takes the rate chosen last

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

    ui::whenLeft(article_->code(), [this] { return articleLeft(); });
    ui::whenEntered(paketa_, [this, kolicina] {
        if (article_->ambkol().isZero())
            kolicina->setFocus();
    });
    ui::whenLeft(paketa_, [this] {
        chain([this](LinePrices &p) { afterPackages(p, paketa_->value(), article_->ambkol()); });
        return true;
    });
    ui::whenLeft(kolicina, [this] {
        chain([](LinePrices &) {});
        return true;
    });
    ui::whenLeft(article_->tariff(), [this] { return article_->tariffLeft(s_); });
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

bool Uikalk::supplierLeft()
{
    return partner_->left(s_, h_.kupdob, h_.nazdob, false);  // an empty box keeps the supplier
}

ChainContext Uikalk::chainContext() const
{
    return {CostingKind::Domestic, uvecanje_, article_->stopa(), h_.carinski};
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
    std::optional<ArticleShown> a;
    if (!article_->articleLeft(s_, [this] { publish(); }, a))
        return false;
    if (!a)
        return true;
    const int at = lines().current();
    if (at >= 0) {
        const CostingLine &l = lines_.lines().at(at);
        p_.kolicina = l.kolicina;
        p_.pcena = l.pcena;
        p_.ncena = l.ncena;
        article_->setStopa(l.stopa);  // the code stays the article's current one
    } else {
        p_.pcena = s_.m.pcena;
        p_.ncena = s_.m.ncena;
    }
    showPrices();
    return true;
}

void Uikalk::commitLine()
{
    const CostingLineEntry e{article_->sifrob(), article_->naziv(), article_->jm(), article_->tarifa(), article_->stopa(), p_};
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
        article_->show(l.sifrob, l.naziv, l.jm);
        p_.dobcen = l.dobcen;
        p_.kolicina = l.kolicina;
    } else {
        article_->clear();
        p_.dobcen = p_.kolicina = p_.fakcena = p_.rabat = p_.zavtros = {};
    }
    paketa_->setValue({});
    showPrices();
    article_->code()->setFocus();
}

void Uikalk::lineShown(int row)
{
    if (row < 0 || row >= lines_.size())
        return;
    const CostingLine &l = lines_.lines().at(row);
    article_->show(l.sifrob, l.naziv, l.jm);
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
    return receiptTotalValues(lineTotals(lines_.lines()));
}

void Uikalk::opened()
{
    findChild<QLineEdit *>(u"brdok"_s)->setText(h_.brdok);
    fillHeader(h_);
    partner_->code()->setFocus();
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
    partner_->show(s_, h.kupdob, h.nazdob);
    showClasses();
    showCoefficient();  // this costing's own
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

void Uikalk::takeHeader()
{
    h_ = costing().header;
    publish();
}

}  // namespace lagerko
