#include "lagerko/forms/receipts/uikalk1.h"

#include "lagerko/proc/receipts/receiptsessions.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/numberbox.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/shared/documentfields.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/exchangerates.h"
#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/stock.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace lagerko {

using namespace Qt::StringLiterals;

namespace {

ui::DocumentEntryDescription entryDescription()
{
    return {
        .name = u"uikalk1"_s,
        .title = u"Kalkulacija"_s,
        .numberCaption = u"Kalkulacija:"_s,
        .columns = receiptLineColumns(),
        .totals = {{u"snvre"_s, u"Nabavna vrednost"_s, 15, 3}, {u"srab"_s, u"Vrednost rabata"_s},
                   {u"smar"_s, u"Vrednost marze"_s}, {u"spvre"_s, u"Vrednost na lageru"_s}},
        .buttons = {.save = u"Upisi kalkulaciju"_s},
    };
}

}  // namespace

Uikalk1::Uikalk1(Session &s, const ui::DocumentContext &c, QWidget *parent)
    : ProgramDocumentEntry(s, entryDescription(), u"zagkalk"_s, u"pkalkstav"_s, c,
                           costingSession(s, CostingKind::Older, c.key.warehouse,
                                          c.mode == ui::DocumentContext::Mode::New ? QString() : c.key.number,
                                          data::Outcome::refused(u"Nema takve kalkulacije!"_s, u"Upozorenje!!!!"_s),
                                          receiptLineRow<CostingLine>),
                           parent),
      session_(sessionAs<CostingSession>()), lines_(session_.buffer())
{
    ui::BoxPanel &h = headerBoxes();
    ui::shown(h.text(u"brdok"_s, u"Broj kalkulacije:"_s, 9));
    ui::shown(h.code(u"magacin"_s, u"Magacin:"_s, u"magacin"_s, 5));
    datum_ = h.date(u"datum"_s, u"Datum:"_s);
    valuta_ = h.date(u"valuta"_s, u"Valuta:"_s);
    kupdob_ = h.code(u"kupdob"_s, u"Sifra komitenta:"_s, u"komitenti"_s);
    nazdob_ = ui::shown(h.text(u"nazdob"_s, u"Naziv:"_s, 50));
    adresa_ = ui::shown(h.text(u"adresa"_s, u"Adresa:"_s, 30));
    mesto_ = ui::shown(h.text(u"mesto"_s, u"Mesto:"_s, 25));
    h.newColumn();
    zavisni_ = ui::shown(h.number(u"zavisni"_s, u"Ukupno zavisni troskovi:"_s, 11, 2));
    dobavljac_ = ui::shown(h.number(u"dobavljac"_s, u"Iznos fakture:"_s, 11, 2));
    euro_ = ui::shown(h.number(u"euro"_s, u"Kurs €:"_s, 13, 4));
    dolar_ = ui::shown(h.number(u"dolar"_s, u"Kurs $:"_s, 13, 4));
    brdoki_ = h.text(u"brdoki"_s, u"Po dokumentu:"_s, 15);
    carinski_ = h.number(u"carinski"_s, u"Carinski kurs:"_s, 10, 4);
    datrac_ = h.date(u"datrac"_s, u"Od datuma:"_s);
    koef_ = ui::shown(h.number(u"uvecanje"_s, u"Koef.ZT:"_s, 11, 5));
    pdvHeader_ = ui::shown(h.number(u"porez"_s, u"PDV:"_s, 11, 2));
    auto *costs = new QPushButton(u"Zavisni troskovi"_s, headerPage());
    costs->setAutoDefault(false);
    h.add({}, costs);
    connect(costs, &QPushButton::clicked, this, [this] {
        publish();
        programForms().open(u"uizavtros"_s, s_, this);
    });

    ui::whenLeft(datum_, [this] {
        const std::optional<ExchangeRate> k = kursNaDan(s_.db(), datum_->date());
        session_.header().euro = k ? k->euro : Decimal(0);
        session_.header().dolar = k ? k->dolar : Decimal(0);
        euro_->setValue(session_.header().euro);
        dolar_->setValue(session_.header().dolar);
        return true;
    });
    ui::whenLeft(kupdob_, [this] { return supplierLeft(); });
    connect(kupdob_, &ui::CodeBox::picked, this, [this] { supplierLeft(); });
    ui::whenLeft(brdoki_, [this] {
        uvecanje_ = session_.header().uvecanje();
        koef_->setValue(uvecanje_);
        return true;
    });
    ui::whenLeft(datrac_, [this] {
        showLines(newLineButton());
        return true;
    });

    ui::BoxPanel &l = lineBoxes();
    sifrob_ = l.code(u"sifrob"_s, u"Sifra:"_s, u"roba"_s, 12);
    naziv_ = ui::shown(l.text(u"naziv"_s, u"Naziv:"_s, 100));
    jmBox_ = ui::shown(l.text(u"jm"_s, u"JM:"_s, 3));
    tarifa_Box_ = l.code(u"tarifa"_s, u"Poreska stopa:"_s, u"tarife"_s, 2);
    stopaBox_ = ui::shown(l.text(u"stopa"_s, u"Stopa:"_s, 3));
    ambkolBox_ = ui::shown(l.number(u"ambkol"_s, u"Kol. u or. ambalazi:"_s, 12, 3));
    paketa_ = l.number(u"paketa"_s, u"Kol.u ambalazi:"_s, 12, 3);
    kolicina_ = l.number(u"kolicina"_s, u"Kolicina:"_s, 12, 3);
    l.newColumn();
    ceneur_ = l.number(u"ceneur"_s, u"Cena u stranoj valuti:"_s, 12, 3);
    dobcen_ = l.number(u"dobcen"_s, u"Cena od dobavljaca:"_s, 12, 3);
    rabat_ = l.number(u"rabat"_s, u"Rabat:"_s, 6, 3);
    fakcena_ = l.number(u"fakcena"_s, u"Fakturna cena:"_s, 10, 3);
    zavtros_ = l.number(u"zavtros"_s, u"Zavisni troskovi:"_s, 12, 3);
    ncena_ = l.number(u"ncena"_s, u"Nabavna cena:"_s, 12, 3);
    marza_ = l.number(u"marza"_s, u"Marza:"_s, 7, 3);
    pcena_ = l.number(u"pcena"_s, u"VP cena:"_s, 11, 2);
    l.newColumn();
    lagerKol_ = ui::shown(l.number(u"lagerkol"_s, u"Kolicina na lageru:"_s, 15, 3));
    lagerNc_ = ui::shown(l.number(u"lagernc"_s, u"Nabavna cena:"_s, 15, 3));
    lagerPc_ = ui::shown(l.number(u"lagerpc"_s, u"Prodajna cena:"_s, 15, 3));

    // the price chain of the older costing, box by box; "Cena od dobavljaca:"
    // holds the amount of the whole line, whose unit price the chain keeps
    for (const ChainStep &c : priceChain(CostingKind::Older)) {
        if (!c.run)
            continue;
        auto *box = lineBoxes().findChild<QWidget *>(c.field);
        ui::whenLeft(box, [this, run = c.run, field = c.field] {
            LinePrices p = prices();
            run(p, chain());
            if (field == u"ceneur") {
                dobcen_->setValue(p.iznos);
                return true;
            }
            unitPrice_ = p.dobcen;
            showPrices(p);
            if (field == u"marza")
                pcena_->setFocus();
            return true;
        });
    }
    ui::whenLeft(pcena_, [this] {
        storeLine();
        return true;
    });
    ui::whenLeft(sifrob_, [this] { return articleLeft(); });
    connect(sifrob_, &ui::CodeBox::picked, this, [this] { articleLeft(); });
    ui::whenLeft(tarifa_Box_, [this] { return tariffLeft(); });
}

