/*
 * Builds form panels out of captioned boxes and runs the checks when the user leaves one. Boxes
 * added from a Field are kept in boxes_, and values, setValues, clear and the leave rules work on
 * those alone. The ones made by text, code, date and number are only placed in the layout and
 * handed to the caller. Leaving a kept box, or picking a code in it, goes through left: first the
 * code lookup, then the rules for that box, then afterLeft_. The functions for totals stand apart
 * from the panel.
 */
#include "common/ui/boxpanel.h"

#include "common/core/apperror.h"
#include "common/ui/boxevents.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/documententrydescription.h"
#include "common/ui/numberbox.h"
#include "common/ui/uppercaseedit.h"
#include "common/ui/valueformat.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace ui {

void fitToWidth(QWidget *box, int chars)
{
    constexpr int kWidest = 40;
    // Very short and very long fields are held within bounds: 2 characters get the room of 4, and
    // 60 the room of 40.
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
        // showTotal reads the scale from this property, so it must be set before the first call;
        // without it the scale would read as 0.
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
    // The add functions put their rows into column_, so a first column has to exist from the
    // start.
    newColumn();
}

void BoxPanel::newColumn()
{
    column_ = new QFormLayout;
    columns_->addLayout(column_);
}

// For callers that cannot do without the description: a panel without a table and an unknown name
// both throw.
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
    // A given width makes the table description unnecessary; without one the field must be
    // described, or field throws.
    const data::Field *column = width > 0 ? nullptr : &field(name);
    FieldBox b = makeBox({.name = name, .caption = caption, .capitals = capitals, .width = width}, column, this);
    add(caption, b.widget());
    return b.as<QLineEdit>();
}

CodeBox *BoxPanel::code(const QString &name, const QString &caption, const QString &pickList, int width)
{
    const data::Field *column = width > 0 ? nullptr : &field(name);
    FieldBox b = makeBox({.name = name, .caption = caption, .kind = Field::Kind::Code, .pickList = pickList, .width = width},
                         column, this);
    add(caption, b.widget());
    return b.as<CodeBox>();
}

DateBox *BoxPanel::date(const QString &name, const QString &caption)
{
    FieldBox b = makeBox({.name = name, .caption = caption, .kind = Field::Kind::Date}, nullptr, this);
    add(caption, b.widget());
    return b.as<DateBox>();
}

NumberBox *BoxPanel::number(const QString &name, const QString &caption, int digits, int scale)
{
    const data::Field *column = digits > 0 ? nullptr : &field(name);
    // The scale counts only together with digits. Without digits it is passed as -1 and the
    // table's column goes along instead.
    FieldBox b = makeBox({.name = name, .caption = caption, .kind = Field::Kind::Number, .width = digits,
                          .scale = digits > 0 ? scale : -1},
                         column, this);
    add(caption, b.widget());
    return b.as<NumberBox>();
}

QGridLayout *BoxPanel::grid(const QString &name, const QString &title)
{
    // A reference into grids_, so the layout assigned below is remembered under its name. The
    // group stays in the column that was current at the first call; later calls return the same
    // grid.
    QGridLayout *&grid = grids_[name];
    if (!grid) {
        auto *group = new QGroupBox(this);
        group->setObjectName(name);
        grid = new QGridLayout(group);
        column_->addRow(group);
    }
    // An empty title leaves the present one, so cells can be added without wiping a title set
    // earlier.
    if (!title.isEmpty())
        static_cast<QGroupBox *>(grid->parentWidget())->setTitle(title);
    return grid;
}

const FieldBox &BoxPanel::add(const Field &f)
{
    if (f.newColumn)
        newColumn();
    // Unlike field, this accepts a name the table does not describe and passes a null column on to
    // makeBox.
    const data::Field *column = fields_ ? fields_->field(f.name) : nullptr;
    QGridLayout *cells = f.cell.grid.isEmpty() ? nullptr : grid(f.cell.grid);
    boxes_ << makeBox(f, column, cells ? cells->parentWidget() : this);
    const FieldBox &b = boxes_.back();
    if (cells)
        cells->addWidget(b.widget(), f.cell.row, f.cell.column);
    else
        add(f.caption, b.widget());
    if (!f.readOnly) {
        // The name is captured rather than the box's place in boxes_, which may shift as more
        // boxes are added; left looks it up afresh.
        ui::whenLeft(b.widget(), [this, name = f.name] { return left(name); });
        // A picked code runs the same checks as leaving the box, so the fields it shows are filled
        // at once. The result is dropped here, as there is no focus change to hold back.
        if (f.find)
            if (auto *code = b.as<CodeBox>())
                connect(code, &CodeBox::picked, this, [this, name = f.name] { left(name); });
    }
    return b;
}

