#include "common/ui/enterkeys.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace ui {
namespace {

class EnterKeys : public QObject {
public:
    explicit EnterKeys(QWidget *form) : QObject(form), form_(form) {}

    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(e);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        QWidget *at = form_->focusWidget();
        if (!at || !at->hasFocus() || qobject_cast<QAbstractItemView *>(at))
            return false;
        auto *button = qobject_cast<QAbstractButton *>(at);
        if (button && !qobject_cast<QCheckBox *>(at) && !qobject_cast<QRadioButton *>(at)) {
            if (button->isEnabled())
                button->click();
            return true;
        }
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(at, &tab);
        auto *next = qobject_cast<QPushButton *>(form_->focusWidget());
        if (next && next != at && next->isDefault() && next->isEnabled())
            next->click();
        return true;
    }

private:
    QWidget *form_;
};

}  // namespace

void installEnterKeys(QWidget *form)
{
    form->installEventFilter(new EnterKeys(form));
}

void closeOnEscape(QWidget *form)
{
    auto *esc = new QAction(form);
    esc->setShortcut(Qt::Key_Escape);
    esc->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(esc, &QAction::triggered, form, &QWidget::close);
    form->addAction(esc);
}

}  // namespace ui
