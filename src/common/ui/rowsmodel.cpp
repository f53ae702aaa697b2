/*
 * Serves a grid from one of two stores: rows held in rows_, or pages read on demand through a
 * Source and cached in pages_. setRows() and setSource() each drop the other store inside a model
 * reset, and row() picks the store for data(). Finding in a Source is handed to its own callback,
 * while typing over and removing work on rows_ alone. formats_ runs parallel to columns_, so one
 * column index serves both for showing and for sorting.
 */
#include "common/ui/rowsmodel.h"

#include "common/core/apperror.h"
#include "common/core/texts.h"

#include <QDate>

#include <algorithm>
#include <numeric>

namespace ui {
namespace {

// <0, 0, >0 as a is before, with or after b.
int compare(const ValueFormat &f, const QVariant &a, const QVariant &b)
{
    switch (f.kind) {
    case ValueFormat::Kind::Number: {
        const auto order = core::Decimal::fromVariant(a) <=> core::Decimal::fromVariant(b);
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    case ValueFormat::Kind::Date: {
        const QDate x = a.toDate(), y = b.toDate();
        // An invalid date sorts before a valid one: invalid against valid gives 0 - 1 = -1, and
        // two invalid dates count as equal.
        if (!x.isValid() || !y.isValid())
            return int(x.isValid()) - int(y.isValid());
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case ValueFormat::Kind::Logical:
        return int(ValueFormat::isSet(a)) - int(ValueFormat::isSet(b));
    case ValueFormat::Kind::Text:
        break;
    }
    return QString::localeAwareCompare(a.toString(), b.toString());
}

}  // namespace

RowsModel::RowsModel(const data::Table &fields, QList<RegisterColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), columns_(std::move(columns))
{
    // One format is appended per column, in column order, because later code indexes formats_ with
    // the column's number. A check column is shown as logical whatever its field's type.
    for (const RegisterColumn &c : columns_) {
        const data::Field *f = fields.field(c.field);
        if (!f)
            throw core::AppError(QStringLiteral("Tabela %1 nema polje %2").arg(fields.name, c.field));
        formats_ << (c.check ? ValueFormat::logical() : ValueFormat::of(*f));
    }
}

void RowsModel::setRows(QList<QVariantMap> rows)
{
    beginResetModel();
    source_.reset();
    pages_.clear();
    rows_ = std::move(rows);
    endResetModel();
}

void RowsModel::setSource(Source source)
{
    // The reset brackets the swap, so views drop their indexes to the old rows. Nothing is read
    // here: the first page is fetched when a row is asked for.
    beginResetModel();
    rows_.clear();
    pages_.clear();
    source_ = std::move(source);
    endResetModel();
}

const QVariantMap &RowsModel::paged(int i) const
{
    // Row 450 with pages of 200 lies in page 2, read from row 400, at place 50. The returned
    // reference points into the cache, so use it before asking for another row, which may clear
    // the pages.
    const int number = i / kPage;
    auto it = pages_.find(number);
    if (it == pages_.end()) {
        if (pages_.size() > 50)
            pages_.clear();  // a long scroll keeps only the pages it reads now
        it = pages_.insert(number, source_->read(number * kPage, kPage));
    }
    static const QVariantMap none;
    const int at = i - number * kPage;
    // A page may come back shorter than asked; a row past its end is shown as an empty one.
    return at < it->size() ? it->at(at) : none;
}

int RowsModel::find(const QString &field, const QVariant &value) const
{
    if (source_)
        return source_->place ? source_->place(field, value) : -1;
    // Only a string value is compared as text, trailing blanks ignored on both sides. Other values
    // must be equal as QVariants.
    const bool text = value.typeId() == QMetaType::QString;
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        const QVariant v = rows_[i].value(field);
        if (text ? core::trimmedRight(v.toString()) == core::trimmedRight(value.toString()) : v == value)
            return int(i);
    }
    return -1;
}

int RowsModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    if (parent.isValid())
        return 0;
    return source_ ? source_->count : int(rows_.size());
}

int RowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant RowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ValueFormat &f = formats_[index.column()];
    const QVariantMap &row = this->row(index.row());
    switch (role) {
    case FormatRole:
        return QVariant::fromValue(f);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(f.alignment());
    case Qt::EditRole:
        return row.value(columns_[index.column()].field);
    case Qt::DisplayRole:
        return f.text(row.value(columns_[index.column()].field));
    case Qt::BackgroundRole:
        // The cell's colour is asked first and wins over the row's; an invalid colour from both
        // leaves the background to the view.
        if (cellColour_) {
            const QColor c = cellColour_(row, columns_[index.column()].field);
            if (c.isValid())
                return c;
        }
        if (colour_) {
            const QColor c = colour_(row);
            if (c.isValid())
                return c;
        }
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags RowsModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (edit_ && index.isValid() && !columns_[index.column()].check)
        f |= Qt::ItemIsEditable;
    return f;
}

bool RowsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!edit_ || role != Qt::EditRole || !index.isValid() || index.row() >= rows_.size())
        return false;
    const QString &field = columns_[index.column()].field;
    // The hook runs before anything is stored, so a refusal leaves the row as it was. The cell is
    // looked up only afterwards, as the hook may have replaced the row.
    if (!edit_(index.row(), field, value))
        return false;
    QVariant &cell = rows_[index.row()][field];
    // a number stays a number
    cell = cell.metaType() == QMetaType::fromType<core::Decimal>() ? QVariant::fromValue(core::Decimal::fromVariant(value)) : value;
    // the hook may have worked out other cells of the row; the box typed in keeps its text
    rowChanged(index.row(), index.column());
    return true;
}