void Uikalk1::opened()
{
    publish();
    showHeader();
    uvecanje_ = session_.header().uvecanje();
}

void Uikalk1::showHeader()
{
    const CostingHeader &h = session_.header();
    findChild<QLineEdit *>(u"brdok"_s)->setText(h.brdok);
    findChild<QLineEdit *>(u"magacin"_s)->setText(h.magacin);
    datum_->setDate(h.datum);
    valuta_->setDate(h.valuta);
    datrac_->setDate(h.datrac);
    kupdob_->setText(h.kupdob);
    nazdob_->setText(h.nazdob);
    if (!h.kupdob.isEmpty() && nadjikom(s_, h.kupdob)) {
        adresa_->setText(s_.m.adrkupdob.trimmed());
        mesto_->setText(s_.m.meskupdob.trimmed());
    }
    brdoki_->setText(h.brdoki);
    zavisni_->setValue(h.zavisni);
    dobavljac_->setValue(h.dobavljac);
    euro_->setValue(h.euro);
    dolar_->setValue(h.dolar);
    carinski_->setValue(h.carinski);
}

void Uikalk1::readHeader()
{
    CostingHeader &h = session_.header();
    h.datum = datum_->date();
    h.valuta = valuta_->date();
    h.datrac = datrac_->date();
    h.brdoki = brdoki_->text().trimmed();
    h.carinski = carinski_->value();
}

