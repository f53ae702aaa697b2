#pragma once

#include "lagerko/proc/sales/receipt.h"

#include <QAbstractTableModel>
#include <QList>

namespace lagerko {

// The lines of a receipt screen's grid over the screen's Receipt. An edited
// cell goes through the Receipt's setters; a cell left as it was changes
// nothing.
class ReceiptLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Field { Rb, Sifrob, Sifrar, Naziv, Kolicina, Pcena, Pvrednost };
    struct Column {
        Field field;
        QString caption;
        bool editable = false;  // only Naziv, Kolicina and Pcena can be
    };

    ReceiptLinesModel(Receipt &receipt, QList<Column> columns, QObject *parent = nullptr);

    Field field(int column) const { return columns_.at(column).field; }
    int column(Field f) const;  // -1 when the grid does not show it

    // F8: the line goes; the lines are numbered again.
    void removeLine(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // A line was edited or removed: the total and the payments changed.
    void receiptChanged();

private:
    Receipt &receipt_;
    QList<Column> columns_;
};

}  // namespace lagerko
