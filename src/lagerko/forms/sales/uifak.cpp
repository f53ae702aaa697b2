#include "lagerko/forms/sales/uifak.h"

#include "common/core/amountformat.h"
#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/grid.h"
#include "common/ui/numberbox.h"
#include "common/ui/rowsmodel.h"
#include "common/core/texts.h"
#include "lagerko/forms/core/commondialogs.h"
#include "lagerko/forms/sales/linesidepanels.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/banks.h"
#include "lagerko/proc/sales/customercard.h"
#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/sales/earliersales.h"
#include "lagerko/proc/sales/entrylookups.h"
#include "lagerko/proc/sales/offerpanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lagerko {

using core::Decimal;
using namespace Qt::StringLiterals;

namespace {

QVariant dec(const Decimal &d, int scale)
{
    return d.toVariant(scale);
}

ui::DocumentEntryDescription uifakDescription()
{
    return {
        .name = u"uifak"_s,
        .title = u"Fakturisanje"_s,
        .numberCaption = u"Račun:"_s,
        .columns = {{u"rb"_s, u"Redni broj"_s}, {u"sifrob"_s, u"Sifra robe"_s}, {u"naziv"_s, u"Naziv"_s},
                    {u"kolicina"_s, u"Kolicina"_s}, {u"jm"_s, u"Jm"_s}, {u"ncena"_s, u"Ncena"_s},
                    {u"marza"_s, u"Marza %"_s}, {u"rabat"_s, u"Rabat %"_s}, {u"porez"_s, u"Porez"_s},
                    {u"pcena"_s, u"Pcena"_s}, {u"cenasapor"_s, u"Cena sa porezom"_s},
                    {u"pvrednost"_s, u"Prodajna vrednost"_s}},
        // the save takes the header's totals from the stored lines, so they are shown only
        .totals = {{u"snvre"_s, u"Nabavna vrednost"_s},
                   {u"srab"_s, u"Vrednost rabata"_s},
                   {u"spvre"_s, u"Prodajna vrednost:"_s},
                   {u"spor"_s, u"Vrednost poreza"_s},
                   {u"smarza"_s, u"Vrednost marze"_s}},
        .buttons = {.newLine = u"UNOS"_s, .changeLine = u"Izmena"_s, .deleteLine = u"Brisanje"_s,
                    .save = u"Upisi fakturu"_s},
    };
}

}  // namespace

Uifak::Uifak(Session &s, const ui::DocumentContext &c, QWidget *parent)
    : ProgramDocumentEntry(s, uifakDescription(), u"zagfak"_s, u"pfakstav"_s, c,
                           goodsInvoiceSession(s, c.key.warehouse, storedNumber(c)),
                           parent)
{
    buildHeader();
    buildLines();
    if (!showsPurchasePrices(s_.m.prio)) {
        const QList<ui::RegisterColumn> &cols = description().columns;
        for (int c = 0; c < cols.size(); ++c)
            if (cols.at(c).field == u"ncena" || cols.at(c).field == u"marza")
                lineGrid()->setColumnHidden(c, true);
    }
}

GoodsInvoiceEntry *Uifak::invoice() const
{
    return sessionAs<GoodsInvoiceSession>().entry();
}

