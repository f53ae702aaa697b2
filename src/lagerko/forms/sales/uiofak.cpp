#include "lagerko/forms/sales/uiofak.h"

#include "common/core/texts.h"
#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/choicebox.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/grid.h"
#include "common/ui/numberbox.h"
#include "common/ui/rowsmodel.h"
#include "lagerko/forms/core/noteeditor.h"
#include "lagerko/forms/sales/linesidepanels.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/banks.h"
#include "lagerko/proc/sales/customercard.h"
#include "lagerko/proc/sales/entrylookups.h"
#include "lagerko/proc/sales/documentrows.h"

#include <QComboBox>
#include <algorithm>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace lagerko {

namespace {

ui::DocumentEntryDescription uiofakDescription()
{
    return {.name = QStringLiteral("uiofak"),
            .title = QStringLiteral("Fakturisanje usluga"),
            .numberCaption = QStringLiteral("Račun za usluge:"),
            .columns = {{QStringLiteral("rb"), QStringLiteral("RB")},
                        {QStringLiteral("stavka"), QStringLiteral("Naziv")},
                        {QStringLiteral("kolicina"), QStringLiteral("Kolicina")},
                        {QStringLiteral("pcena"), QStringLiteral("Cena")},
                        {QStringLiteral("pvrednost"), QStringLiteral("Vrednost")}},
            .totals = {{.name = QStringLiteral("pvred"), .caption = QStringLiteral("Prodajna vrednost:")}},
            .buttons = {.newLine = QStringLiteral("Unos"),
                        .changeLine = QStringLiteral("Izmena"),
                        .deleteLine = QStringLiteral("Brisanje"),
                        .save = QStringLiteral("Upisi fakturu"),
                        .cancel = {}},
            .escapeLeaves = false};
}

}  // namespace

Uiofak::Uiofak(Session &s, const ui::DocumentContext &c, QWidget *parent)
    : ProgramDocumentEntry(s, uiofakDescription(), QStringLiteral("zagofak"), QStringLiteral("pfakstavo"), c,
                           serviceInvoiceSession(s, c.key.warehouse, storedNumber(c)),
                           parent)
{
    buildHeader();
    buildLines();
}

void Uiofak::buildHeader()
{
    ui::BoxPanel &p = headerBoxes();
    brdok_ = ui::shown(p.text(QStringLiteral("brdok"), QStringLiteral("Broj fakture:")));
    magacin_ = ui::shown(p.text(QStringLiteral("magacin"), QStringLiteral("Magacin:")));
    datum_ = p.date(QStringLiteral("datum"), QStringLiteral("Datum:"));
    kupdob_ = p.code(QStringLiteral("kupdob"), QStringLiteral("Sifra komitenta:"), QStringLiteral("komitenti"));
    naziv_ = ui::shown(p.text(QStringLiteral("nazkom"), {}, 50));
    adresa_ = ui::shown(p.text(QStringLiteral("adresa"), {}, 30));
    mesto_ = ui::shown(p.text(QStringLiteral("mesto"), {}, 25));
    rabat_ = ui::shown(p.number(QStringLiteral("rangk"), QStringLiteral("Rabat %:"), 6, 2));
    koef_ = ui::shown(p.number(QStringLiteral("koef"), QStringLiteral("Odlozeno:"), 6, 2));
    p.newColumn();
    const auto f = [](const char *name) { return QString::fromLatin1(name); };
    card_ = new ui::RowsModel(s_.scratch->schema().at(u"karkom"),
                              {{f("datum"), f("Datum")}, {f("magacin"), f("Magacin")}, {f("dokument"), f("Dokument")},
                               {f("brdok"), f("Broj dokumenta")}, {f("duguje"), f("Duguje")},
                               {f("potrazuje"), f("Potrazuje")}, {f("vrsta"), f("Vrsta")}},
                              this);
    QTableView *cardGrid = ui::makeGrid(card_, nullptr);
    cardGrid->setObjectName(f("karkom"));
    p.add(f("Kartica komitenta:"), cardGrid);
    fakturisano_ = ui::shown(p.number(QStringLiteral("fakturisano"), QStringLiteral("Fakturisano:"), 12, 2));
    placeno_ = ui::shown(p.number(QStringLiteral("placeno"), QStringLiteral("Placeno:"), 12, 2));
    saldo_ = ui::shown(p.number(QStringLiteral("saldo"), QStringLiteral("Saldo:"), 12, 2));
    saldo_->setNegativeAllowed(true);
    rokpla_ = paymentTermBox(p, QStringLiteral("Rok plaćanja:"));
    radnik_ = new QComboBox;
    radnik_->setObjectName(QStringLiteral("radnik"));
    radnik_->addItem(QString(), QString());
    for (const SalesPerson &person : salesPersons(s_.db()))
        radnik_->addItem(person.korisnik, person.sifra);
    p.add(QStringLiteral("Komercijalista:"), radnik_);
    otprema_ = new ui::ChoiceBox({QStringLiteral("Usluge zuzaroa"), QStringLiteral("Ostale usluge")});
    otprema_->setObjectName(QStringLiteral("otprema"));
    p.add(QStringLiteral("Vrsta usluge:"), otprema_);
    auto *napomena = new QPushButton(QStringLiteral("Napomena"));
    napomena->setObjectName(QStringLiteral("napomena"));
    p.add({}, napomena);
    // written at once, whether the invoice is saved or not
    connect(napomena, &QPushButton::clicked, this, [this] {
        publish();
        NoteEditor(s_, QStringLiteral("zagofak"), this).exec();
    });
    p.newColumn();
    banka_ = p.code(QStringLiteral("banka"), QStringLiteral("Banka:"), QStringLiteral("banke"));
    bankName_ = ui::shown(p.text(QStringLiteral("nazban"), {}, 51));
    datprom_ = p.date(QStringLiteral("datprom"), QStringLiteral("Datum prometa:"));
    mprometa_ = p.text(QStringLiteral("mprometa"), QStringLiteral("Mesto prometa:"), 30, false);

    ui::whenLeft(kupdob_, [this] { return customerLeft(); });
    ui::whenLeft(banka_, [this] { return bankLeft(); });
}

