#pragma once

#include "common/ui/reportwindow.h"
#include "lagerko/proc/session.h"

namespace lagerko {

// A report window of the trade program: its rows are described by a scratch
// table (pfakstav, ...) but kept by the window itself, its layout reads the
// program's public variables besides the report's totals, and it keeps its
// window's size in the working folder.
//
//   class Speckalk : public ProgramReport {
//   public:
//       Speckalk(Session &s, QWidget *parent) : ProgramReport(s, description(), u"pfakstav"_s, parent)
//       { parameters().code(u"magacin"_s, u"Magacin:"_s, u"magacin"_s); ... }
//   protected:
//       QList<QVariantMap> makeRows() override;   // the procedure's rows for the boxes
//       QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
//   };
class ProgramReport : public ui::ReportWindow {
    Q_OBJECT
public:
    ProgramReport(Session &s, ui::ReportDescription description, const QString &rowTable, QWidget *parent = nullptr);
    // Rows described by fields of the report's own (a scratch table's with
    // other scales).
    ProgramReport(Session &s, ui::ReportDescription description, const ::data::Table &rowFields, QWidget *parent = nullptr);

    // The fields of a scratch table with the amounts `amounts` at two
    // decimals, as a specification shows them.
    static ::data::Table inCents(::data::Table fields, const QStringList &amounts);
    // The names of every field of `fields`, in table order (an export of them all).
    static QStringList fieldNames(const ::data::Table &fields);
    // pfakstav's fields, its amounts ncena, porez and pvrednost in cents.
    static ::data::Table specificationFields(const Session &s, const QString &table = QStringLiteral("pfakstav"));

    // The folder of the window's export: the program's export folder unless set.
    void setExportFolder(const QString &folder) { exportFolder_ = folder; }
    // The file of the last export.
    const QString &exported() const { return exportedFile_; }

protected:
    QVariantMap values() const override;
    // The rows through izvezi, each field a column of its kind; the export's
    // told message once the file is written, or why it was not.
    void exportRows(const ui::ReportExport &e, const ::data::Table &fields, const QList<QVariantMap> &rows) override;

    Session &s_;

private:
    QString exportFolder_;
    QString exportedFile_;
};

}  // namespace lagerko
