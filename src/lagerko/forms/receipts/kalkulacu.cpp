/*
 * Shows the costings marked as imports, and opens, deletes and prints them. The
 * ProgramDocumentList base runs the list and calls makeEntry, removeDocument and print with the
 * key of the document concerned, while the specification opens in a window of its own.
 */
#include "lagerko/forms/receipts/kalkulacu.h"

#include "common/print/printing.h"
#include "lagerko/forms/receipts/speckalk.h"
#include "lagerko/forms/receipts/uikalku.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/receipts/costingsave.h"
#include "lagerko/proc/receipts/printdata.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace lagerko {

// Called while the base class is still being built, so it must not use the object's own state.
// Only rows with D in "uvoz" pass; a NULL never equals D and is left out.
ProgramListDescription Kalkulacu::listDescription()
{
    return {
        .list = {.name = u"kalkulacu"_s,
                 .title = u"Uvozne kalkulacije"_s,
                 .columns = {{u"brdok"_s, u"Brdok"_s, u"brdok"_s},
                             {u"magacin"_s, u"Magacin"_s},
                             {u"datum"_s, u"Datum"_s, u"datum"_s},
                             {u"valuta"_s, u"Valuta"_s},
                             {u"kupdob"_s, u"Šifra dob."_s},
                             {u"nazkom"_s, u"Dobavljac"_s, u"nazkom"_s},
                             {u"pvred"_s, u"Prod.vre."_s},
                             {.field = u"zakljucan"_s, .header = u"Zakljucan"_s, .check = true},
                             {.field = u"knjizen"_s, .header = u"Proknjizen u GK"_s, .check = true}},
                 .order = u"datum"_s},
        .source = {.table = u"zagkalk"_s, .fields = usualListFields(), .where = u"uvoz = ?"_s, .binds = {u"D"_s}},
        .tabela = u"zagkalk"_s,
        .vrstadok = u"KAU"_s,
        .lockedMessage = u"Kalkulacija je zakljucana!"_s,
    };
}

Kalkulacu::Kalkulacu(Session &s, QWidget *parent) : ProgramDocumentList(s, listDescription(), parent)
{
    addButton(u"Specifikacija"_s, false, [this] {
        // its own window with its own warehouse: this list's stays as it is
        auto *spec = new Speckalk(s_, this);
        // Having a parent, the widget would otherwise be drawn inside the list; the flag makes it
        // a window and has to be set before show. Each click makes a new one, and WA_DeleteOnClose
        // frees it on closing, or closed windows would pile up until the list itself is destroyed.
        spec->setWindowFlag(Qt::Window);
        spec->setAttribute(Qt::WA_DeleteOnClose);
        spec->show();
    });
}

// The list is passed on as the entry's parent.
ui::DocumentEntry *Kalkulacu::makeEntry(const ui::DocumentContext &c)
{
    return new Uikalku(s_, c, this);
}

// A locked costing is reported with the shared text; the lock is judged inside deleteCosting, at
// the moment of deletion.
void Kalkulacu::removeDocument(const ui::DocumentContext &c)
{
    if (deleteCosting(s_, c.key.warehouse, c.key.number) == WriteResult::Locked)
        poruka(s_, costingLockedText());
}

// Uses the same data and the same "kalkul" form for imports as the list of domestic costings does,
// so a change to that form shows in both.
void Kalkulacu::print(const ui::DocumentContext &c)
{
    const PrintData d = kalkulPrint(s_, c.key.warehouse, c.key.number);
    print::preview(u"kalkul"_s, d.rows, d.values, this);
}

}  // namespace lagerko