void Uiofak::buildLines()
{
    ui::BoxPanel &p = lineBoxes();
    stavka_ = new QPlainTextEdit;
    stavka_->setObjectName(QStringLiteral("stavka"));
    stavka_->setTabChangesFocus(true);
    p.add(QStringLiteral("Opis stavke:"), stavka_);
    kolicina_ = p.number(QStringLiteral("kolicina"), QStringLiteral("Kolicina:"), 12, 3);
    jm_ = p.text(QStringLiteral("jm"), QStringLiteral("JM:"), 3);
    pcena_ = p.number(QStringLiteral("pcena"), QStringLiteral("Cena bez PDV:"), 12, 3);
    tarifaBox_ = p.code(QStringLiteral("tarifa"), QStringLiteral("Porez:"), QStringLiteral("tarife"), 2);
    stopaBox_ = ui::shown(p.number(QStringLiteral("stopa"), {}, 6, 2));
    cenasapor_ = p.number(QStringLiteral("cenasapor"), QStringLiteral("Cena sa PDV:"), 12, 3);
    upisi_ = new QPushButton(QStringLiteral("Upisi stavku"));
    upisi_->setObjectName(QStringLiteral("upisistavku"));
    p.add({}, upisi_);
    connect(upisi_, &QPushButton::clicked, this, &Uiofak::upisiStavku);
    setLineOpen(false);

    // a line's text shows whole, over as many text lines as it has
    QAbstractItemModel *model = lineGrid()->model();
    const auto fit = [this] { lineGrid()->resizeRowsToContents(); };
    connect(model, &QAbstractItemModel::modelReset, this, fit);
    connect(model, &QAbstractItemModel::rowsInserted, this, fit);
    connect(model, &QAbstractItemModel::dataChanged, this, fit);

    ui::whenEntered(tarifaBox_, [this] {
        tarifaBox_->setText(tarifa_);
        stopaBox_->setValue(0);
    });
    ui::whenLeft(tarifaBox_, [this] { return tariffLeft(); });
    connect(tarifaBox_, &ui::CodeBox::picked, this, [this](const data::RegisterRecord &) { tariffLeft(); });
}

void Uiofak::opened()
{
    entry_ = sessionAs<ServiceInvoiceSession>().entry();
    tarifa_ = QStringLiteral("20");
    stopa_ = tariffRate(s_.db(), tarifa_).value_or(Decimal());
    showHeaderValues();
    linesChanged();
    publish();
    showHeader(kupdob_);
}

void Uiofak::showHeaderValues()
{
    const ServiceInvoiceHeader &h = entry_->header();
    brdok_->setText(h.brdok.trimmed());
    magacin_->setText(h.magacin.trimmed());
    datum_->setDate(h.datum);
    kupdob_->setText(h.kupdob.trimmed());
    showCustomer(h.kupdob.trimmed());
    rokpla_->setValue(h.rokpla);
    radnik_->setCurrentIndex(std::max(0, radnik_->findData(h.radnik.trimmed())));
    otprema_->setValue(h.otprema);
    banka_->setText(h.banka.trimmed());
    bankLeft();
    datprom_->setDate(h.datprom);
    mprometa_->setText(h.mprometa.trimmed());
}

void Uiofak::showCustomer(const QString &kupdob)
{
    naziv_->clear();
    adresa_->clear();
    mesto_->clear();
    rabat_->setValue(0);
    koef_->setValue(0);
    if (kupdob.isEmpty())
        return;
    const std::optional<EntryCustomer> c = entryCustomer(s_.db(), kupdob);
    if (!c)
        return;
    naziv_->setText(c->naziv.trimmed());
    adresa_->setText(c->adresa.trimmed());
    mesto_->setText(c->mesto.trimmed());
    rabat_->setValue(c->rangk);
    koef_->setValue(c->koef);
}

