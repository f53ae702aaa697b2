/*
 * Lists the costings of the trade database and starts what can be done with one: opening the
 * entry, deleting, printing and finding by number. The list's columns and buttons come from a
 * description, and the base class calls back with the row concerned. Changing and deleting first
 * pass refused(), which reads the lock and posting marks of that row. The number of the row stood
 * on is kept in s_.m.brdok.
 */
#include "zuzaro/forms/receipts/kalkulac.h"

#include "common/core/apperror.h"
#include "common/print/printing.h"
#include "common/trade/editclaim.h"
#include "zuzaro/forms/core/questions.h"
#include "zuzaro/forms/receipts/uikalk.h"
#include "zuzaro/proc/receipts/costingstore.h"

#include <QEvent>

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;

const QString kPoruka = u"Poruka!!!!"_s;

ui::DocumentListDescription kalkulacDescription()
{
    using A = ui::ListButton::Action;
    // lockField and postedField stay empty here; refused() reads zakljucan and knjizen from the
    // row itself.
    return {
        .name = u"kalkulac"_s,
        .title = u"Zaduzenje"_s,
        .columns = {{u"datum"_s, u"Datum"_s, u"datum"_s},
                    {u"magacin"_s, u"Magacin"_s, u"magacin"_s},
                    {u"brdok"_s, u"Broj ulaza"_s, u"brdok"_s},
                    {u"kupdob"_s, u"Sifra komitenta"_s, u"nazdob"_s},
                    {u"nazdob"_s, u"Komitent"_s},
                    {u"nvred"_s, u"Nab. vrednost"_s},
                    {u"valuta"_s, u"Valuta"_s}},
        .order = u"datum"_s,
        .afterFill = ui::ListStand::First,
        .buttons = {{A::New, u"Nova"_s, true}, {A::Change, u"Izmena"_s, true}, {A::Delete, u"Brisanje"_s, true}},
        .lockField = {},
        .postedField = {},
        .warehouseBox = false,
    };
}

}  // namespace

Kalkulac::Kalkulac(Session &s, QWidget *parent)
    : ui::DocumentList(kalkulacDescription(), s.trade().schema().at(u"zagkalk"), parent), s_(s)
{
    // The publics start blank, 9 characters for the number and 2 for the warehouse, until
    // rowChosen() sets the number.
    s_.m.brdok = QString(9, u' ');
    s_.m.magacin = QString(2, u' ');
    s_.m.datum = QDate::currentDate();
    addButton(u"Stampanje SCD"_s, true, [this] { print(true); });
    addButton(u"Stampanje E"_s, true, [this] { print(false); });
    addButton(u"Nadji ulaz"_s, true, [this] { nadjiUlaz(); });
    showDocuments();
}

QList<QVariantMap> Kalkulac::readRows(const QString &tag)
{
    return costingListRows(s_.trade(), tag);
}

void Kalkulac::rowChosen(const QVariantMap &row)
{
    s_.m.brdok = row.value(u"brdok"_s).toString();
}

bool Kalkulac::refused(const QVariantMap &row)
{
    // An empty reason means the costing may be changed; otherwise the reason itself is the text
    // shown.
    const QString why = costingRefusal(row.value(u"zakljucan"_s).toInt(), row.value(u"knjizen"_s).toInt());
    if (!why.isEmpty())
        s_.ui().message(kPoruka, why);
    return !why.isEmpty();
}

void Kalkulac::newDocument()
{
    standAt(ui::ListStand::Last);
    // The empty warehouse and number make Uikalk open as a new costing.
    openEntry(new Uikalk(s_, {}, {}, this));
}

void Kalkulac::changeDocument(const QVariantMap &row)
{
    if (refused(row))
        return;
    openEntry(new Uikalk(s_, row.value(u"magacin"_s).toString(), row.value(u"brdok"_s).toString(), this));
}

void Kalkulac::deleteDocument(const QVariantMap &row)
{
    // The marks are tested before the question, so the user is not asked to confirm a delete that
    // would be refused anyway.
    if (refused(row) || !upitaj(s_, this))
        return;
    const QString magacin = row.value(u"magacin"_s).toString();
    const QString brdok = row.value(u"brdok"_s).toString();
    // not while an entry of either program has it open
    std::optional<trade::EditClaim> claim = trade::EditClaim::take(s_, u"zagkalk"_s, magacin, brdok);
    // Without the claim nothing has been deleted yet, so leaving here needs no undoing.
    if (!claim)
        return;
    const CostingWrite w = deleteCosting(s_, magacin, brdok);
    // Released before any message appears, so the claim is not held while the user reads it.
    claim->release();
    // The row tested above may be older than the stored costing, so the reason is read again from
    // the database.
    if (w == CostingWrite::Refused)
        s_.ui().message(kPoruka, storedCostingRefusal(s_.trade(), magacin, brdok));
    refill(ui::ListStand::Document, brdok);
}

void Kalkulac::print(bool withCosts)
{
    const std::optional<QVariantMap> row = currentRow();
    if (!row)
        return;
    const std::optional<CostingPrint> p =
        costingPrint(s_.trade(), row->value(u"magacin"_s).toString(), row->value(u"brdok"_s).toString(), withCosts);
    if (!p)
        return;
    // The publics go in first; a value of the costing with the same name then replaces the public
    // one.
    QVariantMap values = s_.m.values();
    values.insert(p->values);
    try {
        print::preview(u"kalkul"_s, p->rows, values, this);
    } catch (const core::AppError &e) {
        s_.ui().message(u"Upozorenje"_s, e.message());
    }
}

void Kalkulac::nadjiUlaz()
{
    const std::optional<QString> typed = askOne(this, u"nadji"_s, u"Pretrazivanje dokumenata"_s,
                                                u"Unesite broj dokumenta koju trazite:"_s, 6, u"Nadji"_s, QString());
    if (!typed)
        return;
    // The number is published as typed, while the search below uses it without surrounding blanks.
    s_.m.brdok = *typed;
    // the list stands on the costing of that number, when there is one
    refill(ui::ListStand::Document, typed->trimmed());
}

void Kalkulac::changeEvent(QEvent *e)
{
    ui::DocumentList::changeEvent(e);
    // changes saved elsewhere show as soon as the list is in front again
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        redraw();
}

}  // namespace zuzaro