bool Uikalk1::supplierLeft()
{
    const QString code = kupdob_->text().trimmed();
    if (code.isEmpty()) {
        kupdob_->setText(session_.header().kupdob);
        return true;
    }
    if (!okom(s_, code)) {
        poruka(s_, u"Zao mi je ali ne postoji takav komitent!"_s);
        return false;
    }
    session_.header().kupdob = code;
    session_.header().nazdob = s_.m.nazkupdob.trimmed();
    nazdob_->setText(session_.header().nazdob);
    adresa_->setText(s_.m.adrkupdob.trimmed());
    mesto_->setText(s_.m.meskupdob.trimmed());
    return true;
}

bool Uikalk1::articleLeft()
{
    const QString code = sifrob_->text().trimmed();
    if (code.isEmpty())
        return true;
    if (!orob(s_, code))
        return false;
    chosen_ = code;
    nazrob_ = s_.m.nazrob.trimmed();
    jm_ = s_.m.jm.trimmed();
    naziv_->setText(nazrob_);
    jmBox_->setText(jm_);
    QSqlQuery q = s_.db().exec(u"SELECT tarifa, ambkol FROM roba WHERE sifrob = ?"_s, {code});
    if (q.next()) {
        tarifa_ = q.value(0).toString().trimmed();
        ambkol_ = Decimal::fromVariant(q.value(1));
    }
    tarifa_Box_->setText(tarifa_);
    stopa_ = tariffRate(s_.db(), tarifa_).value_or(Decimal(0));
    stopaBox_->setText(stopa_.toString(0));
    ambkolBox_->setValue(ambkol_);
    publish();
    lagerKol_->setValue(robica(s_, code));
    lagerNc_->setValue(s_.m.ncena);
    lagerPc_->setValue(s_.m.pcena);
    const int changing = lines_.current();
    if (changing >= 0) {
        const CostingLine &l = lines_.lines()[changing];
        kolicina_->setValue(l.kolicina);
        pcena_->setValue(l.pcena);
        ncena_->setValue(l.ncena);
        tarifa_ = l.tarifa;
        stopa_ = l.stopa;
        tarifa_Box_->setText(tarifa_);
        stopaBox_->setText(stopa_.toString(0));
    } else if (lines_.mode() == data::EntryLines::Mode::New) {
        pcena_->setValue(s_.m.pcena);
        ncena_->setValue(s_.m.ncena);
    }
    return true;
}

