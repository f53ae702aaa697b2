/*
 * Lists the automatic levellings and ties the list's buttons to their work: generating through
 * Nivelisi1, deleting through deleteAutomaticLevelling and printing through a preview. The shared
 * wide list does the filling from the description, and the overrides here supply what differs.
 * Deleting and printing both go by warehouse and date as well as number, which they read from the
 * row.
 */
#include "lagerko/forms/stock/vpnivel.h"

#include "common/data/fieldmap.h"
#include "common/print/printing.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/stock/nivelisi1.h"
#include "lagerko/proc/stock/autolevelling.h"

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

ProgramWideListDescription listDescription()
{
    using A = ui::ListButton::Action;
    return {
        .list = {.name = u"vpnivel"_s,
                 .title = u"VP nivelacije"_s,
                 .columns = {{u"datum"_s, u"Datum"_s, u"datum"_s},
                             {u"brdok"_s, u"Nivelacija"_s, u"brdok"_s},
                             {u"svred"_s, u"Stara vrednost"_s},
                             {u"marza"_s, u"Vrednost nivelacije"_s},
                             {u"nvred"_s, u"Nova vrednost"_s},
                             {u"magacin"_s, u"Magacin"_s}},
                 .order = u"datum"_s,
                 .afterFill = ui::ListStand::First,
                 .buttons = {{A::New, u"Nova"_s, true}, {A::Delete, u"Brisi"_s, true},
                             {A::Print, u"Stampanje nivelacije"_s, true}},
                 .warehouseBox = false},
        .headers = u"vpzagniv"_s,
        .fields = {u"datum"_s, u"brdok"_s, u"svred"_s, u"marza"_s, u"nvred"_s, u"magacin"_s},
    };
}

}  // namespace

Vpnivel::Vpnivel(Session &s, QWidget *parent) : ProgramWideList(s, listDescription(), parent)
{
    // Opened by its registered name, so this list does not depend on that form's class.
    addButton(u"Stampanje specifikacije"_s, true, [this] { programForms().open(u"vpspecniv"_s, s_, nullptr); });
}

void Vpnivel::newDocument()
{
    // The outcome of the run is not looked at: the list is filled again even after a cancelled one
    // and stands on its first row.
    Nivelisi1 run(s_, this);
    run.exec();
    refill(ui::ListStand::First);
}

void Vpnivel::removeDocument(const QString &brdok)
{
    // The warehouse and date come from the current row, so brdok must be that row's number.
    // Without a current row nothing is deleted.
    if (const std::optional<QVariantMap> row = currentRow())
        deleteAutomaticLevelling(s_, row->value(u"magacin"_s).toString(), brdok,
                                 data::fieldvalue::date(row->value(u"datum"_s)));
}

void Vpnivel::printDocument(const QVariantMap &row)
{
    const QDate datum = data::fieldvalue::date(row.value(u"datum"_s));
    const QList<QVariantMap> rows = nivelPrintRows(s_.db(), row.value(u"magacin"_s).toString(), number(row), datum);
    // A copy of the session's values, so the three set below reach the print without changing the
    // session. They replace entries of the same name, and the date goes in as text with day and
    // month in two digits, 5 March as 05.03.
    QVariantMap values = s_.m.values();
    values.insert(u"brdok"_s, number(row));
    values.insert(u"magacin"_s, row.value(u"magacin"_s).toString().trimmed());
    values.insert(u"datum"_s, datum.toString(u"dd.MM.yyyy"_s));
    print::preview(u"NIVEL"_s, rows, values, this);
}

}  // namespace lagerko
