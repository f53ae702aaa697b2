/*
 * Runs the list of internal delivery notes over all warehouses, from the headers in zagifak. A
 * note is found by its number alone, which number() takes from the row, so no warehouse is passed
 * to the print, export or delete calls. The hidden receipt buttons go through receipt(), which
 * copies the note's key into the session and its lines into the scratch buffer before the screen
 * opens.
 */
#include "lagerko/forms/sales/ifakt.h"

#include "common/core/texts.h"
#include "common/print/printing.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/sales/uiifak.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/sales/handoverlines.h"
#include "common/trade/invoicelines.h"
#include "lagerko/proc/sales/invoiceprints.h"
#include "lagerko/proc/sales/lineexport.h"

#include <QPushButton>

namespace lagerko {

using namespace Qt::StringLiterals;
using core::Decimal;

namespace {

// The oznaka field is read without having a column, because the row colour depends on it. Entries
// are not modal, so several notes can be open beside the list.
ProgramWideListDescription ifaktDescription()
{
    using A = ui::ListButton::Action;
    return {
        .list = {.name = u"ifakt"_s,
                 .title = u"Interne otpremnice"_s,
                 .columns = {{u"brdok"_s, u"Otpremnica"_s, u"brdok"_s}, {u"magacin"_s, u"Magacin"_s, u"magacin"_s},
                             {u"datum"_s, u"Datum"_s, u"datum"_s}, {u"nazkom"_s, u"Nazkom"_s, u"nazkom"_s},
                             {u"kupdob"_s, u"Sifra komitenta"_s}, {u"valuta"_s, u"Valuta"_s}, {u"pvred"_s, u"Vrednost"_s}},
                 .order = u"datum"_s,
                 .buttons = {{A::New, u"Nova"_s, true}, {A::Change, u"Izmena"_s, true}, {A::Delete, u"Brisanje"_s, true},
                             {A::Print, u"Stampanje"_s, true}, {A::Find, u"Nadji internu otpremnicu"_s, true}},
                 .rowColour = [](const QVariantMap &row) {
                     // The mark is compared without blanks or case, so " d " colours the row light
                     // blue just as "D" does; other values and an empty mark leave it plain.
                     return row.value(u"oznaka"_s).toString().trimmed().toUpper() == u"D" ? QColor(200, 230, 253) : QColor();
                 },
                 .warehouseBox = false,
                 .modalEntries = false},
        .headers = u"zagifak"_s,
        .fields = {u"brdok"_s, u"magacin"_s, u"datum"_s, u"nazkom"_s, u"kupdob"_s, u"valuta"_s, u"pvred"_s, u"oznaka"_s},
        .entry = [](Session &s, const ui::DocumentContext &c, QWidget *parent) -> ui::DocumentEntry * {
            return new Uiifak(s, c, parent);
        },
    };
}

}  // namespace

// The added actions fetch the current row when they run, so on an empty list the print, export and
// receipt buttons do nothing.
Ifakt::Ifakt(Session &s, QWidget *parent) : ProgramWideList(s, ifaktDescription(), parent)
{
    addButton(u"Vrh liste"_s, true, [this] { standAt(ui::ListStand::First); });
    addButton(u"Kraj liste"_s, true, [this] { standAt(ui::ListStand::Last); });
    addButton(u"Specifikacija"_s, true, [this] { programForms().open(u"specifak"_s, s_, nullptr); });
    // buttons made hidden: nothing shows them
    addButton(u"Kasa blok"_s, true, [this] { receipt(ReceiptPrice::Retail, u"fiskal"_s); })->hide();
    // Till prices go with the gotovina screen, while the block button above uses Retail prices
    // with fiskal.
    addButton(u"Gotovinski racun kasa"_s, true, [this] { receipt(ReceiptPrice::Till, u"gotovina"_s); })->hide();
    addButton(u"Stampanje gotovinskog racuna"_s, true, [this] {
        if (const std::optional<QVariantMap> row = currentRow()) {
            const PrintData data = internalNoteCashReceiptPrint(s_.db(), number(*row));
            print::preview(u"gfakture"_s, data.rows, data.over(s_.m), this);
        }
    })->hide();
    addButton(u"Export u excel"_s, true, [this] {
        if (const std::optional<QVariantMap> row = currentRow()) {
            const QString file = exportInternalNoteLines(s_, number(*row));
            if (!file.isEmpty())
                poruka(s_, u"Stavke su upisane u "_s + file);
        }
    })->hide();
}

// The note is deleted first, so the refill reads the list without it; the old number is passed
// only as the place to stand.
void Ifakt::removeDocument(const QString &brdok)
{
    deleteInternalNote(s_, brdok);
    refill(ui::ListStand::Document, brdok);
}

// Hands layout name and data straight to the preview, without making a document here first.
void Ifakt::printDocument(const QVariantMap &row)
{
    const PrintData data = internalNotePrint(s_.db(), number(row));
    print::preview(u"interna"_s, data.rows, data.over(s_.m), this);
}

// Both early returns come before any session field is set, so a missing row or note leaves the
// previous receipt's data untouched.
void Ifakt::receipt(ReceiptPrice price, const QString &screen)
{
    const std::optional<QVariantMap> row = currentRow();
    if (!row)
        return;
    const std::optional<HandOverDocument> doc = internalNoteHandOver(s_.db(), number(*row));
    if (!doc)
        return;
    s_.m.brdok = core::formdok(doc->brdok, 9);
    s_.m.magacin = core::formdok(doc->magacin, 5);
    s_.m.sifkupdob = core::formdok(doc->kupdob, 7);
    // Zero, rather than one of the FiscalDocument values the invoice lists set here, goes with an
    // internal note.
    s_.m.tipfak = 0;
    // Unlike the invoice lists, this call also passes the session's m.malomar and m.malopor to
    // receiptLines() for making the prices. The buffer must be filled before the screen is opened
    // on it.
    fillReceiptBuffer(*s_.scratch, *doc, receiptLines(*doc, price, {s_.m.malomar, s_.m.malopor}));
    programForms().open(screen, s_, this);
}

}  // namespace lagerko
