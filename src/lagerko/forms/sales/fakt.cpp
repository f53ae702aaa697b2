/*
 * Runs the list of goods invoices kept in zagfak: it describes the columns, opens the entry,
 * deletes, prints and hands an invoice over to a receipt screen. The buttons added here work on a
 * ui::DocumentContext, whose warehouse and number together are the key for each database call.
 * Prints all end in showPrint(), while receipts go through handOver(), which fills the shared
 * scratch buffer and session fields before a form is opened by name. Invoices that carry a work
 * order number are stopped before change and delete.
 */
#include "lagerko/forms/sales/fakt.h"

#include "common/core/texts.h"
#include "common/print/printing.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/sales/uifak.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/sales/brfiskala.h"
#include "lagerko/proc/sales/goodsinvoice.h"
#include "lagerko/proc/sales/handoverlines.h"
#include "lagerko/proc/sales/invoicelist.h"
#include "lagerko/proc/sales/lineexport.h"

#include <QPushButton>

namespace lagerko {

using namespace Qt::StringLiterals;
using Action = ui::ListButton::Action;

// The source reads more fields than the list shows: fiskal, stfis and nalog have no column. Of
// these, nalog must stay in the source because changeDocument() and deleteDocument() test it in
// the row; without it the value would be empty and their refusal would never apply.
ProgramListDescription Fakt::description()
{
    return {
        .list = {.name = u"fakt"_s,
                 .title = u"Fakturisanje robe"_s,
                 .columns = {{u"brdok"_s, u"Brdok"_s, u"brdok"_s},
                             {u"magacin"_s, u"Magacin"_s},
                             {u"datum"_s, u"Datum"_s, u"datum"_s},
                             {u"valuta"_s, u"Valuta"_s, u"valuta"_s},
                             {u"kupdob"_s, u"Sifra kom"_s},
                             {u"nazkom"_s, u"Komitent"_s},
                             {u"pvred"_s, u"Vrednost"_s},
                             {.field = u"zakljucan"_s, .header = u"Zakljucan"_s, .check = true},
                             {.field = u"knjizen"_s, .header = u"Knjizen"_s, .check = true}},
                 .buttons = {{Action::Find, u"Nadji fakturu"_s, true},
                             {Action::Lock, u"Otključaj Zaključaj"_s, true},
                             {Action::Post, u"Proknjiži u GK"_s, true},
                             {Action::New, u"Nova"_s},
                             {Action::Change, u"Izmena"_s},
                             {Action::Delete, u"Brisanje"_s},
                             {Action::Print, u"Račun"_s}},
                 .rowColour = [](const QVariantMap &row) {
                     // Only the Fiscalised role gives a colour here; for other roles the invalid
                     // QColor means that no colour of its own is set for the row.
                     if (listRowColour(row) != ColourRole::Fiscalised)
                         return QColor();
                     const Rgb c = rgb(ColourRole::Fiscalised);
                     return QColor(c.red, c.green, c.blue);
                 }},
        .source = {.table = u"zagfak"_s,
                   .fields = {{u"brdok"_s, u"brdok"_s},
                              {u"magacin"_s, u"magacin"_s},
                              {u"datum"_s, u"datum"_s},
                              {u"valuta"_s, u"valuta"_s},
                              {u"kupdob"_s, u"kupdob"_s},
                              {u"nazkom"_s, u"nazkom"_s},
                              {u"pvred"_s, u"pvred"_s},
                              {u"fiskal"_s, u"fiskal"_s},
                              {u"stfis"_s, u"stfis"_s},
                              {u"zakljucan"_s, u"zakljucan"_s},
                              {u"knjizen"_s, u"knjizen"_s},
                              {u"nalog"_s, u"nalog"_s}}},
        .tabela = u"zagfak"_s,
        .vrstadok = u"FAR"_s,
        .lockedMessage = u"Faktura je zakljucana!"_s,
        .keepsWarehouse = true,
    };
}

// The description supplies the standard buttons, and the ones added here carry their own actions.
// onCurrent() passes each action the context of the invoice it is to work on, so the actions never
// look up the row themselves.
Fakt::Fakt(Session &s, QWidget *parent) : ProgramDocumentList(s, description(), parent)
{
    addButton(u"Otpremnica bez cena"_s, true,
              [this] { onCurrent([this](const ui::DocumentContext &c) { printGoods(c, GoodsPrint::OtpremnicaBezCena); }); });
    addButton(u"Otpremnica sa cenama"_s, false,
              [this] { onCurrent([this](const ui::DocumentContext &c) { printGoods(c, GoodsPrint::Otpremnica); }); });
    addButton(u"Otp-račun"_s, false,
              [this] { onCurrent([this](const ui::DocumentContext &c) { printGoods(c, GoodsPrint::OtpRacun); }); });
    addButton(u"Specifikacija"_s, false, [this] { openForm(u"specfak"_s); });

    // hand-overs to the fiscal printer and the till, kept hidden
    const auto hidden = [this](const QString &caption, std::function<void(const ui::DocumentContext &)> action) {
        // The button is created and connected like the others and then hidden, so its action stays
        // complete behind a button the user does not see.
        addButton(caption, true, [this, action] { onCurrent(action); })->hide();
    };
    // If the invoice is not found, neither the screen nor the refill follows. Otherwise the list
    // is refilled at the same number after openForm() returns.
    hidden(u"Fiskalni štampač"_s, [this](const ui::DocumentContext &c) {
        if (!handOver(c, ReceiptPrice::Fiscal))
            return;
        openForm(u"fiskal"_s);
        refill(ui::ListStand::Document, c.key.number);
    });
    // the till screen stays open beside the list
    hidden(u"Gotovinski racun kasa"_s, [this](const ui::DocumentContext &c) {
        if (handOver(c, ReceiptPrice::Till))
            openForm(u"gotovina"_s);
    });
    // This print reads the invoice straight from the database by its key, so it needs no
    // handOver() and leaves the receipt buffer alone.
    hidden(u"Stampanje gotovinskog racuna"_s, [this](const ui::DocumentContext &c) {
        printData(u"gfakture"_s, cashReceiptPrint(s_.db(), c.key.warehouse, c.key.number));
    });
    // The order matters: the session is prepared for the number dialog first, then the dialog is
    // opened, and the print data is read only after openForm() returns. The refill comes last and
    // stands on the same invoice.
    hidden(u"Gotovinski račun"_s, [this](const ui::DocumentContext &c) {
        prepareBrfiskala(s_, FiscalDocument::GoodsInvoice, c.key.warehouse, c.key.number);
        openForm(u"brfiskala"_s);
        printData(u"faktureg"_s, cashInvoicePrint(s_.db(), c.key.warehouse, c.key.number));
        refill(ui::ListStand::Document, c.key.number);
    });
    hidden(u"Export u excel"_s, [this](const ui::DocumentContext &c) {
        // An empty file name means there is nothing to report, so the message is left out.
        const QString file = exportGoodsInvoiceLines(s_, c.key.warehouse, c.key.number);
        if (!file.isEmpty())
            poruka(s_, u"Stavke su upisane u "_s + file);
    });
}

ui::DocumentEntry *Fakt::makeEntry(const ui::DocumentContext &c)
{
    // The customer code goes into the session before Uifak is constructed, so the entry already
    // finds the code of this row there. A row without kupdob yields an empty string as input to
    // formdok().
    s_.m.sifkupdob = core::formdok(c.listRow.value(u"kupdob"_s).toString(), 6);
    return new Uifak(s_, c, this);
}

// Trimming decides the case: a nalog of blanks only counts as none and the base class opens the
// change, while "12 " counts as a work order and shows only the message.
void Fakt::changeDocument(const QVariantMap &row)
{
    if (const QString nalog = row.value(u"nalog"_s).toString().trimmed(); !nalog.isEmpty())
        s_.ui().message(u"Upozorenje!!!!"_s, workshopInvoiceText(nalog));
    else
        ProgramDocumentList::changeDocument(row);
}

// Applies the same test as changeDocument(), so the two must be kept in step; an invoice with a
// work order never reaches the base class's delete from here.
void Fakt::deleteDocument(const QVariantMap &row)
{
    if (const QString nalog = row.value(u"nalog"_s).toString().trimmed(); !nalog.isEmpty())
        s_.ui().message(u"Upozorenje!!!!"_s, workshopInvoiceText(nalog));
    else
        ProgramDocumentList::deleteDocument(row);
}

// Deletes by warehouse and number without looking at nalog; that test is made earlier, in
// deleteDocument().
void Fakt::removeDocument(const ui::DocumentContext &c)
{
    deleteGoodsInvoice(s_, c.key.warehouse, c.key.number);
}

// The chosen print changes only the layout: the data is the same goodsInvoicePrint() for the
// versions with and without prices.
void Fakt::printGoods(const ui::DocumentContext &c, GoodsPrint which)
{
    printData(goodsPrintLayout(which), goodsInvoicePrint(s_.db(), c.key.warehouse, c.key.number));
}

void Fakt::printData(const QString &layout, const PrintData &data)
{
    // The document is owned by this function and destroyed when it returns. An override of
    // showPrint() must therefore finish with the reference before returning and must not keep it.
    std::unique_ptr<QTextDocument> doc = print::document(layout, data.rows, data.over(s_.m));
    showPrint(*doc, print::title(*doc));
}

void Fakt::showPrint(QTextDocument &doc, const QString &title)
{
    print::preview(doc, title, this);
}

// The invoice is read before anything is changed, so a false result leaves the session fields and
// the receipt buffer as they were. On success m.tipfak tells later steps, such as the Brfiskala
// dialog, that the document is a goods invoice.
bool Fakt::handOver(const ui::DocumentContext &c, ReceiptPrice price)
{
    const std::optional<HandOverDocument> doc = goodsInvoiceHandOver(s_.db(), c.key.warehouse, c.key.number);
    if (!doc)
        return false;
    s_.m.tipfak = Decimal(int(FiscalDocument::GoodsInvoice));
    s_.m.sifkupdob = core::formdok(doc->kupdob, 6);
    // The price kind is applied while the lines are made, so the buffer already holds lines made
    // for the fiscal printer or for the till.
    fillReceiptBuffer(*s_.scratch, *doc, receiptLines(*doc, price));
    return true;
}

void Fakt::openForm(const QString &name)
{
    programForms().open(name, s_, this);
}

}  // namespace lagerko