void Uifak::buildHeader()
{
    ui::BoxPanel &h = headerBoxes();
    datum_ = h.date(u"datum"_s, u"Datum:"_s);
    kupdob_ = h.code(u"kupdob"_s, u"Sifra komitenta:"_s, u"komitenti"_s);
    nazkom_ = shownText(h, {}, u"nazkupdob"_s, 50);
    rangk_ = shownText(h, u"Rabat %:"_s, u"rangk"_s, 8);
    koef_ = shownText(h, u"Odlozeno:"_s, u"koef"_s, 8);
    obrpor_ = h.text(u"obrpor"_s, u"Racunam porez:"_s);
    rokpla_ = paymentTermBox(h, u"Rok plaćanja:"_s);
    radnik_ = new QComboBox(&h);
    radnik_->setObjectName(u"radnik"_s);
    radnik_->addItem(QString(), QString());
    for (const SalesPerson &p : salesPersons(s_.db()))
        radnik_->addItem(p.korisnik, p.sifra);
    h.add(u"Komercijalista:"_s, radnik_);
    h.newColumn();
    vozac_ = h.text(u"vozac"_s, u"Vozač:"_s);
    vozilo_ = h.text(u"vozilo"_s, u"Vozilo:"_s);
    banka_ = h.code(u"banka"_s, u"Banka:"_s, u"banke"_s);
    bankText_ = shownText(h, {}, u"banktext"_s, 50);
    datprom_ = h.date(u"datprom"_s, u"Datum prometa:"_s);
    mprometa_ = h.text(u"mprometa"_s, u"Mesto prometa:"_s);
    auto *napomena = new QPushButton(u"Napomena"_s, &h);
    h.add({}, napomena);
    connect(napomena, &QPushButton::clicked, this, [this] {
        publish();  // the editor writes the note of m.magacin + m.brdok at once
        unnap(s_, this);
    });

    ui::whenLeft(kupdob_, [this] { return customerLeft(); });
    ui::whenLeft(banka_, [this] { return bankLeft(); });
    ui::whenLeft(obrpor_, [this] {
        const QString v = obrpor_->text().trimmed().toUpper();
        if (v != u"D" && v != u"N")
            return false;  // refused without a word
        obrpor_->setText(v);
        if (entry_)
            entry_->header().obrpor = v;
        return true;
    });
    ui::whenLeft(radnik_, [this] {
        s_.m.radnik = core::formdok(radnik_->currentData().toString(), 4);
        return true;
    });

    // the customer card
    const data::Table &karkom = s_.scratch->schema().at(u"karkom");
    const QList<ui::RegisterColumn> cols{{u"datum"_s, u"Datum"_s},         {u"magacin"_s, u"Magacin"_s},
                                         {u"dokument"_s, u"Dokument"_s},   {u"brdok"_s, u"Broj dokumenta"_s},
                                         {u"duguje"_s, u"Duguje"_s},       {u"potrazuje"_s, u"Potrazuje"_s},
                                         {u"vrsta"_s, u"Vrsta"_s}};
    card_ = new ui::RowsModel(karkom, cols, this);
    auto *grid = ui::makeGrid(card_, headerPage());
    grid->setObjectName(u"karkom"_s);
    ui::fitColumns(grid, karkom, cols);
    auto *cardPanel = new ui::BoxPanel(nullptr, headerPage());
    auto *sums = new QWidget(headerPage());
    auto *sumsLayout = new QVBoxLayout(sums);
    auto *sumBoxes = new ui::BoxPanel(nullptr, sums);
    fakturisano_ = shownText(*sumBoxes, u"Fakturisano:"_s, u"fakturisano"_s, 15);
    placeno_ = shownText(*sumBoxes, u"Placeno:"_s, u"placeno"_s, 15);
    saldo_ = shownText(*sumBoxes, u"Saldo:"_s, u"saldo"_s, 15);
    sumsLayout->addWidget(sumBoxes);
    cardPanel->add(u"Kartica komitenta:"_s, grid);
    cardPanel->add({}, sums);
    if (auto *layout = qobject_cast<QBoxLayout *>(headerPage()->layout()))
        layout->addWidget(cardPanel);
}

