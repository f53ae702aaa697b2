/*
 * Feeds a Qt table view with table rows that are fetched 200 at a time, when a cell first asks for
 * them. Cell lookups go through record(), which finds the page and the place in it, and page()
 * keeps what it read in pages_ until reload() or refresh() drops it. reload() also sets the order
 * and the row count, so it has to run before any rows appear. Edits pass through setData() to the
 * cell writer and the pages are then read anew.
 */
#include "common/ui/registermodel.h"

namespace ui {

RegisterModel::RegisterModel(const data::RegisterTable &table, const QList<RegisterColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent), table_(table), columns_(columns)
{
    // Builds formats_ in step with columns_, so both can be indexed by the same column number. A
    // column whose field the schema lacks throws here, before any view uses the model.
    for (const RegisterColumn &c : columns_) {
        QString table = table_.table(), field = c.field;
        const data::Field *f = table_.definition().field(c.field);
        // A column shown from another table names it as "table.field", and its format comes from
        // that table's definition.
        if (!c.shownAs.isEmpty()) {
            table = c.shownAs.section(u'.', 0, 0);
            field = c.shownAs.section(u'.', 1);
            const data::Table *other = table_.db().schema().table(table);
            f = other ? other->field(field) : nullptr;
        }
        if (!f)
            throw core::AppError(QStringLiteral("Tabela %1 nema polje %2").arg(table, field));
        formats_ << (c.check ? ValueFormat::logical() : ValueFormat::of(*f));
    }
}

void RegisterModel::reload(const QString &tag)
{
    beginResetModel();
    tag_ = tag;
    pages_.clear();
    count_ = table_.count();
    endResetModel();
}

// Keeps count_ and announces changed data instead of a reset, so views keep their current cell and
// scroll position.
void RegisterModel::refresh()
{
    pages_.clear();
    if (count_ > 0)
        emit dataChanged(index(0, 0), index(count_ - 1, columnCount() - 1));
}

// The returned reference points into pages_, so it must not be held across reload() or refresh().
// Details are added before the page is stored, once per read.
const QList<data::RegisterRecord> &RegisterModel::page(int number) const
{
    auto it = pages_.find(number);
    if (it == pages_.end()) {
        QList<data::RegisterRecord> rows = table_.rows(tag_, number * kPage, kPage);
        if (details_)
            details_(rows);
        it = pages_.insert(number, std::move(rows));
    }
    return *it;
}

std::optional<data::RegisterRecord> RegisterModel::record(int row) const
{
    if (row < 0 || row >= count_)
        return std::nullopt;
    // rows deleted elsewhere since the count leave the last places empty
    const QList<data::RegisterRecord> &p = page(row / kPage);
    // With 200 rows a page, row 450 is place 50 of page 2; if that page came back with 47 rows,
    // the place is empty.
    if (row % kPage >= p.size())
        return std::nullopt;
    return p[row % kPage];
}

int RegisterModel::rowOf(qint64 id) const
{
    return table_.position(id, tag_).value_or(-1);
}

int RegisterModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count_;
}

int RegisterModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant RegisterModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const ValueFormat &f = formats_[index.column()];
    switch (role) {
    case FormatRole:
        return QVariant::fromValue(f);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(f.alignment());
    // Without a check state the view draws no tick box of its own, so logicals that cannot be
    // edited give none.
    case Qt::CheckStateRole:
        // a logical that is ticked in place
        if (f.kind != ValueFormat::Kind::Logical || !columns_[index.column()].editable)
            return {};
        if (const std::optional<data::RegisterRecord> r = record(index.row()))
            return ValueFormat::isSet(r->values.value(columns_[index.column()].field)) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (const std::optional<data::RegisterRecord> r = record(index.row()))
            return r->values.value(columns_[index.column()].field);
        return {};
    case Qt::BackgroundRole:
        if (colour_)
            if (const std::optional<data::RegisterRecord> r = record(index.row()))
                if (const QColor c = colour_(*r); c.isValid())
                    return c;
        return {};
    default:
        return {};
    }
}

bool RegisterModel::editable(const QModelIndex &index) const
{
    return index.isValid() && editable_ && writer_ && columns_[index.column()].editable;
}

Qt::ItemFlags RegisterModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (editable(index))
        flags |= formats_[index.column()].kind == ValueFormat::Kind::Logical ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

bool RegisterModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!editable(index))
        return false;
    const bool logical = formats_[index.column()].kind == ValueFormat::Kind::Logical;
    if (role != (logical ? Qt::CheckStateRole : Qt::EditRole))
        return false;
    // A copy of the row, so it stays valid when refresh() clears the pages below.
    const std::optional<data::RegisterRecord> r = record(index.row());
    if (!r)
        return false;
    const QString &field = columns_[index.column()].field;
    const QVariant stored = logical ? QVariant(value.toInt() == Qt::Checked ? 1 : 0) : value;
    // Closing an editor on an unchanged value counts as success but writes nothing; a tick goes to
    // the writer without this comparison.
    if (!logical && stored == r->values.value(field))
        return true;  // left as it was
    const bool written = writer_(*r, field, stored);
    refresh();  // as stored now, whichever save stands
    return written;
}

QVariant RegisterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
        return columns_[section].header;
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace ui
