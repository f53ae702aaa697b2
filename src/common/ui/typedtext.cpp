/*
 * Reads a line edit's text, taking a masked box without a letter or digit, such as bare
 * separators, as empty.
 */
#include "common/ui/typedtext.h"

#include <QLineEdit>

#include <algorithm>

namespace ui {

QString typedText(const QLineEdit &box)
{
    const QString typed = box.text();
    const bool nothing = !box.inputMask().isEmpty()
                         && std::none_of(typed.begin(), typed.end(), [](QChar c) { return c.isLetterOrNumber(); });
    return nothing ? QString() : typed;
}

}  // namespace ui
