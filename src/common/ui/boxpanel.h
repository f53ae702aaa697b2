#pragma once

#include "common/core/decimal.h"
#include "common/data/schema.h"

#include <QHash>
#include <QWidget>

class QFormLayout;
class QHBoxLayout;
class QLineEdit;

namespace ui {

class CodeBox;
class DateBox;
class NumberBox;

// Captioned boxes in columns on a page of a form. Each box is named as its
// field (objectName), so the form's code and its tests find it; widths and
// decimals come from the field of the same name in `fields` unless given.
//
//   ui::BoxPanel &p = headerBoxes();
//   p.date(u"datum"_s, u"Datum:"_s);
//   p.code(u"kupdob"_s, u"Sifra komitenta:"_s, u"komitenti"_s);
//   p.newColumn();
//   ui::shown(p.number(u"dobavljac"_s, u"Iznos fakture:"_s));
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

private:
    const data::Field &field(const QString &name) const;

    const data::Table *fields_;
    QHBoxLayout *columns_;
    QFormLayout *column_ = nullptr;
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
