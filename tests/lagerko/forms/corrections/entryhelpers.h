#pragma once

#include "common/ui/documententry.h"
#include "formhelpers.h"

#include <QApplication>

// What the correction form tests share.
namespace correctiontesting {

// The entry `name` open beside its list and not yet saved, come to the front.
inline ui::DocumentEntry *openEntry(const QString &name)
{
    ui::DocumentEntry *e = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible() && !static_cast<ui::DocumentEntry *>(w)->saved())
            e = static_cast<ui::DocumentEntry *>(w);
    if (e)
        e->activateWindow();
    return e && QTest::qWaitFor([e] { return QApplication::activeWindow() == e; }) ? e : nullptr;
}

// Types into the box that has the focus, which must be `box`, and leaves it with Enter.
inline void typeHere(QWidget *form, const char *box, const QString &text)
{
    QWidget *at = form->focusWidget();
    const QString name = QString::fromLatin1(box);
    QVERIFY2(at && at->objectName() == name,
             qPrintable(QStringLiteral("focus in %1, not %2").arg(at ? at->objectName() : QStringLiteral("none"), name)));
    formtesting::typeAndEnter(form, text);
}

}  // namespace correctiontesting
