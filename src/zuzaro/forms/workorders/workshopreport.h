#pragma once

#include "common/ui/reportwindow.h"
#include "zuzaro/proc/core/session.h"

namespace ui {
class DateBox;
}

namespace zuzaro {

// A report window of the workshop: its rows are described by a scratch
// table of the workshop (karvoz, pucrad, ...) but kept by the window itself,
// its layout reads the public variables besides the report's totals, and
// it keeps its size and place in the working folder.
class WorkshopReport : public ui::ReportWindow {
    Q_OBJECT
public:
    WorkshopReport(Session &s, ui::ReportDescription description, const QString &rowTable, QWidget *parent = nullptr);

    // A scratch table's fields, as the workshop's reports describe their rows.
    static const data::Table &scratchTable(const QString &name);

protected:
    QVariantMap values() const override;
    // The export as the description names it, into the working folder,
    // replacing the last one.
    void exportRows(const ui::ReportExport &e, const data::Table &fields, const QList<QVariantMap> &rows) override;
    // The period boxes "Od:" and "Do:" (objectNames od, do), both today.
    void addPeriod();
    // The period as the boxes hold it, into m.od and m.do.
    void publishPeriod();

    Session &s_;
    ui::DateBox *od_ = nullptr;
    ui::DateBox *do_ = nullptr;
};

}  // namespace zuzaro
