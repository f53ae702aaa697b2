/*
 * Serves a receipt's lines to a Qt table view and sends edits back to the receipt. The model keeps
 * no copy of the lines: reads fetch them from the Receipt by row, and writes go through its
 * setters, so the receipt must outlive the model. The column list given at construction decides
 * which field stands where. After a change the model first tells the view which cells to redraw,
 * then emits receiptChanged for whoever shows figures of the whole receipt.
 */
#include "lagerko/forms/shared/receiptlinesmodel.h"

#include "common/ui/valueformat.h"

namespace lagerko {
namespace {

using Field = ReceiptLinesModel::Field;
using Kind = ui::ValueFormat::Kind;

// As the line buffer holds them; prices and values shown at two decimals.
ui::ValueFormat formatOf(Field f)
{
    // The scale chosen here also decides in setData whether a typed number counts as a change, so
    // altering it alters more than the display.
    switch (f) {
    case Field::Rb: return {Kind::Number, 3, 0};
    case Field::Sifrob:
    case Field::Sifrar: return {Kind::Text, 13, 0};
    case Field::Naziv: return {Kind::Text, 100, 0};
    case Field::Kolicina: return {Kind::Number, 15, 3};
    case Field::Pcena:
    case Field::Pvrednost: return {Kind::Number, 15, 2};
    }
    return {};
}

QVariant valueOf(const ReceiptLine &l, Field f)
{
    switch (f) {
    case Field::Rb: return l.rb;
    case Field::Sifrob: return l.sifrob;
    case Field::Sifrar: return l.sifrar;
    case Field::Naziv: return l.naziv;
    // EditRole hands out these decimals at the full scale, so an editor can hold more digits than
    // the two or three the cell displays.
    case Field::Kolicina: return l.kolicina.toVariant(Decimal::kScale);
    case Field::Pcena: return l.pcena.toVariant(Decimal::kScale);
    case Field::Pvrednost: return l.pvrednost.toVariant(Decimal::kScale);
    }
    return {};
}

}  // namespace

ReceiptLinesModel::ReceiptLinesModel(Receipt &receipt, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), receipt_(receipt), columns_(std::move(columns))
{
}

int ReceiptLinesModel::column(Field f) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].field == f)
            return i;
    return -1;
}

int ReceiptLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(receipt_.lines().size());
}

int ReceiptLinesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ReceiptLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Field f = field(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return formatOf(f).text(valueOf(receipt_.lines().at(index.row()), f));
    case Qt::EditRole:
        return valueOf(receipt_.lines().at(index.row()), f);
    case ui::FormatRole:
        return QVariant::fromValue(formatOf(f));
    default:
        return {};
    }
}

QVariant ReceiptLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ReceiptLinesModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // An invalid index must be ruled out first, because its column is -1 and would index outside
    // columns_.
    if (index.isValid() && columns_[index.column()].editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ReceiptLinesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = index.row();
    const Field f = field(index.column());
    const ReceiptLine &l = receipt_.lines().at(row);
    if (f == Field::Naziv) {
        if (value.toString() == l.naziv)
            return true;
        receipt_.setName(row, value.toString());
    } else {
        bool ok = false;
        const Decimal typed = Decimal::fromVariant(value, &ok);
        if (!ok)
            return false;
        // Both numbers are compared as the cell shows them. A price held as 10.004 shows 10.00, so
        // typing 10.00 returns here and keeps the hidden digits instead of overwriting them.
        const int scale = formatOf(f).scale;
        const Decimal now = f == Field::Kolicina ? l.kolicina : l.pcena;
        if (typed.toString(scale) == now.toString(scale))
            return true;  // the cell shows what it held
        if (f == Field::Kolicina)
            receipt_.setQuantity(row, typed);
        else if (f == Field::Pcena)
            receipt_.setPrice(row, typed);
        else
            return false;
    }
    // The whole row is announced, not just the edited cell, so that other cells the Receipt may
    // have altered are redrawn too.
    emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
    emit receiptChanged();
    return true;
}

void ReceiptLinesModel::removeLine(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    receipt_.removeLine(row);
    endRemoveRows();
    // Lines below the removed one have moved up and carry new numbers. With five lines, removing
    // row 2 leaves four and redraws the number cells of rows 2 to 3; removing row 4 leaves nothing
    // below, so no cell is announced.
    if (const int rb = column(Field::Rb); rb >= 0 && row < rowCount())
        emit dataChanged(index(row, rb), index(rowCount() - 1, rb));
    emit receiptChanged();
}

}  // namespace lagerko
