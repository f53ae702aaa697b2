/*
 * Shows one radio button per caption and reports the ticked one as a number. Button ids in the
 * group run from 1 in caption order, and value(), setValue() and the focus proxy rely on that. The
 * box filters the key presses of its buttons, so that an arrow moves the focus and the tick
 * together.
 */
#include "common/ui/choicebox.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>

#include <algorithm>

namespace ui {

ChoiceBox::ChoiceBox(const QStringList &captions, QWidget *parent) : QWidget(parent), group_(new QButtonGroup(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions[i], this);
        group_->addButton(button, int(i) + 1);
        button->installEventFilter(this);
        row->addWidget(button);
    }
    row->addStretch(1);
    setFocusProxy(group_->button(1));
}

bool ChoiceBox::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, e);
    // an arrow ticks the button it moves to, also when none was ticked yet
    const int key = static_cast<QKeyEvent *>(e)->key();
    const int step = key == Qt::Key_Right || key == Qt::Key_Down ? 1 : key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 0;
    const QList<QAbstractButton *> buttons = group_->buttons();
    const qsizetype at = buttons.indexOf(qobject_cast<QAbstractButton *>(watched));
    if (step == 0 || at < 0)
        return QWidget::eventFilter(watched, e);
    // The move stops at the ends without wrapping: with three buttons, Right on the last gives 2 +
    // 1 = 3, cut to 2.
    QAbstractButton *next = buttons[std::clamp(at + step, qsizetype(0), buttons.size() - 1)];
    next->setFocus(Qt::OtherFocusReason);
    // click() rather than setChecked(), so that the clicked signals go out as for a mouse click.
    if (!next->isChecked())
        next->click();
    return true;
}

int ChoiceBox::value() const
{
    // checkedId() is -1 while nothing is ticked, which becomes 0.
    return std::max(group_->checkedId(), 0);
}

void ChoiceBox::setValue(int value)
{
    if (QAbstractButton *button = group_->button(value)) {
        button->setChecked(true);
        return;
    }
    // an exclusive group keeps one button checked: let go of it for a moment
    group_->setExclusive(false);
    for (QAbstractButton *b : group_->buttons())
        b->setChecked(false);
    group_->setExclusive(true);
}

}  // namespace ui
