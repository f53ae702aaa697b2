/*
 * Gives a form its Enter key, its selection of text on entry and its shortcuts. The filter sits on
 * the form itself, so it sees an Enter that the focused box ignored and Qt passed up; a box that
 * accepts Enter keeps it.
 */
#include "common/ui/enterkeys.h"

#include "common/ui/checkedbox.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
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
        // The keypad's Enter carries KeypadModifier, so that one is allowed; Enter with Shift,
        // Ctrl or Alt is left alone.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        QWidget *at = form_->focusWidget();
        if (!at || !at->hasFocus() || qobject_cast<QAbstractItemView *>(at))
            return false;
        auto *button = qobject_cast<QAbstractButton *>(at);
        // Check boxes and radio buttons are buttons to Qt, but here Enter moves on from them
        // without toggling. Enter on a disabled button is swallowed.
        if (button && !qobject_cast<QCheckBox *>(at) && !qobject_cast<QRadioButton *>(at)) {
            if (button->isEnabled())
                button->click();
            return true;
        }
        // A real Tab key press lets the box handle leaving as it does for the user. The focus is
        // read again afterwards: if it stayed in the box, no button is pressed.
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
    // a box the keyboard or the program moves into has its text selected,
    // so typing replaces it; a click places the cursor where it lands
    QObject::connect(qApp, &QApplication::focusChanged, form, [form](QWidget *, QWidget *now) {
        auto *box = qobject_cast<QLineEdit *>(now);
        if (!box || box->isReadOnly() || !box->inputMask().isEmpty() || !form->isAncestorOf(box)
            || QApplication::mouseButtons() != Qt::NoButton)
            return;
        // a box given back its refused text keeps the cursor, to mend it
        if (auto *checked = qobject_cast<CheckedBox *>(box); checked && !checked->acceptable())
            return;
        box->selectAll();
    });
}

QAction *formKey(QWidget *form, const QKeySequence &key, const QString &text, std::function<void()> run)
{
    auto *a = new QAction(text, form);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(a, &QAction::triggered, form, std::move(run));
    // The shortcut works only once its action is added to a widget; the form also owns the action.
    form->addAction(a);
    return a;
}

}  // namespace ui
