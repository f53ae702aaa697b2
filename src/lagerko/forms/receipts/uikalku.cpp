#include "lagerko/forms/receipts/uikalku.h"

#include "common/core/texts.h"
#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/numberbox.h"
#include "lagerko/forms/shared/documentfields.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/exchangerates.h"
#include "lagerko/proc/receipts/costingsave.h"
#include "lagerko/proc/receipts/printdata.h"
#include "lagerko/proc/receipts/receiptsessions.h"
#include "lagerko/proc/stock.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>

#include <optional>

using namespace Qt::StringLiterals;

namespace lagerko {

namespace {

// "Nabavka iz inostranstva": goods and dependent costs, each a base and its
// VAT, by VAT class; a class without VAT has no VAT box.
constexpr const char16_t *kRates[] = {u"0 %", u"5 %", u"8 %", u"18 %"};

struct ClassRow {
    const char16_t *group;  // only on a group's first row
    const char16_t *row;
    std::optional<ClassBox> boxes[std::size(kRates)];
};

const ClassRow kImportClasses[] = {
    {u"Roba", u"Osnovica", {ClassBox::io0, ClassBox::io5, ClassBox::io8, ClassBox::io18}},
    {nullptr, u"PDV", {std::nullopt, ClassBox::ip5, ClassBox::ip8, ClassBox::ip18}},
    {u"Zavisni troškovi", u"Osnovica", {ClassBox::ito0, std::nullopt, std::nullopt, ClassBox::ito18}},
    {nullptr, u"PDV", {std::nullopt, std::nullopt, std::nullopt, ClassBox::itp18}},
};

ui::DocumentEntryDescription entryDescription()
{
    return {
        .name = u"uikalku"_s,
        .title = u"Uvozna kalkulacija"_s,
        .numberCaption = u"Uvozna kalkulacija:"_s,
        .columns = receiptLineColumns(),
        .totals = receiptTotals(),
        .buttons = {.save = u"Upisi kalkulaciju"_s},
    };
}

}  // namespace

Uikalku::Uikalku(Session &s, const ui::DocumentContext &c, QWidget *parent)
    : ProgramDocumentEntry(s, entryDescription(), u"zagkalk"_s, u"pkalkstav"_s, c,
                           costingSession(s, CostingKind::Import, c.key.warehouse,
                                          c.mode == ui::DocumentContext::Mode::New ? QString() : c.key.number,
                                          data::Outcome::refused(u"Kalkulacija ne postoji"_s, u"Poruka!!!!"_s),
                                          receiptLineRow<CostingLine>),
                           parent),
      header_(sessionAs<CostingSession>().header()), lines_(sessionAs<CostingSession>().buffer())
{
    header_.kind = CostingKind::Import;
    buildHeader();
    buildLines();
}

void Uikalku::buildHeader()
{
    ui::BoxPanel &h = headerBoxes();
    brdok_ = ui::shown(h.text(u"brdok"_s, u"Broj kalkulacije:"_s));
    magacin_ = ui::shown(h.text(u"magacin"_s, u"Magacin:"_s));
    datum_ = h.date(u"datum"_s, u"Datum:"_s);
    kupdob_ = h.code(u"kupdob"_s, u"Sifra komitenta:"_s, u"komitenti"_s);
    nazdob_ = ui::shown(h.text(u"nazdob"_s, {}));
    adresa_ = ui::shown(h.text(u"adresa"_s, {}, 30));
    mesto_ = ui::shown(h.text(u"mesto"_s, {}, 30));
    valuta_ = h.date(u"valuta"_s, u"Valuta:"_s);
    euro_ = ui::shown(h.number(u"euro"_s, u"Kurs €:"_s));
    dolar_ = ui::shown(h.number(u"dolar"_s, u"Kurs $:"_s));
    carinski_ = h.number(u"carinski"_s, u"Carinski kurs:"_s, 11, 4);
    h.newColumn();
    h.add({}, classGrid());
    dobavljac_ = ui::shown(h.number(u"dobavljac"_s, u"Iznos fakture:"_s, 12, 2));
    zavisni_ = ui::shown(h.number(u"zavisni"_s, u"Ukupno zavisni troskovi:"_s, 12, 2));
    pdv_ = ui::shown(h.number(u"pdv"_s, u"PDV:"_s, 12, 2));
    koef_ = ui::shown(h.number(u"koef"_s, u"Koef.ZT:"_s, 10, 5));
    brdoki_ = h.text(u"brdoki"_s, u"Po dokumentu:"_s);
    datrac_ = h.date(u"datrac"_s, u"Od datuma:"_s);

    ui::whenLeft(datum_, [this] {
        showRates();
        return true;
    });
    ui::whenLeft(kupdob_, [this] { return supplierLeft(); });
    connect(kupdob_, &ui::CodeBox::picked, this, [this] { supplierLeft(); });
    ui::whenLeft(datrac_, [this] {
        showLines();
        return true;
    });
}

QWidget *Uikalku::classGrid()
{
    auto *group = new QGroupBox(u"Nabavka iz inostranstva"_s);
    group->setObjectName(u"nabavka"_s);
    auto *grid = new QGridLayout(group);
    constexpr int kFirstRate = 2;
    constexpr int kCellWidth = 11;  // 99,999,999.99 and more: the grid fits the screen
    for (int c = 0; c < int(std::size(kRates)); ++c) {
        auto *caption = new QLabel(QString::fromUtf16(kRates[c]), group);
        caption->setAlignment(Qt::AlignCenter);
        grid->addWidget(caption, 0, kFirstRate + c);
    }
    int r = 1;
    for (const ClassRow &row : kImportClasses) {
        if (row.group)
            grid->addWidget(new QLabel(QString::fromUtf16(row.group), group), r, 0);
        grid->addWidget(new QLabel(QString::fromUtf16(row.row), group), r, 1);
        for (int c = 0; c < int(std::size(kRates)); ++c) {
            if (!row.boxes[c])
                continue;
            const ClassBox which = *row.boxes[c];
            auto *box = new ui::NumberBox(12, 2, group);
            box->setObjectName(classField(which));
            ui::fitToWidth(box, kCellWidth);
            grid->addWidget(box, r, kFirstRate + c);
            classes_.insert(int(which), box);
            ui::whenLeft(box, [this, which, box] {
                header_.leaveClassBox(which, box->value());
                showClasses();
                return true;
            });
        }
        ++r;
    }
    // Each row's sum at its end, apart from the rates: goods bases, goods
    // VAT, dependent-cost bases, dependent-cost VAT.
    constexpr int kSums = kFirstRate + int(std::size(kRates)) + 1;
    grid->setColumnMinimumWidth(kSums - 1, 12);
    r = 1;
    for (auto [box, name] : {std::pair{&sumRoba_, u"sumroba"_s}, std::pair{&sumRobaPdv_, u"sumrobapdv"_s},
                             std::pair{&sumZavisni_, u"sumzavisni"_s}, std::pair{&sumZavisniPdv_, u"sumzavisnipdv"_s}}) {
        *box = ui::shown(new ui::NumberBox(15, 2, group));
        (*box)->setObjectName(name);
        ui::fitToWidth(*box, kCellWidth);
        grid->addWidget(*box, r++, kSums);
    }
    return group;
}

void Uikalku::buildLines()
{
    ui::BoxPanel &l = lineBoxes();
    sifrob_ = l.code(u"sifrob"_s, u"Sifra:"_s, u"roba"_s);
    naziv_box_ = ui::shown(l.text(u"naziv"_s, u"Naziv:"_s, 40));
    jm_box_ = ui::shown(l.text(u"jm"_s, u"JM:"_s));
    tarifa_ = l.code(u"tarifa"_s, u"Poreska stopa:"_s, u"tarife"_s);
    stopaShown_ = ui::shown(l.text(u"stopashown"_s, {}, 4));
    ambkol_ = ui::shown(l.number(u"ambkol"_s, u"Kol. u or. ambalazi:"_s, 8, 2));
    paketa_ = l.number(u"paketa"_s, u"Kol.u ambalazi:"_s, 12, 3);
    kolicina_ = l.number(u"kolicina"_s, u"Kolicina:"_s, 15, 3);
    l.newColumn();
    ceneur_ = l.number(u"ceneur"_s, u"Cena u stranoj valuti:"_s, 15, 3);
    dobcen_ = l.number(u"dobcen"_s, u"Cena od dobavljaca:"_s, 15, 3);
    rabat_ = l.number(u"rabat"_s, u"Rabat:"_s, 7, 3);
    fakcena_ = l.number(u"fakcena"_s, u"Fakturna cena:"_s, 11, 3);
    zavtros_ = l.number(u"zavtros"_s, u"Zavisni troskovi:"_s, 15, 3);
    ncena_ = l.number(u"ncena"_s, u"Nabavna cena:"_s, 15, 3);
    marza_ = l.number(u"marza"_s, u"Marza:"_s, 8, 3);
    pcena_ = l.number(u"pcena"_s, u"VP cena:"_s, 15, 2);
    l.newColumn();
    lager_ = ui::shown(l.number(u"lager"_s, u"Kolicina na lageru:"_s, 15, 3));
    lagerNc_ = ui::shown(l.number(u"lagernc"_s, u"Nabavna cena:"_s, 15, 3));
    lagerVp_ = ui::shown(l.number(u"lagervp"_s, u"Prodajna cena:"_s, 15, 2));

    ui::whenLeft(sifrob_, [this] { return articleLeft(); });
    ui::whenLeft(tarifa_, [this] { return tariffLeft(); });
    ui::whenEntered(paketa_, [this] {
        if (ambkol_->value().isZero())
            kolicina_->setFocus();
    });
    // the price chain of the import costing, box by box
    for (const ChainStep &c : priceChain(CostingKind::Import))
        if (c.run)
            ui::whenLeft(lineBoxes().findChild<QWidget *>(c.field), [this, run = c.run] {
                step([this, run](LinePrices &p) { run(p, chain()); });
                return true;
            });
    ui::whenLeft(pcena_, [this] {
        commitLine();
        return true;
    });
}

void Uikalku::opened()
{
    showHeaderValues();
    showHeader(kupdob_);
}

void Uikalku::showHeaderValues()
{
    brdok_->setText(header_.brdok);
    magacin_->setText(header_.magacin);
    datum_->setDate(header_.datum);
    valuta_->setDate(header_.valuta);
    datrac_->setDate(header_.datrac);
    kupdob_->setText(header_.kupdob);
    const PartnerInfo p = partnerInfo(s_.db(), header_.kupdob);
    nazdob_->setText(header_.nazdob);
    adresa_->setText(p.adresa);
    mesto_->setText(p.mesto);
    euro_->setValue(header_.euro);
    dolar_->setValue(header_.dolar);
    carinski_->setValue(header_.carinski);
    brdoki_->setText(header_.brdoki);
    const Decimal stored = header_.zavisni;
    showClasses();
    zavisni_->setValue(stored);  // what was stored, until a class box is left
}

void Uikalku::showClasses()
{
    using enum ClassBox;
    for (auto it = classes_.cbegin(); it != classes_.cend(); ++it)
        it.value()->setValue(header_.amount(static_cast<ClassBox>(it.key())));
    dobavljac_->setValue(header_.dobavljac);
    zavisni_->setValue(header_.zavisni);
    pdv_->setValue(header_.pdv());
    koef_->setValue(header_.uvecanje());
    sumRoba_->setValue(header_.sum({io0, io5, io8, io18}));
    sumRobaPdv_->setValue(header_.sum({ip5, ip8, ip18}));
    sumZavisni_->setValue(header_.sum({ito0, ito18}));
    sumZavisniPdv_->setValue(header_.amount(itp18));
}

void Uikalku::showRates()
{
    const std::optional<ExchangeRate> k = kursNaDan(s_.db(), datum_->date());
    header_.euro = k ? k->euro : Decimal();
    header_.dolar = k ? k->dolar : Decimal();
    euro_->setValue(header_.euro);
    dolar_->setValue(header_.dolar);
}

bool Uikalku::supplierLeft()
{
    const QString code = kupdob_->text().trimmed();
    if (code.isEmpty()) {
        header_.kupdob.clear();
        header_.nazdob.clear();
        nazdob_->clear();
        adresa_->clear();
        mesto_->clear();
        return true;
    }
    const PartnerInfo p = partnerInfo(s_.db(), code);
    if (!p.found) {
        poruka(s_, u"Zao mi je ali ne postoji takav komitent!"_s);
        return false;
    }
    header_.kupdob = code;
    header_.nazdob = p.naziv;
    nazdob_->setText(p.naziv);
    adresa_->setText(p.adresa);
    mesto_->setText(p.mesto);
    s_.m.sifkupdob = core::formdok(code, 7);  // the partner chosen last, for the next new costing
    s_.m.nazkupdob = core::formdok(p.naziv, 30);
    return true;
}

void Uikalku::readHeaderBoxes()
{
    header_.datum = datum_->date();
    header_.valuta = valuta_->date();
    header_.datrac = datrac_->date();
    header_.carinski = carinski_->value();
    header_.brdoki = brdoki_->text().trimmed();
}

bool Uikalku::articleLeft()
{
    const QString code = sifrob_->text().trimmed();
    if (code.isEmpty())
        return true;
    QSqlQuery q = s_.db().exec(u"SELECT naziv, jm, tarifa, ambkol FROM roba WHERE sifrob = ?"_s, {code});
    if (!q.next()) {
        poruka(s_, u"Zao mi je ali takva roba ne postoji"_s);
        return false;
    }
    naziv_ = core::trimmedRight(q.value(0).toString());
    jm_ = core::trimmedRight(q.value(1).toString());
    naziv_box_->setText(naziv_);
    jm_box_->setText(jm_);
    if (lines().mode() != data::EntryLines::Mode::Change)
        tarifa_->setText(q.value(2).toString().trimmed());
    ambkol_->setValue(Decimal::fromVariant(q.value(3)));
    publish();
    lager_->setValue(robica(s_, code));
    lagerNc_->setValue(s_.m.ncena);
    lagerVp_->setValue(s_.m.pcena);
    if (lines().mode() == data::EntryLines::Mode::New) {
        pcena_->setValue(s_.m.pcena);
        ncena_->setValue(s_.m.ncena);
    }
    return true;
}

bool Uikalku::tariffLeft()
{
    const QString code = tarifa_->text().trimmed();
    if (code.isEmpty())
        return false;
    QSqlQuery q = s_.db().exec(u"SELECT zbir FROM tarife WHERE sifra = ?"_s, {code});
    if (!q.next()) {
        poruka(s_, u"Zao mi je ali takva tarifa ne postoji"_s);
        return false;
    }
    stopa_ = Decimal::fromVariant(q.value(0));
    stopaShown_->setText(stopa_.toString(0) + u'%');
    return true;
}

LinePrices Uikalku::prices() const
{
    LinePrices p;
    p.paketa = paketa_->value();
    p.ambkol = ambkol_->value();
    p.kolicina = kolicina_->value();
    p.ceneur = ceneur_->value();
    p.dobcen = dobcen_->value();
    p.rabat = rabat_->value();
    p.fakcena = fakcena_->value();
    p.zavtros = zavtros_->value();
    p.ncena = ncena_->value();
    p.marza = marza_->value();
    p.pcena = pcena_->value();
    return p;
}

void Uikalku::showPrices(const LinePrices &p)
{
    kolicina_->setValue(p.kolicina);
    ceneur_->setValue(p.ceneur);
    dobcen_->setValue(p.dobcen);
    rabat_->setValue(p.rabat);
    fakcena_->setValue(p.fakcena);
    zavtros_->setValue(p.zavtros);
    ncena_->setValue(p.ncena);
    marza_->setValue(p.marza);
    pcena_->setValue(p.pcena);
}

ChainContext Uikalku::chain() const
{
    return {.kind = CostingKind::Import, .uvecanje = header_.uvecanje(), .stopa = stopa_, .carinski = carinski_->value()};
}

void Uikalku::step(const std::function<void(LinePrices &)> &f)
{
    LinePrices p = prices();
    f(p);
    showPrices(p);
}

void Uikalku::commitLine()
{
    readHeaderBoxes();
    const CostingLineEntry e{sifrob_->text().trimmed(), naziv_, jm_, tarifa_->text().trimmed(), stopa_, prices()};
    const std::optional<CostingLine> line = costingLine(header_, e);
    if (!line)
        return;
    marza_->setValue(line->marza);
    lineWritten(lines_.commit(*line));
}

void Uikalku::lineStarted()
{
    const int at = lines().current();
    if (at < 0) {
        sifrob_->clear();
        naziv_.clear();
        jm_.clear();
        naziv_box_->clear();
        jm_box_->clear();
        for (ui::NumberBox *b : {lager_, lagerNc_, lagerVp_, ambkol_, paketa_, kolicina_, dobcen_, rabat_, fakcena_, zavtros_})
            b->setValue(Decimal());
    } else {
        const CostingLine &l = lines_.lines().at(at);
        sifrob_->setText(l.sifrob);
        naziv_ = l.naziv;
        jm_ = l.jm;
        naziv_box_->setText(l.naziv);
        jm_box_->setText(l.jm);
        tarifa_->setText(l.tarifa);
        stopa_ = l.stopa;
        stopaShown_->setText(l.stopa.toString(0) + u'%');
        paketa_->setValue(Decimal());
        LinePrices p;
        p.kolicina = l.kolicina;
        p.ceneur = l.ceneur;
        p.dobcen = l.dobcen;
        p.rabat = l.rabat;
        p.fakcena = l.dobcen * (Decimal(1) - l.rabat / Decimal(100));
        p.zavtros = l.zavtros;
        p.ncena = l.ncena;
        p.marza = l.marza;
        p.pcena = l.pcena;
        showPrices(p);
    }
    sifrob_->setFocus();
}

void Uikalku::lineShown(int row)
{
    if (row < 0 || row >= lines_.size() || lines().mode() != data::EntryLines::Mode::None)
        return;
    const CostingLine &l = lines_.lines().at(row);
    sifrob_->setText(l.sifrob);
    naziv_box_->setText(l.naziv);
    kolicina_->setValue(l.kolicina);
    ncena_->setValue(l.ncena);
    rabat_->setValue(l.rabat);
    marza_->setValue(l.marza);
    pcena_->setValue(l.pcena);
}

void Uikalku::takeHeader()
{
    readHeaderBoxes();
}

}  // namespace lagerko
