/*
 * Backs a report window with a scratch table that describes its rows, the session's public
 * variables for its layout, and the working folder for its geometry and exports. addPeriod must
 * run before publishPeriod, which reads the two date boxes that addPeriod creates.
 */
#include "zuzaro/forms/workorders/workshopreport.h"

#include "common/exchange/sheetrows.h"
#include "common/ui/boxpanel.h"
#include "common/ui/datebox.h"
#include "common/ui/formgeometry.h"

#include <QDir>

namespace zuzaro {

WorkshopReport::WorkshopReport(Session &s, ui::ReportDescription description, const QString &rowTable, QWidget *parent)
    : ui::ReportWindow(std::move(description), scratchTable(rowTable), parent), s_(s)
{
    if (!s_.settings.glavni.isEmpty())
        ui::rememberGeometry(this, QDir(s_.settings.glavni).filePath(QStringLiteral("prozori.ini")));
}

const data::Table &WorkshopReport::scratchTable(const QString &name)
{
    // Loaded on the first call and kept until the program ends, so the reference returned here
    // stays valid for as long as a window uses it.
    static const data::Schema scratch = data::Schema::load(QStringLiteral("zuzaro-scratch"));
    return scratch.at(name);
}

QVariantMap WorkshopReport::values() const
{
    QVariantMap v = s_.m.values();
    v.insert(ui::ReportWindow::values());  // the report's totals over publics of the same name
    return v;
}

void WorkshopReport::exportRows(const ui::ReportExport &e, const data::Table &fields, const QList<QVariantMap> &rows)
{
    QStringList names = e.fields;
    // An export that names no fields takes the fields of the report's own columns, in their order.
    if (names.isEmpty())
        for (const ui::RegisterColumn &c : description().columns)
            names << c.field;
    const auto [columns, values] = exchange::sheetRows(fields, names, rows);
    exchange::writeSpreadsheet(s_.settings.glavni, e.name, columns, values);
}

void WorkshopReport::addPeriod()
{
    od_ = parameters().date(QStringLiteral("od"), QStringLiteral("Od:"));
    do_ = parameters().date(QStringLiteral("do"), QStringLiteral("Do:"));
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
}

void WorkshopReport::publishPeriod()
{
    s_.m.od = od_->date();
    s_.m.do_ = do_->date();
}

}  // namespace zuzaro
