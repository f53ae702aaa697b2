#pragma once

#include "common/data/registertable.h"
#include "common/ui/registerdescription.h"
#include "common/ui/valueformat.h"

#include <QAbstractTableModel>
#include <QHash>

#include <functional>
#include <optional>

namespace ui {

// The rows of a register's list in the order of a tag, read a page at a time
// as the list shows them, so a table of any size opens at once. Cells hand
// their stored values and, under FormatRole, how to show them. The cells of
// editable columns are changed in place through the cell writer.
class RegisterModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kPage = 200;
    // Stores a cell changed in place: the row as the list shows it, the field
    // and the new value. False when nothing was stored. The rows are read
    // again after it either way.
    using CellWriter = std::function<bool(const data::RegisterRecord &row, const QString &field, const QVariant &value)>;

    RegisterModel(const data::RegisterTable &table, const QList<RegisterColumn> &columns, QObject *parent = nullptr);

    // Adds the values of the columns that are not the table's to each page as it is read.
    using Details = std::function<void(QList<data::RegisterRecord> &page)>;
    void setDetails(Details details) { details_ = std::move(details); }
    // The background of each row; none: the plain one.
    using Colour = std::function<QColor(const data::RegisterRecord &row)>;
    void setRowColour(Colour colour) { colour_ = std::move(colour); }

    // Reads the table again in the order of `tag`.
    void reload(const QString &tag);
    const QString &tag() const { return tag_; }
    const ValueFormat &format(int column) const { return formats_[column]; }
    std::optional<data::RegisterRecord> record(int row) const;
    // The row that holds the stored row `id`; -1 when it is gone.
    int rowOf(qint64 id) const;
    // How many rows were read since the last reload, counted in whole pages.
    int rowsRead() const { return int(pages_.size()) * kPage; }
    // Reads the rows shown again, in the same order and places.
    void refresh();
    // Without a writer, or while not editable, no cell can be changed.
    void setCellWriter(CellWriter writer) { writer_ = std::move(writer); }
    void setEditable(bool editable) { editable_ = editable; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const QList<data::RegisterRecord> &page(int number) const;
    bool editable(const QModelIndex &index) const;

    const data::RegisterTable &table_;
    QList<RegisterColumn> columns_;
    QList<ValueFormat> formats_;  // as columns_
    Details details_;
    Colour colour_;
    QString tag_;
    int count_ = 0;
    CellWriter writer_;
    bool editable_ = true;
    mutable QHash<int, QList<data::RegisterRecord>> pages_;
};

}  // namespace ui
