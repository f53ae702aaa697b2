/*
 * Window handling behind FormRegistry::open(), for a form just made and one already open.
 */
#include "common/app/formregistry.h"

namespace app {

void showForm(QWidget *form)
{
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}

void bringUp(QWidget *form)
{
    if (form->isMinimized())
        form->showNormal();
    form->raise();
    form->activateWindow();
}

}  // namespace app
