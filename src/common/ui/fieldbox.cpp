/*
 * Builds the widget that suits a field description, then reads and writes its value in the type
 * that kind of field holds. makeBox chooses the widget class by kind, and FieldBox casts the
 * stored widget back by the same kind, so the switches here must change together. State that the
 * text cannot carry, the exact figure of a shown-only number and the accepted code, is kept as
 * dynamic properties of the widget, so copies of a FieldBox share it.
 */
#include "common/ui/fieldbox.h"

#include "common/core/apperror.h"
#include "common/core/decimal.h"
#include "common/ui/boxpanel.h"
#include "common/ui/choicebox.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/letterbox.h"
#include "common/ui/linesbox.h"
#include "common/ui/numberbox.h"
#include "common/ui/typedtext.h"
#include "common/ui/uppercaseedit.h"
#include "common/ui/valueformat.h"

#include <QCheckBox>

namespace ui {
namespace {

using Kind = Field::Kind;

// The exact value a shown-only number was given.
constexpr const char *kShownValue = "shownValue";
// The code a code box last showed as found.
constexpr const char *kAccepted = "acceptedCode";

// Leading blanks stay: " A  " becomes " A".
QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

}  // namespace

FieldBox makeBox(const Field &f, const data::Field *column, QWidget *parent)
{
    // These kinds need a character width; a date, a check box, a choice and a one-letter text get
    // by without one.
    const bool sized = f.kind != Kind::Date && f.kind != Kind::Logical && f.kind != Kind::Choice
                       && !(f.kind == Kind::Text && !f.letters.isEmpty());
    // Thrown before any widget is made, so a failed call leaves nothing behind under the parent.
    if (sized && f.width <= 0 && !column)
        throw core::AppError(QStringLiteral("Polje %1 nije opisano").arg(f.name));
    const int width = f.width > 0 ? f.width : column ? column->width : 0;
    QWidget *box = nullptr;
    switch (f.kind) {
    case Kind::Text:
    case Kind::Secret: {
        // A letter set takes precedence: capitals, input mask and width limit are not applied to
        // such a box.
        if (!f.letters.isEmpty()) {
            auto *letters = new LetterBox(f.letters, parent);
            letters->setRefusal(f.lettersRefusal);
            box = letters;
            break;
        }
        QLineEdit *line = f.capitals ? new UpperCaseEdit(parent) : new QLineEdit(parent);
        line->setMaxLength(width);
        if (f.kind == Kind::Secret)
            maskWithStars(line);
        if (!f.inputMask.isEmpty())
            line->setInputMask(f.inputMask);
        box = line;
        break;
    }
    case Kind::Code: {
        auto *code = new CodeBox(f.pickList, parent);
        code->setMaxLength(width);
        box = code;
        break;
    }
    case Kind::Number: {
        const int scale = f.scale >= 0 ? f.scale : column ? column->scale : 0;
        auto *number = new NumberBox(width, scale, parent);
        // A shown-only figure comes from the program, so it may be negative even where the
        // description does not allow one to be typed.
        number->setNegativeAllowed(f.negative || f.readOnly);
        fitToWidth(number, ValueFormat{ValueFormat::Kind::Number, width, scale}.displayWidth());
        box = number;
        break;
    }
    case Kind::Date:
        box = new DateBox(parent);
        fitToWidth(box, 10);
        break;
    case Kind::Lines:
        box = new LinesBox(width, parent);
        break;
    case Kind::Logical:
        box = new QCheckBox(parent);
        break;
    case Kind::Choice:
        box = new ChoiceBox(f.choices, parent);
        break;
    }
    box->setObjectName(f.name);
    // Number and date boxes were fitted above; check boxes and choices have no text width.
    if (width > 0 && f.kind != Kind::Number && f.kind != Kind::Date && f.kind != Kind::Logical && f.kind != Kind::Choice)
        fitToWidth(box, width);
    if (f.readOnly) {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->setReadOnly(true);
        // Without focus the box is skipped by Tab and gets no keys.
        box->setFocusPolicy(Qt::NoFocus);
    }
    return {f, box};
}

QVariant FieldBox::value() const
{
    switch (f_.kind) {
    case Kind::Number: {
        // The text may be cut to the scale and end in a suffix ("18%"), so the stored figure is
        // returned instead of parsing it. Before the first setValue the property is invalid and
        // the text is read.
        const QVariant shown = box_->property(kShownValue);
        if (f_.readOnly && shown.isValid())
            return shown;
        return QVariant::fromValue(as<NumberBox>()->value());
    }
    case Kind::Date:
        return as<DateBox>()->date();
    case Kind::Logical:
        return as<QCheckBox>()->isChecked();
    case Kind::Choice:
        return as<ChoiceBox>()->value();
    case Kind::Lines:
        return as<LinesBox>()->toPlainText();
    default: {
        return withoutTrailingBlanks(typedText(*as<QLineEdit>()));
    }
    }
}

void FieldBox::setValue(const QVariant &v)
{
    switch (f_.kind) {
    case Kind::Number: {
        const core::Decimal d = core::Decimal::fromVariant(v);
        as<NumberBox>()->setValue(d);
        if (f_.readOnly) {
            // Stored before the suffix is added, since value() relies on it. NumberBox::setValue
            // has just rewritten the whole text, so repeated calls do not pile up suffixes.
            box_->setProperty(kShownValue, QVariant::fromValue(d));
            if (!f_.suffix.isEmpty())
                as<NumberBox>()->setText(as<NumberBox>()->text() + f_.suffix);
        }
        break;
    }
    case Kind::Date:
        as<DateBox>()->setDate(v.toDate());
        break;
    case Kind::Logical:
        as<QCheckBox>()->setChecked(ValueFormat::isSet(v));
        break;
    case Kind::Choice:
        as<ChoiceBox>()->setValue(v.toInt());
        break;
    case Kind::Lines:
        as<LinesBox>()->setPlainText(v.toString());
        break;
    case Kind::Secret:
        as<QLineEdit>()->clear();  // a stored secret is never shown
        break;
    default:
        as<QLineEdit>()->setText(withoutTrailingBlanks(v.toString()));
        break;
    }
    // What the program sets counts as accepted. It is trimmed at both ends, the text only at its
    // end: " 12 " shows as " 12" and is accepted as "12".
    if (f_.kind == Kind::Code)
        box_->setProperty(kAccepted, v.toString().trimmed());
}

QString FieldBox::accepted() const
{
    return box_->property(kAccepted).toString();
}

void FieldBox::setAccepted(const QString &code)
{
    box_->setProperty(kAccepted, code);
}

bool FieldBox::modified() const
{
    // QLineEdit raises this flag on typing and setText lowers it; a box that is no line edit
    // reports false.
    const auto *line = as<QLineEdit>();
    return line && line->isModified();
}

void FieldBox::clear()
{
    switch (f_.kind) {
    case Kind::Number:
        // Going through setValue also resets the stored figure of a shown-only number.
        setValue(QVariant::fromValue(core::Decimal()));
        break;
    case Kind::Date:
    case Kind::Logical:
    case Kind::Choice:
    case Kind::Lines:
        // An invalid QVariant converts to no date, choice 0 or empty text.
        setValue({});
        break;
    default: {
        // Bypasses setValue, so a code box keeps its accepted code and a secret box can take its
        // initial text.
        auto *line = as<QLineEdit>();
        line->setText(f_.initial);
        line->home(false);  // a pattern box is typed from its first place
    }
    }
}

}  // namespace ui