bool Uiofak::customerLeft()
{
    const QString code = kupdob_->text().trimmed();
    if (code.isEmpty())
        return true;
    if (!entryCustomer(s_.db(), code)) {
        poruka(s_, QStringLiteral("Zao mi je ali ne postoji takav komitent!"));
        return false;
    }
    showCustomer(code);
    const CustomerCard card = customerCard(s_.db(), code);
    QList<QVariantMap> rows;
    for (const CardRow &r : card.rows)
        rows << QVariantMap{{QStringLiteral("datum"), r.datum},
                            {QStringLiteral("dokument"), r.dokument},
                            {QStringLiteral("duguje"), QVariant::fromValue(r.duguje)},
                            {QStringLiteral("potrazuje"), QVariant::fromValue(r.potrazuje)}};
    card_->setRows(rows);
    fakturisano_->setValue(card.fakturisano);
    placeno_->setValue(card.placeno);
    saldo_->setValue(card.saldo);
    return true;
}

bool Uiofak::bankLeft()
{
    const QString code = banka_->text().trimmed();
    bankName_->clear();
    if (code.isEmpty())
        return true;
    const data::Found<BankAccount> account = bankAccount(s_.db(), code);
    if (!account) {
        poruka(s_, QStringLiteral("Zao mi je ali ne postoji takva banka!"));
        return false;
    }
    bankName_->setText(account->tr.trimmed() + QLatin1Char(' ') + account->opis.trimmed());
    return true;
}

bool Uiofak::tariffLeft()
{
    const QString code = tarifaBox_->text().trimmed();
    if (code.isEmpty())
        return false;
    const std::optional<Decimal> rate = tariffRate(s_.db(), code);
    if (!rate) {
        poruka(s_, QStringLiteral("Zao mi je ali takva tarifa ne postoji"));
        return false;
    }
    tarifa_ = code;
    stopa_ = *rate;
    stopaBox_->setValue(stopa_);
    cenasapor_->setValue(priceWithVat(pcena_->value(), stopa_));
    return true;
}

// Browsing, every line box is read-only; an open line is typed and written
// by "Upisi stavku".
void Uiofak::setLineOpen(bool open)
{
    stavka_->setReadOnly(!open);
    for (QLineEdit *box : {static_cast<QLineEdit *>(kolicina_), jm_, static_cast<QLineEdit *>(pcena_),
                           static_cast<QLineEdit *>(tarifaBox_), static_cast<QLineEdit *>(cenasapor_)})
        box->setReadOnly(!open);
    upisi_->setVisible(open);
}

void Uiofak::lineStarted()
{
    setLineOpen(true);
    if (lines().mode() == data::EntryLines::Mode::Change) {
        const ServiceLine &l = entry_->lines().at(lines().current());
        stavka_->setPlainText(l.stavka);
        jm_->setText(l.jm);
        kolicina_->setValue(l.kolicina);
        pcena_->setValue(l.pcena);
        cenasapor_->setValue(l.cenasapor);
        tarifa_ = l.tarifa;
        stopa_ = tariffRate(s_.db(), l.tarifa).value_or(l.stopa);
    } else {
        // the text last shown stays, to be typed over or used again
        const ServiceLineInput in = entry_->newLine();
        jm_->setText(in.jm);
        kolicina_->setValue(in.kolicina);
        pcena_->setValue(in.pcena);
        cenasapor_->setValue(in.cenasapor.value_or(Decimal()));
        tarifa_ = in.tarifa;
        stopa_ = in.stopa;
    }
    tarifaBox_->setText(tarifa_);
    stopaBox_->setValue(stopa_);
    stavka_->setFocus();
}

void Uiofak::upisiStavku()
{
    const int at = lines().target();
    if (!entry_ || at < 0)
        return;
    const ServiceLineInput in{.stavka = stavka_->toPlainText(),
                              .jm = jm_->text().trimmed().toUpper(),
                              .tarifa = tarifa_,
                              .kolicina = kolicina_->value(),
                              .pcena = pcena_->value(),
                              .stopa = stopa_,
                              .cenasapor = cenasapor_->value()};
    setLineOpen(false);
    if (at == lines().size())
        entry_->addLine(in);
    else if (!entry_->changeLine(at, in)) {
        lineGivenUp();
        return;
    }
    lines().written(at);
    lineWritten(at);
}

void Uiofak::takeHeader()
{
    ServiceInvoiceHeader &h = entry_->header();
    h.datum = datum_->date();
    h.kupdob = kupdob_->text().trimmed();
    h.rokpla = int(rokpla_->value().toLongLong());
    h.radnik = radnik_->currentData().toString();
    h.otprema = otprema_->value() == 0 ? (context().mode == ui::DocumentContext::Mode::New ? 3 : h.otprema)
                                       : otprema_->value();
    h.banka = banka_->text().trimmed();
    h.datprom = datprom_->date();
    h.mprometa = mprometa_->text().trimmed();
    s_.m.radnik = core::formdok(h.radnik, 4);
}

}  // namespace lagerko
