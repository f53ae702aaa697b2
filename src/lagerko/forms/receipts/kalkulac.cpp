/*
 * Shows the costings that are not marked as imports, and opens, deletes and prints them. The
 * description selects the rows and names the columns; the ProgramDocumentList base runs the list
 * and calls makeEntry, removeDocument and print with the warehouse and number of the document
 * concerned.
 */
#include "lagerko/forms/receipts/kalkulac.h"

#include "common/print/printing.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/receipts/uikalk.h"
#include "lagerko/proc/receipts/costingsave.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/receipts/printdata.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

// COALESCE matters here: a NULL "uvoz" compared with D gives NULL, and the costing would drop out
// of the list. As an empty text it differs from D and stays. "nalog" is appended to the usual
// fields because the last column reads it.
ProgramListDescription listDescription()
{
    QList<std::pair<QString, QString>> fields = usualListFields();
    fields.append({u"nalog"_s, u"nalog"_s});
    return {
        .list = {.name = u"kalkulac"_s,
                 .title = u"kalkulacije domace"_s,
                 .columns = {{u"brdok"_s, u"Brdok"_s, u"brdok"_s},
                             {u"magacin"_s, u"MAG"_s},
                             {u"datum"_s, u"Datum"_s, u"datum"_s},
                             {u"valuta"_s, u"Valuta"_s},
                             {u"kupdob"_s, u"Šifra dob."_s},
                             {u"nazkom"_s, u"Dobavljac"_s, u"nazkom"_s},
                             {u"pvred"_s, u"Prod.vre."_s},
                             {.field = u"zakljucan"_s, .header = u"Zakljucan"_s, .check = true},
                             {.field = u"knjizen"_s, .header = u"Proknjizen u GK"_s, .check = true},
                             {u"nalog"_s, u"Nalog"_s}}},
        .source = {.table = u"zagkalk"_s, .fields = fields, .where = u"COALESCE(uvoz, '') <> ?"_s, .binds = {u"D"_s}},
        .tabela = u"zagkalk"_s,
        .vrstadok = u"KAD"_s,
        .lockedMessage = u"Kalkulacija je zakljucana!"_s,
    };
}

}  // namespace

// The form is looked for once, when the button is made. The click handler outlives this call, so
// it holds the name as a copy; the session is held by reference and has to outlive the list.
void addSpecificationButton(ProgramDocumentList &list, Session &s, const QString &name)
{
    const bool there = programForms().has(name);
    QPushButton *b = list.addButton(u"Specifikacija"_s, false, [&s, name] { programForms().open(name, s, nullptr); });
    b->setEnabled(there);
}

Kalkulac::Kalkulac(Session &s, QWidget *parent) : ProgramDocumentList(s, listDescription(), parent)
{
    addSpecificationButton(*this, s, u"speckalk"_s);
}

ui::DocumentEntry *Kalkulac::makeEntry(const ui::DocumentContext &c)
{
    return new Uikalk(s_, c, this);
}

// deleteCosting decides whether the costing may go; a locked one is reported to the user.
void Kalkulac::removeDocument(const ui::DocumentContext &c)
{
    if (deleteCosting(s_, c.key.warehouse, c.key.number) == WriteResult::Locked)
        poruka(s_, costingLockedText());
}

// Empty values mean there is nothing to print, and no preview is opened.
void Kalkulac::print(const ui::DocumentContext &c)
{
    const PrintData p = kalkulPrint(s_, c.key.warehouse, c.key.number);
    if (p.values.isEmpty())
        return;
    print::preview(u"kalkul"_s, p.rows, p.values, this);
}

}  // namespace lagerko
