#include "common/ui/boxpanel.h"

#include "common/core/apperror.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/documententrydescription.h"
#include "common/ui/numberbox.h"
#include "common/ui/uppercaseedit.h"
#include "common/ui/valueformat.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace ui {

void fitToWidth(QWidget *box, int chars)
{
    constexpr int kWidest = 40;
    const int shown = std::clamp(chars, 4, kWidest);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(shown, u'0')) + 16);
}

QLineEdit *totalBox(const TotalBox &t, QWidget *parent)
{
    const ValueFormat format{ValueFormat::Kind::Number, t.digits, t.scale};
    QLineEdit *box = nullptr;
    if (t.typed) {
        auto *number = new NumberBox(t.digits, t.scale, parent);
        number->setNegativeAllowed(true);
        box = number;
    } else {
        box = shown(new QLineEdit(parent));
        box->setAlignment(format.alignment());
        box->setProperty("scale", t.scale);
        showTotal(box, core::Decimal());
    }
    box->setObjectName(t.name);
    fitToWidth(box, format.displayWidth());
    return box;
}

QHBoxLayout *totalsRow(const QList<TotalBox> &totals, QWidget *parent, QHash<QString, QLineEdit *> &boxes)
{
    auto *row = new QHBoxLayout;
    for (const TotalBox &t : totals) {
        QLineEdit *box = totalBox(t, parent);
        auto *label = new QLabel(t.caption, parent);
        label->setBuddy(box);
        row->addWidget(label);
        row->addWidget(box);
        boxes.insert(t.name, box);
    }
    row->addStretch(1);
    return row;
}

void showTotal(QLineEdit *box, const core::Decimal &value)
{
    box->setText(groupedNumber(value, box->property("scale").toInt()));
}

BoxPanel::BoxPanel(const data::Table *fields, QWidget *parent)
    : QWidget(parent), fields_(fields), columns_(new QHBoxLayout(this))
{
    columns_->setContentsMargins(0, 0, 0, 0);
    newColumn();
}

void BoxPanel::newColumn()
{
    column_ = new QFormLayout;
    columns_->addLayout(column_);
}

const data::Field &BoxPanel::field(const QString &name) const
{
    const data::Field *f = fields_ ? fields_->field(name) : nullptr;
    if (!f)
        throw core::AppError(QStringLiteral("Polje %1 nije opisano").arg(name));
    return *f;
}

void BoxPanel::add(const QString &caption, QWidget *widget)
{
    widget->setParent(this);
    if (caption.isEmpty())
        column_->addRow(widget);
    else
        column_->addRow(caption, widget);
}

QLineEdit *BoxPanel::text(const QString &name, const QString &caption, int width, bool capitals)
{
    if (width <= 0)
        width = field(name).width;
    QLineEdit *box = capitals ? new UpperCaseEdit(this) : new QLineEdit(this);
    box->setObjectName(name);
    box->setMaxLength(width);
    fitToWidth(box, width);
    add(caption, box);
    return box;
}

CodeBox *BoxPanel::code(const QString &name, const QString &caption, const QString &pickList, int width)
{
    if (width <= 0)
        width = field(name).width;
    auto *box = new CodeBox(pickList, this);
    box->setObjectName(name);
    box->setMaxLength(width);
    fitToWidth(box, width);
    add(caption, box);
    return box;
}

DateBox *BoxPanel::date(const QString &name, const QString &caption)
{
    auto *box = new DateBox(this);
    box->setObjectName(name);
    fitToWidth(box, 10);
    add(caption, box);
    return box;
}

NumberBox *BoxPanel::number(const QString &name, const QString &caption, int digits, int scale)
{
    if (digits <= 0) {
        const data::Field &f = field(name);
        digits = f.width;
        scale = f.scale;
    }
    auto *box = new NumberBox(digits, scale, this);
    box->setObjectName(name);
    fitToWidth(box, ValueFormat{ValueFormat::Kind::Number, digits, scale}.displayWidth());
    add(caption, box);
    return box;
}

}  // namespace ui
