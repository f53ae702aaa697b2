#pragma once

#include "common/core/decimal.h"
#include "common/data/schema.h"
#include "common/ui/fieldbox.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>

class QFormLayout;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;

namespace ui {

class CodeBox;
class DateBox;
class NumberBox;

// Captioned boxes in columns on a page of a form, each made by the one
// factory (makeBox) and named as its field (objectName), so the form's code
// and its tests find it; widths and decimals come from the field of the
// same name in `fields` unless given.
//
//   ui::BoxPanel &p = headerBoxes();
//   p.add({{.name = u"datum"_s, .caption = u"Datum:"_s, .kind = ui::Field::Kind::Date},
//          {.name = u"kupdob"_s, .caption = u"Sifra komitenta:"_s, .kind = ui::Field::Kind::Code,
//           .pickList = u"komitenti"_s, .find = partner}});
//   p.whenLeft(u"kupdob"_s, [this] { ...; return true; });
//   p.setValues(header);  ...  header = p.values();
//
// Leaving a described box runs, in order: its code look-up (the boxes that
// show what was found follow, a refused code keeps the focus and refused()
// says why), then the rules whenLeft() gave it, then afterLeft().
class BoxPanel : public QWidget {
    Q_OBJECT
public:
    explicit BoxPanel(const data::Table *fields = nullptr, QWidget *parent = nullptr);

    void setFields(const data::Table *fields) { fields_ = fields; }
    // The next boxes go into a new column.
    void newColumn();

    // Throw core::AppError when a width or scale is not given and `fields`
    // has no field of that name.
    QLineEdit *text(const QString &name, const QString &caption, int width = 0, bool capitals = true);
    CodeBox *code(const QString &name, const QString &caption, const QString &pickList = {}, int width = 0);
    DateBox *date(const QString &name, const QString &caption);
    // `digits` 0: the field's digits and scale.
    NumberBox *number(const QString &name, const QString &caption, int digits = 0, int scale = 0);
    // Any other widget under a caption (none: no caption).
    void add(const QString &caption, QWidget *widget);

    // The grid of the boxes whose field names it (Field::cell), in a group
    // box of that objectName at this place of the column, made the first time
    // it is named; `title` (when given) is the group box's. The form adds
    // the grid's own captions.
    QGridLayout *grid(const QString &name, const QString &title = {});

    // The boxes of described fields, each from the factory.
    const FieldBox &add(const Field &f);
    void add(const QList<Field> &fields);
    const QList<FieldBox> &boxes() const { return boxes_; }
    // The described box of a field; nullptr when there is none.
    const FieldBox *box(const QString &name) const;
    QWidget *widget(const QString &name) const;
    template <class Box>
    Box *widgetAs(const QString &name) const
    {
        return qobject_cast<Box *>(widget(name));
    }
    // The described boxes' values by field name.
    QVariantMap values() const;
    QVariant value(const QString &name) const;
    // The boxes named in `values` show them; the others stay as they are.
    void setValues(const QVariantMap &values);
    void setValue(const QString &name, const QVariant &value);
    // Every described box empty (or its initial text), but those `keep` keeps.
    void clear(const std::function<bool(const Field &)> &keep = {});
    // A rule of the form for a described box, run when the user leaves it
    // (after its look-up); false keeps the focus there (the rule has said why).
    void whenLeft(const QString &name, std::function<bool()> rule);
    // Run after the rules of any box that passed them (the entry's line write).
    void setAfterLeft(std::function<bool(const QString &name)> after) { afterLeft_ = std::move(after); }
    // Leaves a box as the user does: look-up, rules, afterLeft.
    bool left(const QString &name);

signals:
    // A code's look-up refused it (the box keeps the focus).
    void refused(const QString &title, const QString &text);

private:
    const data::Field &field(const QString &name) const;
    bool lookUp(FieldBox &b);

    const data::Table *fields_;
    QList<FieldBox> boxes_;
    QHash<QString, QList<std::function<bool()>>> rules_;
    std::function<bool(const QString &)> afterLeft_;
    QHBoxLayout *columns_;
    QFormLayout *column_ = nullptr;
    QHash<QString, QGridLayout *> grids_;
};

// A box that shows a value the user does not type: read-only and passed
// over by Tab and Enter.
template <class Box>
Box *shown(Box *box)
{
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

struct TotalBox;

// The box of a total: a number box when it may be typed over, else a shown
// box with the thousands grouped ("1,234.50").
QLineEdit *totalBox(const TotalBox &t, QWidget *parent);
// The captioned boxes of `totals` in a row; `boxes` gets each by name.
QHBoxLayout *totalsRow(const QList<TotalBox> &totals, QWidget *parent, QHash<QString, QLineEdit *> &boxes);
// Shows `value` in a shown total box.
void showTotal(QLineEdit *box, const core::Decimal &value);

// Makes a box wide enough for `chars` characters (within reason).
void fitToWidth(QWidget *box, int chars);

}  // namespace ui
