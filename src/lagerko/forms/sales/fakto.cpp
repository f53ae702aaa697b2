/*
 * Runs the list of service invoices kept in zagofak, with their entry, deletion, prints and
 * receipt hand-overs. Prints build a document from database rows and a named layout and pass it to
 * showPrint(), the one place where it reaches the user. The three visible print buttons go through
 * printRow(), which makes its own context from the current row. Receipts go through handOver(),
 * which publishes the row, fills session fields and the scratch table pfakstavo, and only then
 * opens the screen that works on them.
 */
#include "lagerko/forms/sales/fakto.h"

#include "common/core/texts.h"
#include "common/print/printing.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/sales/uiofak.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/sales/colours.h"
#include "lagerko/proc/sales/invoicelist.h"
#include "lagerko/proc/sales/invoiceprints.h"
#include "lagerko/proc/sales/brfiskala.h"
#include "lagerko/proc/sales/handoverlines.h"
#include "lagerko/proc/sales/lineexport.h"
#include "lagerko/proc/sales/receipt.h"
#include "lagerko/proc/sales/serviceinvoice.h"

#include <QColor>
#include <QPushButton>
#include <QTextDocument>

namespace lagerko {

namespace {

using Action = ui::ListButton::Action;

ProgramListDescription faktoDescription()
{
    // Suits plain ASCII names only. The captions with Serbian letters use QStringLiteral instead,
    // because fromLatin1() would turn each byte of a UTF-8 letter into a character of its own.
    auto f = [](const char *name) { return QString::fromLatin1(name); };
    return {
        .list = {.name = f("fakto"),
                 .title = f("Fakturisanje nerobnih usluga"),
                 .columns = {{f("brdok"), f("Brdok"), f("brdok")},
                             {f("magacin"), f("Magacin")},
                             {f("datum"), f("Datum"), f("datum")},
                             {f("valuta"), f("Valuta"), f("valuta")},
                             {f("kupdob"), f("Sifra kom")},
                             {f("nazkom"), f("Komitent")},
                             {f("pvred"), f("Vrednost")},
                             {.field = f("zakljucan"), .header = f("Zakljucan"), .check = true},
                             {.field = f("knjizen"), .header = f("Knjizen"), .check = true}},
                 .buttons = {{Action::New, f("Nova")},
                             {Action::Change, f("Izmena")},
                             {Action::Delete, f("Brisanje")},
                             {Action::Find, f("Nadji fakturu"), true},
                             {Action::Lock, QStringLiteral("Otključaj Zaključaj"), true},
                             {Action::Post, QStringLiteral("Proknjiži u GK"), true}},
                 .rowColour = [](const QVariantMap &row) {
                     const Rgb c = rgb(listRowColour(row));
                     // Each role except Plain colours the row; Plain returns an invalid QColor so
                     // that the row keeps its normal look.
                     return listRowColour(row) == ColourRole::Plain ? QColor() : QColor(c.red, c.green, c.blue);
                 }},
        .source = {.table = f("zagofak"),
                   .fields = {{f("brdok"), f("brdok")}, {f("magacin"), f("magacin")}, {f("datum"), f("datum")},
                              {f("valuta"), f("valuta")}, {f("kupdob"), f("kupdob")}, {f("nazkom"), f("nazkom")},
                              {f("pvred"), f("pvred")}, {f("fiskal"), f("fiskal")}, {f("stfis"), f("stfis")},
                              {f("zakljucan"), f("zakljucan")}, {f("knjizen"), f("knjizen")}}},
        .tabela = f("zagofak"),
        .vrstadok = f("FAU"),
        .lockedMessage = invoiceLockedText(),
    };
}

}  // namespace

// The visible prints differ only in the Print value they pass on. The hidden buttons are complete,
// connected buttons on which hide() is called at once.
Fakto::Fakto(Session &s, QWidget *parent) : ProgramDocumentList(s, faktoDescription(), parent)
{
    addButton(QStringLiteral("Račun"), false, [this] { printRow(Print::Racun); });
    addButton(QStringLiteral("Predracun"), false, [this] { printRow(Print::Predracun); });
    addButton(QStringLiteral("Avansni racun"), false, [this] { printRow(Print::Avans); });
    addButton(QStringLiteral("Specifikacija"), false, [this] {
        programForms().open(QStringLiteral("specfako"), s_, window());
    });
    // hand-overs of the invoice to the fiscal printer and the till, made
    // hidden: nothing shows them
    addButton(QStringLiteral("Fiskalni štampač"), true, [this] {
        // The price kind and the screen name belong together: Fiscal prices go with the fiskal
        // screen, Till prices with gotovina.
        handOver(ReceiptPrice::Fiscal, QStringLiteral("fiskal"));
    })->hide();
    addButton(QStringLiteral("Gotovinski racun kasa"), true, [this] {
        handOver(ReceiptPrice::Till, QStringLiteral("gotovina"));
    })->hide();
    addButton(QStringLiteral("Gotovinski račun"), true, [this] {
        onCurrent([this](const ui::DocumentContext &c) {
            // The session is prepared before the dialog is opened, and the print data is read from
            // the database after open() returns. The refill at the end stands on the same invoice.
            prepareBrfiskala(s_, FiscalDocument::ServiceInvoice, c.key.warehouse, c.key.number);
            programForms().open(QStringLiteral("brfiskala"), s_, this);
            printData(QStringLiteral("faktureog"), serviceCashInvoicePrint(s_.db(), c.key.warehouse, c.key.number));
            refill(ui::ListStand::Document, c.key.number);
        });
    })->hide();
    addButton(QStringLiteral("Stampanje gotovinskog racuna"), true, [this] {
        onCurrent([this](const ui::DocumentContext &c) {
            printData(QStringLiteral("gfakture"), serviceCashReceiptPrint(s_.db(), c.key.warehouse, c.key.number));
        });
    })->hide();
    addButton(QStringLiteral("Export u excel"), true, [this] {
        onCurrent([this](const ui::DocumentContext &c) {
            const QString file = exportServiceInvoiceLines(s_, c.key.warehouse, c.key.number);
            // The exporter returns an empty name when there is no file to tell about, and then no
            // message appears.
            if (!file.isEmpty())
                poruka(s_, QStringLiteral("Stavke su upisane u ") + file);
        });
    })->hide();
}

// Maps a print to its layout name, for example Predracun to "faktureoP". All three prints use the
// same data, so this name is their only difference.
QString Fakto::layout(Print print)
{
    switch (print) {
    case Print::Racun: return QStringLiteral("faktureo");
    case Print::Predracun: return QStringLiteral("faktureoP");
    case Print::Avans: return QStringLiteral("avanso");
    }
    // Reached only by a value without a case, so a new enumerator needs its own case or its print
    // gets an empty layout name.
    return {};
}

ui::DocumentEntry *Fakto::makeEntry(const ui::DocumentContext &c)
{
    return new Uiofak(s_, c, this);
}

// Warehouse and number form the key together; a number alone would not tell invoices of different
// warehouses apart.
void Fakto::removeDocument(const ui::DocumentContext &c)
{
    deleteServiceInvoice(s_, c.key.warehouse, c.key.number);
}

// Prints the plain invoice for a context supplied by the caller, whereas printRow() finds the row
// itself. Inside the class print:: still means the namespace, since C++ ignores functions when it
// looks up a name before "::".
void Fakto::print(const ui::DocumentContext &c)
{
    const PrintData p = serviceInvoicePrint(s_.db(), c.key.warehouse, c.key.number);
    std::unique_ptr<QTextDocument> doc = print::document(layout(Print::Racun), p.rows, p.over(s_.m));
    showPrint(*doc, print::title(*doc));
}

// Works without a current row too. The context then has mode Change, this list's table and
// warehouse and an empty number, and the print is still made from whatever the query returns for
// that key.
void Fakto::printRow(Print kind)
{
    const std::optional<QVariantMap> row = currentRow();
    const ui::DocumentContext c = row ? contextOf(*row)
                                      : ui::DocumentContext{ui::DocumentContext::Mode::Change, {programDescription().tabela, warehouse(), {}}, {}};
    // The context is published before the print is built, because p.over(s_.m) below takes the
    // session's values into the document.
    publish(c);
    const PrintData p = serviceInvoicePrint(s_.db(), c.key.warehouse, c.key.number);
    std::unique_ptr<QTextDocument> doc = print::document(layout(kind), p.rows, p.over(s_.m));
    showPrint(*doc, print::title(*doc));
}

// Serves prints whose data is already made, such as the cash invoice. The document lives only
// until this function returns, so showPrint() may use the reference but not keep it.
void Fakto::printData(const QString &layout, const PrintData &data)
{
    std::unique_ptr<QTextDocument> doc = print::document(layout, data.rows, data.over(s_.m));
    showPrint(*doc, print::title(*doc));
}

void Fakto::showPrint(QTextDocument &doc, const QString &title)
{
    print::preview(doc, title, this);
}

// Stops without opening the screen when no row is current or the invoice is not in the database.
// The second stop comes after publish(), but before the receipt fields and the buffer are changed.
void Fakto::handOver(ReceiptPrice price, const QString &screen)
{
    const std::optional<QVariantMap> row = currentRow();
    if (!row)
        return;
    const ui::DocumentContext c = contextOf(*row);
    publish(c);
    const std::optional<HandOverDocument> doc = serviceInvoiceHandOver(s_.db(), c.key.warehouse, c.key.number);
    if (!doc)
        return;
    // Marks the document as a service invoice, which the code storing a fiscal number uses to
    // choose the header table.
    s_.m.tipfak = Decimal(int(FiscalDocument::ServiceInvoice));
    s_.m.sifkupdob = core::formdok(doc->kupdob, 6);
    // Empties the whole table, without a condition, so that lines of an earlier receipt cannot mix
    // with this one; it has to run before fillReceiptBuffer().
    s_.scratch->exec(QStringLiteral("DELETE FROM pfakstavo"));
    fillReceiptBuffer(*s_.scratch, *doc, receiptLines(*doc, price));
    programForms().open(screen, s_, window());
    // Refilling after the screen call lets the list show changes already made to the invoice, with
    // the same number current.
    refill(ui::ListStand::Document, c.key.number);
}

}  // namespace lagerko