void BoxPanel::add(const QList<Field> &fields)
{
    for (const Field &f : fields)
        add(f);
}

const FieldBox *BoxPanel::box(const QString &name) const
{
    for (const FieldBox &b : boxes_)
        if (b.name() == name)
            return &b;
    return nullptr;
}

QWidget *BoxPanel::widget(const QString &name) const
{
    const FieldBox *b = box(name);
    return b ? b->widget() : nullptr;
}

QVariantMap BoxPanel::values() const
{
    QVariantMap v;
    for (const FieldBox &b : boxes_)
        v.insert(b.name(), b.value());
    return v;
}

QVariant BoxPanel::value(const QString &name) const
{
    const FieldBox *b = box(name);
    return b ? b->value() : QVariant();
}

// Boxes without an entry in the map keep their value, and entries without a box are ignored;
// lookUp relies on this to fill just the fields a code brings.
void BoxPanel::setValues(const QVariantMap &values)
{
    for (FieldBox &b : boxes_)
        if (auto it = values.constFind(b.name()); it != values.cend())
            b.setValue(*it);
}

void BoxPanel::setValue(const QString &name, const QVariant &value)
{
    for (FieldBox &b : boxes_)
        if (b.name() == name)
            b.setValue(value);
}

// Without a keep function every box is cleared.
void BoxPanel::clear(const std::function<bool(const Field &)> &keep)
{
    for (FieldBox &b : boxes_)
        if (!keep || !keep(b.field()))
            b.clear();
}

// Rules for one box add up and run in the order they were given. An unknown name throws at once,
// since its rule would never run.
void BoxPanel::whenLeft(const QString &name, std::function<bool()> rule)
{
    if (!box(name))
        throw core::AppError(QStringLiteral("Polje %1 nije opisano").arg(name));
    rules_[name] << std::move(rule);
}

// Checks the code in a box and fills the fields that depend on it; false keeps the focus there.
// The caller must make sure that the field has a find function.
bool BoxPanel::lookUp(FieldBox &b)
{
    const Field &f = b.field();
    const QString code = b.value().toString().trimmed();
    if (code.isEmpty()) {
        // Refused without a message, as refused is not emitted on this path.
        if (f.required)
            return false;
        // An emptied box gets its last accepted code back, and the fields shown for it stay as
        // they are.
        if (f.emptyKeeps) {
            const QString kept = b.accepted();
            b.setValue(kept);
            return true;
        }
        // With no code, the fields that described the old one would be stale, so they are emptied.
        for (FieldBox &shown : boxes_)
            if (f.shows.contains(shown.name()))
                shown.clear();
        return true;
    }
    const CodeFound found = f.find(code);
    if (!found.found) {
        // A find that gives no refusal text still keeps the user in the box, only without a
        // message.
        if (!found.refusal.isEmpty())
            emit refused(f.lookup.title.isEmpty() ? QStringLiteral("Obavestenje") : f.lookup.title, found.refusal);
        return false;
    }
    setValues(found.shows);
    // Read again after setValues, because the found values may include this box and change its
    // code; the accepted code is then the one now displayed.
    b.setAccepted(b.value().toString().trimmed());
    return true;
}

// The lookup comes first so that the rules see the fields it filled. The first refusal ends the
// run, and afterLeft_ is asked only once all the rules have agreed. A name without a box counts as
// accepted.
bool BoxPanel::left(const QString &name)
{
    FieldBox *b = nullptr;
    for (FieldBox &each : boxes_)
        if (each.name() == name)
            b = &each;
    if (!b)
        return true;
    if (b->field().find && !lookUp(*b))
        return false;
    for (const std::function<bool()> &rule : rules_.value(name))
        if (!rule())
            return false;
    return !afterLeft_ || afterLeft_(name);
}

}  // namespace ui
