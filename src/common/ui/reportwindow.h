#pragma once

#include "common/core/decimal.h"
#include "common/data/schema.h"
#include "common/ui/documententrydescription.h"
#include "common/ui/registerdescription.h"

#include <QHash>
#include <QTextDocument>
#include <QWidget>

#include <memory>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace ui {

class BoxPanel;
class RowsModel;

// What a report window is (members in the order declared here):
//
//   ui::ReportDescription{
//       .name = u"speckalk"_s, .title = u"Specifikacija kalkulacija"_s,
//       .columns = {{u"brdok"_s, u"Broj"_s}, {u"pvred"_s, u"Vrednost"_s}},
//       .totals = {{u"ukupno"_s, u"Ukupno:"_s}},
//       .layout = u"speckalk"_s,
//   };
struct ReportDescription {
    QString name{};   // the form's objectName
    QString title{};
    QList<RegisterColumn> columns{};  // a click on a header sorts by that column
    QList<TotalBox> totals{};         // sums shown under the grid
    QString layout{};                 // the print layout
    QString fillCaption = QStringLiteral("Napravi");
    QString printCaption = QStringLiteral("Stampanje");
};

// The report window shell: the report's own boxes (parameters()), "Napravi"
// filling the rows from makeRows(), a grid that a click on a header sorts,
// the totals, and "Stampanje" printing the rows in the order the grid shows
// them on the report's layout. The rows are the window's own: nothing it
// does empties a table another form is using. Esc closes it.
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    // `rowFields` describes the fields of the rows (widths, scales).
    ReportWindow(ReportDescription description, const ::data::Table &rowFields, QWidget *parent = nullptr);
    ~ReportWindow() override;

    const ReportDescription &description() const { return d_; }
    BoxPanel &parameters() const { return *parameters_; }
    // "Napravi".
    void fill();
    // The rows as the grid shows them.
    const QList<QVariantMap> &rows() const;
    core::Decimal total(const QString &name) const;
    // The print: the layout over the rows in the grid's order, with values().
    // Throws core::AppError when the layout cannot be loaded or rendered.
    std::unique_ptr<QTextDocument> document() const;
    QTableView *grid() const { return grid_; }

protected:
    // A button of the report's own beside "Napravi" and "Stampanje".
    QPushButton *addButton(const QString &caption);
    // What the report shows under its grid and totals.
    QVBoxLayout *below() const { return below_; }
    // Run once "Napravi" has shown the rows.
    virtual void filled() {}
    // Run as "Stampanje" is pressed, before the print is made.
    virtual void printing() {}
    // The rows the print runs over: the grid's, as it shows them, unless the
    // report prints rows of its own.
    virtual QList<QVariantMap> printRows() const { return rows(); }
    // The rows of the report from the window's boxes.
    virtual QList<QVariantMap> makeRows() = 0;
    // The totals of `rows` by the names of the total boxes.
    virtual QHash<QString, core::Decimal> totals(const QList<QVariantMap> &) const { return {}; }
    // The values the layout reads besides the rows (the totals are among them).
    virtual QVariantMap values() const;
    // "Stampanje": the print preview, from which the user prints.
    virtual void showPrint(QTextDocument &doc);

private:
    void stampanje();

    ReportDescription d_;
    ::data::Table rowFields_;
    BoxPanel *parameters_;
    RowsModel *model_;
    QTableView *grid_;
    QHBoxLayout *buttons_;
    QVBoxLayout *below_;
    QHash<QString, QLineEdit *> totals_;
    QHash<QString, core::Decimal> totalValues_;
};

}  // namespace ui
