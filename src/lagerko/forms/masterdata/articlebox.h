#pragma once

#include "lagerko/proc/session.h"

namespace ui {
class CodeBox;
}

namespace lagerko {

// An article code box named `name`: 13 characters in capitals, F1 opens the
// goods pick-list, and a code that no article has is refused through poruka
// as the box is left ("Zao mi je ali takva roba ne postoji"); an empty box is
// accepted. named() hands on the code with the article's name.
ui::CodeBox *articleBox(Session &s, const QString &name, QWidget *parent);

}  // namespace lagerko
