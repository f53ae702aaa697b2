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

data::Table ProgramReport::inCents(data::Table fields, const QStringList &amounts)
{
    for (data::Field &f : fields.fields)
        if (amounts.contains(f.name))
            f.scale = 2;
    return fields;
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

}  // namespace lagerko
