#pragma once

#include "common/data/schema.h"
#include "common/ui/documentlistdescription.h"
#include "common/ui/rowsmodel.h"

#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QTableView;

namespace ui {

class CodeBox;
class DocumentEntry;

// The document list shell: a warehouse box (F1 opens its pick-list),
// "Prikaži", a read-only grid of the warehouse's documents and the buttons
// of the description; those not marked always appear with the first
// "Prikaži". Esc closes it. The list keeps its own warehouse; a program's
// list says in the hooks below where its rows come from and what each
// button does. An entry the list opens (openEntry) is modal, and when it has
// closed the list is filled again.
class DocumentList : public QWidget {
    Q_OBJECT
public:
    // `rowFields` describes the fields of the rows (their widths and scales).
    DocumentList(DocumentListDescription description, const ::data::Table &rowFields, QWidget *parent = nullptr);
    ~DocumentList() override;

    const DocumentListDescription &description() const { return d_; }
    // The warehouse the list shows (the box's code once accepted).
    const QString &warehouse() const { return warehouse_; }
    // The current row, with its id.
    std::optional<QVariantMap> currentRow() const;
    const QList<QVariantMap> &rows() const;
    // Whether "Prikaži" was pressed once.
    bool filled() const { return filled_; }

    // Shows `entry` modal over the list; when it has closed the list is
    // filled again and stands where afterEntry says. An entry that does not
    // start (its document refused) is deleted and the list filled again.
    void openEntry(DocumentEntry *entry);
    // Fills the list from the documents again and stands on `stand`
    // (`number`: the document of ListStand::Document).
    void refill(ListStand stand, const QString &number = {});
    // "Prikaži" (a list without a warehouse box shows its rows so).
    void showDocuments() { prikazi(); }
    // Reads the rows again as the list is ordered and stays on the current row.
    void redraw();
    // Reads the rows again in the order of `tag` and stands on the row of
    // `id`; none: no current row (the grid takes the focus).
    void showOrdered(const QString &tag, std::optional<qint64> id);
    // Stands on the first or last row of the current order (the grid takes the focus).
    void standAt(ListStand stand);
    // Reads the rows again in number order and stands on row `id` (on no
    // row without one), as "Nadji" does; the grid takes the focus.
    void showFound(std::optional<qint64> id);
    // A button of the list's own after the standard ones.
    QPushButton *addButton(const QString &caption, bool always, std::function<void()> action);

signals:
    void closed();

protected:
    // The warehouse box was left with `code`, or the pick-list chose it:
    // false refuses it (the hook told the user), and the box keeps the focus.
    virtual bool acceptWarehouse(const QString &code);
    // Fills the list's rows from the documents of `warehouse`: the rows in
    // the order of `tag`, as readRows(tag) would read them (by default it does).
    virtual QList<QVariantMap> fillRows(const QString &warehouse, const QString &tag);
    // The rows in the order of `tag`, each with its "id".
    virtual QList<QVariantMap> readRows(const QString &tag) = 0;
    // A list of many rows reads them a page at a time as they are shown
    // instead (readRows and fillRows are then not asked); none by default.
    virtual std::optional<RowsModel::Source> pagedRows(const QString &) { return std::nullopt; }
    // The buttons; a hook without a row runs only when there is a current row.
    virtual void newDocument() {}
    virtual void changeDocument(const QVariantMap &) {}
    virtual void deleteDocument(const QVariantMap &) {}
    virtual void printDocument(const QVariantMap &) {}
    // "Nadji": the row to stand on, or none (no current row then).
    virtual std::optional<qint64> findDocument() { return std::nullopt; }
    virtual void lockDocument(const std::optional<QVariantMap> &) {}
    virtual void postDocument(const std::optional<QVariantMap> &) {}
    void setWarehouse(const QString &code) { warehouse_ = code; }
    // A right click on the lock or posted check of a row (`field` says
    // which), or on any cell with menuOnEveryCell.
    virtual void rowMenu(const QString &, const QVariantMap &, const QPoint &) {}
    // The current row changed.
    virtual void rowChosen(const QVariantMap &) {}

    void closeEvent(QCloseEvent *e) override;

private:
    void prikazi();
    void run(ListButton::Action action);
    void reload(const QString &tag);
    void fill();
    void stand(ListStand stand, const QString &number = {});
    void select(int row);
    void standOnId(std::optional<qint64> id);
    bool warehouseLeft();

    DocumentListDescription d_;
    QString warehouse_;
    QString tag_;
    bool filled_ = false;
    CodeBox *box_;
    RowsModel *model_;
    QTableView *grid_;
    // Places the shown buttons in their order, in rows the screen is wide
    // enough for.
    void arrangeButtons();

    QList<QPushButton *> later_;  // shown with the first "Prikaži"
    QList<QPushButton *> buttonOrder_;
    QWidget *buttons_;
};

}  // namespace ui
