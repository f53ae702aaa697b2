#pragma once

#include "common/core/decimal.h"
#include "common/data/schema.h"
#include "common/ui/documententrydescription.h"
#include "common/ui/registerdescription.h"

#include <QColor>
#include <QHash>
#include <QTextDocument>
#include <QWidget>

#include <functional>
#include <memory>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace ui {

class BoxPanel;
class RowsModel;

// How a click on a column's header orders the rows.
enum class HeaderClicks {
    Toggle,     // every column: ascending, then descending at the next click
    Tagged,     // the columns with a tag: numbers largest first, codes, names and dates ascending; the others inert
    Ascending,  // the columns with a tag, ascending whatever they hold; the others inert
};

// Marking rows: a right click, F4 or a click in a mark column (and Enter
// or Space where byEnter) toggles the row's `field` between `value` and empty.
struct ReportMark {
    QString field{};  // "oznaka"; empty: the rows are not marked
    QString value{};  // "D", "*", "1"
    QColor colour{};  // a marked row's background; invalid: none
    QStringList columns{};  // the fields of the columns whose click toggles; none: no click
    bool byEnter = false;   // Enter and Space toggle; in a mark column's cell only, when there are any
    QString off{};  // an unmarked row's value ("0"); set: only `value` marks a row
};

// A print besides "Stampanje": its own button and layout.
struct ReportPrint {
    QString caption{};
    QString layout{};
};

// The spreadsheet of the rows in the grid's order.
struct ReportExport {
    QString caption{};     // "Export u excell"; empty: none
    QString name{};        // the file's base name ("fakture")
    QStringList fields{};  // its columns in order; empty: the grid's
    // Told once the file is written ("Napravljena je lista ..."); a failed write is told instead.
    QString toldTitle{};
    QString told{};
};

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
    // A click on a header sorts as `clicks` says, by the field its tag names
    // when a column shows that field (else by the column's own); keepsRow:
    // the current row stays current.
    QList<RegisterColumn> columns{};
    QList<TotalBox> totals{};         // sums shown under the grid
    QString layout{};                 // the print layout
    QString fillCaption = QStringLiteral("Napravi");
    QString printCaption = QStringLiteral("Stampanje");  // empty: the report does not print
    HeaderClicks clicks = HeaderClicks::Toggle;
    ReportMark mark{};
    bool f8Removes = false;  // F8 takes the current row off the list, its print and export
    // F4 and F8 act only while the current cell is in one of these columns
    // (their fields), and the grid shows its current cell; none: in every column.
    QStringList keyColumns{};
    QList<ReportPrint> morePrints{};
    ReportExport exported{};
    QStringList typed{};  // columns typed over in the grid; each keystroke works out the row again (typed())
    QStringList typedAsIs{};  // columns typed over as they stand: neither the row nor the totals follow
    // Backgrounds by rule: a row's, and a cell's over it; an invalid colour: none.
    std::function<QColor(const QVariantMap &row)> rowColour{};
    std::function<QColor(const QVariantMap &row, const QString &field)> cellColour{};
    QStringList redWhileNegative{};  // total boxes shown on RGB(255,128,128) while below zero
};

