/*
 * Makes a form's actions and the buttons that mirror them.
 */
#include "common/ui/formactions.h"

#include <QAction>
#include <QPushButton>

namespace ui {

QAction *formAction(QWidget *form, const QString &text, const QKeySequence &key)
{
    auto *a = new QAction(text, form);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        // Limits the key to the form that holds the focus, so another form can use the same key.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    form->addAction(a);
    return a;
}

QPushButton *actionButton(QAction *action, QWidget *parent)
{
    auto *b = new QPushButton(action->text(), parent);
    QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
    // With the button as context, the connection ends when the button is destroyed.
    QObject::connect(action, &QAction::changed, b, [action, b] {
        b->setVisible(action->isVisible());
        b->setEnabled(action->isEnabled());
    });
    return b;
}

}  // namespace ui
