#include "common/ui/choicebox.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace ui {

ChoiceBox::ChoiceBox(const QStringList &captions, QWidget *parent) : QWidget(parent), group_(new QButtonGroup(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions[i], this);
        group_->addButton(button, int(i) + 1);
        row->addWidget(button);
    }
    row->addStretch(1);
    setFocusProxy(group_->button(1));
}

int ChoiceBox::value() const
{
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
