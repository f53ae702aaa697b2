/*
 * Builds the request dialog box by box and turns its boxes into one Trazeno record when "Upisi" is
 * clicked. The partner box shares state with the session: entering it loads the session's partner,
 * and finding another by name writes that one back, so the choice outlives the dialog. The
 * constructor does all the wiring, and upisi() then checks, gathers, stores, tells the worker code
 * and closes, in that order.
 */
#include "lagerko/forms/stock/trazenaroba.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/enterkeys.h"
#include "common/ui/numberbox.h"
#include "lagerko/proc/login.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/stock/requested.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace lagerko {

Trazenaroba::Trazenaroba(Session &s, const QString &sifrob, const QString &nazrob, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      s_(s)
{
    setObjectName(u"trazenaroba"_s);
    setWindowTitle(u"Trazena roba"_s);
    setModal(true);
    const data::Table &fields = s.db().schema().at(u"trazeno"_s);
    boxes_ = new ui::BoxPanel(&fields, this);
    sifrob_ = boxes_->text(u"sifrob"_s, u"Sifra robe:"_s, 13, false);
    sifrob_->setText(sifrob.trimmed());
    naziv_ = boxes_->text(u"naziv"_s, u"Naziv robe:"_s, 30);
    // Cut to the 30 characters the box is set up for; an over-long name is shortened here and not
    // refused.
    naziv_->setText(nazrob.trimmed().left(30));

    kupdob_ = boxes_->code(u"kupdob"_s, u"Kupac:"_s, u"komitenti"_s, 6);
    nazkom_ = ui::shown(boxes_->text(u"nazkom"_s, {}, 30, false));
    // The lookup answers with the partner's name, or with nothing when the code finds none; the
    // text below it is the message for that case. The lambdas hold the session by reference, so it
    // has to outlive the dialog.
    kupdob_->setLookup(
        [&s](const QString &code) -> std::optional<QString> {
            const std::optional<TrazenoKupac> k = trazenoKupac(s.db(), code);
            return k ? std::optional<QString>(k->naziv) : std::nullopt;
        },
        u"Zao mi je ali takav komitent ne postoji"_s);
    connect(kupdob_, &ui::CheckedBox::refused, this, [&s](const QString &why) { poruka(s, why); });
    connect(kupdob_, &ui::CodeBox::named, this, [this](const QString &code, const QString &naziv) {
        // The box shows the name cut to 30, while the session keeps it whole. An empty name clears
        // the shown one and leaves the session's partner as it was.
        nazkom_->setText(naziv.left(30).trimmed());
        // a partner found becomes the chosen one; a "GR" code stays in this request
        if (!naziv.isEmpty()) {
            s_.m.sifkupdob = code.trimmed();
            s_.m.nazkupdob = naziv;
        }
    });
    // Each entry into the box starts from the session's partner, so a code that was never taken
    // into the session is replaced when the box is entered again. The text is selected so that
    // typing overwrites it.
    ui::whenEntered(kupdob_, [this] {
        kupdob_->setText(s_.m.sifkupdob.trimmed());
        nazkom_->setText(kupdob_->text().isEmpty() ? QString() : s_.m.nazkupdob.left(30).trimmed());
        kupdob_->selectAll();
    });

    kolicina_ = boxes_->number(u"kolicina"_s, u"Kolicina:"_s, 11, 2);
    napomena_ = boxes_->text(u"napomena"_s, u"Napomena:"_s, 80);
    oem_ = boxes_->text(u"oem"_s, u"OEM BROJ:"_s, 25);
    komercijalista_ = new QComboBox(this);
    komercijalista_->setObjectName(u"komercijalista"_s);
    for (const SalesPerson &p : salesPersons(s.db()))
        komercijalista_->addItem(p.korisnik.trimmed());
    // Adding the first item to an empty combo box makes it current, so this has to come after the
    // loop.
    komercijalista_->setCurrentIndex(-1);  // no choice: the logged-in user
    boxes_->add(u"KOMERCIJALISTA:"_s, komercijalista_);
    boxes_->add(ui::Field{.name = u"status"_s, .caption = {}, .kind = ui::Field::Kind::Choice,
                          .choices = {u"Raspitivao se"_s, u"Narucio"_s}, .initial = u"1"_s});
    boxes_->add(ui::Field{.name = u"redovna"_s, .caption = {}, .kind = ui::Field::Kind::Choice,
                          .choices = {u"Redovna roba"_s, u"Tarvono"_s}, .initial = u"1"_s});
    boxes_->setValues({{u"status"_s, 1}, {u"redovna"_s, 1}});

    auto *upisi = new QPushButton(u"Upisi"_s, this);
    auto *odustani = new QPushButton(u"Odustani"_s, this);
    connect(upisi, &QPushButton::clicked, this, &Trazenaroba::upisi);
    connect(odustani, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(upisi);
    buttons->addWidget(odustani);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(boxes_);
    layout->addLayout(buttons);
    ui::installEnterKeys(this);
    sifrob_->setFocus();
}

void Trazenaroba::upisi()
{
    // Only the partner and the quantity are checked; when a check fails, nothing is stored and the
    // dialog stays open.
    if (!ui::checkBoxes({kupdob_, kolicina_}))
        return;
    Trazeno r;
    r.sifrob = sifrob_->text();
    r.naziv = naziv_->text();
    r.kupdob = kupdob_->text();
    r.kolicina = kolicina_->value();
    r.napomena = napomena_->text();
    r.oem = oem_->text();
    r.status = boxes_->value(u"status"_s).toInt();
    r.redovna = boxes_->value(u"redovna"_s).toInt();
    r.radnik = trazenoRadnik(s_, komercijalista_->currentIndex() >= 0 ? komercijalista_->currentText() : QString());
    // The notice and accept() come after the write, so an exception from it leaves the dialog open
    // with its entries.
    upisiTrazeno(s_.db(), r, QDateTime::currentDateTime());
    s_.ui().information(QString(), r.radnik);
    accept();
}

}  // namespace lagerko