void Uifak::buildLines()
{
    ui::BoxPanel &l = lineBoxes();
    sifrob_ = l.code(u"sifrob"_s, u"Sifra:"_s, u"roba"_s);
    naziv_ = ui::shown(l.text(u"naziv"_s, u"Naziv:"_s, 40));
    jm_ = ui::shown(l.text(u"jm"_s, u"JM:"_s));
    paketa_ = l.number(u"paketa"_s, u"Kolicina u or.ambalazi:"_s, 12, 3);
    ambkol_ = ui::shown(l.number(u"ambkol"_s, u"Pakovanje:"_s, 8, 2));
    stanje_ = ui::shown(l.number(u"stanje"_s, u"Kolicina na lageru:"_s, 15, 3));
    npcena_ = ui::shown(l.number(u"npcena"_s, u"Cena na lageru:"_s));
    l.newColumn();
    kolicina_ = l.number(u"kolicina"_s, u"Kolicina:"_s);
    pcena_ = l.number(u"pcena"_s, u"Cena bez P/P:"_s);
    rabat_ = l.number(u"rabat"_s, u"Rabat:"_s);
    tarifa_ = l.code(u"tarifa"_s, u"Porez:"_s, u"tarife"_s);
    stopa_ = ui::shown(l.number(u"stopa"_s, u"Stopa:"_s));
    cenasapor_ = l.number(u"cenasapor"_s, u"Cena sa P/P:"_s);
    // shown only while a line is typed
    upisiStavku_ = new QPushButton(u"Upisi stavku"_s, &l);
    upisiStavku_->setObjectName(u"upisistavku"_s);
    upisiStavku_->setVisible(false);
    l.add({}, upisiStavku_);
    connect(upisiStavku_, &QPushButton::clicked, this, [this] { writeLine(); });
    side_ = new LineSidePanels(s_, l, this);

    ui::whenLeft(sifrob_, [this] { return articleLeft(); });
    // packages only for an article packed by a known quantity
    ui::whenEntered(paketa_, [this] {
        if (ambkol_->value() <= Decimal())
            kolicina_->setFocus();
    });
    ui::whenLeft(paketa_, [this] {
        if (paketa_->value() > Decimal())
            kolicina_->setValue(paketa_->value() * ambkol_->value());
        return true;
    });
    ui::whenLeft(rabat_, [this] {
        discountLeft();
        return true;
    });
    ui::whenEntered(tarifa_, [this] { stopa_->setValue(Decimal()); });
    ui::whenLeft(tarifa_, [this] { return tariffLeft(); });
    connect(cenasapor_, &QLineEdit::textEdited, this, [this] { cenasaporTyped_ = true; });
}

void Uifak::opened()
{
    entry_ = invoice();
    // the document's sales person, never the logged-in user's
    s_.m.radnik = core::formdok(entry_->header().radnik, 4);
    showHeaderState();
    publish();
    kupdob_->setFocus();
}

void Uifak::showHeaderState()
{
    const GoodsInvoiceHeader &h = entry_->header();
    datum_->setDate(h.datum);
    kupdob_->setText(h.kupdob.trimmed());
    obrpor_->setText(h.obrpor.trimmed().isEmpty() ? u"D"_s : h.obrpor.trimmed());
    rokpla_->setValue(Decimal(h.rokpla));
    radnik_->setCurrentIndex(std::max(0, radnik_->findData(h.radnik.trimmed())));
    vozac_->setText(h.vozac);
    vozilo_->setText(h.vozilo);
    banka_->setText(h.banka.trimmed());
    datprom_->setDate(h.datprom);
    mprometa_->setText(h.mprometa.trimmed());
    if (!h.kupdob.trimmed().isEmpty())
        if (const std::optional<EntryCustomer> c = entryCustomer(s_.db(), h.kupdob.trimmed()))
            nazkom_->setText(c->nameAddressPlace());
    if (!h.banka.trimmed().isEmpty())
        bankLeft();
    showCard();
}

