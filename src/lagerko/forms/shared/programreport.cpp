#include "lagerko/forms/shared/programreport.h"

#include "lagerko/forms/shared/windowgeometry.h"

namespace lagerko {

ProgramReport::ProgramReport(Session &s, ui::ReportDescription description, const QString &rowTable, QWidget *parent)
    : ProgramReport(s, std::move(description), s.scratch->schema().at(rowTable), parent)
{
}

ProgramReport::ProgramReport(Session &s, ui::ReportDescription description, const ::data::Table &rowFields, QWidget *parent)
    : ui::ReportWindow(std::move(description), rowFields, parent), s_(s)
{
    rememberWindow(s_, this);
}

QVariantMap ProgramReport::values() const
{
    QVariantMap v = s_.m.values();
    v.insert(ui::ReportWindow::values());  // the report's totals over publics of the same name
    return v;
}

}  // namespace lagerko
