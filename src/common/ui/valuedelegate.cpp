/*
 * Shows and edits grid cells by the ValueFormat that the model gives for each index. Painting goes
 * through initStyleOption. Editing runs from createEditor, which picks the box, through
 * setEditorData, which fills it, to setModelData, which writes it back. The last two recognise the
 * box by its class, so a new kind of box needs a branch in both.
 */
#include "common/ui/valuedelegate.h"

#include "common/ui/datebox.h"
#include "common/ui/numberbox.h"
#include "common/ui/valueformat.h"

namespace ui {
namespace {

ValueFormat formatOf(const QModelIndex &index)
{
    // A cell without a format is treated as text of width 0, which sets no limit on its length.
    const QVariant f = index.data(FormatRole);
    return f.canConvert<ValueFormat>() ? f.value<ValueFormat>() : ValueFormat{};
}

}  // namespace

void ValueDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const ValueFormat f = formatOf(index);
    const QVariant value = index.data(Qt::EditRole);
    option->displayAlignment = f.alignment();
    if (f.kind == ValueFormat::Kind::Logical) {
        // The check mark replaces the text, so a stored 1 does not appear beside it.
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        option->checkState = ValueFormat::isSet(value) ? Qt::Checked : Qt::Unchecked;
        option->features &= ~QStyleOptionViewItem::HasDisplay;
        option->text.clear();
        return;
    }
    option->text = f.text(value);
}

QWidget *ValueDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const ValueFormat f = formatOf(index);
    CheckedBox *box = nullptr;
    switch (f.kind) {
    case ValueFormat::Kind::Date:
        box = new DateBox(parent);
        break;
    case ValueFormat::Kind::Number:
        box = new NumberBox(f.width, f.scale, parent);
        break;
    case ValueFormat::Kind::Text:
        if (auto *line = qobject_cast<QLineEdit *>(QStyledItemDelegate::createEditor(parent, option, index))) {
            // Width 0 means unknown, and as a maximum length it would let nothing be typed.
            if (f.width > 0)
                line->setMaxLength(f.width);
            return line;
        }
        break;
    case ValueFormat::Kind::Logical:
        break;
    }
    if (box) {
        // The box's own check on leaving is turned off, because setModelData asks acceptable() and
        // drops a refused entry.
        box->setCheckedOnLeave(false);
        return box;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void ValueDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::EditRole);
    if (auto *date = qobject_cast<DateBox *>(editor))
        date->setDate(value.toDate());
    else if (auto *number = qobject_cast<NumberBox *>(editor))
        number->setValue(core::Decimal::fromVariant(value));
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void ValueDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // a text the box refuses leaves the cell as it was
    if (auto *date = qobject_cast<DateBox *>(editor)) {
        if (date->acceptable())
            model->setData(index, date->date(), Qt::EditRole);
    } else if (auto *number = qobject_cast<NumberBox *>(editor)) {
        // The number goes to the model as text with the box's count of decimals, not as a Decimal.
        if (number->acceptable())
            model->setData(index, number->value().toString(number->scale()), Qt::EditRole);
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}

}  // namespace ui
