/*
 * Lists the transfers in mszagkalk with its own set of buttons and reaches the entry and the
 * specification by name, not by class. A delete first passes the lock check on the row and then
 * goes on to the base class; removeDocument() does the work on the transfer itself.
 */
#include "lagerko/forms/receipts/medju1.h"

#include "common/print/printing.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/shared/programentries.h"
#include "lagerko/proc/receipts/printdata.h"
#include "lagerko/proc/receipts/transfersave.h"

namespace lagerko {

using namespace Qt::StringLiterals;

namespace {

ProgramListDescription listDescription()
{
    using A = ui::ListButton::Action;
    return {
        .list = {.name = u"medju1"_s,
                 .title = u"Međuskladišnice - međumagacinski prenos"_s,
                 .columns = {{u"brdok"_s, u"Brdok"_s}, {u"magacin"_s, u"Magacin"_s}, {u"datum"_s, u"Datum"_s},
                             {u"valuta"_s, u"Valuta"_s}, {u"kupdob"_s, u"Šifra dob."_s}, {u"nazkom"_s, u"Dobavljac"_s},
                             {u"pvred"_s, u"Prod.vre."_s}},
                 .order = u"datum"_s,
                 .buttons = {{A::New, u"Nova"_s}, {A::Change, u"Izmena"_s}, {A::Delete, u"Brisanje"_s},
                             {A::Print, u"Stampanje"_s}, {A::Find, u"Nadji dokument"_s}, {A::Lock, u"Otklj/Zaklj"_s}}},
        // the lock flag is read too: a locked transfer is neither changed nor deleted
        .source = {.table = u"mszagkalk"_s, .fields = usualListFields()},
        .tabela = u"mszagkalk"_s,
        .lockedMessage = u"Medjuskladisnica je zakljucana!"_s,
    };
}

}  // namespace

Medju1::Medju1(Session &s, QWidget *parent) : ProgramDocumentList(s, listDescription(), parent)
{
    // The form is looked up when the button is clicked, so the name has to match the one in
    // registerReceiptForms.
    addButton(u"Specifikacija"_s, false, [this] { programForms().open(u"specmedju"_s, s_, this); });
}

ui::DocumentEntry *Medju1::makeEntry(const ui::DocumentContext &c)
{
    // The entry has to be in programEntries before a transfer is opened; registerReceiptForms puts
    // it there under this same name.
    return programEntries().make(u"uimskalk"_s, s_, c, this);
}

void Medju1::deleteDocument(const QVariantMap &row)
{
    // Judged from the row's own values before the base class does anything, so a locked transfer
    // gets no further than the message.
    if (locked(row)) {
        s_.ui().message(u"Upozorenje!!!!"_s, programDescription().lockedMessage);
        return;
    }
    ProgramDocumentList::deleteDocument(row);
}

void Medju1::removeDocument(const ui::DocumentContext &c)
{
    deleteTransfer(s_, c.key.warehouse, c.key.number);
}

void Medju1::print(const ui::DocumentContext &c)
{
    const PrintData p = medjuskladPrint(s_, c.key.warehouse, c.key.number);
    print::preview(u"medjusklad"_s, p.rows, p.values, this);
}

}  // namespace lagerko
