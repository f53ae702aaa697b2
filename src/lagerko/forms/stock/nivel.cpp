/*
 * Sets up the list of levellings with its entry form and adds a sum, a specification, deletion and
 * printing. The list supplies only the document number for the last two; printing reads the whole
 * document from the database again and lays its lines, header and totals over the session's
 * values.
 */
#include "lagerko/forms/stock/nivel.h"

#include "common/print/printing.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/stock/uiniv.h"
#include "lagerko/proc/stock/levelling.h"

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

// A new levelling is of the current warehouse (the list itself blanks it).
ProgramWideListDescription listDescription(const Session &s)
{
    // Read while the base class's arguments are being built, before its constructor runs and the
    // list blanks m.magacin; read later, it would be empty and new levellings would fall to "01".
    const QString current = s.m.magacin.trimmed();
    using A = ui::ListButton::Action;
    return {
        .list = {.name = u"nivel"_s,
                 .title = u"Nivelacije"_s,
                 .columns = {{u"datum"_s, u"Datum"_s},
                             {u"brdok"_s, u"Broj nivelacije"_s},
                             {u"svred"_s, u"Stara vrednost"_s},
                             {u"nvred"_s, u"Nova vrednost"_s},
                             {u"marza"_s, u"Marza"_s}},
                 .order = u"brdok"_s,
                 .buttons = {{A::New, u"Nova"_s, true}, {A::Change, u"Ispravka"_s, true}, {A::Delete, u"Brisanje"_s, true},
                             {A::Find, u"Nadji nivelaciju"_s, true}, {A::Print, u"Stampanje nivelacije"_s, true}},
                 .warehouseBox = false,
                 .modalEntries = false},
        .headers = u"zagniv"_s,
        .fields = {u"datum"_s, u"brdok"_s, u"svred"_s, u"nvred"_s, u"marza"_s, u"magacin"_s},
        .entry = [](Session &s, const ui::DocumentContext &c, QWidget *parent) -> ui::DocumentEntry * {
            return new Uiniv(s, c, parent);
        },
        .newWarehouse = current.isEmpty() ? u"01"_s : current,
    };
}

}  // namespace

Nivel::Nivel(Session &s, QWidget *parent) : ProgramWideList(s, listDescription(s), parent)
{
    addButton(u"Zbir nivelacija"_s, true, [this] {
        // Rounded to a whole number and set to the right in ten places: 1234.56 becomes 1235 after
        // six blanks. A longer number is not cut.
        const QString sum = QString::number(levellingSum(s_.db()).rounded(0).toLongLong()).rightJustified(10, u' ');
        s_.ui().message(QString(), u"Zbir nivelacija:"_s + sum);
    });
    addButton(u"Specifikacija nivelacija"_s, true, [this] { programForms().open(u"specniv"_s, s_, nullptr); });
}

void Nivel::removeDocument(const QString &brdok)
{
    // The message appears only when the deletion reports success.
    if (deleteLevelling(s_, brdok))
        s_.ui().message(levellingDeletedTitle(), levellingDeletedText());
}

void Nivel::printDocument(const QVariantMap &row)
{
    const std::optional<Levelling> doc = loadLevelling(s_.db(), number(row));
    // A number that no longer loads, for instance because the document was deleted meanwhile, ends
    // here without a preview.
    if (!doc)
        return;
    QList<QVariantMap> rows;
    for (const LevellingLine &l : doc->lines)
        rows << levellingLineRow(l, doc->header);
    // Set before the values are copied on the next line, since a later change would not reach the
    // print; it stays in the session afterwards.
    s_.m.koef = u"1"_s;
    QVariantMap values = s_.m.values();
    // From here on the document's own values replace session values of the same name, so the print
    // carries the warehouse of the levelling and not the session's current one.
    values.insert(u"brdok"_s, doc->header.brdok);
    values.insert(u"magacin"_s, doc->header.magacin);
    values.insert(u"datum"_s, doc->header.datum.toString(u"dd.MM.yyyy"_s));
    for (const auto &[name, value] : levellingTotalValues(doc->lines).asKeyValueRange())
        values.insert(name, QVariant::fromValue(value.rounded(2)));
    print::preview(u"nivel1"_s, rows, values, this);
}

}  // namespace lagerko
