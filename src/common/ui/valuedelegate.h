#pragma once

#include <QStyledItemDelegate>

namespace ui {

// The one delegate of every grid: it shows each cell as the ValueFormat the
// model hands under FormatRole (dates dd.mm.yyyy, numbers right-aligned at
// their scale, logicals as a check mark) and edits a cell in place with the
// box of its kind: a date box, a number box, a text box of the field's width.
class ValueDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ValueDelegate(QObject *parent = nullptr) : QStyledItemDelegate(parent) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

}  // namespace ui
