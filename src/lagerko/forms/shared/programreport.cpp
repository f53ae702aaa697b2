/*
 * Joins the common report window to the session: rows are described by a scratch table's fields,
 * print values combine the public variables with the report's own, and exports are written to a
 * folder taken from the settings at construction.
 */
#include "lagerko/forms/shared/programreport.h"

#include "lagerko/forms/shared/windowgeometry.h"
#include "lagerko/proc/izvoz.h"

#include "common/core/apperror.h"

using namespace Qt::StringLiterals;

namespace lagerko {

ProgramReport::ProgramReport(Session &s, ui::ReportDescription description, const QString &rowTable, QWidget *parent)
    : ProgramReport(s, std::move(description), s.scratch->schema().at(rowTable), parent)
{
}

ProgramReport::ProgramReport(Session &s, ui::ReportDescription description, const ::data::Table &rowFields, QWidget *parent)
    : ui::ReportWindow(std::move(description), rowFields, parent), s_(s), exportFolder_(exportFolder(s.settings))
{
    rememberWindow(s_, this);
}

// `fields` is a copy, so changing scales here leaves the schema's table as it was. Names in
// `amounts` that the table lacks are passed over.
data::Table ProgramReport::inCents(data::Table fields, const QStringList &amounts)
{
    for (data::Field &f : fields.fields)
        if (amounts.contains(f.name))
            f.scale = 2;
    return fields;
}

QStringList ProgramReport::fieldNames(const data::Table &fields)
{
    QStringList names;
    for (const data::Field &f : fields.fields)
        names << f.name;
    return names;
}

data::Table ProgramReport::specificationFields(const Session &s, const QString &table)
{
    return inCents(s.scratch->schema().at(table), {QStringLiteral("ncena"), QStringLiteral("porez"), QStringLiteral("pvrednost")});
}

QVariantMap ProgramReport::values() const
{
    QVariantMap v = s_.m.values();
    v.insert(ui::ReportWindow::values());  // the report's totals over publics of the same name
    return v;
}

void ProgramReport::exportRows(const ui::ReportExport &e, const data::Table &fields, const QList<QVariantMap> &rows)
{
    QStringList names = e.fields;
    // An export that names no fields takes the grid's columns, in their order.
    if (names.isEmpty())
        for (const ui::RegisterColumn &c : description().columns)
            names << c.field;
    const auto [columns, values] = exchange::sheetRows(fields, names, rows);
    // Without a told message an error from izvezi goes on to the caller; with one, an AppError is
    // shown to the user instead.
    if (e.told.isEmpty()) {
        exportedFile_ = izvezi(exportFolder_, e.name, columns, values);
        return;
    }
    try {
        // If this throws, exportedFile_ still names the file of the previous successful export.
        exportedFile_ = izvezi(exportFolder_, e.name, columns, values);
    } catch (const core::AppError &error) {
        s_.ui().message(e.toldTitle, u"Lista nije napravljena: "_s + error.message());
        return;
    }
    s_.ui().message(e.toldTitle, e.told);
}

}  // namespace lagerko
