/*
 * Shows the list of receipt reversals and, through the same class, the list of breakages; the kind
 * settles the texts, the tables and the entry window. listDescription gives the base list its
 * shape and the function that opens an entry, while Vrd passes deleting and printing on with the
 * kind and the document number. Both printed forms go through printOn, which gathers the data once
 * and varies the layout.
 */
#include "lagerko/forms/corrections/vrd.h"

#include "common/print/printing.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/corrections/uivrd.h"
#include "lagerko/proc/corrections/correctionprints.h"

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

ProgramWideListDescription listDescription(CorrectionKind kind)
{
    using A = ui::ListButton::Action;
    // The third text of a column names the order it gives. The customer code column orders by
    // nazdob, the name, and not by the code itself.
    const bool vrd = kind == CorrectionKind::Vrd;
    // only the VRD list orders by its other columns
    const auto tag = [vrd](const QString &t) { return vrd ? t : QString(); };
    return {
        .list = {.name = vrd ? u"vrd"_s : u"lom"_s,
                 .title = vrd ? u"VRD - storno ulaza"_s : u"LOM - storno ulaza"_s,
                 .columns = {{u"datum"_s, u"Datum"_s, u"datum"_s},
                             {u"magacin"_s, u"Magacin"_s, tag(u"magacin"_s)},
                             {u"brdok"_s, vrd ? u"Broj VRD"_s : u"Br.loma"_s, tag(u"brdok"_s)},
                             {u"kupdob"_s, u"Sifra komitenta"_s, tag(u"nazdob"_s)},
                             {u"nazdob"_s, u"Naziv komitenta"_s},
                             {u"nvred"_s, u"Nab.vrednost"_s},
                             {u"pvred"_s, vrd ? u"Pro.vrednost"_s : u"Prod. vrednost"_s}},
                 .order = vrd ? u"datum"_s : u"brdok"_s,
                 .buttons = {{A::New, u"Nova"_s, true}, {A::Change, u"Izmena"_s, true}, {A::Delete, u"Brisanje"_s, true},
                             {A::Print, u"Stampanje"_s, true}, {A::Find, u"Nadji dokument"_s, true}},
                 .warehouseBox = false,
                 .modalEntries = false},
        .headers = correctionTables(kind).headers,
        .fields = {u"datum"_s, u"magacin"_s, u"brdok"_s, u"kupdob"_s, u"nazdob"_s, u"nvred"_s, u"pvred"_s},
        .entry = [kind](Session &s, const ui::DocumentContext &c, QWidget *parent) -> ui::DocumentEntry * {
            // The kind is captured by value because the list keeps this function and calls it long
            // after listDescription has returned.
            if (kind == CorrectionKind::Vrd)
                return new Uivrd(s, c, parent);
            return new Uilom(s, c, parent);
        },
        .newWarehouse = u"01"_s,
        .passwordRefusal = vrd ? u"Niste ovlasceni da radite izmenu VRD-a!"_s : u"Niste ovlasceni da radite izmenu LOM-a!"_s,
    };
}

}  // namespace

Vrd::Vrd(Session &s, CorrectionKind kind, QWidget *parent)
    : ProgramWideList(s, listDescription(kind), parent), kind_(kind)
{
    // The name is worked out here and copied into the button's action, which outlives the
    // constructor.
    const QString spec = kind == CorrectionKind::Vrd ? u"specvrd"_s : u"speclom"_s;
    addButton(u"Specifikacija"_s, true, [this, spec] { programForms().open(spec, s_, nullptr); });
}

void Vrd::removeDocument(const QString &brdok)
{
    deleteCorrection(s_, kind_, brdok);
}

void Vrd::printDocument(const QVariantMap &row)
{
    printOn(kind_ == CorrectionKind::Vrd ? u"vrd"_s : u"lom"_s, number(row));
}

void Vrd::printOn(const QString &layout, const QString &brdok)
{
    // The data depends on the kind and number alone, so a new layout can use the same rows without
    // another query function.
    const PrintData p = correctionPrint(s_, kind_, brdok);
    print::preview(layout, p.rows, p.over(s_.m), this);
}

Lom::Lom(Session &s, QWidget *parent) : Vrd(s, CorrectionKind::Lom, parent)
{
    addButton(u"Stampanje rashoda"_s, true, [this] {
        // With no current row the button does nothing. It prints the same data as "Stampanje", on
        // the "rashod" layout.
        if (const std::optional<QVariantMap> row = currentRow())
            printOn(u"rashod"_s, number(*row));
    });
}

}  // namespace lagerko