bool Uifak::customerLeft()
{
    const QString code = kupdob_->text().trimmed().toUpper();
    if (code.isEmpty()) {
        nazkom_->clear();
        showCard();
        return true;
    }
    const std::optional<EntryCustomer> c = entryCustomer(s_.db(), code);
    if (!c) {
        poruka(s_, u"Zao mi je ali ne postoji takav komitent!"_s);
        return false;
    }
    kupdob_->setText(code);
    s_.m.sifkupdob = core::formdok(code, 6);
    s_.m.nazkupdob = c->naziv;
    s_.m.adrkupdob = c->adresa;
    s_.m.meskupdob = c->mesto;
    s_.m.naz1kupdob = c->naziv1;
    nazkom_->setText(c->nameAddressPlace());
    rangk_->setText(c->rangk.toString(2));
    koef_->setText(c->koef.toString(2));
    if (entry_)
        entry_->header().kupdob = code;
    showCard();
    return true;
}

bool Uifak::bankLeft()
{
    const QString code = banka_->text().trimmed().toUpper();
    if (code.isEmpty())
        return false;  // the invoice needs its bank
    const std::optional<BankAccount> account = bankAccount(s_.db(), code);
    if (!account) {
        poruka(s_, u"Zao mi je ali ne postoji takva banka!"_s);
        return false;
    }
    banka_->setText(code);
    chooseBankAccount(s_.m, account);
    bankText_->setText(s_.m.trfir.trimmed() + u' ' + s_.m.nazban.trimmed());
    return true;
}

void Uifak::showCard()
{
    const CustomerCard card = customerCard(s_.db(), kupdob_->text().trimmed());
    QList<QVariantMap> rows;
    for (const CardRow &r : card.rows)
        rows.append({{u"datum"_s, r.datum},
                     {u"dokument"_s, r.dokument},
                     {u"duguje"_s, dec(r.duguje, 2)},
                     {u"potrazuje"_s, dec(r.potrazuje, 2)}});
    card_->setRows(rows);
    fakturisano_->setText(core::withThousands(card.fakturisano, 2));
    placeno_->setText(core::withThousands(card.placeno, 2));
    saldo_->setText(core::withThousands(card.saldo, 2));
}

void Uifak::lineStarted()
{
    const int at = lines().current();
    cenasaporTyped_ = false;
    ncena_ = Decimal();
    side_->clear();
    if (at < 0) {
        sifrob_->clear();
        naziv_->clear();
        jm_->clear();
        tarifa_->clear();
        for (ui::NumberBox *b : {paketa_, ambkol_, kolicina_, stanje_, npcena_, pcena_, rabat_, stopa_, cenasapor_})
            b->setValue(Decimal());
    } else {
        const InvoiceLine &l = entry_->lines().at(at);
        sifrob_->setText(l.sifrob.trimmed());
        naziv_->setText(l.naziv.trimmed());
        jm_->setText(l.jm.trimmed());
        tarifa_->setText(l.tarifa.trimmed());
        stopa_->setValue(l.stopa);
    }
    upisiStavku_->setVisible(true);
    sifrob_->setFocus();
}

bool Uifak::articleLeft()
{
    const QString code = sifrob_->text().trimmed().toUpper();
    if (code.isEmpty())
        return true;
    const std::optional<EntryArticle> a = entryArticle(s_.db(), code);
    if (!a) {
        poruka(s_, u"Zao mi je ali takva roba ne postoji"_s);
        return false;
    }
    sifrob_->setText(code);
    naziv_->setText(a->naziv.trimmed());
    jm_->setText(a->jm.trimmed());
    tarifa_->setText(a->tarifa.trimmed());
    stopa_->setValue(a->stopa);
    ambkol_->setValue(a->ambkol);
    paketa_->setValue(Decimal());

    const QString magacin = context().key.warehouse;
    const StockPrices stock = stockPrices(s_.db(), magacin, code);
    ncena_ = stock.nabcen;
    const Decimal stockPcena = stock.procen;
    const int at = lines().current();
    const InvoiceLine *earlier = at >= 0 ? &entry_->lines().at(at) : nullptr;
    const Decimal issued = earlier && earlier->sifrob.trimmed() == code ? earlier->kolicina : Decimal();
    stanje_->setValue(availableForLine(stockOnHand(s_.db(), magacin, code), issued));
    npcena_->setValue(earlier && !earlier->npcena.isZero() ? earlier->npcena : stockPcena);
    side_->showStockMargin(stockPcena, ncena_);
    if (earlier) {
        kolicina_->setValue(earlier->kolicina);
        rabat_->setValue(earlier->rabat);
        pcena_->setValue(earlier->pcena);
        cenasapor_->setValue(earlier->cenasapor);
    } else {
        pcena_->setValue(stockPcena);
        rabat_->setValue(Decimal());
        cenasapor_->setValue(stockPcena);
    }
    cenasaporTyped_ = false;
    showMargins();
    showEarlierSales();
    side_->showOffer(offerPanel(s_.db(), code, kupdob_->text().trimmed(), datum_->date()));
    return true;
}

