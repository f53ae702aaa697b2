#pragma once

#include "common/data/schema.h"
#include "common/ui/field.h"

#include <QVariant>

class QWidget;

namespace ui {

// The box of a described field, as the factory made it. Its value is what
// the struct member or the table field it stands for holds:
//   text, code, letter, secret, lines  QString (trailing blanks dropped)
//   number                            core::Decimal at the box's scale
//   date                              QDate (invalid while empty)
//   logical                           bool
//   choice                            int (1 for the first caption, 0 none)
// A shown-only number keeps the exact value it was given, whatever its
// scale shows.
class FieldBox {
public:
    FieldBox() = default;
    FieldBox(Field field, QWidget *box) : f_(std::move(field)), box_(box) {}

    const Field &field() const { return f_; }
    const QString &name() const { return f_.name; }
    QWidget *widget() const { return box_; }
    template <class Box>
    Box *as() const
    {
        return qobject_cast<Box *>(box_);
    }

    QVariant value() const;
    void setValue(const QVariant &v);
    // Empty (a number 0, no date, nothing chosen), or the field's initial text.
    void clear();
    // Typed over by the user since the program last set it.
    bool modified() const;
    // Code: the code last shown or found, which an empty box that keeps its
    // record (Field::emptyKeeps) shows again.
    QString accepted() const;
    void setAccepted(const QString &code);

private:
    Field f_;
    QWidget *box_ = nullptr;
};

// The one factory of boxes: the box of `f` under `parent`, named as the
// field. Its width (and a number's scale) is the description's, else the
// table field `column`'s; throws core::AppError when neither gives one.
// A code box's look-up (find) is run by the page that holds it (BoxPanel).
FieldBox makeBox(const Field &f, const data::Field *column, QWidget *parent);

}  // namespace ui
