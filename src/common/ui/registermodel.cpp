#include "common/ui/registermodel.h"

namespace ui {

RegisterModel::RegisterModel(const data::RegisterTable &table, const QList<RegisterColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent), table_(table), columns_(columns)
{
    for (const RegisterColumn &c : columns_) {
        QString table = table_.table(), field = c.field;
        const data::Field *f = table_.definition().field(c.field);
        if (!c.shownAs.isEmpty()) {
            table = c.shownAs.section(u'.', 0, 0);
            field = c.shownAs.section(u'.', 1);
            const data::Table *other = table_.db().schema().table(table);
            f = other ? other->field(field) : nullptr;
        }
        if (!f)
            throw core::AppError(QStringLiteral("Tabela %1 nema polje %2").arg(table, field));
        formats_ << ValueFormat::of(*f);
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
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (const std::optional<data::RegisterRecord> r = record(index.row()))
            return r->values.value(columns_[index.column()].field);
        return {};
    default:
        return {};
    }
}

QVariant RegisterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
        return columns_[section].header;
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace ui