void RowsModel::setRow(int i, QVariantMap row, int typing)
{
    if (i < 0 || i >= rows_.size())
        return;
    rows_[i] = std::move(row);
    rowChanged(i, typing);
}

void RowsModel::rowChanged(int i, int typing)
{
    // Announces the row's cells except column `typing`, so the open editor is not refreshed. With
    // 5 columns and typing 2, columns 0 to 1 and 3 to 4 are announced; the tests skip an empty
    // range at either edge.
    const int last = columnCount() - 1;
    if (typing < 0) {
        emit dataChanged(index(i, 0), index(i, last));
        return;
    }
    if (typing > 0)
        emit dataChanged(index(i, 0), index(i, typing - 1));
    if (typing < last)
        emit dataChanged(index(i, typing + 1), index(i, last));
}

void RowsModel::removeRow(int i)
{
    if (i < 0 || i >= rows_.size())
        return;
    // The removal must be announced before rows_ changes, so that views and persistent indexes can
    // shift the rows below up by one.
    beginRemoveRows({}, i, i);
    rows_.removeAt(i);
    endRemoveRows();
}

void RowsModel::setCaption(const QString &field, const QString &caption)
{
    const int c = columnOf(field);
    if (c < 0)
        return;
    columns_[c].header = caption;
    emit headerDataChanged(Qt::Horizontal, c, c);
}

int RowsModel::columnOf(const QString &field) const
{
    for (qsizetype i = 0; i < columns_.size(); ++i)
        if (columns_[i].field == field)
            return int(i);
    return -1;
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
        return columns_[section].header;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void RowsModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columns_.size())
        return;
    const ValueFormat &f = formats_[column];
    const QString &field = columns_[column].field;
    // Views save their current and selected cells as persistent indexes on this signal, so it must
    // come before the rows move.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<int> places(rows_.size());
    std::iota(places.begin(), places.end(), 0);
    // Row numbers are sorted instead of the rows, which keeps the old places known. Descending
    // turns the test round rather than reversing the result, so equal rows keep their order both
    // ways.
    std::stable_sort(places.begin(), places.end(), [&](int a, int b) {
        const int c = compare(f, rows_[a].value(field), rows_[b].value(field));
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    QList<QVariantMap> sorted;
    sorted.reserve(rows_.size());
    // The inverse of places: old row to new row. Values 30, 10, 20 ascending give places 1, 2, 0
    // and newPlace 2, 0, 1.
    QList<int> newPlace(rows_.size());
    for (int i = 0; i < places.size(); ++i) {
        sorted << rows_[places[i]];
        newPlace[places[i]] = i;
    }
    rows_ = std::move(sorted);
    // the current row of a grid stays on the same row after the sort
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex &i : before)
        after << index(newPlace[i.row()], i.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace ui
