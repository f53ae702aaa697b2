/*
 * Runs the list of offers on top of ProgramWideList and adds printing, search, export and copying,
 * each working on the current row. A separate window, Kopipon, asks for the customer of a copy,
 * makes it and reports the new number back, upon which the list is refilled and stands on it. The
 * chosen document and customer travel in the session's s_.m, so the order in which these are set
 * and read matters.
 */
#include "lagerko/forms/offers/ponude.h"

#include "common/core/texts.h"
#include "common/print/printing.h"
#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/enterkeys.h"
#include "common/ui/formactions.h"
#include "lagerko/forms/core/commondialogs.h"
#include "lagerko/forms/offers/uipon.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/partners.h"
#include "lagerko/proc/offers/offer.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lagerko {

using namespace Qt::StringLiterals;

namespace {

// Describes the list to the base class: the columns, the header table zagpon, the entry form to
// open and where a new offer's number comes from. A field used by the columns or by rowColour has
// to be named in .fields too, as oznaka is without having a column.
ProgramWideListDescription ponudeDescription()
{
    using A = ui::ListButton::Action;
    return {
        .list = {.name = u"ponude"_s,
                 .title = u"Ponude"_s,
                 .columns = {{u"brdok"_s, u"Ponuda"_s, u"brdok"_s}, {u"magacin"_s, u"Magacin"_s},
                             {u"datum"_s, u"Datum"_s, u"datum"_s}, {u"nazkom"_s, u"Komitent"_s, u"nazkom"_s},
                             {u"kupdob"_s, u"Sifra kom."_s}, {u"valuta"_s, u"Valuta"_s}, {u"pvred"_s, u"ProVrednost"_s}},
                 .order = u"datum"_s,
                 .afterOrder = ui::ListStand::Document,
                 .buttons = {{A::New, u"Nova"_s, true}, {A::Change, u"Izmena"_s, true}, {A::Delete, u"Brisanje"_s, true}},
                 .rowColour = [](const QVariantMap &row) {
                     // Spaces and case do not count, so "d " colours the row as well. Otherwise an
                     // invalid QColor is returned, meaning no colour of its own.
                     return row.value(u"oznaka"_s).toString().trimmed().toUpper() == u"D" ? QColor(200, 230, 253) : QColor();
                 },
                 .warehouseBox = false,
                 .modalEntries = false},
        .headers = u"zagpon"_s,
        .fields = {u"brdok"_s, u"magacin"_s, u"datum"_s, u"nazkom"_s, u"kupdob"_s, u"valuta"_s, u"pvred"_s, u"oznaka"_s},
        .entry = [](Session &s, const ui::DocumentContext &c, QWidget *parent) -> ui::DocumentEntry * {
            return new Uipon(s, c, parent);
        },
        .proposedNumber = [](Session &s) { return nextOfferNumber(s.db()); },
    };
}

}  // namespace

Ponude::Ponude(Session &s, QWidget *parent) : ProgramWideList(s, ponudeDescription(), parent)
{
    using C = OfferCurrency;
    // Each caption is paired with the document kind and currency that its button passes to
    // print(), so a new print needs just one more line here.
    const std::pair<const char *, std::pair<OfferPrint, C>> prints[] = {
        {"Stampa ponude DIN", {OfferPrint::Ponuda, C::Din}},
        {"Stampa ponude EUR", {OfferPrint::Ponuda, C::Eur}},
        {"Stampa predracuna DIN", {OfferPrint::Predracun, C::Din}},
        {"Stampa predracuna EUR", {OfferPrint::Predracun, C::Eur}},
        {"Stampa ponuda sa slikama DIN", {OfferPrint::Slike, C::Din}},
        {"Stampa ponuda sa slikama EUR", {OfferPrint::Slike, C::Eur}},
    };
    // The pair is captured by value because prints is local to the constructor and gone by the
    // time a button is pressed.
    for (const auto &[caption, which] : prints)
        addButton(QString::fromLatin1(caption), true, [this, which] { print(which.first, which.second); });
    addButton(u"Vrh liste"_s, true, [this] { standAt(ui::ListStand::First); });
    addButton(u"Kraj liste"_s, true, [this] { standAt(ui::ListStand::Last); });
    addButton(u"Nadji ponudu"_s, true, [this] { nadjip(s_, this, [this](std::optional<qint64> id) { showFound(id); }); });
    addButton(u"Export u excel"_s, true, [this] {
        // Without a current row the button does nothing.
        if (const std::optional<QVariantMap> row = currentRow())
            exportOffer(s_, number(*row));
    });
    addButton(u"Kopiranje ponude"_s, true, [this] { copy(); });
}

void Ponude::removeDocument(const QString &brdok)
{
    // The deletion must come before the refill, or the list would be read with the offer still in
    // it.
    deleteOffer(s_, brdok);
    refill(ui::ListStand::Document, brdok);
}

void Ponude::newDocument()
{
    s_.m.sifkupdob = Publics::blanks(6);  // a new offer starts without a customer
    ProgramWideList::newDocument();
}

void Ponude::rowChosen(const QVariantMap &row)
{
    // Keeps the session's document number on the chosen row, in the same nine-wide form that
    // print() uses.
    s_.m.brdok = core::formdok(number(row), 9);
}

