#pragma once

#include "lagerko/proc/session.h"

class QLineEdit;

namespace ui {
class BoxPanel;
class CodeBox;
}  // namespace ui

namespace lagerko {

// The program-wide choices the report windows share: partner (m.sifkupdob,
// m.nazkupdob), goods group (m.grupa, m.nazgru), manufacturer (m.proizvod,
// m.nazpro) and article (m.sifrob, m.nazrob).
enum class Choice { Partner, Group, Manufacturer, Article };

// A code box of a report window for `choice`, with its name shown beside it:
// entering the box shows the current choice, F1 opens its pick-list, a code
// no row has is refused through poruka with `missing` (the choice's own text
// when empty) and keeps the focus, an accepted code becomes the choice, an
// emptied box clears it. A build reads what the box shows (choiceCode).
ui::CodeBox *choiceBox(Session &s, ui::BoxPanel &panel, Choice choice, const QString &caption,
                       const QString &missing = {});
// The code a choice box shows, trimmed; empty for no choice.
QString choiceCode(const ui::CodeBox *box);
// The name box beside a choice box.
QLineEdit *choiceName(const ui::CodeBox *box);

// "Magacin:" of a report window: "01" at first; leaving it makes its text
// the current warehouse (m.magacin).
QLineEdit *warehouseBox(Session &s, ui::BoxPanel &panel);

}  // namespace lagerko
