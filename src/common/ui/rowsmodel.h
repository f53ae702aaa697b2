#pragma once

#include "common/data/schema.h"
#include "common/ui/registerdescription.h"
#include "common/ui/valueformat.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace ui {

// Rows held in memory, each its fields by name, shown in the columns of a
// grid as their fields of `fields` are shown (dates dd.mm.yyyy, numbers at
// their scale, a column marked check as a check box). Under Qt::EditRole a
// cell hands its value, under Qt::DisplayRole the text shown. The grids of
// the document lists, the lines of an entry and the report windows.
class RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // A row's background; an invalid colour leaves the grid's own.
    using Colour = std::function<QColor(const QVariantMap &row)>;

    // Throws core::AppError when a column's field is not in `fields`.
    RowsModel(const data::Table &fields, QList<RegisterColumn> columns, QObject *parent = nullptr);

    void setRows(QList<QVariantMap> rows);
    // Rows read a page at a time as the grid shows them, instead of all at
    // once (a list of any size opens at once): how many there are, the rows
    // from a place, and the place of the row whose `field` holds `value`
    // (-1 when none does). Such rows are only shown, never typed over.
    struct Source {
        int count = 0;
        std::function<QList<QVariantMap>(int from, int count)> read{};
        std::function<int(const QString &field, const QVariant &value)> place{};
    };
    static constexpr int kPage = 200;
    void setSource(Source source);
    // The rows held (none of a Source's).
    const QList<QVariantMap> &rows() const { return rows_; }
    const QVariantMap &row(int i) const { return source_ ? paged(i) : rows_.at(i); }
    const RegisterColumn &column(int c) const { return columns_.at(c); }
    void setColour(Colour colour) { colour_ = std::move(colour); }
    // A cell's background, over the row's; an invalid colour leaves the row's.
    using CellColour = std::function<QColor(const QVariantMap &row, const QString &field)>;
    void setCellColour(CellColour colour) { cellColour_ = std::move(colour); }
    // Row `i` becomes `row` (its cells shown again, but the one of column
    // `typing`, whose box the user is typing in).
    void setRow(int i, QVariantMap row, int typing = -1);
    // Row `i` leaves the rows.
    void removeRow(int i);
    // The header of the column of `field` reads `caption`.
    void setCaption(const QString &field, const QString &caption);
    // The place of the column of `field`; -1 when none shows it.
    int columnOf(const QString &field) const;
    const ValueFormat &format(int column) const { return formats_.at(column); }
    // Cells typed over in the grid: `edit` writes the value of row `row`'s
    // `field`; false keeps the cell as it was (the hook told why). Without
    // it the cells are read-only.
    using Edit = std::function<bool(int row, const QString &field, const QVariant &value)>;
    void setEdit(Edit edit) { edit_ = std::move(edit); }
    // The first row whose `field` holds `value` (texts without their
    // trailing blanks); -1 when none does.
    int find(const QString &field, const QVariant &value) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Orders the rows by the column's values (numbers as numbers, dates as
    // dates, empty dates first); rows of equal values keep their order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    void rowChanged(int i, int typing);
    const QVariantMap &paged(int i) const;

    std::optional<Source> source_;
    mutable QHash<int, QList<QVariantMap>> pages_;

    QList<RegisterColumn> columns_;
    QList<ValueFormat> formats_;  // as columns_
    QList<QVariantMap> rows_;
    Colour colour_;
    CellColour cellColour_;
    Edit edit_;
};

}  // namespace ui
