#pragma once

#include "lagerko/proc/session.h"

#include <functional>
#include <optional>

class QWidget;

namespace ui {
class SearchBox;
}

namespace lagerko {

class NoteEditor;

// The delete confirmation: asks, waits and answers in m.oli ("D" after "Da",
// "N" after "NE" and after the close box). True when the answer is "D".
bool upitaj(Session &s, QWidget *parent);

// The document-number finder of the document lists "Pretrazivanje
// dokumenata": waits; "Nadji" copies the box into m.brdok, the close box
// leaves m.brdok as it was. The caller then searches its table by tag brdok
// for m.brdok (data::seekTag).
void nadji(Session &s, QWidget *parent);

// What a modeless finder found: the row's id, or nothing.
using FoundRow = std::function<void(std::optional<qint64> id)>;

// The modeless finders "Pretrazivanje kalkulacija": "Nadji" searches the
// number from its first character, hands the first row whose key begins
// with it to `show` and closes. Each deletes itself when closed.
ui::SearchBox *nadjip(Session &s, QWidget *parent, FoundRow show);   // offers: zagpon by brdok
ui::SearchBox *nadjiup(Session &s, QWidget *parent, FoundRow show);  // payments: uplate by zadok
ui::SearchBox *nadjif(Session &s, QWidget *parent, FoundRow show);   // goods invoices: zagfak by brdok
ui::SearchBox *nadjiio(Session &s, QWidget *parent, FoundRow show);  // internal delivery notes: zagifak by brdok

// The modeless note editors "Napomena" of the header of m.magacin, m.brdok:
// goods invoices (zagfak) and service invoices (zagofak).
NoteEditor *unnap(Session &s, QWidget *parent);
NoteEditor *unnapo(Session &s, QWidget *parent);

}  // namespace lagerko