bool Uikalk1::tariffLeft()
{
    const QString code = tarifa_Box_->text().trimmed();
    if (code.isEmpty())
        return false;
    const std::optional<Decimal> rate = tariffRate(s_.db(), code);
    if (!rate) {
        poruka(s_, u"Zao mi je ali takva tarifa ne postoji"_s);
        return false;
    }
    tarifa_ = code;
    stopa_ = *rate;
    stopaBox_->setText(rate->toString(0));
    return true;
}

ChainContext Uikalk1::chain() const
{
    return {CostingKind::Older, uvecanje_, stopa_, carinski_->value()};
}

LinePrices Uikalk1::prices() const
{
    LinePrices p;
    p.paketa = paketa_->value();
    p.ambkol = ambkol_;
    p.iznos = dobcen_->value();
    p.kolicina = kolicina_->value();
    p.ceneur = ceneur_->value();
    p.dobcen = unitPrice_;
    p.rabat = rabat_->value();
    p.fakcena = fakcena_->value();
    p.zavtros = zavtros_->value();
    p.ncena = ncena_->value();
    p.marza = marza_->value();
    p.pcena = pcena_->value();
    return p;
}

void Uikalk1::showPrices(const LinePrices &p)
{
    kolicina_->setValue(p.kolicina);
    fakcena_->setValue(p.fakcena);
    zavtros_->setValue(p.zavtros);
    ncena_->setValue(p.ncena);
    marza_->setValue(p.marza);
    pcena_->setValue(p.pcena);
}

void Uikalk1::storeLine()
{
    const CostingLineEntry e{chosen_, nazrob_, jm_, tarifa_, stopa_, prices()};
    const std::optional<CostingLine> line = sifrob_->text().trimmed().isEmpty() ? std::nullopt : costingLine(session_.header(), e);
    if (!line)
        return;
    marza_->setValue(line->marza);
    lineWritten(lines_.commit(*line));
}

void Uikalk1::lineStarted()
{
    if (lines_.mode() == data::EntryLines::Mode::New) {
        chosen_.clear();
        nazrob_.clear();
        jm_.clear();
        unitPrice_ = Decimal(0);
        ambkol_ = Decimal(0);
        for (QLineEdit *b : {static_cast<QLineEdit *>(sifrob_), naziv_, jmBox_})
            b->clear();
        for (ui::NumberBox *b : {dobcen_, kolicina_, fakcena_, rabat_, ambkolBox_, paketa_, zavtros_, lagerKol_, lagerNc_, lagerPc_})
            b->setValue(Decimal(0));
    } else if (const int i = lines_.current(); i >= 0) {
        const CostingLine &l = lines_.lines()[i];
        chosen_ = l.sifrob;
        nazrob_ = l.naziv;
        jm_ = l.jm;
        sifrob_->setText(l.sifrob);
        naziv_->setText(l.naziv);
        jmBox_->setText(l.jm);
        LinePrices p;
        p.kolicina = l.kolicina;
        p.dobcen = l.dobcen;
        p.ceneur = l.ceneur;
        unitPrice_ = l.dobcen;
        dobcen_->setValue(supplierAmount(p));
        kolicina_->setValue(l.kolicina);
        paketa_->setValue(Decimal(0));
    }
    sifrob_->setFocus();
}

void Uikalk1::lineShown(int row)
{
    if (row < 0 || row >= lines_.size())
        return;
    const CostingLine &l = lines_.lines()[row];
    sifrob_->setText(l.sifrob);
    naziv_->setText(l.naziv);
    kolicina_->setValue(l.kolicina);
    ncena_->setValue(l.ncena);
    rabat_->setValue(l.rabat);
    marza_->setValue(l.marza);
    pcena_->setValue(l.pcena);
}

void Uikalk1::linesShown()
{
    marza_->setValue(Decimal(0));
    pcena_->setValue(Decimal(0));
    sifrob_->setText(chosen_);
    naziv_->setText(nazrob_);
    jmBox_->setText(jm_);
}

void Uikalk1::takeHeader()
{
    readHeader();
}

}  // namespace lagerko
