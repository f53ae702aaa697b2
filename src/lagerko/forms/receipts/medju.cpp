/*
 * Lists the transfers in mszagkalk and hands the chosen one to its entry, its delete or its
 * printout. The description built here sets the columns, the order and the lock message for the
 * shared list; the overrides get the chosen document as a context, in which warehouse and number
 * together name the transfer.
 */
#include "lagerko/forms/receipts/medju.h"

#include "common/print/printing.h"
#include "lagerko/forms/receipts/kalkulac.h"
#include "lagerko/forms/receipts/uimskalk.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/receipts/printdata.h"
#include "lagerko/proc/receipts/transfersave.h"

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

ProgramListDescription listDescription()
{
    return {
        .list = {.name = u"medju"_s,
                 .title = u"Međuskladišnice - međumagacinski prenos"_s,
                 .columns = {{u"brdok"_s, u"Brdok"_s, u"brdok"_s},
                             {u"magacin"_s, u"Magacin"_s},
                             {u"datum"_s, u"Datum"_s, u"datum"_s},
                             {u"valuta"_s, u"Valuta"_s},
                             {u"kupdob"_s, u"Šifra dob."_s},
                             {u"nazkom"_s, u"Dobavljac"_s},
                             {u"pvred"_s, u"Prod.vre."_s},
                             {.field = u"zakljucan"_s, .header = u"Zakljucan"_s, .check = true},
                             {.field = u"knjizen"_s, .header = u"Knjizen"_s, .check = true}},
                 .order = u"datum"_s,
                 .afterFill = ui::ListStand::Last,
                 .afterEntry = ui::ListStand::Last,
                 .afterOrder = ui::ListStand::Last,
                 .emptyBoxClearsWarehouse = true},
        .source = {.table = u"mszagkalk"_s, .fields = usualListFields()},
        .tabela = u"mszagkalk"_s,
        .vrstadok = u"MS"_s,
        .lockedMessage = u"Medjuskladisnica je zakljucana!"_s,
    };
}

}  // namespace

Medju::Medju(Session &s, QWidget *parent) : ProgramDocumentList(s, listDescription(), parent)
{
    // The period specification is opened by name, so this must stay the name registerReceiptForms
    // gives it.
    addSpecificationButton(*this, s, u"specmedju"_s);
}

ui::DocumentEntry *Medju::makeEntry(const ui::DocumentContext &c)
{
    return new Uimskalk(s_, c, this);
}

void Medju::removeDocument(const ui::DocumentContext &c)
{
    // The lock is reported through the result of the delete, so the message for it is given here;
    // other results end without one.
    if (deleteTransfer(s_, c.key.warehouse, c.key.number) == WriteResult::Locked)
        poruka(s_, transferLockedText());
}

void Medju::print(const ui::DocumentContext &c)
{
    const PrintData p = medjuskladPrint(s_, c.key.warehouse, c.key.number);
    // Without header values there is nothing to print and the preview stays closed; a transfer
    // with values but no rows still goes to it.
    if (p.values.isEmpty())
        return;
    print::preview(u"medjusklad"_s, p.rows, p.values, this);
}

}  // namespace lagerko