void Ponude::print(OfferPrint which, OfferCurrency currency)
{
    const std::optional<QVariantMap> row = currentRow();
    if (!row)
        return;
    const PrintData p = offerPrint(s_, number(*row), which, currency);
    // Number and warehouse are put into the session before p.over(s_.m) is called, since that call
    // takes the session values for the print.
    s_.m.brdok = core::formdok(number(*row), 9);
    s_.m.magacin = core::formdok(row->value(u"magacin"_s).toString(), 5);
    print::preview(offerPrintLayout(which), p.rows, p.over(s_.m), this);
}

void Ponude::copy()
{
    const std::optional<QVariantMap> row = currentRow();
    if (!row)
        return;
    // A copy window still open is closed first, so the new one starts with the offer chosen now
    // and not the earlier one.
    if (copy_)
        copy_->close();
    copy_ = new Kopipon(s_, number(*row), this);
    // The list is read again first, as the copy is not in it yet. The id handed to showFound comes
    // from the row current after that; with no current row it gets nullopt.
    connect(copy_, &Kopipon::copied, this, [this](const QString &brdok) {
        refill(ui::ListStand::Document, brdok);
        showFound(currentRow() ? std::optional(currentRow()->value(u"id"_s).toLongLong()) : std::nullopt);
    });
    copy_->show();
}

Kopipon::Kopipon(Session &s, const QString &brdok, QWidget *parent)
    : QWidget(parent, Qt::Window), s_(s), brdok_(brdok.trimmed())
{
    setObjectName(u"kopipon"_s);
    setWindowTitle(u"Kopiranje ponuda"_s);
    // The window is deleted once closed, so each copy begins with a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"Ponuda koja se kopira: "_s + brdok_, this));
    boxes_ = new ui::BoxPanel(nullptr, this);
    boxes_->add({{.name = u"kupdob"_s, .caption = u"Sifra komitenta:"_s, .kind = ui::Field::Kind::Code,
                  .pickList = u"komitenti"_s, .width = 6,
                  .find = [this](const QString &code) {
                      // Runs for a typed code: an unknown one is refused with a message, a known
                      // one returns the name that fills the read-only nazkupdob box.
                      const data::Found<Partner> p = findPartner(s_.db(), code);
                      if (!p)
                          return ui::CodeFound::refused(u"Zao mi je ali takav komitent ne postoji"_s);
                      return ui::CodeFound::of({{u"nazkupdob"_s, p->naziv.trimmed()}});
                  },
                  .shows = {u"nazkupdob"_s}},
                 {.name = u"nazkupdob"_s, .caption = {}, .capitals = false, .width = 50, .readOnly = true}});
    layout->addWidget(boxes_);
    connect(boxes_, &ui::BoxPanel::refused, this, [this](const QString &, const QString &text) { poruka(s_, text); });
    QWidget *code = boxes_->widget(u"kupdob"_s);
    // On entry the boxes take the customer last used in the session, which saves typing it again.
    // Leaving the box writes code and name back, the code through formdok at width 6; the trimming
    // here undoes any padding.
    ui::whenEntered(code, [this] {
        boxes_->setValues({{u"kupdob"_s, s_.m.sifkupdob.trimmed()}, {u"nazkupdob"_s, s_.m.nazkupdob.trimmed()}});
    });
    boxes_->whenLeft(u"kupdob"_s, [this] {
        const QString code = boxes_->value(u"kupdob"_s).toString().trimmed();
        s_.m.sifkupdob = core::formdok(code, 6);
        s_.m.nazkupdob = boxes_->value(u"nazkupdob"_s).toString();
        return true;
    });
    auto *uradi = new QPushButton(u"Uradi"_s, this);
    connect(uradi, &QPushButton::clicked, this, &Kopipon::uradi);
    layout->addWidget(uradi);
    connect(ui::formAction(this, u"Zatvori"_s, Qt::Key_Escape), &QAction::triggered, this, &QWidget::close);
    ui::installEnterKeys(this);
    code->setFocus();
}

void Kopipon::uradi()
{
    const QString kupdob = boxes_->value(u"kupdob"_s).toString().trimmed();
    // The code is checked once more, because the button acts on whatever stands in the box. An
    // empty code is let through, and copyOffer then gets an empty code and name.
    if (!kupdob.isEmpty() && !findPartner(s_.db(), kupdob)) {
        poruka(s_, u"Zao mi je ali takav komitent ne postoji"_s);
        boxes_->widget(u"kupdob"_s)->setFocus();
        return;
    }
    // The result is dereferenced without a test, relying on the check above having found this
    // code.
    const QString nazkom = kupdob.isEmpty() ? QString() : findPartner(s_.db(), kupdob)->naziv;
    const QString copied = copyOffer(s_, brdok_, kupdob, nazkom);
    // With WA_DeleteOnClose the deletion is only scheduled, so the object still exists for the
    // signal below. The window is thus gone from view before the list refills.
    close();
    // An empty number means there is no copy to show, so nothing is sent. The signal needs this->
    // because the local variable has the same name.
    if (!copied.isEmpty())
        emit this->copied(copied);
}

}  // namespace lagerko
