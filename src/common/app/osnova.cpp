/*
 * Sets the object name by which findChild() or a style sheet reaches the widget.
 */
#include "common/app/osnova.h"

namespace app {

Osnova::Osnova(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("osnova"));
}

}  // namespace app