// The report window shell: the report's own boxes (parameters()), "Napravi"
// filling the rows from makeRows() behind the busy window, a grid whose
// header clicks sort as described, the totals, and "Stampanje" (and the
// further prints) printing the rows in the order the grid shows them. Rows
// may be marked, taken off (F8), typed over; a second grid may follow the
// current row. The rows are the window's own: nothing it does empties a
// table another form is using. Esc closes it.
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    // `rowFields` describes the fields of the rows (widths, scales).
    ReportWindow(ReportDescription description, const ::data::Table &rowFields, QWidget *parent = nullptr);
    ~ReportWindow() override;

    const ReportDescription &description() const { return d_; }
    BoxPanel &parameters() const { return *parameters_; }
    QTableView *grid() const { return grid_; }
    // "Napravi".
    void fill();
    // The rows as the grid shows them.
    const QList<QVariantMap> &rows() const;
    // The rows marked, in the grid's order.
    QList<QVariantMap> markedRows() const;
    bool isMarked(const QVariantMap &row) const;
    // The current row; -1 when none.
    int currentRow() const;
    core::Decimal total(const QString &name) const;
    // The print on `layout` (the report's own when empty) over printRows(), with printValues().
    // Throws core::AppError when the layout cannot be loaded or rendered.
    std::unique_ptr<QTextDocument> document(const QString &layout = {}) const;
    // The header of the column of `field` (a build's own caption).
    void setCaption(const QString &field, const QString &caption);
    // Orders the rows as a click on the header of `field` does (clicks Tagged
    // or Ascending: even a column without a tag).
    void sortBy(const QString &field);
    // Marks or unmarks row `row`.
    void toggleMark(int row);
    // Takes row `row` off the list (F8).
    void removeRow(int row);

    // A second grid below the first, showing rowsOf(the current row, the
    // current cell's field) as the current row or cell moves.
    using Follow = std::function<QList<QVariantMap>(const QVariantMap &row, const QString &field)>;
    QTableView *addFollowingGrid(const ::data::Table &fields, QList<RegisterColumn> columns, Follow rowsOf,
                                 const QString &name = QStringLiteral("grid2"));

protected:
    // The rows of the report from the window's boxes.
    virtual QList<QVariantMap> makeRows() = 0;
    // The totals of `rows` by the names of the total boxes.
    virtual QHash<QString, core::Decimal> totals(const QList<QVariantMap> &) const { return {}; }
    // The values the layout reads besides the rows (the totals are among them).
    virtual QVariantMap values() const;
    // What a print on `layout` reads: the rows in the grid's order and values().
    virtual QList<QVariantMap> printRows(const QString &layout) const;
    virtual QVariantMap printValues(const QString &layout) const;
    // "Stampanje": the print preview, from which the user prints.
    virtual void showPrint(QTextDocument &doc);
    // A cell of a typed column was typed into: `row` holds the new value in
    // `field`; the hook works out the rest of the row, or refuses (false).
    virtual bool typed(QVariantMap &row, const QString &field) { Q_UNUSED(row) Q_UNUSED(field) return true; }
    // The export: `rows` (in the grid's order) as the description's file.
    // The folder and the writer are the program's; none: the button does nothing.
    virtual void exportRows(const ReportExport &, const ::data::Table &, const QList<QVariantMap> &) {}
    // After every build (the totals shown, the first row current): a window's own boxes follow.
    virtual void made() {}
    // As a print's button is pressed, before the print is made.
    virtual void printing() {}
    // The layout a print's button prints: `layout` unless the window's boxes choose another.
    virtual QString printedLayout(const QString &layout) const { return layout; }
    // What the window shows under its grid and totals.
    QVBoxLayout *below() const { return below_; }
    // Shows the totals of the rows again (after F8 or typing).
    void showTotals();
    // The rows shown become `rows`, the current row kept where it was (a
    // window's own change to every row, with its totals).
    void replaceRows(QList<QVariantMap> rows);
    QLineEdit *totalBox(const QString &name) const { return totals_.value(name); }
    // A button of the window's own, after the others.
    QPushButton *addButton(const QString &caption);
    // The window's own change of row `row` (a mark, a number), shown at once.
    void changeRow(int row, const QVariantMap &values);
    // The rows become `rows` without a build (the window's own cut of its
    // list or a list made elsewhere), the first one current.
    void showRows(QList<QVariantMap> rows);

private:
    void print(const QString &layout, const QString &caption);
    void headerClicked(int column);
    // The current cell is where F4 and F8 act.
    bool inKeyColumn() const;
    bool eventFilter(QObject *watched, QEvent *event) override;

    ReportDescription d_;
    ::data::Table rowFields_;
    BoxPanel *parameters_;
    QHBoxLayout *buttons_;
    QVBoxLayout *below_;
    RowsModel *model_;
    QTableView *grid_;
    QHash<QString, QLineEdit *> totals_;
    QHash<QString, core::Decimal> totalValues_;
    QList<std::shared_ptr<::data::Table>> followFields_;
};

}  // namespace ui