void Uifak::showMargins()
{
    const Decimal price = discounted(pcena_->value(), rabat_->value());
    side_->showLineMargins(price, ncena_);
}

void Uifak::discountLeft()
{
    if (!rabat_->value().isZero()) {
        cenasapor_->setValue(discounted(pcena_->value(), rabat_->value()));
        cenasaporTyped_ = false;
    }
    showMargins();
}

bool Uifak::tariffLeft()
{
    const QString code = tarifa_->text().trimmed().toUpper();
    if (code.isEmpty())
        return false;
    const std::optional<Decimal> rate = tariffRate(s_.db(), code);
    if (!rate) {
        poruka(s_, u"Zao mi je ali takva tarifa ne postoji"_s);
        return false;
    }
    tarifa_->setText(code);
    s_.m.tarifa = code;
    stopa_->setValue(*rate);
    if (entry_ && entry_->header().chargesVat()) {
        cenasapor_->setValue(finalPrice(pcena_->value(), rabat_->value(), stopa_->value(), true));
        cenasaporTyped_ = false;
    }
    return true;
}

bool Uifak::writeLine()
{
    if (!entry_ || lines().target() < 0)
        return true;
    upisiStavku_->setVisible(false);  // back to browsing, written or not
    takeHeader();
    LineInput in;
    in.sifrob = sifrob_->text().trimmed();
    in.naziv = naziv_->text();
    in.jm = jm_->text();
    in.tarifa = tarifa_->text().trimmed();
    in.kolicina = kolicina_->value();
    in.ncena = ncena_;
    in.npcena = npcena_->value();
    in.pcena = pcena_->value();
    in.rabat = rabat_->value();
    in.stopa = stopa_->value();
    if (cenasaporTyped_)
        in.cenasapor = cenasapor_->value();
    const int at = lines().target();
    const bool written = at == lines().size() ? entry_->addLine(in) : entry_->changeLine(at, in);
    if (!written) {
        // nothing written: the buttons return to browsing all the same
        linesChanged();
        lineGivenUp();
        return true;
    }
    lines().written(at);
    lineWritten(at);
    lines().reset();
    return true;
}

void Uifak::showEarlierSales()
{
    side_->showEarlierSales(earlierSales(s_.db(), sifrob_->text().trimmed(), kupdob_->text().trimmed(),
                                         context().key.warehouse, entry_ ? entry_->header().brdok : QString()));
}

void Uifak::takeHeader()
{
    if (!entry_)
        return;
    GoodsInvoiceHeader &h = entry_->header();
    h.datum = datum_->date();
    h.kupdob = kupdob_->text().trimmed();
    h.obrpor = obrpor_->text().trimmed().toUpper();
    h.rokpla = rokpla_->value().toString(0).toInt();
    h.radnik = radnik_->currentData().toString();
    h.vozac = vozac_->text();
    h.vozilo = vozilo_->text();
    h.banka = banka_->text().trimmed();
    h.datprom = datprom_->date();
    h.mprometa = mprometa_->text();
    publish();
}

}  // namespace lagerko
